// The cross-section figures of the detail sheet: each figure placed on the sheet, its section
// decoded from the sheet's section table, and the base elevation it shows.
#include "detail/sections/sheetsections.h"

#include "annotation/store/storeentries.h"
#include "design/results/records.h"
#include "detail/elevation/elevationdata.h"
#include "detail/sheet/pens.h"
#include "detail/sheet/sheet.h"
#include "host/cfg.h"
#include "model/file/records.h"
#include "rt/numbers.h"

#include <algorithm>

namespace {

using design::At;
using detail::kMaxSectionFigures;

constexpr int kSectionValues = 15;
constexpr int kBarKinds = 13;

// Scale and diameters that the figures' primitives read from the shared records.
void PrepareFigures(float s) {
    CZQDAT.sectionScale = s;
    CZQDAT.sectionScale3 = 3.0F * s;
    for (int m = 0; m < detail::kMaxSheetBars; ++m)
        CFBSHEET.secondDiameters[m] = CFBSHEET.SHEETBAR[m][0];
}

// The figures that fit into the position table after the ne elevations.
int FigureCount(int ne, int ns) {
    return std::clamp(std::min(ns, detail::kMaxLayoutItems - std::max(ne, 0)), 0,
                      detail::kMaxLayoutItems);
}

// A design value in metres as whole millimetres.
int Millimetres(float metres) {
    return rt::Nint(metres * 1000.0F);
}

bool ShownByFigure(int section, int k, int m) {
    if (section < 1 || section > kMaxSectionFigures)
        return false;
    if (detail::SheetHasBarTable())
        return section == k || (m > 0 && section == m);
    return At(CFBSHEET.SECNUM, section) == k;
}

// The base elevation of element e, as the elevation marks it; 0 without one.
float ElementLevel(int e) {
    float e1 = 0.0F, e2 = 0.0F;
    detail::elev::ElevationLevels(e, e1, e2);
    return e1;
}

} // namespace

namespace detail {

float FigureLevel(int k, int m) {
    // Every position of the sheet with its end entries: an end entry carries the beam's last
    // support section.
    const int n = std::clamp(std::max(CFBSHEET.NSHEETSPAN, CFBSHEET.NLPMENTRY), 0, kMaxSheetSpans);
    bool found = false;
    float level = 0.0F;
    for (int p = 1; p <= n; ++p) {
        if (!ShownByFigure(At(CFBSHEET.SPANCODE, p, 1), k, m) &&
            !ShownByFigure(At(CFBSHEET.SPANCODE, p, 2), k, m))
            continue;
        const float v = ElementLevel(At(CFBSHEET.SHEETSPAN, p));
        if (found && v != level)
            return 0.0F;
        found = true;
        level = v;
    }
    return level;
}

StirrupSet FigureStirrup(int k) {
    const int n = std::clamp(std::max(CFBSHEET.NSHEETSPAN, CFBSHEET.NLPMENTRY), 0, kMaxSheetSpans);
    for (int p = 1; p <= n; ++p) {
        if (!ShownByFigure(At(CFBSHEET.SPANCODE, p, 1), k, 0) &&
            !ShownByFigure(At(CFBSHEET.SPANCODE, p, 2), k, 0))
            continue;
        StirrupSet set;
        int dia = 0, grade = 0;
        GETFBLPMBAR_HOOP(At(CFBSHEET.SHEETSPAN, p), 1, dia, set.spacing, set.legs, grade);
        if (set.spacing > 0)
            return set;
    }
    return {};
}

} // namespace detail

void LPM(const detail::ItemPositions& pos, const int& ne, const int& ns,
         const detail::SectionTypeTable& types, const int& cls, const float& s) {
    PrepareFigures(s);
    const int n = FigureCount(ne, ns);
    const float origin = 0.0F;
    for (int i = 1; i <= n; ++i) {
        MYUSERCS(pos[ne + i - 1][0], pos[ne + i - 1][1], s);
        HLIGPM(i, origin, origin, types, cls);
        cfgApplyUcs();
    }
}

void LPM_NEF_NEW(const detail::ItemPositions& /*pos*/, const int& ne, const int& ns,
                 const detail::SectionTypeTable& types, const int& cls, const float& s) {
    PrepareFigures(s);
    const int n = FigureCount(ne, ns);
    const float origin = 0.0F;
    for (int i = 1; i <= n; ++i)
        HLIGPM(i, origin, origin, types, cls);
}

void HLIGPM(const int& i, const float& x0, const float& y0, const detail::SectionTypeTable& types,
            const int& cls) {
    int cnt[kBarKinds] = {};
    int mark[kBarKinds] = {};
    std::fill(std::begin(CFBSHEET.partnerMarks), std::end(CFBSHEET.partnerMarks), 0);
    if (i < 1 || i > kMaxSectionFigures)
        return;
    const int k = At(CFBSHEET.SECORDER, i);
    if (k < 1 || k > kMaxSectionFigures)
        return;
    const std::int32_t* v = CFBSHEET.SECTAB[k - 1];
    const int t = v[0];
    if (t < 1 || t >= design::kMaxSections)
        return;
    const auto type = [&](int j) { return types[j - 1][t - 1]; };
    const int b = Millimetres(type(1));
    // The total height: the web and the mean of the flange's two thicknesses.
    const int h = Millimetres((type(4) + type(5)) / 2.0F + type(2));
    for (int j = 0; j < kBarKinds; ++j) {
        cnt[j] = v[j + 1] / 1000;
        mark[j] = v[j + 1] - 1000 * cnt[j];
    }
    int caption = i;
    int partner = 0;
    if (detail::SheetHasBarTable()) {
        caption = k;
        partner = At(CFBSHEET.SECPAIR, k);
        if (partner > 0 && partner != k && partner <= kMaxSectionFigures) {
            for (int j = 0; j < kBarKinds; ++j)
                CFBSHEET.partnerMarks[j] = CFBSHEET.SECTAB[partner - 1][j + 1] % 1000;
        }
    }
    // The figure's own copy: the drawing may change the raft code, the sheet keeps its own.
    int raft = v[kSectionValues - 1];
    const float xc = static_cast<float>(b) / 2.0F + x0;
    LPM_1(caption, partner, t, xc, y0, b, h, cnt, mark, types, cls, raft);
}
