// The items one call of a plan-component routine covers (0 every item of the kind, k item k, -k
// item k drawn again in colour 0, erased) and the size of the plan-component texts.
#pragma once

#include "model/stores/plancmp.h"

#include <algorithm>
#include <vector>

namespace plan {

struct ItemRange {
    int first = 1;
    int last = 0;
    bool erase = false;
    bool single = false; // one item: the display is regenerated after it

    int Colour(int colour) const { return erase ? 0 : colour; }
};

// Items outside 1 to the count are left out: an empty range.
inline ItemRange ItemsOf(int n, int count) {
    ItemRange r;
    r.erase = n < 0;
    r.single = n != 0;
    if (n == 0) {
        r.first = 1;
        r.last = std::max(count, 0);
        return r;
    }
    const int k = n < 0 ? -n : n;
    if (k <= count) {
        r.first = k;
        r.last = k;
    }
    return r;
}

// The two sizes of a plan-component text, character width first: the record's width and height
// (its second and first size, as the component store reads them) times its text scale, times the
// factor (piles and pile caps write at twice the size).
struct TextSize {
    float first;
    float second;
};
inline TextSize PlanTextSize(float factor = 1.0F) {
    return {factor * CPLANCMP.textSize2 * CPLANCMP.textScale,
            factor * CPLANCMP.textSize1 * CPLANCMP.textScale};
}

// A plan-component text standing on node i, left-aligned, level: the pen (layer, line type 1,
// width 1, colour, tag i), then the text; Chinese texts go through the host's Chinese text.
void TextAtNode(int i, int layer, int colour, const char* text, int textLen, int length,
                bool chinese);
// The same text of node i at (x, y) with the host's alignment codes.
void TextAt(int i, int layer, int colour, const char* text, int textLen, int length, bool chinese,
            float x, float y, int hAlign, int vAlign);

// The box of what a column at the node stands on: the base of the isolated footing there or the
// outline of the pile cap whose node it is (`cap`). The labels of a footing or cap stand outside
// it: inside, the column, the piles and the column's own label leave no room for them.
struct FoundationBox {
    float xmin = 0.0F, xmax = 0.0F, ymin = 0.0F, ymax = 0.0F;
    bool found = false, cap = false;
    float MidX() const { return 0.5F * (xmin + xmax); }
};
// The pile cap standing on each node (its item, 0 none), by node number from 1: gathered once
// for a drawing of many items.
std::vector<int> CapsByNode();
FoundationBox FoundationAt(int node, const std::vector<int>& capsByNode);
// The pile cap's part of FoundationAt: the box of the cap standing on the node, if any.
FoundationBox CapAt(int node, const std::vector<int>& capsByNode);
// The box of an outline's n points (n >= 1).
FoundationBox OutlineBox(int n, const float* x, const float* y);
// The gap between an outline and a label beside it.
inline float LabelGap() {
    return 0.25F * PlanTextSize().second;
}
// Where the name of a footing or pile cap stands: over the upper-left corner of its outline (box
// xmin, ymax), ending short of the left edge (host alignment 1, standing: 1). Clear of the column,
// piles and labels inside and under it, and of the dimensions of its sides, whose extension lines
// leave the corners outward.
struct NamePlace {
    float x = 0.0F, y = 0.0F;
};
inline NamePlace NameAtCorner(float xmin, float ymax) {
    const float gap = LabelGap();
    return {xmin - gap, ymax + gap};
}

// The erase entries: 0 redraws the whole drawing, otherwise the draw routine with -n.
void EraseOrRedraw(void (*draw)(const int&), int n);

} // namespace plan
