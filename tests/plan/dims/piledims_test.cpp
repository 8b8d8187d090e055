// Pile dimensions: the direction taken from the reference axes or typed, axes refused, toggled
// and ignored, the two passes, the caps' piles, and what is put back on Esc; pile-cap sizes.
#include "plan/dims/piledims.h"

#include "dimtest.h"
#include "drawkit/textextent.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "plan/dims/picking.h"

#include <cmath>

namespace {

using namespace dimtest;

class PileDimTest : public DimTest {
protected:
    void SetUp() override {
        DimTest::SetUp();
        CPAPERPARA.planScale = 100.0F;
        plan::SelectionMode() = plan::kSelectDirect;
        const int t = PileType(400);
        Pile(t, 1000, 1000);
        Pile(t, 3000, 2500);
    }
    void PickPiles() {
        Point(1000, 1000);
        Point(3000, 2500);
        Key("DEL");
    }
    void PlaceChain() {
        Point(2000, -3000);
        Point(2000, -2000);
    }
    // The chain's entities: drawn for good with entity recording on (the highlighted axes are
    // shown only).
    std::vector<Ent> Chain(EntityKind kind) {
        std::vector<Ent> out;
        for (const Ent& e : All(kind))
            if (e.pen.recorded != 0)
                out.push_back(e);
        return out;
    }
    // The direction of the chain's dimension line, in degrees within (-90, 90].
    float FirstDirection() {
        const auto lines = Chain(EntityKind::LINE);
        if (lines.empty())
            return -999.0F;
        const auto& v = lines[0].v;
        float a = std::atan2(v[3] - v[1], v[2] - v[0]) * 180.0F / host::kPi;
        while (a > 90.0F)
            a -= 180.0F;
        while (a <= -90.0F)
            a += 180.0F;
        return a;
    }
    std::vector<std::string> Numbers() {
        std::vector<std::string> out;
        for (const Ent& e : Chain(EntityKind::TEXT)) {
            std::string t = e.text;
            while (!t.empty() && (t.back() == ' ' || t.back() == '\0'))
                t.pop_back();
            out.push_back(t);
        }
        return out;
    }
};

TEST_F(PileDimTest, DirectionFromTheReferenceAxis) {
    struct Case {
        float axisDeg;
        float expected;
    };
    for (const Case& c : {Case{0, 90}, Case{1.5F, 91.5F - 180.0F}, Case{3, -87}}) {
        DimTest::Empty();
        SetUp();
        const float t = std::tan(c.axisDeg * host::kPi / 180.0F);
        Line(-5000, -5000 * t, 10000, 10000 * t);
        PickPiles();
        Point(5000, 5000 * t); // the axis
        Key("DEL");            // no further axis
        PlaceChain();
        Push(InputEvent::Esc()); // ends the command in the second pass
        BZPILE(100.0F);
        EXPECT_NEAR(FirstDirection(), c.expected, 0.01F) << c.axisDeg;
        EXPECT_EQ(CPILE.pileCount, 2) << "the pile count is put back";
        EXPECT_TRUE(host_.IsRecording());
        EXPECT_FALSE(host_.IsXor());
    }
}

// A reversed axis is refused; an axis picked twice is off, three times on again; with no axis
// left the angle is asked for, and the second pass offers the first's plus 90.
TEST_F(PileDimTest, AxesRefusedToggledAndTheTypedAngle) {
    Line(0, 0, 10000, 0);
    Line(10000, 3000, 0, 3000);
    PickPiles();
    Point(5000, 0);    // axis 1
    Point(5000, 3000); // reversed: refused
    Point(5000, 0);    // axis 1 off
    Key("DEL");
    Push(InputEvent::Numbers({30})); // no axis left: 30 degrees
    PlaceChain();
    Key("DEL"); // second pass, no axis: the default offered is 120
    Push(InputEvent::Esc());
    BZPILE(100.0F);
    EXPECT_EQ(Prompted("轴线与原有轴线不平行,不能在一起标注.\\"), 1);
    EXPECT_NEAR(FirstDirection(), 30.0F, 0.01F);
    EXPECT_EQ(Prompted("没有参考轴线,请输入标注角度(度):\\"), 2) << "asked in both passes";
}

TEST_F(PileDimTest, OnePileAndNoAxisDrawsNothing) {
    Point(1000, 1000);
    Key("DEL");
    Key("DEL");                      // no axis
    Push(InputEvent::Numbers({0}));  // first pass
    Key("DEL");                      // no axis
    Push(InputEvent::Numbers({90})); // second pass
    Push(InputEvent::Esc());         // the next selection
    BZPILE(100.0F);
    EXPECT_TRUE(Chain(EntityKind::LINE).empty());
}

// The four piles of a cap join the pile table while the command runs and can be picked.
TEST_F(PileDimTest, CapPilesArePickedLikeOthers) {
    CDAIS.typeCount = 1;
    auto& type = CDAIS.types[0];
    type.pileCount = 2;
    type.piles[0] = {1, -600, 0, 0};
    type.piles[1] = {1, 600, 0, 0};
    Cap(1, Node(10000, 0), 0, 0,
        host::kPi / 2); // turned: its piles at (10000, -600) and (10000, 600)
    Point(10000, -600);
    Point(10000, 600);
    Key("DEL");
    Key("DEL");
    Push(InputEvent::Numbers({90}));
    PlaceChain();
    Push(InputEvent::Esc());
    BZPILE(100.0F);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1200"}));
    EXPECT_EQ(CPILE.pileCount, 2);
}

// Three piles 600 apart along x, chained at y -3000 with a tie beam 250 wide running across the
// chain over the middle pile (its faces at x 10475 and 10725), or with none. "600" is 432 long by
// the text measure (0.8 of the 180 width a digit): centred on its 600 segment it reaches 216
// either side of 10300 and 10900, over the beam's faces. Struck there, the first number stands
// before the chain's start and the last after its end, as numbers too long for their segments do,
// clear of the beam; with no beam they keep the segments' middles. The values stay.
TEST_F(PileDimTest, NumbersStruckByALineAcrossTheChainStandPastItsEnds) {
    const struct {
        bool beam;
        float first, last; // the numbers' middles along x
    } cases[] = {{false, 10300.0F, 10900.0F}, {true, 10000.0F - 396.0F, 11200.0F + 396.0F}};
    for (const auto& c : cases) {
        DimTest::Empty();
        SetUp();
        const int t = PileType(400);
        for (const float x : {10000.0F, 10600.0F, 11200.0F})
            Pile(t, x, 0);
        const float faces[] = {10475.0F, 10725.0F};
        if (c.beam) {
            cfgSetPen(71, 1, 1, 3, 0);
            for (const float x : faces)
                cfgDrawLine(x, 300.0F, x, -6000.0F);
        }
        for (const float x : {10000.0F, 10600.0F, 11200.0F})
            Point(x, 0);
        Key("DEL");
        Key("DEL"); // no axis: the angle typed
        Push(InputEvent::Numbers({0}));
        Point(10600, -3000);
        Point(10600, -2500);
        Push(InputEvent::Esc());
        BZPILE(100.0F);
        ASSERT_EQ(Numbers(), (std::vector<std::string>{"600", "600"})) << c.beam;
        const auto numbers = Chain(EntityKind::TEXT);
        // 180 wide, 250 high at 1:100; centred on the chain's line, standing on it.
        for (const Ent& n : numbers) {
            EXPECT_FLOAT_EQ(n.v[1], -3000.0F) << c.beam;
            EXPECT_EQ(n.i0, 2) << c.beam;
            EXPECT_EQ(n.i1, 1) << c.beam;
            const float half = 0.5F * drawkit::TextExtent("600", n.v[2]);
            for (const float x : faces)
                EXPECT_FALSE(c.beam && n.v[0] - half < x && x < n.v[0] + half)
                    << "a face at " << x << " through the number at " << n.v[0];
        }
        EXPECT_NEAR(numbers[0].v[0], c.first, 0.5F) << c.beam;
        EXPECT_NEAR(numbers[1].v[0], c.last, 0.5F) << c.beam;
    }
}

TEST_F(PileDimTest, RoundCapPickedWithinItsRadius) {
    CDAIS.typeCount = 1;
    CDAIS.types[0].shape = 0;
    CDAIS.types[0].stepCount = 1;
    CDAIS.types[0].outlineX[0][0] = 1000; // diameter
    Cap(1, Node(5000, 5000), 0, 0);
    Point(5600, 5000); // beyond the radius
    Point(5450, 5000);
    Push(InputEvent::Esc());
    BZDAIS();
    EXPECT_EQ(Prompted("承台没有选中.\\"), 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1000", "1000"}));
}

} // namespace

// An axis picked a third time is on again and sets the direction; in the second pass, without an
// axis, the angle offered (taken with [Enter]) is the first pass's plus 90 degrees.
TEST_F(PileDimTest, AxisPickedThriceIsOnAndTheSecondPassOffersAQuarterTurnMore) {
    Line(0, 0, 10000, 0); // along x: the first chain runs along y
    PickPiles();
    Point(5000, 0); // on
    Point(5000, 0); // off
    Point(5000, 0); // on again
    Key("DEL");
    PlaceChain();
    Key("DEL");   // second pass: no axis
    Key("ENTER"); // the offered angle, 90 + 90
    PlaceChain();
    Push(InputEvent::Esc()); // the next selection
    BZPILE(100.0F);
    EXPECT_EQ(Prompted("没有参考轴线,请输入标注角度(度):\\"), 1) << "asked in the second pass only";
    // First chain along y: axis y 0, piles y 1000 and 2500; second along x: piles x 1000, 3000.
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1000", "1500", "2000"}));
}

// Esc at any step of the pile dimension puts back the pile count (the caps' piles leave the
// table), the pen, entity recording and normal drawing, and clears the temporary graphics.
TEST_F(PileDimTest, EscAnywherePutsEverythingBack) {
    CDAIS.typeCount = 1;
    CDAIS.types[0].pileCount = 2;
    CDAIS.types[0].piles[0] = {1, -600, 0, 0};
    CDAIS.types[0].piles[1] = {1, 600, 0, 0};
    Cap(1, Node(10000, 0), 0, 0);
    Line(0, 0, 10000, 0);
    struct Case {
        const char* where;
        std::vector<InputEvent> before;
    };
    const auto axis = InputEvent::Point(5000, 0);
    const auto del = InputEvent::Key("DEL");
    const auto p1 = InputEvent::Point(1000, 1000), p2 = InputEvent::Point(3000, 2500);
    const auto chain = InputEvent::Point(2000, -3000), leader = InputEvent::Point(2000, -2000);
    const auto moved = InputEvent::Point(2100, -3100, 2);
    const std::vector<Case> cases = {
        {"selecting piles", {p1}},
        {"picking axes", {p1, p2, del}},
        {"with an axis highlighted", {p1, p2, del, axis}},
        {"asked for the angle", {p1, p2, del, del}},
        {"dragging the chain", {p1, p2, del, axis, del, moved}},
        {"placing the leader", {p1, p2, del, axis, del, chain, moved}},
        {"in the second pass", {p1, p2, del, axis, del, chain, leader, axis}},
    };
    for (const Case& c : cases) {
        host_.FindDrawing(1)->Clear();
        cfgSetPen(7, 2, 3, 4, 5);
        const cadhost::EntityAttr pen = host_.Pen();
        for (const InputEvent& e : c.before)
            Push(e);
        Push(InputEvent::Esc());
        BZPILE(100.0F);
        EXPECT_EQ(CPILE.pileCount, 2) << c.where;
        EXPECT_EQ(host_.Pen(), pen) << c.where;
        EXPECT_TRUE(host_.IsRecording()) << c.where;
        EXPECT_FALSE(host_.IsXor()) << c.where;
        EXPECT_EQ(host_.Temporary().LiveCount(), 0U) << c.where;
        EXPECT_TRUE(host_.Input().Empty()) << c.where;
        host_.EndCommand();
    }
}
