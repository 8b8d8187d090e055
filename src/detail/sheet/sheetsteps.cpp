// The detail sheet driver's preparation: element values, repeated spans, flange groups, column
// sizes, drawing limits and paper sizes.
#include "detail/sheet/sheetsteps.h"

#include "design/results/records.h"
#include "detail/elevation/elevationdata.h"
#include "detail/tables/dowels.h"
#include "model/file/records.h"
#include "model/stores/colformula.h"
#include "rt/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

using design::At;
using detail::elev::ElementCount;

extern "C" {
// EF44 fills the element arrays through SetElementDrawingValues and the section count through
// SheetSectionCount before GBLIG, YIYUANGUIB and the layout read them. Element arrays are indexed
// by the element number itself, from 1, while FLANGEREF is indexed from 0.
detail::SheetDrawingValues CLPMDRAW{};
// Set from the layout's margin once the layout has succeeded; a refused layout leaves the earlier
// value.
float SHEETMARGIN = 0.0F;
}

namespace {

constexpr int kMinColumnDiameter = 14;
// The driver passes a constant of its own with the same value to the sheet parameters and the
// paper frame, so the two must change together or the limits no longer fit the frame.
constexpr float kBindingMargin = 25.0F;

bool IsElement(int e) {
    return e >= 1 && e <= ElementCount();
}

// The column standing on node n, 0 for none or a node outside the table.
int NodeColumn(int n) {
    return n >= 1 && n <= design::kMaxNodes ? At(CFBDESIGN.LZ, n, 1) : 0;
}

// Both arguments index the element table unchecked, so callers test IsElement first. Either end
// may meet either end, whichever way the elements were entered.
bool ShareNode(int a, int b) {
    const int a1 = At(CFBSPAN.IBEM1, a, 2), a2 = At(CFBSPAN.IBEM1, a, 3);
    const int b1 = At(CFBSPAN.IBEM1, b, 2), b2 = At(CFBSPAN.IBEM1, b, 3);
    return a1 == b1 || a1 == b2 || a2 == b1 || a2 == b2;
}

int ElementKind(int e) {
    return At(CFBDESIGN.LTYPE, e, 2);
}

int Section(int ns) {
    return ns >= 1 && ns <= detail::kMaxSectionFigures ? At(CFBSHEET.SECORDER, ns) : 0;
}

bool IsSection(int i) {
    return i >= 1 && i <= detail::kMaxSectionFigures;
}

// The group number the flange signature gives bar mark m.
int MarkGroup(int m) {
    return IsSection(m) ? At(CFBSHEET.SECNUM, m) : 0;
}

// The sign is dropped, so bars that differ only in their sign marker count as one diameter. An
// unknown mark gives 0.
int MarkDiameter(int m) {
    return m >= 1 && m <= detail::kMaxSheetBars ? std::abs(CFBSHEET.SHEETBAR[m - 1][0]) : 0;
}

using Signature = std::array<int, 3>;

// Flange code and the two flange bars of section i as grouping values.
Signature FlangeSignature(int i, bool byDiameter) {
    Signature v{CFBSHEET.SECTAB[i - 1][14], 0, 0};
    for (std::size_t k = 0; k < 2; ++k) {
        const int b = CFBSHEET.SECTAB[i - 1][12 + k];
        // Only the last three digits are the bar mark: 12005 gives mark 5. A value with no mark
        // keeps 0 in the signature. For the second bar, mark 5 with diameter 16 gives 16 by
        // diameter and 5 by mark.
        const int m = b % 1000;
        if (m == 0)
            continue;
        const int g = k == 0 ? MarkGroup(m) : 0;
        v[k + 1] = g * 1000 + (byDiameter ? MarkDiameter(m) : m);
    }
    return v;
}

} // namespace

namespace detail {

// The height is raised to three quarters of the width when it falls short. With w 806, h 574 and m
// 10 the width is 841 and the height 594, which becomes 630.75.
SheetLimits DrawingLimits(float w, float h, float m) {
    SheetLimits l{w + kBindingMargin + m, h + 2.0F * m};
    l.height = std::max(l.height, 0.75F * l.width);
    return l;
}

// Besides returning the count, this resets MAXCOLDIA and raises it to the largest diameter found,
// never below 14. The count covers the column type table and both sides of each column formula.
int LargestColumnBarCount() {
    int c = 0;
    MAXCOLDIA = kMinColumnDiameter;
    const int columns = std::clamp(CFBDESIGN.NBZ_, 0, design::kMaxColumnTypes);
    for (int k = 1; k <= columns; ++k) {
        c = std::max({c, At(CFBDESIGN.NZ, k, 3), At(CFBDESIGN.NZ, k, 5)});
        MAXCOLDIA = std::max(MAXCOLDIA, std::abs(At(CFBDESIGN.NZ, k, 2)));
    }
    MAXCOLDIA = std::max(MAXCOLDIA, LargestFormulaDiameter());
    const int formulas = std::clamp<int>(CS_KCL_STEL.formulaCount, 0, model::kMaxFormulas);
    for (int f = 1; f <= formulas; ++f) {
        int side1[4] = {};
        int side2[4] = {};
        GETCOLGJ(f, 1, side1);
        GETCOLGJ(f, 2, side2);
        c = std::max(c, std::max(side1[0] + side1[2], side2[0] + side2[2]) + 2);
    }
    return c;
}

// Needs the link codes in columns 5 and 6 of the element table, which the driver refreshes just
// before. The stored neighbours stand unless a negative link code leads to an adjoining element
// number.
void SetElementDrawingValues() {
    SheetDrawingValues& v = CLPMDRAW;
    const int n = ElementCount();
    for (int i = 1; i <= n; ++i) {
        v.ELEMCOLI[i] = NodeColumn(At(CFBSPAN.IBEM1, i, 2));
        v.ELEMCOLJ[i] = NodeColumn(At(CFBSPAN.IBEM1, i, 3));
        int prev = At(CFBSECGJ.PREVSEGD, i);
        int next = At(CFBSECGJ.NEXTSEGD, i);
        const int link1 = At(CFBSPAN.IBEM1, i, 5);
        if (link1 < 0) {
            // IsElement comes before ShareNode so that element 0 is never looked up. A neighbour
            // whose kind is above 2 cuts the link to 0; when this test fails, the stored neighbour
            // is kept.
            if (std::abs(At(CFBSPAN.IBEM1, i, 6)) > 1 && IsElement(i - 1) && ShareNode(i - 1, i))
                prev = ElementKind(i - 1) > 2 ? 0 : i - 1;
            if (IsElement(i + 1) && At(CFBSPAN.IBEM1, i + 1, 5) == link1 && ShareNode(i + 1, i))
                next = ElementKind(i + 1) > 2 ? 0 : i + 1;
        }
        v.ELEMPREV[i] = prev;
        v.ELEMNEXT[i] = next;
        // Whole lengths let GBLIG compare spans with ==; 5999.6 and 6000.3 both become 6000.
        v.ELEMLEN[i] = rt::Nint(At(CFBSPAN.GL, i));
    }
}

int SheetSectionCount() {
    int count = 0;
    if (CFBSHEET.NOBARTABLE == 1) {
        count = std::clamp(CFBSHEET.NSECNUM, 0, kMaxSectionFigures);
        const int sections = std::clamp(CFBSHEET.NSECT, 0, kMaxSectionFigures);
        for (int k = 1; k <= count; ++k) {
            // A group number that no section carries leaves 0 here, which YIYUANGUIB skips.
            // Otherwise the lowest section with that number stands for the group.
            At(CFBSHEET.SECORDER, k) = 0;
            for (int n = 1; n <= sections; ++n) {
                if (At(CFBSHEET.SECNUM, n) == k) {
                    At(CFBSHEET.SECORDER, k) = n;
                    break;
                }
            }
        }
    } else {
        // With tables drawn, SECORDER is used as it already stands.
        count = std::clamp(CFBSHEET.NSECDRAW, 0, kMaxSectionFigures);
    }
    CLPMDRAW.NSECSHOWN = count;
    return count;
}

} // namespace detail

// Marks with 1 the spans that repeat an earlier span of their beam, using the lengths, columns and
// neighbours set by SetElementDrawingValues. Span positions count from 1, so span q is held in
// spanSame[q - 1].
void GBLIG(const int& spanTotal, const int& beamCount,
           const std::int32_t (&sheetBeams)[detail::kMaxSheetBeams][3],
           const std::int32_t (&sheetSpans)[detail::kMaxSheetSpans],
           const std::int32_t (&spanCodes)[2][detail::kMaxSheetSpans + 1],
           std::int32_t (&spanSame)[detail::kMaxSheetSpans]) {
    const int total = std::clamp(spanTotal, 0, detail::kMaxSheetSpans);
    // One entry past the last span is cleared too, except when the table is full, where that would
    // overrun it.
    std::fill(spanSame, spanSame + std::min(total + 1, detail::kMaxSheetSpans), 0);
    const auto element = [&](int p) { return sheetSpans[p - 1]; };
    const auto length = [&](int p) {
        return IsElement(element(p)) ? CLPMDRAW.ELEMLEN[element(p)] : 0;
    };
    const auto colI = [&](int p) {
        return IsElement(element(p)) ? CLPMDRAW.ELEMCOLI[element(p)] : 0;
    };
    const auto colJ = [&](int p) {
        return IsElement(element(p)) ? CLPMDRAW.ELEMCOLJ[element(p)] : 0;
    };
    const auto code = [&](int p, int k) { return spanCodes[k - 1][p - 1]; };
    // The axes' offsets from the span's end nodes: spans of one length between their nodes but
    // not between their axes (a column off its axis) are not one span drawn twice, as the
    // repeat's axis dimension would read a length neither has.
    const auto axisOffsets = [&](int p) {
        const int e = element(p);
        return std::array<int, 2>{detail::elev::EndAxisOffset(e, 1),
                                  detail::elev::EndAxisOffset(e, 2)};
    };
    for (int b = 0; b < std::clamp(beamCount, 0, detail::kMaxSheetBeams); ++b) {
        const int f = sheetBeams[b][1], l = sheetBeams[b][2];
        // A beam needs at least four spans, as its first and last are never marked and one between
        // them must serve as the pattern.
        if (f < 1 || l > total || l - f + 1 <= 3)
            continue;
        const int pe = element(l - 1);
        // When the span before the last has no next element, the comparison stops one span
        // earlier, so that span is not marked either.
        const int e = IsElement(pe) && CLPMDRAW.ELEMNEXT[pe] == 0 ? 1 : 0;
        int j = f + 1;
        // Span j is the pattern and q runs over those after it. With f = 1, l = 6 and e = 0, j
        // starts at 2 and q covers 3 to 5. If span 4 is longer, only 3 is marked and 4 becomes the
        // new pattern.
        while (j < l - 1) {
            int q = j + 1;
            bool restart = false;
            for (; q <= l - e - 1; ++q) {
                // A change of the mid-span cut also draws the span before it in full.
                const bool sameLength = length(j) == length(q) && code(j, 1) == code(q, 1);
                if (sameLength && code(j, 2) != code(q, 2))
                    spanSame[q - 2] = 0;
                // The pattern must also have the same column at both ends, otherwise nothing is
                // marked from it and the next span takes over.
                restart = !sameLength || code(j, 2) != code(q, 2) || colI(j) != colJ(j) ||
                          colJ(q) != colJ(j) || axisOffsets(q) != axisOffsets(j);
                if (restart)
                    break;
                spanSame[q - 1] = 1;
            }
            if (restart) {
                j = q;
                continue;
            }
            // The run reached its end without a break, but the span after it was not compared. If
            // its cut differs, the last span of the run is drawn in full as well: in the six-span
            // case, span 5 loses its mark.
            if (code(j, 2) != code(l - e, 2))
                spanSame[l - e - 2] = 0;
            break;
        }
    }
}

// Groups the shown sections by flange signature. FLANGEREF stays 0 for the section that leads a
// group and turns negative for those that refer to another. SheetSectionCount must run first, as
// it sets the count used here.
void YIYUANGUIB() {
    const int count = std::clamp(CLPMDRAW.NSECSHOWN, 0, detail::kMaxSectionFigures);
    const bool noTable = CFBSHEET.NOBARTABLE == 1;
    std::array<bool, detail::kMaxSectionFigures + 1> done{};
    for (int ns = 1; ns <= count; ++ns) {
        if (done[static_cast<std::size_t>(ns)])
            continue;
        const int i = Section(ns);
        if (!IsSection(i))
            continue;
        const Signature v = FlangeSignature(i, noTable);
        CLPMDRAW.FLANGEREF[i - 1] = 0;
        done[static_cast<std::size_t>(ns)] = true;
        const int twin = noTable ? 0 : At(CFBSHEET.SECPAIR, i);
        // An absent twin gets an all-zero signature, which a section without flange code or bars
        // would match; the later comparison therefore tests the twin again. Comparing by mark
        // suits both sides, since a twin is only looked up when tables are drawn.
        const Signature w = IsSection(twin) ? FlangeSignature(twin, false) : Signature{};
        for (int ns2 = i; ns2 <= count; ++ns2) {
            if (done[static_cast<std::size_t>(ns2)])
                continue;
            const int i2 = Section(ns2);
            if (!IsSection(i2))
                continue;
            const Signature u = FlangeSignature(i2, noTable);
            CLPMDRAW.FLANGEREF[i2 - 1] = 0;
            if (u == v) {
                done[static_cast<std::size_t>(ns2)] = true;
                CLPMDRAW.FLANGEREF[i2 - 1] = -ns;
            } else if (IsSection(twin) && u == w) {
                done[static_cast<std::size_t>(ns2)] = true;
                CLPMDRAW.FLANGEREF[i2 - 1] = -twin;
            }
        }
    }
}

// The whole part of p picks the size and the fraction lengthens the width: 1.5 gives 806 * 1.5 =
// 1209 by 574. For a whole part outside 0 to 3, away from 2, the caller's width, height and extra
// are kept, so they must be set beforehand.
void PAPSIZ1(const float& p, float& width, float& height, float& margin, float& extra) {
    const int n = static_cast<int>(p);
    // Within 0.1 of 2 the extra is 144, while a longer sheet such as 2.25 takes the table row with
    // extra 0.
    if (std::fabs(p - 2.0F) < 0.1F) {
        width = 559.0F;
        height = 400.0F;
        extra = 144.0F;
    } else {
        static constexpr float kSizes[4][3] = {{1154.0F, 821.0F, 0.0F},
                                               {806.0F, 574.0F, 0.0F},
                                               {559.0F, 400.0F, 0.0F},
                                               {390.0F, 287.0F, 105.0F}};
        if (n >= 0 && n <= 3) {
            width = kSizes[n][0];
            height = kSizes[n][1];
            extra = kSizes[n][2];
        }
    }
    width = (1.0F + std::fabs(p - static_cast<float>(n))) * width;
    margin = n == 3 ? 5.0F : 10.0F;
}
