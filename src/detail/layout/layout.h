// The layout of the detail sheet: where the elevations, the section figures and the rebar tables
// go (LIGBZ), the column dowel table appended to the rebar tables (ADDCOLGJB) and the split of a
// beam too long for the sheet (ZGJIADN). Every argument by reference; lists from 1 at [i - 1].
#pragma once

#include "design/results/records.h"
#include "detail/sheet/sheet.h"

#include <cstdint>
#include <functional>

namespace detail {

// Items of a sheet: elevations, section figures and rebar tables together.
inline constexpr int kMaxLayoutItems = 50;
inline constexpr int kMaxSheetTables = kMaxSheetBeams;

// A list per design span (element), from 1.
using SpanInts = std::int32_t[design::kMaxElements + 1];
// The section-type table: value j (1 web width, 2 web height, 3 flange width, 4 and 5 flange
// thickness at the web and at the edge; metres while the sheet is drawn) of type t at [j-1][t-1].
using SectionTypeTable = float[8][design::kMaxSections];

// What an item draws about its insertion point, paper mm (empty: nothing).
struct ItemReach {
    float x1 = 0.0F;
    float y1 = 0.0F;
    float x2 = 0.0F;
    float y2 = 0.0F;
    bool empty = true;
    void Add(float x, float y);
    void Add(const ItemReach& r);
};

// The room the items take as drawn: the elevation of sheet beam k (after any split), and all the
// section figures at the scale 1:s together. Without them the layout allows fixed room.
struct ItemReaches {
    std::function<ItemReach(int beam)> elevation;
    std::function<ItemReach(float scale)> sections;
};

// The measures the layouts take while the scope lasts (the caller keeps them alive).
class ItemReachScope {
public:
    explicit ItemReachScope(const ItemReaches& reaches);
    ~ItemReachScope();
    ItemReachScope(const ItemReachScope&) = delete;
    ItemReachScope& operator=(const ItemReachScope&) = delete;

private:
    const ItemReaches* previous_;
};

// The title block's room at the lower right corner of the usable area (BTL.T), paper mm.
inline constexpr float kTitleBlockWidth = 180.0F;
inline constexpr float kTitleBlockHeight = 50.0F;

} // namespace detail

// Lays out the detail sheet; all lengths in paper millimetres from the lower-left corner of the
// usable area L x B. Out: the insertion points and extents of the items (elevations 1..n, the
// section figures n+1..n+ns, the rebar tables after them), the tables' reference points (left
// edge, top) and row counts, the sheet size, the section scale reached, the table count nt and the
// beam-table count nrbtab; the detail groups of CFBSHEET. Too long a beam may be split (asked
// again for a part still too long, never for a beam kept whole or not to be split further), too
// many sections drawn smaller (asked once). With the items' measured reaches in scope
// (ItemReachScope) every item is placed by what it draws and must lie inside the frame, clear of
// the title block and of the other items. Returns 0, or 1 when the sheet is refused with a
// message: a paper outside 0-5, a scale not above 0, damaged sheet lists, more items, tables, bar
// marks or table rows than their lists hold, measured elevations or tables that do not fit, no
// room for the sections, or a smaller section scale declined.
int LIGBZ(const float& es, float& sectionScale, float (&positions)[detail::kMaxLayoutItems][2],
          float (&tablePositions)[detail::kMaxSheetTables][2],
          std::int32_t (&tableRowCounts)[detail::kMaxSheetTables], int& n,
          std::int32_t (&sheetBeams)[detail::kMaxSheetBeams][3],
          const std::int32_t (&sheetSpans)[detail::kMaxSheetSpans], float& L, float& B, float& m,
          std::int32_t (&spanSame)[detail::kMaxSheetSpans], const int& ns,
          const std::int32_t (&sectionTable)[detail::kMaxSectionFigures][15],
          std::int32_t (&sheetBars)[detail::kMaxSheetBars][6],
          const detail::SectionTypeTable& sectionTypes, const detail::SpanInts& spanSections,
          const detail::SpanInts& spanLengths, const int& unused19,
          float (&extents)[detail::kMaxLayoutItems][4], const int& maxFaceDowels,
          const int& unused22, int& nt, int& nrbtab);

// Appends the column dowel table of CFBSHEET as table nb + 1 to the rebar-table rows (bar mark
// and count per row; table t owns rows starts(t) + 1 to starts(t + 1)): its rows follow the last
// beam table's, its bars take the marks after the largest mark of the beam tables' rows. ncol 1,
// or 0 when the sheet's columns have no dowels. Returns 1, with a message and nothing written,
// when the table, its marks or its rows do not fit (15 tables, 150 marks, 600 rows) or the row
// lists are damaged; else 0.
int ADDCOLGJB(const int& nb, std::int32_t (&sheetBars)[detail::kMaxSheetBars][6],
              std::int32_t (&marks)[detail::kMaxTableRows],
              std::int32_t (&counts)[detail::kMaxTableRows],
              std::int32_t (&starts)[detail::kMaxSheetBeams + 1], int& ncol);

// Splits sheet beam i, and the parts that follow from it, before the first entry whose running
// length (700 mm added at a first and a last entry with a section) passes L at the scale 1:es;
// later beams and their names move down; n grows by one per part, never past 15. A beam that fits
// or has one entry is left as it is.
void ZGJIADN(std::int32_t (&sheetBeams)[detail::kMaxSheetBeams][3],
             const std::int32_t (&sheetSpans)[detail::kMaxSheetSpans],
             std::int32_t (&spanSame)[detail::kMaxSheetSpans], const detail::SpanInts& spanLengths,
             const int& i, int& n, const float& L, const float& es,
             const detail::SpanInts& spanSections,
             char (&names)[detail::kMaxSheetBeams][detail::kSheetNameLength]);
