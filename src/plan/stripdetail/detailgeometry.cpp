// The geometry a strip-footing detail draws and dimensions: the combined outline of a section
// with the x of its vertical dimensions and the height of its top, and where an outline's top
// and its left half end.
#include "plan/stripdetail/detailparts.h"

#include "model/file/records.h"
#include "rt/numbers.h"

#include <algorithm>
#include <array>

namespace plan::stripdetail {

int RoundedKind(const float* wa) {
    return rt::Nint(At(wa, 4));
}

int TruncatedKind(const float* wa) {
    return rt::Int(At(wa, 4));
}

void FootingEdges(const float* wa, float& xl, float& xr) {
    float bw = 0.0F;
    float ec = 0.0F;
    GETWALLWIDTHEC(wa, bw, ec, -1);
    const float b = At(wa, 2);
    xl = ec - b / 2.0F;
    xr = ec + b / 2.0F;
    const int kind = TruncatedKind(wa);
    if ((kind != 1 && kind != 2 && kind != 6) || At(wa, 5) >= 199.9F)
        return;
    std::array<float, model::kTjParamCount> copy{};
    std::copy_n(wa, copy.size(), copy.begin());
    std::array<float, kDetailOutlinePoints> x{}, y{};
    int n = 0;
    TJBRICKSECTION(1, copy.data(), x.data(), y.data(), n);
    if (n > 0 && n <= kDetailOutlinePoints) {
        xl = x[0];
        xr = x[static_cast<std::size_t>(n) - 1];
    }
}

} // namespace plan::stripdetail

using plan::stripdetail::At;

void COUNT_TJ_DATA(float& xdim, int& n, float* x, float* y, float* wa, float& ytop) {
    float bw = 0.0F;
    float ec = 0.0F;
    GETWALLWIDTHEC(wa, bw, ec, -1);
    const int kind = plan::stripdetail::RoundedKind(wa);
    const float b = At(wa, 2);
    const float h = At(wa, 5);

    // The outline routines read the model's step code: the section's own code stands in for it.
    int code = rt::Nint(kind == 3 ? At(wa, 8) : At(wa, 6));
    if (code == 0)
        code = 6060;
    CZQDAT.brickStepCode = static_cast<float>(code);
    CPROJECT.brickStepCode = static_cast<float>(code);

    const int flag = CZQDAT.wallAddFlag;
    const float edge = b / 2.0F + ec;
    // The height of the first top point of the outline just made.
    auto top = [&] {
        int tl = 0;
        int tr = 0;
        GETPOLYTOPNO(n, y, tl, tr);
        return n > 0 ? At(y, tl) : 0.0F;
    };
    switch (kind) {
    case 1:
    case 2:
        TJBRICKSECTION(flag, wa, x, y, n);
        xdim = h < 199.0F && n > 0 ? At(x, n) : edge;
        ytop = top();
        break;
    case 3:
        TJBRICKSECTION(flag, wa, x, y, n);
        xdim = edge;
        ytop = top();
        break;
    case 4:
        xdim = edge;
        ytop = At(wa, 8);
        break;
    case 5:
    case 6:
        if (kind == 5)
            TJRUBBLESECTION(wa, x, y, n);
        else
            TJBRICKSECTION(flag, wa, x, y, n);
        xdim = n > 0 ? At(x, n) : edge;
        ytop = top();
        break;
    case 7:
        TJRUBBLESECTION(wa, x, y, n);
        xdim = edge;
        ytop = top();
        break;
    default:
        xdim = edge;
        break;
    }
}

void GETPOLYTOPNO(const int& n, const float* y, int& tl, int& tr) {
    tr = 1;
    while (tr < n && At(y, tr + 1) >= At(y, tr) - 0.5F)
        ++tr;
    tl = tr;
    if (n < 1)
        return;
    while (tl > 1 && At(y, tl - 1) >= At(y, tr) - 0.5F)
        --tl;
}

void GETPOLYLEFTNO(const int& n, const float* x, int& il) {
    il = 0;
    for (int i = 1; i <= n - 1; ++i) {
        if (At(x, i + 1) > 0.0F) {
            il = i;
            return;
        }
    }
    if (n >= 1)
        il = n;
}
