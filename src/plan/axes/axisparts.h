// What the axis-labelling routines share: an axis's entry in the axis-node list, its nodes
// read within the list and the node form, the pen saved and set again, and short texts.
#pragma once

#include "plan/reopen/subcommands.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plan::axes {

// The length of a text literal, without its NUL, as the host's calls take it.
template <std::size_t N> int Len(const char (&)[N]) {
    return static_cast<int>(N - 1);
}

// An axis's entry: its start (1-based) and signed node count; start 0 when there is none.
struct AxisEntry {
    int start = 0;
    int count = 0;
};

AxisEntry FindAxisEntry(const std::int16_t* list, int length, int axis);

// The node numbers of an entry that lie within the list and within 1..nodes, in order; arcs
// give none.
template <class F>
void ForEachNode(const std::int16_t* list, int length, const AxisEntry& e, int nodes, F f) {
    if (e.start == 0 || e.count <= 0)
        return;
    for (int k = 1; k <= e.count; ++k) {
        const int at = e.start + 1 + k; // 1-based position of node k
        if (at > length)
            return;
        const int node = list[at - 1];
        if (node >= 1 && node <= nodes)
            f(node);
    }
}

// The nodes of the entry that a plan member uses (QIUI1).
template <class F>
void ForEachUsedNode(const std::int16_t* list, int length, const AxisEntry& e, int nodes, F f) {
    ForEachNode(list, length, e, nodes, [&f](int node) {
        int used = 0;
        QIUI1(node, used);
        if (used != 0)
            f(node);
    });
}

// ---- Rows of axes

struct RowEntry {
    int axis;
    float position;
};

// The outermost axes across each direction: axes whose ends differ by less than the tolerance
// in x are vertical (left, right), in y horizontal (bottom, top); ties keep the first. With
// groupOf, only the axes of that group count (groupOf[axis - 1] == group).
struct OuterAxes {
    int left = 0, right = 0, bottom = 0, top = 0;
    bool Found() const { return left != 0 && right != 0 && bottom != 0 && top != 0; }
};
OuterAxes FindOuterAxes(const float (*segments)[4], int count, float tolerance,
                        const float* groupOf = nullptr, int group = 0);

// One row between the outer axes low and high (positions: coordinate 0 x1, 1 y1): the two,
// then every other axis whose direction (GETSLP) lies within 2 degrees of the target and whose
// intercept lies between theirs, sorted by position (equal positions keep their order). With
// `once`, an axis that is both outer axes is listed once. False when the row would exceed its
// room.
bool BuildRow(const float (*segments)[4], int count, float target, int low, int high,
              int coordinate, bool once, std::vector<RowEntry>& row);
void WriteRow(const std::vector<RowEntry>& row, int* axes, float* positions, int& count);

// The group DRAXI labels next (1 when the module is loaded); a positive value sets it.
int RememberedAxisGroup(int set = 0);

// Sets the four choices of dialog 2003 that HZHOUX keeps (2, 2, 0, 0 when the module is loaded).
void SetAxisDimChoices(int overall, int axisNumbers, int bothSides, int gridLines);

// The host's pen when made, set again by Restore.
class SavedPen {
public:
    SavedPen();
    void Restore() const;
    int Layer() const { return layer_; }
    int Colour() const { return colour_; }

private:
    int layer_ = 9999, lineType_ = 0, width_ = 0, colour_ = 0, flag_ = 0;
};

// The pen of the host as it was when made, set again when left (however the scope ends).
class PenScope {
public:
    PenScope() = default;
    ~PenScope() { saved_.Restore(); }
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    SavedPen saved_;
};

// A number right-aligned in two characters (the numeric routines' I2), "**" when it does not
// fit.
std::string TwoDigits(int value);
// Lengths rounded to whole millimetres so that they add up to their sum rounded: each part is
// rounded down, and the units that leaves short go one each to the parts with the largest
// remainders (4 x 6283.19 gives 6284, 6283, 6283, 6283 for 25133).
std::vector<float> WholeParts(const std::vector<float>& parts);
// True when the label's first character is not a blank.
inline bool IsLabelled(const char* label) {
    return label[0] != ' ';
}

} // namespace plan::axes
