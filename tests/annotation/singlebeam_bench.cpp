// Presses "全部修改" (1000) of the single-beam dialog R times with all 26 spans of the demo plan
// listed: every press writes the nine texts into every span, rebuilds the eight beams and draws
// them afresh on the plan. For timing from outside (R against 0); prints its own time of the
// presses too. Usage: singlebeam_bench [R]
#include "benchrun.h"
#include "planfixture.h"

#include "annotation/editors/bardialogs.h"
#include "annotation/plan/plannotation.h"
#include "zqmain/followdrawings.h"

#include <cstdio>
#include <vector>

namespace {

using benchrun::Milliseconds;

class SingleBeamBench : public DemoPlanTest {};

TEST_F(SingleBeamBench, ApplyAllOnEverySpan) {
    zqmain::FollowDrawings(host_);
    zqmain::NoteDrawingOpened(1, "Fbpf.T");
    FillStore();
    g_MainFbpf.m_nGradeMain = 2;
    for (int b = 1; b <= Beams(); ++b) {
        CBz_Jz& j = *g_MainFbpf.FindJz(b);
        j.m_strStirrup = "A8-200(4)";
        j.m_strTop = "4B22";
        j.m_strBottom = "4B25";
        j.m_strSideBars = "4B12";
        j.m_strSideTies = "A8-400";
    }
    LABELBEAMTEXT(0);
    std::vector<int> beams(50, 0), spans(std::size_t{50} * 50, 0);
    int listed = 0;
    for (int b = 1; b <= Beams(); ++b) {
        beams[static_cast<std::size_t>(b - 1)] = b;
        for (int s = 1; s <= static_cast<int>(ElementsOf(b).size()); ++s, ++listed)
            spans[static_cast<std::size_t>(s - 1) * 50 + static_cast<std::size_t>(b - 1)] = s;
    }
    ASSERT_EQ(listed, 26);
    SHOWSINGLEBEAMDLG(beams.data(), spans.data());
    const double start = Milliseconds();
    for (int r = 0; r < benchrun::Runs(); ++r) {
        // A changed middle bottom each time, so that every press changes the store.
        const std::string through = r % 2 == 0 ? "4B25+2B22" : "4B25+2B20";
        ASSERT_EQ(g_SingleBeamRebarDlg.UserSetText(1033, through), "");
        ASSERT_EQ(g_SingleBeamRebarDlg.UserPress(1000), "");
    }
    const double took = Milliseconds() - start;
    std::printf("%d presses of 1000 on %d spans: %.1f ms, %.2f ms a press; %zu live entities\n",
                benchrun::Runs(), listed, took,
                benchrun::Runs() > 0 ? took / benchrun::Runs() : 0.0,
                host_.FindDrawing(1)->LiveCount());
    g_SingleBeamRebarDlg.DestroyWindow();
    zqmain::ResetDrawings();
}

} // namespace

int main(int argc, char** argv) {
    return benchrun::Main(argc, argv);
}
