// The paper table: A0 to A4 with the width and height lengthening factors.
#include "helpersfixture.h"

namespace {

using PaperTest = HelpersTest;

// One row of the table: a paper number and two lengthening factors go in, five sizes are expected
// back. In each row step equals (frameWidth + binding + margin) / 8, lengthened or not: paper 1 at
// widthFactor 0.25 has (1016.25 + 25 + 10) / 8 = 131.40625.
struct PaperCase {
    int paper;
    float widthFactor, heightFactor;
    float frameWidth, frameHeight, binding, margin, step;
};

TEST_F(PaperTest, PaperTableRows) {
    // The m in the width formula below is binding plus margin, so paper 2 at 0.5 gives (559 + 35)
    // * 1.5 - 35 = 856.
    const PaperCase cases[] = {
        {0, 0, 0, 1154, 821, 25, 10, 148.625F},
        {1, 0, 0, 806, 574, 25, 10, 105.125F},
        {2, 0, 0, 559, 400, 25, 10, 74.25F},
        {3, 0, 0, 390, 287, 25, 5, 52.5F},
        {4, 0, 0, 180, 287, 25, 5, 26.25F},
        // Lengthened widths: (W + m)(1 + f) - m.
        {1, 0.25F, 0, 1016.25F, 574, 25, 10, 131.40625F},
        {2, 0.5F, 0, 856, 400, 25, 10, 111.375F},
        {3, 0.25F, 0, 495, 287, 25, 5, 65.625F},
        // Heights: 594 (1 + g) - 20; factors above 1 lose whole units, 1 itself stays.
        {1, 0, 0.5F, 806, 871, 25, 10, 105.125F},
        {1, 0, 2.5F, 806, 871, 25, 10, 105.125F},
        {1, 0, 1.0F, 806, 1168, 25, 10, 105.125F},
        // A negative factor lengthens nothing.
        {1, -0.5F, -1.0F, 806, 574, 25, 10, 105.125F},
    };
    for (const PaperCase& c : cases) {
        float w = 0, h = 0, binding = 0, margin = 0, step = 0;
        cfgGetPaperSize(c.paper, c.widthFactor, c.heightFactor, w, h, binding, margin, step);
        EXPECT_FLOAT_EQ(w, c.frameWidth) << c.paper << " " << c.widthFactor;
        EXPECT_FLOAT_EQ(h, c.frameHeight) << c.paper << " " << c.heightFactor;
        EXPECT_FLOAT_EQ(binding, c.binding);
        EXPECT_FLOAT_EQ(margin, c.margin);
        EXPECT_FLOAT_EQ(step, c.step) << c.paper;
    }
}

TEST_F(PaperTest, UnknownPaperLeavesTheOutputs) {
    for (int paper : {-1, 5, 9999}) {
        // Five different starting values, so that an output which is cleared, or written in
        // another's place, fails one of the comparisons below.
        float w = 1, h = 2, binding = 3, margin = 4, step = 5;
        cfgGetPaperSize(paper, 0.0F, 0.0F, w, h, binding, margin, step);
        EXPECT_EQ(w, 1.0F);
        EXPECT_EQ(h, 2.0F);
        EXPECT_EQ(binding, 3.0F);
        EXPECT_EQ(margin, 4.0F);
        EXPECT_EQ(step, 5.0F);
    }
}

} // namespace
