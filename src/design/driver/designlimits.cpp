// The code's limits that a design run reports: the clear spacing of each bar layer, the
// reinforcement ratio and the compression zone of each bar set, the shear section and the stirrup
// diameter of each element, and the crack widths left above the allowed width.
#include "design/driver/designlimits.h"

#include "design/bars/barsets.h"
#include "design/bars/midspanbars.h"
#include "design/bars/supportbars.h"
#include "design/code/barcentres.h"
#include "design/code/codeconstants.h"
#include "design/code/crackwidth.h"
#include "design/code/designvalues.h"
#include "design/code/material.h"
#include "design/results/elementdata.h"
#include "design/results/elementwarnings.h"
#include "design/results/records.h"
#include "host/prompt.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

namespace {

using design::At;
using design::BarSet;

// The kinds of these warnings; the first of each kind in a design run waits for the user.
enum Kind { BOTTOM_SPACING, TOP_SPACING, RATIO, DEPTH, SHEAR, STIRRUP, KINDS };
std::int32_t g_shown[KINDS];
// The element being checked, under which its warnings are filed.
int g_element = 0;

constexpr float kMaxRatio = 0.025f;
constexpr int kMaxStirrup = 14;       // mm
constexpr float kShearFactor = 0.25f; // of βc·fc·b·h0

// The value with d decimals (its leading zero kept).
std::string Decimals(double v, int d) {
    const std::string field = rt::FormatF(v, 16, d);
    return field.substr(std::min(field.find_first_not_of(' '), field.size()));
}

// A value and the limit it passes, each with d decimals or, where those would read the same, with
// as many more as tell them apart.
struct Apart {
    std::string value, limit;
    Apart(double v, double l, int d) {
        for (int k = d;; ++k) {
            value = Decimals(v, k);
            limit = Decimals(l, k);
            if (value != limit || k == d + 4)
                break;
        }
    }
};

std::string Where(int k, int e) {
    return design::ElementPlace(k, e);
}

void Warn(Kind kind, std::string_view text) {
    design::FileElementWarning(g_element, text);
    const std::string shown = rt::StrCat("警告信息,", text);
    design::Warn(g_shown[kind], shown.data(), static_cast<int>(shown.size()));
}

// The section of an element as the design used it, in mm.
struct Section {
    float b = 0.0f, h = 0.0f;
    float flangeWidth = 0.0f; // the bottom width
    float flange = 0.0f;      // the flange's thinner edge
};

Section SectionOf(int e) {
    const int J = design::ElementSection(e);
    Section s;
    s.b = static_cast<float>(rt::Nint(design::SectionWidth(J)));
    s.h = static_cast<float>(rt::Nint(design::SectionHeight(J)));
    if (design::IsSection(J)) {
        s.flangeWidth = At(CFBSECGJ.BEEC, J, 3);
        s.flange = std::min(At(CFBSECGJ.BEEC, J, 4), At(CFBSECGJ.BEEC, J, 5));
    }
    return s;
}

// One place of an element with its bars: the support bars lie at the bottom face, the mid-span
// bars at the top face.
struct Place {
    const char* name;
    BarSet set;
    bool top;
};

// The clear spacing of each layer of the set against the least the code allows.
void CheckLayers(const std::string& where, const Place& p, float b, int ds) {
    int C[4] = {}, D[4] = {}, R = 0;
    RR(C, D, R, p.set.N, p.set.W, p.set.I, p.set.M);
    const int groups[2][2] = {{0, 3}, {3, 4}}; // groups 1..3 the first layer, 4 the second
    for (int layer = 0; layer < 2; ++layer) {
        int n = 0, widths = 0, dmax = 0, lastD = 0, lastN = 0;
        std::string bars;
        auto flush = [&] {
            if (lastN > 0)
                rt::StrAppend(bars, bars.empty() ? "" : "+", lastN, "根", lastD, "mm");
        };
        for (int g = groups[layer][0]; g < groups[layer][1]; ++g) {
            if (C[g] <= 0 || D[g] <= 0)
                continue;
            n += C[g];
            widths += C[g] * D[g];
            dmax = std::max(dmax, D[g]);
            if (D[g] != lastD) {
                flush();
                lastD = D[g];
                lastN = 0;
            }
            lastN += C[g];
        }
        flush();
        if (n < 2)
            continue;
        const float clear = design::ClearSpacing(b, n, widths, ds);
        const float limit = design::LeastClearSpacing(dmax, p.top);
        if (clear < limit) {
            const Apart shown(clear, limit, 1);
            Warn(p.top ? TOP_SPACING : BOTTOM_SPACING,
                 rt::StrCat(where, p.name, "钢筋第", layer + 1, "排", bars, ",净距", shown.value,
                            "mm小于", shown.limit, "mm"));
        }
    }
}

// The depth of the compression zone (mm) of a tension T (N). At mid-span the flange at the
// bottom is compressed: its effective width is held to l0 / 3 and, for a flange thinner than
// 0.1 h0, to b + 12 hf.
float CompressionDepth(float T, const Section& s, bool top, float h0, float gl,
                       const design::SectionValues& v) {
    const float unit = v.alpha1 * v.fc;
    const float hf = s.flange;
    if (!top || s.flangeWidth <= s.b || hf <= 0.0f)
        return T / (unit * s.b);
    float bf = std::min(s.flangeWidth, gl / 3.0f);
    if (hf < 0.1f * h0)
        bf = std::min(bf, s.b + 12.0f * hf);
    bf = std::max(bf, s.b);
    if (T <= unit * bf * hf)
        return T / (unit * bf);
    return (T - unit * (bf - s.b) * hf) / (unit * s.b);
}

// The ratio As / (b h0) against 2.5 % and the relative depth of the compression zone of the
// tension bars alone against ξb.
void CheckRatio(const std::string& where, const Place& p, const Section& s, float gl, int ds,
                const design::SectionValues& v) {
    const float h0 = s.h - design::SetCentre(p.set, ds, p.top);
    if (h0 <= 0.0f || s.b <= 0.0f || v.fc <= 0.0f)
        return;
    const float As = design::SetArea(p.set) * 100.0f; // mm²
    const float rho = As / (s.b * h0);
    if (rho > kMaxRatio) {
        const Apart shown(rho * 100.0, kMaxRatio * 100.0, 1);
        Warn(RATIO, rt::StrCat(where, p.name, "配筋率", shown.value, "%大于", shown.limit, "%"));
    }
    const float xi = CompressionDepth(v.fy * As, s, p.top, h0, gl, v) / h0;
    if (xi > v.xib) {
        const Apart shown(xi, v.xib, 3);
        Warn(DEPTH,
             rt::StrCat(where, p.name, "相对受压区高度", shown.value, "大于界限值", shown.limit));
    }
}

void CheckElement(int k, int e, const design::SectionValues& v) {
    const Section s = SectionOf(e);
    if (s.b <= 0.0f || s.h <= 0.0f)
        return;
    const std::string where = Where(k, e);
    const float gl = At(CFBSPAN.GL, e);
    const BarSet start = design::SupportSet(e, 1);
    // A support that the previous element's far end shares was named with that element.
    const int prev = std::abs(design::Prevseg(e));
    const bool shared =
        prev >= 1 && prev <= design::kMaxElements && design::SupportSet(prev, 2) == start;
    const Place places[3] = {{"左支座", start, false},
                             {"跨中", design::MidSet(e), true},
                             {"右支座", design::SupportSet(e, 2), false}};
    // A support's bars stand inside the thicker stirrup of the two elements that share it.
    const int spacingStirrups[3] = {design::SupportStirrup(e, 1), At(CFBGJ.STIRD, e),
                                    design::SupportStirrup(e, 2)};
    for (int i = shared ? 1 : 0; i < 3; ++i) {
        const Place& p = places[i];
        if (p.set.N <= 0 || p.set.I < 1 || p.set.I > 12)
            continue;
        CheckLayers(where, p, s.b, spacingStirrups[i]);
        CheckRatio(where, p, s, gl, At(CFBGJ.STIRD, e), v);
    }
    // The shear section's effective depth from the deeper of the two support bar centroids.
    const float h0 = s.h - std::max(design::SetCentre(start, At(CFBGJ.STIRD, e), false),
                                    design::SetCentre(places[2].set, At(CFBGJ.STIRD, e), false));
    const float vmax =
        std::max(std::abs(At(CFBDESIGN.VEND, e, 1)), std::abs(At(CFBDESIGN.VEND, e, 2)));
    const float limit = kShearFactor * v.betaC * v.fc * s.b * h0 / 1000.0f;
    if (h0 > 0.0f && vmax > limit) {
        const Apart shown(vmax, limit, 1);
        Warn(SHEAR, rt::StrCat(where, "剪力", shown.value, "kN大于0.25βcfcbh0=", shown.limit,
                               "kN,截面过小"));
    }
    const int d = At(CFBGJ.STIRD, e);
    if (d > kMaxStirrup)
        Warn(STIRRUP, rt::StrCat(where, "箍筋直径", d, "mm大于", kMaxStirrup, "mm"));
}

// Appends the widths of e above the allowed width to the list.
void WidthsAbove(int k, int e, std::string& list) {
    const float wlim = CFBSECGJ.WLIM;
    float mid = 0.0f, start = 0.0f, end = 0.0f, unused = 0.0f;
    CRACKGJUL(e, 0, mid, unused);
    CRACKGJUL(e, 1, start, end);
    const struct {
        bool computed;
        float w;
        const char* name;
    } widths[3] = {{design::SupportEndWidthComputed(e, 1), start, "左支座"},
                   {design::MidSpanWidthComputed(e), mid, "跨中"},
                   {design::SupportEndWidthComputed(e, 2), end, "右支座"}};
    for (const auto& w : widths) {
        if (!w.computed || w.w <= wlim)
            continue;
        const Apart shown(w.w, wlim, 3);
        rt::StrAppend(list, list.empty() ? "" : ", ", Where(k, e), w.name, shown.value);
        design::FileElementWarning(
            e, rt::StrCat(w.name, "裂缝宽度", shown.value, "mm大于", shown.limit, "mm"));
    }
}

} // namespace

namespace design {

SectionValues SectionValuesOf(int grade, int barClass) {
    SectionValues v;
    float ft = 0.0f, fck = 0.0f, ftk = 0.0f, ec = 0.0f;
    const auto fcuk = static_cast<float>(grade);
    MATERIAL_PARAMETER_GBJ10(fcuk, v.fc, ft, fck, ftk, ec);
    float fy = 0.0f, fyk = 0.0f, es = 0.0f;
    EFG(barClass, fy, fyk, es);
    v.fy = fy / 1000.0f;
    float beta1 = 0.0f, ecu = 0.0f, e0 = 0.0f, n = 0.0f, r = 0.0f;
    GET_XIB_ARFA_BATA_GBJ10(fcuk, v.fy, es, v.xib, v.alpha1, v.betaC, beta1, ecu, e0, n, r);
    return v;
}

void ClearWarnings() {
    std::fill(std::begin(CFBCTRL.NWARN), std::end(CFBCTRL.NWARN), 0);
    std::fill(std::begin(g_shown), std::end(g_shown), 0);
    ClearElementWarnings();
}

void ReportDesignLimits() {
    // At start-up nothing is shown, but the warnings are filed for the design report all the same.
    const bool silent = CFBCTRL.IDESMODE == 13;
    const SectionValues v = SectionValuesOf(CFBCTRL.IR_, CFBCTRL.IG0_);
    const int lines = std::clamp(CFBCTRL.NZX_ + CFBCTRL.NYH_, 0, kMaxBeamGroups);
    const int nb = std::clamp(CFBCTRL.NB_, 0, kMaxElements);
    std::string widths;
    for (int k = 1; k <= lines; ++k) {
        const int n = std::clamp(std::abs(Beamseg(k, 0)), 0, kMaxSpans);
        for (int m = 1; m <= n; ++m) {
            const int e = std::abs(Beamseg(k, m));
            if (e < 1 || e > nb || Elkind(e) > 2)
                continue;
            g_element = e;
            CheckElement(k, e, v);
            if (CrackSelectionOn())
                WidthsAbove(k, e, widths);
        }
    }
    g_element = 0;
    if (!widths.empty() && !silent)
        host::ShowPrompt(rt::StrCat("裂缝宽度超过允许值", CFBSECGJ.WLIM, "mm: ", widths));
}

} // namespace design
