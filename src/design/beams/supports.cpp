// The supports of a span end at a plan node: columns, walls across the beam and crossing
// foundation beams, with their width along the beam and the offset of their axis.
#include "design/beams/spanplan.h"
#include "design/beams/spans.h"
#include "host/constants.h"

#include "model/file/bridge.h"
#include "model/file/records.h"
#include "zqmain/records.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kAcross = 0.15F;     // walls and beams closer in direction than this run along
constexpr float kAlongBelow = 0.75F; // a column within this of the beam's direction is along it
constexpr float kAlongAbove = 2.35F; // ... and so is one beyond this (turned the other way)
constexpr int kRoundColumn = 2;

struct Found {
    bool found = false;
    int width = 0;
    int offset = 0;
};

// The column standing at the node seen from direction angle: its width along the beam and the
// offset across it. A column turned by 180 degrees (or 270 against 90) stands the same way.
Found ColumnSeen(int c, float angle) {
    const std::int16_t* col = CPROJECT.columns[c - 1];
    const float a = static_cast<float>(col[4]) * host::kPiFivePlaces / 180.0F;
    const float d = std::fmod(std::fabs(a - angle), host::kPi);
    Found f;
    f.found = true;
    const int type = col[1];
    if (type < 1 || type > model::kMaxColumnTypes)
        return f;
    const std::int16_t* shape = CPROJECT.columnTypeShapes[type - 1];
    // A round section has its diameter in field 2 only: it is as wide either way.
    const bool along = d <= kAlongBelow || d >= kAlongAbove;
    f.width = along && shape[0] != kRoundColumn ? shape[2] : shape[1];
    f.offset = along ? col[3] : col[2];
    return f;
}

// A wall or foundation beam that crosses the direction angle.
bool Crosses(const design::PlanRecord& rec, float angle) {
    float xi = 0.0F, yi = 0.0F, xj = 0.0F, yj = 0.0F;
    if (!design::PlanNode(rec[1], xi, yi) || !design::PlanNode(rec[2], xj, yj))
        return false;
    return design::LineAngleDifference(std::atan2(yj - yi, xj - xi), angle) > kAcross;
}

Found WallSeen(const design::PlanRecord& rec) {
    return {true, static_cast<int>(std::trunc(WALL(rec[0]))), rec[4]};
}

Found BeamSeen(const design::PlanRecord& rec) {
    int b = 0, h = 0, bottom = 0, f1 = 0, f2 = 0, v7 = 0;
    float elevation = 0.0F;
    GETFBEAMDATA(rec[0], b, h, bottom, f1, f2, elevation, v7);
    return {true, b, rec[4]};
}

} // namespace

namespace design {

float LineAngleDifference(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), host::kPi);
    return std::min(d, host::kPi - d);
}

} // namespace design

int NJFBSHU(const int& node) {
    return design::BeamEndsAt(node);
}

void GETSUPPORTNEW(const int& node, const int& axis, const float& angle, int& kind, int& width,
                   int& offset) {
    kind = 0;
    width = 0;
    offset = 0;
    Found f;
    for (int c : design::ColumnsAt(node)) {
        f = ColumnSeen(c, angle);
        kind = 1;
        break;
    }
    if (kind == 0)
        for (const design::PlanRecord& rec : design::WallsAt(node))
            if (Crosses(rec, angle)) {
                f = WallSeen(rec);
                kind = 2;
                break;
            }
    if (kind == 0)
        for (const design::PlanRecord& rec : design::BeamsAt(node))
            if (rec[3] != axis && Crosses(rec, angle)) {
                f = BeamSeen(rec);
                kind = 3;
                break;
            }
    if (kind == 0) {
        if (NJFBSHU(node) == 2)
            kind = -1;
        return;
    }
    width = f.width;
    offset = f.offset;
}

void GETSUPPORT(const int& node, const float& angle, int& flag, int& width, int& offset) {
    // Of each kind the last one found counts.
    Found column, wall, beam;
    for (int c : design::ColumnsAt(node))
        column = ColumnSeen(c, angle);
    for (const design::PlanRecord& rec : design::WallsAt(node))
        if (Crosses(rec, angle))
            wall = WallSeen(rec);
    for (const design::PlanRecord& rec : design::BeamsAt(node))
        if (Crosses(rec, angle))
            beam = BeamSeen(rec);
    if (!column.found && !wall.found && !beam.found) {
        flag = NJFBSHU(node) == 2 ? -1 : 0;
        width = 0;
        offset = 0;
        return;
    }
    // The widest wins; ties go to the beam, then the wall.
    const Found& win = beam.width >= column.width && beam.width >= wall.width ? beam
                       : wall.width >= column.width                           ? wall
                                                                              : column;
    flag = win.found ? 1 : 0;
    width = win.width;
    offset = win.offset;
}
