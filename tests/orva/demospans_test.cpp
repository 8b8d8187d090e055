// The demo's continuous beams and spans: the demo started on, its plan drawn, its design run on
// derived results, the beams and spans built, and "LIANLIANG" writing their numbers onto the plan;
// the plan with the numbers is exported to look at.
#include "design/beams/spans.h"
#include "design/driver/driver.h"
#include "design/results/readresults.h"
#include "design/results/records.h"

#include "../cadhost/ezdxfrun.h"
#include "cadhost/export.h"
#include "demoplanhost.h"
#include "derivefixture.h"
#include "model/file/bridge.h"
#include "resultsfixture.h"
#include "rt/strcat.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using design::At;

class DemoSpans : public DemoPlanHost {
protected:
    void TearDown() override { EntryPoint(HOST_UNLOAD, nullptr); }

    // The demo started on, its plan drawn, its derived results written, the design run as
    // "DRAWFBGJBZ" runs it and the beams and spans built.
    cadhost::CDrawing* Prepare() {
        fixtures::WriteResults(fixtures::DeriveResults(DemoModel(), fixtures::DeriveOptions{}),
                               ".");
        cadhost::CDrawing* plan = DrawPlan();
        RD_EFDATA();
        int cancel = -1;
        KUB_MYMAIN(12, cancel);
        EXPECT_EQ(cancel, 0);
        DUIWEI();
        return plan;
    }
};

} // namespace

TEST_F(DemoSpans, EightBeamsOfTwentySixSpansNumberedOnThePlan) {
    cadhost::CDrawing* plan = Prepare();
    ASSERT_NE(plan, nullptr);
    // Axes A to D, then 1 to 4; A and 1 have a cantilever span at one end.
    ASSERT_EQ(CCFBSPAN.NCFB, 8);
    std::vector<int> spans;
    for (int b = 1; b <= 8; ++b)
        spans.push_back(At(CCFBSPAN.NCFBSPAN, b));
    EXPECT_EQ(spans, (std::vector<int>{4, 3, 3, 3, 4, 3, 3, 3}));

    const std::size_t before = plan->Size();
    EXPECT_EQ(RunPluginCommand("LIANLIANG"), 0);
    // Per span its label and its one component's number; the start-up numbered the components
    // along the axes in the order of the beams.
    std::vector<std::string> texts, want;
    for (std::size_t i = before; i < plan->Size(); ++i)
        texts.emplace_back(plan->Text(plan->At(i)));
    for (int b = 1, c = 1; b <= 8; ++b)
        for (int s = 1; s <= spans[static_cast<std::size_t>(b - 1)]; ++s, ++c) {
            want.push_back(rt::StrCat(b < 10 ? "  " : " ", b, "- ", s));
            want.push_back(rt::StrCat(c < 10 ? "  " : " ", c));
        }
    ASSERT_EQ(texts, want);
    // The label on one side of the beam's outline (half its bottom width off the axis), the
    // number on the other, both between the span's end nodes and along the beam.
    for (int b = 1, k = 0; b <= 8; ++b)
        for (int s = 1; s <= spans[static_cast<std::size_t>(b - 1)]; ++s, k += 2) {
            SCOPED_TRACE(want[static_cast<std::size_t>(k)]);
            const int ni = At(CCFBSPAN.ICFBSPAN, 10, b, s), nj = At(CCFBSPAN.ICFBSPAN, 11, b, s);
            const float xi = CXY_PM_FDT.xy[ni - 1][0], yi = CXY_PM_FDT.xy[ni - 1][1];
            const float length =
                std::hypot(CXY_PM_FDT.xy[nj - 1][0] - xi, CXY_PM_FDT.xy[nj - 1][1] - yi);
            const float ux = (CXY_PM_FDT.xy[nj - 1][0] - xi) / length;
            const float uy = (CXY_PM_FDT.xy[nj - 1][1] - yi) / length;
            int width = 0, h = 0, bottom = 0, f1 = 0, f2 = 0, v7 = 0;
            float elevation = 0.0F;
            GETFBEAMDATA(At(CCFBSPAN.ICFBSPAN, 3, b, s), width, h, bottom, f1, f2, elevation, v7);
            float across[2], along[2];
            for (int t = 0; t < 2; ++t) {
                const cadhost::Entity& e = plan->At(before + static_cast<std::size_t>(k + t));
                const auto v = plan->Values(e);
                along[t] = (v[0] - xi) * ux + (v[1] - yi) * uy;
                across[t] = -(v[0] - xi) * uy + (v[1] - yi) * ux;
                EXPECT_NEAR(v[4], std::fabs(uy) > 0.5F ? 90.0F : 0.0F, 0.01F);
                EXPECT_EQ(plan->Attr(e).colour, 12);
            }
            EXPECT_NEAR(std::fabs(across[0]), 0.5F * static_cast<float>(bottom), 1.0F);
            EXPECT_NEAR(across[0], -across[1], 1.0F);
            for (float a : along) {
                EXPECT_GT(a, 0.0F);
                EXPECT_LT(a, length);
            }
        }
    std::string error;
    EXPECT_TRUE(cadhost::ExportDrawing(host_, *plan,
                                       (testpaths::BinDir() / "demospans.png").string(), error))
        << error;
    // The DXF is kept beside the picture; an independent reader finds the 52 numbers in it.
    const std::filesystem::path dxf = testpaths::BinDir() / "demospans.dxf";
    ASSERT_TRUE(cadhost::ExportDrawing(host_, *plan, dxf.string(), error)) << error;
    if (!ezdxfrun::HasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const auto out = ezdxfrun::Run(R"(import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print("AUDIT", len(d.audit().errors))
t = [e.dxf.text for e in d.modelspace().query("TEXT")]
print("LABELS", sum(1 for x in t if "-" in x and x.replace("-", "").replace(" ", "").isdigit()))
print("LAST", "  8- 3" in t, " 26" in t)
)",
                                   dxf);
    EXPECT_EQ(out, (std::vector<std::string>{"AUDIT 0", "LABELS 26", "LAST True True"}));
}
