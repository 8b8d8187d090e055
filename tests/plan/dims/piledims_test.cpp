// Pile dimensions: the direction taken from the reference axes or typed, axes refused, toggled
// and ignored, the two passes, the caps' piles, and what is put back on Esc; pile-cap sizes.
#include "plan/dims/piledims.h"

#include "dimtest.h"
#include "plan/dims/picking.h"

#include <cmath>

namespace {

using namespace dimtest;

constexpr float kPi = 3.1415927F;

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
        float a = std::atan2(v[3] - v[1], v[2] - v[0]) * 180.0F / kPi;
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
        const float t = std::tan(c.axisDeg * kPi / 180.0F);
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
    Cap(1, Node(10000, 0), 0, 0, kPi / 2); // turned: its piles at (10000, -600) and (10000, 600)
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
