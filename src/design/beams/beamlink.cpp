// Merging two collinear beam elements through a node where nothing else meets and no column
// stands, so that a beam is designed span by span; the merged element gets combined results.
#include "design/beams/linking.h"
#include "design/results/records.h"

#include "host/cfg.h"
#include "rt/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

using design::At;

namespace {

constexpr char kNoMidSpanBars[] = "注意该梁没给出跨中钢筋!";

int& Node(int e, int end) {
    return At(CFBSPAN.IBEM1, e, 1 + end);
}
int AxisCode(int e) {
    return At(CFBSPAN.IBEM1, e, 5);
}
std::int32_t& Kind(int e) {
    return At(CFBDESIGN.LTYPE, e, 2);
}

// One element as a part of the merged element, in its own direction or reversed. A reversed
// part swaps its ends and reads its point values backwards; the single values stay.
struct Piece {
    int e = 0;
    bool reversed = false;

    int StartNode() const { return Node(e, reversed ? 2 : 1); }
    int EndNode() const { return Node(e, reversed ? 1 : 2); }
    float StartVend() const { return At(CFBDESIGN.VEND, e, reversed ? 2 : 1); }
    float EndVend() const { return At(CFBDESIGN.VEND, e, reversed ? 1 : 2); }
    float StartMend() const { return At(CFBSPAN.MEND, e, reversed ? 3 : 1); }
    float EndMend() const { return At(CFBSPAN.MEND, e, reversed ? 1 : 3); }
    // Point k (1..9) of the first group (AG columns 3..11) and of the second (14..22).
    float First(int k) const { return At(CFBDESIGN.AG, e, reversed ? 12 - k : 2 + k); }
    float Second(int k) const { return At(CFBDESIGN.AG, e, reversed ? 23 - k : 13 + k); }
    float Length() const { return At(CFBSPAN.GL, e); }
};

// True when node a lies before node b: smaller x, or equal x and smaller y.
bool NodeBefore(int a, int b) {
    const int xa = At(CFBSPAN.JXY, a, 1);
    const int xb = At(CFBSPAN.JXY, b, 1);
    if (xa != xb)
        return xa < xb;
    return At(CFBSPAN.JXY, a, 2) < At(CFBSPAN.JXY, b, 2);
}
bool SamePlace(int a, int b) {
    return At(CFBSPAN.JXY, a, 1) == At(CFBSPAN.JXY, b, 1) &&
           At(CFBSPAN.JXY, a, 2) == At(CFBSPAN.JXY, b, 2);
}

bool Qualifies(int n) {
    if (At(CFBDESIGN.NELNODE, n) != 2 || At(CFBDESIGN.LZ, n, 1) != 0)
        return false;
    const int e1 = At(CFBDESIGN.JBEM, n, 1);
    const int e2 = At(CFBDESIGN.JBEM, n, 2);
    if (e1 < 1 || e2 < 1 || e1 > CFBCTRL.NB_ || e2 > CFBCTRL.NB_ || e1 == e2)
        return false;
    const auto beam = [](int e) { return Kind(e) == 1 || Kind(e) == 2; };
    return AxisCode(e1) == AxisCode(e2) && beam(e1) && beam(e2);
}

bool Merges(int e1, int e2) {
    const int s1 = At(CFBSPAN.IBEM1, e1, 4);
    const int s2 = At(CFBSPAN.IBEM1, e2, 4);
    if (Kind(e1) == 1 && Kind(e2) == 1)
        return s1 == s2;
    if (s1 < 1 || s2 < 1 || s1 > design::kMaxSections || s2 > design::kMaxSections)
        return false;
    return At(CFBSPAN.BEE, s1, 1) == At(CFBSPAN.BEE, s2, 1) &&
           At(CFBSPAN.BEE, s1, 2) == At(CFBSPAN.BEE, s2, 2);
}

// The joint value of two adjoining points a (end of the first part) and b (start of the second):
// the sign of the larger magnitude (b's on a tie) chooses the larger or the smaller value.
bool JointTakesLarger(float a, float b) {
    if (a > 0.0F && b > 0.0F)
        return true;
    if (a < 0.0F && b < 0.0F)
        return false;
    return (std::fabs(a) > std::fabs(b) ? a : b) >= 0.0F;
}

// Everything the merge reads from P and Q, gathered before P's row is rewritten.
struct MergeInput {
    Piece f, s;
    int sign = 1;
};

MergeInput Roles(int p, int q) {
    MergeInput in{{p, false}, {q, false}, 1};
    if (AxisCode(p) >= 0)
        return in;
    if (Node(q, 2) == Node(p, 1)) {
        in.f = {q, false};
        in.s = {p, false};
    } else if (Node(q, 1) == Node(p, 1)) {
        const int jq = Node(q, 2), jp = Node(p, 2);
        if (SamePlace(jq, jp))
            return in;
        if (NodeBefore(jq, jp)) {
            in.f = {q, true};
            in.s = {p, false};
        } else {
            in.f = {p, true};
            in.s = {q, false};
            in.sign = -1;
        }
    } else if (Node(q, 2) == Node(p, 2)) {
        const int iq = Node(q, 1), ip = Node(p, 1);
        if (SamePlace(iq, ip))
            return in;
        if (NodeBefore(iq, ip)) {
            in.f = {q, false};
            in.s = {p, true};
            in.sign = -1;
        } else {
            in.f = {p, false};
            in.s = {q, true};
        }
    }
    return in;
}

// The 17-point lines along the merged element: positions X, first group M, second group N.
struct Lines {
    float x[18] = {};
    float m[18] = {};
    float n[18] = {};
};

Lines BuildLines(const Piece& f, const Piece& s) {
    Lines l;
    const float lf = f.Length();
    const float ls = s.Length();
    for (int k = 2; k <= 8; ++k) {
        l.x[k] = static_cast<float>(k - 1) * lf / 8.0F;
        l.x[k + 8] = lf + static_cast<float>(k - 1) * ls / 8.0F;
    }
    l.x[1] = 0.0F;
    l.x[9] = lf;
    l.x[17] = lf + ls;
    l.m[1] = f.First(1);
    l.n[1] = f.Second(1);
    l.m[17] = s.First(9);
    l.n[17] = s.Second(9);
    const bool larger = JointTakesLarger(f.First(9), s.First(1));
    l.m[9] = larger ? std::max(f.First(9), s.First(1)) : std::min(f.First(9), s.First(1));
    l.n[9] = larger ? std::max(f.Second(9), s.Second(1)) : std::min(f.Second(9), s.Second(1));

    // The most negative interior value keeps its place.
    float least = 0.0F;
    int at = 0;
    for (int k = 2; k <= 8; ++k) {
        if (f.First(k) < least) {
            least = f.First(k);
            at = k;
        }
        if (s.First(k) < least) {
            least = s.First(k);
            at = k + 8;
        }
    }
    if (at > 0) {
        const Piece& from = at <= 8 ? f : s;
        const int k = at <= 8 ? at : at - 8;
        l.m[at] = from.First(k);
        l.n[at] = from.Second(k);
    }
    for (int k = 2; k <= 8; ++k) {
        if (l.m[k] < 0.0F)
            continue;
        l.m[k] = f.First(k);
        l.n[k] = f.Second(k);
        l.m[k + 8] = s.First(k);
        l.n[k + 8] = s.Second(k);
    }
    return l;
}

// New point values of P at the nine points of the merged length.
void PlacePoints(int p, const Lines& l, float total) {
    float(&ag)[22][design::kMaxElements + 1] = CFBDESIGN.AG;
    for (int c = 3; c <= 11; ++c) {
        At(ag, p, c) = 0.0F;
        At(ag, p, c + 11) = 0.0F;
    }
    const float step = total / 8.0F;
    float least = 0.0F;
    int at = 0;
    for (int k = 1; k <= 17; ++k) {
        if (l.m[k] < least) {
            least = l.m[k];
            at = k;
        }
    }
    if (at > 0) {
        float nearest = 8.0F * step;
        int j0 = 0;
        for (int j = 1; j <= 9; ++j) {
            const float d = std::fabs(static_cast<float>(j - 1) * step - l.x[at]);
            if (d < nearest) {
                nearest = d;
                j0 = j;
            }
        }
        if (j0 > 0) {
            At(ag, p, 2 + j0) = l.m[at];
            At(ag, p, 13 + j0) = l.n[at];
        } else {
            int type = 5;
            cfgShowMessage(kNoMidSpanBars, static_cast<int>(sizeof kNoMidSpanBars) - 1, type);
        }
    }
    for (int j = 1; j <= 9; ++j) {
        if (At(ag, p, 2 + j) < 0.0F)
            continue;
        const float xj = static_cast<float>(j - 1) * step;
        for (int t = 1; t <= 16; ++t) {
            if (l.x[t] <= xj && xj <= l.x[t + 1]) {
                At(ag, p, 2 + j) = std::max(l.m[t], l.m[t + 1]);
                At(ag, p, 13 + j) = std::max(l.n[t], l.n[t + 1]);
                break;
            }
        }
    }
}

// A positive joint value is spread over the columns around the joint; which ones depends on
// where the joint lies along the merged element.
void SpreadJoint(int p, const Lines& l, float lp, float half) {
    const float joint = l.m[9];
    if (joint <= 0.0F)
        return;
    float(&ag)[22][design::kMaxElements + 1] = CFBDESIGN.AG;
    const float r = half > 0.0F ? lp / (2.0F * half) : -1.0F;
    for (int k = 3; k <= 11; ++k) {
        const float v = At(ag, p, k);
        const float x = static_cast<float>(k - 3) * half / 4.0F;
        bool raise = false;
        if (r >= 0.3F && r <= 0.7F)
            raise = v < joint;
        else if (lp > half)
            raise = k >= 7 && x >= lp && v > 0.0F && v < joint;
        else
            raise = k <= 7 && x <= lp && v > 0.0F && v < joint;
        if (raise) {
            At(ag, p, k) = joint;
            At(ag, p, k + 11) = l.n[9];
        }
    }
}

template <class T, std::size_t R> void RemoveRow(T (&list)[R], int q, int nb) {
    std::copy(list + q, list + nb, list + q - 1);
}
template <class T, std::size_t C, std::size_t R> void RemoveRow(T (&table)[C][R], int q, int nb) {
    for (std::size_t c = 0; c < C; ++c)
        RemoveRow(table[c], q, nb);
}

// Reverses element e in place: ends, end values and point values swap; the position code
// changes sign.
void Reverse(int e) {
    std::swap(Node(e, 1), Node(e, 2));
    std::swap(At(CFBDESIGN.AG, e, 1), At(CFBDESIGN.AG, e, 2));
    std::swap(At(CFBDESIGN.VEND, e, 1), At(CFBDESIGN.VEND, e, 2));
    std::swap(At(CFBSPAN.MEND, e, 1), At(CFBSPAN.MEND, e, 3));
    for (int k = 1; k <= 4; ++k) {
        std::swap(At(CFBDESIGN.AG, e, 2 + k), At(CFBDESIGN.AG, e, 12 - k));
        std::swap(At(CFBDESIGN.AG, e, 13 + k), At(CFBDESIGN.AG, e, 23 - k));
    }
    At(CFBSPAN.IBEM1, e, 6) = -At(CFBSPAN.IBEM1, e, 6);
}

// Element q merged into p, the n-th merge: q leaves the groups, the element lists and the nodes'
// element lists, and the count.
void RemoveMerged(int n, int p, int q) {
    const int nb = CFBCTRL.NB_;
    // Groups lose the removed element Q: those after it move down by one, its own shrinks.
    const int groups = std::min(CFBSPAN.IZH_, design::kMaxBeamGroups);
    for (int g = 1; g <= groups; ++g) {
        std::int32_t& first = At(CFBSPAN.IGROP, g, 1);
        std::int32_t& last = At(CFBSPAN.IGROP, g, 2);
        if (q < first) {
            --first;
            --last;
        } else if (q <= last) {
            --last;
            --At(CFBSPAN.IGROP, g, 3);
        }
    }

    RemoveRow(CFBSPAN.IBEM1, q, nb);
    RemoveRow(CFBDESIGN.AG, q, nb);
    RemoveRow(CFBSPAN.MEND, q, nb);
    RemoveRow(CFBSPAN.GL, q, nb);
    RemoveRow(CFBSPAN.K_30, q, nb);
    RemoveRow(CFBDESIGN.LTYPE, q, nb);
    RemoveRow(CFBDESIGN.LWT, q, nb);
    RemoveRow(CFBDESIGN.VEND, q, nb);
    for (int c = 1; c <= 6; ++c)
        At(CFBSPAN.IBEM1, nb, c) = 0;
    At(CFBDESIGN.NELNODE, n) = 0;
    At(CFBDESIGN.JBEM, n, 1) = 0;
    At(CFBDESIGN.JBEM, n, 2) = 0;
    const int nodes = std::min(CFBCTRL.NJJ_, design::kMaxNodes);
    for (int c = 0; c < 6; ++c) {
        std::int32_t* column = CFBDESIGN.JBEM[c];
        for (int m = 0; m < nodes; ++m) {
            if (column[m] == q)
                column[m] = p;
            if (column[m] > q)
                --column[m];
        }
    }
    CFBCTRL.NB_ = nb - 1;
}

void Merge(int n, int p, int q) {
    const MergeInput in = Roles(p, q);
    const Piece& f = in.f;
    const Piece& s = in.s;
    const int startNode = f.StartNode(), endNode = s.EndNode();
    const float startVend = f.StartVend(), endVend = s.EndVend();
    const float startMend = f.StartMend(), endMend = s.EndMend();
    const float glP = At(CFBSPAN.GL, p), glQ = At(CFBSPAN.GL, q);
    const Lines lines = BuildLines(f, s);

    float(&ag)[22][design::kMaxElements + 1] = CFBDESIGN.AG;
    const float endF = std::max(At(ag, f.e, 1), At(ag, f.e, 2));
    const float endS = std::max(At(ag, s.e, 1), At(ag, s.e, 2));
    const float single12 = std::max(At(ag, f.e, 12), At(ag, s.e, 12));
    const float single13 = std::max(At(ag, f.e, 13), At(ag, s.e, 13));
    float leastMend = At(CFBSPAN.MEND, p, 1);
    for (int c = 1; c <= 3; ++c)
        leastMend = std::min({leastMend, At(CFBSPAN.MEND, p, c), At(CFBSPAN.MEND, q, c)});

    PlacePoints(p, lines, glP + glQ);
    SpreadJoint(p, lines, glP, (glP + glQ) / 2.0F);

    At(ag, p, 1) = endF;
    At(ag, p, 2) = endS;
    At(ag, p, 12) = single12;
    At(ag, p, 13) = single13;
    At(CFBDESIGN.VEND, p, 1) = startVend;
    At(CFBDESIGN.VEND, p, 2) = endVend;
    Node(p, 1) = startNode;
    Node(p, 2) = endNode;
    if (Kind(p) == 2 && Kind(q) == 1) {
        At(CFBSPAN.IBEM1, p, 4) = At(CFBSPAN.IBEM1, q, 4);
        Kind(p) = 1;
    }
    At(CFBSPAN.MEND, p, 1) = startMend;
    At(CFBSPAN.MEND, p, 2) = leastMend;
    At(CFBSPAN.MEND, p, 3) = endMend;
    std::int32_t& lwt = At(CFBDESIGN.LWT, p);
    lwt =
        static_cast<std::int32_t>(rt::Anint(static_cast<float>(lwt + At(CFBDESIGN.LWT, q)) / 2.0F));
    At(CFBSPAN.K_30, p) = std::min(At(CFBSPAN.K_30, p), At(CFBSPAN.K_30, q));
    At(CFBSPAN.GL, p) = glP + glQ;

    const int nb = CFBCTRL.NB_;
    if (AxisCode(p) < 0) {
        const float dx =
            static_cast<float>(At(CFBSPAN.JXY, endNode, 1) - At(CFBSPAN.JXY, startNode, 1));
        const float dy =
            static_cast<float>(At(CFBSPAN.JXY, endNode, 2) - At(CFBSPAN.JXY, startNode, 2));
        At(CFBSPAN.GL, p) = std::sqrt(dx * dx + dy * dy) / 1000.0F;
        At(CFBSPAN.IBEM1, p, 6) *= in.sign;
        float a = 0.0F;
        cfgLineAngle(a, static_cast<float>(At(CFBSPAN.JXY, startNode, 1)),
                     static_cast<float>(At(CFBSPAN.JXY, startNode, 2)),
                     static_cast<float>(At(CFBSPAN.JXY, endNode, 1)),
                     static_cast<float>(At(CFBSPAN.JXY, endNode, 2)));
        if (a > 90.0F && a <= 270.0F)
            a -= 180.0F;
        else if (a > 270.0F && a < 360.0F)
            a -= 360.0F;
        At(CFBSPAN.IBEM1, p, 1) = static_cast<std::int32_t>(rt::Anint(10.0F * a));
        for (int k = 1; q + k <= nb && p + k <= nb && AxisCode(q + k) == AxisCode(p + k); ++k) {
            std::int32_t& pos = At(CFBSPAN.IBEM1, q + k, 6);
            pos += pos > 0 ? -1 : (pos < 0 ? 1 : 0);
        }
    }

    RemoveMerged(n, p, q);
}

// Puts the elements of each arc in one direction, after the merges.
void OrientArcs() {
    const int nb = CFBCTRL.NB_;
    const auto pos = [](int e) { return std::abs(At(CFBSPAN.IBEM1, e, 6)); };
    for (int e = 1; e <= nb; ++e) {
        if (AxisCode(e) >= 1)
            continue;
        bool reverse = false;
        if (e + 1 <= nb && AxisCode(e + 1) == AxisCode(e) && pos(e + 1) == pos(e) + 1) {
            reverse = Node(e, 1) == Node(e + 1, 2) || Node(e, 1) == Node(e + 1, 1);
        } else if (e > 1 && AxisCode(e - 1) == AxisCode(e) && pos(e) == pos(e - 1) + 1) {
            reverse = Node(e, 2) == Node(e - 1, 1) || Node(e, 2) == Node(e - 1, 2);
        }
        if (reverse)
            Reverse(e);
    }
}

} // namespace

void BEAMLINK() {
    if (CFBCTRL.NB_ > design::kMaxElements)
        return; // the reader refuses such counts; the tables have no room for them
    const int nodes = std::min(CFBCTRL.NJJ_, design::kMaxNodes);
    for (int n = 1; n <= nodes; ++n) {
        if (!Qualifies(n))
            continue;
        const int e1 = At(CFBDESIGN.JBEM, n, 1);
        const int e2 = At(CFBDESIGN.JBEM, n, 2);
        if (!Merges(e1, e2))
            continue;
        const bool firstKept =
            std::abs(At(CFBSPAN.IBEM1, e1, 6)) <= std::abs(At(CFBSPAN.IBEM1, e2, 6));
        Merge(n, firstKept ? e1 : e2, firstKept ? e2 : e1);
    }
    OrientArcs();
}
