// The bar detailing's run over the sheet beams: the end entries, the span geometry and the top,
// bottom and bent-up pieces of every span entry, then the passes that join pieces across spans.
#include "detail/bars/bardetailing.h"
#include "detail/bars/lpmbars.h"
#include "detail/bars/spangeometry.h"
#include "detail/bars/stirrupsets.h"
#include "detail/elevation/elevationdata.h"
#include "detail/sheet/sheet.h"
#include "host/constants.h"

#include "annotation/build/additionalstirrups.h"
#include "design/bars/barsets.h"
#include "design/code/anchorage.h"
#include "design/results/records.h"
#include "host/prompt.h"

#include "rt/numbers.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cstring>

using design::At;

namespace detail {

static_assert(kMaxSheetSpans == design::kMaxDetailEntries,
              "the additional stirrups keep one piece per detail entry");
static_assert(kMarkedKinds == design::kDetailPieceKinds + 1);

std::int32_t& Bar(int i, int j, int k) {
    if (j == kAdditionalStirrups) {
        assert(i >= 1 && i <= kMaxSheetSpans && k >= 1 && k <= design::kDetailFields);
        return CFBSHEET.ADDSTIR[i - 1][k - 1];
    }
    return At(CFBGJ.BAR, i, j, k);
}

int EntryElement(int k) {
    return At(CFBSHEET.SHEETSPAN, k);
}

namespace {

int SectionOf(int e) {
    return std::abs(At(CFBSPAN.IBEM1, e, 4));
}

float Bee(int e, int column) {
    return At(CFBSPAN.BEE, SectionOf(e), column);
}

} // namespace

bool IsOverhang(int e) {
    return At(CFBSPAN.IBEM1, e, 4) < 0;
}

int SpanLength(int e) {
    return rt::Nint(At(CFBSPAN.GL, e));
}

int WebWidth(int e) {
    return rt::Nint(Bee(e, 1));
}

int BeamHeight(int e) {
    return rt::Nint((Bee(e, 4) + Bee(e, 5)) / 2.0F + Bee(e, 2));
}

namespace {

// ---- The sheet's lists ----

SheetBeam BeamOnSheet(int b) {
    return {CFBSHEET.SHEETBEAM[b - 1][1], CFBSHEET.SHEETBEAM[b - 1][2]};
}

// The entry that owns beam b's end entry, 0 for none: the last span entry, or the one before an
// overhang at the beam's end.
int EndEntryOwner(const SheetBeam& beam) {
    const int e = EntryElement(beam.last);
    if (!IsOverhang(e))
        return beam.last;
    return beam.last > beam.first ? beam.last - 1 : 0;
}

// The sheet's lists are checked before anything is written: they come from picks and from the
// design of another run, and the detail record has room for 150 entries only.
bool SheetListsUsable() {
    const int beams = CFBSHEET.NSHEETBEAM;
    const int spans = CFBSHEET.NSHEETSPAN;
    if (beams < 0 || beams > kMaxSheetBeams || spans < 0 || spans > kMaxSheetSpans) {
        host::ShowMessage("详图梁表已损坏,不能配筋");
        return false;
    }
    const int elements = elev::ElementCount();
    int entries = spans;
    int expectedFirst = 1;
    for (int b = 1; b <= beams; ++b) {
        const SheetBeam beam = BeamOnSheet(b);
        if (beam.first != expectedFirst || beam.last < beam.first || beam.last > spans) {
            host::ShowMessage("详图梁表已损坏,不能配筋");
            return false;
        }
        for (int k = beam.first; k <= beam.last; ++k) {
            const int e = EntryElement(k);
            if (e < 1 || e > elements || SectionOf(e) < 1 || SectionOf(e) > design::kMaxSections) {
                host::ShowMessage("详图梁的单元号错误,不能配筋");
                return false;
            }
        }
        expectedFirst = beam.last + 1;
        if (EndEntryOwner(beam) != 0)
            ++entries;
    }
    if (entries > design::kMaxDetailEntries) {
        host::ShowMessage("所选梁的跨数超过150,不能配筋,请少选几根梁");
        return false;
    }
    return true;
}

void AddEndEntries() {
    CFBSHEET.NLPMENTRY = CFBSHEET.NSHEETSPAN;
    std::memset(CFBSHEET.LPMEND, 0, sizeof CFBSHEET.LPMEND);
    for (int b = 1; b <= CFBSHEET.NSHEETBEAM; ++b) {
        const int owner = EndEntryOwner(BeamOnSheet(b));
        if (owner == 0)
            continue;
        const int end = ++CFBSHEET.NLPMENTRY;
        At(CFBSHEET.LPMEND, owner) = end;
        At(CFBSHEET.SHEETSPAN, end) = EntryElement(owner);
    }
}

// ---- Span geometry ----

// Support width at node n of element e, from its column; without a column, the width of a beam
// on the crossing axis that meets e there (cross and Hx are then set).
void SupportAt(int e, int n, int crossAxis, int& w, bool& cross, int& Hx) {
    w = 0;
    cross = false;
    Hx = 0;
    if (n < 1 || n > design::kMaxNodes)
        return;
    const int c = At(CFBDESIGN.LZ, n, 1);
    if (c >= 1 && c <= design::kMaxColumnTypes) {
        // A beam running the opposite way lies along the same dimension: directions are
        // compared within half a turn.
        const int d = std::abs(At(CFBSPAN.IBEM1, e, 1) - 10 * At(CFBDESIGN.LZ, n, 4)) % 1800;
        const int size7 = At(CFBDESIGN.NZ, c, 7);
        const int size8 = At(CFBDESIGN.NZ, c, 8);
        const int g =
            size7 == 0 ? 450
                       : rt::Nint(std::atan(static_cast<float>(size8) / static_cast<float>(size7)) *
                                  1800.0F / host::kPiCut);
        w = size8 != 0 && g < d && d < 1800 - g ? size8 : size7;
    }
    if (w != 0 || crossAxis == 0)
        return;
    for (int k2 = 1; k2 <= elev::ElementCount(); ++k2) {
        if (At(CFBDESIGN.ELAXIS0, k2) != crossAxis || SectionOf(k2) < 1 ||
            SectionOf(k2) > design::kMaxSections)
            continue;
        if (At(CFBSPAN.IBEM1, k2, 2) == n || At(CFBSPAN.IBEM1, k2, 3) == n) {
            w = WebWidth(k2);
            Hx = BeamHeight(k2);
            cross = true;
            return;
        }
    }
}

// The neighbour element of entry k across the beam's end: 0 at the beam's end, negative for an
// overhang; and its height (the span's own for an overhang, 0 for none).
void Neighbour(int k, bool atEnd, int H, int& en, int& Hn) {
    en = 0;
    Hn = 0;
    if (atEnd)
        return;
    en = EntryElement(k);
    if (IsOverhang(en)) {
        en = -en;
        Hn = H;
    } else {
        Hn = BeamHeight(en);
    }
}

} // namespace

SpanGeometry MakeSpanGeometry(int k, const SheetBeam& beam) {
    SpanGeometry g;
    g.k = k;
    g.beam = beam;
    g.e = EntryElement(k);
    g.sec = SectionOf(g.e);
    g.L = SpanLength(g.e);
    g.B = WebWidth(g.e);
    g.H = BeamHeight(g.e);
    g.hw = rt::Nint(Bee(g.e, 2)) - 50 - 10;
    Neighbour(k - 1, k == beam.first, g.H, g.eL, g.HL);
    Neighbour(k + 1, k == beam.last, g.H, g.eR, g.HR);
    SupportAt(g.e, At(CFBSPAN.IBEM1, g.e, 2), At(CFBDESIGN.ELECC, g.e, 3), g.wi, g.crossI, g.HxI);
    SupportAt(g.e, At(CFBSPAN.IBEM1, g.e, 3), At(CFBDESIGN.ELECC, g.e, 4), g.wj, g.crossJ, g.HxJ);
    g.ai = rt::Nint(static_cast<float>(g.wi) / 2.0F);
    g.aj = rt::Nint(static_cast<float>(g.wj) / 2.0F);
    return g;
}

namespace {

// Anchorage length la of main bars of diameter d, for the grade of the main bars.
int MainBarLa(int d) {
    return design::MainBarAnchorage(CFBCTRL.IR_, d, CFBCTRL.IG0_);
}

// ---- Top bars ----

// One end of the top bars: the extension x past the support centre line on the span's side,
// the part q over the support and the vertical leg h.
struct TopEnd {
    int x = 0, q = 0, h = 0;
};

TopEnd TopBarEnd(int en, int Hn, int H, int a, int la, int d1, int overhangLength) {
    TopEnd end;
    if (en < 0)
        end.x = overhangLength - 30;
    if (en > 0 && Hn >= H - 30)
        end.x = la - a; // la past the support's face
    if (Hn < H - 30) {
        // A lower neighbour, or none: the bar ends 40 short of the support's far face, with a leg.
        end.x = 0;
        end.q = a > 0 ? a - 40 : 0;
        end.h = (la - end.q) - a;
        if (end.h < 0 || (end.h > 0 && end.h < 10 * d1))
            end.h = 10 * d1;
    }
    return end;
}

int TopDiameterOf(const SpanBarReader& reader, int en, int own) {
    if (en <= 0)
        return own;
    LpmBars n;
    reader.Bars(en, 2, n);
    return std::max(own, n.d1);
}

void DetailTopBars(const SpanBarReader& reader, SpanGeometry& g) {
    LpmBars top;
    reader.Bars(g.e, 2, top);
    CFBCTRL.NBARGROUP = top.npieces;
    const int laL = MainBarLa(TopDiameterOf(reader, g.eL, top.d1));
    const int laR = MainBarLa(TopDiameterOf(reader, g.eR, top.d1));
    const int overL = g.eL < 0 ? SpanLength(-g.eL) : 0;
    const int overR = g.eR < 0 ? SpanLength(-g.eR) : 0;
    const TopEnd left = TopBarEnd(g.eL, g.HL, g.H, g.ai, laL, top.d1, overL);
    const TopEnd right = TopBarEnd(g.eR, g.HR, g.H, g.aj, laR, top.d1, overR);
    g.xL = left.x;
    g.xR = right.x;
    g.qL = left.q;
    g.qR = right.q;
    int length = g.L + left.x + right.x + left.q + right.q;
    // Bars running through stop at the support centre line; the merge joins them.
    const bool thru = At(CFBGJ.TOPTHRU, g.e) == 1;
    if (g.eL > 0 && thru && At(CFBGJ.TOPTHRU, g.eL) == 1)
        length -= left.q + left.x;
    if (g.eR > 0 && thru && At(CFBGJ.TOPTHRU, g.eR) == 1)
        length -= right.q + right.x;
    for (int p = 1; p <= top.npieces; ++p) {
        const std::int32_t piece[8] = {top.dias[p - 1], 0,      1,       top.counts[p - 1],
                                       length,          left.h, right.h, 0};
        for (int f = 1; f <= 8; ++f)
            Bar(g.k, p, f) = piece[f - 1];
    }
}

// ---- Bottom bars ----

// The leg of the bottom bars at a beam end without neighbour; other ends have no leg and no part
// over the support.
int BottomLeg(bool freeEnd, int la, int& q, int a, int d1) {
    if (!freeEnd) {
        q = 0;
        return 0;
    }
    return std::max((la - q) - a, 10 * d1);
}

void DetailBottomBars(const SpanBarReader& reader, SpanGeometry& g) {
    LpmBars bottom;
    reader.Bars(g.e, 1, bottom);
    const int la = MainBarLa(bottom.d1);
    const int hL = BottomLeg(g.eL == 0 && g.k == g.beam.first, la, g.qL, g.ai, bottom.d1);
    const int hR = BottomLeg(g.eR == 0 && g.k == g.beam.last, la, g.qR, g.aj, bottom.d1);
    if (g.eL > 0)
        g.xL = 0;
    if (g.eR > 0)
        g.xR = 0;
    int c = 0;
    for (int p = 1; p <= bottom.npieces; ++p) {
        int length = g.L + g.xL + g.xR + g.qL + g.qR;
        if (p > 1) {
            // A support bar of row p: its reach into the span before plus its reach into this one.
            c = g.eL > 0 ? At(CFBGJ.LCUT, g.eL, p + 2) : g.xL + g.qL;
            length = c + At(CFBGJ.LCUT, g.e, p - 1);
        }
        const int j = p + 4;
        Bar(g.k, j, 1) = bottom.dias[p - 1];
        Bar(g.k, j, 3) = 1;
        Bar(g.k, j, 4) = bottom.counts[p - 1];
        Bar(g.k, j, 5) = length;
        Bar(g.k, j, 6) = hL;
        Bar(g.k, j, 8) = c;
    }
    Bar(g.k, kBottomCorner, 7) = hR;
    const int end = At(CFBSHEET.LPMEND, g.k);
    if (end <= 0)
        return;
    // The end entry: the support bars at the beam's last support.
    LpmBars right;
    reader.Bars(g.e, 3, right);
    for (int p = 2; p <= right.npieces; ++p) {
        const int reach = At(CFBGJ.LCUT, g.e, p + 2);
        const int j = p + 4;
        Bar(end, j, 1) = right.dias[p - 1];
        Bar(end, j, 3) = 1;
        Bar(end, j, 4) = right.counts[p - 1];
        Bar(end, j, 5) = reach + g.xR + g.qR;
        Bar(end, j, 7) = hR;
        Bar(end, j, 8) = reach;
    }
}

// ---- Bent-up bars ----

void DetailBentUpBars(const SpanGeometry& g) {
    if (CFBCTRL.JWQ_ == 0 || g.H <= 0 || static_cast<float>(g.L) / static_cast<float>(g.H) < 4.0F)
        return;
    const float angle = g.H > 800 ? 1.0472F : 0.7854F;
    const int u = g.ai + 50;
    const int v = g.aj + 50;
    const int r = g.H - 160;
    const float rise = 2.0F * static_cast<float>(r) / std::tan(angle);
    Bar(g.k, 2, 5) = IJW(rt::Int(static_cast<float>(g.L - u - v) - rise));
    Bar(g.k, 2, 6) = IJW(rt::Int(static_cast<float>(r) / std::sin(angle)));
    Bar(g.k, 2, 7) = 20 * Bar(g.k, 2, 1);
    Bar(g.k, 2, 8) = 20 * Bar(g.k, 2, 1);
    Bar(g.k, 2, 3) = 2;
}

} // namespace

bool DetailSheetBeams(const SpanBarReader& reader) {
    if (!SheetListsUsable())
        return false;
    std::memset(CFBGJ.BAR, 0, sizeof CFBGJ.BAR);
    std::memset(CFBSHEET.ADDSTIR, 0, sizeof CFBSHEET.ADDSTIR);
    std::memset(CFBSHEET.SHEETBAR, 0, sizeof CFBSHEET.SHEETBAR);
    CFBSHEET.NMARK = 0;
    CFBCTRL.RG1_ = annotation::StirrupStrength();
    AddEndEntries();
    for (int b = 1; b <= CFBSHEET.NSHEETBEAM; ++b) {
        const SheetBeam beam = BeamOnSheet(b);
        FlangeChain flange;
        for (int k = beam.first; k <= beam.last; ++k) {
            if (IsOverhang(EntryElement(k)))
                continue;
            SpanGeometry g = MakeSpanGeometry(k, beam);
            DetailTopBars(reader, g);
            DetailBottomBars(reader, g);
            DetailBentUpBars(g);
            DetailWebBars(reader, g, flange);
        }
    }
    JoinSupportBars();
    MergeCornerBars();
    MergeTopAndSideBars();
    if (!NumberBarMarks())
        return false;
    PropagateMarks();
    if (!NumberSections())
        return false;
    SplitStirrupSets(reader);
    return true;
}

} // namespace detail

void BEAMGJ() {
    detail::DetailSheetBeams(detail::StoreBarReader());
}
