// Column, footing and tie-beam labels: the label's geometry (angle, leader direction, missed
// leaders), the texts (names with and without an end mark, prefix and type, elevations that do
// not fit), which columns a pick selects, the selection's bound, and temporary drawing on every
// way out.
#include "plan/labels/namelabels.h"

#include "../dims/dimtest.h"
#include "host/cfg.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace dimtest;

constexpr int kColumns = 60;

class NameLabelTest : public DimTest {
protected:
    void SetUp() override {
        DimTest::SetUp();
        CPAPERPARA.planScale = 100.0F;
        Clear(columns_);
        Clear(names_);
        Clear(sizes_);
        sizes_[0][0] = sizes_[0][1] = 400.0F;
        sizes_[1][0] = 600.0F; // H 0, round: tested as a square of 600
    }
    int Column(int node, int section, const char* name, int ex = 0) {
        const int c = ++count_;
        std::int16_t* col = columns_[c - 1];
        col[0] = static_cast<std::int16_t>(node);
        col[1] = static_cast<std::int16_t>(section);
        col[2] = static_cast<std::int16_t>(ex);
        std::memcpy(names_[c - 1], name, std::min<std::size_t>(8, std::strlen(name)));
        return c;
    }
    void Run() { ZHUZZF(CXY_PM_FDT.xy, count_, 100.0F, columns_, sizes_, names_); }
    // Drags the base line to (x, y) and clicks there.
    void PlaceAt(float x, float y) {
        Point(x, y, 2);
        Point(x, y, 0);
    }
    // One member picked at (px, py), the label placed at (x, y), then the command left.
    void LabelOne(float px, float py, float x, float y) {
        Point(px, py);
        Point(x, y, 1);
        PlaceAt(x, y);
        Key("DEL");
    }
    std::vector<Ent> Lines() { return All(EntityKind::LINE); }
    std::vector<Ent> TextsDrawn() { return All(EntityKind::TEXT); }
    static int XorMode() {
        int mode = 9999;
        cfgSetXorMode(mode);
        return mode;
    }

    int count_ = 0;
    std::int16_t columns_[kColumns][5] = {};
    float sizes_[300][2] = {};
    char names_[kColumns][8] = {};
};

// ---- The geometry

TEST_F(NameLabelTest, LeadersStraightDownNearTheAnchorAndMissesEndAtIt) {
    // Two picked points; the anchor 90 from the last (|40| + |-50|): leaders at -90 degrees. The
    // base line runs from the anchor towards -x, 9 n long with no text.
    std::array<float, plan::kLeaderPoints> x{}, y{};
    x[0] = 0.0F;
    x[2] = 1000.0F;
    MANY_POINT_BZZF_POINT(2, x.data(), y.data(), 1040.0F, -50.0F, 3.1415927F, 100.0F, 0);
    EXPECT_NEAR(x[4], 140.0F, 0.01F);
    EXPECT_NEAR(y[4], -50.0F, 0.01F);
    // The second member's leader falls straight onto the base line.
    EXPECT_NEAR(x[3], 1000.0F, 0.01F);
    EXPECT_NEAR(y[3], -50.0F, 0.01F);
    // The first member's ray passes beside the base line: its leader ends at the anchor.
    EXPECT_FLOAT_EQ(x[1], 1040.0F);
    EXPECT_FLOAT_EQ(y[1], -50.0F);
    // 100 away is not near: the leaders run from the last picked point towards the anchor, at
    // -45 degrees; with 3 characters the base line is 1800 long and both reach it.
    MANY_POINT_BZZF_POINT(2, x.data(), y.data(), 1050.0F, -50.0F, 3.1415927F, 100.0F, 3);
    EXPECT_NEAR(x[4], -750.0F, 0.01F);
    EXPECT_NEAR(x[3], 1050.0F, 0.01F);
    EXPECT_NEAR(x[1], 50.0F, 0.01F);
    EXPECT_NEAR(y[1], -50.0F, 0.01F);
}

struct PlaceCase {
    const char* what;
    std::vector<std::array<float, 2>> nodes; // one column of section 1 on each
    float angle;                             // the base line's, degrees
};

TEST_F(NameLabelTest, LabelAngleFollowsTheFirstAndLastColumns) {
    const PlaceCase cases[] = {
        {"one column: along +x", {{0, 0}}, 0.0F},
        {"two columns on a diagonal", {{0, 0}, {3000, 3000}}, 45.0F},
        {"three columns, first and last on a vertical", {{0, 0}, {2000, 1000}, {0, 4000}}, 90.0F},
    };
    for (const PlaceCase& c : cases) {
        DimTest::Empty();
        host_.FindDrawing(1)->Clear();
        count_ = 0;
        for (const auto& n : c.nodes) {
            Column(Node(n[0], n[1]), 1, "KZ2");
            Point(n[0] + 50.0F, n[1] + 50.0F);
        }
        Point(-3000.0F, 500.0F, 1); // ends the selection
        PlaceAt(-3000.0F, 500.0F);
        Key("DEL");
        Run();
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), c.nodes.size() + 1) << c.what;
        const Ent& base = lines.back();
        const float length = std::hypot(base.v[2] - base.v[0], base.v[3] - base.v[1]);
        // From the first leader's end to E = anchor + (3 x 3 + 9) n along the angle.
        const float a = c.angle * 3.1415927F / 180.0F;
        EXPECT_NEAR(base.v[2], -3000.0F + 1800.0F * std::cos(a), 0.5F) << c.what;
        EXPECT_NEAR(base.v[3], 500.0F + 1800.0F * std::sin(a), 0.5F) << c.what;
        EXPECT_GT(length, 0.0F) << c.what;
        const auto t = TextsDrawn();
        ASSERT_EQ(t.size(), 1U) << c.what;
        EXPECT_EQ(t[0].text, "KZ2") << c.what;
        EXPECT_NEAR(t[0].v[4], c.angle, 0.01F) << c.what;
        EXPECT_EQ(XorMode(), 0) << c.what;
    }
}

// ---- Which columns a pick selects

TEST_F(NameLabelTest, PicksSelectColumnsOfTheFirstSection) {
    const int n1 = Node(0, 0), n2 = Node(5000, 0), n3 = Node(10000, 0);
    Column(n1, 1, "KZ1");
    Column(n1, 1, "KZ1B"); // on the same node: found by a second pick there
    Column(n2, 2, "Z2");   // round, another section
    Column(n3, 1, "KZ3");
    Point(0, 0);
    Point(0, 0);
    Point(0, 0);      // nothing left there
    Point(5250, 250); // within the square of the round column, but another section
    Point(10100, 0);  // the third of section 1
    Point(20000, 0);  // on nothing
    Point(0, -3000, 1);
    PlaceAt(0, -3000);
    Key("DEL");
    Run();
    // Three leaders and the base line.
    EXPECT_EQ(Lines().size(), 4U);
    const auto t = TextsDrawn();
    ASSERT_EQ(t.size(), 1U);
    EXPECT_EQ(t[0].text, "KZ1");
}

TEST_F(NameLabelTest, RoundColumnIsPickedWithinTheSquareOfItsSize) {
    const int n = Node(0, 0);
    Column(n, 2, "Z2");
    Point(290, 290);
    Point(0, -3000, 1);
    PlaceAt(0, -3000);
    Point(310, 0);
    Key("DEL");
    Run();
    EXPECT_EQ(TextsDrawn().size(), 1U);
    EXPECT_EQ(Lines().size(), 2U) << "the pick at 310 selects nothing";
}

struct NameCase {
    const char* what;
    const char* name;
    const char* text;
    float baseLength; // (3 m + 9) n
};

TEST_F(NameLabelTest, NamesEndAtTheirMarkOrAreUsedInFull) {
    const NameCase cases[] = {
        {"ended by NUL", "KZ2", "KZ2", 1800.0F},
        {"eight characters, no NUL", "ABCDEFGH", "ABCDEFGH", 3300.0F},
        {"blank-padded", "KZ3     ", "KZ3", 1800.0F},
    };
    for (const NameCase& c : cases) {
        DimTest::Empty();
        host_.FindDrawing(1)->Clear();
        Clear(names_);
        count_ = 0;
        Column(Node(0, 0), 1, c.name);
        LabelOne(0, 0, 1000, 1000);
        Run();
        const auto t = TextsDrawn();
        ASSERT_EQ(t.size(), 1U) << c.what;
        EXPECT_EQ(t[0].text, c.text) << c.what;
        const Ent base = Lines().back();
        EXPECT_NEAR(base.v[2] - 1000.0F, c.baseLength, 0.5F) << c.what;
    }
}

TEST_F(NameLabelTest, SelectionHoldsFiftyColumns) {
    for (int i = 0; i < 51; ++i) {
        Column(Node(static_cast<float>(1000 * i), 0), 1, "KZ1");
        Point(static_cast<float>(1000 * i), 0);
    }
    Point(0, -3000, 1);
    PlaceAt(0, -3000);
    Key("DEL");
    Run();
    EXPECT_EQ(Lines().size(), 51U) << "50 leaders and the base line";
    int messages = 0;
    for (const std::string& p : host_.Prompts())
        messages += p.find("50") != std::string::npos ? 1 : 0;
    EXPECT_EQ(messages, 1);
}

// ---- Ways out

struct ExitCase {
    const char* what;
    std::vector<InputEvent> after; // after one column picked and the selection ended
};

TEST_F(NameLabelTest, EveryWayOutTurnsTemporaryDrawingOff) {
    const ExitCase cases[] = {
        {"Esc while dragging", {InputEvent::Point(10, 10, 2), InputEvent::Esc()}},
        {"placement dropped, then Del", {InputEvent::Point(10, 10, 1), InputEvent::Key("DEL")}},
        {"placed, then Del", {InputEvent::Point(10, 10, 0), InputEvent::Key("DEL")}},
    };
    for (const ExitCase& c : cases) {
        DimTest::Empty();
        count_ = 0;
        Column(Node(0, 0), 1, "KZ1");
        Point(0, 0);
        Point(500, 500, 1);
        for (const InputEvent& e : c.after)
            Push(e);
        Run();
        EXPECT_EQ(XorMode(), 0) << c.what;
        EXPECT_EQ(host_.Input().Size(), 0U) << c.what;
    }
}

// ---- Isolated footings

class FootingLabelTest : public NameLabelTest {
protected:
    void SetUp() override {
        NameLabelTest::SetUp();
        std::memset(CPROJECT.footings, 0, sizeof CPROJECT.footings);
        std::memset(CPROJECT.footingTypes, 0, sizeof CPROJECT.footingTypes);
        CPROJECT.footingCount = 0;
    }
    static void Prefix() {
        CPROJECT.labelPrefixLength = 2;
        std::memcpy(CPROJECT.labelPrefix, "J-      ", 8);
    }
    void TearDown() override {
        CPROJECT.footingCount = 0;
        CPROJECT.labelPrefixLength = 0;
        NameLabelTest::TearDown();
    }
    // A one-step footing type 2000 x 1500 with its bottom elevation (mm).
    static void Type(int t, float bottom) {
        float* v = CPROJECT.footingTypes[t - 1];
        v[1] = 1.0F;
        v[3] = bottom;
        v[8] = 2000.0F;
        v[9] = 1500.0F;
    }
    static void Footing(int node, int type) {
        const int f = ++CPROJECT.footingCount;
        std::int32_t* r = CPROJECT.footings[f - 1];
        r[0] = node;
        r[1] = type;
    }
};

struct FootingCase {
    const char* what;
    int type;
    float bottom;
    const char* name;
    const char* elevation;
};

TEST_F(FootingLabelTest, PrefixTypeAndBottomElevation) {
    const FootingCase cases[] = {
        {"type 12 at -1500", 12, -1500.0F, "J-12", "-1.500"},
        {"type 3 at -12000: the elevation does not fit", 3, -12000.0F, "J-3", "******"},
    };
    for (const FootingCase& c : cases) {
        host_.FindDrawing(1)->Clear();
        host_.ClearMessages();
        CPROJECT.footingCount = 0;
        DimTest::Empty();
        Prefix();
        Type(c.type, c.bottom);
        Footing(Node(0, 0), -1); // not a footing of its own: never picked
        Footing(1, c.type);
        LabelOne(900, 700, 3000, 3000); // picked inside 2000 x 1500
        DJZF();
        const auto t = TextsDrawn();
        ASSERT_EQ(t.size(), 2U) << c.what;
        EXPECT_EQ(t[0].text, c.name) << c.what;
        EXPECT_EQ(t[1].text, c.elevation) << c.what;
        EXPECT_EQ(t[0].i1, 1) << c.what;
        EXPECT_EQ(t[1].i1, 3) << c.what;
        // m = 2 + the digits: the base line (3 m + 9) n.
        const float m = static_cast<float>(std::strlen(c.name));
        EXPECT_NEAR(Lines().back().v[2] - 3000.0F, (3.0F * m + 9.0F) * 100.0F, 0.5F) << c.what;
        EXPECT_EQ(Prompted("请选择所要标注的独立基础,按(Esc)键中断选择. \\"), 2) << c.what;
    }
}

// ---- Tie beams

class TieLabelTest : public DimTest {
protected:
    std::vector<Ent> TextsDrawn() { return All(EntityKind::TEXT); }
};

TEST_F(TieLabelTest, TextAlongEachTieBeamAsItRuns) {
    const int down = Line(0, 6000, 0, 0);
    Component(kTie, 1, 2, down, 0, 1);
    const int level = Line(2000, 0, 8000, 0);
    Component(kTie, 3, 4, level, 0, 1);
    Push(InputEvent::Text("TL1"));
    Point(30, 3000);
    Point(500, 3000, 2);
    Point(500, 3000, 0);
    Point(5000, -40);
    Point(5000, -600, 2);
    Point(5000, -600, 0);
    Point(30000, 30000); // reaches no tie beam: ends the command
    Point(5000, -40);
    LINGZF(CXY_PM_FDT.xy, 2, 100.0F);
    const auto t = TextsDrawn();
    ASSERT_EQ(t.size(), 2U);
    EXPECT_EQ(t[0].text, "TL1");
    // From node (0, 6000) down to (0, 0): -90 degrees, not turned upright.
    EXPECT_NEAR(t[0].v[4], -90.0F, 0.01F);
    EXPECT_FLOAT_EQ(t[0].v[0], 500.0F);
    EXPECT_NEAR(t[1].v[4], 0.0F, 0.01F);
    EXPECT_EQ(host_.Input().Size(), 1U);
}

TEST_F(TieLabelTest, EmptyTextAsksForTheNextBeamAndWallsAreNotTieBeams) {
    const int a = Line(0, 0, 6000, 0);
    Component(kTie, 1, 2, a, 0, 1);
    const int b = Line(10000, 0, 10000, 6000);
    Component(kWall, 3, 4, b, 0, 1);
    Push(InputEvent::Text(""));
    Point(3000, 30);    // the tie beam: nothing to write
    Point(10030, 3000); // the wall: no tie beam there, the command ends
    Point(3000, 30);
    LINGZF(CXY_PM_FDT.xy, 1, 100.0F);
    EXPECT_TRUE(TextsDrawn().empty());
    EXPECT_EQ(Prompted("请选择需作标注的梁 \\"), 2);
    EXPECT_EQ(host_.Input().Size(), 1U);
}

TEST_F(TieLabelTest, TextQuestionGivenUpEndsTheCommand) {
    Key("DEL");
    Point(3000, 30);
    LINGZF(CXY_PM_FDT.xy, 1, 100.0F);
    EXPECT_EQ(Prompted("请选择需作标注的梁 \\"), 0);
    EXPECT_EQ(host_.Input().Size(), 1U);
}

} // namespace
