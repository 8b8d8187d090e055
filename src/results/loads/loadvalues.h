// The values of one load: five components at a plan node, three along a grid segment, with the
// arithmetic the load stores and the combination of loads use.
#pragma once

namespace results {

// Largest difference between two components that still counts as equal.
inline constexpr float kLoadTolerance = 0.001F;

// Five components of a load at a plan node; their meaning is the caller's.
struct NodeLoadValues {
    float c[5] = {0.0F, 0.0F, 0.0F, 0.0F, 0.0F};

    void Clear() { SetAll(0.0F); }
    void SetAll(float v);
    void Add(const NodeLoadValues& other);
    NodeLoadValues Scaled(float factor) const;
    NodeLoadValues operator+(const NodeLoadValues& other) const;
    // Every component exactly v.
    bool AllEqual(float v) const;
    // Some component differs from the other's by more than kLoadTolerance.
    bool DiffersFrom(const NodeLoadValues& other) const;
};

// Three components of a load along a grid segment. Only c0 and c1 take part in the arithmetic
// and the tests (scaling and summing give c2 = 0); clearing, adding and setting carry all three.
struct LineLoadValues {
    float c[3] = {0.0F, 0.0F, 0.0F};

    void Clear() { SetAll(0.0F); }
    void SetAll(float v);
    void Add(const LineLoadValues& other);
    LineLoadValues Scaled(float factor) const;
    LineLoadValues operator+(const LineLoadValues& other) const;
    // c0 and c1 exactly v.
    bool AllEqual(float v) const;
    // c0 or c1 differs from the other's by more than kLoadTolerance.
    bool DiffersFrom(const LineLoadValues& other) const;
};

} // namespace results
