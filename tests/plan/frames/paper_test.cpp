// Paper and frame sizes: the module's two frame tables and the host's paper table handed back
// unchanged.
#include "plan/frames/paper.h"

#include "cadhost/hosthelpers.h"
#include "hostguard.h"

#include <gtest/gtest.h>

namespace {

// One row of the frame table: the paper number and height factor handed to PAPSIZ, and the five
// values expected back. The height factor stands twice because PAPSIZ reads it and writes it back
// through the same argument.
struct PapsizCase {
    float paper;
    float heightFactorIn;
    float width;
    float height;
    float margin;
    float step;
    float heightFactorOut;
};

TEST(Papsiz, FramesOfTheTable) {
    // The expected step is (width + margin + 25) / 8 in each row, as (806 + 10 + 25) / 8 =
    // 105.125. The height factor stretches the frame with both margins: (574 + 20) x 1.5 - 20 =
    // 871.
    const PapsizCase cases[] = {
        {1.0F, 0.0F, 806.0F, 574.0F, 10.0F, 105.125F, 0.0F},
        {2.5F, 0.0F, 856.0F, 400.0F, 10.0F, 111.375F, 0.0F},
        // Within 0.1 of A2 the width is not lengthened.
        {1.95F, 0.0F, 559.0F, 400.0F, 10.0F, 74.25F, 0.0F},
        {2.05F, 0.0F, 559.0F, 400.0F, 10.0F, 74.25F, 0.0F},
        // The height factor is reduced below 1 in whole units and written back; 1.0 stays.
        {1.0F, 2.5F, 806.0F, 871.0F, 10.0F, 105.125F, 0.5F},
        {1.0F, 1.0F, 806.0F, 1168.0F, 10.0F, 105.125F, 1.0F},
        {3.25F, 0.0F, 495.0F, 287.0F, 5.0F, 65.625F, 0.0F},
        {0.0F, 0.0F, 1154.0F, 821.0F, 10.0F, 148.625F, 0.0F},
        {4.0F, 0.0F, 180.0F, 287.0F, 5.0F, 26.25F, 0.0F},
    };
    for (const PapsizCase& c : cases) {
        SCOPED_TRACE(c.paper);
        // The outputs start at -1, which no row expects, so a value PAPSIZ leaves unset fails its
        // check.
        float w = -1.0F, h = -1.0F, m = -1.0F, step = -1.0F, g = c.heightFactorIn;
        PAPSIZ(c.paper, w, h, m, step, g);
        EXPECT_FLOAT_EQ(w, c.width);
        EXPECT_FLOAT_EQ(h, c.height);
        EXPECT_FLOAT_EQ(m, c.margin);
        EXPECT_FLOAT_EQ(step, c.step);
        EXPECT_FLOAT_EQ(g, c.heightFactorOut);
    }
}

TEST(Papsiz, PaperOutsideTheTableKeepsTheCallersFrame) {
    float w = 100.0F, h = 50.0F, m = 0.0F, step = 0.0F, g = 0.0F;
    const float paper = 7.0F;
    PAPSIZ(paper, w, h, m, step, g);
    EXPECT_FLOAT_EQ(w, 100.0F);
    EXPECT_FLOAT_EQ(h, 50.0F);
    // The margin comes back as 5 although the paper is unknown, and the step follows from the
    // width kept: (100 + 25 + 5) / 8.
    EXPECT_FLOAT_EQ(step, 130.0F / 8.0F);
    // Neither a huge paper number nor an infinite height factor hangs or overflows.
    float huge = 1.0e30F, inf = std::numeric_limits<float>::infinity();
    PAPSIZ(huge, w, h, m, step, inf);
    EXPECT_FLOAT_EQ(w, 100.0F);
}

TEST(PapsizLm, FramesAndFactors) {
    // Here the factors stretch the frame itself, without its margins: 806 x 1.25 = 1007.5. A width
    // factor of 1 and a negative height factor come back as 0 and stretch nothing, whereas PAPSIZ
    // keeps a height factor of 1.
    struct Case {
        int paper;
        float wf, hf;
        float width, height, margin, wfOut, hfOut;
    } const cases[] = {
        {1, 0.25F, 0.0F, 1007.5F, 574.0F, 10.0F, 0.25F, 0.0F},
        {3, 1.0F, -0.5F, 390.0F, 287.0F, 5.0F, 0.0F, 0.0F},
        {5, 0.5F, 0.5F, 300.0F, 214.5F, 5.0F, 0.5F, 0.5F},
        {0, 0.0F, 0.0F, 1154.0F, 821.0F, 10.0F, 0.0F, 0.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        float w = 0.0F, h = 0.0F, m = 0.0F, wf = c.wf, hf = c.hf;
        PAPSIZ_LM(c.paper, w, h, m, wf, hf);
        EXPECT_FLOAT_EQ(w, c.width);
        EXPECT_FLOAT_EQ(h, c.height);
        EXPECT_FLOAT_EQ(m, c.margin);
        EXPECT_FLOAT_EQ(wf, c.wfOut);
        EXPECT_FLOAT_EQ(hf, c.hfOut);
    }
    // Paper 6 changes nothing, the factors included.
    float w = 1.0F, h = 2.0F, m = 3.0F, wf = 4.0F, hf = 5.0F;
    PAPSIZ_LM(6, w, h, m, wf, hf);
    EXPECT_EQ(std::vector<float>({w, h, m, wf, hf}), std::vector<float>({1, 2, 3, 4, 5}));
}

TEST(Papsizn, HandsBackTheHostsPaperTableInItsOwnOrder) {
    class Host final : public CCfgHost {
    public:
        // The host hands back the binding before the margin, PAPSIZN the margin before the
        // binding. Five different values make a swap show, hence 4 before 3 in the expected list.
        void GetPaperSize(const int& paper, const float& wf, const float& hf, float& w, float& h,
                          float& binding, float& margin, float& step) override {
            EXPECT_EQ(paper, 2);
            EXPECT_FLOAT_EQ(wf, 0.25F);
            EXPECT_FLOAT_EQ(hf, 0.5F);
            w = 1.0F;
            h = 2.0F;
            binding = 3.0F;
            margin = 4.0F;
            step = 5.0F;
        }
    } host;
    ScopedHost useHost(&host);
    float w = 0, h = 0, margin = 0, binding = 0, step = 0;
    // The outputs start at 0, so the comparison below also fails if the host is never asked and
    // its own checks never run.
    PAPSIZN(2, w, h, margin, binding, step, 0.25F, 0.5F);
    EXPECT_EQ(std::vector<float>({w, h, margin, binding, step}),
              std::vector<float>({1, 2, 4, 3, 5}));
}

} // namespace
