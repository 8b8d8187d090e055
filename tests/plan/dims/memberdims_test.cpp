// Column, tie-beam, wall, isolated-footing and strip-footing dimensions through scripted picks:
// the side rules, the widths and their codes, the sides that swap at 0.02 rad, the sections that
// a negative number names, overlapping footings, and picks that end the commands.
#include "plan/dims/memberdims.h"

#include "dimtest.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "model/file/bridge.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using namespace dimtest;

class MemberDimTest : public DimTest {
protected:
    void SetUp() override {
        DimTest::SetUp();
        CPAPERPARA.planScale = 100.0F;
    }
    void Clear() { host_.FindDrawing(1)->Clear(); }
};

// ---- Columns: a 400 x 600 column on node (0, 0); scale 110 gives the size unit u = 100.

struct ColumnCase {
    const char* what;
    int rotation; // degrees
    float px, py;
    float sx, sy;
};

TEST_F(MemberDimTest, ColumnSidesFollowThePickAndTheRotation) {
    Node(0, 0);
    const std::array<std::int16_t, 10> shape{1, 400, 600};
    const ColumnCase cases[] = {
        {"40 degrees: first rule", 40, -100, -100, 1, 1},
        {"45 degrees: third rule", 45, -100, -100, 1, -1},
        {"-45 degrees: second rule", -45, -100, -100, -1, 1},
        {"at the reference point", 0, 0, 0, -1, -1},
        {"upper right, unturned", 0, 100, 200, -1, -1},
    };
    for (const ColumnCase& c : cases) {
        Clear();
        const std::array<std::int16_t, 5> column{1, 1, 0, 0, static_cast<std::int16_t>(c.rotation)};
        Point(c.px, c.py);
        Key("DEL");
        BZZHU(column.data(), Nodes(), 1, shape.data(), 110.0F);
        const auto d = Dims();
        ASSERT_EQ(d.size(), 4U) << c.what;
        EXPECT_EQ(Texts(), (std::vector<std::string>{"200", "200", "300", "300"})) << c.what;
        // o1 = sy (3u + 300) with the extension 4.5u: the position word is -(o1 + 450) signs.
        EXPECT_FLOAT_EQ(d[0].position, -c.sy * 1050.0F) << c.what;
        EXPECT_FLOAT_EQ(d[1].position, c.sy * 1050.0F) << c.what;
        // The third takes -o2 = -sx (3.5u + 200).
        EXPECT_FLOAT_EQ(d[2].position, c.sx * 1000.0F) << c.what;
        const float a = static_cast<float>(c.rotation) * host::kPi / 180.0F;
        EXPECT_NEAR(d[1].x2, 200.0F * std::cos(a), 0.05F) << c.what << ": node to the right face";
        EXPECT_NEAR(d[1].y2, 200.0F * std::sin(a), 0.05F) << c.what;
    }
    EXPECT_EQ(Prompted("请选择所要标注的柱 \\"), static_cast<int>(std::size(cases)));
}

// The column's four dimensions start at its node: a number longer than its dimension stands
// outside the far face (placement 200 of the dimension code), never centred or raised over the
// number of the dimension beside it; one that fits keeps its place (placement 0).
TEST_F(MemberDimTest, ColumnNumbersLongerThanTheirDimensionStandOutsideTheFarFace) {
    Node(0, 0);
    const struct {
        std::int16_t size;
        int placement;
    } cases[] = {{100, 200}, {3000, 0}};
    for (const auto& c : cases) {
        Clear();
        const std::array<std::int16_t, 10> shape{1, c.size, c.size};
        const std::array<std::int16_t, 5> column{1, 1, 0, 0, 0};
        Point(0, 0);
        Key("DEL");
        BZZHU(column.data(), Nodes(), 1, shape.data(), 110.0F);
        const auto d = All(EntityKind::DIMENSION);
        ASSERT_EQ(d.size(), 4U) << c.size;
        for (const Ent& e : d)
            EXPECT_EQ(e.i0 % 1000 / 100 * 100, c.placement) << c.size << " " << e.text;
    }
}

// A 600 x 600 column on node (0, 0) between the faces of two crossing beams 1500 wide (lines of
// layer 30 at 750 either side of each axis) and a name beside it: where the host would put the
// numbers (outside the far faces) they stand on the faces; placed instead (placement 900), each
// stands clear of every line of another layer, every text and the other numbers, within a few
// text heights of its own dimension line. The measured points and values stay.
TEST_F(MemberDimTest, ColumnNumbersStandClearOfTheBeamFacesAndTheNames) {
    Node(0, 0);
    const std::array<std::int16_t, 10> shape{1, 600, 600};
    const std::array<std::int16_t, 5> column{1, 1, 0, 0, 0};
    cfgSetPen(30, 1, 1, 7, 0);
    for (const float f : {-750.0F, 750.0F}) {
        cfgDrawLine(-3000.0F, f, 3000.0F, f);
        cfgDrawLine(f, -3000.0F, f, 3000.0F);
    }
    cfgDrawText(5, "KZ2S2", 5, 850.0F, -1100.0F, 250.0F, 350.0F, 3, 1, 0.0F);
    Point(100, 100);
    Key("DEL");
    BZZHU(column.data(), Nodes(), 1, shape.data(), 110.0F);
    const auto d = Dims();
    ASSERT_EQ(d.size(), 4U);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"300", "300", "300", "300"}));
    const float ends[4][2] = {{-300, 0}, {300, 0}, {0, -300}, {0, 300}};
    for (std::size_t i = 0; i < d.size(); ++i) {
        EXPECT_EQ(d[i].x1, 0.0F) << i;
        EXPECT_EQ(d[i].y1, 0.0F) << i;
        EXPECT_NEAR(d[i].x2, ends[i][0], 0.05F) << i;
        EXPECT_NEAR(d[i].y2, ends[i][1], 0.05F) << i;
    }
    EXPECT_EQ(NumbersInTheWay(), std::vector<std::string>{});
    for (const Ent& e : All(EntityKind::DIMENSION)) {
        EXPECT_EQ(e.i0 % 1000 / 100 * 100, 900) << e.text << ": placed";
        // The number's middle within six text heights of its dimension line.
        const cadhost::DimensionFrame f = cadhost::DimensionGeometry(e.v, e.i0);
        const double lx = f.d2x - f.d1x, ly = f.d2y - f.d1y;
        const double t = std::clamp(
            ((e.v[10] - f.d1x) * lx + (e.v[13] - f.d1y) * ly) / (lx * lx + ly * ly), 0.0, 1.0);
        EXPECT_LT(std::hypot(e.v[10] - (f.d1x + t * lx), e.v[13] - (f.d1y + t * ly)), 6.0 * e.v[5])
            << e.text;
    }
}

// Offsets of 500 along x put the node outside the column: the left face lies 300 to its right,
// the length -xl is -300 and the point comes out on that face.
TEST_F(MemberDimTest, NodeOutsideTheColumnGivesANegativeLength) {
    Node(0, 0);
    const std::array<std::int16_t, 10> shape{1, 400, 600};
    const std::array<std::int16_t, 5> column{1, 1, 500, 0, 0};
    Point(500, 0);
    Point(3000, 3000); // beside every column: ends the command
    Point(500, 0);
    BZZHU(column.data(), Nodes(), 1, shape.data(), 110.0F);
    const auto d = Dims();
    ASSERT_EQ(d.size(), 4U);
    EXPECT_NEAR(d[0].x2, 300.0F, 0.05F);
    EXPECT_NEAR(d[1].x2, 700.0F, 0.05F);
    EXPECT_EQ(host_.Input().Size(), 1U);
}

// ---- Tie beams and walls

struct MemberCase {
    const char* what;
    float endY; // the member runs from (0, 0) to (6000, endY)
    float side; // +1 below 0.02 rad, -1 from 0.02 on
};

TEST_F(MemberDimTest, WallFacesSwapSidesAtTwoHundredthsOfARadian) {
    SETWALSECDATA(1, 240.9F);
    const MemberCase cases[] = {
        {"level", 0.0F, 1.0F},
        {"0.0199 rad", 6000.0F * std::tan(0.0199F), 1.0F},
        {"0.0201 rad", 6000.0F * std::tan(0.0201F), -1.0F},
    };
    for (const MemberCase& c : cases) {
        DimTest::Empty();
        SETWALSECDATA(1, 240.9F);
        Clear();
        const int line = Line(0, 0, 6000, c.endY);
        Component(kWall, 1, 2, line, 30, 1);
        Point(3000, 80);
        Key("DEL");
        BZLIG(kWall, Nodes(), 1, 1, 100.0F);
        const auto d = Dims();
        ASSERT_EQ(d.size(), 2U) << c.what;
        // 240.9 is taken as 240: 120 + 30 and 120 - 30 from the axis.
        EXPECT_EQ(Texts(), (std::vector<std::string>{"150", "90"})) << c.what;
        EXPECT_NEAR(std::hypot(d[0].x2 - d[0].x1, d[0].y2 - d[0].y1), 150.0F, 0.01F) << c.what;
        EXPECT_FLOAT_EQ(d[0].position, c.side * 300.1F) << c.what;
        EXPECT_FLOAT_EQ(d[1].position, -c.side * 300.1F) << c.what;
    }
}

TEST_F(MemberDimTest, TieBeamsAndTheSectionANegativeNumberNames) {
    SETLBEAMDATA(3, 250, 500, 0, 0, 0.0F);
    const int l1 = Line(0, 0, 6000, 0);
    const int l2 = Line(0, 3000, 6000, 3000);
    Component(kTie, 1, 2, l1, 0, 3);
    Component(kTie, 3, 4, l2, 0, -1); // section of tie beam 1
    Component(kTie, 3, 4, l1, 0, 7);  // a section that does not exist
    Point(3000, 2900);
    Point(3000, 3050);
    Key("DEL");
    BZLIG(kTie, Nodes(), 2, 5, 100.0F);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"125", "125", "125", "125"}));
    EXPECT_EQ(Prompted("移动移光标点取需标尺寸的构件 \\"), 1);
}

TEST_F(MemberDimTest, MembersWithoutAWidthOrBesideEveryMemberDrawNothing) {
    const int l1 = Line(0, 0, 6000, 0);
    Component(kTie, 1, 2, l1, 0, 7); // no such section
    Point(3000, 50);
    Point(9000, 50); // beyond the span: ends the command
    Point(3000, 50);
    BZLIG(kTie, Nodes(), 1, 5, 100.0F);
    EXPECT_TRUE(Dims().empty());
    EXPECT_EQ(host_.Input().Size(), 1U);
    host_.Input().Clear();
    Point(3000, 50);
    BZLIG(kTie, Nodes(), 0, 5, 100.0F);
    EXPECT_TRUE(Dims().empty()) << "count 0";
}

// A tie beam 250 wide along x from (0, 0) to (12000, 0) picked at x 6000, with a name of the
// layer 30 written on it first: the pair moves along the beam until its numbers stand over no
// text and its lines cross none, by steps of one and a half text heights; with nothing in the
// way, or a name along the whole beam, it stays at the pick. The numbers keep their values.
TEST_F(MemberDimTest, TieBeamPairMovesAlongTheBeamOffTheNamesInItsWay) {
    struct Case {
        const char* what;
        const char* name; // nothing when empty
        float nameX, nameY;
        bool moves;
    };
    const Case cases[] = {
        {"nothing in the way", "", 0, 0, false},
        {"a name over the pick", "LL9", 5800, 150, true},
        {"a name under the pick", "LL9", 6100, -500, true},
        {"a name along the whole beam",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL", 0, 150, false},
    };
    for (const Case& c : cases) {
        DimTest::Empty();
        Clear();
        SETLBEAMDATA(1, 250, 500, 0, 0, 0.0F);
        Component(kTie, 1, 2, Line(0, 0, 12000, 0), 0, 1);
        const std::string name = c.name;
        if (!name.empty()) {
            cfgSetPen(30, 1, 1, 7, 0);
            cfgDrawText(static_cast<int>(name.size()), name.data(), static_cast<int>(name.size()),
                        c.nameX, c.nameY, 250.0F, 350.0F, 3, 1, 0.0F);
        }
        Point(6000, 50);
        Key("DEL");
        BZLIG(kTie, Nodes(), 1, 5, 100.0F);
        const auto d = Dims();
        ASSERT_EQ(d.size(), 2U) << c.what;
        EXPECT_EQ(Texts(), (std::vector<std::string>{"125", "125"})) << c.what;
        EXPECT_EQ(d[0].x1 != 6000.0F, c.moves) << c.what << ": at " << d[0].x1;
        EXPECT_FLOAT_EQ(d[0].x1, d[1].x1) << c.what << ": the pair stays together";
        EXPECT_FLOAT_EQ(std::fabs(d[0].y2 - d[0].y1), 125.0F) << c.what << ": across the beam";
        if (c.moves || name.empty()) {
            EXPECT_EQ(NumbersInTheWay(), std::vector<std::string>{}) << c.what;
        }
    }
}

// ---- Strip footings: footing 1200 wide on a wall of code w; scale 100 gives u = 100.

TEST_F(MemberDimTest, StripFootingWallAndFootingFaces) {
    struct Case {
        int code;
        const char* wall;
    };
    for (const Case& c : {Case{24, "120"}, Case{1224, "180"}}) {
        DimTest::Empty();
        Clear();
        SETTJSECDATA(1, c.code, 6, 1200, 300, 0, 0, -1.5F, 0, 0, 0, 0, 0, 0, 0, 0);
        const int line = Line(0, 0, 6000, 0);
        Component(kStrip, 1, 2, line, 0, 1);
        const int other = Line(0, 3000, 6000, 3000);
        Component(kStrip, 3, 4, other, 0, -1); // the same section through its number
        Point(3000, 100);
        Point(3000, 2900);
        Key("DEL");
        BZTJC(Nodes(), 2, 100.0F);
        const auto d = Dims();
        ASSERT_EQ(d.size(), 8U) << c.code;
        EXPECT_EQ(d[0].text, c.wall) << c.code;
        EXPECT_EQ(d[1].text, c.wall) << c.code;
        EXPECT_EQ(d[2].text, "600") << c.code;
        // At 0 rad: the wall pair 3u before the foot, the footing pair 3u after it.
        EXPECT_NEAR(d[0].x1, 2700.0F, 0.01F) << c.code;
        EXPECT_NEAR(d[2].x1, 3300.0F, 0.01F) << c.code;
    }
    EXPECT_EQ(Prompted("请选择所要标注的条基 \\"), 6) << "before every pick, in both runs";
}

// A strip footing 1200 wide from (0, 0) to (6000, 0) picked at its middle, under names of the
// layer 30 that fill its middle from x 1400 to 4650 (as two ring beams' names stacked on one wall
// do): no place on its stretch clear of crossings at the ends (the pairs' middle 6u and half the
// width, and a step, inside the nodes: within 2025 of the pick) is clear of the names, so the
// pairs go on towards an end, their middle 3u and a step inside it; their numbers and lines then
// meet no name. The values stay.
TEST_F(MemberDimTest, StripFootingPairsGoPastNamesThatFillTheMiddle) {
    SETTJSECDATA(1, 24, 6, 1200, 300, 0, 0, -1.5F, 0, 0, 0, 0, 0, 0, 0, 0);
    Component(kStrip, 1, 2, Line(0, 0, 6000, 0), 0, 1);
    cfgSetPen(30, 1, 1, 7, 0);
    // One name begins at 1400, the other ends at 4650; they meet in the middle.
    cfgDrawText(12, "DQL1DQL2DQL3", 12, 1400.0F, 150.0F, 250.0F, 350.0F, 3, 1, 0.0F);
    cfgDrawText(12, "DQL1DQL2DQL3", 12, 4650.0F, 150.0F, 250.0F, 350.0F, 1, 1, 0.0F);
    Point(3000, 100);
    Key("DEL");
    BZTJC(Nodes(), 1, 100.0F);
    const auto d = Dims();
    ASSERT_EQ(d.size(), 4U);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"120", "120", "600", "600"}));
    const float middle = d[0].x1 + 300.0F;
    EXPECT_GT(std::fabs(middle - 3000.0F), 2025.0F) << "past the stretch clear of crossings";
    EXPECT_GE(middle, 675.0F) << "3u and a step inside the node";
    EXPECT_LE(middle, 5325.0F) << "3u and a step inside the node";
    EXPECT_FLOAT_EQ(d[2].x1 - d[0].x1, 600.0F) << "the pairs 6u apart";
    EXPECT_EQ(NumbersInTheWay(), std::vector<std::string>{});
}

// ---- Isolated footings: type 1 2000 x 1600 on node 1 (0, 0); type 2 3000 square on node 2
// (500, 0).

class IsolatedFootingTest : public MemberDimTest {
protected:
    void SetUp() override {
        MemberDimTest::SetUp();
        Node(0, 0);
        Node(500, 0);
        Type(1, 2000, 1600);
        Type(2, 3000, 3000);
    }
    static void Type(int t, float length, float width) {
        auto& v = CPROJECT.footingTypes[t - 1];
        v[1] = 1;
        v[8] = length;
        v[9] = width;
        CPROJECT.footingTypeCount = std::max(CPROJECT.footingTypeCount, t);
    }
    static void Footing(int node, int type) {
        const int f = ++CPROJECT.footingCount;
        CPROJECT.footings[f - 1][0] = node;
        CPROJECT.footings[f - 1][1] = type;
    }
    static void Column(int node) {
        const int c = ++CPROJECT.columnCount;
        CPROJECT.columns[c - 1][0] = static_cast<std::int16_t>(node);
    }
};

TEST_F(IsolatedFootingTest, OverlappingFootingsGiveTheEarlier) {
    Footing(1, 1);
    Footing(2, 2);
    Point(700, 100); // inside both
    Key("DEL");
    BZZQ();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"2000", "1600"})) << "only the four corners";
}

TEST_F(IsolatedFootingTest, ColumnsInsideSplitTheChains) {
    Footing(2, 1);
    CPROJECT.footings[0][1] = -1; // not a footing of its own: skipped
    Footing(1, 1);
    Column(1);
    Column(2); // (500, 0): inside footing 1 too
    Point(900, 700);
    Point(4000, 4000); // beside every footing: asks again
    Key("DEL");
    BZZQ();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1000", "500", "500", "800", "800"}));
    EXPECT_EQ(Prompted("请选择所要标注的基础 \\"), 1);
}

// A column node on the footing's outline counts as inside it (the host's inside test takes the
// boundary) and splits the chain across; one just beyond the outline does not.
TEST_F(IsolatedFootingTest, ColumnOnTheFootingEdgeJoinsTheChain) {
    struct Case {
        float columnX;
        std::vector<std::string> texts;
    };
    for (const Case& c : {Case{1000.0F, {"2000", "800", "800"}}, Case{1000.5F, {"2000", "1600"}}}) {
        DimTest::Empty();
        SetUp();
        Footing(1, 1); // 2000 x 1600 about (0, 0): its edges at x +-1000
        Column(Node(c.columnX, 0));
        Point(-500, 300);
        Key("DEL");
        BZZQ();
        EXPECT_EQ(Texts(), c.texts) << c.columnX;
    }
}

} // namespace

namespace {

// ---- Esc: each command's one pick, asked first and again after a dimension drawn

// A command on a plan of its own: what it dimensions, the point that picks it, and the run.
// A column of 400 x 600 on node 1 (0, 0); an isolated footing of 2000 x 1600 around it.
struct EscCommand {
    const char* name;
    void (*build)();
    float x, y;
    void (*run)();
};

void BuildColumn() {
    CPROJECT.columnCount = 1;
    CPROJECT.columns[0][0] = 1;
    CPROJECT.columns[0][1] = 1;
    CPROJECT.columnTypeShapes[0][0] = 1;
    CPROJECT.columnTypeShapes[0][1] = 400;
    CPROJECT.columnTypeShapes[0][2] = 600;
}

void BuildFooting() {
    CPROJECT.footingTypes[0][1] = 1;
    CPROJECT.footingTypes[0][8] = 2000;
    CPROJECT.footingTypes[0][9] = 1600;
    CPROJECT.footingTypeCount = 1;
    CPROJECT.footingCount = 1;
    CPROJECT.footings[0][0] = 1;
    CPROJECT.footings[0][1] = 1;
    BuildColumn(); // a column inside: the footing's chains are split by it
}

} // namespace

// Esc at the first pick and at the pick after a dimension puts the pen, entity recording and
// normal drawing back as they were, leaves no temporary graphics and reads nothing further.
// The footing's dimension is drawn by DIMPOLYANDCOL.
TEST_F(MemberDimTest, EscAtEveryPickPutsThePenRecordingAndTemporaryGraphicsBack) {
    // A member on the axis line from (0, 3000) to (6000, 3000), nodes 2 and 3.
    const auto tieBeam = [] {
        SETLBEAMDATA(3, 250, 500, 0, 0, 0.0F);
        Component(kTie, 2, 3, Line(0, 3000, 6000, 3000), 0, 3);
    };
    const auto wall = [] {
        SETWALSECDATA(1, 240.0F);
        Component(kWall, 2, 3, Line(0, 3000, 6000, 3000), 30, 1);
    };
    const auto strip = [] {
        SETTJSECDATA(1, 24, 6, 1200, 300, 0, 0, -1.5F, 0, 0, 0, 0, 0, 0, 0, 0);
        Component(kStrip, 2, 3, Line(0, 3000, 6000, 3000), 0, 1);
    };
    const EscCommand commands[] = {
        {"BZZHU", BuildColumn, 100, 100,
         [] {
             BZZHU(&CPROJECT.columns[0][0], Nodes(), 1, &CPROJECT.columnTypeShapes[0][0], 110.0F);
         }},
        {"BZLIG tie beams", tieBeam, 3000, 3050, [] { BZLIG(kTie, Nodes(), 1, 5, 100.0F); }},
        {"BZLIG walls", wall, 3000, 3050, [] { BZLIG(kWall, Nodes(), 1, 1, 100.0F); }},
        {"BZTJC", strip, 3000, 3100, [] { BZTJC(Nodes(), 1, 100.0F); }},
        {"BZZQ", BuildFooting, 900, 700, [] { BZZQ(); }},
    };
    for (const EscCommand& c : commands) {
        for (const bool afterOne : {false, true}) {
            const std::string where =
                std::string(c.name) + (afterOne ? ", second pick" : ", first");
            DimTest::Empty();
            Clear();
            Node(0, 0);
            c.build();
            cfgSetPen(7, 2, 3, 4, 5);
            const cadhost::EntityAttr pen = host_.Pen();
            if (afterOne)
                Point(c.x, c.y);
            Push(InputEvent::Esc());
            Point(c.x, c.y); // must stay unread
            c.run();
            EXPECT_EQ(Dims().empty(), !afterOne) << where;
            EXPECT_EQ(host_.Pen(), pen) << where;
            EXPECT_TRUE(host_.IsRecording()) << where;
            EXPECT_FALSE(host_.IsXor()) << where;
            EXPECT_EQ(host_.Temporary().LiveCount(), 0U) << where;
            EXPECT_EQ(host_.Input().Size(), 1U) << where;
            host_.Input().Clear();
            host_.EndCommand();
        }
    }
}
