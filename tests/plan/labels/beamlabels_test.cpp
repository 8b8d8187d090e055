// Beam group names and beam texts: where each group's name goes on straight, arc and half-circle
// groups, the characters written, the groups skipped; the typed text placed on picked beams,
// given up at the text or at the placement.
#include "plan/labels/beamlabels.h"

#include "../dims/dimtest.h"
#include "host/attributes.h"
#include "host/cfg.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace dimtest;

class BeamLabelTest : public DimTest {
protected:
    void SetUp() override {
        DimTest::SetUp();
        Clear(CFBSPAN.BEE);
        Clear(CFBSPAN.IGROP);
        Clear(CFBSPAN.ZFSU);
        design::At(CFBSPAN.BEE, 1, 1) = 400.0F; // web 400
        CFBCTRL.NB_ = 0;
        CFBSPAN.IZH_ = 0;
    }
    void TearDown() override {
        Clear(CFBSPAN.BEE);
        Clear(CFBSPAN.IGROP);
        Clear(CFBSPAN.ZFSU);
        CFBCTRL.NB_ = 0;
        CFBSPAN.IZH_ = 0;
        DimTest::TearDown();
    }
    // Member m from node 2m - 1 to node 2m, section 1, direction in tenths, arc centre entry.
    static void Member(int m, int x1, int y1, int x2, int y2, int tenths, int arc = 0) {
        design::At(CFBSPAN.JXY, 2 * m - 1, 1) = x1;
        design::At(CFBSPAN.JXY, 2 * m - 1, 2) = y1;
        design::At(CFBSPAN.JXY, 2 * m, 1) = x2;
        design::At(CFBSPAN.JXY, 2 * m, 2) = y2;
        design::At(CFBSPAN.IBEM1, m, 1) = tenths;
        design::At(CFBSPAN.IBEM1, m, 2) = 2 * m - 1;
        design::At(CFBSPAN.IBEM1, m, 3) = 2 * m;
        design::At(CFBSPAN.IBEM1, m, 4) = 1;
        design::At(CFBSPAN.IBEM1, m, 5) = arc;
        CFBCTRL.NB_ = std::max(CFBCTRL.NB_, m);
    }
    static void Group(int first, int last, const char* name, int n) {
        const int g = ++CFBSPAN.IZH_;
        design::At(CFBSPAN.IGROP, g, 1) = first;
        design::At(CFBSPAN.IGROP, g, 2) = last;
        design::At(CFBSPAN.IGROP, g, 4) = n;
        std::memset(CFBSPAN.ZFSU[g - 1], ' ', 8);
        std::memcpy(CFBSPAN.ZFSU[g - 1], name, std::min<std::size_t>(8, std::strlen(name)));
    }
    std::vector<Ent> TextsDrawn() { return All(EntityKind::TEXT); }
};

struct GroupCase {
    const char* what;
    int x1, y1, x2, y2; // the group's one member
    int arc;            // centre entry 1 at (0, 0) when 1
    float tx, ty, angle;
};

TEST_F(BeamLabelTest, GroupNamePlaces) {
    const float r45 = 5350.0F * std::sqrt(0.5F);
    const GroupCase cases[] = {
        // Web 400 at 1:100: 200 + 150 above the middle.
        {"straight along +x", 0, 0, 6000, 0, 0, 3000.0F, 350.0F, 0.0F},
        {"straight along +y: left of it is -x", 0, 0, 0, 6000, 0, -350.0F, 3000.0F, 90.0F},
        // The chord's middle (2500, 2500) seen from the centre at 45 degrees: on the arc of
        // radius 5000 there, turned to -45 degrees, 350 further out.
        {"quarter arc", 5000, 0, 0, 5000, 1, r45, r45, -45.0F},
        // The chord passes through the centre: the name at the top of the half circle.
        {"half circle", 5000, 0, -5000, 0, 1, 0.0F, 5350.0F, 0.0F},
    };
    for (const GroupCase& c : cases) {
        host_.FindDrawing(1)->Clear();
        Clear(CFBSPAN.IGROP);
        CFBSPAN.IZH_ = 0;
        const int tenths = static_cast<int>(std::lround(
            std::atan2(static_cast<float>(c.y2 - c.y1), static_cast<float>(c.x2 - c.x1)) * 1800.0F /
            3.1415927F));
        Member(1, c.x1, c.y1, c.x2, c.y2, tenths, -c.arc);
        Group(1, 1, "JL1", 3);
        AUTOLIAG(100.0F);
        const auto t = TextsDrawn();
        ASSERT_EQ(t.size(), 1U) << c.what;
        EXPECT_EQ(t[0].text, "JL1") << c.what;
        EXPECT_NEAR(t[0].v[0], c.tx, 0.5F) << c.what;
        EXPECT_NEAR(t[0].v[1], c.ty, 0.5F) << c.what;
        EXPECT_NEAR(t[0].v[4], c.angle, 0.01F) << c.what;
        EXPECT_EQ(t[0].i0, 2) << c.what;
        EXPECT_EQ(t[0].i1, 1) << c.what;
    }
}

TEST_F(BeamLabelTest, GroupNamesTheirLengthsAndTheGroupsSkipped) {
    Member(1, 0, 0, 6000, 0, 0);
    Member(2, 0, 3000, 6000, 3000, 0);
    design::At(CFBSPAN.IBEM1, 2, 4) = -1; // a cantilever: its section negated
    Group(1, 1, "JL12345678", 12);        // a count past the 8-character name: cut at 8
    Group(2, 2, "JL2", 2);                // two of its characters
    Group(1, 9, "JL9", 3);                // its last member is outside the model
    Group(0, 2, "JL0", 3);
    AUTOLIAG(100.0F);
    const auto t = TextsDrawn();
    ASSERT_EQ(t.size(), 2U);
    EXPECT_EQ(t[0].text, "JL123456");
    EXPECT_EQ(t[1].text, "JL");
    EXPECT_FLOAT_EQ(t[1].v[1], 3350.0F) << "the web of section 1 all the same";
}

TEST_F(BeamLabelTest, NoGroupsDrawNothing) {
    AUTOLIAG(100.0F);
    EXPECT_TRUE(Everything().empty());
    EXPECT_TRUE(host_.Prompts().empty());
}

TEST_F(BeamLabelTest, BeamTextOnEachPickedBeamAtItsAngle) {
    Member(1, 0, 0, 6000, 0, 0);
    Member(2, 0, 1000, 6000, 7000, 450);
    Push(InputEvent::Text("DL-1"));
    Point(3000, 50); // beam 1
    Point(3000, 800, 2);
    Point(3100, 900, 0);
    Point(30000, 30000); // near no beam: asked again
    Point(3000, 4050);   // beam 2
    Point(2000, 5000, 0);
    Point(3000, 50); // beam 1 again, its placement given up
    Point(0, 0, 1);
    Key("DEL");
    LIAGZF(2, 100.0F);
    const auto t = TextsDrawn();
    ASSERT_EQ(t.size(), 2U);
    EXPECT_EQ(t[0].text, "DL-1");
    EXPECT_FLOAT_EQ(t[0].v[0], 3100.0F);
    EXPECT_FLOAT_EQ(t[0].v[1], 900.0F);
    EXPECT_NEAR(t[0].v[4], 0.0F, 0.01F);
    EXPECT_FLOAT_EQ(t[1].v[0], 2000.0F);
    EXPECT_NEAR(t[1].v[4], 45.0F, 0.01F);
    EXPECT_EQ(t[1].i0, 2);
    EXPECT_EQ(t[1].i1, 2);
    EXPECT_EQ(Prompted("请用光标选择需作标注的梁(按DEL退出)\\"), 5);
    int xorMode = 9999;
    cfgSetXorMode(xorMode);
    EXPECT_EQ(xorMode, 0);
}

TEST_F(BeamLabelTest, BeamTextGivenUpAtTheTextAsksNothingMore) {
    Member(1, 0, 0, 6000, 0, 0);
    Key("DEL");
    Point(3000, 50);
    LIAGZF(1, 100.0F);
    EXPECT_TRUE(TextsDrawn().empty());
    EXPECT_EQ(host_.Input().Size(), 1U);
    EXPECT_EQ(Prompted("请用光标选择需作标注的梁(按DEL退出)\\"), 0);
}

} // namespace
