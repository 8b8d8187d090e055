// The load bridge on the demo: node loads of the additional, QOL and QX sources at every plan
// node and line loads along the grid segments, stored through the bridge as the numeric routines
// store them, sorted, and listed node by node and segment by segment with their labels; the
// listing is compared with its golden.
#include "demoplanhost.h"
#include "golden.h"

#include "design/loads/loadbridge.h"
#include "model/stores/gridsegstore.h"
#include "results/loads/loadlabels.h"
#include "rt/strcat.h"
#include "rt/text.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DemoLoads = DemoPlanHost;

template <int N> void AppendValues(std::string& out, const float (&v)[N]) {
    for (float x : v)
        rt::StrAppend(out, " ", golden::Real(x, 2));
}

// One line per record of the range: its key, label and values.
template <int N, class Get> void AppendRange(std::string& out, int first, int count, Get get) {
    for (int index = first; index < first + count; ++index) {
        int key = 0;
        float v[N] = {};
        get(index, key, v);
        rt::StrAppend(out, "  ", key, " ", rt::GbkToUtf8(results::GetLoadLabel(key)), " |");
        AppendValues(out, v);
        out += '\n';
    }
}

TEST_F(DemoLoads, LoadsListedWithTheirLabelsMatchTheirGolden) {
    ASSERT_NE(DrawPlan(), nullptr);
    const int nodes = CXY_PM_FDT.nodeCount;
    const int segments = g_GridSegmentStore.Count();
    ASSERT_GT(nodes, 0);
    ASSERT_GT(segments, 0);

    // Stored from the last node down and the highest key first, so that the listing shows the
    // sorting; QOL's dead load is given twice and adds up. Values in kN and kN·m: q1 the axial
    // force, q2 and q3 the moments, q4 and q5 the shears; stored as c0 = q3, c1 = q1, c2 = q2.
    for (int n = nodes; n >= 1; --n) {
        const auto f = static_cast<float>(n);
        ADDLOADSDATA(5, 3, 2.0F, 0.5F * f, 0.0F, 1.0F, 0.0F, n);
        ADDLOADSDATA(4, 2, 20.0F + f, 1.0F, 0.0F, 0.0F, 0.0F, n);
        ADDLOADSDATA(4, 1, 100.0F + f, 0.0F, 3.0F, 0.0F, 0.5F, n);
        ADDLOADSDATA(1, 1, 10.0F, 0.0F, 0.0F, 0.0F, 0.0F, n);
        ADDLOADSDATA(4, 1, 50.0F, 0.0F, 0.0F, 0.0F, 0.0F, n);
    }
    // Every other grid segment carries loads, so that some nodes have none around them.
    for (int s = segments; s >= 1; s -= 2) {
        const auto f = static_cast<float>(s);
        ADDLINELOADSDATA(5, 4, 1.5F, 0.0F, 0.0F, s);
        ADDLINELOADSDATA(4, 1, 30.0F + f, 31.0F + f, 6000.0F, s);
        ADDLINELOADSDATA(1, 1, 5.0F, 5.0F, 0.0F, s);
    }
    SORTLOADDATA();
    SORTLINELOADDATA();

    std::string out =
        rt::StrCat("node loads ", NUMBEROFTYPENODELOAD(), ", line loads ", NUMBEROFTYPELINELOAD(),
                   ", additional loads ", IFHAVEAPPNODELOAD(), " ", IFHAVEAPPLINELOAD(), "\n");
    for (int n = 1; n <= nodes; ++n) {
        int first = 0, count = 0;
        GETLOADNUMBYNODENUM(n, first, count);
        rt::StrAppend(out, "node ", n, " (first ", first, ", ", count,
                      "), line load around: ", IHAVENETLOADAROUNDNODE(n), "\n");
        AppendRange<5>(out, first, count,
                       [](int i, int& key, float* v) { GETLOADDATABYNUM(i, key, v); });
    }
    for (int s = 1; s <= segments; ++s) {
        int first = 0, count = 0;
        GETLINELOADNUMBYMESHNUM(s, first, count);
        const model::GridSeg seg = g_GridSegmentStore.At(s);
        rt::StrAppend(out, "segment ", s, " (nodes ", seg.nodeI, "-", seg.nodeJ, "; first ", first,
                      ", ", count, ")\n");
        AppendRange<3>(out, first, count,
                       [](int i, int& key, float* v) { GETLINELOADDATABYNUM(i, key, v); });
    }
    EXPECT_TRUE(
        golden::MatchesGolden(out, testpaths::SourceDir() / "tests/orva/golden/demoloads.txt"));

    DELNODELOADDATA(0);
    DELLINELOADDATA(0);
    EntryPoint(HOST_UNLOAD, nullptr);
}

} // namespace
