// HLIGLIM: the elevation of one sheet beam, support by support through LLM, with the axis marks
// of spans drawn as repeats and the beam's name underneath.
#include "detail/elevation/elevation.h"
#include "detail/elevation/elevationdata.h"
#include "detail/tables/dowels.h"
#include "host/constants.h"

#include "annotation/plan/textutils.h"
#include "design/code/anchorage.h"
#include "design/results/records.h"
#include "detail/elevation/barmarks.h"
#include "detail/sheet/pens.h"
#include "detail/sheet/sheet.h"
#include "host/cfg.h"
#include "model/file/records.h"
#include "model/stores/colformula.h"

#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace detail::elev;

constexpr detail::Pen kRepeatPen{100, 1, 1, 7, 1};
constexpr detail::Pen kTitlePen{220, 1, 1, 15, 1};
constexpr detail::Pen kUnderlinePen{220, 1, 2, 15, 1};
constexpr int kCover = 40;

int Entry(int p) {
    return p >= 1 && p <= detail::kMaxSheetSpans ? CFBSHEET.SHEETSPAN[p - 1] : 0;
}

// The diameter of a bar mark of the sheet's table, 0 for none.
int MarkDiameter(int mark) {
    return mark >= 1 && mark <= detail::kMaxSheetBars ? std::abs(CFBSHEET.SHEETBAR[mark - 1][0])
                                                      : 0;
}

// The steel class of the column formulas' bars: the highest class among them, so a dowel is
// never anchored for a weaker bar than it is; class 2 without formulas.
int DowelBarClass() {
    int best = 0;
    const int count = std::min(CS_KCL_STEL.formulaCount, model::kMaxFormulas);
    for (int f = 0; f < count; ++f) {
        const char* formula = CS_KCL_STEL.formulas[f];
        for (const auto& [from, to] : {std::pair{1, 4}, std::pair{5, 16}, std::pair{17, 28}}) {
            const model::Slice part = model::FormulaPart(formula, 32, from, to);
            int n = 0;
            int counts[model::kMaxBarGroups], grades[model::kMaxBarGroups],
                dias[model::kMaxBarGroups];
            model::SplitBarGroups(part.text, part.len, model::kMaxBarGroups, n, counts, grades,
                                  dias);
            for (int i = 0; i < n; ++i)
                best = std::max(best, grades[i]);
        }
    }
    return best > 0 ? best : 2;
}

} // namespace

namespace detail::elev {

int TopBarAnchorage(int p, int f, int l) {
    // Past the last span the end entry carries the beam's last support.
    int own = p;
    if (p == l + 1 && l >= 1 && l <= detail::kMaxSheetSpans)
        own = CFBSHEET.LPMEND[l - 1] > 0 ? CFBSHEET.LPMEND[l - 1] : l;
    int d = 14;
    const int mark = Piece(own, 1, 2);
    if (mark > 0)
        d = MarkDiameter(mark);
    if (p > f && p <= l)
        d = std::max(d, MarkDiameter(Piece(p - 1, 1, 2)));
    int la = 0, laE = 0, laE2 = 0;
    MGUCD1(CFBCTRL.IR_, d, CFBCTRL.KZDJ_, CFBCTRL.IG0_, kCover, la, laE, laE2);
    return la;
}

int HalfColumn(int column, int e, int node) {
    const int d1 = ColumnValue(column, 7), d2 = ColumnValue(column, 8);
    int a = 0;
    if (d1 != 0)
        a = rt::Nint(std::atan(static_cast<float>(d2) / static_cast<float>(d1)) * 1800.0F /
                     host::kPiCut);
    // A beam running the opposite way lies along the same dimension: directions are compared
    // within half a turn.
    const int diff = std::abs(ElementAngle(e) - 10 * NodeColumnAngle(node)) % 1800;
    if (d2 == 0 || diff <= a || diff >= 1800 - a)
        return d1 / 2;
    return -(d2 / 2);
}

} // namespace detail::elev

namespace {

struct BeamWalk {
    int k = 0, first = 0, last = 0;
    float x = 0.0F;
    int drawn = 0;
    float stub = 0.0F;
    int repeats = 0;        // spans drawn as repeats since the last drawn support
    int dowelAnchorage = 0; // A3
    int lap = 0;
};

// The axis mark of a span drawn as a repeat: the axis line (unless it stands where the last one
// did) and its bubble, after the last axis's bubble and the repeats' before it, clear of the next
// axis's bubble a span further on.
void RepeatMark(BeamWalk& walk, int prev, int next, int height, int column, int lprev) {
    const float n = CFBCTRL.BLL_;
    int v = 0, code = 0;
    if (prev != 0) {
        v = EndAxisOffset(std::abs(prev), 2);
        code = EndAxis(std::abs(prev), 2);
    } else {
        v = EndAxisOffset(std::abs(next), 1);
        code = EndAxis(std::abs(next), 1);
    }
    const float y0 = column != 0 ? static_cast<float>(height) + walk.stub + 350.0F
                                 : static_cast<float>(height) + 600.0F;
    ++walk.repeats;
    detail::UsePen(kRepeatPen);
    float last = 0.0F;
    COMMOMDATA_PX1(last, 0);
    const float base = walk.x - static_cast<float>(lprev);
    if (last != static_cast<float>(v)) {
        float x1 = base + static_cast<float>(v), y1 = y0;
        float x2 = x1, y2 = -41.0F * n;
        DOTLI(x1, y1, x2, y2, n);
    }
    char name[5];
    AxisName(code, name);
    float xb = 0.0F, yb = 0.0F;
    detail::PlaceRepeatBubble(walk.repeats, base + last, static_cast<float>(lprev), n, xb, yb);
    HZXF1(xb, yb, 4.0F, n, name, static_cast<int>(sizeof name));
}

void Position(BeamWalk& walk, int p) {
    const int f = walk.first, l = walk.last;
    const int e = Entry(p <= l ? p : l);
    if (IsFreeEnd(e)) {
        if (p == f)
            walk.x += static_cast<float>(ElementLength(e));
        if (p == f || p == l + 1)
            return;
    }
    const int la = TopBarAnchorage(p, f, l);
    const int height = SectionHeight(e);
    int prev = PreviousElement(e);
    if (prev == 0 && p > f)
        prev = Entry(p - 1);
    int next = e;
    int node = ElementNode(e, 1);
    if (p == l && l > f) {
        next = NextElement(std::abs(prev));
        if (next == 0)
            next = e;
    }
    if (p == l + 1) {
        prev = Entry(l);
        next = NextElement(prev);
        node = ElementNode(prev, 2);
    }
    const int lnext = ElementLength(std::abs(next));
    const int lprev = ElementLength(std::abs(prev));
    const int column = NodeColumn(node);
    const int half = column != 0 ? HalfColumn(column, e, node) : 0;
    // The support's bars: at the beam's end, and before an overhang at its end, those of the end
    // entry that the detailing gave the position before; where it gave none (it took the
    // overhang for a span), the span's own.
    int pp = p;
    if ((next < 1 && p == l + 1) || (p == l && IsFreeEnd(e))) {
        const int end = p - 1 >= 1 ? CFBSHEET.LPMEND[p - 2] : 0;
        pp = end > 0 ? end : std::min(p, l);
    }

    if (p <= detail::kMaxSheetSpans && CFBSHEET.SPANSAME[p - 1] == 1) {
        RepeatMark(walk, prev, next, height, column, lprev);
        return;
    }
    walk.repeats = 0;
    ++walk.drawn;
    const int spare = 0;
    LLM(walk.drawn, p, e, pp, walk.x, f, l, height, prev, next, node, lprev, lnext, column, half,
        walk.dowelAnchorage, la, walk.lap, spare, walk.stub);
}

// The beam's name with the elevation scale, one text under the elevation, underlined; under the
// rows of axis bubbles that hang below the first.
void Title(const BeamWalk& walk) {
    const float n = CFBCTRL.BLL_;
    char name[detail::kSheetNameLength];
    std::memcpy(name, CFBSHEET.SHEETBEAMNAME[walk.k - 1], sizeof name);
    const int length = INDEX_ZF(static_cast<int>(sizeof name), name, static_cast<int>(sizeof name));
    std::string text(name,
                     static_cast<std::size_t>(std::clamp(length, 0, detail::kSheetNameLength)));
    if (const long scale = std::lround(n); scale > 0 && !text.empty())
        text += rt::StrCat(" 1:", scale);
    const int count = static_cast<int>(text.size());
    const float xt = walk.x / 2.0F, yt = -58.0F * n - detail::AxisBubblesBelowRowZero(n);
    detail::UsePen(kTitlePen);
    cfgDrawText(count, text.data(), count, xt, yt, 3.5F * n, 5.0F * n, 2, 1, 0.0F);
    const float hw = static_cast<float>(7 * count + 8) * n / 4.0F;
    detail::UsePen(kUnderlinePen);
    cfgDrawLine(xt - hw, yt - n, xt + hw, yt - n);
}

} // namespace

void HLIGLIM(const int& k) {
    if (k < 1 || k > CFBSHEET.NSHEETBEAM || k > detail::kMaxSheetBeams)
        return;
    BeamWalk walk;
    walk.k = k;
    walk.first = CFBSHEET.SHEETBEAM[k - 1][1];
    walk.last = CFBSHEET.SHEETBEAM[k - 1][2];
    // A beam whose positions lie outside the sheet's list is not drawn.
    if (walk.first < 1 || walk.last < walk.first || walk.last > CFBSHEET.NSHEETSPAN ||
        walk.last > detail::kMaxSheetSpans)
        return;
    if (k == 1)
        detail::BeginSheetElevations();
    const int dmax = std::max(MAXCOLDIA, 14);
    int la = 0, laE = 0, laE2 = 0;
    MGUCD1(CFBCTRL.IHZL_, dmax, CFBCTRL.KZDJ_, DowelBarClass(), kCover, la, laE, laE2);
    walk.dowelAnchorage = laE2;
    walk.lap = std::max(35 * dmax, 500);
    struct Bubbles {
        Bubbles() { detail::BeginAxisBubbles(); }
        ~Bubbles() { detail::EndAxisBubbles(); }
    } bubbles;
    for (int p = walk.first; p <= walk.last + 1; ++p)
        Position(walk, p);
    Title(walk);
}
