// The arithmetic of load values.
#include "results/loads/loadvalues.h"

#include <cmath>

namespace results {

namespace {

// The first `n` components of a and b.
template <int N> bool AllEqualIn(const float (&a)[N], int n, float v) {
    // The comparison is exact, without kLoadTolerance, and n may be less than N so that line loads
    // can leave out c2.
    for (int k = 0; k < n; ++k)
        if (a[k] != v)
            return false;
    return true;
}

template <int N> bool DiffersIn(const float (&a)[N], const float (&b)[N], int n) {
    // Components are compared one by one, so differences of 0.0009 in all five still count as
    // equal.
    for (int k = 0; k < n; ++k)
        if (std::fabs(a[k] - b[k]) > kLoadTolerance)
            return true;
    return false;
}

} // namespace

// ---- NodeLoadValues

void NodeLoadValues::SetAll(float v) {
    for (float& x : c)
        x = v;
}

void NodeLoadValues::Add(const NodeLoadValues& other) {
    for (int k = 0; k < 5; ++k)
        c[k] += other.c[k];
}

NodeLoadValues NodeLoadValues::Scaled(float factor) const {
    NodeLoadValues r;
    for (int k = 0; k < 5; ++k)
        r.c[k] = c[k] * factor;
    return r;
}

NodeLoadValues NodeLoadValues::operator+(const NodeLoadValues& other) const {
    NodeLoadValues r = *this;
    r.Add(other);
    return r;
}

bool NodeLoadValues::AllEqual(float v) const {
    return AllEqualIn(c, 5, v);
}

bool NodeLoadValues::DiffersFrom(const NodeLoadValues& other) const {
    return DiffersIn(c, other.c, 5);
}

// ---- LineLoadValues

void LineLoadValues::SetAll(float v) {
    for (float& x : c)
        x = v;
}

void LineLoadValues::Add(const LineLoadValues& other) {
    // Unlike operator+, this carries c2 too, so a sum over several records of one segment and key
    // keeps their third values.
    for (int k = 0; k < 3; ++k)
        c[k] += other.c[k];
}

LineLoadValues LineLoadValues::Scaled(float factor) const {
    LineLoadValues r;
    // c2 is not copied and stays 0 from its initializer, even for a factor of 1.
    r.c[0] = c[0] * factor;
    r.c[1] = c[1] * factor;
    return r;
}

LineLoadValues LineLoadValues::operator+(const LineLoadValues& other) const {
    LineLoadValues r;
    r.c[0] = c[0] + other.c[0];
    r.c[1] = c[1] + other.c[1];
    return r;
}

bool LineLoadValues::AllEqual(float v) const {
    // A line load with q1 = q2 = 0 therefore counts as zero whatever its q3 is.
    return AllEqualIn(c, 2, v);
}

bool LineLoadValues::DiffersFrom(const LineLoadValues& other) const {
    return DiffersIn(c, other.c, 2);
}

} // namespace results
