// The beam elevation's reads of the design, the model and the sheet, with their indices checked.
#include "detail/elevation/elevationdata.h"

#include "annotation/store/storeentries.h"
#include "design/results/records.h"
#include "detail/bars/bardetailing.h"
#include "detail/bars/lpmbars.h"
#include "detail/sheet/sheet.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/stores/colformula.h"

#include "rt/numbers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace detail::elev {

using design::At;

namespace {

// Element numbers count from 1, so 0 (no neighbour) and negative numbers fail here and the readers
// below answer 0 for them.
bool IsElement(int e) {
    return e >= 1 && e <= design::kMaxElements;
}

// Column k (1..5) of the section table for element e's section, metres while the sheet is drawn.
float SectionValue(int e, int k) {
    // The sign marks a free end and is not part of the table row, so it is dropped before the
    // lookup.
    const int sec = std::abs(SignedSection(e));
    return sec >= 1 && sec <= design::kMaxSections ? At(CFBSPAN.BEE, sec, k) : 0.0F;
}

bool IsNode(int n) {
    return n >= 1 && n <= design::kMaxNodes;
}

bool IsSection(int k) {
    return k >= 1 && k <= kMaxSectionFigures;
}

} // namespace

int SignedSection(int e) {
    return IsElement(e) ? At(CFBSPAN.IBEM1, e, 4) : 0;
}

// Either sign is enough: a negative section number or a negative SECSEGD entry.
bool IsFreeEnd(int e) {
    return IsElement(e) && (At(CFBSPAN.IBEM1, e, 4) < 0 || At(CFBSECGJ.SECSEGD, e) < 0);
}

int SectionHeight(int e) {
    return rt::Nint(((SectionValue(e, 4) + SectionValue(e, 5)) / 2.0F + SectionValue(e, 2)) *
                    1000.0F);
}

int WebHeight(int e) {
    return rt::Nint(SectionValue(e, 2) * 1000.0F);
}

// The factor 500 converts metres to millimetres and halves: a width of 0.4 gives 200.
int HalfWebWidth(int e) {
    return rt::Nint(SectionValue(e, 1) * 500.0F);
}

int ElementLength(int e) {
    return IsElement(e) ? rt::Nint(At(CFBSPAN.GL, e)) : 0;
}

int ElementAngle(int e) {
    return IsElement(e) ? At(CFBSPAN.IBEM1, e, 1) : 0;
}

// End 1 or 2 reads column 2 or 3; end itself is not checked, so pass only these two.
int ElementNode(int e, int end) {
    return IsElement(e) ? At(CFBSPAN.IBEM1, e, end + 1) : 0;
}

// Shares its table row with EndAxisOffset: columns 1 and 2 hold the offsets of the two ends, 3 and
// 4 their axis numbers.
int EndAxis(int e, int end) {
    return IsElement(e) ? At(CFBDESIGN.ELECC, e, end + 2) : 0;
}

int EndAxisOffset(int e, int end) {
    return IsElement(e) ? At(CFBDESIGN.ELECC, e, end) : 0;
}

int LineAxis(int e) {
    return IsElement(e) ? At(CFBDESIGN.ELAXIS0, e) : 0;
}

int ThroughFlag(int e) {
    return IsElement(e) ? At(CFBGJ.TOPTHRU, e) : 0;
}

// The stored sign is passed on; take the magnitude before using the result as an element number,
// or the lookups answer 0.
int PreviousElement(int e) {
    return IsElement(e) ? At(CFBSECGJ.PREVSEGD, e) : 0;
}

int NextElement(int e) {
    return IsElement(e) ? At(CFBSECGJ.NEXTSEGD, e) : 0;
}

int ElementCount() {
    return std::clamp(CFBCTRL.NB_, 0, design::kMaxElements);
}

int NodeColumn(int n) {
    if (!IsNode(n))
        return 0;
    const int c = At(CFBDESIGN.LZ, n, 1);
    // Row 201 of the column table is room the store never fills: columns count to 200.
    return c >= 1 && c < design::kMaxColumnTypes ? c : 0;
}

int ColumnValue(int c, int k) {
    return c >= 1 && c <= design::kMaxColumnTypes ? At(CFBDESIGN.NZ, c, k) : 0;
}

int NodeColumnAngle(int n) {
    return IsNode(n) ? At(CFBDESIGN.LZ, n, 4) : 0;
}

int NodeFormula(int n) {
    return model::FormulaAtNode(n);
}

// Copies exactly five characters without a terminating zero, so callers must pass the length
// along; an unknown axis gives five blanks.
void AxisName(int a, char (&name)[5]) {
    if (a >= 1 && a <= design::kMaxBeamGroups)
        std::memcpy(name, CFBDESIGN.X123[a - 1], sizeof name);
    else
        std::memset(name, ' ', sizeof name);
}

void ElevationLevels(int e, float& e1, float& e2) {
    e1 = 0.0F;
    e2 = 0.0F;
    const int g = IsElement(e) ? At(CFBDESIGN.LTYPE, e, 1) : 0;
    // The bound comes from the array itself, so it follows a change of its size.
    constexpr int kGroups = static_cast<int>(sizeof CFBDESIGN.DBBG_10 / sizeof(float));
    if (g >= 1 && g <= kGroups) {
        e1 = At(CFBDESIGN.DBBG_10, g);
        e2 = e1 + At(CFBDESIGN.TMS, g);
        return;
    }
    // Results without elevation groups: the base elevation that the plan prints for the beam's
    // section in the model, and the beam's top as the second level.
    const int sec = std::abs(SignedSection(e));
    if (sec < 1)
        return;
    int b = 0, h = 0, bottomWidth = 0, flange1 = 0, flange2 = 0, value7 = 0;
    float bottom = 0.0F;
    GETFBEAMDATA(sec, b, h, bottomWidth, flange1, flange2, bottom, value7);
    // A base level of exactly 0 counts as none, and both levels stay 0.
    if (bottom == 0.0F)
        return;
    // Levels are in metres: a base of -2.5 and a height of 800 mm give a second level of -1.7.
    e1 = bottom;
    e2 = bottom + static_cast<float>(SectionHeight(e)) / 1000.0F;
}

// Callers may pass the position before the first one: p = 0 reads as 0, the same as no bar.
int Piece(int p, int k, int f) {
    return p >= 1 && p <= design::kMaxDetailEntries && k >= 1 && k <= kMarkedKinds && f >= 1 &&
                   f <= design::kDetailFields
               ? Bar(p, k, f)
               : 0;
}

// One entry more than the spans, because n spans have n + 1 supports.
int SupportSection(int p) {
    return p >= 1 && p <= kMaxSheetSpans + 1 ? CFBSHEET.SPANCODE[0][p - 1] : 0;
}

int MidSection(int p) {
    return p >= 1 && p <= kMaxSheetSpans + 1 ? CFBSHEET.SPANCODE[1][p - 1] : 0;
}

int SectionGroup(int k, int g) {
    // The section table's value 7 and 8: bottom pieces 6 and 7, the first two support-bar groups.
    return IsSection(k) && (g == 1 || g == 2) ? CFBSHEET.SECTAB[k - 1][5 + g] : 0;
}

// Without rebar tables a section goes by its number in SECNUM, 0 when k is beyond the table;
// otherwise k is returned unchanged.
int ShownSection(int k) {
    if (CFBSHEET.NOBARTABLE != 1 || k <= 0)
        return k;
    return IsSection(k) ? CFBSHEET.SECNUM[k - 1] : 0;
}

int StirrupSpacing(int e) {
    int dia = 0, spacing = 0, legs = 0, grade = 0;
    if (IsElement(e))
        GETFBLPMBAR_HOOP(e, 1, dia, spacing, legs, grade);
    // Also reached with spacing still 0 for an invalid element, which therefore gets the general
    // spacing.
    return spacing > 0 ? spacing : CFBCTRL.LGJJJ_;
}

} // namespace detail::elev
