// The strip-footing section detail: the entry of the section table, the composition of the
// detail, the cut wall above the footing, the footing outlines and the cushion under them.
#include "plan/stripdetail/detailparts.h"

#include "drawkit/dimensions.h"
#include "drawkit/dimvars.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "plan/dims/numberplaces.h"
#include "rt/strcat.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

extern "C" {
__attribute__((visibility("default"))) plan::DetailDimsRecord CDETAILDIMS{};
}

namespace plan::stripdetail {

float DetailScale() {
    return CPAPERPARA.detailScale;
}

void DetailDim(float x1, float y1, float x2, float y2, float off, int placement) {
    DIM(x1, y1, x2, y2, off, CDETAILDIMS.d2, CDETAILDIMS.d3, 0, placement, DetailScale());
}

bool ReadRingSection(int number, RingSection& r) {
    r = RingSection{};
    if (number <= 0)
        return false;
    GETQBEAMDATA(number, r.b, r.h, r.bars, r.stirrups, r.top);
    return r.b > 0 && r.h > 0 && std::isfinite(r.top);
}

} // namespace plan::stripdetail

namespace {

using namespace plan::stripdetail;

// Top elevation (m) of ring beam k (0 or 1) of the detail, false when there is none.
bool RingTop(const int* iql, int k, float& top) {
    RingSection r;
    if (iql[k] <= 0 || !ReadRingSection(iql[k], r))
        return false;
    top = r.top;
    return true;
}

// The rows of the model's section table. Another list's length is not known here: reading it
// as if it had the table's room could run past its end, so it has no row to draw.
int TableRows(const int (*list)[6]) {
    if (list == CPROJECT.stripSectionTable)
        return std::clamp(CPROJECT.stripSectionRows, 0, model::kMaxStripSectionRows);
    return 0;
}

} // namespace

void HTJPM(const int& i, const int (*list)[6]) {
    if (list == nullptr || i < 1 || i > TableRows(list))
        return;
    const int* entry = list[i - 1];
    const float s = DetailScale();
    std::array<int, 2> iql{entry[2], entry[4]};
    std::array<float, 2> xql{static_cast<float>(entry[3]), static_cast<float>(entry[5])};
    // A ring section that does not exist is no ring beam; a second one alone becomes the first.
    RingSection ring;
    for (std::size_t k = 0; k < 2; ++k) {
        if (iql[k] != 0 && !ReadRingSection(iql[k], ring))
            iql[k] = 0;
    }
    if (iql[0] == 0 && iql[1] != 0) {
        std::swap(iql[0], iql[1]);
        std::swap(xql[0], xql[1]);
    }
    const float xa = static_cast<float>(entry[1]);

    std::array<float, model::kTjParamCount> wa{};
    GETTJSECWA(entry[0], wa.data());
    const int kind = RoundedKind(wa.data());
    if ((kind == 1 || kind == 2) && wa[6] > 999.0F)
        wa[6] /= 1000.0F;
    wa[2] *= 1000.0F;

    // The outline step replaces the model's step code with the section's own.
    const float savedZq = CZQDAT.brickStepCode;
    const float savedProject = CPROJECT.brickStepCode;
    DRAWTJDETAIL(xa, iql.data(), wa.data(), s, i, xql.data());
    CZQDAT.brickStepCode = savedZq;
    CPROJECT.brickStepCode = savedProject;
}

void DRAWTJDETAIL(const float& xa, const int* iql, const float* wa, const float& sc, const int& i,
                  const float* xql) {
    if (!std::isfinite(sc) || sc <= 0.0F) {
        host::ShowMessage(rt::StrCat("条基详图的比例 1:", sc, " 不是正数, 详图未画"));
        return;
    }
    const int kind = RoundedKind(wa);
    if (kind < 1 || kind > 7)
        return;
    const PenScope pen;
    CPAPERPARA.detailScale = sc;
    CDETAILDIMS = {2.0F * sc, 5.0F * sc, 2.0F * sc};
    // COUNT_TJ_DATA may write element 16 (a kind-3 foot's half width).
    std::array<float, model::kTjParamCount> work{};
    std::copy_n(wa, model::kTjParamCount, work.begin());

    std::array<float, plan::kDetailOutlinePoints> x{};
    std::array<float, plan::kDetailOutlinePoints> y{};
    int n = 0;
    float xd = 0.0F;
    float yt = 0.0F;
    COUNT_TJ_DATA(xd, n, x.data(), y.data(), work.data(), yt);
    float yw = 0.0F;
    float yb = 0.0F;
    DRAWWALLOFTJ(work.data(), yt, yw, yb, iql);
    DRAW_FANGJIAO(n, x.data(), y.data(), work.data());
    if (kind == 5 || kind == 7)
        DRAW_MAOSHI(n, x.data(), y.data(), work.data());
    float xl = 0.0F;
    float xr = 0.0F;
    DRAW_DIANCENG(work.data(), xl, xr);
    if (kind == 3 || kind == 4 || kind == 7)
        HTJPM2(work.data(), sc, kind);
    DRAWAXIS(kind, xa, xl, xr, yw, i);
    int tl = 0;
    int tr = 0;
    GETPOLYTOPNO(n, y.data(), tl, tr);
    DIM_DCFJWALL(xd, y.data(), tl, work.data(), xa, yt, iql);
    DRAW_BIAOGAO(xd, y.data(), tl, work.data(), yw, yt, iql);
    if (iql[0] != 0)
        HUAQL(work[2], sc, iql, -xd, yb, yw - 200.0F, xql);
}

float WALLCUTLENGTH(const float& zb, const float& yt, const int& /*kind*/, const int* iql) {
    float l = yt;
    float top = 0.0F;
    if (iql[1] > 0 && RingTop(iql, 1, top))
        l = std::max(l, 1000.0F * top - zb);
    const float depth = -(l + zb);
    return depth > 1200.0F ? depth - 1200.0F : 0.0F;
}

namespace {

// The wall's faces: the outer ones at +-hw, and for a wall of two leaves the inner ones.
struct WallFaces {
    float a = 0.0F, b = 0.0F; // left and right leaf
    bool twoLeaves = false;
    // The faces from one height to another; none when the two heights are one (a wall that
    // ends on the footing's top).
    void Lines(float hw, float from, float to) const {
        if (from == to)
            return;
        cfgDrawLine(hw, from, hw, to);
        cfgDrawLine(-hw, from, -hw, to);
        if (twoLeaves) {
            cfgDrawLine(hw - b, from, hw - b, to);
            cfgDrawLine(a - hw, from, a - hw, to);
        }
    }
    // Across the wall at height y: the whole width, or each leaf.
    void Across(float hw, float y) const {
        if (twoLeaves) {
            cfgDrawLine(hw, y, hw - b, y);
            cfgDrawLine(-hw, y, a - hw, y);
        } else {
            cfgDrawLine(hw, y, -hw, y);
        }
    }
    void Breaks(float hw, float y, float s) const {
        if (twoLeaves) {
            PDXIAN(-hw, a - hw, y, s);
            PDXIAN(hw - b, hw, y, s);
        } else {
            PDXIAN(-hw, hw, y, s);
        }
    }
};

} // namespace

void DRAWWALLOFTJ(const float* wa, const float& yt, float& yw, float& yb, const int* iql) {
    const float zb = At(wa, 3);
    const int kind = RoundedKind(wa);
    const float s = DetailScale();
    const float cut = WALLCUTLENGTH(zb, yt, kind, iql);
    yw = std::max(yt, std::fabs(zb)) + 200.0F - cut;
    yb = 0.0F;
    WallFaces faces;
    int middle = 0;
    int a = 0;
    int b = 0;
    float total = 0.0F;
    GETDOUBLEDATA(At(wa, 1), a, b, middle, total);
    faces.a = static_cast<float>(a);
    faces.b = static_cast<float>(b);
    // A plain wall's code holds its width as the middle layer alone (2400: 0, 240, 0): two
    // leaves are a wall with a middle layer and an outer one.
    faces.twoLeaves = middle != 0 && (a != 0 || b != 0);
    float w = 0.0F;
    float ec = 0.0F;
    GETWALLWIDTHEC(wa, w, ec, -1);
    if (w < 0.1F)
        return;
    float hw = w / 2.0F;
    const PenScope pen;
    UseLayer("条基剖面砖墙");
    float f = 0.0F;
    WALLFOOT(w, CZQDAT.brickStepCode, f);

    // yr: where the upper wall ends (the first ring beam's top, or 60 below 0.000); yq: the
    // first ring beam's bottom.
    float yr = std::max(yw - 260.0F, yt);
    float yq = yr;
    RingSection ring1;
    const bool hasRing1 = iql[0] > 0 && ReadRingSection(iql[0], ring1);
    const float e1 = 1000.0F * ring1.top;
    if (hasRing1) {
        yr = std::max(std::fabs(zb) + e1 - cut, yt);
        yq = std::max(yr - static_cast<float>(ring1.h), yt);
        if (yr <= yt)
            yr = yq = yt;
    }
    faces.Lines(hw, yw, yr);
    const bool ringAcrossDamp =
        hasRing1 && !(e1 - static_cast<float>(ring1.h) > -60.0F) && !(e1 < -60.0F);
    if (yt < std::fabs(zb) - 60.0F && !ringAcrossDamp)
        faces.Across(hw, yw - 260.0F);
    if (CZQDAT.wallAddFlag == 1) {
        cfgDrawLine(hw, yr, hw + f, yr);
        cfgDrawLine(-hw, yr, -(hw + f), yr);
        // The leaves keep their widths against the widened outer faces: the inner faces step out
        // by the same projection.
        if (faces.twoLeaves) {
            cfgDrawLine(hw - faces.b, yr, hw - faces.b + f, yr);
            cfgDrawLine(faces.a - hw, yr, faces.a - hw - f, yr);
        }
        hw += f;
    }
    if (cut == 0.0F) {
        faces.Lines(hw, yr, yt);
    } else {
        yb = (yq + yt) / 2.0F;
        float top2 = 0.0F;
        if (iql[1] > 0 && RingTop(iql, 1, top2)) {
            const float y2 = std::max(std::fabs(zb) + 1000.0F * top2, yt);
            if (y2 < yq)
                yb = (y2 + yq) / 2.0F;
        }
        faces.Lines(hw, yr, yb);
        faces.Lines(hw, yb - s, yt);
        UseLayer("基础剖断线");
        faces.Breaks(hw, yb, s);
        faces.Breaks(hw, yb - s, s);
        UseLayer("条基剖面砖墙");
    }
    if (faces.twoLeaves)
        cfgDrawLine(faces.a - hw, yt, hw - faces.b, yt);
    UseLayer("基础剖断线");
    PDXIAN(-hw, hw, yw, s);
}

namespace {

// The dimension of the 50 ledge from (x0, y0) out to the left, its line `ext` off the base's top.
// Its number, longer than the ledge, stands one text height over the line, where the top chain's
// first extension line, at the outline's first point, runs up past its own dimension line: the
// number moves to the nearest place clear of the ledge's own lines, the outline, the top chain
// (its first extension line, its line and the number over it) and the side chain's line (where
// the host puts it when none is). What else the sheet holds is not asked: a sheet's other
// details stand in their own frames.
void DimLedge(int n, const float* x, const float* y, float x0, float y0, float ext, float s) {
    constexpr float kLedge = 50.0F;
    constexpr int kDigits = 2;
    float w = 0.0F, h = 0.0F;
    plan::NumberSize(s, w, h);
    const float overshoot = CDIMVARS.DIMEXTO * std::fabs(s);
    const plan::DimShape shape = plan::ShapeOf(x0, y0, x0 - kLedge, y0, ext, CDETAILDIMS.d2,
                                               kDigits, w, h, plan::NumberPlace::MIDDLE);
    annotation::TextBox number = shape.number;
    if (static_cast<float>(kDigits) * std::fabs(w) > kLedge) {
        number.x -= number.uy * std::fabs(h);
        number.y += number.ux * std::fabs(h);
    }
    plan::Clutter clutter;
    clutter.AddLinesOf(shape, overshoot);
    float top = y[0], right = x[0];
    for (int i = 1; i < n; ++i) {
        clutter.lines.push_back({x[i - 1], y[i - 1], x[i], y[i]});
        top = std::max(top, y[i]);
        right = std::max(right, x[i]);
    }
    // The chains' lines stand d1 + d2 and a unit off the outline (DIMREPEAT): the top chain's
    // over its top from x0 on, its number above it; the side chain's left of x0 up to the top.
    const float reach = std::fabs(CDETAILDIMS.d1) + CDETAILDIMS.d2 + 1.0F;
    const float chainLine = top + reach;
    clutter.lines.push_back({x0, top, x0, chainLine + overshoot});
    clutter.lines.push_back({x0, chainLine, right, chainLine});
    const float numberTop = chainLine + 2.0F * std::fabs(h);
    clutter.texts.push_back({x0, numberTop, 1.0F, 0.0F, right - x0, numberTop - chainLine});
    clutter.lines.push_back({x0 - reach, y0 - overshoot, x0 - reach, top + overshoot});
    const std::optional<annotation::TextBox> clear =
        plan::ClearNumberBox(number, overshoot, clutter);
    if (clear) {
        DimLibraryNumberAt(x0, y0, x0 - kLedge, y0, ext, CDETAILDIMS.d2, CDETAILDIMS.d3, 0, s,
                           plan::NumberMiddle(*clear));
    } else {
        DIM(x0, y0, x0 - kLedge, y0, ext, CDETAILDIMS.d2, CDETAILDIMS.d3, 0, 2, s);
    }
}

} // namespace

void DRAW_FANGJIAO(const int& n, const float* x, const float* y, const float* wa) {
    const PenScope pen;
    UseLayer("条基剖面砖墙");
    const int kind = TruncatedKind(wa);
    if (kind != 1 && kind != 2 && kind != 3 && kind != 6)
        return;
    float w = 0.0F;
    float ec = 0.0F;
    GETWALLWIDTHEC(wa, w, ec, -1);
    const float hw = w / 2.0F;
    if ((hw <= 0.1F && At(wa, 5) >= 200.0F) || n < 1)
        return;
    int tl = 0;
    int tr = 0;
    GETPOLYTOPNO(n, y, tl, tr);
    if (At(x, tl) < -1.0F - hw && tl < n)
        ++tl;
    if (At(x, tr) > hw + 1.0F && tr > 1)
        --tr;
    cfgDrawPolyline(tl, x, y);
    const int rest = n - tr + 1;
    cfgDrawPolyline(rest, x + (tr - 1), y + (tr - 1));
    // Where a side's steps end on the wall's face below the foot's top, the face runs on
    // without a corner at the top: the joint of wall and foot is drawn across the wall there,
    // the edge that side's heights measure to.
    auto riser = [&](int k, int next) {
        return next >= 1 && next <= n && std::fabs(At(x, k) - At(x, next)) < 0.5F;
    };
    if (tl < tr && (riser(tl, tl - 1) || riser(tr, tr + 1)))
        cfgDrawLine(At(x, tl), At(y, tl), At(x, tr), At(y, tr));
    const float s = DetailScale();
    DIMPOLYSECTION(n, x, y, s);
    if (kind == 3) {
        const float xr0 = At(wa, 2) / 2.0F + ec;
        // The base's ledge beside the foot measured where it is, on the base's top, the
        // dimension line above the foot as before.
        const float rise = At(y, tl) - At(y, 1);
        DimLedge(n, x, y, At(x, 1), At(y, 1), -(s / 2.0F + rise), s);
        DetailDim(xr0, At(y, 1), xr0, At(y, tl), -CDETAILDIMS.d1, 0);
    }
}

void DRAW_MAOSHI(const int& n, float* x, float* y, const float* wa) {
    UseLayer("毛石条基剖面");
    const int kind = TruncatedKind(wa);
    if ((kind != 5 && kind != 7) || n < 1 || n >= plan::kDetailOutlinePoints)
        return;
    x[n] = x[0];
    y[n] = y[0];
    const int closed = n + 1;
    cfgDrawPolyline(closed, x, y);
    DIMPOLYSECTION(n, x, y, DetailScale());
}

void DRAW_DIANCENG(const float* wa, float& xl, float& xr) {
    const PenScope pen;
    FootingEdges(wa, xl, xr);
    const int kind = TruncatedKind(wa);
    const float h = At(wa, 5);
    const int pattern = 2;
    switch (kind) {
    case 3:
    case 4:
    case 7:
        UseLayer("灰土垫层");
        cfgDrawHatchRect(xl - 100.0F, -100.0F, xr + 100.0F, 0.0F, pattern);
        DetailDim(xl, -200.0F, xl - 100.0F, -200.0F, CDETAILDIMS.d1, 2);
        DetailDim(xr, -200.0F, xr + 100.0F, -200.0F, -CDETAILDIMS.d1, 2);
        break;
    case 1:
    case 2:
    case 6:
        if (h >= 200.0F) {
            UseLayer("条基垫层剖面");
            cfgDrawHatchRect(xl, 0.0F, xr, h, pattern);
        } else {
            UseLayer("灰土垫层");
            cfgDrawHatchRect(xl - 100.0F, -h, xr + 100.0F, 0.0F, pattern);
        }
        break;
    default:
        break;
    }
}
