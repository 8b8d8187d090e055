// Orthogonal groups of the plan's axes, the rows of one group, rotations into a group's frame,
// axis-node lookups, distances to labelled neighbours, bubbles and axis lines.
#include "host/constants.h"
#include "plan/axes/axislabels.h"

#include "host/attributes.h"
#include "host/cfg.h"
#include "plan/axes/axisparts.h"
#include "plan/entries.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" {
// Filled by AXIS_GROUP and read by AABB_NEW and DRAXI. Group numbers start at 1, so group g has
// its direction at index g - 1; an entry of 0 in the group array marks an axis without a group.
__attribute__((visibility("default"))) plan::AxisGroupRecord CAXISGROUP{};
}

namespace {

using plan::AxisLabel;
using plan::SideLabels;
// An axis is vertical (horizontal) in its group's frame when its ends differ by less than this
// in x (y).
constexpr float kStraight = 5.0F;
// Degrees within which a row takes an axis.
constexpr float kRowAngle = 2.0F;

using plan::axes::Len;

// Turns the axes rather than the point: with c = 0 and s = 1 the point (0, 1) becomes (1, 0). Both
// results are computed before x is overwritten, since yr still needs the old x.
void Rotate(float& x, float& y, float c, float s) {
    const float xr = x * c + y * s;
    const float yr = y * c - x * s;
    x = xr;
    y = yr;
}

} // namespace

namespace plan::axes {

// Answers axis numbers counted from 1. The comparisons are strict, so the first of several axes at
// the same extreme is taken. A null groupOf admits every axis.
OuterAxes FindOuterAxes(const float (*segments)[4], int count, float tolerance,
                        const float* groupOf, int group) {
    float xMin = 1000000.0F, xMax = -10000000.0F, yMin = 1000000.0F, yMax = -10000000.0F;
    OuterAxes o;
    for (int i = 1; i <= count; ++i) {
        if (groupOf != nullptr && groupOf[i - 1] != static_cast<float>(group))
            continue;
        const float* e = segments[i - 1];
        if (std::fabs(e[0] - e[2]) < tolerance) {
            if (e[0] < xMin) {
                xMin = e[0];
                o.left = i;
            }
            if (e[0] > xMax) {
                xMax = e[0];
                o.right = i;
            }
        }
        if (std::fabs(e[1] - e[3]) < tolerance) {
            if (e[1] < yMin) {
                yMin = e[1];
                o.bottom = i;
            }
            if (e[1] > yMax) {
                yMax = e[1];
                o.top = i;
            }
        }
    }
    return o;
}

// low and high must be valid axis numbers; they enter the row without the angle test and their
// positions bound the others. When both are the same axis, once decides whether it is entered one
// time or two. On false the row is incomplete and must not be written out.
bool BuildRow(const float (*segments)[4], int count, float target, int low, int high,
              int coordinate, bool once, std::vector<RowEntry>& row) {
    const float a = segments[low - 1][coordinate];
    const float b = segments[high - 1][coordinate];
    row.clear();
    row.push_back(RowEntry{low, a});
    if (high != low || !once)
        row.push_back(RowEntry{high, b});
    for (int i = 1; i <= count; ++i) {
        if (i == low || i == high)
            continue;
        const float* e = segments[i - 1];
        float angle = 0.0F, intercept = 0.0F;
        // The intercept is an x for a steep axis and the y at x = 0 otherwise, so it can be
        // compared with a and b in the chosen coordinate.
        GETSLP(e[0], e[1], e[2], e[3], angle, intercept);
        if (std::fabs(angle - target) > kRowAngle || intercept < a || intercept > b)
            continue;
        // A row of exactly kMaxRowEntries still succeeds; only one more matching axis makes it
        // fail.
        if (static_cast<int>(row.size()) == kMaxRowEntries)
            return false;
        row.push_back(RowEntry{i, intercept});
    }
    // Neighbours exchanged while out of order: equal positions keep their order.
    std::stable_sort(row.begin(), row.end(),
                     [](const RowEntry& p, const RowEntry& q) { return p.position < q.position; });
    return true;
}

// Both arrays need room for the whole row, which BuildRow holds to kMaxRowEntries.
void WriteRow(const std::vector<RowEntry>& row, int* axes, float* positions, int& count) {
    count = static_cast<int>(row.size());
    for (std::size_t k = 0; k < row.size(); ++k) {
        axes[k] = row[k].axis;
        positions[k] = row[k].position;
    }
}

// Walks the packed list from header to header, with positions counted from 1. A header is the
// negated axis number followed by the node count, which is negative for an arc.
AxisEntry FindAxisEntry(const std::int16_t* list, int length, int axis) {
    int p = 1;
    while (p + 1 <= length) {
        const int n = list[p];
        if (-static_cast<int>(list[p - 1]) == axis)
            return AxisEntry{p, n};
        // A count of 3 moves on by 5 and a count of -3 by 6, because an arc also stores its centre
        // node. The step is at least 2, so the walk ends.
        p += std::abs(n) + 2 + (n < 0 ? 1 : 0);
    }
    return AxisEntry{};
}

SavedPen::SavedPen() {
    cfgSetPen(layer_, lineType_, width_, colour_, flag_);
}

void SavedPen::Restore() const {
    cfgSetPen(layer_, lineType_, width_, colour_, flag_);
}

// The result has two characters whatever the value: 7 gives a blank and 7, 100 gives two
// asterisks.
std::string TwoDigits(int value) {
    if (value < -9 || value > 99)
        return "**";
    std::string s = std::to_string(value);
    return s.size() < 2 ? " " + s : s;
}

// Rounds the parts so that they still add up to the rounded sum: 1.5, 1.25 and 1.25 add up to 4,
// their floors to 3, and the missing unit goes to the first, giving 2, 1, 1.
std::vector<float> WholeParts(const std::vector<float>& parts) {
    double sum = 0.0;
    std::vector<float> whole(parts.size());
    std::vector<std::size_t> order(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        sum += parts[i];
        whole[i] = std::floor(parts[i]);
        order[i] = i;
    }
    // The units the floors leave short of the rounded sum go to the largest remainders, the
    // first of equal ones first.
    long long shortBy = std::llround(sum);
    for (const float w : whole)
        shortBy -= static_cast<long long>(w);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t p, std::size_t q) {
        return parts[p] - whole[p] > parts[q] - whole[q];
    });
    for (std::size_t k = 0; k < order.size() && shortBy > 0; ++k, --shortBy)
        whole[order[k]] += 1.0F;
    return whole;
}

} // namespace plan::axes

// Rebuilds the whole record. An axis joins the first group it is nearly parallel or perpendicular
// to, otherwise it opens a new one, so the order of the axes can affect the grouping.
void AXIS_GROUP(const int& nax, const float (*segments)[4]) {
    CAXISGROUP = {};
    auto& g = CAXISGROUP;
    const int axes = std::min(nax, plan::kMaxGroupedAxes);
    for (int i = 1; i <= axes; ++i) {
        const float* e = segments[i - 1];
        float angle = 0.0F;
        cfgLineAngle(angle, e[0], e[1], e[2], e[3]);
        const float a = std::fmod(std::round(angle), 360.0F);
        int group = 0;
        for (int j = 1; j <= g.count && group == 0; ++j) {
            // The absolute cosine ignores which way an axis was drawn. With whole degrees, an axis
            // up to 5 degrees off parallel or 4 off perpendicular joins the group.
            const float c = std::fabs(std::cos((a - g.direction[j - 1]) * host::kPi / 180.0F));
            if (c < 0.087F || c > 0.996F)
                group = j;
        }
        if (group == 0) {
            // Beyond the groups the record holds the axis stays without a group.
            if (g.count == plan::kMaxAxisGroups)
                continue;
            // Folds the angle into the first quarter turn, so perpendicular axes share one
            // direction: 270 becomes 90 and then 0, 135 becomes 45.
            float direction = a >= 180.0F ? a - 180.0F : a;
            if (direction >= 90.0F)
                direction -= 90.0F;
            g.direction[g.count] = direction;
            group = ++g.count;
        }
        g.group[i - 1] = static_cast<float>(group);
    }
    // Sorts the groups by rising direction and renumbers their axes with each exchange, so that
    // the numbers keep matching the directions.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int k = 1; k < g.count; ++k) {
            if (g.direction[k - 1] <= g.direction[k])
                continue;
            std::swap(g.direction[k - 1], g.direction[k]);
            const float a = static_cast<float>(k), b = static_cast<float>(k + 1);
            // Both renumberings happen in one expression; done one after the other, the second
            // would turn the first's results back.
            for (float& n : g.group)
                n = n == a ? b : n == b ? a : n;
            swapped = true;
        }
    }
}

// The segments must already be turned into the group's frame by TRANS_AXI_XY. Only axes of group g
// can be the outer ones, but the rows between them take any axis with a fitting angle and
// position. A row that cannot be built leaves its count at 0.
void AABB_NEW(const int& g, const int& nax, const float (*segments)[4], int* verticalAxes,
              int* horizontalAxes, float* verticalPositions, float* horizontalPositions,
              int& verticalCount, int& horizontalCount) {
    verticalCount = 0;
    horizontalCount = 0;
    const int grouped = std::min(nax, plan::kMaxGroupedAxes);
    const plan::axes::OuterAxes o =
        plan::axes::FindOuterAxes(segments, grouped, kStraight, CAXISGROUP.group, g);
    if (!o.Found())
        return;
    std::vector<plan::axes::RowEntry> row;
    if (!plan::axes::BuildRow(segments, nax, 90.0F, o.left, o.right, 0, true, row))
        return;
    plan::axes::WriteRow(row, verticalAxes, verticalPositions, verticalCount);
    if (!plan::axes::BuildRow(segments, nax, 0.0F, o.bottom, o.top, 1, true, row))
        return;
    plan::axes::WriteRow(row, horizontalAxes, horizontalPositions, horizontalCount);
}

// Turns the segments and nodes in place about the origin, so that an axis at the given angle comes
// to lie along x. A second call with the negated angle turns them back, apart from rounding.
void TRANS_AXI_XY(const float& angle, const int& nax, float (*segments)[4], const int& points,
                  float (*xy)[2]) {
    const float a = angle * host::kPi / 180.0F;
    const float c = std::cos(a), s = std::sin(a);
    for (int i = 0; i < nax; ++i) {
        Rotate(segments[i][0], segments[i][1], c, s);
        Rotate(segments[i][2], segments[i][3], c, s);
    }
    for (int i = 0; i < points; ++i)
        Rotate(xy[i][0], xy[i][1], c, s);
}

void TRANS_XY(const float& x, const float& y, const float& angle, float& xOut, float& yOut) {
    const float a = angle * host::kPi / 180.0F;
    float xr = x, yr = y;
    Rotate(xr, yr, std::cos(a), std::sin(a));
    xOut = xr;
    yOut = yr;
}

// Fetches node k, counted from 1, of an axis: with the header at 1, node 1 is item 3, or item 4
// for an arc. value stays 0 when the axis is not found or the item lies outside the list. k is not
// checked against count, so the caller must keep it in range.
void JANJD(const std::int16_t* list, const int& length, const int& axis, const int& k, int& value,
           int& count, int& start) {
    const plan::axes::AxisEntry e = plan::axes::FindAxisEntry(list, length, axis);
    value = 0;
    count = e.count;
    start = e.start;
    if (e.start == 0)
        return;
    const int at = e.start + 1 + k + (e.count < 0 ? 1 : 0);
    if (at >= 1 && at <= length)
        value = list[at - 1];
}

// Unlabelled axes are passed over: at positions 0, 300 and 900 with the middle one blank, the
// third gets d1 = 900. A distance of 0 means there is no labelled neighbour on that side.
void GETLABELAXISSPAC(const int& i, const SideLabels* sides, const int& end, const float* positions,
                      const int& count, float& d1, float& d2) {
    d1 = 0.0F;
    d2 = 0.0F;
    const int n = std::min(count, plan::kMaxRowEntries);
    if (i < 1 || i > n || end < 1 || end > 2)
        return;
    for (int j = i - 1; j >= 1; --j) {
        if (plan::axes::IsLabelled(sides[j - 1][end - 1])) {
            d1 = positions[i - 1] - positions[j - 1];
            break;
        }
    }
    for (int j = i + 1; j <= n; ++j) {
        if (plan::axes::IsLabelled(sides[j - 1][end - 1])) {
            d2 = positions[j - 1] - positions[i - 1];
            break;
        }
    }
}

// Moves a bubble away from a neighbour closer than its diameter. With r = 4 and a spacing of 6
// each of the two moves by 1, so their centres end 8 apart and the circles just touch. The
// annotation layer stays set on return.
void LABEL1(const float& x, const float& y, const float& r, const char* label, const float& shift,
            const float& d1, const float& d2) {
    SETLAYERBYNAME("轴线标注", Len("轴线标注"));
    float cx = x, cy = y;
    if (d1 > 0.0F && d1 < 2.0F * r)
        cfgPolarPoint(x, y, shift, r - 0.5F * d1, cx, cy);
    // Starts from x and y again, so when both neighbours are too close this shift replaces the
    // first one.
    if (d2 > 0.0F && d2 < 2.0F * r)
        cfgPolarPoint(x, y, shift, 0.5F * d2 - r, cx, cy);
    cfgDrawCircle(cx, cy, r);
    const int n = cfgTrimmedLength(label, 5);
    if (n <= 0)
        return;
    // Longer labels get smaller text to fit the circle; a blank label has already returned with
    // its circle drawn.
    const float h = n == 1 ? 1.2F * r : n == 2 ? 1.1F * r : n == 3 ? 0.9F * r : 0.8F * r;
    cfgDrawText(n, label, 5, cx, cy, 0.7F * h, h, 2, 2, 0.0F);
}

void LABEL1_L(const float& x, const float& y, const float& r, const char* label, const float& shift,
              const float& d1, const float& d2) {
    LABEL1(x, y, r, label, shift, d1, d2);
}

void DRAW_AXIS(const float& x1, const float& y1, const float& x2, const float& y2) {
    const plan::axes::SavedPen pen;
    SETLAYERBYNAME("轴线", Len("轴线"));
    cfgDrawLine(x1, y1, x2, y2);
    pen.Restore();
}

void DRAW_AXIS_L(const float& x1, const float& y1, const float& x2, const float& y2) {
    DRAW_AXIS(x1, y1, x2, y2);
}
