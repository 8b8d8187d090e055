// The pieces of a span entry that are not longitudinal main bars: side bars and their ties, the
// closed stirrups with the additional stirrups at crossing-beam supports, and the flange bars.
#include "detail/bars/bardetailing.h"
#include "detail/bars/lpmbars.h"
#include "detail/bars/spangeometry.h"
#include "detail/sheet/sheet.h"

#include "annotation/build/additionalstirrups.h"
#include "design/bars/barsets.h"
#include "design/code/barcentres.h"
#include "design/results/getters.h"
#include "design/results/records.h"
#include "host/prompt.h"

#include "host/prompt.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using design::At;

namespace detail {

namespace {

void SetPiece(int k, int j, const std::int32_t (&fields)[8]) {
    for (int f = 1; f <= 8; ++f)
        Bar(k, j, f) = fields[f - 1];
}

void DetailSideBars(const SpanBarReader& reader, const SpanGeometry& g) {
    int d = 0, n = 0;
    reader.SideBars(g.e, d, n);
    if (g.hw < 450 && n <= 0)
        return;
    const int perFace = n / 2;
    // Both ends: the part over a free end's support or the overhang's extension.
    const int length = g.L + g.qL + g.qR + g.xL + g.xR;
    SetPiece(g.k, kSideBars, {d, 0, 1, 2 * perFace, length, 0, 0, 0});
    int tie = 0;
    GETLJJZJ_SGT(tie);
    SetPiece(g.k, kTies, {tie, 0, 4, (g.L / 400) * perFace, g.B - 50, 0, 0, 0});
}

// The stirrup text of the span, read once for the stirrups and the additional stirrups.
struct Stirrups {
    int d = 0, s = 0, legs = 0, grade = 0;
};

// What the cut length of a closed stirrup of diameter d adds to its perimeter for the hooks.
int HookAllowance(const SpanGeometry& g, int d) {
    int allowance = d <= 10 ? 150 : 180;
    if (std::abs(Bar(g.k, 1, 1)) >= 28)
        allowance += 30;
    return allowance;
}

void DetailStirrups(const SpanGeometry& g, const Stirrups& st) {
    if (st.s <= 0 || st.legs <= 0)
        return;
    int w = g.B - 60;
    const int h = g.H - 60;
    int z = g.L - 100 - g.ai - g.aj;
    if (g.eL < 0)
        z = (z + g.xL) - g.ai;
    if (g.eR < 0)
        z = (z + g.xR) - g.aj;
    const int positions = z / st.s + 1;
    int count = positions;
    if (st.legs == 4) {
        // Two stirrups per position, the inner one two thirds as wide.
        w = IJW((w / 3) * 2);
        count = 2 * positions;
    } else if (st.legs == 6) {
        w = IJW((w / 5) * 3 + w / 10);
        count = positions * 3;
    }
    const int dia = st.grade == 1 ? -st.d : st.d;
    SetPiece(g.k, kStirrups, {dia, 0, 3, count, 2 * (w + h) + HookAllowance(g, st.d), w, h, 0});
}

// The additional stirrups at a support over a crossing beam of web width w and height Hx, by the
// rule the plan writes them with: at an inner support (element `before` ends there) both
// elements are asked with their shears added and the positions of both sides counted; at the
// beam's start (j 1) or end (j 2) the element's own shear on the span's side. Beside an overhang
// there are none, as on the plan: the overhang has no stirrups to add to, and a beam framing in
// there takes them at its own end.
annotation::AdditionalStirrups SupportAdditional(const SpanBarReader& reader, const SpanGeometry& g,
                                                 const Stirrups& st, int before, int j, int w,
                                                 int Hx) {
    using annotation::ExistingStirrupRule;
    const auto zone = static_cast<float>(annotation::AdditionalStirrupZone(w, g.H, Hx));
    const annotation::StirrupBars own{st.d, st.s, st.legs};
    const ExistingStirrupRule rule = ExistingStirrupRule::SURPLUS_ONLY;
    if (before == 0)
        return annotation::AdditionalStirrupsFor(annotation::OwnDemand(g.e, j), zone, own, rule);
    const annotation::StirrupDemand demand = annotation::JoinedDemand(before, g.e, rule);
    annotation::StirrupBars other;
    int grade = 0;
    reader.Spaced(before, 1, other.dia, other.spacing, other.legs, grade);
    annotation::AdditionalStirrups a =
        annotation::InnerSupportAnswer(annotation::AdditionalStirrupsFor(demand, zone, other, rule),
                                       annotation::AdditionalStirrupsFor(demand, zone, own, rule));
    a.count *= 2;
    return a;
}

// The additional stirrups as the piece of entry k: closed stirrups round the bars the span's
// stirrups hold, as many as the plan counts. Their inside is the span's stirrups' inside, so their
// outline is the span's grown by their own diameter less the span's on each face. Where no bar
// holds what a leg needs
// the engineer is told, as the plan tells, at the support at the element's start (side "左") or
// end.
void ScheduleAdditionalStirrups(int k, const SpanGeometry& g, const Stirrups& st,
                                const annotation::AdditionalStirrups& a, const char* side) {
    if (a.unheld > 0.0F)
        host::ShowMessage(rt::StrCat("单元", g.e, side, "支座附加箍筋每肢需",
                                     rt::FormatF(a.unheld, 0, 2), "cm2,超过Φ32"));
    if (a.dia <= 0 || a.count <= 0)
        return;
    const int grown = 2 * (a.dia - st.d);
    const int wi = g.B - 60 + grown, hi = g.H - 60 + grown;
    const int dia = st.grade == 1 ? -a.dia : a.dia;
    SetPiece(k, kAdditionalStirrups,
             {dia, 0, 3, a.count, 2 * (wi + hi) + HookAllowance(g, a.dia), wi, hi, 0});
}

void DetailAdditionalStirrups(const SpanBarReader& reader, const SpanGeometry& g,
                              const Stirrups& st) {
    if (st.s <= 0 || st.legs <= 0)
        return;
    if (g.crossI && g.H >= g.HxI && g.eL >= 0) {
        const int before = g.k != g.beam.first ? EntryElement(g.k - 1) : 0;
        const annotation::AdditionalStirrups a =
            SupportAdditional(reader, g, st, before, 1, g.wi, g.HxI);
        Bar(g.k, kStirrups, 8) = a.dia;
        ScheduleAdditionalStirrups(g.k, g, st, a, "左");
    }
    // The beam's last support, on the entry that owns the end entry (the one before an overhang
    // at the beam's end, which has none).
    const int end = At(CFBSHEET.LPMEND, g.k);
    if (end > 0 && g.crossJ && g.H >= g.HxJ && g.eR >= 0) {
        const annotation::AdditionalStirrups a =
            SupportAdditional(reader, g, st, 0, 2, g.wj, g.HxJ);
        Bar(end, kStirrups, 8) = a.dia;
        ScheduleAdditionalStirrups(end, g, st, a, "右");
    }
}

// The transverse flange bars that the span adds to the beam's chain: at the spacing s from the
// last bar before it (from the span's start where none stands), up to the span's end. Spans laid
// end to end thus give run / s + 1 bars over the beam's whole run, the bar at each end included,
// whatever the spans' lengths.
int ChainedFlangeBars(FlangeChain& chain, int run, int s) {
    const int start = chain.run;
    chain.run += run;
    const int from = chain.any ? chain.last : start - s;
    const int count = std::max((chain.run - from) / s, 0);
    chain.last = from + count * s;
    chain.any = chain.any || count > 0;
    return count;
}

void DetailFlangeBars(const SpanBarReader& reader, const SpanGeometry& g, FlangeChain& chain) {
    const int run = g.L + g.xL + g.xR;
    const float width = At(CFBSPAN.BEE, g.sec, 3);
    // The bar across is cut as the section draws it: the flange's width less the cover at both
    // ends.
    const int flange = rt::Int(width - 2.0F * design::kBarCover);
    int d = 0, s = 0, legs = 0, grade = 0;
    reader.Spaced(g.e, 2, d, s, legs, grade);
    if (d <= 0 || s <= 0) {
        // A span without them breaks the chain: the next bars start at their span's start.
        chain.run += run;
        chain.any = false;
    } else {
        const int count = ChainedFlangeBars(chain, run, s);
        SetPiece(g.k, kFlangeAcross, {grade == 1 ? -d : d, 0, 5, count, flange, s, 0, 0});
    }
    int d2 = 0, s2 = 0, legs2 = 0, grade2 = 0;
    reader.Spaced(g.e, 3, d2, s2, legs2, grade2);
    if (d2 > 0 && s2 > 0) {
        // The distribution bars over each overhang, counted from its end less one cover.
        const int overhang =
            (rt::Int(width - design::kBarCover) - rt::Int(At(CFBSPAN.BEE, g.sec, 1))) / 2;
        SetPiece(g.k, kFlangeAlong,
                 {d2 >= 12 ? d2 : -d2, 0, 6, (overhang / s2) * 2 + 2, run, s, 0, 0});
    }
}

} // namespace

void DetailWebBars(const SpanBarReader& reader, const SpanGeometry& g, FlangeChain& chain) {
    DetailSideBars(reader, g);
    Stirrups st;
    reader.Spaced(g.e, 1, st.d, st.s, st.legs, st.grade);
    DetailStirrups(g, st);
    DetailAdditionalStirrups(reader, g, st);
    DetailFlangeBars(reader, g, chain);
}

} // namespace detail
