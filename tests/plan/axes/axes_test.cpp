// Axes of the reopened plan: axis ends from the packed axis list (arcs skipped, bad records
// refused), direction and intercept of a line, the outer axes and the rows between them, the
// axis names at the rows' ends, and the demo plan's rows from its model file.
#include "plan/entries.h"

#include "cadhost/headless.h"
#include "hostguard.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "modelfixture.h"
#include "tempfolder.h"
#include "testpaths.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Ends = std::array<float, 4>;

// Tests for the routines that turn a packed axis list into axis ends, rows of axes and end labels.
// They work through global records: QIUAXI reads node coordinates from CXY_PM_FDT and fills
// CDRAWSIZE.axisEnds, AABB sorts those ends into a vertical and a horizontal row, and FULLX123YABC
// writes names for the rows, so each step needs the one before it or values set by hand. The
// fixture clears the shared inputs and counts around each test and gives it a fresh headless host
// whose prompts can be counted.
class Axes : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    // Resets the ends, counts, switches and nodes only. The row arrays and names keep old values,
    // so entries past a row's count mean nothing.
    static void Clear() {
        std::memset(CDRAWSIZE.axisEnds, 0, sizeof CDRAWSIZE.axisEnds);
        CDRAWSIZE.verticalCount = 0;
        CDRAWSIZE.horizontalCount = 0;
        CDRAWSIZE.axisNumbering1 = 0;
        CDRAWSIZE.axisNumbering2 = 0;
        std::memset(CXY_PM_FDT.xy, 0, sizeof CXY_PM_FDT.xy);
    }
    // Axis numbers start at 1 while the table starts at 0, hence the shift. An axis that was never
    // filled reads as four zeros after Clear.
    static Ends EndsOf(int axis) {
        const float* e = CDRAWSIZE.axisEnds[axis - 1];
        return {e[0], e[1], e[2], e[3]};
    }
    static void SetEnds(int axis, Ends e) {
        std::copy(e.begin(), e.end(), CDRAWSIZE.axisEnds[axis - 1]);
    }
    // A record in the list is the axis number, the node count m and then m node numbers, which
    // also start at 1.
    static void Walk(const std::vector<std::int16_t>& list) {
        QIUAXI(list.data(), static_cast<int>(list.size()), CDRAWSIZE.axisEnds, CXY_PM_FDT.xy);
    }
    // AABB over the first n axes into CDRAWSIZE; the spans argument starts at -7.
    static int Rows(int n) {
        // The -7 shows whether AABB set the argument. In the cases below it comes back as the
        // horizontal count less one once an axis lies between the outer ones, and stays -7 when
        // none does or when the routine gives up.
        int spans = -7;
        AABB(CDRAWSIZE.axisEnds, 0, spans, n, CDRAWSIZE.verticalAxes, CDRAWSIZE.horizontalAxes,
             CDRAWSIZE.verticalPositions, CDRAWSIZE.horizontalPositions, CDRAWSIZE.verticalCount,
             CDRAWSIZE.horizontalCount);
        return spans;
    }
    // Copies just the filled part of the row, so a comparison checks the count as well as the
    // values.
    static std::vector<float> Positions(bool vertical) {
        const float* p = vertical ? CDRAWSIZE.verticalPositions : CDRAWSIZE.horizontalPositions;
        return {p, p + (vertical ? CDRAWSIZE.verticalCount : CDRAWSIZE.horizontalCount)};
    }
    static std::vector<int> Numbers(bool vertical) {
        const int* p = vertical ? CDRAWSIZE.verticalAxes : CDRAWSIZE.horizontalAxes;
        return {p, p + (vertical ? CDRAWSIZE.verticalCount : CDRAWSIZE.horizontalCount)};
    }

    // Must be declared before useHost_, which takes its address: members are built in this order
    // and destroyed in reverse.
    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
};

// ---- QIUAXI

TEST_F(Axes, EndsFromFirstAndLastNodeOfEachRecord) {
    const float xy[][2] = {{0, 0}, {6000, 0}, {12000, 0}, {0, 4000}, {500, 500}};
    std::memcpy(CXY_PM_FDT.xy, xy, sizeof xy);
    // Values other than zero tell ends that were left alone from ends that were reset.
    SetEnds(2, {1, 2, 3, 4});
    Walk({-1, 3, 1, 2, 3, // three nodes: ends at nodes 1 and 3
          -2, 1, 5,       // one node: axis 2 keeps its ends
          3, 2, 4, 1});   // the sign of the number does not count
    EXPECT_EQ(EndsOf(1), (Ends{0, 0, 12000, 0}));
    EXPECT_EQ(EndsOf(2), (Ends{1, 2, 3, 4}));
    EXPECT_EQ(EndsOf(3), (Ends{0, 4000, 0, 0}));
    EXPECT_TRUE(host_.Prompts().empty());
}

TEST_F(Axes, ArcRecordIsSkippedAndTheWalkGoesOn) {
    // An arc record holds its centre before its nodes; stepping m + 2 from it would go back
    // for ever.
    const float xy[][2] = {{0, 0}, {6000, 0}, {3000, 3000}, {0, 8000}};
    std::memcpy(CXY_PM_FDT.xy, xy, sizeof xy);
    // The arc's count is negative and the centre adds a word, so a record takes 3 - m words: 5 for
    // m = -2 and 6 for m = -3. With m + 2 the steps would be 0 and -1.
    Walk({-1, -2, 3, 1, 2,    // arc about node 3 through nodes 1 and 2
          -2, -3, 3, 1, 4, 2, //
          -4, 2, 1, 4});
    EXPECT_EQ(EndsOf(1), (Ends{}));
    EXPECT_EQ(EndsOf(2), (Ends{}));
    // Axis 4 starts after 5 + 6 = 11 words, so it is filled only if both arcs were stepped over
    // exactly.
    EXPECT_EQ(EndsOf(4), (Ends{0, 0, 0, 8000}));
}

TEST_F(Axes, RecordsOutsideTheRecordsAreRefused) {
    const float xy[][2] = {{0, 0}, {6000, 0}};
    std::memcpy(CXY_PM_FDT.xy, xy, sizeof xy);
    // Each list pairs one bad record with a good one for axis 3. With the bad record first, the
    // walk must go on past it; with it last, the good ends must survive.
    struct Case {
        const char* what;
        std::vector<std::int16_t> list;
        int filledAxis; // 0: none
        std::size_t prompts;
    } const cases[] = {
        {"axis number above 5000", {-5001, 2, 1, 2, -3, 2, 1, 2}, 3, 1},
        {"node 0", {-1, 2, 0, 2, -3, 2, 1, 2}, 3, 1},
        {"node above the node table", {-1, 2, 1, 8001, -3, 2, 1, 2}, 3, 1},
        {"last record cut short", {-3, 2, 1, 2, -1, 3, 1, 2}, 3, 1},
        {"count reaching past the list", {-3, 2, 1, 2, -1, 30000}, 3, 1},
        {"arc cut short", {-3, 2, 1, 2, -1, -2, 1}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clear also wipes the nodes, so they are copied in again for every case.
        Clear();
        std::memcpy(CXY_PM_FDT.xy, xy, sizeof xy);
        // Prompts add up in the host, and the count below is for one case.
        host_.ClearMessages();
        Walk(c.list);
        EXPECT_EQ(EndsOf(c.filledAxis), (Ends{0, 0, 6000, 0}));
        EXPECT_EQ(EndsOf(1), (Ends{}));
        EXPECT_EQ(host_.Prompts().size(), c.prompts);
    }
}

// ---- GETSLP

TEST(Slope, AngleAndIntercept) {
    // The intercept is x for a line taken as vertical and y at x = 0 otherwise. Slope 101 is taken
    // as vertical and gives x 300; slope 50 through (100, 0) gives 0 - 50 * 100 = -5000.
    struct Case {
        const char* what;
        Ends line;
        float angle, intercept;
    } const cases[] = {
        {"vertical", {300, 0, 300, 5000}, 90.0F, 300.0F},
        {"steeper than 100", {300, 0, 301, 101}, 90.0F, 300.0F},
        {"horizontal", {0, 4000, 12000, 4000}, 0.0F, 4000.0F},
        {"45 degrees", {0, 1000, 1000, 2000}, 45.0F, 1000.0F},
        {"slope 50", {100, 0, 200, 5000}, 88.854F, -5000.0F},
        {"slope -50", {100, 0, 200, -5000}, -88.854F, 5000.0F},
    };
    for (const Case& c : cases) {
        float angle = 0.0F, intercept = 0.0F;
        GETSLP(c.line[0], c.line[1], c.line[2], c.line[3], angle, intercept);
        EXPECT_NEAR(angle, c.angle, 1e-3F) << c.what;
        EXPECT_NEAR(intercept, c.intercept, 1e-2F) << c.what;
    }
}

// ---- AABB

TEST_F(Axes, RowsAreSortedWhateverTheOrderOfTheAxes) {
    // Axes in a shuffled order: x = 12000, y = 4000, x = 0, x = 6000, y = 0.
    SetEnds(1, {12000, 0, 12000, 4000});
    SetEnds(2, {0, 4000, 12000, 4000});
    SetEnds(3, {0, 0, 0, 4000});
    SetEnds(4, {6000, 0, 6000, 4000});
    SetEnds(5, {0, 0, 12000, 0});
    EXPECT_EQ(Rows(5), 1);
    EXPECT_EQ(Positions(true), (std::vector<float>{0, 6000, 12000}));
    // Numbers follow the sorted positions: x = 0 is axis 3, 6000 is axis 4 and 12000 is axis 1.
    EXPECT_EQ(Numbers(true), (std::vector<int>{3, 4, 1}));
    EXPECT_EQ(Positions(false), (std::vector<float>{0, 4000}));
    EXPECT_EQ(Numbers(false), (std::vector<int>{5, 2}));
}

TEST_F(Axes, AxesThatJoinNeitherRow) {
    // These four are the outer axes and leave nothing between them, so the fifth axis alone
    // decides whether spans is set.
    const Ends grid[] = {
        {0, 0, 0, 4000}, {12000, 0, 12000, 4000}, {0, 0, 12000, 0}, {0, 4000, 12000, 4000}};
    struct Case {
        const char* what;
        // The slope +50 line rises 4000 over 80, about 88.9 degrees, and meets x = 0 at y = 50 *
        // 100 = 5000; that value is listed among the x positions. The near-horizontal pair rises
        // 398 and 440 over 12000, either side of the tolerance.
        Ends extra;
        std::vector<float> vertical;
        std::vector<float> horizontal;
        int spans;
    } const cases[] = {
        {"45 degrees", {0, 0, 4000, 4000}, {0, 12000}, {0, 4000}, -7},
        {"slope -50: about -88.9 degrees", {6000, 0, 6080, -4000}, {0, 12000}, {0, 4000}, -7},
        {"slope +50 joins at its y-intercept",
         {-100, 0, -20, 4000},
         {0, 5000, 12000},
         {0, 4000},
         1},
        {"horizontal 1.9 degrees off", {0, 1000, 12000, 1398}, {0, 12000}, {0, 1000, 4000}, 2},
        {"horizontal 2.1 degrees off", {0, 1000, 12000, 1440}, {0, 12000}, {0, 4000}, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All five axes are rewritten for each case, so no Clear is needed between them.
        for (int i = 0; i < 4; ++i)
            SetEnds(i + 1, grid[i]);
        SetEnds(5, c.extra);
        EXPECT_EQ(Rows(5), c.spans);
        EXPECT_EQ(Positions(true), c.vertical);
        EXPECT_EQ(Positions(false), c.horizontal);
    }
}

TEST_F(Axes, OnlyX1MakesTheOuterVerticalAxis) {
    SetEnds(1, {0, 0, 0, 4000});
    SetEnds(2, {9000, 0, 9000, 4000});
    SetEnds(3, {15000, 1000, 15000, 2000}); // short, but furthest right
    SetEnds(4, {0, 0, 9000, 0});
    SetEnds(5, {0, 4000, 9000, 4000});
    // Axis 3 becomes the outer one although the horizontal axes end at 9000, which makes axis 2 an
    // axis in between.
    EXPECT_EQ(Rows(5), 1);
    EXPECT_EQ(Numbers(true), (std::vector<int>{1, 2, 3}));
}

TEST_F(Axes, RowsNeedFourOuterAxesAndRoomForTheirAxes) {
    // Vertical axes only: no row at all.
    for (int i = 1; i <= 3; ++i)
        SetEnds(i, {1000.0F * static_cast<float>(i), 0, 1000.0F * static_cast<float>(i), 4000});
    // A stale count shows that AABB empties the rows even when it finds no outer axes.
    CDRAWSIZE.verticalCount = 9;
    EXPECT_EQ(Rows(3), -7);
    EXPECT_EQ(CDRAWSIZE.verticalCount, 0);
    EXPECT_EQ(CDRAWSIZE.horizontalCount, 0);

    // A row takes 100 axes, its outer ones included: 100 vertical axes fit, 101 end the
    // routine with both rows empty.
    for (int i = 1; i <= 100; ++i)
        SetEnds(i, {100.0F * static_cast<float>(i), 0, 100.0F * static_cast<float>(i), 4000});
    // Two horizontal axes supply the missing outer pair, so the row's capacity is the only limit
    // being tested.
    SetEnds(101, {100, 0, 10000, 0});
    SetEnds(102, {100, 4000, 10000, 4000});
    EXPECT_EQ(Rows(102), 1);
    EXPECT_EQ(CDRAWSIZE.verticalCount, 100);
    // x = 150 falls between axes 1 and 2 and would be the 101st entry of the vertical row.
    SetEnds(103, {150, 0, 150, 4000});
    EXPECT_EQ(Rows(103), -7);
    EXPECT_EQ(CDRAWSIZE.verticalCount, 0);
    EXPECT_EQ(CDRAWSIZE.horizontalCount, 0);
}

// ---- FULLX123YABC

TEST_F(Axes, NamesAtTheEndsTheSwitchesChoose) {
    // Names are five characters padded with blanks. Only those five are copied, without the
    // terminator, so the checks below build strings with an explicit length.
    const char names[][6] = {"1    ", "2    ", "A    ", "B    "};
    for (int i = 0; i < 4; ++i)
        std::memcpy(CDRAWSIZE.axisNames[i], names[i], 5);
    CDRAWSIZE.verticalCount = 2;
    CDRAWSIZE.verticalAxes[0] = 1;
    CDRAWSIZE.verticalAxes[1] = 2;
    CDRAWSIZE.horizontalCount = 2;
    CDRAWSIZE.horizontalAxes[0] = 3;
    CDRAWSIZE.horizontalAxes[1] = 4;
    struct Case {
        // Each switch picks the ends to label: 0 none, 1 the first, 2 the second, 3 both. An end
        // not chosen is filled with blanks.
        int vertical, horizontal;
        const char* x1; // slots of position 1 of each row: first end, second end
        const char* x2;
        const char* y1;
        const char* y2;
    } const cases[] = {
        {2, 3, "     ", "1    ", "A    ", "A    "},
        {1, 0, "1    ", "     ", "     ", "     "},
        {3, 2, "1    ", "1    ", "     ", "A    "},
    };
    for (const Case& c : cases) {
        // The filler is neither a blank nor a name, so a slot that was written blank differs from
        // one that was not touched.
        std::memset(CDRAWSIZE.xAxisEndLabels, 'x', sizeof CDRAWSIZE.xAxisEndLabels);
        std::memset(CDRAWSIZE.yAxisEndLabels, 'y', sizeof CDRAWSIZE.yAxisEndLabels);
        CDRAWSIZE.axisNumbering1 = c.vertical;
        CDRAWSIZE.axisNumbering2 = c.horizontal;
        FULLX123YABC();
        SCOPED_TRACE(c.vertical * 10 + c.horizontal);
        EXPECT_EQ(std::string(CDRAWSIZE.xAxisEndLabels[0][0], 5), c.x1);
        EXPECT_EQ(std::string(CDRAWSIZE.xAxisEndLabels[0][1], 5), c.x2);
        EXPECT_EQ(std::string(CDRAWSIZE.yAxisEndLabels[0][0], 5), c.y1);
        EXPECT_EQ(std::string(CDRAWSIZE.yAxisEndLabels[0][1], 5), c.y2);
        // Positions beyond the row keep what they held.
        EXPECT_EQ(CDRAWSIZE.xAxisEndLabels[2][0][0], 'x');
    }
    // A row of one position is left as it was.
    CDRAWSIZE.verticalCount = 1;
    // The filler is put back because the last case wrote names here. Its vertical switch is still
    // 3, so only the count of 1 keeps the slot unchanged.
    std::memset(CDRAWSIZE.xAxisEndLabels, 'x', sizeof CDRAWSIZE.xAxisEndLabels);
    FULLX123YABC();
    EXPECT_EQ(CDRAWSIZE.xAxisEndLabels[0][0][0], 'x');
}

// ---- The demo plan from its model file

TEST_F(Axes, DemoPlanRows) {
    // The model is written to "." and read back by its bare file name, so the working folder has
    // to change first.
    TempFolder folder(TempFolder::Cwd::ENTER);
    std::ifstream in(testpaths::SourceDir() / "examples/demo/foundation.json");
    fixtures::WriteModel(nlohmann::json::parse(in), ".");
    // A failed read ends the test here, as the steps below need the loaded list and nodes.
    ASSERT_EQ(model::ReadModelFile(model::kModelFileName).status, 0);
    // The order matters: the ends feed AABB, and the counts and axis numbers it stores feed
    // FULLX123YABC.
    QIUAXI(CJAN.nodeList, CJAN.nodeListLength, CDRAWSIZE.axisEnds, CXY_PM_FDT.xy);
    int spans = -7;
    AABB(CDRAWSIZE.axisEnds, 0, spans, CJAN.lineCount, CDRAWSIZE.verticalAxes,
         CDRAWSIZE.horizontalAxes, CDRAWSIZE.verticalPositions, CDRAWSIZE.horizontalPositions,
         CDRAWSIZE.verticalCount, CDRAWSIZE.horizontalCount);
    FULLX123YABC();
    // The loaded model can go before the checks, since the rows they read are in CDRAWSIZE and
    // outlast it.
    model::ClearModel();
    // The wing adds axes 5 to 7 and E, F.
    EXPECT_EQ(spans, 5);
    // Seven vertical and six horizontal positions; the six give the 5 spans checked above.
    EXPECT_EQ(Positions(true), (std::vector<float>{0, 6000, 13200, 19200, 24600, 30000, 35400}));
    EXPECT_EQ(Positions(false), (std::vector<float>{0, 6600, 13200, 19800, 23600, 26600}));
}

} // namespace
