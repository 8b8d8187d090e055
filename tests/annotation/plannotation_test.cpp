// The plan annotations of the demo foundation drawn from hand-made store records.
#include "planfixture.h"

#include "annotation/bzedit.h"
#include "annotation/plannotation.h"

namespace {

TEST_F(DemoPlanTest, Explore) {
    FillStore();
    auto& j = *g_MainFbpf.m_arrJz[0];
    j.m_strStirrup = "A8-200(4)";
    j.m_strBottom = "4B25";
    j.m_strTop = "4B20";
    j.m_strSideBars = "4B12";
    j.m_strSideTies = "A8";
    j.m_fRelElev = 0.2F;
    auto& y = *g_MainFbpf.m_arrYw[1];
    y.m_strBottomLeft = "6B25";
    y.m_strBottomRight = "6B25";
    y.m_strBottomThrough = "4B25";
    y.m_strTop = "4B22";
    LABELBEAMTEXT(0);
    ExportPng("explore");
    std::printf("%s", AnnotationDump().c_str());
}

} // namespace
