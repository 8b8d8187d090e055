// The rebar tables of the detail sheet: unit weights, bar lengths by shape, the rows a sheet's bar
// list gives, titles and frames, and the printed weights read back from the exported DXF.
#include "detail/tables/rebartables.h"

#include "design/results/records.h"
#include "detail/layout/layoutsteps.h"
#include "detail/sheet/sheet.h"
#include "detail/tables/tablegeometry.h"

#include "cadhost/export.h"
#include "cadhost/geometry.h"
#include "primtest.h"
#include "tableweights.h"
#include "testpaths.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using primtest::Ent;
using primtest::PrimitiveTest;

// ---- Unit weights and lengths

struct WeightCase {
    int d;
    float kgPerMetre, tolerance;
};

TEST(RebarWeight, TableDiametersAndTheFormulaOtherwise) {
    const WeightCase cases[] = {{3, 0.055F, 0},
                                {6, 0.222F, 0},
                                {10, 0.617F, 0},
                                {12, 0.888F, 0},
                                {25, 3.85F, 0},
                                {40, 9.87F, 0},
                                // Not in the table: d * d * 3.1416 / 4 * 7.85 / 1000.
                                {9, 0.4994F, 5e-5F},
                                {7, 0.3021F, 5e-5F},
                                {50, 15.413F, 5e-4F}};
    for (const WeightCase& c : cases) {
        if (c.tolerance == 0)
            EXPECT_EQ(WEIGHT(c.d), c.kgPerMetre) << c.d;
        else
            EXPECT_NEAR(WEIGHT(c.d), c.kgPerMetre, c.tolerance) << c.d;
    }
}

struct LengthCase {
    const char* what;
    int shape, d, len1, len2, len3, len3Right, grade, length;
};

TEST(RebarLength, OneBarByShape) {
    const LengthCase cases[] = {
        {"grade I 12 mm, no legs: two hooks of 75", 1, 12, 3000, 0, 0, 0, 1, 3150},
        {"grade I 14 mm with legs: hooks of round(87.5)", 1, 14, 3000, 200, 200, 200, 1, 3576},
        {"grade II straight with legs", 1, 16, 5200, 300, 300, 300, 2, 5800},
        {"negative diameter: no hooks", 1, -10, 3000, 0, 0, 0, 1, 3000},
        {"no length: 0, not the legs", 1, 16, 0, 300, 300, 300, 2, 0},
        {"bent-up 3932 cut to 3930, plus 10", 2, 22, 2000, 566, 400, 400, 2, 3940},
        {"bent-up of exactly 3930", 2, 22, 2000, 565, 400, 400, 2, 3940},
        {"hooked 8 mm: hooks of 50", 3, 8, 1000, 0, 0, 0, 1, 1100},
        {"stirrup: its cut length", 4, 10, 2400, 700, 400, 0, 1, 2400},
    };
    for (const LengthCase& c : cases)
        EXPECT_EQ(detail::BarLength(c.shape, c.d, c.len1, c.len2, c.len3, c.len3Right, c.grade),
                  c.length)
            << c.what;
}

// ---- Tables drawn from a sheet

const std::string kGradeI = "\x82";
const std::string kGradeII = "\x83";
const std::string kGradeIII = "\x84";

// A table's texts by row: row 0 the header, rows 1..n the bars, n + 1 the total row.
struct TableText {
    std::map<int, std::map<int, std::string>> cells; // row, column x (rounded) -> text
};

class RebarTableTest : public PrimitiveTest {
protected:
    static constexpr float kTableX = 100.0F, kTableY = 500.0F;

    void SetUp() override {
        PrimitiveTest::SetUp();
        std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
        CFBCTRL.IG1_ = 1;
    }
    void TearDown() override {
        std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
        PrimitiveTest::TearDown();
    }

    static void Bar(int mark, int d, int kind, int count, int len1, int len2, int len3) {
        const std::int32_t row[6] = {d, kind, count, len1, len2, len3};
        std::memcpy(CFBSHEET.SHEETBAR[mark - 1], row, sizeof row);
    }
    // Rows of table t (from 1): (mark, count) pairs from the table's first row word on.
    static void Rows(int t, int first, const std::vector<std::pair<int, int>>& rows) {
        CFBSHEET.RTABSTART[t - 1] = first;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            CFBSHEET.RTABMARK[first + r] = rows[r].first;
            CFBSHEET.RTABCOUNT[first + r] = rows[r].second;
        }
    }
    static void Title(int t, const char* name) {
        std::memset(CFBSHEET.RTABNAME[t - 1], ' ', detail::kSheetNameLength);
        std::copy_n(name, std::strlen(name), CFBSHEET.RTABNAME[t - 1]);
    }

    // Tables 1..count of the given rows at their corners, the first beamTables of them beam
    // tables, with the longitudinal and flange bar grades ig0 and ig2; the mode left at the end.
    static int Tables(const int* rows, int count, const float* xy, int beamTables, int ig0 = 2,
                      int ig2 = 2) {
        int mode = 2;
        TACB(rows, count, xy, CFBSHEET.SHEETBAR, mode, ig0, ig2, beamTables);
        return mode;
    }
    // One beam table of the given (mark, count) rows at (kTableX, kTableY).
    static void OneTable(const std::vector<std::pair<int, int>>& rows, int ig0 = 2, int ig2 = 2) {
        Rows(1, 0, rows);
        Title(1, "JL1");
        const int n[1] = {static_cast<int>(rows.size())};
        const float xy[2] = {kTableX, kTableY};
        Tables(n, 1, xy, 1, ig0, ig2);
    }

    // The entities of a kind with their points in sheet coordinates (the tables are drawn in
    // their own coordinate systems): the first point, and for lines the second.
    std::vector<Ent> World(cadhost::EntityKind kind) const {
        std::vector<Ent> out = All(kind);
        std::size_t k = 0;
        const auto& d = Drawing();
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (e.IsErased() || e.kind != kind)
                continue;
            const cadhost::Ucs& u = d.UcsOf(e);
            std::vector<float>& v = out[k++].v;
            for (std::size_t p = 0; p + 1 < v.size() && p < 4; p += 2) {
                if (kind != cadhost::EntityKind::LINE && p > 0)
                    break;
                double wx = 0, wy = 0;
                u.ToWorld(v[p], v[p + 1], wx, wy);
                v[p] = static_cast<float>(wx);
                v[p + 1] = static_cast<float>(wy);
            }
        }
        return out;
    }

    // The Western texts of the table at (x0, y0), by row and column.
    TableText Cells(float x0 = kTableX, float y0 = kTableY) const {
        TableText t;
        for (const Ent& e : World(cadhost::EntityKind::TEXT)) {
            const float dx = e.v[0] - x0, dy = y0 - e.v[1];
            if (dx < 0 || dx > 102.0F || dy < -8.0F || dy > 400.0F)
                continue;
            const int row = dy < 10.0F ? 0 : static_cast<int>((dy - 10.0F) / 7.0F) + 1;
            t.cells[row][static_cast<int>(std::lround(e.v[0] - x0))] = e.text;
        }
        return t;
    }
    // The legs of the hook symbols: lines 1.3 long on host layer 212.
    std::size_t HookLegs() const {
        std::size_t n = 0;
        for (const Ent& e : Lines()) {
            const float length = std::hypot(e.v[2] - e.v[0], e.v[3] - e.v[1]);
            if (std::abs(length - 1.3F) < 0.01F) {
                EXPECT_EQ(e.pen.hostLayer, 212);
                ++n;
            }
        }
        return n;
    }
};

TEST_F(RebarTableTest, TenMillimetreRowAndTheTotalOfShownKilograms) {
    Bar(1, 10, 1, 0, 3000, 0, 0);
    Bar(2, 10, 1, 0, 3000, 0, 0);
    OneTable({{1, 4}, {2, 4}});
    const TableText t = Cells();
    // 3000 x 0.617 / 1000 x 4 = 7.404 kg, shown as 7; the total adds the shown 7 + 7, not 14.8.
    for (int row : {1, 2}) {
        EXPECT_EQ(t.cells.at(row).at(57), kGradeII + "10");
        EXPECT_EQ(t.cells.at(row).at(70), "3000");
        EXPECT_EQ(t.cells.at(row).at(84), "4");
        EXPECT_EQ(t.cells.at(row).at(97), "7");
    }
    EXPECT_EQ(t.cells.at(3).at(97), "14");
}

// Each text of a bar row stands inside its column: the mark's circle, the grade and diameter,
// the length, the count and the weight at their cells, the sketch between its column's lines.
TEST_F(RebarTableTest, RowTextsStandInTheirColumns) {
    using detail::kRebarTable;
    using detail::TableColumn;
    Bar(1, 12, 1, 0, 3000, 300, 300);
    OneTable({{1, 4}});
    const float baseline = kTableY - 17.0F + 1.0F; // the row's bottom line plus the digits' lift
    std::map<std::string, float> at;               // text -> its x from the table's left edge
    for (const Ent& e : World(cadhost::EntityKind::TEXT))
        if (e.v[4] == 0.0F && std::abs(e.v[1] - baseline) < 0.01F)
            at[e.text] = e.v[0] - kTableX;
    const struct {
        std::string text;
        TableColumn column;
    } cells[] = {{kGradeII + "12", TableColumn::BAR},
                 {"3600", TableColumn::LENGTH},
                 {"4", TableColumn::COUNT},
                 {"13", TableColumn::WEIGHT}}; // 3600 x 0.888 / 1000 x 4 = 12.8
    for (const auto& c : cells) {
        ASSERT_EQ(at.count(c.text), 1U) << c.text;
        EXPECT_NEAR(at[c.text], kRebarTable.Cell(c.column), 1e-4F) << c.text;
    }
    const std::vector<Ent> marks = World(cadhost::EntityKind::CIRCLE);
    ASSERT_EQ(marks.size(), 1U);
    EXPECT_NEAR(marks[0].v[0] - kTableX, kRebarTable.Cell(TableColumn::MARK), 1e-4F);
    // The sketch (its first point; layer 10) between the sketch column's lines.
    std::size_t sketchLines = 0;
    for (const Ent& e : World(cadhost::EntityKind::POLYLINE)) {
        if (e.pen.layer != 10)
            continue;
        ++sketchLines;
        EXPECT_GT(e.v[0] - kTableX, kRebarTable.Left(TableColumn::SKETCH));
        EXPECT_LT(e.v[0] - kTableX, kRebarTable.Left(TableColumn::BAR));
    }
    EXPECT_EQ(sketchLines, 1U);
}

// The columns, the cells and the sheet's room for a table come from one definition: a column line
// moved moves the cells beside it and nothing else; the last line moved widens the table and the
// room the sheet keeps for it.
TEST(RebarTableGeometry, CellsAndTheSheetsRoomFollowTheColumnLines) {
    using detail::TableColumn;
    constexpr detail::RebarTableGeometry kBase = detail::kRebarTable;
    EXPECT_EQ(detail::kTableColumnWidth, kBase.SheetRoom());
    EXPECT_GE(kBase.SheetRoom(), kBase.Width());
    constexpr TableColumn kAll[] = {TableColumn::MARK,   TableColumn::SKETCH, TableColumn::BAR,
                                    TableColumn::LENGTH, TableColumn::COUNT,  TableColumn::WEIGHT};
    struct Case {
        std::size_t line;
        float by;
        std::vector<TableColumn> moved; // the columns whose cells move by half of `by`
        float room;                     // how far the sheet's room moves
    };
    const Case cases[] = {
        {1, 2.0F, {TableColumn::MARK, TableColumn::SKETCH}, 0.0F},
        {3, -4.0F, {TableColumn::BAR, TableColumn::LENGTH}, 0.0F},
        {6, 8.0F, {TableColumn::WEIGHT}, 8.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        detail::RebarTableGeometry moved = kBase;
        moved.edges[c.line] += c.by;
        EXPECT_FLOAT_EQ(moved.SheetRoom() - kBase.SheetRoom(), c.room);
        EXPECT_FLOAT_EQ(moved.Width() - kBase.Width(), c.room);
        for (TableColumn column : kAll) {
            const bool moves = std::find(c.moved.begin(), c.moved.end(), column) != c.moved.end();
            EXPECT_FLOAT_EQ(moved.Cell(column) - kBase.Cell(column), moves ? c.by / 2.0F : 0.0F)
                << static_cast<int>(column);
        }
    }
}

struct RowCase {
    const char* what;
    std::int32_t bar[6]; // diameter, kind, count, lengths 1-3
    int ig0, ig2, ig1;
    std::string gradeAndDiameter, length;
    int hookLines; // lines of the hook symbols on layer 212
};

TEST_F(RebarTableTest, GradeShapeAndLengthOfEachKind) {
    const RowCase cases[] = {
        {"grade I 12 mm straight, no legs: hooked",
         {12, 1, 0, 3000, 0, 0},
         1,
         2,
         1,
         kGradeI + "12",
         "3150",
         4},
        {"-14 straight: its own grade, no hooks",
         {-14, 1, 0, 3000, 0, 0},
         2,
         2,
         1,
         kGradeII + "14",
         "3000",
         0},
        {"-10 straight: grade I symbol, no hooks",
         {-10, 1, 0, 3000, 0, 0},
         2,
         2,
         1,
         kGradeI + "10",
         "3000",
         0},
        {"bent-up", {22, 2, 0, 2000, 566, 400}, 3, 2, 1, kGradeIII + "22", "3940", 0},
        {"stirrup of grade I stirrups",
         {-10, 3, 0, 2400, 700, 400},
         3,
         2,
         1,
         kGradeI + "10",
         "2400",
         0},
        {"stirrup takes the stirrup grade",
         {10, 3, 0, 2400, 700, 400},
         3,
         3,
         2,
         kGradeII + "10",
         "2400",
         0},
        {"tie: grade I, hooked", {8, 4, 0, 460, 0, 0}, 3, 3, 2, kGradeI + "8", "560", 4},
        {"flange bar, IG2_ 1: hooked, hooks of round(62.5)",
         {10, 5, 0, 2000, 200, 0},
         2,
         1,
         1,
         kGradeI + "10",
         "2126",
         4},
        {"flange bar, IG2_ 2: straight, length 2 ignored",
         {10, 5, 0, 2000, 200, 0},
         2,
         2,
         1,
         kGradeII + "10",
         "2000",
         0},
        {"flange bar along the span: spacing and leg ignored",
         {12, 6, 0, 6000, 200, 150},
         3,
         2,
         1,
         kGradeII + "12",
         "6000",
         0},
    };
    for (const RowCase& c : cases) {
        Clear();
        CFBCTRL.IG1_ = c.ig1;
        std::memcpy(CFBSHEET.SHEETBAR[0], c.bar, sizeof c.bar);
        OneTable({{1, 2}}, c.ig0, c.ig2);
        const TableText t = Cells();
        EXPECT_EQ(t.cells.at(1).at(57), c.gradeAndDiameter) << c.what;
        EXPECT_EQ(t.cells.at(1).at(70), c.length) << c.what;
        EXPECT_EQ(HookLegs(), static_cast<std::size_t>(c.hookLines)) << c.what;
    }
}

TEST_F(RebarTableTest, SketchTextsOfStirrupAndFlangeBarAlongTheSpan) {
    Bar(1, 10, 3, 0, 2400, 700, 400);
    Bar(2, 12, 6, 0, 6000, 200, 150);
    OneTable({{1, 30}, {2, 12}});
    const TableText t = Cells();
    // Stirrup: height rotated at 23.2, width level at 29.2, both small.
    std::map<std::string, float> angle;
    for (const Ent& e : Texts())
        angle[e.text] = e.v[4];
    EXPECT_EQ(t.cells.at(1).at(23), "700");
    EXPECT_EQ(angle.at("700"), 90.0F);
    EXPECT_EQ(t.cells.at(1).at(29), "400");
    EXPECT_EQ(angle.at("400"), 0.0F);
    // The span's flange bar is a plain straight line: one sketch line of three points, no legs.
    EXPECT_EQ(t.cells.at(2).at(33), "6000");
    EXPECT_EQ(t.cells.at(2).count(17), 0U);
    EXPECT_EQ(t.cells.at(2).count(48), 0U);
}

TEST_F(RebarTableTest, RowWithoutLengthShowsZeroNotThePreviousRow) {
    Bar(1, 25, 1, 0, 8400, 0, 0);
    Bar(2, 16, 1, 0, 0, 300, 300);
    OneTable({{1, 4}, {2, 6}});
    const TableText t = Cells();
    EXPECT_EQ(t.cells.at(1).at(70), "8400");
    EXPECT_EQ(t.cells.at(1).at(97), "129"); // 8400 x 3.85 / 1000 x 4 = 129.36
    EXPECT_EQ(t.cells.at(2).at(70), "0");
    EXPECT_EQ(t.cells.at(2).at(97), "0");
    EXPECT_EQ(t.cells.at(2).count(33), 0U); // no sketch texts
    EXPECT_EQ(t.cells.at(3).at(97), "129");
}

TEST_F(RebarTableTest, FrameHeadingsAndTotalLabel) {
    Bar(1, 25, 1, 0, 8400, 0, 0);
    OneTable({{1, 4}, {1, 4}, {1, 4}});
    std::vector<float> across, down;
    for (const Ent& e : World(cadhost::EntityKind::LINE)) {
        if (e.pen.layer != 8)
            continue;
        EXPECT_EQ(primtest::PenOf(e), (std::vector<int>{8, 1, 180, 15, 1}));
        if (e.v[1] == e.v[3]) {
            EXPECT_EQ(e.v[2] - e.v[0], 102.0F);
            across.push_back(kTableY - e.v[1]);
        } else {
            EXPECT_EQ(e.v[1] - e.v[3], 38.0F); // 17 + 7 x 3
            down.push_back(e.v[0] - kTableX);
        }
    }
    std::sort(across.begin(), across.end());
    std::sort(down.begin(), down.end());
    EXPECT_EQ(across, (std::vector<float>{0, 10, 17, 24, 31, 38}));
    EXPECT_EQ(down, (std::vector<float>{0, 13, 50, 63, 76, 89, 102}));
    // Each heading's box (as the host lays the text out) inside its cell of the heading row,
    // the total label inside the first cell of the total row, the title above the top line:
    // clear of every line by at least half a millimetre.
    struct Cell {
        const char* text;
        float x1, y1, x2, y2; // from the table's top-left corner, y downwards
    } const cells[] = {
        {"编号", 0, 0, 13, 10},  {"钢筋简图", 13, 0, 50, 10},      {"规格", 50, 0, 63, 10},
        {"长度", 63, 0, 76, 10}, {"根数", 76, 0, 89, 10},          {"重量", 89, 0, 102, 10},
        {"总重", 0, 31, 13, 38}, {"JL1 梁钢筋表", 0, -18, 102, 0},
    };
    std::map<std::string, std::vector<double>> boxes;
    for (const Ent& e : World(cadhost::EntityKind::CHINESE_TEXT)) {
        cadhost::TextRun run{.bytes = e.text,
                             .chinese = true,
                             .x = e.v[0],
                             .y = e.v[1],
                             .width = e.v[2],
                             .height = e.v[3],
                             .angleDeg = e.v[4],
                             .hAlign = e.i0,
                             .vAlign = e.i1};
        double xy[8] = {};
        cadhost::TextBox(run, xy);
        boxes[e.text] = {std::min(xy[0], xy[6]) - kTableX, kTableY - std::max(xy[5], xy[7]),
                         std::max(xy[2], xy[4]) - kTableX, kTableY - std::min(xy[1], xy[3])};
    }
    constexpr double kClear = 0.5;
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(boxes.count(c.text), 1U);
        const std::vector<double>& b = boxes[c.text];
        EXPECT_GE(b[0], c.x1 + kClear);
        EXPECT_GE(b[1], c.y1 + kClear);
        EXPECT_LE(b[2], c.x2 - kClear);
        EXPECT_LE(b[3], c.y2 - kClear);
    }
    // The headings, 5 mm high, stand in the middle of their row: 2.5 above and below.
    EXPECT_NEAR(boxes["规格"][1], 2.5, 1e-4);
    EXPECT_NEAR(boxes["规格"][3], 7.5, 1e-4);
}

TEST_F(RebarTableTest, TwoBeamsAndDowelsGiveThreeTables) {
    Bar(1, 25, 1, 0, 8400, 0, 0);
    Bar(2, 22, 1, 0, 6000, 0, 0);
    Bar(3, 22, 1, 24, 3050, 220, 0);
    Rows(1, 0, {{1, 4}, {2, 2}});
    Rows(2, 2, {{2, 3}});
    Rows(3, 3, {{3, 99}});
    Title(1, "JL 1");
    Title(2, "JL2");
    const int n[3] = {2, 1, 1};
    const float xy[6] = {0, 500, 200, 500, 400, 500};
    EXPECT_EQ(Tables(n, 3, xy, 2), 1);

    std::vector<std::pair<float, std::string>> titles;
    for (const Ent& e : World(cadhost::EntityKind::CHINESE_TEXT))
        if (e.v[1] > 500.0F - 0.1F)
            titles.emplace_back(e.v[0], e.text);
    std::sort(titles.begin(), titles.end());
    // Each beam's title one text, its name with the blanks removed, over the table's middle.
    const std::vector<std::pair<float, std::string>> expected{
        {51, "JL1 梁钢筋表"}, {251, "JL2 梁钢筋表"}, {432, "全部基础柱插筋表"}};
    EXPECT_EQ(titles, expected);
    // Beam tables count from the row lists, the dowel table from the bar list.
    EXPECT_EQ(Cells(0, 500).cells.at(2).at(84), "2");
    EXPECT_EQ(Cells(200, 500).cells.at(1).at(84), "3");
    EXPECT_EQ(Cells(400, 500).cells.at(1).at(84), "24");
    EXPECT_EQ(Cells(400, 500).cells.at(1).at(17), "220"); // the leg
}

TEST_F(RebarTableTest, TableWithoutRowsShowsAZeroTotal) {
    OneTable({});
    const TableText t = Cells();
    ASSERT_EQ(t.cells.count(1), 1U);
    EXPECT_EQ(t.cells.at(1).at(97), "0");
}

// ---- Weights read back from the exported drawing

TEST_F(RebarTableTest, PrintedTotalsAgreeWithTheRowsReadBackFromTheDxf) {
    CFBCTRL.IG1_ = 1;
    Bar(1, 25, 1, 0, 8400, 0, 0);
    Bar(2, -10, 3, 0, 2400, 700, 400);
    Bar(3, 22, 2, 0, 2000, 566, 400);
    Bar(4, 16, 1, 0, 5200, 300, 300);
    Bar(5, -12, 1, 0, 3000, 0, 0);
    Bar(6, 8, 4, 0, 460, 0, 0);
    Bar(7, 22, 1, 24, 3050, 220, 0);
    Bar(8, 22, 1, 16, 4050, 220, 0);
    Rows(1, 0, {{1, 4}, {2, 60}, {3, 2}, {4, 6}});
    Rows(2, 4, {{2, 45}, {5, 7}, {6, 33}});
    Rows(3, 7, {{7, 0}, {8, 0}});
    Title(1, "JL1");
    Title(2, "JL2");
    const int n[3] = {4, 3, 2};
    const float xy[6] = {20, 300, 140, 300, 260, 300};
    Tables(n, 3, xy, 2);

    const fs::path dir = testpaths::BinDir() / ".." / "test-output" / "detail";
    fs::create_directories(dir);
    cadhost::ExportOptions options;
    options.scale = 1.0;
    for (const char* ext : {".png", ".dxf"}) {
        std::string error;
        ASSERT_TRUE(cadhost::ExportDrawing(
            host_, Drawing(), (dir / (std::string("rebar_tables") + ext)).string(), error, options))
            << error;
    }
    EXPECT_TRUE(tableweights::TotalsAgree(dir / "rebar_tables.dxf", n, 3, xy));
}

} // namespace
