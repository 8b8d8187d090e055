// Range checks of the integers of "EF_DATA.ef" that the design reads.
#include "design/driver/integerchecks.h"

#include "design/results/records.h"
#include "host/prompt.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace design {

namespace {

// A size or offset in millimetres beyond any foundation (the sections' bound of 100 m), and a
// coordinate beyond any site (1000 km).
constexpr std::int32_t kMaxSizeMm = 100000;
constexpr std::int32_t kMaxCoordinateMm = 100000000;
// The same full turn in two units: IBEM1 column 1 is held to tenths of a degree, LZ column 4 to
// whole degrees.
constexpr std::int32_t kFullTurnTenths = 3600;
constexpr std::int32_t kFullTurnDegrees = 360;

// False, with the message, when v is outside lo..hi: "EF_DATA.ef 数组LZ节点3第1列=99不在[0,2]内".
bool InRange(const char* array, const char* what, int row, int column, std::int32_t v,
             std::int32_t lo, std::int32_t hi) {
    // Both bounds are allowed values. Callers stop at the first false, so one run of the checks
    // shows at most one message.
    if (v >= lo && v <= hi)
        return true;
    host::ShowMessage(rt::StrCat("EF_DATA.ef 数组", array, what, row, "第", column, "列=", v,
                                 "不在[", lo, ",", hi, "]内,不能配筋! \\"));
    return false;
}

// Holds a count to the table's room so that the loops stay inside the arrays; a negative count
// becomes 0 and its rows are skipped.
int Count(std::int32_t n, int room) {
    return std::clamp<std::int32_t>(n, 0, room);
}

bool ElementsInRange() {
    const int nb = Count(CFBCTRL.NB_, kMaxElements);
    const int kbm = Count(CFBCTRL.KBM_, kMaxSections);
    const std::int32_t nzx = CFBCTRL.NZX_, nyh = CFBCTRL.NYH_;
    for (int e = 1; e <= nb; ++e) {
        // A cantilever carries its section number negative.
        const std::int32_t section = At(CFBSPAN.IBEM1, e, 4);
        // INT32_MIN has no positive counterpart, so it is turned into 0, which the lower bound 1
        // refuses. The message shows the section without its sign. The upper bound is at least 1,
        // so the range is never empty.
        if (!InRange("IBEM1", "单元", e, 1, At(CFBSPAN.IBEM1, e, 1), -kFullTurnTenths,
                     kFullTurnTenths) ||
            !InRange("IBEM1", "单元", e, 4, section == INT32_MIN ? 0 : std::abs(section), 1,
                     std::max(kbm, 1)) ||
            !InRange("IBEM1", "单元", e, 5, At(CFBSPAN.IBEM1, e, 5), -nyh, nzx) ||
            !InRange("LTYPE", "单元", e, 2, At(CFBDESIGN.LTYPE, e, 2), 1, 4))
            return false;
    }
    return true;
}

bool NodesInRange() {
    const int nb = Count(CFBCTRL.NB_, kMaxElements);
    const int nodes = Count(CFBCTRL.NJJ_, kMaxNodes);
    const int types = Count(CFBDESIGN.NBZ_, kMaxColumnTypes);
    for (int n = 1; n <= nodes; ++n) {
        // Each node has six element slots; 0 is an empty one, which CountNodeElements does not
        // count.
        for (int k = 1; k <= 6; ++k)
            if (!InRange("JBEM", "节点", n, k, At(CFBDESIGN.JBEM, n, k), 0, nb))
                return false;
        for (int k = 1; k <= 2; ++k)
            if (!InRange("JXY", "节点", n, k, At(CFBSPAN.JXY, n, k), -kMaxCoordinateMm,
                         kMaxCoordinateMm))
                return false;
        // Column 1 is the node's column type, a row of NZ, so it is held to the clamped type
        // count; 0 is accepted too.
        if (!InRange("LZ", "节点", n, 1, At(CFBDESIGN.LZ, n, 1), 0, types) ||
            !InRange("LZ", "节点", n, 2, At(CFBDESIGN.LZ, n, 2), -kMaxSizeMm, kMaxSizeMm) ||
            !InRange("LZ", "节点", n, 3, At(CFBDESIGN.LZ, n, 3), -kMaxSizeMm, kMaxSizeMm) ||
            !InRange("LZ", "节点", n, 4, At(CFBDESIGN.LZ, n, 4), -kFullTurnDegrees,
                     kFullTurnDegrees))
            return false;
    }
    // The column types' widths across and along a beam are the supports' widths.
    for (int t = 1; t <= types; ++t)
        for (int k = 7; k <= 8; ++k)
            if (!InRange("NZ", "柱类型", t, k, At(CFBDESIGN.NZ, t, k), 0, kMaxSizeMm))
                return false;
    return true;
}

// Both entries of a group are element numbers or 0, so they are bounded by the element count.
bool GroupsInRange() {
    const int nb = Count(CFBCTRL.NB_, kMaxElements);
    const int groups = Count(CFBSPAN.IZH_, kMaxBeamGroups);
    for (int g = 1; g <= groups; ++g)
        for (int k = 1; k <= 2; ++k)
            if (!InRange("IGROP", "梁组", g, k, At(CFBSPAN.IGROP, g, k), 0, nb))
                return false;
    return true;
}

} // namespace

// Stops at the first table that fails. The driver calls this after CountsFitTables and
// ReadDesignValues, and closes the store on false.
bool ResultIntegersInRange() {
    return ElementsInRange() && NodesInRange() && GroupsInRange();
}

// Kept apart from ResultIntegersInRange because the driver reads LWT only later, in OffsetsRead,
// after the beams are merged. LWT holds one value per element, so the message gives column 1.
bool ElementOffsetsInRange() {
    const int nb = Count(CFBCTRL.NB_, kMaxElements);
    for (int e = 1; e <= nb; ++e)
        if (!InRange("LWT", "单元", e, 1, At(CFBDESIGN.LWT, e), -kMaxSizeMm, kMaxSizeMm))
            return false;
    return true;
}

} // namespace design
