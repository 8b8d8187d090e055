// The layout of a detailed sheet with the values the elevation and section command hands it: the
// section types in metres, the span sections made non-negative, the span lengths rounded to whole
// millimetres, the largest count of dowels on a column face from the column table, and the
// design's two scales (1:50 and 1:20 where the results give none). Shared by the demo's layout
// test and its bench.
#pragma once

#include "design/results/records.h"
#include "detail/layout/layout.h"
#include "detail/sheet/sheet.h"
#include "rt/numbers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace demolayout {

using design::At;

struct Arguments {
    float es = 0.0F;
    float scale = 0.0F;
    float pos[detail::kMaxLayoutItems][2] = {};
    float tpos[detail::kMaxSheetTables][2] = {};
    std::int32_t trows[detail::kMaxSheetTables] = {};
    float ext[detail::kMaxLayoutItems][4] = {};
    float L = 0.0F, B = 0.0F, m = 0.0F;
    int ns = 0;
    int faceDowels = 0;
    int nt = 0;
    int nrbtab = 0;
    detail::SectionTypeTable types = {};
    detail::SpanInts sections = {};
    detail::SpanInts lengths = {};
};

// The values of the sheet now in CFBSHEET and of the design run before it.
inline std::unique_ptr<Arguments> Prepare() {
    auto a = std::make_unique<Arguments>();
    // The scales the user enters in the sheet's dialog where the results give none.
    a->es = CFBCTRL.BLL_ > 0.0F ? CFBCTRL.BLL_ : 50.0F;
    a->scale = CFBCTRL.BLC_ > 0.0F ? CFBCTRL.BLC_ : 20.0F;
    for (int t = 1; t <= design::kMaxSections; ++t)
        for (int j = 1; j <= 5; ++j)
            a->types[j - 1][t - 1] = At(CFBSPAN.BEE, t, j) / 1000.0F;
    for (int e = 1; e <= design::kMaxElements + 1; ++e) {
        a->sections[e - 1] = std::abs(At(CFBSPAN.IBEM1, e, 4));
        a->lengths[e - 1] = rt::Nint(At(CFBSPAN.GL, e));
    }
    for (int c = 1; c <= std::min(CFBDESIGN.NBZ_, design::kMaxColumnTypes); ++c)
        a->faceDowels = std::max({a->faceDowels, At(CFBDESIGN.NZ, c, 3), At(CFBDESIGN.NZ, c, 5)});
    a->ns = CFBSHEET.NSECDRAW;
    std::memset(CFBSHEET.SPANSAME, 0, sizeof CFBSHEET.SPANSAME);
    CLPMSET.NRBTAB = CFBSHEET.NSHEETBEAM;
    return a;
}

// LIGBZ on the sheet with the prepared values; its status.
inline int Run(Arguments& a) {
    const int unused = 0;
    return LIGBZ(a.es, a.scale, a.pos, a.tpos, a.trows, CFBSHEET.NSHEETBEAM, CFBSHEET.SHEETBEAM,
                 CFBSHEET.SHEETSPAN, a.L, a.B, a.m, CFBSHEET.SPANSAME, a.ns, CFBSHEET.SECTAB,
                 CFBSHEET.SHEETBAR, a.types, a.sections, a.lengths, unused, a.ext, a.faceDowels,
                 unused, a.nt, a.nrbtab);
}

} // namespace demolayout
