// The strip-footing detail's axis, dimensions and elevation marks: the grid axis with its
// dimensions and the detail number, the footing's heights and widths, the buried wall's height
// and the marks of the bottom, the footing top and the drawn 0.000.
#include "plan/stripdetail/detailparts.h"

#include "drawkit/dimensions.h"
#include "drawkit/marks.h"
#include "host/cfg.h"
#include "model/file/records.h"
#include "rt/strcat.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

using namespace plan::stripdetail;

namespace {

// Footings on a concrete base have their cushion, and so their horizontal dimensions, lower.
float HorizontalDimY(int kind) {
    return kind == 3 || kind == 4 || kind == 7 ? -200.0F : -100.0F;
}

// Y(k) of a detail's outline, k kept within the outline arrays' room (the detail's arrays are
// zero beyond the outline).
float OutlineY(const float* y, int k) {
    return At(y, std::clamp(k, 1, plan::kDetailOutlinePoints));
}

// The x of a rib footing's rib face on the side of the vertical dimensions (XD when the section
// has no rib outline).
float RibFace(const float* wa, float xd) {
    std::array<float, 8> xs{};
    std::array<float, 8> ys{};
    int n = 0;
    TJRCSECTION(CZQDAT.wallAddFlag, wa, xs.data(), ys.data(), n);
    return n == 8 ? xs[5] : xd;
}

} // namespace

namespace plan::stripdetail {

PenWords CurrentPen() {
    PenWords p;
    cfgSetPen(p.layer, p.lineType, p.width, p.colour, p.flag);
    return p;
}

} // namespace plan::stripdetail

void DRAWAXIS(const int& kind, const float& xa, const float& xl, const float& xr, const float& yw,
              const int& i) {
    const PenScope pen;
    const plan::DetailDimsRecord d = CDETAILDIMS;
    const float s = DetailScale();
    const float y0 = HorizontalDimY(kind) - d.d2 - d.d3;
    // The axis to the footing's edges on a second row beyond the first: measured from where the
    // first row measures, on the axis and below the edges, with longer extension lines.
    const float yEdge = HorizontalDimY(kind);
    const float off = d.d1 + d.d2 + d.d3;
    DIM(xa, yEdge, xl, yEdge, off, d.d2, d.d3, 0, 2, s);
    DIM(xa, yEdge, xr, yEdge, -off, d.d2, d.d3, 0, 2, s);
    LLAYERS_LINETYPE("轴线", Len("轴线"), 4);
    cfgDrawLine(xa, y0 - (d.d1 + d.d2 + d.d3), xa, yw);
    if (i <= 0)
        return;
    UseLayer("基础图名");
    float tw = 0.0F;
    float th = 0.0F;
    GETTEXTSIZEBYNAME("图名", Len("图名"), tw, th, s);
    // The number in full, however many digits it has.
    const std::string text = rt::StrCat(i);
    const int count = static_cast<int>(text.size());
    const float yt0 = y0 - 2.0F * (std::fabs(d.d1) + d.d2 + d.d3) - th / 2.0F;
    cfgDrawLine(-9.0F * s, yt0 - s, 9.0F * s, yt0 - s);
    cfgDrawLine(-3.0F * s, yt0 + 0.8F * th, 3.0F * s, yt0 + 0.8F * th);
    cfgDrawText(count, text.data(), count, -3.0F * s, yt0, tw, th, 1, 1, 0.0F);
    cfgDrawText(count, text.data(), count, 3.0F * s, yt0, tw, th, 3, 1, 0.0F);
}

void LLAYERS_LINETYPE(const char* name, int nameLen, const int& lt) {
    const PenWords pen = CurrentPen();
    int rec[5] = {};
    GETLAYERBYNAME(name, nameLen, rec);
    cfgSetPen(rec[0], lt, rec[2], rec[3], pen.flag);
}

void DIM_DCFJWALL(const float& xd, const float* y, const int& tl, const float* wa, const float& xa,
                  const float& yt, const int* iql) {
    const PenScope pen;
    const int kind = TruncatedKind(wa);
    const float h = At(wa, 5);
    const float zb = At(wa, 3);
    float w = 0.0F;
    float ec = 0.0F;
    GETWALLWIDTHEC(wa, w, ec, -1);
    float xl = 0.0F;
    float xr = 0.0F;
    FootingEdges(wa, xl, xr);
    const float d1 = CDETAILDIMS.d1;
    auto vertical = [&](float from, float to, float off, int placement) {
        DetailDim(xd, from, xd, to, off, placement);
    };
    float ytd = 0.0F;
    if (kind == 5 || kind == 7) {
        ytd = OutlineY(y, tl + 1);
        vertical(At(y, 1), ytd, -d1, 0);
    }
    if (kind == 4) {
        vertical(-100.0F, 0.0F, -d1, -1);
        // The height at the rib and the rib above it measured on the rib's face, where the
        // footing's top meets it: at the footing's edge the top lies lower.
        const float xRib = RibFace(wa, xd);
        auto onRib = [&](float from, float to, int placement) {
            DIM(xRib, from, xRib, to, -(d1 + xd - xRib), CDETAILDIMS.d2, CDETAILDIMS.d3, 0,
                placement, DetailScale());
        };
        onRib(0.0F, h, 2);
        onRib(h, At(wa, 8), 0);
        ytd = At(wa, 8);
    }
    if (kind == 3 || kind == 7) {
        vertical(-100.0F, 0.0F, -d1, -1);
        const float he = At(wa, 14);
        if (he >= 1.0F && he <= h - 1.0F) {
            vertical(0.0F, he, -d1, 0);
            vertical(he, h, -d1, 0);
        } else {
            vertical(0.0F, h, -d1, 0);
        }
        if (kind == 3)
            ytd = At(y, tl) - At(y, 1) + h;
    }
    if (kind == 6 || kind == 2 || kind == 1) {
        ytd = OutlineY(y, tl + 1);
        if (h < 200.0F) {
            // The cushion's height below its end, where no line runs: measured downwards, the
            // number beyond the second (lower) end.
            DetailDim(xd, 0.0F, xd, -h, d1, kTextBeyondSecondEnd);
            vertical(0.0F, ytd, -d1, 0);
        } else {
            vertical(h, 0.0F, d1, 0);
            if (w > 0.1F)
                vertical(h, ytd, -d1, 0);
        }
    }
    const float y0 = HorizontalDimY(kind);
    DetailDim(-w / 2.0F, y0, xl, y0, d1, 2);
    DetailDim(xa, y0, -w / 2.0F, y0, d1, 2);
    DetailDim(xa, y0, w / 2.0F, y0, -d1, 2);
    DetailDim(w / 2.0F, y0, xr, y0, -d1, 2);
    if (w > 0.1F && ytd <= std::fabs(zb) + 100.0F) {
        const float hb = -(zb + ytd);
        const float cut = WALLCUTLENGTH(zb, yt, kind, iql);
        const float yZero = -(cut + zb);
        // Measured on the wall's face, which runs from the footing's top past the drawn 0.000,
        // its extension lines carried out to where the footing's heights stand; a wall widened
        // above the footing has two faces, and the height is measured at the footing's edge.
        const float xw = CZQDAT.wallAddFlag == 1 ? xd : w / 2.0F;
        DIMDAT(xw, ytd, xw, yZero, -(d1 + xd - xw), CDETAILDIMS.d2, CDETAILDIMS.d3, 0, 0,
               DetailScale(), hb);
    }
}

void DRAW_BIAOGAO(const float& xd, const float* y, const int& tl, const float* wa, const float& yw,
                  const float& yt, const int* iql) {
    const PenScope pen;
    UseLayer("基础标高");
    const int kind = RoundedKind(wa);
    const float h = kind == 4 ? At(wa, 8) : At(wa, 5);
    const float zb = At(wa, 3);
    const plan::DetailDimsRecord d = CDETAILDIMS;
    const float s = DetailScale();
    const float xm = xd + d.d1 + d.d2 + d.d3;
    // A footing top above 0.000 stands where the drawn 0.000 does: one mark there, not two.
    float marked[3] = {};
    int count = 0;
    auto mark = [&](float at, float elevation) {
        for (int k = 0; k < count; ++k)
            if (std::fabs(marked[k] - at) < 0.5F)
                return;
        marked[count++] = at;
        cfgDrawLine(xm, at, xm + d.d2, at);
        HEIGHT(xm + 3.0F * s, at, elevation, 1, s, 0.0F);
    };
    mark(0.0F, zb);
    const bool thickCushion = (kind == 1 || kind == 2) && h >= 200.0F;
    if (thickCushion || kind == 3) {
        mark(h, zb + h);
    } else if (kind == 1 || kind == 2 || kind == 5) {
        const float top = OutlineY(y, tl + 1);
        mark(top, zb + top);
    } else if (kind == 4) {
        mark(At(wa, 8), zb + At(wa, 8));
    }
    const float level = yw - 200.0F;
    mark(level, zb + level + WALLCUTLENGTH(zb, yt, kind, iql));
}
