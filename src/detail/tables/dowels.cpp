// Column dowel statistics of the detail sheet: the dowels of every column grouped by diameter,
// split into long and short ones for staggered splices, and entered in the sheet's dowel table.
#include "detail/tables/dowels.h"

#include "design/code/anchorage.h"
#include "design/code/roundten.h"
#include "design/results/records.h"
#include "detail/sheet/sheet.h"
#include "detail/tables/rebartables.h"
#include "host/prompt.h"
#include "model/file/records.h"
#include "model/stores/colformula.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

extern "C" {
std::int32_t MAXCOLDIA = 14;
}

namespace {

using design::At;
using detail::DowelOverflow;

constexpr int kMinColumnDiameter = 14;
constexpr int kMaxColumnDiameters = 4;
constexpr int kMaxColumnKinds = 8;
constexpr int kDowelCover = 40;

// One diameter of a column: its dowels of the first (long) and second (short) kind.
struct DowelGroup {
    int dia = 0, first = 0, second = 0;
};

// Bars of one formula field's group with their split into the two kinds.
struct Candidate {
    int dia = 0, count = 0, first = 0, second = 0;
};

// The largest beam depth (mm) of the elements meeting at node c; the section table holds metres
// while the sheet is drawn.
int DeepestBeam(int c) {
    int deepest = 0;
    for (int k = 1; k <= 6; ++k) {
        const int e = At(CFBDESIGN.JBEM, c, k);
        if (e < 1 || e > design::kMaxElements)
            continue;
        const int sec = std::abs(At(CFBSPAN.IBEM1, e, 4));
        if (sec < 1 || sec > design::kMaxSections)
            continue;
        const float h =
            (At(CFBSPAN.BEE, sec, 4) + At(CFBSPAN.BEE, sec, 5)) / 2.0F + At(CFBSPAN.BEE, sec, 2);
        deepest = std::max(deepest, rt::Nint(static_cast<double>(h) * 1000.0));
    }
    return deepest;
}

// Adds the candidate's bars (doubled: both faces of the column) to the group of its diameter.
// A candidate without bars or diameter stands for no bar and takes no group.
bool AddCandidate(const Candidate& k, DowelGroup* groups, int& n) {
    if (k.count <= 0 || k.dia <= 0)
        return true;
    DowelGroup* g =
        std::find_if(groups, groups + n, [&](const DowelGroup& x) { return x.dia == k.dia; });
    if (g == groups + n) {
        if (n == kMaxColumnDiameters)
            return false;
        g = &groups[n++];
        g->dia = k.dia;
    }
    g->first += 2 * k.first;
    g->second += 2 * k.second;
    return true;
}

// The entry of the sheet's dowel table equal to (d, length, leg), appended when there is none;
// 0 when the table is full.
int DowelEntry(int d, int length, int leg) {
    auto& s = CFBSHEET;
    for (int i = 0; i < s.NDOWEL; ++i) {
        if (s.DOWELDIA[i] == d && s.DOWELLEN[i] == length && s.DOWELHOOK[i] == leg)
            return i + 1;
    }
    if (s.NDOWEL >= detail::kMaxDowelTypes)
        return 0;
    const int i = s.NDOWEL++;
    s.DOWELDIA[i] = d;
    s.DOWELKIND[i] = 1;
    s.DOWELCOUNT[i] = 0;
    s.DOWELLEN[i] = length;
    s.DOWELHOOK[i] = leg;
    s.DOWELSPARE[i] = 0;
    s.DOWELWEIGHT[i] = 0;
    return i + 1;
}

void WeighDowels() {
    auto& s = CFBSHEET;
    for (int i = 0; i < s.NDOWEL; ++i) {
        const float metres = static_cast<float>(s.DOWELLEN[i] + s.DOWELHOOK[i]) / 1000.0F;
        s.DOWELWEIGHT[i] = rt::Nint(static_cast<double>(static_cast<float>(s.DOWELCOUNT[i]) *
                                                        metres * WEIGHT(s.DOWELDIA[i])));
    }
}

// Enters the groups' dowels, long ones first, into the table and the column's slots.
DowelOverflow EnterDowels(int c, const DowelGroup* groups, int n, int longLength, int shortLength) {
    const int leg = 10 * MAXCOLDIA;
    int slot = 0;
    for (int g = 0; g < n; ++g) {
        const int counts[2] = {groups[g].first, groups[g].second};
        const int lengths[2] = {longLength, shortLength};
        for (int kind = 0; kind < 2; ++kind) {
            if (counts[kind] == 0)
                continue;
            if (slot == kMaxColumnKinds)
                return DowelOverflow::KINDS;
            const int entry = DowelEntry(groups[g].dia, lengths[kind], leg);
            if (entry == 0)
                return DowelOverflow::ENTRIES;
            CFBSHEET.DOWELCOUNT[entry - 1] += counts[kind];
            CFBSHEET.COLDOWEL[c - 1][slot++] = entry;
        }
    }
    return DowelOverflow::NONE;
}

// The seismic anchorage of the column bars: for each grade that the formulas' bars use, the
// length for MAXCOLDIA, the longest of them (class 2 when no bar names its grade).
int DowelAnchorage() {
    bool used[5] = {};
    const int formulas = std::min<int>(CS_KCL_STEL.formulaCount, model::kMaxFormulas);
    for (int f = 0; f < formulas; ++f) {
        for (const auto& [from, to] : {std::pair{1, 4}, std::pair{5, 16}, std::pair{17, 28}}) {
            const auto part = model::FormulaPart(CS_KCL_STEL.formulas[f], 32, from, to);
            int n = 0;
            int counts[model::kMaxBarGroups] = {};
            int grades[model::kMaxBarGroups] = {};
            int diameters[model::kMaxBarGroups] = {};
            GETNIDCOLSTL(part.text, part.len, n, counts, grades, diameters);
            for (int i = 0; i < n; ++i)
                used[std::clamp(grades[i], 0, 4)] = true;
        }
    }
    if (!used[1] && !used[2] && !used[3] && !used[4])
        used[2] = true;
    int longest = 0;
    for (int barClass = 1; barClass <= 4; ++barClass) {
        if (!used[barClass])
            continue;
        int la = 0, laE = 0, laE2 = 0;
        MGUCD1(CFBCTRL.IHZL_, MAXCOLDIA, CFBCTRL.KZDJ_, barClass, kDowelCover, la, laE, laE2);
        longest = std::max(longest, laE2);
    }
    return longest;
}

// Moves up to two bars from `from` to `to`; false when there is none.
bool TakePair(int& from, int& to) {
    if (from <= 0)
        return false;
    const int n = std::min(from, 2);
    from -= n;
    to += n;
    return true;
}

void Report(DowelOverflow what, int c) {
    switch (what) {
    case DowelOverflow::DIAMETERS:
        host::ShowMessage(rt::StrCat("节点", c, "的柱插筋直径超过4种,多余的插筋未统计"));
        break;
    case DowelOverflow::KINDS:
        host::ShowMessage(rt::StrCat("节点", c, "的柱插筋超过8类,多余的插筋未统计"));
        break;
    case DowelOverflow::ENTRIES:
        host::ShowMessage(rt::StrCat("柱插筋表超过50项,节点", c, "起的插筋未全部统计"));
        break;
    case DowelOverflow::NONE:
        break;
    }
}

} // namespace

namespace detail {

int CornerDiameter(int formula) {
    if (formula < 1 || formula > model::kMaxFormulas)
        return 0;
    const auto part = model::FormulaPart(CS_KCL_STEL.formulas[formula - 1], 32, 1, 4);
    int count = 0, grade = 0, diameter = 0;
    STLCHTONCD(part.text, part.len, count, grade, diameter);
    return diameter;
}

int LargestFormulaDiameter() {
    int largest = 0;
    const int formulas = std::clamp<int>(CS_KCL_STEL.formulaCount, 0, model::kMaxFormulas);
    for (int f = 1; f <= formulas; ++f) {
        int side[4] = {};
        GETCOLGJ(f, 1, side);
        largest = std::max({largest, side[1], CornerDiameter(f)});
    }
    return largest;
}

DowelOverflow ColumnDowels(int c, int column, int L, int S, int method) {
    if (c < 1 || c > kMaxDowelColumns || c > design::kMaxNodes || column < 1 ||
        column > design::kMaxColumnTypes)
        return DowelOverflow::NONE;
    const int f = model::FormulaAtNode(c);
    if (f == 0)
        return DowelOverflow::NONE;
    if (method < 0 || method > 3)
        method = 0; // an unknown splice method is taken as the single lap
    int a[4] = {};
    int b[4] = {};
    GETCOLGJ(f, 1, a);
    GETCOLGJ(f, 2, b);
    // Each field counts the two corner bars of its face: the corners are counted with field 1
    // only, so that every bar of the column is one dowel.
    b[0] = std::max(b[0] - 2, 0);
    // First-kind and second-kind counts of A1, A3, B1, B3.
    int pA1 = 0, qA1 = 0, pA3 = 0, qA3 = 0, pB1 = 0, qB1 = 0, pB3 = 0, qB3 = 0;
    if (method == 0) {
        qA1 = a[0];
        qA3 = a[2];
        qB1 = b[0];
        qB3 = b[2];
    } else {
        int x = a[0], y = a[2];
        LONGSHORT(x, y, pA1, qA1, pA3, qA3);
        x = b[0] + 2;
        y = b[2];
        LONGSHORT(x, y, pB1, qB1, pB3, qB3);
        pB1 -= 2;
    }
    DowelGroup groups[kMaxColumnDiameters];
    int n = 0;
    bool room = true;
    // Corner bars of another diameter than the side bars of field 1 are dowels of their own:
    // the face's first two bars, which the split puts into the first kind (both kinds hold the
    // single lap's bars in the second).
    const int corner = detail::CornerDiameter(f);
    if (corner > 0 && corner != a[1] && a[0] >= 2) {
        int& kind = method == 0 ? qA1 : pA1;
        const int taken = std::min(kind, 2);
        kind -= taken;
        a[0] -= 2;
        room =
            AddCandidate({corner, 2, method == 0 ? 0 : taken, method == 0 ? taken : 0}, groups, n);
    }
    if (a[1] == b[1]) {
        room = room && AddCandidate({a[1], a[0] + b[0], pA1 + pB1, qA1 + qB1}, groups, n);
    } else {
        room = room && AddCandidate({a[1], a[0], pA1, qA1}, groups, n) &&
               AddCandidate({b[1], b[0], pB1, qB1}, groups, n);
    }
    room = room && AddCandidate({a[3], a[2], pA3, qA3}, groups, n) &&
           AddCandidate({b[3], b[2], pB3, qB3}, groups, n);

    const int zone = std::max({At(CFBDESIGN.NZ, column, 8), 500, At(CFBDESIGN.NZ, column, 7)});
    const int e = DeepestBeam(c) - 50 + zone;
    int longLength = e + 2 * L;
    int shortLength = e + L;
    if (method >= 2) {
        longLength = e + S;
        shortLength = e;
        if (method == 3) {
            longLength += 10 * MAXCOLDIA;
            shortLength += 10 * MAXCOLDIA;
        }
    }
    // The diameters that found room are entered even when one did not.
    const DowelOverflow entered = EnterDowels(c, groups, n, longLength, shortLength);
    WeighDowels();
    if (!room)
        return DowelOverflow::DIAMETERS;
    return entered;
}

} // namespace detail

void COLSTELSTAT(const int& c, const int& column, const int& L, const int& S, const int& method) {
    Report(detail::ColumnDowels(c, column, L, S, method), c);
}

void COLUMSTEEL(const int& nodeCount) {
    MAXCOLDIA = kMinColumnDiameter;
    CFBSHEET.NDOWEL = 0;
    std::memset(CFBSHEET.COLDOWEL, 0, sizeof CFBSHEET.COLDOWEL);
    if (CS_KCL_STEL.formulaCount <= 0)
        return;
    MAXCOLDIA = std::max(MAXCOLDIA, detail::LargestFormulaDiameter());
    int method = CFBCTRL.LJFF_;
    if (method < 0 || method > 3)
        method = 0;
    const int anchorage = DowelAnchorage();
    const int stagger = std::max(35 * MAXCOLDIA, 500);
    const double factor = method == 0 ? 1.6 : 1.4;
    const int lap = IQZ_10(rt::Nint(static_cast<double>(anchorage) * factor));
    // Each kind of overflow is reported once, at the first column it stops.
    bool reported[4] = {};
    const int nodes = std::min({nodeCount, design::kMaxNodes, detail::kMaxDowelColumns});
    for (int c = 1; c <= nodes; ++c) {
        const DowelOverflow what =
            detail::ColumnDowels(c, At(CFBDESIGN.LZ, c, 1), lap, stagger, method);
        bool& once = reported[static_cast<int>(what)];
        if (what != DowelOverflow::NONE && !once) {
            once = true;
            Report(what, c);
        }
    }
}

void LONGSHORT(int& a, int& b, int& p1, int& q1, int& p2, int& q2) {
    a = std::max(a, 0);
    b = std::max(b, 0);
    // Each turn gives up to two bars to the first kind (from a before b) and up to two to the
    // second (from b before a); every turn takes at least one bar, so the loop ends.
    while (TakePair(a, p1) || TakePair(b, p2)) {
        if (!TakePair(b, q2))
            TakePair(a, q1);
    }
}
