// Opens the table editor R times on a beam of 150 spans (the most it takes): the texts copied out
// of the store, the grid filled, the three previews drawn, the editor closed and every span handed
// back to the store. For timing from outside (R against 0); prints its own time of an opening
// too. Usage: rebartable_bench [R]
#include "annotationtest.h"
#include "benchrun.h"

#include "annotation/editors/rebartable.h"

#include <cstdio>

namespace {

using benchrun::Milliseconds;

class RebarTableBench : public StoreTest {};

TEST_F(RebarTableBench, OpenA150SpanBeam) {
    constexpr int kSpans = 150;
    CBz_Jz& j = AddJz(g_MainFbpf, 1, kSpans);
    j.m_strBottom = "4B25";
    j.m_strTop = "4B22+2B20/2B18";
    j.m_strStirrup = "A8-200(4)";
    j.m_strSideBars = "4B12";
    j.m_strSideTies = "A8-400";
    j.m_nSection = 1;
    for (int s = 1; s <= kSpans; ++s)
        AddYw(g_MainFbpf, 1, s).m_strBottomLeft = s % 2 == 0 ? "6B25" : "";
    const double start = Milliseconds();
    for (int r = 0; r < benchrun::Runs(); ++r) {
        // The close box as soon as it is open.
        ui::ScriptedDriver().QueueDialog(ui::DialogAnswer{2013, "close", {}});
        RUNREBARTABLEDLG(1, kSpans);
    }
    const double ms = Milliseconds() - start;
    if (benchrun::Runs() > 0)
        std::printf("%d openings of a %d-span beam: %.2f ms, %.2f ms each\n", benchrun::Runs(),
                    kSpans, ms, ms / benchrun::Runs());
}

} // namespace

int main(int argc, char** argv) {
    return benchrun::Main(argc, argv);
}
