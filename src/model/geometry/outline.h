// Outlines of plan line components: the band of a component's width around its axis line,
// closed against its neighbours in the node stars and cut at columns; the text angle, the
// anchors of foundation-beam texts and the lengths taken from an outline.
#pragma once

#include "model/stores/components.h"

#include <array>

namespace model {

// 13 pairs (x, y); pair 0 carries nothing. Straight: pairs 1, 2 the side -1 corners at node i
// and j, pairs 3, 4 the side +1 corners. Arc: pair 1 (start angle, radius) of side -1, pair 2
// (end angle of side -1, radius of side +1), pairs 3, 4 the start and end angles of side +1.
// Pairs 5 to 8: the open part of a wall (side -1 at the two distances, then side +1). Pairs 9
// to 12: closing points of the corners at node i side +1, node j side +1, node i side -1,
// node j side -1.
inline constexpr int kOutlinePairs = 13;
using OutlineRecord = std::array<std::array<float, 2>, kOutlinePairs>;

// Where a component's ends are cut at columns.
enum class ColumnSource { NONE, SHARED, STRIP_FOOTING };

// The component an outline is computed for.
struct ComponentRef {
    int kind = 0;
    int index = 0;
    HzRecord rec;
    bool web = false; // foundation beams: the web outline instead of the bottom outline
    ColumnSource columns = ColumnSource::NONE;
};

struct OutlineParams {
    bool part = false; // walls: an open part between two distances from node i
    float part1 = 0.0F;
    float part2 = 0.0F;
    float freeEnd = 0.0F; // lengthening of a free end: 1 half the width, else mm
    float widthMul = 1.0F;
    float offsetMul = 1.0F;
};

struct AxisData {
    int nodeI = 0;
    int nodeJ = 0;
    int section = 0;
    int centre = 0; // arc centre node, 0 for a straight component
    double xi = 0, yi = 0, xj = 0, yj = 0;
    double cx = 0, cy = 0;
    double width = 0;  // W
    double offset = 0; // F
    bool IsArc() const { return centre != 0; }
};

struct Outline {
    OutlineRecord rec{};
    bool arc = false;
    float cx = 0.0F, cy = 0.0F;
    int columnI = 0, columnJ = 0;    // columns standing on the end nodes (0 none)
    int starI = 1, starJ = 1;        // star counts at the end nodes
    int codePlus = 0, codeMinus = 0; // edge codes: 0 when the edge vanishes
    // End codes 10 t + u of the corners, in the order of the closing points.
    std::array<int, 4> cornerCode{};
    std::array<int, 4> closeFlag{};
};

// Axis data of a component: nodes, section (a partner's from its record), arc centre, width W
// (x m) and offset F (x h). False when the record's nodes are not in the node table.
bool GetAxisData(const ComponentRef& c, float m, float h, AxisData& a);
// The outline of a component; false (out unchanged) when the component is missing from the
// star of one of its end nodes or its nodes are unknown.
bool ComputeOutline(const ComponentRef& c, const OutlineParams& p, Outline& out);
// The text angle of an outline, normalised into (-89, 90.1].
float TextAngle(const Outline& o);
float NormaliseTextAngle(float a);
// Lengths of a component from its outline: type 1 node distance (strip footings: centre
// length), 2 mean edge length, 3 centre length (strip footings: axis length); 0 otherwise.
double MeasureOutline(const ComponentRef& c, const Outline& o, int type);

} // namespace model
