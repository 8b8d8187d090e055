// Nearest-member searches over the plan components and the design model's members.
#include "plan/dims/membersearch.h"

#include "design/results/records.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/geometry/axisline.h"
#include "zqmain/records.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

// Start value of the best distance, so a candidate this far away or farther is not taken.
constexpr float kNone = 1.0E6F;
// A design-model member qualifies within this distance of the point, mm.
constexpr float kBeamReach = 1500.0F;

// Guards every index into the plan node table, which holds x, y pairs from node 1 on: node 3 sits
// at offsets 4 and 5.
bool IsPlanNode(int node) {
    return node >= 1 && node <= zqmain::kMaxPlanNodes;
}

// The results of a search: written only by a candidate strictly nearer than the best so far.
struct Answer {
    int& number;
    float& angle;
    float& fx;
    float& fy;
    float& d;
    float best = kNone;

    void Offer(int m, float am, float footX, float footY, float dm, float distance) {
        // On a tie the first candidate offered stays, so with the ascending loops below the lower
        // member number wins.
        if (distance >= best)
            return;
        number = m;
        angle = am;
        fx = footX;
        fy = footY;
        d = dm;
        best = distance;
    }
};

} // namespace

namespace plan {

bool IsModelNode(int node) {
    return node >= 1 && node <= design::kMaxNodes + 1;
}

float ModelX(int node) {
    return static_cast<float>(design::At(CFBSPAN.JXY, node, 1));
}
float ModelY(int node) {
    return static_cast<float>(design::At(CFBSPAN.JXY, node, 2));
}

float LineAngle(float x1, float y1, float x2, float y2) {
    float a = 0.0F;
    cfgLineAngle(a, x1, y1, x2, y2);
    return a;
}

std::array<int, 5> ApplyingRecord(int kind, int i) {
    std::array<int, 5> record{};
    GETENTITYDATA(kind, i, record.data());
    std::array<int, 5> named = record;
    const int count = GETHZCMPNTCOUNT(kind);
    // The step limit ends a ring of components that name each other. For example, if component 7
    // holds -3 and component 3 holds 12, one step gives section 12 and the key of 3, with the
    // nodes and extra of 7.
    for (int step = 0; named[0] < 0 && step < count; ++step) {
        const int k = -named[0];
        // A reference past the last component yields section 0 and the component's own key.
        if (k > count)
            return {0, record[1], record[2], record[3], record[4]};
        GETENTITYDATA(kind, k, named.data());
    }
    // Still negative after the last step means no section was found, which is reported as 0.
    if (named[0] < 0)
        named[0] = 0;
    return {named[0], record[1], record[2], named[3], record[4]};
}

} // namespace plan

void LEAW(const int& i, const int& j, const float* nodes, float& angle, float& length, float& x1,
          float& y1, float& x2, float& y2) {
    // Neither node is checked here, so callers must do that first. Coincident nodes give length 0
    // and angle 0.
    const float* a = nodes + std::ptrdiff_t{2} * (i - 1);
    const float* b = nodes + std::ptrdiff_t{2} * (j - 1);
    x1 = a[0];
    y1 = a[1];
    x2 = b[0];
    y2 = b[1];
    length = std::hypot(x2 - x1, y2 - y1);
    angle = std::atan2(y2 - y1, x2 - x1);
}

void LEAW_KUB(const int& i, const int& j, float& angle, float& length, float& x1, float& y1,
              float& x2, float& y2) {
    // Set before the node check so that callers can test the length alone; with a bad node the
    // other outputs keep their values.
    length = 0.0F;
    if (!plan::IsModelNode(i) || !plan::IsModelNode(j))
        return;
    x1 = plan::ModelX(i);
    y1 = plan::ModelY(i);
    x2 = plan::ModelX(j);
    y2 = plan::ModelY(j);
    length = std::hypot(x2 - x1, y2 - y1);
    // Rounding can push the ratio just past 1, where asin would return NaN, hence the clamp.
    // Coincident nodes leave the angle as the caller set it.
    if (length > 0.0F)
        angle = std::asin(std::fmax(-1.0F, std::fmin(1.0F, (y2 - y1) / length)));
}

void LBHAO(const float& x, const float& y, const float* nodes, const int& n, const int& kind,
           int& number, float& angle, float& fx, float& fy, float& d) {
    Answer answer{number, angle, fx, fy, d};
    for (int m = 1; m <= n; ++m) {
        // The nodes are the component's own, but the key in record[3], which decides between line
        // and arc below, may come from the component it names.
        const auto record = plan::ApplyingRecord(kind, m);
        if (!IsPlanNode(record[1]) || !IsPlanNode(record[2]))
            continue;
        float am = 0.0F, length = 0.0F, x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
        LEAW(record[1], record[2], nodes, am, length, x1, y1, x2, y2);
        int mode = 0;
        float tolerance = 0.0F;
        cfgGetPickSettings(mode, tolerance);
        int count = 0, centre = 0, arc = 0;
        ARCDATA_NOARC_I0(record[3], count, centre, arc);
        float footX = 0.0F, footY = 0.0F, dm = 0.0F;
        int on = 0;
        if (centre == 0) {
            cfgPointToLine(x1, y1, x2, y2, x, y, footX, footY, dm, on, tolerance);
        } else {
            // For an arc, centre is itself a plan node number, so it needs the same check before
            // it indexes the table.
            if (!IsPlanNode(centre))
                continue;
            const float* c = nodes + std::ptrdiff_t{2} * (centre - 1);
            const float cx = c[0], cy = c[1];
            const float a1 = plan::LineAngle(cx, cy, x1, y1);
            float a2 = plan::LineAngle(cx, cy, x2, y2);
            float a3 = plan::LineAngle(cx, cy, x, y);
            // Lifts the end and the pick above the start angle so that an arc across 0 degrees
            // compares in order. With a1 = 350, an end at 20 becomes 380 and a pick at 10 becomes
            // 370.
            if (a2 <= a1)
                a2 += 360.0F;
            if (a3 <= a1)
                a3 += 360.0F;
            const float r1 = std::hypot(x - cx, y - cy);
            const float r2 = std::hypot(x1 - cx, y1 - cy);
            // The product is negative when the pick lies past the end: with 350 and 380, a pick at
            // 30 becomes 390 and gives 40 * -10.
            if (std::fabs(r1 - r2) > tolerance || (a3 - a1) * (a2 - a3) < 0.0F)
                continue;
            on = 1;
            // Positive outside the circle and negative inside; the search itself compares the
            // absolute value.
            dm = r1 - r2;
            // The tangent at the pick, in radians. It is not reduced to a fixed range: a3 = 370
            // gives 280 degrees, about 4.89.
            am = (a3 - 90.0F) * host::kPi / 180.0F;
            const float a3r = a3 * host::kPi / 180.0F;
            footX = cx + r2 * std::cos(a3r);
            footY = cy + r2 * std::sin(a3r);
        }
        if (on == 1)
            answer.Offer(m, am, footX, footY, dm, std::fabs(dm));
    }
}

void QBHAO(const float& x, const float& y, const float* nodes, const int& n, int& number,
           float& angle, float& fx, float& fy, float& d) {
    LBHAO(x, y, nodes, n, 2, number, angle, fx, fy, d);
}

void QTJHAO(const float& x, const float& y, const float* nodes, const int& n, int& number,
            float& angle, float& fx, float& fy, float& d) {
    LBHAO(x, y, nodes, n, 1, number, angle, fx, fy, d);
}

namespace {

// The label angle of an arc member picked at direction a3 (degrees): a3 - 90 brought into
// (-90, 90].
float ArcLabelAngle(float a3) {
    // A pick at 200 degrees gives 110, turned round to -70; one at 0 gives -90, which becomes 90.
    float b = a3 - 90.0F;
    if (b > 90.0F && b <= 270.0F)
        b -= 180.0F;
    if (b == -90.0F)
        b = 90.0F;
    return b;
}

} // namespace

void LBHAO_KUB(const float& x, const float& y, const int& beams, int& beam, float& dirRad,
               float& footX, float& footY, float& distance) {
    Answer answer{beam, dirRad, footX, footY, distance};
    for (int m = 1; m <= std::min(beams, design::kMaxElements + 1); ++m) {
        // Zero or more marks a straight member; a negative code is minus the index of the arc's
        // centre in CSLABGJ.
        const int code = design::At(CFBSPAN.IBEM1, m, 5);
        int i = design::At(CFBSPAN.IBEM1, m, 2);
        int j = design::At(CFBSPAN.IBEM1, m, 3);
        if (!plan::IsModelNode(i) || !plan::IsModelNode(j))
            continue;
        if (code >= 0) {
            float am = 0.0F, length = 0.0F, x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
            LEAW_KUB(i, j, am, length, x1, y1, x2, y2);
            if (length <= 0.0F)
                continue;
            float fx = 0.0F, fy = 0.0F, d = 0.0F;
            int on = 0;
            cfgPointToLine(x1, y1, x2, y2, x, y, fx, fy, d, on, kBeamReach);
            if (on == 1)
                answer.Offer(m, am, fx, fy, d, std::fabs(d));
            continue;
        }
        // Keeps the centre index inside the table before it is read.
        if (-code > design::kMaxBeamGroups)
            continue;
        const float cx = design::At(CSLABGJ.XCYH, -code), cy = design::At(CSLABGJ.YCYH, -code);
        // The arc is tested from i to j in the sense of growing angle, so a negative entry here
        // exchanges the ends.
        if (design::At(CFBSPAN.IBEM1, m, 6) < 0)
            std::swap(i, j);
        const float r = std::hypot(plan::ModelX(i) - cx, plan::ModelY(i) - cy);
        const float rp = std::hypot(x - cx, y - cy);
        const float a1 = plan::LineAngle(cx, cy, plan::ModelX(i), plan::ModelY(i));
        const float a2 = plan::LineAngle(cx, cy, plan::ModelX(j), plan::ModelY(j));
        const float a3 = plan::LineAngle(cx, cy, x, y);
        const float e = std::fabs(r - rp);
        // When the span crosses 0 degrees the end angle is the smaller one: from 300 to 40, picks
        // at 350 and 20 are on the arc and one at 100 is not. Equal end angles accept nothing.
        const bool onArc = a2 > a1 ? a1 <= a3 && a3 <= a2 : a2 < a1 && (a3 >= a1 || a3 <= a2);
        // The best distance is tested here as well as in Offer, so that the label point below is
        // stored only for an arc that is taken. The radius test protects the division by r.
        if (!(e < kBeamReach && e < answer.best && onArc) || r <= 0.0F)
            continue;
        const float a3r = a3 / host::kDegreesPerRadian;
        answer.Offer(m, ArcLabelAngle(a3) / host::kDegreesPerRadian, cx + r * std::cos(a3r),
                     cy + r * std::sin(a3r), rp - r, e);
        if (CZQDAT.labelMode == 0) {
            // Five label heights along the arc, turned into an angle: a height of 300 on a radius
            // of 6000 gives 0.25 rad.
            const float delta = 5.0F * CZQDAT.labelHeight / r;
            // The pick angle in whole tenths of a degree decides the side: 120 degrees gives 1200
            // and moves the label to a smaller angle, 30 degrees gives 300 and moves it to a
            // larger one.
            const long k = std::lround(10.0F * a3);
            const float at = k > 900 && k <= 2700 ? a3r - delta : a3r + delta;
            CZQDAT.arcLabelX = cx + r * std::cos(at);
            CZQDAT.arcLabelY = cy + r * std::sin(at);
        }
    }
}
