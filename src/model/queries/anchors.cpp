// Anchor points of the texts of foundation beams (one beam, or a group taken as one line), and
// the entries through which the numeric routines reach outlines, lengths and drawing.
#include "host/cfg.h"
#include "host/constants.h"
#include "host/suitecalls.h"
#include "model/file/bridge.h"
#include "model/stores/components.h"
#include "model/stores/kinds.h"
#include "rt/strcat.h"

#include <cmath>

using model::Outline;

namespace {

// The bottom outline of a foundation beam for its texts: no free-end extension, no columns,
// both edges on the offset axis for side 0.
bool AnchorOutline(int index, int side, Outline& o) {
    // A missing object or a section number of zero or less ends the call with false and leaves `o`
    // unfilled, so callers return before reading it.
    auto obj = model::MakeKindObject(model::ComponentKind::FOUNDATION_BEAM, index, false, false);
    if (obj == nullptr || obj->Record().section <= 0)
        return false;
    model::OutlineParams p;
    // A zero width multiplier brings both edges together, so side 0 can use the same corner pairs
    // as a real edge.
    p.widthMul = side != 0 ? 1.0F : 0.0F;
    return model::ComputeOutline(obj->Ref(), p, o);
}

// Indexes into `Outline::rec`. For an arc, element 0 of the two chosen pairs is the start and end
// angle in degrees; `radius` has meaning for arcs only, since a straight outline keeps a corner's
// y in that place.
struct EdgeChoice {
    std::size_t first, second; // pairs of the edge's corners (straight) or angles (arc)
    float radius;
};

// Side 2 takes pairs 1 and 2; any other value, 0 included, takes pairs 3 and 4.
EdgeChoice ChooseEdge(const Outline& o, int side) {
    if (side == 2)
        return {1, 2, o.rec[1][1]};
    return {3, 4, o.rec[2][1]};
}

// `deg` is measured from the x axis towards the y axis: 90 gives (cx, cy + radius).
void PointAt(const Outline& o, float radius, double deg, float& x, float& y) {
    x = o.cx + radius * static_cast<float>(std::cos(deg / host::kDegreesPerRadianDouble));
    y = o.cy + radius * static_cast<float>(std::sin(deg / host::kDegreesPerRadianDouble));
}

// Positions 1 to 3 along a straight edge from a to b: its start, middle and end. False for
// another position, which each caller places its own way.
template <class P>
bool StraightEdgePoint(const P& a, const P& b, int position, float& x, float& y) {
    switch (position) {
    case 1:
        x = a[0], y = a[1];
        return true;
    case 2:
        x = (a[0] + b[0]) / 2.0F, y = (a[1] + b[1]) / 2.0F;
        return true;
    case 3:
        x = b[0], y = b[1];
        return true;
    default:
        return false;
    }
}

} // namespace

// Results are written in stages: without an outline nothing changes, and with a side or position
// out of range `angle` is set but `x` and `y` keep the caller's values. Callers should therefore
// initialise all three.
void CHzComponent::GetFBeamAnchor(int index, int side, int position, float& x, float& y,
                                  float& angle) {
    Outline o;
    if (!AnchorOutline(index, side, o))
        return;
    angle = model::TextAngle(o);
    if (side < 0 || side > 2 || position < 1 || position > 4)
        return;
    EdgeChoice e = ChooseEdge(o, side);
    const auto& a = o.rec[e.first];
    const auto& b = o.rec[e.second];
    if (!o.arc) {
        // Past this test position is 4, because the range check above has removed everything else.
        if (StraightEdgePoint(a, b, position, x, y))
            return;
        if (side != 2) {
            x = cfgInterpolate(a[0], b[0], 1.0F / 3.0F);
            y = cfgInterpolate(a[1], b[1], 1.0F / 3.0F);
        } else {
            // Steps a third of the edge length from the first corner along the text angle: from
            // (0, 0) to (9, 0) at angle 0 it gives (3, 0).
            float third = std::hypot(b[0] - a[0], b[1] - a[1]) / 3.0F;
            x = a[0] + third * static_cast<float>(std::cos(angle / host::kDegreesPerRadianDouble));
            y = a[1] + third * static_cast<float>(std::sin(angle / host::kDegreesPerRadianDouble));
        }
        return;
    }
    double alpha = a[0];
    double beta = b[0] < a[0] ? 360.0 : b[0];
    // With alpha 30 and beta 120, positions 1 to 4 fall at 30, 75, 120 and 90 degrees.
    double at = position == 1   ? alpha
                : position == 2 ? (alpha + beta) / 2.0
                : position == 3 ? beta
                                : alpha + (beta - alpha) * 2.0 / 3.0;
    PointAt(o, e.radius, at, x, y);
    // The text runs along the tangent, a quarter turn back from the radius: at 90 degrees it is
    // level, at 30 it is -60. Negative angles are returned as they are.
    angle = static_cast<float>(at - 90.0);
}

// Treats the group as one edge, from the start corner or angle of beam `first` to the end of beam
// `last`; beams between them are not consulted.
void CHzComponent::GetFBeamGroupAnchor(int first, int last, int side, int position, float& x,
                                       float& y, float& angle) {
    if (first == last) {
        GetFBeamAnchor(first, side, position, x, y, angle);
        return;
    }
    Outline oa, ob;
    if (!AnchorOutline(first, side, oa) || !AnchorOutline(last, side, ob))
        return;
    // Centres are compared exactly, with no tolerance. The message does not stop the work: the
    // anchor is still computed, with the first beam deciding between straight and arc.
    if (oa.arc != ob.arc || (oa.arc && (oa.cx != ob.cx || oa.cy != ob.cy))) {
        const std::string message =
            rt::StrCat("基础梁", first, "和基础梁", last, "不在同一轴线上!");
        OKMSGBOX(message.data(), static_cast<int>(message.size()));
    }
    angle = model::TextAngle(oa);
    EdgeChoice e = ChooseEdge(oa, side);
    const auto& a = oa.rec[e.first];
    const auto& b = ob.rec[e.second];
    if (!oa.arc) {
        if (!StraightEdgePoint(a, b, position, x, y) && position == 4) {
            x = cfgInterpolate(a[0], b[0], 1.0F / 3.0F);
            y = cfgInterpolate(a[1], b[1], 1.0F / 3.0F);
        }
    } else if (position >= 1 && position <= 3) {
        // Angles 20 and 80 put the middle at 50, whose text angle of -40 becomes 320 below.
        double at = position == 1 ? a[0] : position == 2 ? (a[0] + b[0]) / 2.0 : b[0];
        PointAt(oa, e.radius, at, x, y);
        angle = static_cast<float>(at - 90.0);
    }
    if (angle < 0.0F)
        angle += 360.0F;
}

// ==== Entries of the numeric routines =========================================================

void DRWCMPNT(const int& kind, const int& i) {
    g_ComponentSet.DrawComponent(kind, i);
}

void GETHCMAXLENGTH(const int& kind, const int& i, const int& type, float& value) {
    value = static_cast<float>(g_ComponentSet.MeasureComponent(kind, i, type));
}

namespace {

// Pair 0 is skipped, so `x` and `y` need room for four floats each. Pairs are copied unconverted,
// whatever `o.arc` says.
void CopyCorners(const Outline& o, float* x, float* y) {
    for (std::size_t k = 1; k <= 4; ++k) {
        x[k - 1] = o.rec[k][0];
        y[k - 1] = o.rec[k][1];
    }
}

} // namespace

// A null array or a failed outline leaves both arrays as they were, and the caller gets no signal
// of it.
void GETCMPNTQXJD(const int& kind, const int& i, float* x, float* y) {
    Outline o;
    if (x != nullptr && y != nullptr && g_ComponentSet.GetComponentOutline(kind, i, o))
        CopyCorners(o, x, y);
}

void GETFBEAMXY(const int& i, float* x, float* y) {
    Outline o;
    if (x != nullptr && y != nullptr && g_ComponentSet.GetFBeamOutline(i, o))
        CopyCorners(o, x, y);
}

void GETFBEAMXYANDAW(const int& i, const int& side, const int& position, float& x, float& y,
                     float& angle) {
    g_ComponentSet.GetFBeamAnchor(i, side, position, x, y, angle);
}

// `v1` to `v4` are passed on as first beam, last beam, side and position.
void GETFBEAMXYANDAWINGROUP(const int& v1, const int& v2, const int& v3, const int& v4, float& x,
                            float& y, float& angle) {
    g_ComponentSet.GetFBeamGroupAnchor(v1, v2, v3, v4, x, y, angle);
}

// `centre` takes two floats and `pairs` takes 2 * `kOutlinePairs`, interleaved and with pair 0
// included: pair 3 lands in `pairs[6]` and `pairs[7]`.
void GETCMPNTOUTLINE(const int& kind, const int& i, float* centre, float* pairs) {
    Outline o;
    if (centre == nullptr || pairs == nullptr || !g_ComponentSet.GetOutlineSegments(kind, i, o))
        return;
    centre[0] = o.cx;
    centre[1] = o.cy;
    for (std::size_t k = 0; k < model::kOutlinePairs; ++k) {
        pairs[2 * k] = o.rec[k][0];
        pairs[2 * k + 1] = o.rec[k][1];
    }
}
