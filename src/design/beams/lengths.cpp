// Element lengths in whole millimetres (arc lengths for arcs) and their corrections at the ends
// for the offset of the column or of the crossing beam they meet.
#include "design/beams/lengths.h"

#include "design/bars/midspanbars.h"
#include "design/results/elementdata.h"
#include "design/results/elementwarnings.h"
#include "design/results/records.h"
#include "host/constants.h"

#include "drawkit/directions.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

using design::At;

namespace {
constexpr int kArcCentres = 100; // room of the driver's copies of the arc centres
constexpr char kCorrecting[] =
    "计算考虑柱子偏心、交梁偏心导致的梁长变化，重新确定梁长，请等待！！！\\";

float Direction(float x1, float y1, float x2, float y2) {
    float a = 0.0F;
    cfgLineAngle(a, x1, y1, x2, y2);
    return a;
}

// Arc length of element e on the radius moved by its offset, rounded to 0, 5 or 10 mm.
float ArcLength(int e, int arc) {
    const float xc = At(CFBSPAN.XCYH, arc), yc = At(CFBSPAN.YCYH, arc);
    const int ni = At(CFBSPAN.IBEM1, e, 2), nj = At(CFBSPAN.IBEM1, e, 3);
    const float xi = static_cast<float>(At(CFBSPAN.JXY, ni, 1));
    const float yi = static_cast<float>(At(CFBSPAN.JXY, ni, 2));
    const float xj = static_cast<float>(At(CFBSPAN.JXY, nj, 1));
    const float yj = static_cast<float>(At(CFBSPAN.JXY, nj, 2));
    float radius = rt::Anint(std::hypot(xi - xc, yi - yc));
    const float mid = rt::Anint(10.0F * Direction(xc, yc, (xi + xj) / 2.0F, (yi + yj) / 2.0F));
    std::int32_t& pos = At(CFBSPAN.IBEM1, e, 6);
    float from = Direction(xc, yc, xi, yi), to = Direction(xc, yc, xj, yj);
    if (pos <= 0) {
        std::swap(from, to);
        pos = std::abs(pos);
    }
    float sweep = to >= from ? to - from : 360.0F - from + to;
    if (sweep > 180.0F)
        sweep = 360.0F - sweep;
    const float offset = static_cast<float>(At(CFBDESIGN.LWT, e));
    radius += mid > 0.0F && mid <= 1800.0F ? offset : -offset;
    return design::RoundArcLength(radius * sweep / host::kDegreesPerRadian);
}

void Lengths() {
    const int nb = CFBCTRL.NB_;
    for (int e = 1; e <= nb; ++e) {
        float& length = At(CFBSPAN.GL, e);
        const int axis = At(CFBSPAN.IBEM1, e, 5);
        if (axis >= 0)
            length = rt::Anint(1000.0F * length);
        else if (-axis <= kArcCentres)
            length = ArcLength(e, -axis);
    }
    const int arcs = std::min(CFBCTRL.NYH_, kArcCentres);
    for (int c = 1; c <= arcs; ++c) {
        At(CFBSPAN.XCYH, c) = 0.0F;
        At(CFBSPAN.YCYH, c) = 0.0F;
    }
}

// The other slot at the same node nearest to perpendicular to slot s (smallest
// |900 - |as - at||, first on ties, below 1000), or 0; its measure in best.
int NearestCrossing(const int (&elements)[6], int count, int s, int& best) {
    const int as = At(CFBSPAN.IBEM1, elements[s - 1], 1);
    best = 1000;
    int found = 0;
    for (int t = 1; t <= count; ++t) {
        const int at = At(CFBSPAN.IBEM1, elements[t - 1], 1);
        if (t == s || at == as)
            continue;
        const int measure = std::abs(900 - std::abs(as - at));
        if (measure < best) {
            best = measure;
            found = t;
        }
    }
    return found;
}

void CorrectAtNode(int n) {
    const int count = std::min(At(CFBDESIGN.NELNODE, n), 6);
    int elements[6] = {};
    for (int s = 1; s <= count; ++s) {
        elements[s - 1] = At(CFBDESIGN.JBEM, n, s);
        if (elements[s - 1] < 1 || elements[s - 1] > CFBCTRL.NB_)
            return; // a node table that does not fit the elements: nothing to correct
    }
    const int xn = At(CFBSPAN.JXY, n, 1), yn = At(CFBSPAN.JXY, n, 2);
    const int dx = At(CFBDESIGN.LZ, n, 2), dy = At(CFBDESIGN.LZ, n, 3);
    const bool column = At(CFBDESIGN.LZ, n, 1) != 0;
    int phi = 0;
    float r = 0.0F;
    if (column && (dx != 0 || dy != 0)) {
        // The column's centre is the node moved by (dx, dy) turned by the column's rotation, where
        // the plan draws it: its direction from the node is the rotation plus that of (dx, dy).
        const int zero = 0;
        int line = 0, pointed = 0;
        ANGL(zero, zero, dx, dy, line, pointed);
        // Whole turns of the rotation change nothing; taken off first, a rotation of any size
        // read from the results stays within an int in tenths of a degree.
        const int rotation = At(CFBDESIGN.LZ, n, 4) % 360;
        phi = static_cast<int>(
            std::trunc(10.0F * static_cast<float>(rotation) + static_cast<float>(pointed)));
        if (phi < 0)
            phi += 3600;
        else if (phi > 3600)
            phi -= 3600;
        r = std::sqrt(static_cast<float>(dx) * static_cast<float>(dx) +
                      static_cast<float>(dy) * static_cast<float>(dy));
    }
    for (int s = 1; s <= count; ++s) {
        const int e = elements[s - 1];
        const bool atI = At(CFBSPAN.IBEM1, e, 3) != n;
        const int other = At(CFBSPAN.IBEM1, e, atI ? 3 : 2);
        int best = 0;
        const int t = NearestCrossing(elements, count, s, best);
        const int crossing = t > 0 ? At(CFBSPAN.IBEM1, elements[t - 1], 5) : 0;
        At(CFBDESIGN.ELECC, e, atI ? 3 : 4) = crossing;
        float& length = At(CFBSPAN.GL, e);
        if (column) {
            float x = 0.0F;
            if (dx != 0 || dy != 0) {
                int line = 0, outward = 0;
                ANGL(xn, yn, At(CFBSPAN.JXY, other, 1), At(CFBSPAN.JXY, other, 2), line, outward);
                float d = rt::Anint(std::fabs(static_cast<float>(phi - outward)));
                if (d > 1800.0F)
                    d = 3600.0F - d;
                x = r * std::cos(d * host::kPiCut / 1800.0F);
            }
            const float change = rt::Anint(x);
            At(CFBDESIGN.ELECC, e, atI ? 1 : 2) = static_cast<std::int32_t>(atI ? -change : change);
            length -= change;
        } else if (t > 0 && best <= 600) {
            const int as = At(CFBSPAN.IBEM1, e, 1);
            const int at = At(CFBSPAN.IBEM1, elements[t - 1], 1);
            const float sign1 = as > at ? -1.0F : 1.0F;
            const float sign2 = atI ? 1.0F : -1.0F;
            const float d = static_cast<float>(std::abs(as - at));
            const float x = sign1 * sign2 * static_cast<float>(At(CFBDESIGN.LWT, elements[t - 1])) /
                            std::sin(d * host::kPiCut / 1800.0F);
            At(CFBDESIGN.ELECC, e, atI ? 1 : 2) = static_cast<std::int32_t>(std::trunc(sign2 * x));
            length += x;
        }
    }
}

void EndCorrections() {
    host::ShowPrompt(kCorrecting);
    const int nb = CFBCTRL.NB_;
    for (int c = 1; c <= 4; ++c) {
        for (int e = 1; e <= nb; ++e)
            At(CFBDESIGN.ELECC, e, c) = 0;
    }
    const int nodes = std::min(CFBCTRL.NJJ_, design::kMaxNodes);
    for (int n = 1; n <= nodes; ++n) {
        if (At(CFBDESIGN.NELNODE, n) >= 2 || At(CFBDESIGN.LZ, n, 1) != 0)
            CorrectAtNode(n);
    }
}

} // namespace

namespace design {

float RoundArcLength(float length) {
    const float tens = std::trunc(length / 10.0F);
    const float rest = length - 10.0F * tens;
    return 10.0F * tens + (rest < 3.0F ? 0.0F : (rest < 8.0F ? 5.0F : 10.0F));
}

namespace {

// The elements of the beams the last design run refused, by element number.
std::vector<char>& RefusedElements() {
    static std::vector<char> refused(kMaxElements + 1, 0);
    return refused;
}

} // namespace

bool ElementRefused(int e) {
    return e >= 1 && e <= kMaxElements && RefusedElements()[static_cast<std::size_t>(e)] != 0;
}

std::vector<int> RefuseShortElements() {
    std::vector<int> beams;
    std::vector<char>& flags = RefusedElements();
    std::fill(flags.begin(), flags.end(), 0);
    // The first refusal of a run waits for the user, later ones go to the prompt line.
    std::int32_t shown = 0;
    const int lines = std::clamp(CFBCTRL.NZX_ + CFBCTRL.NYH_, 0, kMaxBeamGroups);
    for (int k = 1; k <= lines; ++k) {
        const int n = std::clamp(std::abs(Beamseg(k, 0)), 0, kMaxSpans);
        bool refused = false;
        for (int m = 1; m <= n; ++m) {
            const int e = std::abs(Beamseg(k, m));
            if (e < 1 || e > CFBCTRL.NB_ || At(CFBSPAN.GL, e) >= 0.0F)
                continue;
            const std::string text = rt::StrCat(ElementPlace(k, e), "扣除柱或交梁偏心后长度",
                                                rt::Nint(At(CFBSPAN.GL, e)), "mm, 该梁不配筋");
            FileElementWarning(e, text);
            const std::string said = rt::StrCat("警告信息,", text);
            Warn(shown, said.data(), static_cast<int>(said.size()));
            refused = true;
        }
        if (!refused)
            continue;
        beams.push_back(k);
        for (int m = 1; m <= n; ++m) {
            const int e = std::abs(Beamseg(k, m));
            if (e < 1 || e > CFBCTRL.NB_)
                continue;
            At(CFBSPAN.GL, e) = std::max(At(CFBSPAN.GL, e), 0.0F);
            flags[static_cast<std::size_t>(e)] = 1;
        }
    }
    return beams;
}

void ClearBeamBars(const std::vector<int>& beams) {
    for (const int k : beams) {
        const int n = std::clamp(std::abs(Beamseg(k, 0)), 0, kMaxSpans);
        for (int m = 1; m <= n; ++m) {
            const int e = std::abs(Beamseg(k, m));
            if (e < 1 || e > CFBCTRL.NB_)
                continue;
            SetMidSet(e, BarSet{});
            SetSupportSet(e, 1, BarSet{});
            SetSupportSet(e, 2, BarSet{});
            for (int c = 1; c <= 6; ++c)
                At(CFBGJ.LCUT, e, c) = 0;
            At(CFBGJ.TOPTHRU, e) = 0;
        }
    }
}

void CorrectElementLengths() {
    if (CFBCTRL.NB_ < 0 || CFBCTRL.NB_ > kMaxElements)
        return; // the reader refuses such counts; the tables have no room for them
    Lengths();
    EndCorrections();
}

} // namespace design
