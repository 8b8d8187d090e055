// The in-situ annotations of a beam's spans built from the span records the design hands over,
// then the beam's collective annotation.
#include "annotation/build/buildentries.h"

#include "annotation/store/mainfbpf.h"
#include "design/results/getters.h"
#include "host/prompt.h"
#include "model/file/bridge.h"
#include "rt/strcat.h"

#include <memory>

namespace {

namespace w = fbpfword;

// The four groups of a part of the record from its first word on.
struct Layers {
    std::int32_t counts[4] = {};
    std::int32_t diameters[4] = {};
    std::int32_t through[4] = {};
};

Layers ReadLayers(const FbpfSpanRecord& r, int firstWord, bool withFlags) {
    Layers l;
    for (int k = 0; k < 4; ++k) {
        l.counts[k] = r.Word(firstWord + k);
        l.diameters[k] = r.Word(firstWord + 4 + k);
        l.through[k] = withFlags ? r.Word(firstWord + 8 + k) : 0;
    }
    return l;
}

// The grade indices select one of four letters; another index (the design's classes reach 9) is
// brought into 1..4 and named on the prompt line.
void ClampGrade(std::int32_t& grade, std::string_view what) {
    if (grade >= 1 && grade <= 4)
        return;
    const std::int32_t used = grade < 1 ? 1 : 4;
    host::ShowPrompt(rt::StrCat(what, "钢筋等级", grade, "超出1~4，按", used, "标注"));
    grade = used;
}

// The bottom bars of span i of n over its supports; a cantilever span shows the bars over its one
// support along its whole length.
void SetBottomBars(CBz_Yw& y, const FbpfSpanRecord* spans, int i, int n, bool freeStart,
                   bool freeEnd) {
    const CMain_Fbpf& store = g_MainFbpf;
    const FbpfSpanRecord& r = spans[i - 1];
    const Layers left = ReadLayers(r, w::kLeftCounts, true);
    const Layers right = ReadLayers(r, w::kRightCounts, true);
    const std::string leftText = store.FormatSupportBars(left.counts, left.diameters, left.through);
    const std::string rightText =
        store.FormatSupportBars(right.counts, right.diameters, right.through);
    y.m_strBottomThrough = CMain_Fbpf::ThroughBars(leftText, rightText);
    y.m_strBottomLeft = CMain_Fbpf::NormaliseBars(leftText);
    y.m_strBottomRight = CMain_Fbpf::NormaliseBars(rightText);
    const FbpfSpanRecord* neighbour = nullptr;
    int neighbourWord = 0;
    if (freeStart && !freeEnd && i < n) {
        neighbour = &spans[i];
        neighbourWord = w::kLeftCounts;
    } else if (!freeStart && freeEnd && i > 1) {
        neighbour = &spans[i - 2];
        neighbourWord = w::kRightCounts;
    }
    if (neighbour != nullptr) {
        const Layers l = ReadLayers(*neighbour, neighbourWord, true);
        const std::string text =
            CMain_Fbpf::NormaliseBars(store.FormatSupportBars(l.counts, l.diameters, l.through));
        y.m_strBottomLeft = y.m_strBottomRight = y.m_strBottomThrough = text;
    }
}

} // namespace

void annotation::MakeBeam(const FbpfSpanRecord* spans, const int& beam, const int& n) {
    CMain_Fbpf& store = g_MainFbpf;
    if (spans == nullptr || n <= 0)
        return;
    ClampGrade(store.m_nGradeMain, "纵筋");
    ClampGrade(store.m_nGradeStirrup, "箍筋");
    ClampGrade(store.m_nGradeFlange, "翼缘筋");
    const std::string main = store.GradeLetter(store.m_nGradeMain);
    std::int32_t tieDia = 0;
    GETLJJZJ_SGT(tieDia);

    for (std::int32_t i = 1; i <= n; ++i) {
        const FbpfSpanRecord& r = spans[i - 1];
        auto y = std::make_unique<CBz_Yw>();
        y->m_nBeam = beam;
        y->m_nSpan = i;
        y->m_nFirstElem = r.Word(w::kFirst);
        y->m_nLastElem = r.Word(w::kLast);
        y->m_nSpanLength = r.Word(w::kSpanLength);
        y->m_nTag = r.Word(w::kTag);
        y->m_nSection = r.Word(w::kSection);
        const bool freeStart = r.Word(w::kSupportStart) == 0;
        const bool freeEnd = r.Word(w::kSupportEnd) == 0;
        y->m_bCantilever = freeStart || freeEnd ? 1 : 0;

        std::int32_t width = 0, h = 0, bottomWidth = 0, flange1 = 0, flange2 = 0, value7 = 0;
        GETFBEAMDATA(y->m_nSection, width, h, bottomWidth, flange1, flange2, y->m_fBaseElev,
                     value7);

        // A span the design found no elements for carries no bars (tag 0): it gets no bar texts
        // rather than texts of zero bars.
        if (y->m_nTag != 0) {
            if (const std::int32_t d = r.Word(w::kStirrupDia); d != 0) {
                y->m_strStirrup = rt::StrCat(store.GradeLetter(store.m_nGradeStirrup), d, "-",
                                             store.m_nStirrupSpacing);
                if (width > 800)
                    y->m_strStirrup += "(6)";
                else if (width >= 350)
                    y->m_strStirrup += "(4)";
            }

            SetBottomBars(*y, spans, i, n, freeStart, freeEnd);

            const Layers mid = ReadLayers(r, w::kMidCounts, false);
            y->m_strTop = store.FormatTopBars(mid.counts, mid.diameters);

            const std::int32_t sideCount = r.Word(w::kSideCount);
            const std::int32_t sideDia = r.Word(w::kSideDia);
            if (sideCount != 0 && sideDia != 0) {
                y->m_strSideBars = rt::StrCat(sideCount, main, sideDia);
                y->m_strSideTies = rt::StrCat("A", tieDia, "-400");
            }

            // The free end of a cantilever span has no cut-off length.
            const bool cantilever = y->m_bCantilever != 0;
            if (!(cantilever && i == 1)) {
                y->m_strCutLeft1 = y->m_strCutLeft2 = rt::StrCat(r.Word(w::kCutLeft));
            }
            if (!(cantilever && i == n && i != 1)) {
                y->m_strCutRight1 = y->m_strCutRight2 = rt::StrCat(r.Word(w::kCutRight));
            }

            if (const std::int32_t d = r.Word(w::kFlangeDia); d != 0) {
                y->m_strFlangeMain = rt::StrCat(store.GradeLetter(store.m_nGradeFlange), d, "-",
                                                r.Word(w::kFlangeSpacing));
                y->m_strFlangeDist =
                    rt::StrCat("A", store.m_nFlangeDistDia, "-", store.m_nFlangeDistSpacing);
            }
        }

        std::int32_t ni = 0;
        std::int32_t nj = 0;
        GETFBSPANJDZB(beam, i, ni, nj);
        GETJDZB(ni, y->m_fX1, y->m_fY1);
        GETJDZB(nj, y->m_fX2, y->m_fY2);
        store.m_arrYw.push_back(std::move(y));
    }
    store.BuildJz(beam, n, false);
}
