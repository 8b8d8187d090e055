// The detail sheet driver (EF44): the design data prepared for drawing on copies, the column
// dowels counted, the sheet's element values, repeated spans and flange groups, the layout, the
// drawing file, then the frame, elevations, rebar tables and sections; the design restored after.
#include "detail/bars/bardetailing.h"
#include "detail/elevation/elevation.h"
#include "detail/elevation/elevationdata.h"
#include "detail/entries.h"
#include "detail/layout/layout.h"
#include "detail/sections/sheetsections.h"
#include "detail/sheet/frame.h"
#include "detail/sheet/measure.h"
#include "detail/sheet/sheet.h"
#include "detail/sheet/sheetcommand.h"
#include "detail/sheet/sheetsteps.h"
#include "detail/tables/dowels.h"
#include "detail/tables/rebartables.h"

#include "design/results/records.h"
#include "host/cfg.h"
#include "settings/entries.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

using design::At;

namespace {

constexpr float kBindingMargin = 25.0F;

// The element table and the section table as the design left them; put back when the sheet is
// drawn, so that a later command finds the design unchanged.
class DesignSnapshot {
public:
    DesignSnapshot() : saved_(std::make_unique<Tables>()) {
        std::memcpy(saved_->elements, CFBSPAN.IBEM1, sizeof saved_->elements);
        std::memcpy(saved_->sections, CFBSPAN.BEE, sizeof saved_->sections);
    }
    ~DesignSnapshot() {
        std::memcpy(CFBSPAN.IBEM1, saved_->elements, sizeof saved_->elements);
        std::memcpy(CFBSPAN.BEE, saved_->sections, sizeof saved_->sections);
    }
    DesignSnapshot(const DesignSnapshot&) = delete;
    DesignSnapshot& operator=(const DesignSnapshot&) = delete;

private:
    struct Tables {
        std::int32_t elements[6][design::kMaxElements + 1];
        float sections[8][design::kMaxSections];
    };
    std::unique_ptr<Tables> saved_;
};

// The section dimensions in metres and the elements' link codes, as the drawing routines read
// them.
void PrepareDesignForDrawing() {
    const int types = std::clamp(CFBCTRL.KBM_, 0, design::kMaxSections);
    for (int t = 1; t <= types; ++t)
        for (int j = 1; j <= 5; ++j)
            At(CFBSPAN.BEE, t, j) /= 1000.0F;
    const int elements = detail::elev::ElementCount();
    for (int e = 1; e <= elements; ++e) {
        At(CFBSPAN.IBEM1, e, 4) = std::abs(At(CFBSPAN.IBEM1, e, 4));
        At(CFBSPAN.IBEM1, e, 5) = At(CFBSECGJ.AXISSEG, e);
        At(CFBSPAN.IBEM1, e, 6) = At(CFBSECGJ.POSSEG, e);
    }
}

// Stirrups of another grade than I carry no plain-bar marker.
void StirrupDiametersPositive() {
    if (CFBCTRL.IG1_ == 1)
        return;
    const int bars = std::clamp(CFBSHEET.NMARK, 0, detail::kMaxSheetBars);
    for (int b = 0; b < bars; ++b)
        if (CFBSHEET.SHEETBAR[b][1] == 3)
            CFBSHEET.SHEETBAR[b][0] = std::abs(CFBSHEET.SHEETBAR[b][0]);
}

} // namespace

namespace detail {
namespace {

// What the layout placed: items (elevations, then section figures, then tables) and the sheet.
struct SheetLayout {
    float positions[kMaxLayoutItems][2] = {};
    float tablePositions[kMaxSheetTables][2] = {};
    std::int32_t tableRows[kMaxSheetTables] = {};
    float extents[kMaxLayoutItems][4] = {};
    int beams = 0;
    int tables = 0;
    int beamTables = 0;
    float w = 0.0F, h = 0.0F, m = 0.0F;
};

// The union of the items' reaches.
ItemReach Whole(const std::vector<ItemReach>& items) {
    ItemReach whole;
    for (const ItemReach& r : items)
        whole.Add(r);
    return whole;
}

// The room the elevations and the section figures take as they are drawn: each drawn once into
// the measuring host (the sections once per scale the layout tries).
class DrawnReaches {
public:
    explicit DrawnReaches(int sections) {
        reaches_.elevation = [](int beam) {
            // A part of a beam that the layout has just split off is a sheet beam the record
            // does not count yet (the layout hands the count back when it is done): it is
            // counted while it is measured, so that its room is that of its drawing.
            struct Counted {
                std::int32_t held = CFBSHEET.NSHEETBEAM;
                ~Counted() { CFBSHEET.NSHEETBEAM = held; }
            } counted;
            CFBSHEET.NSHEETBEAM = std::max(counted.held, beam);
            return Whole(MeasureItems([beam] {
                MYUSERCS(0.0F, 0.0F, CFBCTRL.BLL_);
                HLIGLIM(beam);
                cfgApplyUcs();
            }));
        };
        reaches_.sections = [this, sections](float scale) {
            const auto known = byScale_.find(scale);
            if (known != byScale_.end())
                return known->second;
            const ItemReach r = Whole(MeasureItems([sections, scale] {
                static const ItemPositions kAtOrigin = {};
                LPM(kAtOrigin, 0, sections, CFBSPAN.BEE, CFBCTRL.IG0_, scale);
            }));
            byScale_.emplace(scale, r);
            return r;
        };
    }
    DrawnReaches(const DrawnReaches&) = delete;
    DrawnReaches& operator=(const DrawnReaches&) = delete;
    const ItemReaches& Reaches() const { return reaches_; }

private:
    ItemReaches reaches_;
    std::map<float, ItemReach> byScale_;
};

// Lays the sheet out; false when the layout refused it (it said why).
bool LayOut(SheetLayout& out, int sections, int columnBars) {
    DrawnReaches drawn(sections);
    const ItemReachScope measured(drawn.Reaches());
    auto lists = std::make_unique<SpanInts[]>(2);
    SpanInts& spanSections = lists[0];
    SpanInts& spanLengths = lists[1];
    const int elements = detail::elev::ElementCount();
    for (int e = 1; e <= elements; ++e) {
        spanSections[e - 1] = std::abs(At(CFBSPAN.IBEM1, e, 4));
        spanLengths[e - 1] = CLPMDRAW.ELEMLEN[e];
    }
    out.beams = CFBSHEET.NSHEETBEAM;
    const int unused = 0;
    if (LIGBZ(CFBCTRL.BLL_, CFBCTRL.BLC_, out.positions, out.tablePositions, out.tableRows,
              out.beams, CFBSHEET.SHEETBEAM, CFBSHEET.SHEETSPAN, out.w, out.h, out.m,
              CFBSHEET.SPANSAME, sections, CFBSHEET.SECTAB, CFBSHEET.SHEETBAR, CFBSPAN.BEE,
              spanSections, spanLengths, unused, out.extents, columnBars, unused, out.tables,
              out.beamTables) != 0)
        return false;
    CFBSHEET.NSHEETBEAM = out.beams;
    CLPMSET.NRBTAB = out.beamTables;
    SHEETMARGIN = out.m;
    for (int k = 0; k < std::min(out.beams, kMaxSheetBeams); ++k) {
        CLPMDRAW.BEAMORIGIN[k][0] = out.positions[k][0];
        CLPMDRAW.BEAMORIGIN[k][1] = out.positions[k][1];
    }
    return true;
}

// Each sheet beam's elevation in its own coordinate system at the elevation scale.
void DrawElevations(const SheetLayout& layout) {
    for (int k = 1; k <= std::min(layout.beams, kMaxSheetBeams); ++k) {
        MYUSERCS(CLPMDRAW.BEAMORIGIN[k - 1][0], CLPMDRAW.BEAMORIGIN[k - 1][1], CFBCTRL.BLL_);
        HLIGLIM(k);
        cfgApplyUcs();
    }
}

// The beams' rebar tables and the dowel table where the layout placed them.
void DrawRebarTables(const SheetLayout& layout) {
    if (CFBSHEET.NOBARTABLE == 1)
        return;
    int mode = 2;
    TACB(layout.tableRows, layout.tables, &layout.tablePositions[0][0], CFBSHEET.SHEETBAR, mode,
         CFBCTRL.IG0_, CFBCTRL.IG2_, layout.beamTables);
}

// The section figures at the places the layout gave them, after the elevations' rows.
void DrawSections(const SheetLayout& layout, int sections) {
    LPM(layout.positions, layout.beams, sections, CFBSPAN.BEE, CFBCTRL.IG0_, CFBCTRL.BLC_);
}

} // namespace

// The frame, the elevations, the tables and the sections of a laid-out sheet, drawn into the
// newly opened drawing.
void DrawSheet(int drawing, const SheetLayout& layout, int sections) {
    const SheetLimits limits = DrawingLimits(layout.w, layout.h, layout.m);
    cfgSetDrawingLimits(limits.width, limits.height, 1, 1.0F);
    cfgSetSheetParams(kBindingMargin, layout.m);
    GIVE_LAYER_NAME();
    DRAWPAPERFRAME(0.0F, 0.0F, layout.w, layout.h, layout.m, kBindingMargin, 0, 1);
    DrawElevations(layout);
    StirrupDiametersPositive();
    DrawRebarTables(layout);
    DrawSections(layout, sections);
    cfgZoomExtents();
    cfgSetUpdateMode(0);
    cfgSetPaperScale(drawing);
}

} // namespace detail

void EF44(const int& mode) {
    // A sheet held from before results were refused is not drawn again with bar-less beams.
    if (mode == 1 && CFBSHEET.NSHEETBEAM >= 1 && detail::NoDesignForSheet())
        return;
    if (mode == 1) {
        int ok = 0;
        RUNLPMPARADLG(ok, CFBCTRL.BLL_, CFBCTRL.BLC_, CFBCTRL.LJFF_, CFBSHEET.NOBARTABLE,
                      CLPMSET.LPMSHEETNO, CLPMSET.LPMWIDEXT, CLPMSET.LPMHIGHEXT,
                      CLPMSET.LPMAUTOJOIN);
        if (ok != 1 || CFBSHEET.NSHEETBEAM < 1)
            return;
    }
    CLPMSCALE.word1 = 0;
    CLPMSCALE.word2 = 0.0F;
    const DesignSnapshot design;
    PrepareDesignForDrawing();
    COLUMSTEEL(CFBCTRL.NJJCOPY);
    detail::SetElementDrawingValues();
    const int sections = detail::SheetSectionCount();
    if (CFBCTRL.M2_ == 0)
        YIYUANGUIB();
    cfgClearPrompt();
    GBLIG(CFBSHEET.NSHEETSPAN, CFBSHEET.NSHEETBEAM, CFBSHEET.SHEETBEAM, CFBSHEET.SHEETSPAN,
          CFBSHEET.SPANCODE, CFBSHEET.SPANSAME);
    const int columnBars = detail::LargestColumnBarCount();
    auto layout = std::make_unique<detail::SheetLayout>();
    if (!detail::LayOut(*layout, sections, columnBars))
        return;
    int drawing = -1;
    SELECTT(drawing);
    if (drawing < 0)
        return;
    detail::DrawSheet(drawing, *layout, sections);
}
