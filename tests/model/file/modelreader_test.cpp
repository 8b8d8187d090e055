// The model file reader on files the fixture writer makes: a round trip for the demo and for a
// model with every block filled, the tested limits and the rooms of the other counts, files cut at
// each block, the derived values, and the file unit.
#include "model/file/bridge.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "model/stores/colcapstore.h"
#include "model/stores/components.h"
#include "model/stores/gridsegstore.h"
#include "model/stores/sectiontable.h"
#include "model/stores/stripfootingsection.h"

#include "hostguard.h"
#include "modelfixture.h"
#include "readerhost.h"
#include "tempfolder.h"
#include "testpaths.h"

#include "rt/strcat.h"
#include "rt/text.h"
#include "rt/units.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <tuple>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A missing or malformed description makes the parser throw, which fails the test that asked for
// it.
json LoadJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

// Gives the bytes expected in a fixed-width text field. The text is converted before it is sized,
// because room counts GBK bytes: two Chinese characters take 6 bytes in UTF-8 but 4 in GBK. A key
// that is absent gives a field of padding alone.
std::string Gbk(const json& obj, const char* key, std::size_t room, char pad = ' ') {
    std::string s = obj.contains(key) ? rt::Utf8ToGbk(obj.at(key).get<std::string>()) : "";
    s.resize(room, pad);
    return s;
}
// Takes exactly n bytes and does not stop at a NUL, since the records' text fields are padded to
// their width rather than terminated.
std::string Field(const char* p, std::size_t n) {
    return std::string(p, n);
}
// A field left out of the description is expected as def; a present value that is not a number
// throws.
int I(const json& o, const char* k, int def = 0) {
    return o.contains(k) ? o.at(k).get<int>() : def;
}
// Converts to float so that both sides of a comparison have the precision of the file's 4-byte
// reals. As a double, -1.8 would not equal the float read back.
float F(const json& o, const char* k, float def = 0.0F) {
    return o.contains(k) ? o.at(k).get<float>() : def;
}
// Returns a reference, so an absent list is answered with a static empty array that outlives the
// call. The object passed in must outlive the result too, which rules out a temporary.
const json& L(const json& o, const char* k) {
    static const json empty = json::array();
    return o.contains(k) ? o.at(k) : empty;
}

// Overwrites four bytes in place and never lengthens the string, so at + 4 must lie within it. The
// tests use it to spoil one word of a file that is otherwise valid.
void PutInt(std::string& bytes, std::size_t at, std::int32_t v) {
    std::memcpy(&bytes[at], &v, 4);
}

// The model lives in global records and stores, so it is cleared before and after each test. Each
// test runs inside its own temporary folder, where the reader finds zqdat.zq by its bare name, and
// with a host that collects prompts and file units.
class ModelReaderTest : public ::testing::Test {
protected:
    void SetUp() override { model::ClearModel(); }
    void TearDown() override { model::ClearModel(); }

    // Writes the bytes as the model file, reads them and returns the reader's status: 0 for a
    // model taken, 1 for one refused. The model and the prompts are emptied first, so what a test
    // sees afterwards stems from this read.
    int ReadBytes(const std::string& bytes) {
        {
            // The inner block closes the stream, and so flushes it, before the reader opens the
            // file.
            std::ofstream out("zqdat.zq", std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        model::ClearModel();
        host_.prompts.clear();
        // -1 is neither of the reader's answers, so a status that was never set fails a comparison
        // with 0 or 1.
        int status = -1;
        RDZQDAT(status);
        return status;
    }
    int Read(const json& d) { return ReadBytes(fixtures::BuildModel(d).bytes); }
    // Without a prompt it answers an empty text, so a search in it fails the check instead of
    // reading the back of an empty vector.
    std::string LastPrompt() const { return host_.prompts.empty() ? "" : host_.prompts.back(); }

    // Checks that a refused file leaves no half-read model behind. The counts come from records
    // and stores that different blocks fill, so a refusal in a late block must also undo what the
    // early ones put in.
    static void ExpectEmptyModel() {
        EXPECT_EQ(CXY_PM_FDT.nodeCount, 0);
        EXPECT_EQ(CJAN.lineCount, 0);
        EXPECT_EQ(CJAN.segmentCount, 0);
        EXPECT_EQ(CPROJECT.columnCount, 0);
        EXPECT_EQ(CIFBEAM.count, 0);
        EXPECT_EQ(GETGRIDSEGNUM(), 0);
        EXPECT_EQ(g_ComponentSet.Size(), 0);
        EXPECT_EQ(g_ColCapStore.CapCount() + g_ColCapStore.TypeCount(), 0);
        EXPECT_EQ(g_TjPolySectionMap.Count(), 0);
    }

    // The host is declared before the guard that installs it, so the guard is destroyed first and
    // never points to a host that is gone.
    ReaderHost host_;
    ScopedHost useHost_{&host_};
    TempFolder folder_{TempFolder::Cwd::ENTER};
};

// ==== Round trip: every record and store holds what the description says ======================

// The components of a kind after the store's adds: same (node i, node j, key) replaces, section
// 0 deletes. Ring beams stack: another section at the same place is a further ring beam.
enum class Place { REPLACES, STACKS };
// Replays the list in file order, so that out[k] stands for component k + 1 of the kind. Given 1-2
// on axis 1 with section 1 and again with section 3, REPLACES leaves one record with section 3 and
// STACKS leaves two.
std::vector<model::HzRecord> ExpectedComponents(const json& list, bool slab, Place place) {
    std::vector<model::HzRecord> out;
    for (const json& c : list) {
        // Slab bands are expected with section 1 and extra 0, whatever the description says about
        // either.
        model::HzRecord r{slab ? 1 : I(c, "section"), I(c, "i"), I(c, "j"), I(c, "axis"),
                          slab ? 0 : I(c, "extra")};
        // The nodes are compared in their order, so 2-1 is a different place from 1-2.
        auto it = std::find_if(out.begin(), out.end(), [&](const model::HzRecord& o) {
            return o.nodeI == r.nodeI && o.nodeJ == r.nodeJ && o.key == r.key &&
                   (place == Place::REPLACES || o.section == r.section);
        });
        if (it == out.end()) {
            // Section 0 with nothing at that place to delete adds nothing.
            if (r.section != 0)
                out.push_back(r);
        } else if (r.section == 0) {
            // Erasing moves the later records down by one, so the numbers of the components behind
            // it drop as well.
            out.erase(it);
        } else {
            *it = r;
        }
    }
    return out;
}

// Compares the components of one kind with the replayed list, in order.
void ExpectComponents(int kind, const json& list, bool slab = false,
                      Place place = Place::REPLACES) {
    SCOPED_TRACE(::testing::Message() << "kind " << kind);
    const auto expected = ExpectedComponents(list, slab, place);
    // A wrong count ends this helper here, before the loop asks for components that do not exist.
    ASSERT_EQ(GETHZCMPNTCOUNT(kind), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        int rec[5] = {};
        GETENTITYDATA(kind, static_cast<int>(i) + 1, rec);
        const auto& e = expected[i];
        // The record holds the section first, then node i, node j, key and extra.
        EXPECT_EQ(std::make_tuple(rec[0], rec[1], rec[2], rec[3], rec[4]),
                  std::make_tuple(e.section, e.nodeI, e.nodeJ, e.key, e.extra))
            << "component " << i + 1;
    }
}

// The table is one flat run of fields, each room bytes wide, so name k starts at byte k * room.
// Callers pass the address of the first character of a two-dimensional array. A name that the
// description omits is expected as blanks.
void ExpectNames(const char* table, std::size_t room, const json& list, const char* key) {
    for (std::size_t k = 0; k < list.size(); ++k)
        EXPECT_EQ(Field(table + k * room, room), Gbk(list[k], key, room)) << key << " " << k + 1;
}

// The header, the nodes, the axes and the grid segments.
void ExpectGrid(const json& d) {
    EXPECT_EQ(Field(CPROJECT.header, 20), Gbk(d, "header", 20));

    const json& nodes = L(d, "nodes");
    ASSERT_EQ(CXY_PM_FDT.nodeCount, static_cast<int>(nodes.size()));
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        // Compared exactly: a 4-byte real passes through the file without a change in its bits.
        EXPECT_EQ(CXY_PM_FDT.xy[k][0], nodes[k][0].get<float>());
        EXPECT_EQ(CXY_PM_FDT.xy[k][1], nodes[k][1].get<float>());
    }

    const json& axes = L(d, "axes");
    ASSERT_EQ(CJAN.lineCount, static_cast<int>(axes.size()));
    int length = 0;
    std::vector<std::array<int, 3>> autoSegs;
    for (std::size_t k = 0; k < axes.size(); ++k) {
        const json& a = axes[k];
        const json& an = a.at("nodes");
        // For a first axis through nodes 1, 2 and 3 the list is -1, 3, 1, 2, 3 and p is 2. As the
        // array counts from 0, the count is at p - 1 and the negated axis number just before it at
        // p - 2.
        const int p = CJAN.lineStart[k]; // position of the signed count, from 1
        const bool arc = a.contains("arcCentre");
        EXPECT_EQ(CJAN.nodeList[p - 2], -I(a, "number", static_cast<int>(k) + 1));
        // An arc has its count negated and one more entry, arcCentre, between the count and the
        // nodes, which moves its first node from p to p + 1.
        EXPECT_EQ(CJAN.nodeList[p - 1], (arc ? -1 : 1) * static_cast<int>(an.size()));
        const int first = p + (arc ? 1 : 0);
        if (arc) {
            EXPECT_EQ(CJAN.nodeList[p], I(a, "arcCentre"));
        }
        for (std::size_t t = 0; t < an.size(); ++t) {
            EXPECT_EQ(CJAN.nodeList[first + static_cast<int>(t)], an[t].get<int>());
            // Each pair of neighbouring nodes on an axis gives a segment with the axis number as
            // its third value. These are expected when the description gives no segments itself.
            if (t > 0)
                autoSegs.push_back({an[t - 1].get<int>(), an[t].get<int>(), int(k) + 1});
        }
        // Two entries for the number and the count, one more for an arc, then the nodes.
        length += 2 + (arc ? 1 : 0) + static_cast<int>(an.size());
        EXPECT_EQ(Field(CDRAWSIZE.axisNames[k], 5), Gbk(a, "name", 5));
    }
    EXPECT_EQ(CJAN.nodeListLength, length);

    std::vector<std::array<int, 3>> segs = autoSegs;
    // A given list takes the place of the derived one even if it is empty.
    if (d.contains("gridSegments"))
        segs = d.at("gridSegments").get<decltype(segs)>();
    // The record keeps the number of rows in the file. The store may hold fewer, because it drops
    // rows whose two nodes are equal and exact repeats of earlier rows.
    EXPECT_EQ(CJAN.segmentCount, static_cast<int>(segs.size()));
    std::vector<std::array<int, 3>> stored;
    for (const auto& s : segs)
        if (s[0] != s[1] && std::find(stored.begin(), stored.end(), s) == stored.end())
            stored.push_back(s);
    ASSERT_EQ(GETGRIDSEGNUM(), static_cast<int>(stored.size()));
    for (std::size_t k = 0; k < stored.size(); ++k) {
        int seg[3] = {};
        GETGRIDSEG(static_cast<int>(k) + 1, seg);
        EXPECT_EQ((std::array<int, 3>{seg[0], seg[1], seg[2]}), stored[k]);
    }
}

// The column types, columns and formulas, the walls, the tie and ring beams, the footings.
void ExpectColumnsAndWalls(const json& d) {
    const json& types = L(d, "columnTypes");
    ASSERT_EQ(CPROJECT.columnTypeCount, static_cast<int>(types.size()));
    for (std::size_t k = 0; k < types.size(); ++k) {
        EXPECT_EQ(CPROJECT.columnTypeSizes[k][0], F(types[k], "b"));
        EXPECT_EQ(CPROJECT.columnTypeSizes[k][1], F(types[k], "h"));
        // Shape values are compared just for the types that give them.
        if (types[k].contains("shape")) {
            for (int t = 0; t < 10; ++t)
                EXPECT_EQ(CPROJECT.columnTypeShapes[k][t], types[k]["shape"][t].get<int>());
        }
    }
    const json& columns = L(d, "columns");
    const json& formulas = L(d, "formulas");
    ASSERT_EQ(CPROJECT.columnCount, static_cast<int>(columns.size()));
    bool anyDefault = false;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const json& c = columns[k];
        EXPECT_EQ(CPROJECT.columns[k][0], I(c, "node"));
        EXPECT_EQ(CPROJECT.columns[k][1], I(c, "type"));
        EXPECT_EQ(CPROJECT.columns[k][2], I(c, "dx"));
        EXPECT_EQ(CPROJECT.columns[k][3], I(c, "dy"));
        EXPECT_EQ(CPROJECT.columns[k][4], I(c, "rotation"));
        EXPECT_EQ(Field(CPROJECT.columnNames[k], 8), Gbk(c, "name", 8));
        const int f = I(c, "formula");
        anyDefault = anyDefault || f == 0;
        // Formula 0 means that the column has none, and it then gets the default formula, which
        // stands after those of the file. With three formulas in the file its number is 4.
        EXPECT_EQ(CS_KCL_STEL.columnFormula[k], f != 0 ? f : static_cast<int>(formulas.size()) + 1);
    }
    // The default is added once however many columns need it, and not at all if each column names
    // a formula.
    ASSERT_EQ(CS_KCL_STEL.formulaCount, static_cast<int>(formulas.size()) + (anyDefault ? 1 : 0));
    for (std::size_t k = 0; k < formulas.size(); ++k) {
        const json& f = formulas[k];
        // A formula is described either as one text of 32 bytes or as four parts of 4, 12, 12 and
        // 4 bytes, which add up to the same 32.
        const std::string text = f.is_string() ? Gbk(json{{"t", f}}, "t", 32)
                                               : Gbk(f, "corner", 4) + Gbk(f, "side1", 12) +
                                                     Gbk(f, "side2", 12) + Gbk(f, "stirrup", 4);
        EXPECT_EQ(Field(CS_KCL_STEL.formulas[k], 32), text);
    }
    if (anyDefault) {
        EXPECT_EQ(Field(CS_KCL_STEL.formulas[formulas.size()], 32),
                  "B22 2B22        2B22        A10 ");
    }

    const json& wallSections = L(d, "wallSections");
    EXPECT_EQ(CPROJECT.wallSectionCount, static_cast<int>(wallSections.size()));
    for (std::size_t k = 0; k < wallSections.size(); ++k)
        EXPECT_EQ(WALL(static_cast<int>(k) + 1), wallSections[k].get<float>());
    // This count is that of the file's rows; the check below compares the store, where a repeated
    // wall has replaced the earlier one.
    EXPECT_EQ(CPROJECT.wallCount, static_cast<int>(L(d, "walls").size()));
    ExpectComponents(model::KindNumber(model::ComponentKind::WALL), L(d, "walls"));

    // The tie beams' and the ring beams' sections have the same layout, so one body checks both,
    // with the record and the entry chosen by tie.
    for (int tie = 1; tie >= 0; --tie) {
        const json& sections = L(d, tie ? "tieSections" : "ringSections");
        EXPECT_EQ(tie ? CPROJECT.tieSectionCount : CPROJECT.ringSectionCount,
                  static_cast<int>(sections.size()));
        for (std::size_t k = 0; k < sections.size(); ++k) {
            int b = 0, h = 0, bar1 = 0, bar2 = 0;
            float e = 0.0F;
            if (tie) {
                GETLBEAMDATA(static_cast<int>(k) + 1, b, h, bar1, bar2, e);
            } else {
                GETQBEAMDATA(static_cast<int>(k) + 1, b, h, bar1, bar2, e);
            }
            const json& s = sections[k];
            EXPECT_EQ(std::make_tuple(b, h, bar1, bar2, e),
                      std::make_tuple(I(s, "b"), I(s, "h"), I(s, "bar1"), I(s, "bar2"),
                                      F(s, "elevation")));
        }
    }
    ExpectNames(&CPROJECT.tieSectionNames[0][0], 20, L(d, "tieSections"), "name");
    ExpectNames(&CPROJECT.ringSectionNames[0][0], 20, L(d, "ringSections"), "name");
    ExpectComponents(model::KindNumber(model::ComponentKind::TIE_BEAM), L(d, "tieBeams"));
    // Unlike the walls' count, this one follows the store: a tie beam that is replaced or deleted
    // is not counted.
    EXPECT_EQ(CPROJECT.tieBeamCount,
              GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::TIE_BEAM)));
    ExpectComponents(model::KindNumber(model::ComponentKind::RING_BEAM), L(d, "ringBeams"), false,
                     Place::STACKS); // the descriptions list them in stacking order
    // Counts the file's rows, as for the walls, and not the store's components.
    EXPECT_EQ(CPROJECT.ringBeamCount, static_cast<int>(L(d, "ringBeams").size()));

    const json& ftypes = L(d, "footingTypes");
    ASSERT_EQ(CPROJECT.footingTypeCount, static_cast<int>(ftypes.size()));
    // Each type has 40 values; those the description leaves off at the end are expected as 0.
    for (std::size_t k = 0; k < ftypes.size(); ++k)
        for (std::size_t t = 0; t < 40; ++t)
            EXPECT_EQ(CPROJECT.footingTypes[k][t],
                      t < ftypes[k]["values"].size() ? ftypes[k]["values"][t].get<float>() : 0.0F);
    ExpectNames(&CPROJECT.footingTypeNames[0][0], 20, ftypes, "name");
    const json& footings = L(d, "footings");
    ASSERT_EQ(CPROJECT.footingCount, static_cast<int>(footings.size()));
    for (std::size_t k = 0; k < footings.size(); ++k) {
        const json& f = footings[k];
        EXPECT_EQ((std::array<int, 5>{CPROJECT.footings[k][0], CPROJECT.footings[k][1],
                                      CPROJECT.footings[k][2], CPROJECT.footings[k][3],
                                      CPROJECT.footings[k][4]}),
                  (std::array<int, 5>{I(f, "node"), I(f, "type"), I(f, "dx"), I(f, "dy"),
                                      I(f, "rotation")}));
    }
}

// The strip sections and the pile cap types.
void ExpectStripsAndCapTypes(const json& d) {
    const json& strips = L(d, "stripSections");
    ASSERT_EQ(CPROJECT.stripSectionCount, static_cast<int>(strips.size()));
    for (std::size_t k = 0; k < strips.size(); ++k) {
        const json& s = strips[k];
        const int n = static_cast<int>(k) + 1;
        int bwall, kind, b, h, h1, b1, ec, zj, gj, wlzj, wlgj, hendl, hendr;
        float bottom;
        // The fourteen values come back through reference arguments. The bottom is a real and is
        // compared by itself below, as the others go into an array of int.
        GETTJSECDATA(n, bwall, kind, b, h, h1, b1, bottom, ec, zj, gj, wlzj, wlgj, hendl, hendr);
        EXPECT_EQ(
            (std::array<int, 13>{bwall, kind, b, h, h1, b1, ec, zj, gj, wlzj, wlgj, hendl, hendr}),
            (std::array<int, 13>{I(s, "bwall"), I(s, "kind"), I(s, "b"), I(s, "h"), I(s, "h1"),
                                 I(s, "b1"), I(s, "ec"), I(s, "zj"), I(s, "gj"), I(s, "wlzj"),
                                 I(s, "wlgj"), I(s, "hendl"), I(s, "hendr")}));
        EXPECT_EQ(bottom, F(s, "bottom"));
        // The extra word is the one field here whose default is 1 instead of 0.
        EXPECT_EQ(IGETTJSECEXTRA(n), I(s, "extra", 1));
    }
    // The drawing sizes keep the bottom of the last strip section in the file. The test for an
    // empty list is needed because back() on an empty array is undefined.
    if (!strips.empty()) {
        EXPECT_EQ(CDRAWSIZE.bottomElevation, F(strips.back(), "bottom"));
    }
    ExpectNames(&CPROJECT.stripSectionNames[0][0], 20, strips, "name");
    EXPECT_EQ(CPROJECT.stripFootingCount, static_cast<int>(L(d, "stripFootings").size()));
    ExpectComponents(model::KindNumber(model::ComponentKind::STRIP_FOOTING), L(d, "stripFootings"));

    const json& capTypes = L(d, "pileCapTypes");
    ASSERT_EQ(CDAIS.typeCount, static_cast<int>(capTypes.size()));
    for (std::size_t k = 0; k < capTypes.size(); ++k) {
        const json& t = capTypes[k];
        const zqmain::PileCapType& r = CDAIS.types[k];
        EXPECT_EQ(r.shape, I(t, "shape"));
        EXPECT_EQ(r.kind, I(t, "word2"));
        EXPECT_EQ(r.bottomElevation, F(t, "word4"));
        // Both counts bound the loops below, which index the description, so a wrong count must
        // stop the helper here.
        ASSERT_EQ(r.stepCount, static_cast<int>(L(t, "steps").size()));
        ASSERT_EQ(r.pileCount, static_cast<int>(L(t, "piles").size()));
        for (int s = 0; s < r.stepCount; ++s) {
            EXPECT_EQ(r.stepHeights[s], t["steps"][s].get<int>());
            // For shape 0 the outline has a single number per step, and all of them stand in the
            // first row of outlineX, indexed by step. The other shapes have a list of points per
            // step, stored by step and then by point.
            if (r.shape == 0) {
                EXPECT_EQ(r.outlineX[0][s], t["outline"][s].get<float>());
                continue;
            }
            const json& pts = t["outline"][s];
            for (std::size_t j = 0; j < pts.size(); ++j) {
                EXPECT_EQ(r.outlineX[s][j], pts[j][0].get<float>());
                EXPECT_EQ(r.outlineY[s][j], pts[j][1].get<float>());
            }
        }
        for (int p = 0; p < r.pileCount; ++p) {
            const json& pile = t["piles"][p];
            EXPECT_EQ(r.piles[p].pileType, I(pile, "type"));
            EXPECT_EQ(r.piles[p].x, F(pile, "x"));
            EXPECT_EQ(r.piles[p].y, F(pile, "y"));
            EXPECT_EQ(r.piles[p].rotation, F(pile, "rotation"));
        }
        const json& codes = L(t, "codes");
        for (std::size_t g = 0; g < 2; ++g)
            for (std::size_t i = 0; i < 4; ++i) {
                // Two groups of four codes are compared for each type. A code that the description
                // does not give is expected as four blanks, so a short or absent list is valid.
                std::string want(4, ' ');
                if (g < codes.size() && i < codes[g].size())
                    want = Gbk(json{{"c", codes[g][i]}}, "c", 4);
                EXPECT_EQ(Field(CDAIS.codeTexts[k][g][i], 4), want);
            }
    }
    ExpectNames(&CDAIS.typeNames[0][0], 20, capTypes, "name");
}

// The pile caps and piles, the rafts, the foundation beams and slab bands.
void ExpectPilesAndRafts(const json& d) {
    const json& caps = L(d, "pileCaps");
    ASSERT_EQ(CIDAIS.capCount, static_cast<int>(caps.size()));
    for (std::size_t k = 0; k < caps.size(); ++k) {
        const json& c = caps[k];
        EXPECT_EQ(CIDAIS.caps[k].capType, I(c, "type"));
        EXPECT_EQ(CIDAIS.caps[k].node, I(c, "node"));
        EXPECT_EQ(CIDAIS.caps[k].offsetX, F(c, "dx"));
        EXPECT_EQ(CIDAIS.caps[k].offsetY, F(c, "dy"));
        EXPECT_EQ(CIDAIS.caps[k].rotation, F(c, "rotation"));
        // The value of a cap is not part of the cap's record but stands in a list of its own under
        // the same index.
        EXPECT_EQ(CIDAIS.capValues[k], F(c, "value"));
    }
    const json& pileTypes = L(d, "pileTypes");
    ASSERT_EQ(CTYPEPILE.typeCount, static_cast<int>(pileTypes.size()));
    for (std::size_t k = 0; k < pileTypes.size(); ++k) {
        const json& t = pileTypes[k];
        const zqmain::PileType& r = CTYPEPILE.types[k];
        EXPECT_EQ(
            std::make_tuple(r.size1, r.size2, r.value3, r.size3, r.value6, r.value7, r.value8),
            std::make_tuple(I(t, "size1"), I(t, "size2"), F(t, "value3"), I(t, "size3"),
                            I(t, "value6"), I(t, "value7"), I(t, "value8")));
        // A type is described by a four-byte code or by a shape number; the code is the one
        // compared when both are given.
        if (t.contains("code")) {
            EXPECT_EQ(Field(r.shapeCode, 4), Gbk(t, "code", 4));
        } else {
            EXPECT_EQ(r.shape, I(t, "shape"));
        }
    }
    ExpectNames(&CPILE.pileTypeNames[0][0], 20, pileTypes, "name");
    const json& piles = L(d, "piles");
    ASSERT_EQ(CPILE.pileCount, static_cast<int>(piles.size()));
    for (std::size_t k = 0; k < piles.size(); ++k) {
        const json& p = piles[k];
        // As with the caps, the fifth value comes from a separate list that runs parallel to the
        // piles.
        EXPECT_EQ(
            std::make_tuple(CPILE.piles[k].pileType, CPILE.piles[k].x, CPILE.piles[k].y,
                            CPILE.piles[k].rotation, CPILE.pileValues[k]),
            std::make_tuple(I(p, "type"), F(p, "x"), F(p, "y"), F(p, "rotation"), F(p, "value")));
    }
    const json& rafts = L(d, "rafts");
    ASSERT_EQ(CRAFT.raftCount, static_cast<int>(rafts.size()));
    for (std::size_t k = 0; k < rafts.size(); ++k) {
        const json& r = rafts[k];
        const model::Raft& g = CRAFT.rafts[k];
        EXPECT_EQ(
            std::make_tuple(g.thickness, g.bottomElevation, g.value3, g.value4, g.edgeThickness),
            std::make_tuple(F(r, "thickness"), F(r, "bottom"), I(r, "value3"), F(r, "value4"),
                            F(r, "edge")));
    }
    const json& items = L(d, "raftItems");
    ASSERT_EQ(CIRAFT.itemCount, static_cast<int>(items.size()));
    for (std::size_t k = 0; k < items.size(); ++k) {
        const json& r = items[k];
        const model::RaftItem& g = CIRAFT.items[k];
        EXPECT_EQ(std::make_tuple(g.raft, g.link, g.slopeFactor),
                  std::make_tuple(I(r, "raft"), I(r, "link"), F(r, "slope")));
        // The entry count bounds the loop below, so a wrong one stops the helper before it indexes
        // the description.
        ASSERT_EQ(g.entryCount, static_cast<int>(L(r, "entries").size()));
        // Each entry is described by three numbers, which the record splits: the first goes into
        // entries, the other two into entryPairs under the same index.
        for (int e = 0; e < g.entryCount; ++e)
            EXPECT_EQ((std::array<int, 3>{g.entries[e], g.entryPairs[e][0], g.entryPairs[e][1]}),
                      r["entries"][e].get<decltype(std::array<int, 3>{})>());
    }

    const json& fsections = L(d, "fbeamSections");
    ASSERT_EQ(CFBEAM.sectionCount, static_cast<int>(fsections.size()));
    for (std::size_t k = 0; k < fsections.size(); ++k) {
        const json& s = fsections[k];
        int b, h, w, f1, f2, v7;
        float e;
        GETFBEAMDATA(static_cast<int>(k) + 1, b, h, w, f1, f2, e, v7);
        EXPECT_EQ(std::make_tuple(b, h, w, f1, f2, e, v7),
                  std::make_tuple(I(s, "b"), I(s, "h"), I(s, "bottomWidth"), I(s, "flange1"),
                                  I(s, "flange2"), F(s, "bottom"), I(s, "value7")));
    }
    ExpectNames(&CFBEAM.sectionNames[0][0], 20, fsections, "name");
    ExpectComponents(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), L(d, "fbeams"));
    // The record's count must follow the store after repeats and deletions, not the rows of the
    // file.
    EXPECT_EQ(CIFBEAM.count,
              GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM)));
    // The flag makes the replay put section 1 and extra 0 in each expected slab band.
    ExpectComponents(model::KindNumber(model::ComponentKind::SLAB_BAND), L(d, "slabBands"), true);
    EXPECT_EQ(CISLABBAND.count,
              GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::SLAB_BAND)));
}

// The parameters, the label prefix and names, the model values and the optional tail.
void ExpectParametersAndTail(const json& d) {
    const json pa = d.contains("params") ? d.at("params") : json::object();
    EXPECT_EQ(CDRAWSIZE.axisNumbering1, I(pa, "axisNumbering1"));
    EXPECT_EQ(CDRAWSIZE.axisNumbering2, I(pa, "axisNumbering2"));
    const float plan = F(pa, "planValue");
    // The drawing sizes get 4500 in place of 0, while CZQDAT keeps the value as the file has it.
    // The comparison with 0 is exact because an absent value is exactly 0.
    EXPECT_EQ(CDRAWSIZE.planValue, plan == 0.0F ? 4500.0F : plan);
    EXPECT_EQ(CZQDAT.planValue, plan);
    const json paper = pa.contains("paper") ? pa.at("paper") : json::array({0, 0, 0});
    EXPECT_EQ(CPAPERPARA.paperNumber, paper[0].get<float>());
    EXPECT_EQ(CPAPERPARA.planScale, paper[1].get<float>());
    EXPECT_EQ(CPAPERPARA.detailScale, paper[2].get<float>());
    EXPECT_EQ(CZQDAT.paperWords[2], paper[2].get<float>());
    // The item is an integer in the description but a real in CZQDAT, hence the conversion.
    EXPECT_EQ(CZQDAT.modelItem7, static_cast<float>(I(pa, "item7")));
    // The third parameter is held in brickStepCode and the fifth in wallAddFlag. CPROJECT and
    // CZQDAT each have their own copy, and both are compared with the description.
    EXPECT_EQ(std::make_tuple(CPROJECT.param1, CPROJECT.param2, CPROJECT.brickStepCode,
                              CPROJECT.param4, CPROJECT.wallAddFlag, CPROJECT.param7),
              std::make_tuple(F(pa, "param1"), F(pa, "param2"), F(pa, "param3"), I(pa, "param4"),
                              I(pa, "param5"), I(pa, "param7")));
    EXPECT_EQ(std::make_tuple(CZQDAT.param1, CZQDAT.param2, CZQDAT.brickStepCode, CZQDAT.param4,
                              CZQDAT.wallAddFlag, CZQDAT.param7, CZQDAT.axisNumbering2),
              std::make_tuple(F(pa, "param1"), F(pa, "param2"), F(pa, "param3"), I(pa, "param4"),
                              I(pa, "param5"), I(pa, "param7"), I(pa, "axisNumbering2")));

    const std::string prefix = Gbk(d, "labelPrefix", 8);
    EXPECT_EQ(Field(CPROJECT.labelPrefix, 8), prefix);
    // The expected length is that of the text without its padding, so a prefix that is left out
    // has length 0.
    EXPECT_EQ(CPROJECT.labelPrefixLength, static_cast<int>(rt::TrimmedLength(prefix)));
    if (d.contains("stripShort")) {
        const json& ss = d.at("stripShort");
        for (std::size_t k = 0; k < ss.size(); ++k)
            for (std::size_t t = 2; t < 5; ++t) // fields 1 and 2 may carry ring beams
                EXPECT_EQ(CCOLWALLINEPOINT.stripShort[k][t], ss[k][t].get<int>());
    }

    // The same value is handed to two records, which must agree. Without it in the description, 2
    // is expected, and 20 for the second value below.
    EXPECT_EQ(CDRAWSIZE.seismicGrade, I(d, "columnDrawValue1", 2));
    EXPECT_EQ(CZQDAT.columnDrawValue1, I(d, "columnDrawValue1", 2));
    EXPECT_EQ(CDRAWSIZE.concreteGrade, F(d, "columnDrawValue2", 20.0F));
    EXPECT_EQ(CZQDAT.columnDrawValue2, F(d, "columnDrawValue2", 20.0F));
    // These three are the values expected when the description has no modelValues.
    const json mv = d.contains("modelValues") ? d.at("modelValues") : json::array({20, 20, -0.6});
    EXPECT_EQ(CDRAWSIZE.modelValue3, mv[0].get<float>());
    EXPECT_EQ(CDRAWSIZE.modelValue4, mv[1].get<float>());
    EXPECT_EQ(CDRAWSIZE.modelValue5, mv[2].get<float>());
    EXPECT_EQ(CZQDAT.modelValue3, mv[0].get<float>());
    EXPECT_EQ(CZQDAT.modelValue5, mv[2].get<float>());

    const json& capTypesC = L(d, "columnCapTypes");
    ASSERT_EQ(GETCOLCAPTYPENUM(), static_cast<int>(capTypesC.size()));
    for (std::size_t k = 0; k < capTypesC.size(); ++k) {
        // The store's own access counts from 0, unlike the entries above that take a number from
        // 1.
        const model::ColCapType t = g_ColCapStore.Type(static_cast<int>(k));
        EXPECT_EQ((std::array<int, 4>{t.a, t.b, t.c, t.d}),
                  capTypesC[k].get<decltype(std::array<int, 4>{})>());
    }
    const json& colCaps = L(d, "columnCaps");
    ASSERT_EQ(GETCOLCAPNUM(), static_cast<int>(colCaps.size()));
    for (std::size_t k = 0; k < colCaps.size(); ++k) {
        const model::ColCap c = g_ColCapStore.Cap(static_cast<int>(k));
        EXPECT_EQ(std::make_tuple(c.id, c.column, c.type, c.value),
                  std::make_tuple(I(colCaps[k], "id"), I(colCaps[k], "column"),
                                  I(colCaps[k], "type"), F(colCaps[k], "value")));
    }

    const json& polys = L(d, "polySections");
    ASSERT_EQ(g_TjPolySectionMap.Count(), static_cast<int>(polys.size()));
    // The sections are fetched by their id, so their order in the store plays no part.
    for (const json& p : polys) {
        int m = 0;
        int codes[10] = {};
        int counts[10] = {};
        // The entry is given no array sizes, so the arrays must be large enough for what the
        // section holds: ten parts here, and 1000 points in all.
        std::vector<float> x(1000), y(1000);
        GETTJPOLYSECT(I(p, "id"), m, codes, counts, x.data(), y.data());
        ASSERT_EQ(m, static_cast<int>(p.at("parts").size()));
        // The points of all parts lie one after another in x and y, so at runs on from part to
        // part. If the first part has four points, the second starts at x[4].
        int at = 0;
        for (int k = 0; k < m; ++k) {
            const json& part = p["parts"][k];
            EXPECT_EQ(codes[k], I(part, "code"));
            ASSERT_EQ(counts[k], static_cast<int>(part["points"].size()));
            for (int j = 0; j < counts[k]; ++j, ++at) {
                EXPECT_EQ(x[at], part["points"][j][0].get<float>());
                EXPECT_EQ(y[at], part["points"][j][1].get<float>());
            }
        }
        char name[80] = {};
        EXPECT_EQ(GETTJPOLYNAME(I(p, "id"), name, sizeof name), 0);
        EXPECT_EQ(std::string(name), rt::Utf8ToGbk(p.value("name", "")));
    }

    const json& pcs = L(d, "postCastStrips");
    ASSERT_EQ(CPOSTCASTJOINT.stripCount, static_cast<int>(pcs.size()));
    for (std::size_t k = 0; k < pcs.size(); ++k) {
        EXPECT_EQ(CPOSTCASTJOINT.intList[k], I(pcs[k], "word"));
        // The lists are arranged by value first and strip second, the reverse of the description.
        for (std::size_t t = 0; t < 5; ++t)
            EXPECT_EQ(CPOSTCASTJOINT.realLists[t][k], pcs[k]["values"][t].get<float>());
    }
}

// Compares the whole model with its description. A fatal failure in one helper ends just that
// helper, so the later ones still run and report their own differences.
void ExpectModel(const json& d) {
    ExpectGrid(d);
    ExpectColumnsAndWalls(d);
    ExpectStripsAndCapTypes(d);
    ExpectPilesAndRafts(d);
    ExpectParametersAndTail(d);
}

TEST_F(ModelReaderTest, DemoAndFullModelReadBackAsDescribed) {
    for (const char* file : {"examples/demo/foundation.json", "tests/model/modelfull.json"}) {
        SCOPED_TRACE(file);
        const json d = LoadJson(testpaths::SourceDir() / file);
        // A refused model would make each comparison below fail, so the test stops here and shows
        // the reader's last message.
        ASSERT_EQ(Read(d), 0) << rt::GbkToUtf8(LastPrompt());
        EXPECT_TRUE(host_.prompts.empty());
        ExpectModel(d);
    }
}

TEST_F(ModelReaderTest, FullModelDerivedValues) {
    const json d = LoadJson(testpaths::SourceDir() / "tests/model/modelfull.json");
    ASSERT_EQ(Read(d), 0) << rt::GbkToUtf8(LastPrompt());
    // The ring beam between nodes 1 and 2 marks strip footing 1 (same nodes) with its section
    // and extra; strip footing 2 keeps the file's row.
    EXPECT_EQ(CCOLWALLINEPOINT.stripShort[0][0], 1);
    // Row 0 belongs to strip footing 1. Its first value is the ring beam's section and its second
    // the ring beam's extra.
    EXPECT_EQ(CCOLWALLINEPOINT.stripShort[0][1], 20);
    EXPECT_EQ(CCOLWALLINEPOINT.stripShort[1][0], 0);
    // Column types 3 and 4 have the tenth shape value 5: the key is set once.
    EXPECT_EQ(host_.moduleKeyCalls, 1);
    // The wall from node 1 to node 2 on axis A covers segment 1 (1-2) and segment 7 (2-1, whose
    // first node is not before node 1 and second not after node 2), not segment 2 (2-3).
    EXPECT_EQ(CCOLWALLINEPOINT.segmentWall[0], 1);
    // The index is the segment number less 1, so entry 1 stands for segment 2 and entry 6 for
    // segment 7.
    EXPECT_EQ(CCOLWALLINEPOINT.segmentWall[1], 0);
    EXPECT_EQ(CCOLWALLINEPOINT.segmentWall[6], 1);
    // Columns stand on nodes 1, 2 and 6.
    EXPECT_EQ(CCOLWALLINEPOINT.nodeColumn[0], 1);
    // The array is indexed by node number less 1 and holds column numbers from 1; 0 means that no
    // column holds the node.
    EXPECT_EQ(CCOLWALLINEPOINT.nodeColumn[1], 2);
    EXPECT_EQ(CCOLWALLINEPOINT.nodeColumn[5], 3);
    EXPECT_EQ(CCOLWALLINEPOINT.nodeColumn[2], 0);
    // The foundation beam (1, 2, axis 1) given twice is one component, with the later extra.
    EXPECT_EQ(CIFBEAM.count, 2);
    // Footing type 1 (two steps) as the section table receives it: the type code, the steps'
    // widths, lengths and heights, the step count, then the converted values.
    const std::int32_t* w = g_SectionTable.ModelArrays().footingTypes;
    // The table answers with a pointer, which must be there before the words are read through it.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ((std::vector<std::int32_t>{w[0], w[1], w[2], w[6], w[7], w[11], w[12], w[16], w[19],
                                         w[20], w[21], w[22]}),
              (std::vector<std::int32_t>{1, 2000, 1500, 2000, 1500, 400, 300, 2, 300, 100, 0, 0}));
    // Words 17 and 18 of this integer table hold the bits of a float, so they are reinterpreted
    // and not converted. Read as integers they would be meaningless large numbers.
    EXPECT_FLOAT_EQ(std::bit_cast<float>(w[17]), 800.0F);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(w[18]), 1.5F);
}

// ==== Layout details ==========================================================================

TEST_F(ModelReaderTest, OddAxisNodeListIsPaddedToTheNextRecord) {
    // One axis of three nodes: 5 int16 entries, 10 bytes, padded to 12.
    const json d = {{"nodes", {{0, 0}, {1000, 0}, {2000, 0}}},
                    {"axes", {{{"nodes", {1, 2, 3}}, {"name", "A"}}}}};
    const fixtures::ModelBytes m = fixtures::BuildModel(d);
    // The first 4 bytes are the length of the list, the other 12 the padded list. blockStart is
    // indexed by the block number itself, so the difference of two neighbours is the size of the
    // earlier block.
    EXPECT_EQ(m.blockStart[4] - m.blockStart[3], 4U + 12U);
    ASSERT_EQ(ReadBytes(m.bytes), 0);
    // The padding is not counted: the length stays at 5 although the block has room for six
    // entries.
    EXPECT_EQ(CJAN.nodeListLength, 5);
    EXPECT_EQ(CJAN.lineCount, 1);
    // The count of the only axis is the second entry of the list, right after the negated axis
    // number.
    EXPECT_EQ(CJAN.lineStart[0], 2);
    // The description gives no segments, so the writer derives 1-2 and 2-3 from the axis.
    EXPECT_EQ(GETGRIDSEGNUM(), 2);
}

TEST_F(ModelReaderTest, AnEmptyListStillTakesOneRecord) {
    // No columns: the formula numbers (block 9) are one read of nothing, which covers a record.
    const fixtures::ModelBytes m = fixtures::BuildModel(json::object());
    EXPECT_EQ(m.blockStart[10] - m.blockStart[9], 4U);
    EXPECT_EQ(m.blockStart[3] - m.blockStart[2], 4U); // a counted block: the count alone
    ASSERT_EQ(ReadBytes(m.bytes), 0) << rt::GbkToUtf8(LastPrompt());
}

TEST_F(ModelReaderTest, GridSegmentsAreStoredOncePerOrientation) {
    json d = {{"nodes", {{0, 0}, {1000, 0}, {2000, 0}}},
              {"axes", {{{"nodes", {1, 2, 3}}}}},
              {"gridSegments", {{1, 2, 1}, {1, 2, 1}, {2, 1, 1}, {3, 3, 1}}}};
    ASSERT_EQ(Read(d), 0);
    EXPECT_EQ(CJAN.segmentCount, 4); // the file's count
    // Of the four rows, the second repeats the first and the last joins node 3 to itself. That
    // leaves 1-2 and 2-1, which count as two because their directions differ.
    EXPECT_EQ(GETGRIDSEGNUM(), 2);
    // The last row was not stored, yet it is the one that remains here.
    EXPECT_EQ(CJAN.currentSegment[0], 3); // the last segment read
}

TEST_F(ModelReaderTest, PlanValueZeroBecomes4500OnlyInTheDrawingSizes) {
    ASSERT_EQ(Read({{"params", {{"planValue", 0.0}}}}), 0);
    EXPECT_EQ(CDRAWSIZE.planValue, 4500.0F);
    EXPECT_EQ(CZQDAT.planValue, 0.0F);
    // A value other than 0 reaches the drawing sizes unchanged.
    ASSERT_EQ(Read({{"params", {{"planValue", 3000.0}}}}), 0);
    EXPECT_EQ(CDRAWSIZE.planValue, 3000.0F);
}

TEST_F(ModelReaderTest, DefaultFormulaIsAppendedOnceForAllColumnsWithoutOne) {
    json d = {{"nodes", {{0, 0}, {1000, 0}, {2000, 0}}},
              {"columnTypes", {{{"b", 400}, {"h", 400}}}},
              {"columns",
               {{{"node", 1}, {"type", 1}},
                {{"node", 2}, {"type", 1}, {"formula", 1}},
                {{"node", 3}, {"type", 1}}}},
              {"formulas", {"C20 2C18        2C18        A8  "}}};
    ASSERT_EQ(Read(d), 0);
    // The first and third columns name no formula. One default is appended as number 2 behind the
    // file's own, and both columns point to it.
    EXPECT_EQ(CS_KCL_STEL.formulaCount, 2);
    EXPECT_EQ(CS_KCL_STEL.columnFormula[0], 2);
    EXPECT_EQ(CS_KCL_STEL.columnFormula[1], 1);
    EXPECT_EQ(CS_KCL_STEL.columnFormula[2], 2);

    // With 200 formulas there is no room for the default one: the model is refused.
    d["formulas"] = json::array();
    // The list itself is within its limit of 200, but the columns without a formula need a 201st
    // place. The text may be short, since the field is padded to its width.
    for (int k = 0; k < 200; ++k)
        d["formulas"].push_back("C20");
    EXPECT_EQ(Read(d), 1);
    EXPECT_NE(LastPrompt().find("第8块"), std::string::npos);
    ExpectEmptyModel();
}

// The nodes are searched by x: nodes listed out of x order, near both sides of two overlapping
// outlines; a node in both takes the column with the lower number.
TEST_F(ModelReaderTest, NodesNearOverlappingColumnsTakeTheFirstColumnThatHoldsThem) {
    // Both column types are 800 square, so an outline reaches 400 to each side. Column 1 on node 1
    // spans x from 100 to 900, column 2 on node 3 spans -400 to 400, and they overlap between 100
    // and 400.
    json d = {
        {"nodes",
         {{500, 0}, {950, 0}, {0, 0}, {850, 0}, {250, 0}, {-399, -399}, {-450, 0}, {120, 390}}},
        {"columnTypes", {{{"b", 800}, {"h", 800}}}},
        {"columns", {{{"node", 1}, {"type", 1}}, {{"node", 3}, {"type", 1}}}}};
    ASSERT_EQ(Read(d), 0);
    // By node: 500 is in column 1, 950 is past its edge at 900, 0 is in column 2, and 850 is in
    // column 1. 250 lies in both and takes 1, (-399, -399) is just inside column 2, -450 is
    // outside, and (120, 390) lies in both and takes 1.
    const int expected[] = {1, 0, 2, 1, 1, 2, 0, 1};
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(CCOLWALLINEPOINT.nodeColumn[p], expected[p]) << "node " << p + 1;
}

TEST_F(ModelReaderTest, NodeInsideAColumnOutlineBelongsToThatColumn) {
    // Node 3 is on no axis and has no column of its own; it stands 100 mm from the column on node
    // 1 in both directions. Node 4 divides the axis, so that the wall covers the first of its two
    // segments and not the second.
    json d = {{"nodes", {{0, 0}, {6000, 0}, {100, 100}, {3000, 0}}},
              {"axes", {{{"nodes", {1, 4, 2}}}}},
              {"columnTypes", {{{"b", 800}, {"h", 800}}}},
              {"columns", {{{"node", 1}, {"type", 1}}}},
              {"wallSections", {240}},
              {"walls", {{{"i", 1}, {"j", 4}, {"axis", 1}, {"section", 1}}}}};
    ASSERT_EQ(Read(d), 0);
    EXPECT_EQ(CCOLWALLINEPOINT.nodeColumn[0], 1);
    EXPECT_EQ(CCOLWALLINEPOINT.nodeColumn[2], 1); // inside the 800 x 800 outline
    EXPECT_EQ(CCOLWALLINEPOINT.nodeColumn[1], 0);
    EXPECT_EQ(CCOLWALLINEPOINT.segmentWall[0], 1); // segment 1-4 under the wall
    EXPECT_EQ(CCOLWALLINEPOINT.segmentWall[1], 0); // segment 4-2 beyond it
}

// ==== Limits the file tests, and the rooms of the other counts =================================

json Nodes(int n) {
    // Gives n nodes in a row, 1 mm apart, so no two share a place.
    json nodes = json::array();
    for (int k = 0; k < n; ++k)
        nodes.push_back({k, 0});
    return nodes;
}

// Each case builds a model with a given count in one block. The limit itself must be read, and one
// more must be refused with a message that names the block and the limit. The other blocks have to
// stay within their own limits, or the wrong one would refuse the file.
TEST_F(ModelReaderTest, TestedCountsAcceptTheLimitAndRefuseOneMore) {
    struct Case {
        const char* what;
        int block;
        std::function<json(int)> model; // with a count of limit + extra
        int limit;
    };
    const Case cases[] = {
        {"nodes", 2,
         [](int n) {
             return json{{"nodes", Nodes(n)}};
         },
         8000},
        {"axis-node list", 3,
         [](int n) {
             json nodes = json::array();
             // The negated axis number and the count take two entries of the list, so n entries
             // leave room for n - 2 nodes: 31998 at the limit of 32000.
             for (int k = 0; k < n - 2; ++k)
                 nodes.push_back(1 + k % 2);
             // Without the empty list the writer would derive one segment for each pair of
             // neighbours, nearly 32000 of them, and the segments' limit of 8000 would be hit even
             // where the node list is within its own.
             return json{{"nodes", Nodes(2)},
                         {"axes", {{{"nodes", nodes}}}},
                         {"gridSegments", json::array()}};
         },
         32000},
        {"axis lines", 4,
         [](int n) {
             json axes = json::array();
             // An axis without nodes takes just two list entries and gives no segments. So 5001
             // axes need 10002 entries, well under the node list's 32000.
             for (int k = 0; k < n; ++k)
                 axes.push_back({{"nodes", json::array()}});
             return json{{"axes", axes}};
         },
         5000},
        {"grid segments", 5,
         [](int n) {
             json segs = json::array();
             // k % 100 and k / 100 together make each pair different. For k = 8000 the pair is 1
             // and 181, still within the 200 nodes.
             for (int k = 0; k < n; ++k)
                 segs.push_back({1 + k % 100, 101 + k / 100, 1});
             return json{
                 {"nodes", Nodes(200)}, {"axes", {{{"nodes", {1, 2}}}}}, {"gridSegments", segs}};
         },
         8000},
        // The design's span tables have room for 8000 plan beams.
        {"foundation beams", 27,
         [](int n) {
             // The beams use the same pairs of nodes, so none of them replaces another in the
             // store.
             json beams = json::array();
             for (int k = 0; k < n; ++k)
                 beams.push_back(
                     {{"i", 1 + k % 100}, {"j", 101 + k / 100}, {"axis", 1}, {"section", 1}});
             return json{{"nodes", Nodes(200)},
                         {"axes", {{{"nodes", {1, 2}}}}},
                         {"fbeamSections", {{{"b", 500}, {"h", 1200}}}},
                         {"fbeams", beams}};
         },
         8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(c.model(c.limit)), 0) << rt::GbkToUtf8(LastPrompt());
        // The model before was accepted, so this refusal must also leave nothing of that earlier
        // read behind.
        EXPECT_EQ(Read(c.model(c.limit + 1)), 1);
        EXPECT_NE(LastPrompt().find("第" + std::to_string(c.block) + "块"), std::string::npos)
            << rt::GbkToUtf8(LastPrompt());
        EXPECT_NE(LastPrompt().find("超过容量" + std::to_string(c.limit)), std::string::npos);
        ExpectEmptyModel();
    }
}

// Patches the count of one block in a complete file and leaves the rest as it is. Three counts are
// tried for each block: one above the room, a negative one, and the room itself.
TEST_F(ModelReaderTest, UntestedCountsAreCheckedAgainstTheRoomOfTheirDestination) {
    const fixtures::ModelBytes full =
        fixtures::BuildModel(LoadJson(testpaths::SourceDir() / "tests/model/modelfull.json"));
    // Block, the room of its destination.
    const std::pair<int, int> cases[] = {
        {6, 299},    {7, 8000},  {8, 200},  {10, 699}, {12, 199},  {14, 199},
        {16, 300},   {17, 8000}, {18, 999}, {20, 128}, {21, 1024}, {22, 200},
        {23, 10240}, {24, 51},   {25, 100}, {26, 299}, {40, 1000}, {49, 500},
    };
    for (const auto& [block, room] : cases) {
        SCOPED_TRACE(::testing::Message() << "block " << block);
        const std::string name = "第" + std::to_string(block) + "块";
        for (int count : {room + 1, -1, room}) {
            // A block starts with its count, so the count's place is the start of the block.
            const std::size_t at = full.blockStart[static_cast<std::size_t>(block)];
            std::string bytes = full.bytes;
            PutInt(bytes, at, count);
            // At the room itself the file ends after the count, so the items it lacks stop the
            // reading in this block.
            if (count == room)
                bytes.resize(at + 4);
            EXPECT_EQ(ReadBytes(bytes), 1);
            const std::string shown = LastPrompt();
            EXPECT_NE(shown.find(name), std::string::npos) << rt::GbkToUtf8(shown);
            const bool overRoom = shown.find("超过容量") != std::string::npos;
            // The message must speak of the room being exceeded only for room + 1. At the room
            // itself the file is refused as well, but for its missing items, which proves that the
            // count passed the test.
            EXPECT_EQ(overRoom, count > room) << rt::GbkToUtf8(shown);
            EXPECT_EQ(shown.find("为负") != std::string::npos, count < 0);
            ExpectEmptyModel();
        }
    }
}

TEST_F(ModelReaderTest, CountsInsideItemsAreCheckedToo) {
    const fixtures::ModelBytes full =
        fixtures::BuildModel(LoadJson(testpaths::SourceDir() / "tests/model/modelfull.json"));
    // The offset is in bytes from the start of the block, whose first four bytes are the count in
    // most of the cases below.
    auto at = [&](int block, std::size_t offset) {
        return full.blockStart[static_cast<std::size_t>(block)] + offset;
    };
    struct Case {
        const char* what;
        int block;
        std::size_t offset;
        std::int32_t value;
    };
    // Footing-type values are reals in the file, the number of steps too. The patch must therefore
    // be the bits of 6.0F, as the integer 6 would read as a tiny real near 0.
    const float sixSteps = 6.0F;
    std::int32_t sixStepsBits = 0;
    std::memcpy(&sixStepsBits, &sixSteps, 4);
    // Offset 8 in block 16 skips the count and the first value of the type and so reaches its
    // second, the number of steps. For the label prefix the length is the first word, hence offset
    // 0, and 9 is one more than its field of 8 bytes.
    const Case cases[] = {
        {"footing-type steps", 16, 8, sixStepsBits},
        {"pile-cap sub-items", 20, 12, 4},
        {"pile-cap piles", 20, 20, 51},
        {"pile-cap outline points", 20, 4, 17},
        {"raft-item entries", 25, 8, 3001},
        {"polygonal parts", 40, 8, 11},
        {"label prefix length", 30, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = full.bytes;
        PutInt(bytes, at(c.block, c.offset), c.value);
        EXPECT_EQ(ReadBytes(bytes), 1);
        EXPECT_NE(LastPrompt().find("第" + std::to_string(c.block) + "块"), std::string::npos)
            << rt::GbkToUtf8(LastPrompt());
        ExpectEmptyModel();
    }
    // Formula numbers have room for 4500 columns.
    json cols = json::array();
    // 4501 columns are fewer than the 8000 that block 7 allows, so the file gets as far as the
    // formula numbers before it is refused.
    for (int k = 0; k < 4501; ++k)
        cols.push_back({{"node", 1}, {"type", 1}, {"formula", 1}});
    json d = {{"nodes", Nodes(1)},
              {"columnTypes", {{{"b", 400}, {"h", 400}}}},
              {"formulas", {"C20"}},
              {"columns", cols}};
    EXPECT_EQ(Read(d), 1);
    EXPECT_NE(LastPrompt().find("第9块"), std::string::npos);
    // With one column fewer the count is exactly 4500 and the same model is taken.
    d["columns"].erase(d["columns"].size() - 1);
    EXPECT_EQ(Read(d), 0) << rt::GbkToUtf8(LastPrompt());
}

TEST_F(ModelReaderTest, ComponentsNamingMissingNodesOrAxesAreRefused) {
    const json base = {{"nodes", Nodes(3)},
                       {"axes", {{{"nodes", {1, 2, 3}}}}},
                       {"fbeamSections", {{{"b", 400}, {"h", 800}}}},
                       {"fbeams", {{{"i", 1}, {"j", 2}, {"axis", 1}, {"section", 1}}}}};
    fixtures::ModelBytes m = fixtures::BuildModel(base);
    // The count takes 4 bytes, so the first item starts after it. Each of its fields is 4 bytes
    // wide: node i is at offset 4, node j at 8 and the key at 12.
    const std::size_t item = m.blockStart[27] + 4; // section, node i, node j, key, extra
    // The model has three nodes and one axis. Tried are node i as 4, one past the last, node j as
    // 0, one before the first, and the axis as 2 and as -1.
    for (auto [offset, value] : {std::pair<std::size_t, int>{4, 4}, {8, 0}, {12, 2}, {12, -1}}) {
        std::string bytes = m.bytes;
        PutInt(bytes, item + offset, value);
        EXPECT_EQ(ReadBytes(bytes), 1);
        EXPECT_NE(LastPrompt().find("第27块"), std::string::npos) << rt::GbkToUtf8(LastPrompt());
    }
    // The file without a patch is read, so the refusals above come from the changed word alone.
    EXPECT_EQ(ReadBytes(m.bytes), 0);
}

// A negative section -p makes a component the partner of item p of its block: a reference to no
// item is refused (the ring beams' store shifts the references as it inserts, which overflowed).
TEST_F(ModelReaderTest, PartnersOfItemsBeyondTheBlockAreRefused) {
    const json base = {{"nodes", Nodes(3)},
                       {"axes", {{{"nodes", {1, 2, 3}}}}},
                       {"ringSections", {{{"b", 240}, {"h", 240}, {"elevation", -0.3}}}},
                       {"ringBeams",
                        {{{"i", 1}, {"j", 2}, {"axis", 1}, {"section", 1}},
                         {{"i", 2}, {"j", 3}, {"axis", 1}, {"section", 1}}}}};
    const fixtures::ModelBytes m = fixtures::BuildModel(base);
    // Skips the count of 4 bytes and the first item of five words, 20 bytes, to reach the section
    // of the second ring beam.
    const std::size_t secondSection = m.blockStart[15] + 4 + 20; // section first in the item
    // There are two ring beams, so -1 and -2 name items that exist and -3 does not. The smallest
    // int has no positive counterpart in 32 bits, so it must be refused without being negated.
    for (auto [section, status] : {std::pair{-1, 0}, {-2, 0}, {-3, 1}, {INT32_MIN, 1}}) {
        SCOPED_TRACE(section);
        std::string bytes = m.bytes;
        PutInt(bytes, secondSection, section);
        EXPECT_EQ(ReadBytes(bytes), status) << rt::GbkToUtf8(LastPrompt());
        if (status == 1) {
            EXPECT_NE(LastPrompt().find("第15块"), std::string::npos)
                << rt::GbkToUtf8(LastPrompt());
        }
    }
}

// ==== Files cut short ==========================================================================

TEST_F(ModelReaderTest, FileCutAtEachBlockStopsInTheMainPartAndReadsWithDefaultsInTheTail) {
    // The file is cut before each block in turn. Cut in the main part it is refused in the block
    // that is missing, with the model emptied; cut in the tail it is read, and the values that
    // were not reached take their defaults.
    const json d = LoadJson(testpaths::SourceDir() / "tests/model/modelfull.json");
    const fixtures::ModelBytes full = fixtures::BuildModel(d);
    for (int block = 2; block <= model::kModelBlocks; ++block) {
        SCOPED_TRACE(::testing::Message() << "cut before block " << block);
        const std::size_t cut = full.blockStart[static_cast<std::size_t>(block)];
        CPILE.pileValues[1] = -7.0F; // a value of the model before, cleared with it
        const int status = ReadBytes(full.bytes.substr(0, cut));
        if (block >= model::kFirstTailBlock && block <= model::kLastTailBlock) {
            EXPECT_EQ(status, 0) << rt::GbkToUtf8(LastPrompt());
            EXPECT_EQ(CIFBEAM.count, 2);
            // Cutting before block 34 or later leaves block 33 in the file, so its values 3 and 25
            // are read; cut before 33 itself, the defaults 2 and 20 stand. The other thresholds
            // work in the same way.
            EXPECT_EQ(CZQDAT.columnDrawValue1, block > 33 ? 3 : 2);
            EXPECT_EQ(CZQDAT.columnDrawValue2, block > 33 ? 25.0F : 20.0F);
            EXPECT_EQ(CZQDAT.modelValue3, block > 37 ? 30.0F : 20.0F);
            EXPECT_EQ(CZQDAT.modelValue5, block > 37 ? -0.45F : -0.6F);
            EXPECT_EQ(CDRAWSIZE.modelValue4, block > 37 ? 35.0F : 20.0F);
            // If the pile values are missing the answer must be 0, not the -7 set above, or a
            // value would pass from one model to the next.
            EXPECT_EQ(CPILE.pileValues[1], block > 35 ? 21.0F : 0.0F);
            EXPECT_EQ(GETCOLCAPTYPENUM(), block > 38 ? 2 : 0);
            EXPECT_EQ(GETCOLCAPNUM(), 0);
            EXPECT_EQ(g_TjPolySectionMap.Count(), 0);
        } else {
            EXPECT_EQ(status, 1);
            EXPECT_NE(LastPrompt().find("第" + std::to_string(block) + "块"), std::string::npos)
                << rt::GbkToUtf8(LastPrompt());
            ExpectEmptyModel();
        }
        // A cut inside the block, two bytes before its end, stops at the same block.
        if (block > 2) {
            const int inside = ReadBytes(full.bytes.substr(0, cut - 2));
            // This cut falls inside block - 1, so that is the block whose kind decides: a broken
            // tail block, 33 to 39, still gives a model. For block = 33 the damage is in block 32,
            // and the file is refused.
            EXPECT_EQ(inside, block - 1 >= 33 && block - 1 <= 39 ? 0 : 1);
        }
    }
    EXPECT_EQ(ReadBytes(full.bytes), 0);
    // Bytes behind the last block are ignored, so a longer file is still taken.
    EXPECT_EQ(ReadBytes(full.bytes + std::string(8, '\0')), 0); // bytes after the last block
}

// A second model read in the same load shows nothing of the first: a model whose tail ends
// before its names (a file of an older version) has no footing-type, section or axis names, and
// no column cap, pile length or type table of the model before.
TEST_F(ModelReaderTest, ASecondModelWithoutTheTailKeepsNoNameOrTableOfTheFirst) {
    const json d = LoadJson(testpaths::SourceDir() / "tests/model/modelfull.json");
    const fixtures::ModelBytes full = fixtures::BuildModel(d);
    ASSERT_EQ(ReadBytes(full.bytes), 0);
    // Makes sure that the first model did fill these tables, as otherwise finding them empty later
    // would prove nothing.
    ASSERT_TRUE(Field(CPROJECT.footingTypeNames[0], 20).starts_with("J1"));
    ASSERT_TRUE(Field(CDAIS.typeNames[0], 20).starts_with("CT1"));
    ASSERT_NE(CPILE.pileValues[1], 0.0F);

    // Ends the second file right where its tail would start, so the main part is complete and the
    // read succeeds.
    const std::size_t cut = full.blockStart[static_cast<std::size_t>(model::kFirstTailBlock)];
    ASSERT_EQ(ReadBytes(full.bytes.substr(0, cut)), 0) << rt::GbkToUtf8(LastPrompt());
    EXPECT_EQ(CPROJECT.footingTypeCount, 1); // the types are read again, their names are not
    for (const auto* names :
         {&CPROJECT.footingTypeNames[0][0], &CPROJECT.stripSectionNames[0][0],
          &CPROJECT.tieSectionNames[0][0], &CPROJECT.ringSectionNames[0][0],
          &CFBEAM.sectionNames[0][0], &CDAIS.typeNames[0][0], &CPILE.pileTypeNames[0][0]})
        EXPECT_EQ(Field(names, 20), std::string(20, '\0'));
    EXPECT_EQ(Field(CDRAWSIZE.axisNames[0], 5), std::string(5, '\0'));
    EXPECT_EQ(CPILE.pileValues[1], 0.0F);
    EXPECT_EQ(CPOSTCASTJOINT.stripCount, 0);
    EXPECT_EQ(GETCOLCAPTYPENUM(), 0);
}

TEST_F(ModelReaderTest, WithoutAFileHereTheProjectFoldersFileIsRead) {
    const json d = {{"header", "IN THE PROJECT"}};
    // The file is written to a subfolder only. The test's working folder has no zqdat.zq, so the
    // reader has to turn to the project's folder.
    fs::create_directories("project");
    // The stream is a temporary, so it is closed and its bytes are written out at the end of this
    // statement.
    std::ofstream("project/zqdat.zq", std::ios::binary) << fixtures::BuildModel(d).bytes;
    const std::string folder = (folder_ / "project").string() + "/";
    // The folder is a fixed-width field without a terminator, so it is blanked first and its
    // length is set apart from it. The path carries its closing slash.
    std::memset(CPROJECT.folder, ' ', sizeof CPROJECT.folder);
    std::memcpy(CPROJECT.folder, folder.data(), folder.size());
    CPROJECT.folderLength = static_cast<int>(folder.size());
    int status = -1;
    RDZQDAT(status);
    // CPROJECT outlives the test, and the folder it names is about to be deleted, so the length
    // goes back to 0.
    CPROJECT.folderLength = 0;
    EXPECT_EQ(status, 0) << rt::GbkToUtf8(LastPrompt());
    EXPECT_EQ(Field(CPROJECT.header, 14), "IN THE PROJECT");
}

// A model the reader reads whole but that holds nothing to work on: without nodes (as a file of
// zeros reads) or without a member of any kind. The start-up refuses it, the model emptied and
// the reason said; one member of any kind is enough.
TEST_F(ModelReaderTest, AModelWithNothingInItIsRefusedAtStartUp) {
    // Spelled with json::array at both levels so that it stays a list that holds one pair of
    // coordinates.
    const json node = json::array({json::array({0, 0})});
    const struct {
        const char* what;
        json model;
        const char* why; // nullptr: taken
    } cases[] = {
        {"a file of zeros' model", json::object(), "模型中没有节点"},
        {"nodes only", {{"nodes", node}}, "模型中没有梁、柱、基础、筏板或墙"},
        {"a column",
         {{"nodes", node},
          {"columnTypes", {{{"b", 500}, {"h", 500}}}},
          {"columns", {{{"node", 1}, {"type", 1}}}}},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The reader itself takes all three files; refusing an empty model is a separate step that
        // follows a successful read.
        ASSERT_EQ(Read(c.model), 0) << rt::GbkToUtf8(LastPrompt());
        // Clears the list so that a prompt found below can only come from the refusal.
        host_.prompts.clear();
        EXPECT_EQ(model::RefuseEmptyModel(), c.why == nullptr ? 0 : 1);
        if (c.why == nullptr) {
            EXPECT_TRUE(host_.prompts.empty());
            // A model that is taken must stay as it was read, so its one node is still there.
            EXPECT_EQ(CXY_PM_FDT.nodeCount, 1);
            continue;
        }
        EXPECT_EQ(LastPrompt(), rt::StrCat("模型文件zqdat.zq不能读入：", c.why));
        ExpectEmptyModel();
    }
}

TEST_F(ModelReaderTest, MissingFileIsRefusedWithAMessage) {
    // The temporary folder is new and holds no model file; the message must name the file that was
    // looked for.
    int status = -1;
    RDZQDAT(status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(LastPrompt().find("zqdat.zq"), std::string::npos);
}

// ==== File units ==============================================================================

TEST_F(ModelReaderTest, TheHostsUnitIsUsedAndGivenBack) {
    host_.unitToGive = 45;
    ASSERT_EQ(Read(json::object()), 0);
    // Comparing whole lists shows that the unit was asked for once and given back once. It must
    // also be closed, or the host could hand out a unit still in use.
    EXPECT_EQ(host_.unitsGiven, std::vector<int>{45});
    EXPECT_EQ(host_.unitsFreed, std::vector<int>{45});
    EXPECT_FALSE(rt::IsUnitOpen(45));
}

TEST_F(ModelReaderTest, WithoutAHostUnitTheReaderTakesOneOfItsOwn) {
    // With -1 the host offers no unit, and the reader uses its own instead. That one must be
    // closed after the read but not handed to the host, which never gave it.
    host_.unitToGive = -1;
    ASSERT_EQ(Read(json::object()), 0);
    EXPECT_TRUE(host_.unitsFreed.empty());
    EXPECT_FALSE(rt::IsUnitOpen(model::kReaderFallbackUnit));

    // A unit the host answers that is already open is not taken over.
    host_.unitToGive = 46;
    // Opens unit 46 on another file before the host offers the same number to the reader.
    ASSERT_TRUE(rt::IsOk(rt::OpenDirect(46, "other.bin", 4, rt::OpenStatus::REPLACE)));
    EXPECT_EQ(Read(json::object()), 0);
    EXPECT_TRUE(rt::IsUnitOpen(46));
    // The unit must still belong to the other file. Had the reader reused it, that file would have
    // been closed behind its owner's back.
    EXPECT_EQ(rt::UnitOfFile("other.bin"), 46);
    rt::Close(46);
}

TEST_F(ModelReaderTest, PolygonalSectionsWriteAndReadBackInTheFileLayout) {
    const json d = LoadJson(testpaths::SourceDir() / "tests/model/modelfull.json");
    ASSERT_EQ(Read(d), 0);
    ASSERT_TRUE(rt::IsOk(rt::OpenDirect(47, "poly.bin", 4, rt::OpenStatus::REPLACE)));
    int next = 1;
    // The first argument 2 writes and 1 reads. next is the record to start at, and the call moves
    // it on to the first record after the sections.
    RWTJPOLYSECT(2, 47, next);
    // count, ids, and per section: part count, codes, counts, 7 points, the name.
    EXPECT_EQ(next, 1 + 1 + 1 + 1 + 2 + 2 + 14 + 4);
    // Empties the store so that what is found below must come from the file.
    g_TjPolySectionMap.RemoveAll();
    int again = 1;
    RWTJPOLYSECT(1, 47, again);
    // Reading has to end at the same record as writing, since whatever follows in the file is
    // looked for there.
    EXPECT_EQ(again, next);
    rt::Close(47);
    ASSERT_EQ(g_TjPolySectionMap.Count(), 1);
    char name[80] = {};
    EXPECT_EQ(GETTJPOLYNAME(1000, name, sizeof name), 0);
    EXPECT_STREQ(name, "POLY1");
    EXPECT_EQ(g_TjPolySectionMap.Find(1000)->GetPointCount(), 7);
}

// ==== The fixture writer's checks ==============================================================

// One foundation beam from the origin to `end` (mm) on section `section`.
json BeamModel(std::array<double, 2> end, int section) {
    // The section number goes in unchecked, so a caller can name one that does not exist. The
    // coordinates are doubles so that a length such as 3.3 keeps its value in the messages.
    return {{"nodes", {{0, 0}, {end[0], end[1]}}},
            {"axes", {{{"nodes", {1, 2}}}}},
            {"fbeamSections", {{{"b", 500}, {"h", 1200}}}},
            {"fbeams", {{{"i", 1}, {"j", 2}, {"axis", 1}, {"section", section}}}}};
}

// The writer must refuse each description by throwing, and its message must start with the path of
// the field at fault, where list positions count from 0.
TEST(ModelFixtureTest, AnInvalidDescriptionNamesTheOffendingField) {
    const std::pair<json, const char*> cases[] = {
        {{{"nodes", {{0, 0}}}, {"columns", {{{"node", 2}, {"type", 1}}}}}, "columns[0].node"},
        {{{"nodes", {{0, 0}}}, {"axes", {{{"nodes", {1, 5}}}}}}, "axes[0].nodes[1]"},
        {{{"header", "a header longer than twenty bytes"}}, "header"},
        {{{"fbeams", {{{"i", 1}}}}}, "fbeams[0].j"},
        {{{"params", {{"paper", {1, 2, 3, 4}}}}}, "params.paper"},
        {{{"wallSections", {"thick"}}}, "wallSections[0]"},
        {{{"unknown", 1}}, "unknown"},
        // Sections the derived results refuse: no web, or no room for two layers of bars.
        {{{"fbeamSections", {{{"b", -500}, {"h", 1200}}}}}, "fbeamSections[0]"},
        {{{"fbeamSections", {{{"b", 500}, {"h", 60}}}}}, "fbeamSections[0]"},
    };
    for (const auto& [d, field] : cases) {
        try {
            fixtures::BuildModel(d);
            // Reached only if the writer did not throw; a description wrongly accepted would
            // otherwise pass without notice.
            ADD_FAILURE() << "accepted: " << d.dump();
        } catch (const fixtures::DescriptionError& e) {
            // Searching backwards from position 0 can match only at the very start, so the message
            // must begin with the field and a colon.
            EXPECT_EQ(std::string(e.what()).rfind(std::string(field) + ":", 0), 0U) << e.what();
        }
    }
}

// orva-fixture model refuses what the derived results refuse and what no foundation has (a value
// in another unit), naming the field and the unit; BuildModel still writes such files for tests.
TEST(ModelFixtureTest, WhatNoFoundationHasIsRefusedNamingFieldAndUnit) {
    const struct {
        json model;
        const char* said; // the start of the message
    } cases[] = {
        {BeamModel({6000, 0}, 0), "fbeams[0].section: 0 is not in 1..1"},
        {BeamModel({0, 0}, 1), "fbeams[0]: its two ends lie at the same place"},
        {BeamModel({3.3, 0}, 1),
         "fbeams: the longest foundation beam is 3.3 mm long: node coordinates are in mm"},
        {{{"fbeamSections", {{{"b", 500}, {"h", 1200}, {"bottom", -1500}}}}},
         "fbeamSections[0].bottom: -1500 m is not an elevation of a foundation: elevations are in "
         "m"},
        {{{"tieSections", {{{"b", 300}, {"h", 600}, {"elevation", 1200}}}}},
         "tieSections[0].elevation: 1200 m"},
        {{{"stripSections", {{{"kind", 1}, {"b", 1000}, {"bottom", -1800}}}}},
         "stripSections[0].bottom: -1800 m"},
    };
    for (const auto& c : cases) {
        // The plain writer has to accept the same description that the stricter check refuses just
        // below.
        EXPECT_NO_THROW(fixtures::BuildModel(c.model)) << c.said;
        try {
            fixtures::CheckFoundation(c.model);
            ADD_FAILURE() << "accepted: " << c.model.dump();
        } catch (const fixtures::DescriptionError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.said, 0), 0U) << e.what();
        }
    }
    // A short element beside long beams is a foundation's (an offset at a column).
    json offset = BeamModel({6000, 0}, 1);
    // Adds a beam of 80 mm between nodes 2 and 3. The check on units goes by the longest beam,
    // here 6000 mm, so a short one beside it is no sign of a wrong unit.
    offset["nodes"].push_back({6080, 0});
    offset["fbeams"].push_back({{"i", 2}, {"j", 3}, {"axis", 1}, {"section", 1}});
    EXPECT_NO_THROW(fixtures::CheckFoundation(offset));
    EXPECT_NO_THROW(fixtures::CheckFoundation(
        LoadJson(testpaths::SourceDir() / "examples/demo/foundation.json")));
}

TEST(ModelFixtureTest, TheProgramWritesTheModelOrExitsNonZero) {
    const TempFolder folder;
    // The folder is not made here. The first run of the program has to create it, and the files
    // written below rely on that.
    const fs::path dir = folder / "out";
    const std::string program = (testpaths::BinDir() / "orva-fixture").string();
    const std::string demo = (testpaths::SourceDir() / "examples/demo/foundation.json").string();
    EXPECT_EQ(std::system((program + " model " + demo + " " + dir.string()).c_str()), 0);
    // The program must write as many bytes as the writer gives when called directly on the same
    // description.
    EXPECT_EQ(fs::file_size(dir / "zqdat.zq"), fixtures::BuildModel(LoadJson(demo)).bytes.size());
    const std::string bad = (dir / "bad.json").string();
    // Names column type 3 in a description without any column types.
    std::ofstream(bad) << R"({"nodes": [[0, 0]], "columns": [{"node": 1, "type": 3}]})";
    const std::string err = (dir / "err.txt").string();
    const int rc =
        std::system((program + " model " + bad + " " + dir.string() + " 2>" + err).c_str());
    EXPECT_NE(rc, 0);
    std::ifstream in(err);
    const std::string shown((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(shown.find("columns[0].type"), std::string::npos) << shown;
    // A mistyped command is named before the usage.
    const int typo =
        std::system((program + " modle " + demo + " " + dir.string() + " 2>" + err).c_str());
    // std::system returns a wait status, from which the exit code has to be taken out before it
    // can be compared with 2.
    EXPECT_EQ(WEXITSTATUS(typo), 2);
    std::ifstream again(err);
    const std::string said((std::istreambuf_iterator<char>(again)),
                           std::istreambuf_iterator<char>());
    EXPECT_EQ(said.rfind("orva-fixture: unknown command \"modle\"", 0), 0U) << said;
}

} // namespace

// The cause of a refused file is told in the language of the message around it.
TEST_F(ModelReaderTest, RefusalCauseIsInTheMessagesLanguage) {
    // A folder with the name of the model file exists but cannot be read as a file, which makes
    // opening it fail with a cause other than a missing file.
    fs::create_directory("zqdat.zq");
    int status = -1;
    RDZQDAT(status);
    EXPECT_EQ(status, 1);
    const std::string prompt = LastPrompt();
    const std::size_t at = prompt.find("文件打不开");
    ASSERT_NE(at, std::string::npos) << rt::GbkToUtf8(prompt);
    // The file name earlier in the message has Latin letters of its own, so only the text from the
    // cause onwards is examined.
    const std::string cause = prompt.substr(at);
    // One ASCII letter is enough to show that a system message in English was passed on as it
    // came.
    const bool english = std::any_of(cause.begin(), cause.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    EXPECT_FALSE(english) << rt::GbkToUtf8(prompt);
    ExpectEmptyModel();
}
