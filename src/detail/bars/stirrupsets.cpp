// The stirrup sets of the sheet's spans as the fabricator cuts them: a set of four or six legs is
// an outer stirrup and one or two inner ones, each a shape of its own. The outer stirrup keeps
// the set's mark with the outline its sections draw (an overhang's stirrups in a web of another
// section get a mark of their own with that web's outline); every inner shape gets a mark of its
// own, added after the marks of the pieces, with the outline of the inner stirrup round the bars
// of the zone of the span it stands in (the bars the section cut in that zone draws); the beams'
// rebar-table rows count each shape.
#include "detail/bars/stirrupsets.h"
#include "detail/bars/bardetailing.h"
#include "detail/bars/lpmbars.h"
#include "detail/bars/spangeometry.h"
#include "detail/sections/sectionbars.h"
#include "detail/sheet/sheet.h"
#include "detail/tables/rebartables.h"

#include "design/results/records.h"
#include "host/prompt.h"

#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

using design::At;

namespace detail {

namespace {

constexpr int kKinds = design::kDetailPieceKinds;
constexpr int kStirrupKind = static_cast<int>(detail::BarListShape::STIRRUP); // in the bar list

using Row = std::array<std::int32_t, 6>;
using Pairs = std::vector<std::pair<int, int>>; // (mark, count) of one beam's table

// The section that shows entry k's stirrups: its mid-span cut, else its support cut.
int SectionOfEntry(int k) {
    const int mid = At(CFBSHEET.SPANCODE, k, 2);
    return mid > 0 ? mid : At(CFBSHEET.SPANCODE, k, 1);
}

// The bar counts and marks of kinds 1 to 13 of section `sec` of the sheet's section table, with
// its section type; false for no section.
bool SectionBarsOf(int sec, int& type, int (&cnt)[kKinds], int (&mark)[kKinds]) {
    if (sec < 1 || sec > kMaxSectionFigures)
        return false;
    const std::int32_t* v = CFBSHEET.SECTAB[sec - 1];
    type = v[0];
    if (type < 1 || type >= design::kMaxSections)
        return false;
    for (int j = 0; j < kKinds; ++j) {
        cnt[j] = v[j + 1] / 1000;
        mark[j] = v[j + 1] - 1000 * cnt[j];
    }
    return true;
}

// The stirrups of a section of type t (sizes in millimetres while the bars are detailed) with the
// bars of cnt and mark.
SectionStirrups StirrupsOfType(int t, const int* cnt, const int* mark) {
    const auto size = [t](int j) { return At(CFBSPAN.BEE, t, j); };
    const int b = rt::Nint(size(1));
    const int h = rt::Nint((size(4) + size(5)) / 2.0F + size(2));
    return StirrupsOf(b, h, cnt, mark);
}

// The stirrups that section `sec` of the sheet's section table draws; false for no section.
bool DrawnStirrups(int sec, SectionStirrups& out) {
    int t = 0, cnt[kKinds] = {}, mark[kKinds] = {};
    if (!SectionBarsOf(sec, t, cnt, mark))
        return false;
    out = StirrupsOfType(t, cnt, mark);
    return true;
}

// The stirrups of a span (of section type `type`, its stirrup of mark m) round the bars that
// section `sec` draws. A support section cut for the next span draws that span's stirrups; the
// span's own take this shape round the same bars.
bool ZoneStirrups(int sec, int type, int m, SectionStirrups& out) {
    int t = 0, cnt[kKinds] = {}, mark[kKinds] = {};
    if (type < 1 || type >= design::kMaxSections || !SectionBarsOf(sec, t, cnt, mark))
        return false;
    mark[kStirrups - 1] = m;
    out = StirrupsOfType(type, cnt, mark);
    return true;
}

// The section cut at the end support of entry k: the next span's support section on the same
// beam, or the section of the beam's end entry; 0 where none is cut.
int EndSectionOfEntry(int k, const SheetBeam& beam) {
    int sec = 0;
    if (k < beam.last && !IsOverhang(EntryElement(k + 1))) {
        sec = At(CFBSHEET.SPANCODE, k + 1, 1);
    } else {
        const int end = At(CFBSHEET.LPMEND, k);
        sec = end >= 1 && end <= kMaxSheetSpans + 1 ? CFBSHEET.SPANCODE[0][end - 1] : 0;
    }
    return sec >= 1 && sec <= kMaxSectionFigures ? sec : 0;
}

// How far the bottom support bars of the start support (side 0) or of the end support (side 3)
// of element e reach into its span of length L where the support's section holds: the longest
// of the groups that end in the span (within 0.45 L, or without a bar from the other support),
// at most half the span. A group running through to the other support is in the mid-span
// section too.
int SupportZone(int e, int L, int side) {
    int reach = 0;
    for (int g = 1; g <= 3; ++g) {
        const int ext = At(CFBGJ.LCUT, e, side + g), far = At(CFBGJ.LCUT, e, 3 - side + g);
        if (ext > 0 && (20 * ext <= 9 * L || far == 0))
            reach = std::max(reach, ext);
    }
    return std::min(reach, L / 2);
}

// A part of a span's stirrup positions: the section whose bars its stirrups hold, the section
// type of the web they stand in, and how many positions it has.
struct Zone {
    int sec = 0, type = 0, count = 0;
};

// The stirrup positions of entry k of section type `type` (at the spacing s from the start
// support's face plus 50, or back from the end support's face less 50 when an overhang's stirrups
// come first) by the section that draws the bars they hold: within the zone of the bottom support
// bars of a support the section cut there, the others the mid-span section. Zones for the start,
// the middle, the end, and an overhang's stirrups past the axis of its support (the section at
// that support, in the overhang's own web).
std::array<Zone, 4> PositionsBySection(int k, const SheetBeam& beam, int type, int positions,
                                       int s) {
    const int mid = SectionOfEntry(k);
    int start = At(CFBSHEET.SPANCODE, k, 1), end = EndSectionOfEntry(k, beam);
    const SpanGeometry g = MakeSpanGeometry(k, beam);
    const int startZone = start > 0 ? SupportZone(g.e, g.L, 0) : -1;
    const int endZone = end > 0 ? g.L - SupportZone(g.e, g.L, 3) : g.L + 1;
    if (start <= 0)
        start = mid;
    if (end <= 0)
        end = mid;
    const int overhang = g.eL < 0 ? -g.eL : g.eR < 0 ? -g.eR : 0;
    const int overhangType = overhang > 0 ? std::abs(At(CFBSPAN.IBEM1, overhang, 4)) : 0;
    std::array<Zone, 4> out{{{start, type, 0},
                             {mid, type, 0},
                             {end, type, 0},
                             {g.eL < 0 ? start : end, overhangType, 0}}};
    const int step = std::max(s, 1);
    for (int i = 0; i < positions; ++i) {
        const int x = g.eL < 0 ? g.L - g.aj - 50 - i * step : g.ai + 50 + i * step;
        if ((g.eL < 0 && x < 0) || (g.eR < 0 && x > g.L))
            ++out[3].count;
        else
            ++out[x <= startZone ? 0 : x >= endZone ? 2 : 1].count;
    }
    return out;
}

// The inner stirrups a set of `legs` legs holds beside its outer one.
int InnerStirrups(int legs) {
    return legs == 4 ? 1 : legs == 6 ? 2 : 0;
}

void Add(Pairs& pairs, int mark, int count) {
    for (auto& [m, c] : pairs) {
        if (m == mark) {
            c += count;
            return;
        }
    }
    pairs.emplace_back(mark, count);
}

// A stirrup of diameter d and outline w x h with the hook allowance of its set: the bar list's
// row (cut length, height, width).
Row StirrupRow(int d, int allowance, const StirrupOutline& s) {
    const int w = rt::Nint(s.w), h = rt::Nint(s.h);
    return {d, kStirrupKind, 0, 2 * (w + h) + allowance, h, w};
}

// The sheet's bar list and the beams' table rows, worked on as copies and written when everything
// fits.
struct StirrupSplit {
    int marks = 0;
    std::vector<Pairs> tables;     // by beam
    std::vector<Row> bars;         // by mark
    std::map<Row, int> shapeMarks; // by (diameter, shape, 0, cut length, height, width)
    std::vector<bool> outerSet;    // by mark: its outline taken from a section
};

StirrupSplit ReadSplit(int beams, int marks) {
    StirrupSplit w;
    w.marks = marks;
    w.tables.resize(static_cast<std::size_t>(beams));
    for (int b = 1; b <= beams; ++b) {
        for (int r = CFBSHEET.RTABSTART[b - 1] + 1; r <= CFBSHEET.RTABSTART[b]; ++r) {
            if (r >= 1 && r <= kMaxTableRows)
                w.tables[static_cast<std::size_t>(b - 1)].emplace_back(CFBSHEET.RTABMARK[r - 1],
                                                                       CFBSHEET.RTABCOUNT[r - 1]);
        }
    }
    w.bars.resize(static_cast<std::size_t>(marks));
    for (int m = 0; m < marks; ++m)
        std::copy(CFBSHEET.SHEETBAR[m], CFBSHEET.SHEETBAR[m] + 6,
                  w.bars[static_cast<std::size_t>(m)].begin());
    w.outerSet.assign(static_cast<std::size_t>(marks), false);
    return w;
}

// The stirrup sets of entry k of `beam`, counted in the beam's table.
void SplitSpan(StirrupSplit& w, Pairs& table, int k, const SheetBeam& beam,
               const SpanBarReader& reader) {
    const int e = EntryElement(k);
    const int m = Bar(k, kStirrups, 2), sets = Bar(k, kStirrups, 4);
    if (IsOverhang(e) || m < 1 || m > w.marks || sets <= 0)
        return;
    int d = 0, s = 0, legs = 0, grade = 0;
    reader.Spaced(e, 1, d, s, legs, grade);
    SectionStirrups drawn;
    if (!DrawnStirrups(SectionOfEntry(k), drawn))
        return;
    const int type = CFBSHEET.SECTAB[SectionOfEntry(k) - 1][0];
    const auto outer = static_cast<std::size_t>(m - 1);
    const std::int32_t* original = CFBSHEET.SHEETBAR[m - 1];
    const int dia = original[0];
    const int allowance = original[3] - 2 * (original[4] + original[5]);
    if (!w.outerSet[outer]) {
        const Row row = StirrupRow(dia, allowance, drawn.outer);
        std::copy(row.begin() + 3, row.end(), w.bars[outer].begin() + 3);
        w.outerSet[outer] = true;
    }
    // The stirrups of each zone of the span: an outer one of another outline than the set's (an
    // overhang's own web) gets a mark of its own; the inner stirrups the text asks for round the
    // bars of the zone's section, with fewer there the last one taking the rest.
    const auto moveTo = [&](const Row& row, int count) {
        auto [it, added] = w.shapeMarks.try_emplace(row, 0);
        if (added) {
            w.bars.push_back(row);
            it->second = static_cast<int>(w.bars.size());
        }
        w.bars[static_cast<std::size_t>(it->second - 1)][2] += count;
        Add(table, it->second, count);
        Add(table, m, -count);
        w.bars[outer][2] -= count;
    };
    const int inners = InnerStirrups(legs);
    const int positions = sets / (1 + inners);
    for (const Zone& z : PositionsBySection(k, beam, type, positions, s)) {
        SectionStirrups zone;
        if (z.count <= 0)
            continue;
        if (!ZoneStirrups(z.sec, z.type, m, zone))
            zone = drawn;
        const Row row = StirrupRow(dia, allowance, zone.outer);
        if (!std::equal(row.begin() + 3, row.end(), w.bars[outer].begin() + 3))
            moveTo(row, z.count);
        if (inners == 0 || drawn.inners == 0)
            continue;
        if (zone.inners == 0)
            zone = drawn;
        for (int j = 0; j < inners; ++j)
            moveTo(StirrupRow(dia, allowance, zone.inner[std::min(j, zone.inners - 1)]), z.count);
    }
}

// The additional stirrups of entry p at a crossing hold the bars that the outer stirrup of
// section `sec`, cut at their support, holds: their inside is its inside, their outline grown by
// their own diameter less its diameter on each face.
void ShapeAdditional(StirrupSplit& w, int p, int sec) {
    const int m = Bar(p, kAdditionalStirrups, 2);
    SectionStirrups drawn;
    if (m < 1 || m > w.marks || w.outerSet[static_cast<std::size_t>(m - 1)] ||
        !DrawnStirrups(sec, drawn))
        return;
    const std::int32_t* original = CFBSHEET.SHEETBAR[m - 1];
    const int allowance = original[3] - 2 * (original[4] + original[5]);
    const auto grown = static_cast<float>(2 * (std::abs(original[0]) - drawn.stirrup));
    const StirrupOutline outline{drawn.outer.w + grown, drawn.outer.h + grown};
    const Row row = StirrupRow(original[0], allowance, outline);
    std::copy(row.begin() + 3, row.end(), w.bars[static_cast<std::size_t>(m - 1)].begin() + 3);
    w.outerSet[static_cast<std::size_t>(m - 1)] = true;
}

void ShapeAllAdditional(StirrupSplit& w) {
    const int spans = std::clamp(CFBSHEET.NSHEETSPAN, 0, kMaxSheetSpans);
    for (int k = 1; k <= spans; ++k) {
        if (IsOverhang(EntryElement(k)))
            continue;
        const int start = At(CFBSHEET.SPANCODE, k, 1);
        ShapeAdditional(w, k, start > 0 ? start : SectionOfEntry(k));
        const int end = At(CFBSHEET.LPMEND, k);
        if (end >= 1 && end <= kMaxSheetSpans) {
            const int sec = CFBSHEET.SPANCODE[0][end - 1];
            ShapeAdditional(w, end, sec > 0 ? sec : SectionOfEntry(k));
        }
    }
}

// Writes the bar list and the beams' table rows when they fit the sheet's lists; else says so and
// leaves them as they were.
void WriteSplit(StirrupSplit& w) {
    std::size_t rows = 1;
    for (const Pairs& table : w.tables)
        rows += table.size();
    if (w.bars.size() > static_cast<std::size_t>(kMaxSheetBars) ||
        rows > static_cast<std::size_t>(kMaxTableRows)) {
        host::ShowMessage(rt::StrCat("箍筋分为外箍和内箍需要钢筋编号", w.bars.size(), "个、表行",
                                     rows, "行,超过上限,钢筋表按箍筋组列出"));
        return;
    }
    for (std::size_t m = 0; m < w.bars.size(); ++m)
        std::copy(w.bars[m].begin(), w.bars[m].end(), CFBSHEET.SHEETBAR[m]);
    CFBSHEET.NMARK = static_cast<int>(w.bars.size());
    int r = 1;
    const int beams = static_cast<int>(w.tables.size());
    for (int b = 1; b <= beams; ++b) {
        Pairs& table = w.tables[static_cast<std::size_t>(b - 1)];
        std::sort(table.begin(), table.end());
        CFBSHEET.RTABSTART[b - 1] = r;
        for (const auto& [m, count] : table) {
            CFBSHEET.RTABMARK[r] = m;
            CFBSHEET.RTABCOUNT[r] = count;
            ++r;
        }
    }
    CFBSHEET.RTABSTART[beams] = r;
}

} // namespace

void SplitStirrupSets(const SpanBarReader& reader) {
    const int beams = std::clamp(CFBSHEET.NSHEETBEAM, 0, kMaxSheetBeams);
    const int marks = std::clamp(CFBSHEET.NMARK, 0, kMaxSheetBars);
    // StirrupsOf reads the diameters of the figures' second list.
    for (int m = 0; m < kMaxSheetBars; ++m)
        CFBSHEET.secondDiameters[m] = CFBSHEET.SHEETBAR[m][0];
    StirrupSplit w = ReadSplit(beams, marks);
    for (int b = 1; b <= beams; ++b) {
        const int first = CFBSHEET.SHEETBEAM[b - 1][1], last = CFBSHEET.SHEETBEAM[b - 1][2];
        for (int k = std::max(first, 1); k <= std::min(last, kMaxSheetSpans); ++k)
            SplitSpan(w, w.tables[static_cast<std::size_t>(b - 1)], k, {first, last}, reader);
    }
    ShapeAllAdditional(w);
    if (std::find(w.outerSet.begin(), w.outerSet.end(), true) == w.outerSet.end())
        return;
    WriteSplit(w);
}

} // namespace detail
