// Polygon sets: intersection, difference and union of a set of polygons with one polygon.
// The boundaries are cut where they cross, each piece is kept or dropped by where it lies
// against the other region, and the kept pieces are joined again into closed loops.
#include "cadhost/hosthelpers.h"
#include "geom2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cadhost {

using geom::Pt;

namespace {

enum class Op { INTERSECT, SUBTRACT, UNITE };

using Loop = std::vector<Pt>;

// Points closer than the tolerance are one vertex.
class VertexPool {
public:
    explicit VertexPool(double tol) : tol_(tol) {}
    int Add(Pt p) {
        for (std::size_t i = 0; i < pts_.size(); ++i)
            if (geom::Dist(pts_[i], p) <= tol_)
                return static_cast<int>(i);
        pts_.push_back(p);
        return static_cast<int>(pts_.size()) - 1;
    }
    Pt At(int i) const { return pts_[static_cast<std::size_t>(i)]; }

private:
    double tol_;
    std::vector<Pt> pts_;
};

struct Edge {
    int a;
    int b;
};

Loop Clean(const Loop& in, double tol) {
    Loop out;
    for (const Pt& p : in)
        if (out.empty() || geom::Dist(out.back(), p) > tol)
            out.push_back(p);
    while (out.size() > 1 && geom::Dist(out.back(), out.front()) <= tol)
        out.pop_back();
    return out;
}

// Even-odd location against several loops: 0 outside, 1 inside, 2 on a boundary.
int LocateInLoops(const std::vector<Loop>& loops, Pt p, double tol) {
    bool inside = false;
    for (const Loop& l : loops) {
        for (std::size_t i = 0; i < l.size(); ++i)
            if (geom::DistToSegment(p, l[i], l[(i + 1) % l.size()]) <= tol)
                return 2;
        if (geom::Locate(l, p, 0.0) == 1)
            inside = !inside;
    }
    return inside ? 1 : 0;
}

// The loops' boundary cut at every vertex of the other boundary that lies on it and at every
// crossing with it, as directed edges between pooled vertices.
std::vector<Edge> CutEdges(const std::vector<Loop>& loops, const std::vector<Loop>& other,
                           VertexPool& pool, double tol) {
    std::vector<Edge> edges;
    for (const Loop& l : loops) {
        for (std::size_t i = 0; i < l.size(); ++i) {
            Pt a = l[i], b = l[(i + 1) % l.size()];
            Pt d = b - a;
            double len2 = geom::Dot(d, d);
            if (len2 == 0.0)
                continue;
            std::vector<double> ts{0.0, 1.0};
            for (const Loop& o : other) {
                for (std::size_t j = 0; j < o.size(); ++j) {
                    Pt c = o[j], e = o[(j + 1) % o.size()];
                    if (geom::DistToSegment(c, a, b) <= tol)
                        ts.push_back(geom::Dot(c - a, d) / len2);
                    double t = 0.0, u = 0.0;
                    if (geom::LineCrossing(a, b, c, e, t, u) && t > 0.0 && t < 1.0 && u >= 0.0 &&
                        u <= 1.0)
                        ts.push_back(t);
                }
            }
            std::sort(ts.begin(), ts.end());
            int prev = pool.Add(a);
            for (double t : ts) {
                if (t <= 0.0 || t > 1.0)
                    continue;
                int v = pool.Add(t >= 1.0 ? b : a + d * t);
                if (v != prev)
                    edges.push_back({prev, v});
                prev = v;
            }
            int last = pool.Add(b);
            if (last != prev)
                edges.push_back({prev, last});
        }
    }
    return edges;
}

bool HasEdge(const std::vector<Edge>& edges, int a, int b) {
    return std::any_of(edges.begin(), edges.end(),
                       [&](const Edge& e) { return e.a == a && e.b == b; });
}

// Orients each loop so that the even-odd region lies on its left: loops inside an even number
// of other loops are outer boundaries (counter-clockwise), the others holes (clockwise).
void OrientRegion(std::vector<Loop>& loops) {
    for (std::size_t i = 0; i < loops.size(); ++i) {
        int depth = 0;
        for (std::size_t j = 0; j < loops.size(); ++j)
            if (j != i && geom::Locate(loops[j], loops[i][0], 0.0) == 1)
                ++depth;
        bool wantCcw = depth % 2 == 0;
        if ((geom::SignedArea(loops[i]) > 0.0) != wantCcw)
            std::reverse(loops[i].begin(), loops[i].end());
    }
}

// Joins directed edges into closed loops; at a vertex with several ways on, the sharpest turn
// to the right keeps the loops apart. Edges that close no loop are dropped.
std::vector<Loop> JoinLoops(const std::vector<Edge>& edges, const VertexPool& pool) {
    std::vector<bool> used(edges.size(), false);
    std::vector<Loop> loops;
    for (std::size_t s = 0; s < edges.size(); ++s) {
        if (used[s])
            continue;
        std::vector<std::size_t> path{s};
        used[s] = true;
        bool closed = false;
        for (std::size_t step = 0; step < edges.size(); ++step) {
            const Edge& cur = edges[path.back()];
            if (cur.b == edges[s].a) {
                closed = true;
                break;
            }
            Pt din = pool.At(cur.b) - pool.At(cur.a);
            std::size_t best = edges.size();
            double bestTurn = 10.0;
            for (std::size_t k = 0; k < edges.size(); ++k) {
                if (used[k] || edges[k].a != cur.b)
                    continue;
                Pt dk = pool.At(edges[k].b) - pool.At(edges[k].a);
                double turn = std::atan2(geom::Cross(din, dk), geom::Dot(din, dk));
                if (turn < bestTurn) {
                    bestTurn = turn;
                    best = k;
                }
            }
            if (best == edges.size())
                break;
            used[best] = true;
            path.push_back(best);
        }
        if (!closed)
            continue;
        Loop loop;
        for (std::size_t k : path)
            loop.push_back(pool.At(edges[k].a));
        loops.push_back(std::move(loop));
    }
    return loops;
}

// Drops vertices that lie on the line between their neighbours.
Loop DropStraightVertices(const Loop& in, double tol) {
    Loop out = in;
    bool changed = true;
    while (changed && out.size() > 3) {
        changed = false;
        for (std::size_t i = 0; i < out.size() && out.size() > 3; ++i) {
            Pt p = out[(i + out.size() - 1) % out.size()], q = out[(i + 1) % out.size()];
            double len = geom::Dist(p, q);
            if (len == 0.0)
                continue;
            Pt v = out[i];
            double off = std::fabs(geom::Cross(q - p, v - p)) / len;
            double along = geom::Dot(v - p, q - p) / (len * len);
            if (off <= tol && along > 0.0 && along < 1.0) {
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
        }
    }
    return out;
}

std::vector<Loop> Combine(std::vector<Loop> set, Loop clip, Op op, double tol) {
    OrientRegion(set);
    if (geom::SignedArea(clip) < 0.0)
        std::reverse(clip.begin(), clip.end());
    std::vector<Loop> clipLoops{clip};
    VertexPool pool(tol);
    std::vector<Edge> se = CutEdges(set, clipLoops, pool, tol);
    std::vector<Edge> ce = CutEdges(clipLoops, set, pool, tol);
    std::vector<Edge> kept;
    auto mid = [&](const Edge& e) { return (pool.At(e.a) + pool.At(e.b)) * 0.5; };
    for (const Edge& e : se) {
        int where = LocateInLoops(clipLoops, mid(e), tol);
        bool keep = false;
        if (where == 2) {
            // A boundary piece both regions share, kept once, from the set: where the second
            // region lies on the same side as the set's it bounds the intersection and the
            // union, on the other side the difference.
            bool same = HasEdge(ce, e.a, e.b);
            if (!same && !HasEdge(ce, e.b, e.a)) {
                // Nearly shared: look at the set's side of the piece.
                Pt d = pool.At(e.b) - pool.At(e.a);
                double len = geom::Len(d);
                Pt left = len > 0.0 ? Pt{-d.y / len, d.x / len} : Pt{};
                same = LocateInLoops(clipLoops, mid(e) + left * (4.0 * tol), tol) == 1;
            }
            keep = (op == Op::SUBTRACT) != same;
        } else {
            keep = (where == 1) == (op == Op::INTERSECT);
        }
        if (keep)
            kept.push_back(e);
    }
    for (const Edge& e : ce) {
        int where = LocateInLoops(set, mid(e), tol);
        if (where == 2)
            continue; // shared pieces come from the set's side
        if (op == Op::INTERSECT && where == 1)
            kept.push_back(e);
        if (op == Op::UNITE && where == 0)
            kept.push_back(e);
        if (op == Op::SUBTRACT && where == 1)
            kept.push_back({e.b, e.a});
    }
    std::vector<Loop> out;
    for (Loop& l : JoinLoops(kept, pool)) {
        Loop c = DropStraightVertices(Clean(l, tol), tol);
        if (c.size() >= 3 && std::fabs(geom::SignedArea(c)) > tol * tol)
            out.push_back(std::move(c));
    }
    // The largest piece first: a caller that reads one polygon reads the main one.
    std::stable_sort(out.begin(), out.end(), [](const Loop& l, const Loop& r) {
        return std::fabs(geom::SignedArea(l)) > std::fabs(geom::SignedArea(r));
    });
    return out;
}

void Store(const std::vector<Loop>& result, int& setCount, int* starts, float* setX, float* setY,
           int& word);

// The pieces of the set on the left of the line through a and b, then those on its right.
bool SplitByLine(const std::vector<Loop>& set, Pt a, Pt b, double tol, std::vector<Loop>& out) {
    double len = geom::Dist(a, b);
    if (len == 0.0 || !std::isfinite(len))
        return false;
    double reach = len + 1.0;
    for (const Loop& l : set)
        for (const Pt& p : l)
            reach = std::max(reach, geom::Dist(a, p));
    reach *= 2.0;
    Pt d = (b - a) * (1.0 / len);
    Pt left{-d.y, d.x};
    Pt p0 = a - d * reach, p1 = a + d * reach;
    Loop leftSide{p0, p1, p1 + left * reach, p0 + left * reach};
    Loop rightSide{p0 - left * reach, p1 - left * reach, p1, p0};
    out.clear();
    if (set.empty())
        return true;
    // Polygon by polygon, so that pieces that touch along the line stay apart.
    for (const Loop& side : {leftSide, rightSide})
        for (const Loop& polygon : set)
            for (Loop& piece : Combine({polygon}, side, Op::INTERSECT, tol))
                out.push_back(std::move(piece));
    return true;
}

void RunOp(int& setCount, int* starts, float* setX, float* setY, int n, const float* x,
           const float* y, double tol, int& word, Op op) {
    word = 1;
    if (starts == nullptr || setX == nullptr || setY == nullptr)
        return;
    if (setCount < 0 || setCount > CHostHelpers::kMaxSetPolygons)
        return;
    std::vector<Loop> set;
    for (int k = 0; k < setCount; ++k) {
        int from = starts[k], to = starts[k + 1];
        if (from < 1 || to < from || to - 1 > CHostHelpers::kMaxSetPoints)
            return;
        Loop l = Clean(geom::ToPoints(to - from, setX + (from - 1), setY + (from - 1)), tol);
        if (l.size() >= 3)
            set.push_back(std::move(l));
    }
    if (n > CHostHelpers::kMaxSetPoints)
        return;
    std::vector<Loop> result;
    if (op == Op::UNITE && n == 2) {
        // Two points are a section line: the set is split along it instead.
        if (!SplitByLine(set, {x[0], y[0]}, {x[1], y[1]}, tol, result))
            return;
        return Store(result, setCount, starts, setX, setY, word);
    }
    Loop clip = Clean(geom::ToPoints(n, x, y), tol);
    if (clip.size() < 3) {
        // An empty second polygon: nothing is inside it, and nothing is taken away or added.
        if (op != Op::INTERSECT)
            result = set;
    } else if (set.empty()) {
        if (op == Op::UNITE)
            result.push_back(clip);
    } else {
        result = Combine(set, clip, op, tol);
    }
    Store(result, setCount, starts, setX, setY, word);
}

// Writes the result as the set, or leaves the set and sets word 1 when it does not fit.
void Store(const std::vector<Loop>& result, int& setCount, int* starts, float* setX, float* setY,
           int& word) {
    word = 1;
    std::size_t total = 0;
    for (const Loop& l : result)
        total += l.size();
    if (result.size() > static_cast<std::size_t>(CHostHelpers::kMaxSetPolygons) ||
        total > static_cast<std::size_t>(CHostHelpers::kMaxSetPoints))
        return;
    int pos = 1;
    setCount = static_cast<int>(result.size());
    for (std::size_t k = 0; k < result.size(); ++k) {
        starts[k] = pos;
        for (const Pt& p : result[k]) {
            setX[pos - 1] = static_cast<float>(p.x);
            setY[pos - 1] = static_cast<float>(p.y);
            ++pos;
        }
    }
    starts[result.size()] = pos;
    word = 0;
}

constexpr double kClipTolerance = 0.001;

} // namespace

void CHostHelpers::ClipPolygons(int& setCount, int* starts, float* setX, float* setY, const int& n,
                                const float* x, const float* y, int& word) {
    RunOp(setCount, starts, setX, setY, n, x, y, kClipTolerance, word, Op::INTERSECT);
}

void CHostHelpers::ClipPolygonsAlt(int& setCount, int* starts, float* setX, float* setY,
                                   const int& n, const float* x, const float* y, int& word) {
    RunOp(setCount, starts, setX, setY, n, x, y, kClipTolerance, word, Op::SUBTRACT);
}

void CHostHelpers::SplitPolygonByLine(int& setCount, int* starts, float* setX, float* setY,
                                      const int& n, const float* x, const float* y,
                                      const float& tolerance, int& word) {
    double tol = std::isfinite(tolerance) && tolerance > 0.0F ? tolerance : kClipTolerance;
    RunOp(setCount, starts, setX, setY, n, x, y, tol, word, Op::UNITE);
}

} // namespace cadhost
