// The span annotation records: for every span of every continuous beam the elements that make it
// up, the support, mid-span, stirrup, side and flange bars chosen from them, the supports shared
// by neighbouring spans made equal, and the table of the beam handed to the annotation store.
#include "design/beams/spanrecords.h"

#include "design/bars/elementbars.h"
#include "design/beams/lengths.h"
#include "design/beams/spans.h"
#include "design/results/records.h"
#include "host/constants.h"
#include "host/handovers.h"
#include "host/prompt.h"
#include "model/file/bridge.h"
#include "model/stores/componentkind.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <array>
#include <limits>

using design::At;

namespace {

namespace w = fbpfword;

// The table of one beam's span records; kept from one call to the next.
std::array<FbpfSpanRecord, design::kMaxSpans> g_spanTable{};

bool IsElement(int e) {
    return e >= 1 && e <= std::min(CFBCTRL.NB_, design::kMaxElements);
}

} // namespace

void design::SplitBrokenGroups() {
    for (int g = 1; g <= CFBSPAN.IZH_ && g <= design::kMaxBeamGroups; ++g) {
        const int count = At(CFBSPAN.IGROP, g, 3);
        const int firstElem = At(CFBSPAN.IGROP, g, 1);
        for (int j = 1; j <= count - 1; ++j) {
            const int e1 = firstElem + j - 1;
            if (!IsElement(e1) || !IsElement(e1 + 1))
                break;
            if (At(CFBSPAN.IBEM1, e1, 3) == At(CFBSPAN.IBEM1, e1 + 1, 2))
                continue;
            if (CFBSPAN.IZH_ >= design::kMaxBeamGroups) {
                host::ShowPrompt(rt::StrCat("梁组数超过", design::kMaxBeamGroups, "，第", g,
                                            "组在单元", e1, "处断开而未拆分"));
                return;
            }
            const int m = ++CFBSPAN.IZH_;
            At(CFBSPAN.IGROP, m, 3) = count - j;
            At(CFBSPAN.IGROP, m, 2) = At(CFBSPAN.IGROP, g, 2);
            At(CFBSPAN.IGROP, m, 1) = e1 + 1;
            At(CFBSPAN.IGROP, m, 4) = At(CFBSPAN.IGROP, g, 4);
            At(CFBSPAN.IGROP, m, 5) = At(CFBSPAN.IGROP, g, 5);
            At(CFBSPAN.IGROP, g, 3) = j;
            At(CFBSPAN.IGROP, g, 2) = e1;
            break;
        }
    }
}

namespace {

// The element of the span with the largest support area, walked from one end (step +1 from the
// first element, -1 from the last) until the elements passed cover the span's length; the first
// met wins a tie.
int SupportSource(int from, int to, int step, int spanLength, bool leftSupport) {
    int best = from;
    float bestArea = -std::numeric_limits<float>::infinity();
    int length = 0;
    for (int e = from; step > 0 ? e <= to : e >= to; e += step) {
        if (e != from)
            length = rt::Int(static_cast<float>(length) + At(CFBSPAN.GL, e - step));
        if (spanLength <= length)
            break;
        float left = 0;
        float right = 0;
        FBEAMZHIZUO1(e, left, right);
        const float area = leftSupport ? left : right;
        if (area > bestArea) {
            bestArea = area;
            best = e;
        }
    }
    return best;
}

// Words from `word` on: counts, diameters and, with flags, the through flags of four groups.
void PutGroups(FbpfSpanRecord& r, int word, const int* c, const int* d, const int* f) {
    for (int k = 0; k < 4; ++k) {
        r.Word(word + k) = c[k];
        r.Word(word + 4 + k) = d[k];
        if (f != nullptr)
            r.Word(word + 8 + k) = f[k];
    }
}

// Words 90..96 from the span table, and the span's first and last plan component.
void PutSpanTableWords(FbpfSpanRecord& r, int b, int s, int c1, int c2) {
    static constexpr int kTableWords[][2] = {{4, w::kSpanLength},      {3, w::kSection},
                                             {5, w::kOffset},          {6, w::kSupportWidthStart},
                                             {7, w::kSupportWidthEnd}, {8, w::kSupportStart},
                                             {9, w::kSupportEnd}};
    for (const auto& [from, to] : kTableWords)
        r.Word(to) = At(CCFBSPAN.ICFBSPAN, from, b, s);
    r.Word(w::kFirst) = c1;
    r.Word(w::kLast) = c2;
}

// The bars of span s of beam b from its elements first..last.
void FillSpan(FbpfSpanRecord& r, int first, int last) {
    const int spanLength = r.Word(w::kSpanLength);
    const int eL = SupportSource(first, last, 1, spanLength, true);
    const int eR = SupportSource(last, first, -1, spanLength, false);

    int eM = 0;
    float midArea = 0;
    int stirrup = 0;
    int sideCount = 0;
    int sideDia = 0;
    long long sideProduct = 0;
    for (int e = first; e <= last; ++e) {
        int c[4];
        int d[4];
        int groups = 0;
        float area = 0;
        FBEAMKUAZHONG(e, c, d, groups, area);
        // Only an element with mid-span bars is a source: with none, the words stay 0.
        if (area > midArea) {
            midArea = area;
            eM = e;
        }
        int dia = 0;
        FBEAMGUJIN(e, dia);
        stirrup = std::max(stirrup, dia);
        int n = 0;
        FBEAMYAOJIN(e, n, dia);
        const long long product = static_cast<long long>(n) * dia * dia;
        if (product > sideProduct) {
            sideProduct = product;
            sideCount = n;
            sideDia = dia;
        }
    }

    if (eM != 0) {
        int c[4];
        int d[4];
        int groups = 0;
        float area = 0;
        FBEAMKUAZHONG(eM, c, d, groups, area);
        PutGroups(r, w::kMidCounts, c, d, nullptr);
    }
    int cl[4], dl[4], fl[4], cr[4], dr[4], fr[4];
    FBEAMZHIZUO(eL, cl, dl, fl, cr, dr, fr);
    PutGroups(r, w::kLeftCounts, cl, dl, fl);
    FBEAMZHIZUO(eR, cl, dl, fl, cr, dr, fr);
    PutGroups(r, w::kRightCounts, cr, dr, fr);

    int flangeDia = 0;
    int flangeSpacing = 0;
    FBEAMYIYUAN(first, flangeDia, flangeSpacing);
    r.Word(w::kFlangeDia) = flangeDia;
    r.Word(w::kFlangeSpacing) = flangeSpacing;
    r.Word(w::kStirrupDia) = stirrup;
    r.Word(w::kSideCount) = sideCount;
    r.Word(w::kSideDia) = sideDia;
    r.Word(w::kCutLeft) = At(CFBGJ.LCUT, first, 2);
    r.Word(w::kCutRight) = At(CFBGJ.LCUT, last, 5);
}

} // namespace

void design::MakeSpanRecords(int b, int n, FbpfSpanRecord* table) {
    for (int s = 1; s <= n; ++s) {
        FbpfSpanRecord& r = table[s - 1];
        const int c1 = At(CCFBSPAN.ICFBSPAN, 1, b, s);
        const int c2 = At(CCFBSPAN.ICFBSPAN, 2, b, s);
        int first = 0;
        int last = 0;
        FBEAMDUAN_DY(b, c1, c2, first, last);
        // Every bar word starts from 0; a span without its elements keeps them so (tag 0) rather
        // than the bars of a span of another beam.
        std::fill(std::begin(r.words), std::end(r.words), 0);
        PutSpanTableWords(r, b, s, c1, c2);
        if (first == 0 || last == 0) {
            host::ShowPrompt(rt::StrCat("连续梁", b, "第", s, "跨(构件", c1, "-", c2,
                                        ")找不到对应的计算单元，不标注配筋"));
            continue;
        }
        // A beam the design refused has no bars to write: its spans keep tag 0, so the plan
        // names the beam and writes no bar text for it.
        if (design::ElementRefused(first) || design::ElementRefused(last))
            continue;
        r.Word(w::kTag) = 1;
        FillSpan(r, first, last);
    }
    // Over a shared support both spans show the bars of larger area.
    for (int s = 1; s < n; ++s) {
        int* right = &table[s - 1].Word(w::kRightCounts);
        int* left = &table[s].Word(w::kLeftCounts);
        CHANGJDGJ(right, right + 4, right + 8, left, left + 4, left + 8);
    }
    // A cantilever end span shows the mid-span bars of its neighbour.
    if (n > 1) {
        const auto copyMid = [](FbpfSpanRecord& to, const FbpfSpanRecord& from) {
            std::copy_n(from.words + w::kMidCounts - 1, 8, to.words + w::kMidCounts - 1);
        };
        FbpfSpanRecord& firstSpan = table[0];
        if (firstSpan.Word(w::kSupportStart) == 0 && firstSpan.Word(w::kSupportEnd) != 0)
            copyMid(firstSpan, table[1]);
        FbpfSpanRecord& lastSpan = table[n - 1];
        if (lastSpan.Word(w::kSupportStart) != 0 && lastSpan.Word(w::kSupportEnd) == 0)
            copyMid(lastSpan, table[n - 2]);
    }
}

void CHANGJDGJ(int* C1, int* D1, int* F1, int* C2, int* D2, int* F2) {
    const auto area = [](const int* c, const int* d) {
        float a = 0;
        for (int k = 0; k < 4; ++k)
            a += static_cast<float>(c[k]) * static_cast<float>(d[k]) * static_cast<float>(d[k]) *
                 host::kPiFourPlaces / 4.0F;
        return a;
    };
    const float a1 = area(C1, D1);
    const float a2 = area(C2, D2);
    if (a2 > a1) {
        std::copy_n(C2, 4, C1);
        std::copy_n(D2, 4, D1);
        F1[0] = F2[0];
    } else if (a2 < a1) {
        std::copy_n(C1, 4, C2);
        std::copy_n(D1, 4, D2);
        F2[0] = F1[0];
    }
}

void FBEAMDUAN_DY(const int& b, const int& c1, const int& c2, int& first, int& last) {
    first = last = 0;
    if (b < 1 || b > design::kMaxBeamGroups)
        return;
    int rec1[5] = {};
    int rec2[5] = {};
    GETENTITYDATA(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), c1, rec1);
    GETENTITYDATA(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), c2, rec2);
    const int a1 = rec1[1], a2 = rec1[2], b1 = rec2[1], b2 = rec2[2];
    const int hi = std::max({a1, a2, b1, b2});
    const int lo = std::min({a1, a2, b1, b2});
    const auto sameEnds = [](int u, int v, int p, int q) {
        return (u == p && v == q) || (u == q && v == p);
    };
    bool begun = false;
    for (int e = At(CFBSPAN.IGROP, b, 1); e <= At(CFBSPAN.IGROP, b, 2); ++e) {
        if (!IsElement(e))
            break;
        const int u = At(IBEMPLAN, e, 2);
        const int v = At(IBEMPLAN, e, 3);
        if (sameEnds(u, v, a1, b2) || sameEnds(u, v, hi, lo)) {
            first = last = e;
            return;
        }
        if (u == lo && v < hi) {
            first = e;
            begun = true;
        }
        if (begun && lo < u && v == hi) {
            last = e;
            return;
        }
        if (sameEnds(u, v, a1, a2))
            first = e;
        if (sameEnds(u, v, b1, b2))
            last = e;
    }
}

extern "C" void GETBEAMGJ(const int& mode) {
    design::SplitBrokenGroups();
    DUIWEI();
    if (mode == 13)
        return;
    // The beams the build numbered: it said where the groups exceeded the room for beams, and it
    // keeps every beam within the room for spans.
    const int beams = std::clamp(CCFBSPAN.NCFB, 0, design::kMaxBeams);
    for (int b = 1; b <= beams; ++b) {
        const int n = std::clamp(At(CCFBSPAN.NCFBSPAN, b), 0, design::kMaxSpans);
        if (n == 0)
            continue;
        design::MakeSpanRecords(b, n, g_spanTable.data());
        MAKEFBPFBEAM(g_spanTable.data(), b, n);
    }
    GROUPFBPFBEAMS();
    SETFBPFBASEELEV();
}
