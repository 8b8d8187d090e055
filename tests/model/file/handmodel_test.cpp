// A model file assembled by hand, word by word from the block table of the model file: the
// fixture writer must produce exactly these bytes for the same description, and the reader must
// put each value where the table says (parameter words, footing-type conversion, the last column
// on a node, ring beams on strip footings).
#include "model/file/bridge.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "model/stores/components.h"
#include "model/stores/sectiontable.h"

#include "hostguard.h"
#include "modelfixture.h"
#include "readerhost.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The bytes of a file of 4-byte records; each block starts at the record after the last byte
// of the block before.
class Bytes {
public:
    Bytes& Int(std::int32_t v) { return Raw(&v, 4); }
    Bytes& Real(float v) { return Raw(&v, 4); }
    Bytes& Short(std::int16_t v) { return Raw(&v, 2); }
    Bytes& Text(std::string_view text, std::size_t room) {
        std::string field(text);
        field.resize(room, ' ');
        return Raw(field.data(), room);
    }
    // Pads to the next record.
    Bytes& NextRecord() {
        while (bytes_.size() % 4 != 0)
            bytes_.push_back('\0');
        return *this;
    }
    const std::string& Str() const { return bytes_; }

private:
    Bytes& Raw(const void* p, std::size_t n) {
        bytes_.append(static_cast<const char*>(p), n);
        return *this;
    }
    std::string bytes_;
};

// Footing type 1: values 1 to 16 of its 40 (the rest 0). Value 2 (2.9) gives 2 steps.
constexpr float kFootingValues[16] = {1.0F,   2.9F,    0.0F,    1500.0F,  0.8F,    0.0F,
                                      0.3F,   0.1F,    2000.7F, -1500.7F, 1800.2F, 1200.9F,
                                      400.5F, 300.99F, 120.6F,  -80.2F};

// Blocks 1 to 32; the file ends there, which the reader takes as a complete model.
std::string HandModel() {
    Bytes b;
    b.Text("HAND MODEL", 20);                                          // 1 header
    b.Int(3).Real(0).Real(0).Real(6000).Real(0).Real(6000).Real(4000); // 2 nodes
    // 3 axis node list: per line its number negated, its node count, its nodes; three lines
    // from node 1 to node 2 and a fourth through node 3 alone (an odd list, padded).
    b.Int(15);
    for (std::int16_t axis = 1; axis <= 3; ++axis)
        b.Short(static_cast<std::int16_t>(-axis)).Short(2).Short(1).Short(2);
    b.Short(-4).Short(1).Short(3).NextRecord();
    b.Int(4).Int(2).Int(6).Int(10).Int(14); // 4 axis lines: where each count stands in the list
    b.Int(0);                               // 5 grid segments
    b.Int(1).Real(500).Real(500);           // 6 column types
    b.Int(2);                               // 7 columns: two on node 1
    for (int k = 0; k < 2; ++k)
        b.Short(1).Short(1).Short(0).Short(0).Short(0);
    b.Int(1).Text("B25 2B25        2B25        A10 ", 32); // 8 formulas
    b.Int(1).Int(1);                                       // 9 formula numbers
    b.Int(0);                                              // 10 wall sections
    b.Int(0);                                              // 11 walls
    b.Int(0);                                              // 12 tie-beam sections
    b.Int(0);                                              // 13 tie beams
    b.Int(1).Int(300).Int(500).Int(0).Int(0).Real(-1.5F);  // 14 ring-beam sections
    b.Int(1).Int(1).Int(1).Int(2).Int(1).Int(25);          // 15 ring beam 1-2 on line 1
    b.Int(1);                                              // 16 footing types
    for (int v = 0; v < 40; ++v)
        b.Real(v < 16 ? kFootingValues[v] : 0.0F);
    b.Int(0); // 17 footings
    // 18 strip-footing sections: BWALL, KIND, B, H, H1, B1, bottom, EC, ZJ, GJ, WLZJ, WLGJ,
    // an unused real, HENDL, HENDR, EXTRA.
    b.Int(1).Int(240).Int(1).Int(1000).Int(500).Int(0).Int(0).Real(-1.8F);
    b.Int(0).Int(0).Int(0).Int(0).Int(0).Real(0).Int(0).Int(0).Int(1);
    // 19 strip footings (node i, node j, section, extra, key): 2-1 on line 1, then 1-2 on lines
    // 2 and 3.
    b.Int(3).Int(2).Int(1).Int(1).Int(0).Int(1);
    b.Int(1).Int(2).Int(1).Int(0).Int(2);
    b.Int(1).Int(2).Int(1).Int(0).Int(3);
    for (int block = 20; block <= 25; ++block) // pile caps, piles, rafts
        b.Int(0);
    b.Int(1).Int(500).Int(1000).Int(1200).Int(300).Int(200).Real(-2.0F).Int(10); // 26
    b.Int(1).Int(1).Int(1).Int(2).Int(1).Int(50);                                // 27
    b.Int(0);                                                                    // 28
    // 29 model parameters: axis numbering 1 and 2, plan value, paper words 1 to 3, item 7,
    // parameters 2, 1 and 3, then 4, 5 and 7.
    b.Int(3).Int(7).Real(5000).Real(2).Real(100).Real(50).Int(9);
    b.Real(1.25F).Real(2.5F).Real(3.75F).Int(4).Int(5).Int(6);
    b.Int(2).Text("ZJ", 8).Text("KZ1", 8).Text("KZ2", 8); // 30 label prefix, column names
    // 31 strip-footing short table: no grid segments, no rows; a read of nothing still covers
    // one record.
    b.Int(0);
    b.Short(1).Short(500).Short(500); // 32 column-type shape
    for (int k = 3; k < 10; ++k)
        b.Short(0);
    return b.Str();
}

// The same model as a description for the fixture writer.
json HandDescription() {
    json values = json::array();
    for (float v : kFootingValues)
        values.push_back(v);
    return json{
        {"header", "HAND MODEL"},
        {"nodes", {{0, 0}, {6000, 0}, {6000, 4000}}},
        {"axes", {{{"nodes", {1, 2}}}, {{"nodes", {1, 2}}}, {{"nodes", {1, 2}}}, {{"nodes", {3}}}}},
        {"gridSegments", json::array()},
        {"columnTypes", {{{"b", 500}, {"h", 500}, {"shape", {1, 500, 500, 0, 0, 0, 0, 0, 0, 0}}}}},
        {"columns",
         {{{"node", 1}, {"type", 1}, {"formula", 1}, {"name", "KZ1"}},
          {{"node", 1}, {"type", 1}, {"formula", 1}, {"name", "KZ2"}}}},
        {"formulas", {"B25 2B25        2B25        A10 "}},
        {"ringSections", {{{"b", 300}, {"h", 500}, {"elevation", -1.5}}}},
        {"ringBeams", {{{"i", 1}, {"j", 2}, {"axis", 1}, {"section", 1}, {"extra", 25}}}},
        {"footingTypes", {{{"values", values}}}},
        {"stripSections",
         {{{"bwall", 240}, {"kind", 1}, {"b", 1000}, {"h", 500}, {"bottom", -1.8}}}},
        {"stripFootings",
         {{{"i", 2}, {"j", 1}, {"axis", 1}, {"section", 1}},
          {{"i", 1}, {"j", 2}, {"axis", 2}, {"section", 1}},
          {{"i", 1}, {"j", 2}, {"axis", 3}, {"section", 1}}}},
        {"fbeamSections",
         {{{"b", 500},
           {"h", 1000},
           {"bottomWidth", 1200},
           {"flange1", 300},
           {"flange2", 200},
           {"bottom", -2.0},
           {"value7", 10}}}},
        {"fbeams", {{{"i", 1}, {"j", 2}, {"axis", 1}, {"section", 1}, {"extra", 50}}}},
        {"params",
         {{"axisNumbering1", 3},
          {"axisNumbering2", 7},
          {"planValue", 5000.0},
          {"paper", {2.0, 100.0, 50.0}},
          {"item7", 9},
          {"param2", 1.25},
          {"param1", 2.5},
          {"param3", 3.75},
          {"param4", 4},
          {"param5", 5},
          {"param7", 6}}},
        {"labelPrefix", "ZJ"},
    };
}

class HandModelFile : public ::testing::Test {
protected:
    void SetUp() override { model::ClearModel(); }
    void TearDown() override { model::ClearModel(); }

    ReaderHost host_;
    ScopedHost installed_{&host_};
    TempFolder folder_{TempFolder::Cwd::ENTER};
};

} // namespace

TEST_F(HandModelFile, TheFixtureWriterWritesTheseBytes) {
    const fixtures::ModelBytes written = fixtures::BuildModel(HandDescription());
    const std::string hand = HandModel();
    ASSERT_GE(written.bytes.size(), hand.size());
    EXPECT_EQ(written.blockStart[33], hand.size());
    for (std::size_t at = 0; at < hand.size(); at += 4) {
        ASSERT_EQ(written.bytes.substr(at, 4), hand.substr(at, 4))
            << "record " << at / 4 + 1 << " (byte " << at << ")";
    }
}

TEST_F(HandModelFile, TheReaderPutsEachValueWhereTheBlockTableSays) {
    folder_.Write("zqdat.zq", HandModel());
    // What a model read before left in the strip footings' short table must not survive.
    CCOLWALLINEPOINT.stripShort[0][0] = 1;
    CCOLWALLINEPOINT.stripShort[0][1] = 20;
    int status = -1;
    RDZQDAT(status);
    ASSERT_EQ(status, 0);

    // Block 29: item 8 is parameter 2 and item 9 parameter 1; CZQDAT words 15 and 16 (1-based)
    // receive them in file order, word 13 item 7 as a real.
    EXPECT_EQ(CPROJECT.param2, 1.25F);
    EXPECT_EQ(CPROJECT.param1, 2.5F);
    EXPECT_EQ(CPROJECT.brickStepCode, 3.75F);
    float words[36] = {};
    std::memcpy(words, &CZQDAT, sizeof words);
    EXPECT_EQ(words[12], 9.0F);
    EXPECT_EQ(words[14], 1.25F);
    EXPECT_EQ(words[15], 2.5F);
    EXPECT_EQ(words[17], 3.75F);
    EXPECT_EQ(std::bit_cast<std::int32_t>(words[18]), 4);
    EXPECT_EQ(std::bit_cast<std::int32_t>(words[19]), 5);
    EXPECT_EQ(std::bit_cast<std::int32_t>(words[34]), 6);

    // Two columns on node 1: the later one is the node's column.
    EXPECT_EQ(CCOLWALLINEPOINT.nodeColumn[0], 2);

    // Footing type 1 converted: 2 steps (2.9 truncated); widths, lengths and heights truncated
    // toward zero; words 18 and 19 reals (0.8 m as 800 mm, 1500 mm as 1.5 m); words 20 and 21
    // in mm; words 22 and 23 the negated values 15 and 16, truncated toward zero.
    const std::int32_t* w = g_SectionTable.ModelArrays().footingTypes;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(
        (std::vector<std::int32_t>{w[0], w[1], w[2], w[6], w[7], w[11], w[12], w[16], w[19], w[20],
                                   w[21], w[22]}),
        (std::vector<std::int32_t>{1, 2000, -1500, 1800, 1200, 400, 300, 2, 300, 100, -120, 80}));
    EXPECT_FLOAT_EQ(std::bit_cast<float>(w[17]), 800.0F);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(w[18]), 1.5F);

    // The ring beam 1-2 lies on the first strip footing that runs from node 1 to node 2 (the
    // second; the first runs the other way): its row of the short table takes the ring beam's
    // section and extra, the others keep zeros.
    std::int32_t record[5] = {};
    GETENTITYDATA(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 2, record);
    ASSERT_EQ(record[3], 2) << "the strip footings keep their file order";
    const auto row = [](int j) {
        const std::int16_t* r = CCOLWALLINEPOINT.stripShort[j - 1];
        return std::vector<int>{r[0], r[1]};
    };
    EXPECT_EQ(row(1), (std::vector<int>{0, 0}));
    EXPECT_EQ(row(2), (std::vector<int>{1, 25}));
    EXPECT_EQ(row(3), (std::vector<int>{0, 0}));
}
