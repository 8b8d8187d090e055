// The chain dimensions of a footing outline's steps: the widths along the top and the heights
// along the side, for the left half and, when the outline is not symmetric, for the right half.
#include "host/constants.h"
#include "plan/stripdetail/detailparts.h"

#include "drawkit/dimrows.h"

#include <array>
#include <cmath>

namespace {

// The segments of one chain, those shorter than 1 mm left out.
struct Chain {
    std::array<float, plan::kDetailOutlinePoints> lengths{};
    int count = 0;
    void Add(float d) {
        if (std::fabs(d) >= 1.0F && count < static_cast<int>(lengths.size()))
            lengths[static_cast<std::size_t>(count++)] = d;
    }
};

// DIMREPEAT writes its offset and extension back: it gets copies, so the detail's later
// dimensions keep their distances.
// The chain's points OFFSET off the run from (X0, Y0), its dimension line REACH beyond them.
void DrawChainAt(float x0, float y0, const Chain& c, float angle, float offset, float reach,
                 float sc) {
    int k = c.count;
    float off = offset;
    float ext = reach;
    DIMREPEAT(x0, y0, k, c.lengths.data(), angle, off, ext, CDETAILDIMS.d3, sc);
}

void DrawChain(float x0, float y0, const Chain& c, float angle, float offset, float sc) {
    DrawChainAt(x0, y0, c, angle, offset, CDETAILDIMS.d2, sc);
}

} // namespace

using plan::stripdetail::At;

void DIMPOLYSECTION(const int& n, const float* x, const float* y, const float& sc) {
    if (n < 1)
        return;
    float ymax = At(y, 1);
    for (int i = 2; i <= n; ++i)
        ymax = std::max(ymax, At(y, i));
    bool symmetric = true;
    for (int i = 1; i <= n / 2 && symmetric; ++i)
        symmetric = std::fabs(At(x, i) + At(x, n + 1 - i)) <= 0.1F;
    int tl = 0;
    int tr = 0;
    GETPOLYTOPNO(n, y, tl, tr);
    int il = 0;
    GETPOLYLEFTNO(n, x, il);
    const float d1 = CDETAILDIMS.d1;

    Chain top;
    for (int i = 1; i <= il - 1; ++i)
        top.Add(At(x, i + 1) - At(x, i));
    DrawChain(At(x, 1), ymax, top, 0.0F, -d1, sc);
    if (!symmetric && il + 1 <= n) {
        Chain right;
        for (int i = n; i >= il + 2; --i)
            right.Add(At(x, i) - At(x, i - 1));
        DrawChain(At(x, il + 1), ymax, right, 0.0F, -d1, sc);
    }
    Chain side;
    for (int i = 1; i <= il - 1; ++i)
        side.Add(At(y, i + 1) - At(y, i));
    DrawChain(At(x, 1), At(y, 1), side, host::kHalfPiCut, -d1, sc);
    // The right side's heights stand inside the outline: outside it they would lie on the
    // footing's vertical dimensions, which stand at the outline's right end (or at the edge just
    // beyond it). They are measured from the top's last corner, where the steps begin, out to a
    // dimension line inside the outline's end; a side too narrow for that measures at its end.
    if (!symmetric) {
        Chain right;
        for (int i = n; i >= tr + 1; --i)
            right.Add(At(y, i - 1) - At(y, i));
        const float reach = At(x, n) - At(x, tr) - 2.0F * d1;
        if (reach >= CDETAILDIMS.d2)
            DrawChainAt(At(x, tr), At(y, n), right, host::kHalfPiCut, d1, reach, sc);
        else
            DrawChain(At(x, n), At(y, n), right, host::kHalfPiCut, -d1, sc);
    }
}
