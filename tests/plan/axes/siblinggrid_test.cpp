// The sibling program's grid file: labels of both ends, the list with the y lines first and the
// second end standing in for a blank first, the single-row form, the empty grid, the folder of
// each mode, the file lookup by name then alternative, files refused whole (short, records
// outside, counts beyond the tables or negative), and the one-byte table reader.
#include "plan/axes/siblinggrid.h"

#include "cadhost/headless.h"
#include "hostguard.h"
#include "model/file/records.h"
#include "rt/units.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kNotFound = "没有找到 QOLDA1.WY 或 STRUCT.WY 文件";

// A data file of 4-byte records: record 1 points at the grid block (the host's R0), record 12 at
// the label table.
class WyWriter {
public:
    WyWriter(int p, int k) : p_(p), k_(k) {
        Set(1, p);
        Set(12, k);
    }
    void Set(int record, std::int32_t v) {
        Grow(record);
        const auto u = static_cast<std::uint32_t>(v);
        for (std::size_t b = 0; b < 4; ++b)
            bytes_[Start(record) + b] = static_cast<char>((u >> (8U * b)) & 0xFFU);
    }
    void Grid(int nx, int ny, int xEnds, int yEnds) {
        Set(p_ + 2, nx);
        Set(p_ + 3, ny);
        Set(p_ + 10, xEnds);
        Set(p_ + 11, yEnds);
    }
    // The next label of the table: five characters in two records, the rest of the second
    // record filled with what the reader must not take.
    void Label(std::string_view five) {
        const int r = k_ + 2 * labels_++;
        Grow(r + 1);
        std::memcpy(&bytes_[Start(r)], five.data(), 5);
        std::memset(&bytes_[Start(r + 1) + 1], 'z', 3);
    }
    std::string Bytes() const { return bytes_; }
    void Cut(std::size_t n) { bytes_.resize(n); }

private:
    // The first byte of a record.
    static std::size_t Start(int record) { return 4 * (static_cast<std::size_t>(record) - 1); }
    void Grow(int record) {
        if (bytes_.size() < Start(record + 1))
            bytes_.resize(Start(record + 1), '\0');
    }
    int p_, k_;
    int labels_ = 0;
    std::string bytes_;
};

std::string Text(const char* field, std::size_t n = 5) {
    return {field, n};
}

class WyTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = std::make_unique<model::DrawSizeRecord>(CDRAWSIZE);
        savedFolder_.assign(CPROJECT.folder, sizeof CPROJECT.folder);
        savedLength_ = CPROJECT.folderLength;
        // Marks in the fields the reader may write, so that what it leaves shows.
        std::memset(CDRAWSIZE.axisNames, '#', sizeof CDRAWSIZE.axisNames);
        std::memset(CDRAWSIZE.xAxisEndLabels, '#', sizeof CDRAWSIZE.xAxisEndLabels);
        std::memset(CDRAWSIZE.yAxisEndLabels, '#', sizeof CDRAWSIZE.yAxisEndLabels);
        CDRAWSIZE.xBayCount = CDRAWSIZE.yBayCount = -7;
        CDRAWSIZE.axisNumbering1 = CDRAWSIZE.axisNumbering2 = -7;
        std::memset(CPROJECT.folder, 'f', sizeof CPROJECT.folder);
        CPROJECT.folderLength = 9;
    }
    void TearDown() override {
        CDRAWSIZE = *saved_;
        std::memcpy(CPROJECT.folder, savedFolder_.data(), savedFolder_.size());
        CPROJECT.folderLength = savedLength_;
    }
    void Write(std::string_view name, const WyWriter& w) const { dir_.Write(name, w.Bytes()); }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const cadhost::HostMessage& m : host_.Messages())
            if (m.kind == cadhost::MessageKind::ERROR)
                out.push_back(m.text);
        return out;
    }
    // The fields the reader writes are as SetUp left them.
    static void ExpectUntouched() {
        EXPECT_EQ(CDRAWSIZE.xBayCount, -7);
        EXPECT_EQ(CDRAWSIZE.yBayCount, -7);
        EXPECT_EQ(CDRAWSIZE.axisNumbering1, -7);
        EXPECT_EQ(CDRAWSIZE.axisNumbering2, -7);
        EXPECT_EQ(Text(CDRAWSIZE.axisNames[0]), "#####");
        EXPECT_EQ(Text(CDRAWSIZE.xAxisEndLabels[0][0]), "#####");
        EXPECT_EQ(Text(CDRAWSIZE.yAxisEndLabels[0][0]), "#####");
    }

    TempFolder dir_{TempFolder::Cwd::ENTER};
    cadhost::CHeadlessHost host_;
    ScopedHost use_{&host_};
    std::unique_ptr<model::DrawSizeRecord> saved_;
    std::string savedFolder_;
    int savedLength_ = 0;
};

TEST_F(WyTest, BothEndsOfEveryLineAndTheListWithTheYLinesFirst) {
    WyWriter w(20, 40);
    w.Grid(2, 1, 3, 1);
    // x lines 1..3, first then second end; then y lines 1..2.
    for (const char* l : {"1    ", "1'   ", "2    ", "     ", "     ", "3b   "})
        w.Label(l);
    for (const char* l : {"     ", "A'   ", " B   ", "B'   "})
        w.Label(l);
    Write("QOLDA1.WY", w);
    READ_WY_DAT(0);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(CDRAWSIZE.xBayCount, 2);
    EXPECT_EQ(CDRAWSIZE.yBayCount, 1);
    EXPECT_EQ(CDRAWSIZE.axisNumbering1, 3);
    EXPECT_EQ(CDRAWSIZE.axisNumbering2, 1);
    EXPECT_EQ(Text(CDRAWSIZE.xAxisEndLabels[0][1]), "1'   ");
    EXPECT_EQ(Text(CDRAWSIZE.xAxisEndLabels[2][1]), "3b   ");
    EXPECT_EQ(Text(CDRAWSIZE.yAxisEndLabels[1][0]), " B   ");
    // 4 x 3 + 4 x 2 = 20 records of labels; the list holds 5 labels: y lines, then x lines; a
    // blank first end gives way to the second, a leading blank does not.
    const std::vector<std::string> want = {"A'   ", " B   ", "1    ", "2    ", "3b   "};
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(Text(CDRAWSIZE.axisNames[i]), want[i]) << i;
    EXPECT_EQ(Text(CDRAWSIZE.axisNames[5]), "#####");
    EXPECT_EQ(Text(CDRAWSIZE.xAxisEndLabels[3][0]), "#####");
    EXPECT_FALSE(rt::IsUnitOpen(15));
}

TEST_F(WyTest, OneRowOfLabelsLeavesTheEndLabels) {
    WyWriter w(30, 50);
    w.Grid(3, 0, 1, 2);
    for (const char* l : {"A    ", "     ", "C    "})
        w.Label(l);
    Write("QOLDA1.WY", w);
    READ_WY_DAT(0);
    EXPECT_EQ(CDRAWSIZE.xBayCount, 3);
    EXPECT_EQ(CDRAWSIZE.yBayCount, 0);
    EXPECT_EQ(Text(CDRAWSIZE.axisNames[0], 15), "A         C    ");
    EXPECT_EQ(Text(CDRAWSIZE.axisNames[3]), "#####");
    EXPECT_EQ(Text(CDRAWSIZE.xAxisEndLabels[0][0]), "#####");
    EXPECT_EQ(Text(CDRAWSIZE.yAxisEndLabels[0][0]), "#####");
}

TEST_F(WyTest, AnEmptyGridWritesOnlyTheFourIntegers) {
    WyWriter w(5, 60);
    w.Grid(0, 0, 2, 3);
    Write("QOLDA1.WY", w); // the label table lies beyond the file: it is not read
    READ_WY_DAT(0);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(CDRAWSIZE.xBayCount, 0);
    EXPECT_EQ(CDRAWSIZE.yBayCount, 0);
    EXPECT_EQ(CDRAWSIZE.axisNumbering1, 2);
    EXPECT_EQ(CDRAWSIZE.axisNumbering2, 3);
    EXPECT_EQ(Text(CDRAWSIZE.axisNames[0]), "#####");
    EXPECT_FALSE(rt::IsUnitOpen(15));
}

TEST_F(WyTest, EvenModeEmptiesTheFolderFoundOrNot) {
    READ_WY_DAT(2);
    EXPECT_EQ(CPROJECT.folderLength, 0);
    EXPECT_EQ(std::string(CPROJECT.folder, sizeof CPROJECT.folder), std::string(256, ' '));
    EXPECT_EQ(Errors(), (std::vector<std::string>{std::string(kNotFound)}));
    ExpectUntouched();
    // Even mode looks for "QOLDA1.WY" alone: "STRUCT.WY" is not its file.
    WyWriter w(20, 40);
    w.Grid(0, 0, 1, 1);
    Write("STRUCT.WY", w);
    host_.ClearMessages();
    READ_WY_DAT(-2);
    EXPECT_EQ(Errors().size(), 1U);
    ExpectUntouched();
}

TEST_F(WyTest, OddModeTakesTheProjectFolderAndTheNameBeforeTheAlternative) {
    WyWriter s(20, 40), q(20, 40);
    s.Grid(0, 0, 1, 1);
    q.Grid(0, 0, 2, 2);
    Write("QOLDA1.WY", q);
    READ_WY_DAT(1);
    EXPECT_EQ(CDRAWSIZE.axisNumbering1, 2); // only the alternative is there
    const std::string folder = std::filesystem::current_path().string() + "/";
    ASSERT_EQ(CPROJECT.folderLength, static_cast<int>(folder.size()));
    EXPECT_EQ(std::string(CPROJECT.folder, folder.size()), folder);
    Write("struct.wy", s); // found whatever the case of its name
    READ_WY_DAT(3);
    EXPECT_EQ(CDRAWSIZE.axisNumbering1, 1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(WyTest, RefusedFilesLeaveTheRecordAsItWas) {
    struct Case {
        const char* what;
        int p, k, nx, ny;
        std::size_t cutTo; // 0: the whole file
        std::string value; // what the message names
    };
    const Case cases[] = {
        {"label table cut short", 20, 40, 2, 1, 200, "40"}, // 50 records
        {"grid block beyond the file", 900, 40, 0, 0, 0, "902"},
        {"label table beyond the file", 20, 4000, 1, 1, 0, "4000"},
        {"label table before the file", 20, 0, 1, 1, 0, "记录号 0"},
        {"too many x lines", 20, 40, 1250, 1, 0, "NX = 1250"},
        {"too many y lines", 20, 40, 1, 1250, 0, "NY = 1250"},
        {"too many labels in one row", 20, 40, 5001, 0, 0, "NX = 5001"},
        {"negative x count", 20, 40, -1, 2, 0, "NX = -1"},
        {"negative y count", 20, 40, 2, -3, 0, "NY = -3"},
        {"negative row count", 20, 40, -2, 0, 0, "NX = -2"},
    };
    for (const Case& c : cases) {
        WyWriter w(c.p, c.k);
        if (c.p < 100)
            w.Grid(c.nx, c.ny, 1, 1);
        if (c.k > 0 && c.k < 100) {
            for (int i = 0; i < 2 * (c.nx + c.ny + 2) && i < 200; ++i)
                w.Label("L    ");
        }
        if (c.cutTo > 0)
            w.Cut(c.cutTo);
        Write("QOLDA1.WY", w);
        host_.ClearMessages();
        READ_WY_DAT(0);
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1U) << c.what;
        EXPECT_NE(errors[0].find("QOLDA1.WY"), std::string::npos) << c.what << ": " << errors[0];
        EXPECT_NE(errors[0].find(c.value), std::string::npos) << c.what << ": " << errors[0];
        ExpectUntouched();
        EXPECT_FALSE(rt::IsUnitOpen(15)) << c.what;
    }
}

TEST_F(WyTest, OneByteTablesColumnByColumn) {
    std::string bytes;
    for (int i = 1; i <= 12; ++i)
        bytes.push_back(static_cast<char>(i));
    bytes.push_back(static_cast<char>(-5));
    dir_.Write("t.bin", bytes + std::string(3, '\0'));
    ASSERT_EQ(rt::OpenDirect(33, "t.bin", 4, rt::OpenStatus::OLD, rt::Action::READ),
              rt::IoStatus::OK);
    // n = 5 takes two records a column, the second giving only its first byte.
    std::int8_t table[10] = {};
    int rec = 1;
    EXPECT_EQ(READIPARRY(33, rec, 5, table, sizeof table, 2), rt::IoStatus::OK);
    EXPECT_EQ(rec, 5);
    const std::int8_t want[10] = {1, 2, 3, 4, 5, 9, 10, 11, 12, -5};
    EXPECT_EQ(std::memcmp(table, want, sizeof want), 0);
    // Nothing to read: rec stays.
    for (const auto& [n, m] : {std::pair{0, 3}, std::pair{4, 0}, std::pair{-1, 2}}) {
        rec = 2;
        EXPECT_EQ(READIPARRY(33, rec, n, table, sizeof table, m), rt::IoStatus::OK);
        EXPECT_EQ(rec, 2);
    }
    // A table larger than the room given is not read.
    rec = 1;
    EXPECT_EQ(READIPARRY(33, rec, 6, table, sizeof table, 2), rt::IoStatus::BAD_VALUE);
    EXPECT_EQ(rec, 1);
    // A read past the end stops there.
    rec = 4;
    EXPECT_EQ(READIPARRY(33, rec, 4, table, sizeof table, 2), rt::IoStatus::END);
    EXPECT_EQ(rec, 5);
    rt::Close(33);
}

} // namespace
