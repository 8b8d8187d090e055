// The layout of the detail sheet (LIGBZ): the sheet size, the elevation bands stacked from the
// top with the split of beams too long for the sheet, then the rebar tables and the section
// figures, and the extents and detail groups of every item.
#include "detail/layout/layout.h"

#include "design/results/getters.h"
#include "detail/layout/layoutspans.h"
#include "detail/layout/layoutsteps.h"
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
    using namespace detail;
    const float entryScale = sectionScale;
    const int paper = CLPMSET.LPMSHEETNO;
    if (paper < 0 || paper > 5)
        return Refuse("图纸号应为0到5,不能布图", nt, sectionScale, entryScale);
    if (!(es > 0.0F) || !(sectionScale > 0.0F) || !std::isfinite(es) ||
        !std::isfinite(sectionScale))
        return Refuse("立面和剖面的比例应大于0,不能布图", nt, sectionScale, entryScale);
    if (n < 0 || n > kMaxSheetBeams || ns < 0 || ns > kMaxSectionFigures)
        return Refuse(kDamaged, nt, sectionScale, entryScale);
    for (int b = 1; b <= n; ++b)
        if (!BeamEntriesValid(sheetBeams[b - 1][1], sheetBeams[b - 1][2]))
            return Refuse(kDamaged, nt, sectionScale, entryScale);

    // A sheet split by an earlier layout is drawn again with the tables of the beams as picked:
    // the bar detailing made one table per picked beam, under the names they had.
    std::int32_t* continues = CFBSHEET.SHEETCONT;
    const bool splitBefore = CLPMSET.NRBTAB >= 1 && CLPMSET.NRBTAB < n &&
                             std::any_of(continues, continues + n, [](int c) { return c == 1; });
    if (!splitBefore) {
        CLPMSET.NRBTAB = n;
        std::memcpy(CFBSHEET.RTABNAME, CFBSHEET.SHEETBEAMNAME,
                    sizeof CFBSHEET.RTABNAME[0] * static_cast<std::size_t>(n));
        std::fill_n(continues, kMaxSheetBeams, 0);
    }
    nrbtab = CLPMSET.NRBTAB;
    PAPSIZ_LM(paper, L, B, m, CLPMSET.LPMWIDEXT, CLPMSET.LPMHIGHEXT);
    float ss = std::fabs(sectionScale);
    int splice = 0;
    GETCOMMONDATA_LJFF(splice);
    int foundationKind = 0;
    GETCOMMONDATA_M2(foundationKind);
    const float stubs = StubRoom(splice, maxFaceDowels);

    // The column dowel table follows the beams' tables; its marks are in place before the
    // elevations are measured, which mark the dowels by them.
    int dowelTables = 0;
    if (ADDCOLGJB(nrbtab, sheetBars, CFBSHEET.RTABMARK, CFBSHEET.RTABCOUNT, CFBSHEET.RTABSTART,
                  dowelTables) != 0)
        return Refuse({}, nt, sectionScale, entryScale);
    const auto* reaches = g_reaches;
    const bool measured = reaches != nullptr && reaches->elevation && reaches->sections;

    // Elevation bands from the top. A beam too long for the sheet is asked about: split, the
    // bands start again from the first beam (its parts may be asked about in turn); kept whole,
    // or not to be split further, it is not asked about again, and runs past the sheet's edge
    // (measured, the sheet is then refused below).
    const SpanLists spans{sheetSpans, spanSame, spanLengths, spanSections};
    std::int32_t asked[kMaxSheetBeams] = {};
    float Y = 0.0F;
    float XM = 0.0F;
    for (int i = 1; i <= n;) {
        const int f = sheetBeams[i - 1][1];
        const int l = sheetBeams[i - 1][2];
        const Band band = BandOf(spans, sectionTypes, f, l, stubs);
        // As drawn: the elevation's whole reach, dimension chains and texts included, a gap
        // from the frame and from the band above.
        ItemReach reach;
        if (measured)
            reach = reaches->elevation(i);
        if (reach.empty)
            reach =
                ItemReach{-20.0F, -50.0F, band.length / es + 40.0F, band.depth / es + 20.0F, false};
        const float x = measured ? kItemGap - reach.x1 : 20.0F;
        const float right = measured ? x + reach.x2 + kItemGap : band.length / es + 50.0F;
        if (right > L && asked[i - 1] == 0) {
            asked[i - 1] = 1;
            static constexpr std::string_view kTooLong = "梁长超出图纸,是否将该梁分成两段画?";
            int answer = 0;
            YESNOMSGBOX(kTooLong.data(), static_cast<int>(kTooLong.size()), answer);
            const int before = n;
            if (answer == 1)
                ZGJIADN(sheetBeams, sheetSpans, spanSame, spanLengths, i, n, L, es, spanSections,
                        CFBSHEET.SHEETBEAMNAME);
            if (n > before) {
                // The parts are new beams: a part still too long may be split further.
                ShiftAfterSplit(asked, i, n - before, n, 0);
                asked[i + n - before - 1] = 0;
                ShiftAfterSplit(continues, i, n - before, n, 1);
                i = 1;
                Y = 0.0F;
                XM = 0.0F;
                continue;
            }
        }
        const float y = measured ? B - Y - kItemGap - reach.y2 : B - Y - band.depth / es - 20.0F;
        positions[i - 1][0] = x;
        positions[i - 1][1] = y;
        extents[i - 1][0] = measured ? x + reach.x1 : 0.0F;
        extents[i - 1][1] = y + reach.y1;
        extents[i - 1][2] = measured ? x + reach.x2 : band.length / es + 60.0F;
        extents[i - 1][3] = y + reach.y2;
        Y += measured ? kItemGap + reach.y2 - reach.y1 : 72.0F + band.depth / es + 10.0F;
        XM = std::max(XM, right);
        ++i;
    }
    if (!std::isfinite(Y) || !std::isfinite(XM))
        return Refuse(kDamaged, nt, sectionScale, entryScale);

    int tables = nrbtab + dowelTables;
    if (!TableRowsValid(CFBSHEET.RTABSTART, tables))
        return Refuse("钢筋表的行数据有误,不能布图", nt, sectionScale, entryScale);
    if (CFBSHEET.NOBARTABLE == 1)
        tables = 0;
    if (n + ns + tables > kMaxLayoutItems)
        return Refuse("立面、剖面和钢筋表超过50个,不能布图", nt, sectionScale, entryScale);
    for (int t = 1; t <= tables; ++t)
        tableRowCounts[t - 1] = CFBSHEET.RTABSTART[t] - CFBSHEET.RTABSTART[t - 1];

    // Without tables the sections see no table area.
    SheetRoom room{
        .L = L, .B = B, .Y = Y, .XM = XM, .xr = L, .xre = L, .taken = {}, .measured = measured};
    if (CFBSHEET.NOBARTABLE != 1)
        PlaceTables(room, tables, tableRowCounts, tablePositions);

    // Measured, the elevations and tables (with the titles above them) must lie inside the
    // frame, clear of the title block; the sections keep clear of them.
    for (int i = 1; i <= n && measured; ++i) {
        if (!InsideSheet(extents[i - 1], L, B))
            return Refuse(kNoRoom, nt, sectionScale, entryScale);
        room.taken.push_back(
            {extents[i - 1][0], extents[i - 1][1], extents[i - 1][2], extents[i - 1][3]});
    }
    for (int t = 1; t <= tables && measured; ++t) {
        const float tx = tablePositions[t - 1][0];
        const float ty = tablePositions[t - 1][1];
        const std::array<float, 4> box{tx, ty - TableDepth(tableRowCounts[t - 1]),
                                       tx + kTableColumnWidth, ty + kTableTitleHeight};
        if (!InsideSheet(box.data(), L, B))
            return Refuse(kNoRoom, nt, sectionScale, entryScale);
        room.taken.push_back(box);
    }

    // The cell of the sections that the figures show (the draw list): as drawn, where measured.
    int figureTypes[kMaxSectionFigures] = {};
    for (int k = 1; k <= ns; ++k) {
        const int s = CFBSHEET.SECORDER[k - 1];
        const int section = s >= 1 && s <= kMaxSectionFigures ? s : k;
        figureTypes[k - 1] = sectionTable[section - 1][0];
    }
    const CellAtScale cellAt = [&](float scale) {
        if (measured) {
            const ItemReach r = reaches->sections(scale);
            if (!r.empty)
                return SectionCell{r.x2 - r.x1 + 2.0F * kItemGap, r.y2 - r.y1 + 2.0F * kItemGap,
                                   kItemGap - r.x1, kItemGap - r.y1};
        }
        return CellOf(figureTypes, ns, sectionTypes, scale, foundationKind);
    };
    SectionCell cell = cellAt(ss);
    if (room.tablesPlaced) {
        if (room.below) {
            room.cl += 115.0F; // the sections start right of the last table column
            room.hf = 0.0F;
        } else {
            room.hf = room.yr;
        }
    }
    switch (PlaceSections(room, ns, cellAt, cell, ss, positions + n)) {
    case SectionsPlaced::PLACED:
        break;
    case SectionsPlaced::DECLINED:
        return Refuse("剖面太多图纸放不下,请选更大的图纸、少选几根梁或缩小剖面比例", nt,
                      sectionScale, entryScale);
    case SectionsPlaced::NO_ROOM:
        return Refuse("图纸上没有放剖面的地方,请选更大的图纸或少选几根梁", nt, sectionScale,
                      entryScale);
    }
    sectionScale = ss;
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
        extents[item - 1][1] = ty - TableDepth(tableRowCounts[t - 1]);
        extents[item - 1][2] = tx + kTableColumnWidth;
        extents[item - 1][3] = ty;
    }
    cfgClearPrompt();
    CLPMSCALE.word1 = 0;
    CLPMSCALE.word2 = 0.0F;
    sectionScale = std::fabs(sectionScale);
    nt = tables;

    const int items = n + ns + tables;
    CFBSHEET.NDETAILGRP = items;
    for (int i = 1; i <= items; ++i) {
        float* group = CFBSHEET.DETAILBOX[i - 1];
        std::copy_n(extents[i - 1], 4, group);
        group[4] = positions[i - 1][0];
        group[5] = positions[i - 1][1];
        group[6] = i <= n ? es : (i <= n + ns ? ss : 1.0F);
    }
    return 0;
}
