// The dragged placements of a run of picked axes: the construction of the set from its leader
// and reference lines, its live preview (JHDXDIM), and a rubber-band line between two axes
// (JHDX1).
#include "host/constants.h"
#include "plan/axes/axislabels.h"

#include "drawkit/dimensions.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "plan/axes/axisparts.h"
#include "plan/axes/pickgeometry.h"

#include <algorithm>
#include <cmath>

namespace {

using plan::AxisLabel;
using plan::axes::Pt;
// Half-length of a line handed to the host's intersections.
constexpr float kReach = 300.0F;

using plan::axes::Len;

// Where the line through line[0..3] meets the axis segment's line.
Pt Crossing(const float* line, const float* axis, bool preview) {
    Pt c{line[0], line[1]};
    if (preview) {
        cfgIntersectWithTolerance(line[0], line[1], line[2], line[3], axis[0], axis[1], axis[2],
                                  axis[3], c.x, c.y);
    } else {
        // Both outputs are dropped: a caller is not told whether the segments met, only which
        // point came back.
        int code = 0, second = 0;
        cfgIntersectSegments(line[0], line[1], line[2], line[3], axis[0], axis[1], axis[2], axis[3],
                             5.0F, c.x, c.y, code, second);
    }
    return c;
}

// Gives degrees, while Polar and Moved take radians, so a result passed on to them is first
// multiplied by host::kDegree.
float Direction(const Pt& a, const Pt& b) {
    float degrees = 0.0F;
    cfgLineAngle(degrees, a.x, a.y, b.x, b.y);
    return degrees;
}

Pt Polar(const Pt& from, float angle, float distance) {
    Pt p = from;
    cfgPolarPoint(from.x, from.y, angle, distance, p.x, p.y);
    return p;
}

int PickedCount() {
    return std::clamp(static_cast<int>(CAXISPICK.count), 0, plan::kMaxPickedAxes);
}

void GiveUpPlacing(int& status) {
    host::ShowPrompt("光标移动次数过多, 放弃定位");
    status = 1;
}

// The preview of the set: leaders with pen layer 101, bubbles and dimensions with pen layer 100.
void DrawPreview(const plan::axes::AxisSet& set, const AxisLabel* labels,
                 const plan::axes::AxisSizes& z, float scale) {
    const int n = static_cast<int>(set.p.size());
    cfgSetPen(101, 2, 180, 7, 1);
    for (std::size_t i = 0; i < set.p.size(); ++i)
        cfgDrawLine(set.p[i].x, set.p[i].y, set.q[i].x, set.q[i].y);
    cfgSetPen(100, 1, 180, 7, 1);
    // The numbering switch sits in the loop condition: unless it is 1, no bubble is drawn at all.
    for (int i = 0; i < n && CAXISPICK.axisNumbers == 1; ++i) {
        const char* label = labels[CAXISPICK.axes[i] - 1];
        if (cfgTrimmedLength(label, 5) == 0)
            continue;
        const auto k = static_cast<std::size_t>(i);
        // Distances to the neighbours before and after, 0 at the ends of the row: with spacings
        // 6000 and 4000 the three bubbles get (0, 6000), (6000, 4000) and (4000, 0).
        const float d1 = i > 0 ? set.spacing[k - 1] : 0.0F;
        const float d2 = i + 1 < n ? set.spacing[k] : 0.0F;
        LABEL1(set.c[k].x, set.c[k].y, 0.5F * z.d, label, set.theta, d1, d2);
    }
    if (n < 2)
        return;
    const float spare = 1.5F * scale;
    const Pt& b1 = set.b.front();
    const Pt& bn = set.b.back();
    if (CAXISPICK.overall == 1)
        DIM(b1.x, b1.y, bn.x, bn.y, 0.0F, 0.0F, spare, 1, 0, scale);
    for (std::size_t i = 0; i + 1 < set.b.size(); ++i)
        DIM(set.b[i].x, set.b[i].y, set.b[i + 1].x, set.b[i + 1].y, 0.0F, 0.0F, spare, 1, 0, scale);
}

void DrawLeaders(const plan::axes::AxisSet& set) {
    for (std::size_t i = 0; i < set.p.size(); ++i)
        cfgDrawLine(set.p[i].x, set.p[i].y, set.q[i].x, set.q[i].y);
}

// The line through the point in the direction, from its crossing with the first axis to its
// crossing with the last.
void LineAcross(const Pt& through, float angle, const float* first, const float* last,
                float* line) {
    const Pt far = Polar(through, angle, kReach);
    const float probe[4] = {through.x, through.y, far.x, far.y};
    const Pt a = Crossing(probe, first, true);
    const Pt b = Crossing(probe, last, true);
    line[0] = a.x;
    line[1] = a.y;
    line[2] = b.x;
    line[3] = b.y;
}

void Moved(const float* line, float angle, float distance, float* out) {
    const float dx = distance * std::cos(angle), dy = distance * std::sin(angle);
    out[0] = line[0] + dx;
    out[1] = line[1] + dy;
    out[2] = line[2] + dx;
    out[3] = line[3] + dy;
}

} // namespace

namespace plan::axes {

AxisSizes ReadAxisSizes(float s) {
    // Sizes preset at the scale, 800, 400, 800 and 200 for s = 100; a preset stands where the
    // lookup of a setting writes nothing.
    AxisSizes z{8.0F * s, 4.0F * s, 8.0F * s, 2.0F * s};
    GETDIMSIZEBYNAME("轴线圈直径", Len("轴线圈直径"), z.d, s);
    GETDIMSIZEBYNAME("轴线圈到尺寸线间距离", Len("轴线圈到尺寸线间距离"), z.g1, s);
    GETDIMSIZEBYNAME("尺寸线间距离", Len("尺寸线间距离"), z.g2, s);
    GETDIMSIZEBYNAME("尺寸外伸线", Len("尺寸外伸线"), z.e, s);
    return z;
}

AxisSet ConstructAxisSet(const float (*segments)[4], const float* leader, const float* reference,
                         const AxisSizes& z, bool preview) {
    AxisSet set;
    const int n = PickedCount();
    for (int i = 0; i < n; ++i) {
        const float* axis = segments[CAXISPICK.axes[i] - 1];
        const Pt p = Crossing(leader, axis, preview);
        const Pt q = Crossing(reference, axis, preview);
        // Outward runs from leader to reference, so the two must cross the axis at different
        // points; swapping them would put the bubbles on the other side.
        const float u = Direction(p, q) * host::kDegree;
        set.p.push_back(p);
        set.q.push_back(q);
        // Measured from q: with sizes 8, 4, 8 and 2 the centre lies 4 + 4 + 8 = 16 outward and the
        // edge 12, one radius short of it, while the dimension base point lies 2 back towards the
        // leader.
        set.c.push_back(Polar(q, u, 0.5F * z.d + z.g1 + z.g2));
        set.edge.push_back(Polar(q, u, z.g1 + z.g2));
        set.b.push_back(Polar(q, u, -z.e));
    }
    // Must precede the front and back calls below, which are undefined on empty vectors.
    if (n == 0)
        return set;
    // One entry fewer than axes. The distances are taken along the leader, so they equal the axis
    // spacings only when it crosses the axes at a right angle.
    for (int i = 0; i + 1 < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        set.spacing.push_back(cfgDistance(set.p[k].x, set.p[k].y, set.p[k + 1].x, set.p[k + 1].y));
    }
    set.theta = Direction(set.c.front(), set.c.back()) * host::kDegree;
    const float alpha = Direction(set.p.front(), set.p.back());
    const float beta = Direction(set.q.front(), set.p.front());
    // In degrees: with the row running at alpha = 0 and the leader at beta = 90 from the
    // reference, the difference 90 is under 90.1 and gives -0.1; beta = 270 gives 0.1. The extra
    // 0.1 keeps a right angle with rounding error in the first case.
    set.side = beta > alpha && beta - alpha < 90.1F ? -0.1F : 0.1F;
    return set;
}

} // namespace plan::axes

// Works in two drags: first the whole set follows the cursor, then, once placed, only the leaders
// do. Status 2 keeps a drag going, 0 means placed and 1 given up; leader and reference carry the
// lines back to the caller.
void JHDXDIM(const AxisLabel* labels, const float (*segments)[4], const int& /*nmax*/,
             const float& angle, const float* first, const float* last, float* leader,
             float* reference, const float& scale, int& status) {
    const plan::axes::AxisSizes z = plan::axes::ReadAxisSizes(scale);
    const float across = angle + 0.5F * host::kPi;
    leader[0] = 0.0F;
    leader[1] = 0.0F;
    leader[2] = kReach * std::cos(across);
    leader[3] = kReach * std::sin(across);
    float outward = angle;
    cfgSetXorMode(1);
    cfgSetLayer(114);
    status = 2;
    const Pt firstStart{first[0], first[1]}, firstEnd{first[2], first[3]};
    for (int reports = 0; status == 2; ++reports) {
        // Tested before anything is drawn, so giving up leaves no preview on the screen that still
        // needs erasing.
        if (reports == host::kMaxCursorReports) {
            GiveUpPlacing(status);
            break;
        }
        Moved(leader, outward, 16.0F * scale, reference);
        const plan::axes::AxisSet set =
            plan::axes::ConstructAxisSet(segments, leader, reference, z, true);
        DrawPreview(set, labels, z, scale);
        Pt cursor{leader[0], leader[1]};
        cfgDragRubberBand(0, leader[0], leader[1], cursor.x, cursor.y, status);
        int kept = 0;
        cfgGetDragResult(kept);
        // In XOR mode drawing the same lines again removes them, so both calls must get the same
        // set, sizes and scale.
        if (kept != 1)
            DrawPreview(set, labels, z, scale);
        if (cfgIsCancelled() != 0 || status == 1) {
            status = 1;
            break;
        }
        const float toStart = cfgDistance(cursor.x, cursor.y, firstStart.x, firstStart.y);
        const float toEnd = cfgDistance(cursor.x, cursor.y, firstEnd.x, firstEnd.y);
        // The bubbles go to the end of the first axis nearer the cursor: for an axis from (0, 0)
        // to (0, 6000) with angle pi/2, a cursor at (0, 7000) is 7000 from the start and 1000 from
        // the end and keeps angle; at (0, -1000) the direction is reversed.
        outward = toStart > toEnd ? angle : angle + host::kPi;
        // Also runs in the pass that ends the drag, so leader holds the accepted position
        // afterwards.
        LineAcross(cursor, outward + 0.5F * host::kPi, first, last, leader);
    }
    if (status != 0) {
        cfgSetXorMode(0);
        return;
    }
    // Placed: the set is drawn where the user put it, and the leaders are dragged next.
    Moved(leader, outward, 16.0F * scale, reference);
    // XOR is off and recording on for this one drawing; both are switched back before the leader
    // drag, whose repeated draw and erase pairs must not be recorded.
    cfgSetXorMode(0);
    cfgSetEntityRecording(1);
    cfgCancelCommand();
    DrawPreview(plan::axes::ConstructAxisSet(segments, leader, reference, z, true), labels, z,
                scale);
    cfgSetXorMode(1);
    cfgSetEntityRecording(0);

    host::ShowPrompt("用光标指定引出线位置  \\");
    status = 2;
    for (int reports = 0; status == 2; ++reports) {
        if (reports == host::kMaxCursorReports) {
            GiveUpPlacing(status);
            break;
        }
        const plan::axes::AxisSet set =
            plan::axes::ConstructAxisSet(segments, leader, reference, z, true);
        DrawLeaders(set);
        Pt cursor{leader[0], leader[1]};
        cfgDragRubberBand(0, leader[0], leader[1], cursor.x, cursor.y, status);
        int kept = 0;
        cfgGetDragResult(kept);
        if (kept != 1)
            DrawLeaders(set);
        // Only the leader follows the cursor, keeping its direction; reference is untouched, so
        // the q ends stay fixed while the p ends move.
        const Pt far = Polar(cursor, outward + 0.5F * host::kPi, kReach);
        leader[0] = cursor.x;
        leader[1] = cursor.y;
        leader[2] = far.x;
        leader[3] = far.y;
        if (cfgIsCancelled() != 0)
            break;
    }
    // The early return above comes before recording is switched on and so skips this undo.
    cfgUndo();
    cfgSetXorMode(0);
}

void JHDX1(const float& angle, const float* first, const float* second, float& x, float& y,
           float& x2, float& y2, int& status) {
    const plan::axes::SavedPen pen;
    cfgSetXorMode(1);
    cfgSetLayer(114);
    const float across = angle + 0.5F * host::kPi;
    // Captures by reference: each call takes the current x and y, and also refreshes x2 and y2 for
    // the caller.
    auto crossings = [&](Pt& a, Pt& b) {
        const Pt far = Polar(Pt{x, y}, across, kReach);
        x2 = far.x;
        y2 = far.y;
        const float line[4] = {x, y, x2, y2};
        a = Crossing(line, first, false);
        b = Crossing(line, second, false);
    };
    Pt a, b;
    crossings(a, b);
    status = 2;
    for (int reports = 0; status == 2; ++reports) {
        if (reports == host::kMaxCursorReports) {
            GiveUpPlacing(status);
            break;
        }
        cfgDrawLine(a.x, a.y, b.x, b.y);
        cfgDragRubberBand(0, x, y, x, y, status);
        // The second identical drawing erases the first, so a and b may be recomputed only after
        // it.
        cfgDrawLine(a.x, a.y, b.x, b.y);
        crossings(a, b);
    }
    cfgSetXorMode(0);
    pen.Restore();
}
