// The layout of the detail sheet (LIGBZ): the sheet size, the elevation bands stacked from the
// top with the split of beams too long for the sheet, then the rebar tables and the section
// figures, and the extents and detail groups of every item.
#include "detail/layout/layout.h"

#include "design/results/getters.h"
#include "detail/layout/layoutspans.h"
#include "detail/layout/layoutsteps.h"
#include "detail/sheet/frame.h"
#include "detail/sheet/papersize.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "host/suitecalls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

using detail::kMaxSheetBeams;

// Room for the column stubs drawn above a beam, mm: lapped once with at most two bars on a
// column face, lapped with more bars or twice, welded.
constexpr float kStubsLapped = 1800.0F;
constexpr float kStubsLappedMore = 3200.0F;
constexpr float kStubsWelded = 2400.0F;

float StubRoom(int splice, int maxFaceDowels) {
    if (splice == 0 && maxFaceDowels <= 2)
        return kStubsLapped;
    if (splice == 0 || splice == 1)
        return kStubsLappedMore;
    return kStubsWelded;
}

// A beam as its elevation takes the sheet: length and depth in mm.
struct Band {
    float length = 0.0F;
    float depth = 0.0F;
};

Band BandOf(const detail::SpanLists& spans, const detail::SectionTypeTable& types, int f, int l,
            float stubs) {
    double length = 0.0;
    float web = 0.0F;
    for (int p = f; p <= l; ++p) {
        length += spans.Length(p, f, l);
        const int t = spans.Section(p);
        if (spans.Counted(p, f) && t >= 1 && t <= design::kMaxSections)
            web = std::max(web, types[1][t - 1] * 1000.0F);
    }
    return Band{static_cast<float>(length), web + stubs};
}

// The beams after `at` move down by `added` rows, as the split moved the beams themselves; the
// parts at .. at + added take the flag `part` of each but the last, which keeps the beam's own.
void ShiftAfterSplit(std::int32_t* flags, int at, int added, int n, std::int32_t part) {
    const std::int32_t own = flags[at - 1];
    for (int k = n; k > at + added; --k)
        flags[k - 1] = flags[k - 1 - added];
    for (int k = at; k < at + added; ++k)
        flags[k - 1] = part;
    flags[at + added - 1] = own;
}

// Stops the layout with the reason on the prompt line (none: already shown); the section scale
// as it came in.
int Refuse(std::string_view why, int& nt, float& sectionScale, float entryScale) {
    if (!why.empty())
        host::ShowMessage(why);
    nt = 0;
    sectionScale = entryScale;
    CLPMSCALE.word1 = 0;
    CLPMSCALE.word2 = 0.0F;
    return 1;
}

constexpr std::string_view kDamaged = "图面上梁的数据有误,不能布图";
constexpr std::string_view kNoRoom = "图纸放不下这些立面、剖面和钢筋表,请选更大的图纸或少选几根梁";

// The measures of the layouts in progress (none: the fixed allowances).
const detail::ItemReaches* g_reaches = nullptr;

// Clearance between an item as drawn and the frame or the next item, paper mm.
constexpr float kItemGap = 3.0F;

// Measured, the items are laid out in the frame drawn in on every side by the reach of its
// centring marks, so that they keep kItemGap clear of the marks as of the frame (a mark is 5 mm
// long at the middle of each side: an elevation band or a section figure along any side can
// meet it); their places are then moved back into the frame's own coordinates. The title
// block's room is kept at the corner of the drawn-in frame: its edges stay as clear.
class CentringMarksInset {
public:
    CentringMarksInset(bool measured, float& L, float& B)
        : inset_(measured ? detail::kCentringMarkReach : 0.0F), L_(L), B_(B) {
        L_ -= 2.0F * inset_;
        B_ -= 2.0F * inset_;
    }
    ~CentringMarksInset() {
        L_ += 2.0F * inset_;
        B_ += 2.0F * inset_;
    }
    CentringMarksInset(const CentringMarksInset&) = delete;
    CentringMarksInset& operator=(const CentringMarksInset&) = delete;

    // The items 1..items and the tables 1..tables moved back into the frame's coordinates.
    void MoveBack(int items, int tables, float (*positions)[2], float (*extents)[4],
                  float (*tablePositions)[2]) const {
        for (int i = 0; i < items; ++i) {
            positions[i][0] += inset_;
            positions[i][1] += inset_;
            for (int k = 0; k < 4; ++k)
                extents[i][k] += inset_;
        }
        for (int t = 0; t < tables; ++t) {
            tablePositions[t][0] += inset_;
            tablePositions[t][1] += inset_;
        }
    }

private:
    float inset_;
    float& L_;
    float& B_;
};

// Whether the box x1, y1, x2, y2 lies inside the usable area, clear of the title block.
bool InsideSheet(const float* box, float L, float B) {
    const bool inFrame = box[0] >= 0.0F && box[1] >= 0.0F && box[2] <= L && box[3] <= B;
    const bool onTitle =
        box[2] > L - detail::kTitleBlockWidth && box[1] < detail::kTitleBlockHeight;
    return inFrame && !onTitle;
}

} // namespace

namespace detail {

void ItemReach::Add(float x, float y) {
    Add(ItemReach{x, y, x, y, false});
}

void ItemReach::Add(const ItemReach& r) {
    if (r.empty)
        return;
    if (empty) {
        *this = r;
        return;
    }
    x1 = std::min(x1, r.x1);
    y1 = std::min(y1, r.y1);
    x2 = std::max(x2, r.x2);
    y2 = std::max(y2, r.y2);
}

ItemReachScope::ItemReachScope(const ItemReaches& reaches) : previous_(g_reaches) {
    g_reaches = &reaches;
}

ItemReachScope::~ItemReachScope() {
    g_reaches = previous_;
}

} // namespace detail

namespace {

using detail::ItemReach;
using detail::kMaxLayoutItems;
using detail::kMaxSectionFigures;
using detail::kMaxSheetTables;

using Positions = float[kMaxLayoutItems][2];
using Extents = float[kMaxLayoutItems][4];
using SheetBeams = std::int32_t[kMaxSheetBeams][3];

// Why the sheet as handed over cannot be laid out; empty when it can.
std::string_view InputFault(int paper, float es, float sectionScale, int n, int ns,
                            const SheetBeams& sheetBeams) {
    if (paper < 0 || paper > 5)
        return "图纸号应为0到5,不能布图";
    if (!(es > 0.0F) || !(sectionScale > 0.0F) || !std::isfinite(es) ||
        !std::isfinite(sectionScale))
        return "立面和剖面的比例应大于0,不能布图";
    if (n < 0 || n > kMaxSheetBeams || ns < 0 || ns > kMaxSectionFigures)
        return kDamaged;
    for (int b = 1; b <= n; ++b)
        if (!detail::BeamEntriesValid(sheetBeams[b - 1][1], sheetBeams[b - 1][2]))
            return kDamaged;
    return {};
}

// The count of beam tables. A sheet split by an earlier layout is drawn again with the tables of
// the beams as picked: the bar detailing made one table per picked beam, under the names they
// had. Any other sheet gets one table per sheet beam, under its name, and no beam continues one.
int BeamTables(int n) {
    std::int32_t* continues = CFBSHEET.SHEETCONT;
    const bool splitBefore = CLPMSET.NRBTAB >= 1 && CLPMSET.NRBTAB < n &&
                             std::any_of(continues, continues + n, [](int c) { return c == 1; });
    if (!splitBefore) {
        CLPMSET.NRBTAB = n;
        std::memcpy(CFBSHEET.RTABNAME, CFBSHEET.SHEETBEAMNAME,
                    sizeof CFBSHEET.RTABNAME[0] * static_cast<std::size_t>(n));
        std::fill_n(continues, kMaxSheetBeams, 0);
    }
    return CLPMSET.NRBTAB;
}

// What the elevation bands read: the elevation scale, the usable area, the room of the column
// stubs, the section types, and the measured reaches (none: the fixed allowances).
struct ElevationSheet {
    float es = 0.0F;
    float L = 0.0F;
    float B = 0.0F;
    float stubs = 0.0F;
    const detail::SectionTypeTable& sectionTypes;
    const detail::ItemReaches* reaches = nullptr;
};

// Elevation i across the sheet: its band, its reach about the insertion point as drawn (the
// dimension chains and texts included), its insertion point's x and the right end it takes with
// the gap to the frame.
struct Across {
    Band band;
    ItemReach reach;
    float x = 0.0F;
    float right = 0.0F;
};

Across MeasureElevation(const ElevationSheet& sheet, const detail::SpanLists& spans,
                        const SheetBeams& sheetBeams, int i) {
    Across a;
    const float es = sheet.es;
    a.band =
        BandOf(spans, sheet.sectionTypes, sheetBeams[i - 1][1], sheetBeams[i - 1][2], sheet.stubs);
    if (sheet.reaches != nullptr)
        a.reach = sheet.reaches->elevation(i);
    if (a.reach.empty)
        a.reach =
            ItemReach{-20.0F, -50.0F, a.band.length / es + 40.0F, a.band.depth / es + 20.0F, false};
    const bool measured = sheet.reaches != nullptr;
    a.x = measured ? kItemGap - a.reach.x1 : 20.0F;
    a.right = measured ? a.x + a.reach.x2 + kItemGap : a.band.length / es + 50.0F;
    return a;
}

// Asks whether beam i, too long for the sheet, is split, and splits it where the user agrees.
// True when it was split: its parts are new beams, so a part still too long may be asked about
// in turn, and the parts but the last continue the beam's table.
bool SplitWhereAgreed(const ElevationSheet& sheet, const detail::SpanLists& spans,
                      std::int32_t (&spanSame)[detail::kMaxSheetSpans], SheetBeams& sheetBeams,
                      int i, int& n, std::int32_t* asked) {
    static constexpr std::string_view kTooLong = "梁长超出图纸,是否将该梁分成两段画?";
    int answer = 0;
    YESNOMSGBOX(kTooLong.data(), static_cast<int>(kTooLong.size()), answer);
    const int before = n;
    if (answer == 1)
        ZGJIADN(sheetBeams, spans.sheetSpans, spanSame, spans.spanLengths, i, n, sheet.L, sheet.es,
                spans.spanSections, CFBSHEET.SHEETBEAMNAME);
    if (n <= before)
        return false;
    ShiftAfterSplit(asked, i, n - before, n, 0);
    asked[i + n - before - 1] = 0;
    ShiftAfterSplit(CFBSHEET.SHEETCONT, i, n - before, n, 1);
    return true;
}

// The height the elevation bands take from the top and the right end of the widest.
struct Stacked {
    float Y = 0.0F;
    float XM = 0.0F;
};

// Places elevation i below the height Y taken so far; returns the height it adds.
float PlaceElevation(const ElevationSheet& sheet, const Across& a, int i, float Y,
                     Positions& positions, Extents& extents) {
    const bool measured = sheet.reaches != nullptr;
    const float es = sheet.es;
    const float y =
        measured ? sheet.B - Y - kItemGap - a.reach.y2 : sheet.B - Y - a.band.depth / es - 20.0F;
    positions[i - 1][0] = a.x;
    positions[i - 1][1] = y;
    extents[i - 1][0] = measured ? a.x + a.reach.x1 : 0.0F;
    extents[i - 1][1] = y + a.reach.y1;
    extents[i - 1][2] = measured ? a.x + a.reach.x2 : a.band.length / es + 60.0F;
    extents[i - 1][3] = y + a.reach.y2;
    return measured ? kItemGap + a.reach.y2 - a.reach.y1 : 72.0F + a.band.depth / es + 10.0F;
}

// Elevation bands from the top. A beam too long for the sheet is asked about: split, the bands
// start again from the first beam (its parts may be asked about in turn); kept whole, or not to
// be split further, it is not asked about again, and runs past the sheet's edge (measured, the
// sheet is then refused later).
Stacked StackElevations(const ElevationSheet& sheet, const detail::SpanLists& spans,
                        std::int32_t (&spanSame)[detail::kMaxSheetSpans], SheetBeams& sheetBeams,
                        int& n, Positions& positions, Extents& extents) {
    std::int32_t asked[kMaxSheetBeams] = {};
    Stacked stacked;
    for (int i = 1; i <= n;) {
        const Across a = MeasureElevation(sheet, spans, sheetBeams, i);
        if (a.right > sheet.L && asked[i - 1] == 0) {
            asked[i - 1] = 1;
            if (SplitWhereAgreed(sheet, spans, spanSame, sheetBeams, i, n, asked)) {
                i = 1;
                stacked = Stacked{};
                continue;
            }
        }
        stacked.Y += PlaceElevation(sheet, a, i, stacked.Y, positions, extents);
        stacked.XM = std::max(stacked.XM, a.right);
        ++i;
    }
    return stacked;
}

// The tables the sheet shows (none without rebar tables) and their row counts; why the sheet is
// refused when the row lists are damaged or the items exceed the sheet's list, else empty.
std::string_view CountTables(int n, int ns, int listed,
                             std::int32_t (&tableRowCounts)[kMaxSheetTables], int& tables) {
    tables = listed;
    if (!detail::TableRowsValid(CFBSHEET.RTABSTART, tables))
        return "钢筋表的行数据有误,不能布图";
    if (CFBSHEET.NOBARTABLE == 1)
        tables = 0;
    if (n + ns + tables > kMaxLayoutItems)
        return "立面、剖面和钢筋表超过50个,不能布图";
    for (int t = 1; t <= tables; ++t)
        tableRowCounts[t - 1] = CFBSHEET.RTABSTART[t] - CFBSHEET.RTABSTART[t - 1];
    return {};
}

// Measured, the elevations and tables (with the titles above them) must lie inside the frame,
// clear of the title block; the sections keep clear of them. False when one does not fit.
bool TakeMeasuredRoom(detail::SheetRoom& room, int n, int tables, const Extents& extents,
                      const float (&tablePositions)[kMaxSheetTables][2],
                      const std::int32_t (&tableRowCounts)[kMaxSheetTables]) {
    if (!room.measured)
        return true;
    for (int i = 1; i <= n; ++i) {
        if (!InsideSheet(extents[i - 1], room.L, room.B))
            return false;
        room.taken.push_back(
            {extents[i - 1][0], extents[i - 1][1], extents[i - 1][2], extents[i - 1][3]});
    }
    for (int t = 1; t <= tables; ++t) {
        const float tx = tablePositions[t - 1][0];
        const float ty = tablePositions[t - 1][1];
        const std::array<float, 4> box{tx, ty - detail::TableDepth(tableRowCounts[t - 1]),
                                       tx + detail::kTableColumnWidth,
                                       ty + detail::kTableTitleHeight};
        if (!InsideSheet(box.data(), room.L, room.B))
            return false;
        room.taken.push_back(box);
    }
    return true;
}

// What the section figures read: their number, the section list and types, the foundation kind.
struct Figures {
    int ns = 0;
    const std::int32_t (&sectionTable)[kMaxSectionFigures][15];
    const detail::SectionTypeTable& sectionTypes;
    int foundationKind = 0;
};

// Places the section figures at figure[k - 1] in the room the elevations and tables left, at the
// scale 1:ss or smaller; the cell of the scale reached. Why the sheet is refused, else empty.
std::string_view PlaceSectionFigures(detail::SheetRoom& room, const Figures& figures,
                                     const detail::ItemReaches* reaches, detail::SectionCell& cell,
                                     float& ss, float (*figure)[2]) {
    using detail::SectionCell;
    // The cell of the sections that the figures show (the draw list): as drawn, where measured.
    int figureTypes[kMaxSectionFigures] = {};
    for (int k = 1; k <= figures.ns; ++k) {
        const int s = CFBSHEET.SECORDER[k - 1];
        const int section = s >= 1 && s <= kMaxSectionFigures ? s : k;
        figureTypes[k - 1] = figures.sectionTable[section - 1][0];
    }
    const detail::CellAtScale cellAt = [&](float scale) {
        if (reaches != nullptr) {
            const ItemReach r = reaches->sections(scale);
            if (!r.empty)
                return SectionCell{r.x2 - r.x1 + 2.0F * kItemGap, r.y2 - r.y1 + 2.0F * kItemGap,
                                   kItemGap - r.x1, kItemGap - r.y1};
        }
        return detail::CellOf(figureTypes, figures.ns, figures.sectionTypes, scale,
                              figures.foundationKind);
    };
    cell = cellAt(ss);
    if (room.tablesPlaced) {
        if (room.below) {
            room.cl += 115.0F; // the sections start right of the last table column
            room.hf = 0.0F;
        } else {
            room.hf = room.yr;
        }
    }
    switch (detail::PlaceSections(room, figures.ns, cellAt, cell, ss, figure)) {
    case detail::SectionsPlaced::PLACED:
        break;
    case detail::SectionsPlaced::DECLINED:
        return "剖面太多图纸放不下,请选更大的图纸、少选几根梁或缩小剖面比例";
    case detail::SectionsPlaced::NO_ROOM:
        return "图纸上没有放剖面的地方,请选更大的图纸或少选几根梁";
    }
    return {};
}

// The extents of the section figures n+1..n+ns (their cells) and the insertion points and
// extents of the tables after them.
void RecordFiguresAndTables(int n, int ns, int tables, const detail::SectionCell& cell,
                            const float (&tablePositions)[kMaxSheetTables][2],
                            const std::int32_t (&tableRowCounts)[kMaxSheetTables],
                            Positions& positions, Extents& extents) {
    for (int k = 1; k <= ns; ++k) {
        float* box = extents[n + k - 1];
        box[0] = positions[n + k - 1][0] - cell.XOFF;
        box[1] = positions[n + k - 1][1] - cell.YOFF;
        box[2] = box[0] + cell.CW;
        box[3] = box[1] + cell.CH;
    }
    for (int t = 1; t <= tables; ++t) {
        const int item = n + ns + t;
        const float tx = tablePositions[t - 1][0];
        const float ty = tablePositions[t - 1][1];
        positions[item - 1][0] = tx;
        positions[item - 1][1] = ty;
        extents[item - 1][0] = tx;
        extents[item - 1][1] = ty - detail::TableDepth(tableRowCounts[t - 1]);
        extents[item - 1][2] = tx + detail::kTableColumnWidth;
        extents[item - 1][3] = ty;
    }
}

// The detail groups of CFBSHEET: each item's extents, insertion point and scale (elevations at
// 1:es, section figures at 1:ss, tables at full size).
void RecordDetailGroups(int n, int ns, int tables, float es, float ss, const Positions& positions,
                        const Extents& extents) {
    const int items = n + ns + tables;
    CFBSHEET.NDETAILGRP = items;
    for (int i = 1; i <= items; ++i) {
        float* group = CFBSHEET.DETAILBOX[i - 1];
        std::copy_n(extents[i - 1], 4, group);
        group[4] = positions[i - 1][0];
        group[5] = positions[i - 1][1];
        group[6] = i <= n ? es : (i <= n + ns ? ss : 1.0F);
    }
}

} // namespace

int LIGBZ(const float& es, float& sectionScale, float (&positions)[detail::kMaxLayoutItems][2],
          float (&tablePositions)[detail::kMaxSheetTables][2],
          std::int32_t (&tableRowCounts)[detail::kMaxSheetTables], int& n,
          std::int32_t (&sheetBeams)[detail::kMaxSheetBeams][3],
          const std::int32_t (&sheetSpans)[detail::kMaxSheetSpans], float& L, float& B, float& m,
          std::int32_t (&spanSame)[detail::kMaxSheetSpans], const int& ns,
          const std::int32_t (&sectionTable)[detail::kMaxSectionFigures][15],
          std::int32_t (&sheetBars)[detail::kMaxSheetBars][6],
          const detail::SectionTypeTable& sectionTypes, const detail::SpanInts& spanSections,
          const detail::SpanInts& spanLengths, const int& /*unused19*/,
          float (&extents)[detail::kMaxLayoutItems][4], const int& maxFaceDowels,
          const int& /*unused22*/, int& nt, int& nrbtab) {
    const float entryScale = sectionScale;
    const int paper = CLPMSET.LPMSHEETNO;
    if (const std::string_view fault = InputFault(paper, es, sectionScale, n, ns, sheetBeams);
        !fault.empty())
        return Refuse(fault, nt, sectionScale, entryScale);
    nrbtab = BeamTables(n);
    PAPSIZ_LM(paper, L, B, m, CLPMSET.LPMWIDEXT, CLPMSET.LPMHIGHEXT);
    float ss = std::fabs(sectionScale);
    int splice = 0;
    GETCOMMONDATA_LJFF(splice);
    int foundationKind = 0;
    GETCOMMONDATA_M2(foundationKind);

    // The column dowel table follows the beams' tables; its marks are in place before the
    // elevations are measured, which mark the dowels by them.
    int dowelTables = 0;
    if (ADDCOLGJB(nrbtab, sheetBars, CFBSHEET.RTABMARK, CFBSHEET.RTABCOUNT, CFBSHEET.RTABSTART,
                  dowelTables) != 0)
        return Refuse({}, nt, sectionScale, entryScale);
    const bool measured = g_reaches != nullptr && g_reaches->elevation && g_reaches->sections;
    const detail::ItemReaches* reaches = measured ? g_reaches : nullptr;
    const CentringMarksInset inset(measured, L, B);

    const ElevationSheet sheet{.es = es,
                               .L = L,
                               .B = B,
                               .stubs = StubRoom(splice, maxFaceDowels),
                               .sectionTypes = sectionTypes,
                               .reaches = reaches};
    const detail::SpanLists spans{sheetSpans, spanSame, spanLengths, spanSections};
    const Stacked stacked =
        StackElevations(sheet, spans, spanSame, sheetBeams, n, positions, extents);
    if (!std::isfinite(stacked.Y) || !std::isfinite(stacked.XM))
        return Refuse(kDamaged, nt, sectionScale, entryScale);

    int tables = 0;
    if (const std::string_view fault =
            CountTables(n, ns, nrbtab + dowelTables, tableRowCounts, tables);
        !fault.empty())
        return Refuse(fault, nt, sectionScale, entryScale);

    // Without tables the sections see no table area.
    detail::SheetRoom room{.L = L,
                           .B = B,
                           .Y = stacked.Y,
                           .XM = stacked.XM,
                           .xr = L,
                           .xre = L,
                           .taken = {},
                           .measured = measured};
    if (CFBSHEET.NOBARTABLE != 1)
        detail::PlaceTables(room, tables, tableRowCounts, tablePositions);
    if (!TakeMeasuredRoom(room, n, tables, extents, tablePositions, tableRowCounts))
        return Refuse(kNoRoom, nt, sectionScale, entryScale);

    detail::SectionCell cell;
    const Figures figures{.ns = ns,
                          .sectionTable = sectionTable,
                          .sectionTypes = sectionTypes,
                          .foundationKind = foundationKind};
    if (const std::string_view fault =
            PlaceSectionFigures(room, figures, reaches, cell, ss, positions + n);
        !fault.empty())
        return Refuse(fault, nt, sectionScale, entryScale);
    RecordFiguresAndTables(n, ns, tables, cell, tablePositions, tableRowCounts, positions, extents);
    inset.MoveBack(n + ns + tables, tables, positions, extents, tablePositions);
    cfgClearPrompt();
    CLPMSCALE.word1 = 0;
    CLPMSCALE.word2 = 0.0F;
    sectionScale = std::fabs(ss);
    nt = tables;
    RecordDetailGroups(n, ns, tables, es, ss, positions, extents);
    return 0;
}
