// Flattening of the host's entities into plain graphics, text layout, dimension geometry,
// extents and pick distances.
#include "cadhost/geometry.h"

#include "cadhost/gbktext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace cadhost {

namespace {

// Breaks entities down into polylines, fills, arcs, discs and text runs for a CPrimitiveSink.
// FlattenEntity starts from the entity's own coordinate system, and FlattenInto dispatches on the
// kind, sending points through a CMapSink where the map is not the identity. Inserted symbols
// recurse with composed maps and one shared entity budget; their contents are expanded at depths 0
// to 3, and deeper insertions become a cross. Extents and pick distances run the same walk into
// sinks that measure instead of draw, so a change to the flattening changes them too.
constexpr int kMaxSymbolDepth = 4;

// A plane affine map: x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;

    void Apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + e;
        oy = b * x + d * y + f;
    }
    double Det() const { return a * d - b * c; }
    // The square root of the area factor is one length factor for both axes: scales 2 and 8 give
    // 4. Radii and text sizes use it, so a circle stays a circle under uneven scales.
    double LengthScale() const { return std::sqrt(std::fabs(Det())); }
    // The direction in which the map sends the x axis.
    double RotationDeg() const { return std::atan2(b, a) / kDeg; }
    // The comparison is exact on purpose: a map that is merely close to the identity still has to
    // be applied.
    bool IsIdentity() const {
        return a == 1.0 && b == 0.0 && c == 0.0 && d == 1.0 && e == 0.0 && f == 0.0;
    }
    // This map after m: x -> this(m(x)).
    Affine After(const Affine& m) const {
        Affine r;
        r.a = a * m.a + c * m.b;
        r.b = b * m.a + d * m.b;
        r.c = a * m.c + c * m.d;
        r.d = b * m.c + d * m.d;
        // The inner shift passes through the outer map before the outer shift is added. With this
        // map doubling and m shifting x by 3, e is 6, so x = 1 goes to 4 and then to 8.
        r.e = a * m.e + c * m.f + e;
        r.f = b * m.e + d * m.f + f;
        return r;
    }
    // Translation, rotation (degrees) and scale: p -> origin + R(rot) (s p).
    static Affine Placement(double ox, double oy, double sx, double sy, double rotDeg) {
        const double cr = std::cos(rotDeg * kDeg);
        const double sr = std::sin(rotDeg * kDeg);
        Affine m;
        m.a = cr * sx;
        m.b = sr * sx;
        m.c = -sr * sy;
        m.d = cr * sy;
        m.e = ox;
        m.f = oy;
        return m;
    }
};

// The plan uses the origin from v[0] and v[1], the scales from v[3] and v[4] and the turn about z
// from v[8].
Affine FromUcs(const Ucs& u) {
    if (u.IsWorld())
        return {};
    return Affine::Placement(u.v[0], u.v[1], u.v[3], u.v[4], u.v[8]);
}

// Passes graphics on through a map.
class CMapSink final : public CPrimitiveSink {
public:
    // The map is copied but the target sink is held by reference, so it must outlive this object.
    CMapSink(const Affine& m, CPrimitiveSink& out) : m_(m), out_(out) {}

    void Polyline(const double* xy, std::size_t n, bool closed) override {
        Map(xy, n);
        out_.Polyline(buf_.data(), n, closed);
    }
    void Fill(const double* xy, std::size_t n) override {
        Map(xy, n);
        out_.Fill(buf_.data(), n);
    }
    void Arc(double cx, double cy, double r, double startDeg, double endDeg) override {
        double x = 0.0, y = 0.0;
        m_.Apply(cx, cy, x, y);
        const double rot = m_.RotationDeg();
        const double rr = r * m_.LengthScale();
        if (endDeg - startDeg < 360.0 && m_.Det() < 0.0) {
            // A mirror reverses the sweep (a full circle stays one).
            out_.Arc(x, y, rr, -endDeg + rot + 180.0, -startDeg + rot + 180.0);
        } else {
            out_.Arc(x, y, rr, startDeg + rot, endDeg + rot);
        }
    }
    void Disc(double cx, double cy, double r) override {
        double x = 0.0, y = 0.0;
        m_.Apply(cx, cy, x, y);
        out_.Disc(x, y, r * m_.LengthScale());
    }
    void Text(const TextRun& run) override {
        // The bytes, alignment and other fields of the run pass unchanged; the position, size and
        // angle are rewritten below.
        TextRun t = run;
        m_.Apply(run.x, run.y, t.x, t.y);
        const double s = m_.LengthScale();
        t.width *= s;
        t.height *= s;
        t.angleDeg += m_.RotationDeg();
        out_.Text(t);
    }

private:
    // Leaves the mapped points in buf_, which the next call overwrites. A target sink that keeps
    // points beyond its own call must copy them.
    void Map(const double* xy, std::size_t n) {
        buf_.resize(2 * n);
        for (std::size_t i = 0; i < n; ++i)
            m_.Apply(xy[2 * i], xy[2 * i + 1], buf_[2 * i], buf_[2 * i + 1]);
    }

    Affine m_;
    CPrimitiveSink& out_;
    std::vector<double> buf_;
};

void Segment(CPrimitiveSink& sink, double x1, double y1, double x2, double y2) {
    const double xy[4] = {x1, y1, x2, y2};
    sink.Polyline(xy, 2, false);
}

// The corners run around the rectangle, so the four points form a ring and not a crossed figure.
void Box(CPrimitiveSink& sink, double x1, double y1, double x2, double y2, bool fill) {
    const double xy[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
    if (fill) {
        sink.Fill(xy, 4);
    } else {
        sink.Polyline(xy, 4, true);
    }
}

// Interleaved points from the first 2n reals.
void PointsOf(std::span<const float> v, std::size_t n, std::size_t stride,
              std::vector<double>& xy) {
    // Replaces what xy held. The caller must make sure that n points fit in v, as nothing is
    // checked here. Stride 3 skips z: 1, 2, 9, 4, 5, 9 becomes 1, 2, 4, 5.
    xy.resize(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        xy[2 * i] = v[stride * i];
        xy[2 * i + 1] = v[stride * i + 1];
    }
}

// Draws the outline and 45-degree lines spaced a twelfth of the longer side apart. A 12 by 6 box
// at the origin has step 1 and k from -5 to 11, which is 17 lines; the first runs from (0, 5) to
// (1, 6).
void Hatch(CPrimitiveSink& sink, double x1, double y1, double x2, double y2) {
    const double lx = std::min(x1, x2), hx = std::max(x1, x2);
    const double ly = std::min(y1, y2), hy = std::max(y1, y2);
    const double w = hx - lx, h = hy - ly;
    Box(sink, lx, ly, hx, hy, false);
    const double step = std::max(w, h) / 12.0;
    // Written as a negation so that a step that is no number stops here too. A box without size
    // keeps just its outline.
    if (!(step > 0.0) || !std::isfinite(w + h))
        return;
    // 45-degree lines x - y = k, clipped to the box: at most 24, counted so that no rounding
    // of k can keep the loop going.
    const double k0 = lx - hy;
    for (int i = 1; i < 25; ++i) {
        const double k = k0 + i * step;
        // At this k the line merely touches the lower right corner, and beyond it misses the box.
        if (k >= hx - ly)
            break;
        const double ax = std::max(lx, k + ly), bx = std::min(hx, k + hy);
        if (bx > ax)
            Segment(sink, ax, ax - k, bx, bx - k);
    }
}

// Declared ahead because FlattenSymbol and FlattenInto call each other. The budget goes by
// reference so that nested symbols at all levels draw on the same count.
void FlattenInto(const CDrawing& drawing, const Entity& e, const Affine& m, CPrimitiveSink& sink,
                 const SymbolLookup& symbols, int depth, std::size_t& budget);

// The point count at v[at] when its points (and `after` values behind them) fit in the values;
// a count that is not whole is cut to a whole one, as it always was. SIZE_MAX when they do not
// fit, so that no count, however large, reaches an index or a size computation.
std::size_t FittingCount(std::span<const float> v, std::size_t at, std::size_t after) {
    // The negated comparison also turns away a count that is no number.
    if (at >= v.size() || !(v[at] >= 0.0F))
        return SIZE_MAX;
    const std::size_t rest = v.size() - at - 1;
    if (rest < after)
        return SIZE_MAX;
    const double n = std::floor(static_cast<double>(v[at]));
    // Eight values with at 0 and after 1 leave 7 behind the count, so 3 pairs fit: a count of 3
    // passes and 4 is refused.
    const std::size_t pairs = (rest - after) / 2;
    // Compared as doubles before the cast, since converting a value too large for size_t is
    // undefined.
    if (n > static_cast<double>(pairs))
        return SIZE_MAX;
    return static_cast<std::size_t>(n);
}

// The arc from start to end (the end one turn on where it lies before the start) as sinks
// take it: start in [0, 360) and the end after it.
bool SendArc(CPrimitiveSink& sink, double cx, double cy, double r, double startDeg, double endDeg) {
    // From 350 to 10 the end becomes 370, and the sink gets 350 to 370. Angles that are not finite
    // send nothing and return false.
    ArcSpan a;
    if (!NormaliseArc(startDeg, endDeg < startDeg ? endDeg + 360.0 : endDeg, a))
        return false;
    sink.Arc(cx, cy, r, a.start, a.start + (a.full ? 360.0 : a.sweep));
    return true;
}

} // namespace

// Brings an arc to a start in [0, 360) and a sweep in [0, 360), or to a full turn of 360. From -90
// to 45 gives start 270 and sweep 135. Equal angles give a sweep of 0, not a full circle. On
// false, out is left untouched.
bool NormaliseArc(double startDeg, double endDeg, ArcSpan& out) {
    if (!std::isfinite(startDeg) || !std::isfinite(endDeg))
        return false;
    const double sweep = endDeg - startDeg;
    // Decided on the raw sweep, because the remainder below would turn 360 into 0.
    out.full = sweep >= 360.0;
    out.start = std::fmod(startDeg, 360.0);
    if (out.start < 0.0)
        out.start += 360.0;
    // A tiny negative remainder plus 360 can round to exactly 360, which would break the half-open
    // range that callers count on.
    if (out.start >= 360.0)
        out.start = 0.0;
    out.sweep = out.full ? 360.0 : std::fmod(sweep, 360.0);
    if (out.sweep < 0.0)
        out.sweep += 360.0;
    // The same rounding can happen to the sweep, where 360 would pass for a full turn without the
    // flag.
    if (!out.full && out.sweep >= 360.0)
        out.sweep = 0.0;
    return true;
}

// ---- Entities

namespace {

// Draws the contents of an inserted symbol. A point goes through the entity's own coordinate
// system first, then the placement, then the map m of the drawing that holds the insertion. With
// fewer than 12 values there is no complete placement and nothing is drawn.
void FlattenSymbol(const CDrawing& drawing, const Entity& e, std::span<const float> v,
                   const Affine& m, CPrimitiveSink& sink, const SymbolLookup& symbols, int depth,
                   std::size_t& budget) {
    (void)drawing;
    if (v.size() < 12)
        return;
    // Placement: insertion point, scales, rotations (the third is about z, degrees).
    const double ix = v[3], iy = v[4];
    // A stored scale of 0 counts as 1; taken literally it would flatten the symbol onto a line or
    // a point.
    const double sx = v[6] == 0.0F ? 1.0 : v[6], sy = v[7] == 0.0F ? 1.0 : v[7];
    const double rot = v[11];
    const CDrawing* sym = symbols ? symbols(e.i0) : nullptr;
    // A base of 9999 in all three places means the symbol's own base point (its origin).
    const bool ownBase = v[0] == 9999.0F && v[1] == 9999.0F && v[2] == 9999.0F;
    const double bx = ownBase ? 0.0 : v[0], by = ownBase ? 0.0 : v[1];
    // Moves the base to zero before scaling and turning, so that the base lands on the insertion
    // point. With base (10, 0), insertion (100, 50), scale 2 and no turn, (11, 0) goes to (102,
    // 50).
    const Affine place =
        Affine::Placement(ix, iy, sx, sy, rot).After(Affine{1.0, 0.0, 0.0, 1.0, -bx, -by});
    const Affine all = m.After(place);
    // The depth test also ends the recursion of a symbol that inserts itself, directly or through
    // others.
    if (sym == nullptr || depth >= kMaxSymbolDepth) {
        // No drawing for the symbol: a small cross marks where it stands.
        CMapSink out(m, sink);
        // The cross goes through m and not through the placement, so the insertion's turn does not
        // tilt it; its scales count just for the arm length.
        const double k = 2.5 * std::max(std::fabs(sx), std::fabs(sy));
        Segment(out, ix - k, iy, ix + k, iy);
        Segment(out, ix, iy - k, ix, iy + k);
        return;
    }
    // Depth is capped, and so is breadth: a symbol that inserts others many times stops
    // drawing once the insertion has used up its share of entities.
    for (std::size_t i = 0; i < sym->Size() && budget > 0; ++i) {
        const Entity& se = sym->At(i);
        if (se.IsErased())
            continue;
        // Taken before the entity is drawn, so a nested insertion costs one itself besides what it
        // expands to. Erased entities cost nothing.
        --budget;
        FlattenInto(*sym, se, all.After(FromUcs(sym->UcsOf(se))), sink, symbols, depth + 1, budget);
    }
}

// The entities drawn as a figure with its text: an arc dimension, a bar mark, an axis bubble and
// an axis label.
void FlattenLabelled(const CDrawing& drawing, const Entity& e, std::span<const float> v,
                     CPrimitiveSink& sink) {
    // The cases check the number of values before they index them; an entity with too few draws
    // nothing.
    auto need = [&](std::size_t n) { return v.size() >= n; };
    switch (e.kind) {
    case EntityKind::ARC_DIMENSION:
        // Centre, radius, start and end angle, offset, text height; i1 0 draws the arc too,
        // 1 only the text.
        if (need(7)) {
            // The drawn arc lies at the measured radius plus the offset: radius 100 and offset 15
            // give 115.
            const double r = v[2] + v[5];
            ArcSpan a;
            if (!NormaliseArc(v[3], v[4] < v[3] ? v[4] + 360.0 : v[4], a))
                break;
            if (e.i1 == 0)
                SendArc(sink, v[0], v[1], r, v[3], v[4]);
            if (!drawing.Text(e).empty() && v[6] > 0.0F) {
                // Using the normalised span keeps the middle on the arc across zero: 350 to 10
                // gives 350 + 10 = 360, where averaging the raw angles would give 180.
                const double mid = a.start + 0.5 * (a.full ? 360.0 : a.sweep);
                TextRun t;
                t.bytes = drawing.Text(e);
                // The anchor lies a quarter of the text height outside the arc.
                t.x = v[0] + (r + 0.25 * v[6]) * std::cos(mid * kDeg);
                t.y = v[1] + (r + 0.25 * v[6]) * std::sin(mid * kDeg);
                t.width = 0.7 * v[6];
                t.height = v[6];
                // Sets the text along the tangent: at the top of the circle, mid 90, it is level.
                t.angleDeg = mid - 90.0;
                t.hAlign = 2;
                t.vAlign = 1;
                sink.Text(t);
            }
        }
        break;
    case EntityKind::REBAR_MARK:
        // A circled bar number: x, y, circle diameter, (unused), text angle.
        if (need(5)) {
            const double d = v[2];
            sink.Arc(v[0], v[1], 0.5 * d, 0.0, 360.0);
            if (!drawing.Text(e).empty()) {
                TextRun t;
                t.bytes = drawing.Text(e);
                t.x = v[0];
                t.y = v[1];
                // The size follows the circle: a diameter of 8 gives height 4 and width 3.2.
                t.height = 0.5 * d;
                t.width = 0.4 * d;
                t.angleDeg = v[4];
                t.hAlign = 2;
                t.vAlign = 2;
                sink.Text(t);
            }
        }
        break;
    case EntityKind::AXIS_BUBBLE:
        if (need(3)) {
            sink.Arc(v[0], v[1], v[2], 0.0, 360.0);
            if (!drawing.Text(e).empty()) {
                TextRun t;
                t.bytes = drawing.Text(e);
                t.x = v[0];
                t.y = v[1];
                // Here v[2] is the radius, so the text is again half as high as the circle is
                // wide.
                t.height = v[2];
                t.width = 0.7 * v[2];
                t.hAlign = 2;
                t.vAlign = 2;
                sink.Text(t);
            }
        }
        break;
    case EntityKind::AXIS_LABEL:
        // A line between two points, the text at its middle.
        if (need(5)) {
            Segment(sink, v[0], v[1], v[2], v[3]);
            if (!drawing.Text(e).empty() && v[4] > 0.0F) {
                TextRun t;
                t.bytes = drawing.Text(e);
                t.x = 0.5 * (v[0] + v[2]);
                t.y = 0.5 * (v[1] + v[3]);
                t.height = v[4];
                t.width = 0.7 * v[4];
                // The text follows the line from its first to its second point, so swapping the
                // points turns it half round. A line from (0, 0) to (0, 10) gives 90 degrees.
                t.angleDeg = std::atan2(v[3] - v[1], v[2] - v[0]) / kDeg;
                t.hAlign = 2;
                t.vAlign = 1;
                sink.Text(t);
            }
        }
        break;
    default:
        break;
    }
}

// The 3D entities in plan view.
void FlattenSolid(const Entity& e, std::span<const float> v, CPrimitiveSink& sink) {
    auto need = [&](std::size_t n) { return v.size() >= n; };
    std::vector<double> xy;
    switch (e.kind) {
    case EntityKind::CYLINDER_3D:
        // Plan view: the circle of each radius.
        if (need(4)) {
            sink.Arc(v[0], v[1], v[3], 0.0, 360.0);
            // The second radius is optional; an equal one would draw the same circle twice.
            if (v.size() >= 8 && v[7] > 0.0F && v[7] != v[3])
                sink.Arc(v[0], v[1], v[7], 0.0, 360.0);
        }
        break;
    case EntityKind::PRISM_3D:
    case EntityKind::SLAB_3D: {
        // Plan view: the outline (the point count, then the points). A slab's point 0 is its
        // reference point, not part of its ring.
        const std::size_t n = FittingCount(v, 0, 0);
        // A slab with 5 points skips one and draws a ring of 4; one with 2 points skips none.
        // SIZE_MAX passes the n >= 3 test as well, which is harmless because the next line turns
        // it away before n is used.
        const std::size_t skip = e.kind == EntityKind::SLAB_3D && n >= 3 ? 1 : 0;
        if (n == SIZE_MAX || n < 2 + skip)
            break;
        PointsOf(v.subspan(1 + 2 * skip), n - skip, 2, xy);
        sink.Polyline(xy.data(), n - skip, true);
        break;
    }
    case EntityKind::FACE_3D:
        // The values are x, y, z triples; an incomplete triple at the end is dropped by the
        // division.
        PointsOf(v, v.size() / 3, 3, xy);
        if (xy.size() >= 4)
            sink.Polyline(xy.data(), xy.size() / 2, true);
        break;
    case EntityKind::BARS_3D:
        PointsOf(v, v.size() / 3, 3, xy);
        if (xy.size() >= 4)
            sink.Polyline(xy.data(), xy.size() / 2, false);
        break;
    case EntityKind::SLAB_EDGE_3D:
    case EntityKind::SLAB_HOLE_3D: {
        // Two rings: na, the points, za, nb, the points, zb.
        std::size_t k = 0;
        for (int ring = 0; ring < 2 && k < v.size(); ++ring) {
            const std::size_t n = FittingCount(v, k, 1);
            // Without a valid count the start of the next ring is unknown, so the walk ends here
            // and keeps what it has drawn.
            if (n == SIZE_MAX)
                break;
            PointsOf(v.subspan(k + 1), n, 2, xy);
            if (n >= 2)
                sink.Polyline(xy.data(), n, true);
            // Steps over the count, the 2n coordinates and the z: a first ring of 4 points puts
            // the second count at index 10.
            k += 2 + 2 * n;
        }
        break;
    }
    default:
        break;
    }
}

void FlattenInto(const CDrawing& drawing, const Entity& e, const Affine& m, CPrimitiveSink& out,
                 const SymbolLookup& symbols, int depth, std::size_t& budget) {
    const std::span<const float> v = drawing.Values(e);
    // A value that is no number or infinite would reach every sink and every loop: such an
    // entity draws nothing.
    if (!std::all_of(v.begin(), v.end(), [](float x) { return std::isfinite(x); }))
        return;
    // Handled before the map sink is set up, because FlattenSymbol composes m with its placement
    // itself and would otherwise apply it twice.
    if (e.kind == EntityKind::SYMBOL) {
        FlattenSymbol(drawing, e, v, m, out, symbols, depth, budget);
        return;
    }
    CMapSink mapped(m, out);
    // Without a map to apply, points go straight to the target and are not copied. Both sinks live
    // for the whole call, so the reference stays valid.
    CPrimitiveSink& sink = m.IsIdentity() ? out : static_cast<CPrimitiveSink&>(mapped);
    std::vector<double> xy;
    auto need = [&](std::size_t n) { return v.size() >= n; };
    switch (e.kind) {
    case EntityKind::LINE:
        if (need(4))
            Segment(sink, v[0], v[1], v[2], v[3]);
        break;
    case EntityKind::POLYLINE:
    case EntityKind::POLYGON:
        // A value left over without its partner is ignored, and fewer than two points draw
        // nothing.
        PointsOf(v, v.size() / 2, 2, xy);
        if (xy.size() >= 4)
            sink.Polyline(xy.data(), xy.size() / 2, e.kind == EntityKind::POLYGON);
        break;
    case EntityKind::OUTLINE:
        PointsOf(v, v.size() / 3, 3, xy);
        if (xy.size() >= 4)
            sink.Polyline(xy.data(), xy.size() / 2, true);
        break;
    case EntityKind::RECT:
        if (need(4))
            Box(sink, v[0], v[1], v[2], v[3], e.i0 == 1);
        break;
    case EntityKind::HATCH_RECT:
        if (need(4))
            Hatch(sink, v[0], v[1], v[2], v[3]);
        break;
    case EntityKind::ARC:
        if (need(5))
            SendArc(sink, v[0], v[1], v[2], v[3], v[4]);
        break;
    case EntityKind::CIRCLE:
        if (need(3))
            sink.Arc(v[0], v[1], v[2], 0.0, 360.0);
        break;
    case EntityKind::FILLED_CIRCLE:
        if (need(3))
            sink.Disc(v[0], v[1], v[2]);
        break;
    case EntityKind::TEXT:
    case EntityKind::CHINESE_TEXT:
        if (need(5)) {
            TextRun t;
            t.bytes = drawing.Text(e);
            t.chinese = e.kind == EntityKind::CHINESE_TEXT;
            t.x = v[0];
            t.y = v[1];
            t.width = v[2];
            t.height = v[3];
            t.angleDeg = v[4];
            t.hAlign = e.i0;
            t.vAlign = e.i1;
            sink.Text(t);
        }
        break;
    case EntityKind::DIMENSION:
        FlattenDimension(v, e.i0, drawing.Text(e), sink);
        break;
    case EntityKind::FRAMED_TEXT:
        if (need(4))
            Box(sink, v[0], v[1], v[2], v[3], false);
        break;
    case EntityKind::ARC_DIMENSION:
    case EntityKind::REBAR_MARK:
    case EntityKind::AXIS_BUBBLE:
    case EntityKind::AXIS_LABEL:
        FlattenLabelled(drawing, e, v, sink);
        break;
    case EntityKind::CYLINDER_3D:
    case EntityKind::PRISM_3D:
    case EntityKind::SLAB_3D:
    case EntityKind::FACE_3D:
    case EntityKind::BARS_3D:
    case EntityKind::SLAB_EDGE_3D:
    case EntityKind::SLAB_HOLE_3D:
        FlattenSolid(e, v, sink);
        break;
    // Returned above; listed so that the switch names this kind too.
    case EntityKind::SYMBOL:
        break;
    }
}

// Collects extents.
class CExtentsSink final : public CPrimitiveSink {
public:
    explicit CExtentsSink(Extents& ext) : ext_(ext) {}
    void Polyline(const double* xy, std::size_t n, bool) override { Points(xy, n); }
    void Fill(const double* xy, std::size_t n) override { Points(xy, n); }
    void Arc(double cx, double cy, double r, double startDeg, double endDeg) override {
        ArcSpan a;
        if (!NormaliseArc(startDeg, endDeg, a))
            return;
        // A full turn needs no end points: the square around it is its extent.
        if (a.full) {
            Disc(cx, cy, r);
            return;
        }
        const double end = a.start + a.sweep;
        // The two ends count even where no quadrant point lies within the sweep.
        ext_.Add(cx + r * std::cos(a.start * kDeg), cy + r * std::sin(a.start * kDeg));
        ext_.Add(cx + r * std::cos(end * kDeg), cy + r * std::sin(end * kDeg));
        // The quadrant points inside the sweep: at most five, as the start lies below 360.
        for (int q = static_cast<int>(std::ceil(a.start / 90.0)); q * 90.0 <= end; ++q) {
            // These are where an arc reaches furthest along an axis. From 45 to 200, q runs over 1
            // and 2, which adds the top and the left point.
            ext_.Add(cx + r * std::cos(q * 90.0 * kDeg), cy + r * std::sin(q * 90.0 * kDeg));
        }
    }
    void Disc(double cx, double cy, double r) override {
        ext_.Add(cx - r, cy - r);
        ext_.Add(cx + r, cy + r);
    }
    void Text(const TextRun& run) override {
        double xy[8];
        // Turned text can reach furthest with any corner, so all four are added.
        TextBox(run, xy);
        Points(xy, 4);
    }

private:
    void Points(const double* xy, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            ext_.Add(xy[2 * i], xy[2 * i + 1]);
    }
    Extents& ext_;
};

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double l2 = dx * dx + dy * dy;
    // The foot of the perpendicular as a fraction of the segment; one without length is measured
    // from its single point. For (5, 3) and the segment (0, 0) to (4, 0), t is 1.25, cut to 1, and
    // the distance is that to the end, about 3.16.
    double t = l2 > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Counts the edges crossed by a ray to the right of the point; an odd number means inside.
bool InsidePolygon(double px, double py, const double* xy, std::size_t n) {
    bool in = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        // Comparing with > on both ends counts a vertex at the ray's height consistently for its
        // two edges. It also skips level edges, so the division never meets a zero height.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
            in = !in;
    }
    return in;
}

// The smallest distance from a point to the graphics.
class CDistanceSink final : public CPrimitiveSink {
public:
    CDistanceSink(double x, double y) : x_(x), y_(y) {}
    double Best() const { return best_; }

    void Polyline(const double* xy, std::size_t n, bool closed) override {
        // A single point has no segment and would otherwise leave no distance.
        if (n == 1)
            Take(std::hypot(x_ - xy[0], y_ - xy[1]));
        // Written as i + 1 < n because n - 1 would wrap round for an empty list.
        for (std::size_t i = 0; i + 1 < n; ++i) {
            Take(SegmentDistance(x_, y_, xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3]));
        }
        // With two points the closing edge is the segment already measured.
        if (closed && n > 2) {
            Take(SegmentDistance(x_, y_, xy[2 * n - 2], xy[2 * n - 1], xy[0], xy[1]));
        }
    }
    void Fill(const double* xy, std::size_t n) override {
        // A point inside a filled area is on it, whatever its distance from the outline; from
        // outside, the outline decides.
        if (n > 2 && InsidePolygon(x_, y_, xy, n))
            Take(0.0);
        Polyline(xy, n, true);
    }
    void Arc(double cx, double cy, double r, double startDeg, double endDeg) override {
        ArcSpan arc;
        if (!NormaliseArc(startDeg, endDeg, arc))
            return;
        const double d = std::hypot(x_ - cx, y_ - cy);
        if (arc.full) {
            Take(std::fabs(d - r));
            return;
        }
        // The point's angle from the start, counter-clockwise.
        double a = std::fmod(std::atan2(y_ - cy, x_ - cx) / kDeg - arc.start, 360.0);
        if (a < 0.0)
            a += 360.0;
        // Within the sweep the nearest point lies on the ray from the centre, otherwise it is one
        // of the ends. For radius 10 from 0 to 90 and the point (0, -5), the angle is 270 and the
        // nearer end (10, 0) gives about 11.18.
        if (a <= arc.sweep) {
            Take(std::fabs(d - r));
        } else {
            for (double e : {arc.start, arc.start + arc.sweep}) {
                Take(std::hypot(x_ - (cx + r * std::cos(e * kDeg)),
                                y_ - (cy + r * std::sin(e * kDeg))));
            }
        }
    }
    void Disc(double cx, double cy, double r) override {
        Take(std::max(0.0, std::hypot(x_ - cx, y_ - cy) - r));
    }
    void Text(const TextRun& run) override {
        double xy[8];
        TextBox(run, xy);
        // A text is hit anywhere in its box, also between the strokes of its characters.
        Fill(xy, 4);
    }

private:
    void Take(double d) { best_ = std::min(best_, d); }
    double x_, y_;
    // Stays infinite for an entity that draws nothing, so such an entity cannot win a search for
    // the nearest.
    double best_ = HUGE_VAL;
};

} // namespace

// The budget starts afresh for each call, so one heavy symbol does not use up the share of the
// entities flattened after it.
void FlattenEntity(const CDrawing& drawing, const Entity& e, CPrimitiveSink& sink,
                   const SymbolLookup& symbols) {
    std::size_t budget = kMaxSymbolExpansion;
    FlattenInto(drawing, e, FromUcs(drawing.UcsOf(e)), sink, symbols, 0, budget);
}

// Draws a symbol's own contents without an insertion. Its entities start at depth 1, as if the
// symbol had been inserted at depth 0, so nested symbols are cut off at the same level either way.
void FlattenSymbolDrawing(const CDrawing& symbol, CPrimitiveSink& sink,
                          const SymbolLookup& symbols) {
    std::size_t budget = kMaxSymbolExpansion;
    for (std::size_t i = 0; i < symbol.Size() && budget > 0; ++i) {
        const Entity& se = symbol.At(i);
        if (se.IsErased())
            continue;
        --budget;
        FlattenInto(symbol, se, FromUcs(symbol.UcsOf(se)), sink, symbols, 1, budget);
    }
}

namespace {

// The entities an insertion at the given depth expands to, remembered per symbol and depth.
class CExpansionCounter {
public:
    CExpansionCounter(const SymbolLookup& symbols, std::size_t limit)
        : symbols_(symbols), limit_(limit) {}

    // Follows the conditions of FlattenSymbol: a missing symbol or one at the depth cap expands to
    // nothing, and erased entities do not count. The depth cap also ends the recursion for symbols
    // that insert themselves.
    std::size_t Count(int id, int depth) {
        const CDrawing* sym = symbols_ ? symbols_(id) : nullptr;
        if (sym == nullptr || depth >= kMaxSymbolDepth)
            return 0; // the insertion's own cross
        // The depth is part of the key because the same symbol expands to less when fewer levels
        // remain below it.
        const auto key = std::make_pair(id, depth);
        if (const auto it = known_.find(key); it != known_.end())
            return it->second;
        std::size_t n = 0;
        for (std::size_t i = 0; i < sym->Size() && n <= limit_; ++i) {
            const Entity& se = sym->At(i);
            if (se.IsErased())
                continue;
            // An insertion counts as one plus its contents: 3 lines and 2 insertions of a symbol
            // with 10 lines make 3 + 2 * 11 = 25.
            n += 1 + (se.kind == EntityKind::SYMBOL ? Count(se.i0, depth + 1) : 0);
        }
        // Every total above the limit becomes limit + 1, which keeps the sums small however often
        // symbols are nested.
        n = std::min(n, limit_ + 1);
        known_[key] = n;
        return n;
    }

private:
    // Held by reference, so the lookup must outlive the counter.
    const SymbolLookup& symbols_;
    std::size_t limit_;
    std::map<std::pair<int, int>, std::size_t> known_;
};

} // namespace

// The result is exact up to the limit; limit + 1 means more than that. A symbol that the lookup
// does not find gives 0.
std::size_t SymbolExpansion(int symbolId, const SymbolLookup& symbols, std::size_t limit) {
    CExpansionCounter counter(symbols, limit);
    return counter.Count(symbolId, 0);
}

void Extents::Add(double x, double y) {
    // One infinite coordinate would stretch the box beyond use, so the whole point is dropped.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    // The first point sets all four sides, so the initial values never take part in the minimum
    // and maximum.
    if (empty) {
        x1 = x2 = x;
        y1 = y2 = y;
        empty = false;
        return;
    }
    x1 = std::min(x1, x);
    x2 = std::max(x2, x);
    y1 = std::min(y1, y);
    y2 = std::max(y2, y);
}

// Without a drawable entity the result keeps its empty flag, which callers must check before using
// the sides.
Extents DrawingExtents(const CDrawing& drawing, const SymbolLookup& symbols) {
    Extents ext;
    CExtentsSink sink(ext);
    for (std::size_t i = 0; i < drawing.Size(); ++i) {
        const Entity& e = drawing.At(i);
        if (!e.IsErased())
            FlattenEntity(drawing, e, sink, symbols);
    }
    return ext;
}

// The point is given in the drawing's world coordinates, since the entity's own coordinate system
// is applied while flattening. HUGE_VAL comes back when the entity draws nothing.
double DistanceToEntity(const CDrawing& drawing, const Entity& e, double x, double y,
                        const SymbolLookup& symbols) {
    CDistanceSink sink(x, y);
    FlattenEntity(drawing, e, sink, symbols);
    return sink.Best();
}

} // namespace cadhost
