// Haunch marks: the haunch file's records, the corner under a picked point and the dimensions of
// a haunch's outline against its two beams.
#include "plan/dims/haunches.h"

#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/crossings.h"
#include "annotation/plan/planentities.h"
#include "design/results/records.h"
#include "drawkit/dimensions.h"
#include "drawkit/dimvars.h"
#include "drawkit/directions.h"
#include "drawkit/textextent.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "host/prompt.h"
#include "plan/dims/commandsteps.h"
#include "plan/dims/numberplaces.h"
#include "rt/archive.h"
#include "rt/numbers.h"
#include "rt/path.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {
constexpr int kDimLayer = 120;
// The colour of the foundation beams on the plan.
constexpr int kBeamColour = 11;
// A node is searched when the point lies closer than this in x and in y, mm.
constexpr int kReach = 1200;
constexpr int kRightAngle = 900;
constexpr int kHalfTurn = 1800;
constexpr int kFullTurn = 3600;

int NodeX(int node) {
    return design::At(CFBSPAN.JXY, node, 1);
}
int NodeY(int node) {
    return design::At(CFBSPAN.JXY, node, 2);
}

// The normal of a direction in tenths of a degree.
int Normal(int beta) {
    return beta > 0 ? beta - kRightAngle : beta + kRightAngle;
}

// 10 x the nearest integer of v / 10.
float R10(float v) {
    return 10.0F * static_cast<float>(rt::Nint(v / 10.0F));
}

struct IPt {
    int x, y;
};

bool Precedes(IPt a, IPt b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

float Dist(float x1, float y1, float x2, float y2) {
    return std::hypot(x2 - x1, y2 - y1);
}
float Dist(IPt a, IPt b) {
    return Dist(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                static_cast<float>(b.y));
}

IPt Cut(float x, float y) {
    return {rt::Int(x), rt::Int(y)};
}
IPt Round(float x, float y) {
    return {rt::Nint(x), rt::Nint(y)};
}

// The crossing of the line through p at direction dp with the line through q at direction dq.
IPt Cross(IPt p, int dp, IPt q, int dq) {
    IPt c{};
    QJD(p.x, p.y, dp, 0, q.x, q.y, dq, 0, c.x, c.y);
    return c;
}

// The direction of a member leaving the node: its table direction, or for an arc member the
// corner direction brought into the table's range.
int MemberDirection(int member, int a) {
    if (design::At(CFBSPAN.IBEM1, member, 5) >= 0)
        return design::At(CFBSPAN.IBEM1, member, 1);
    if (a > kRightAngle && a <= 3 * kRightAngle)
        return a - kHalfTurn;
    if (a > 3 * kRightAngle && a <= kFullTurn)
        return a - kFullTurn;
    return a;
}

// The direction of the segment p -> q in tenths: 900 when vertical, else the slope's angle.
int SlopeDirection(float px, float py, float qx, float qy) {
    if (px == qx)
        return kRightAngle;
    return rt::Nint(std::atan((qy - py) / (qx - px)) * 1800.0F / host::kPi);
}

struct Pt {
    float x, y;
};

Pt F(IPt p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// The set-offs a dimension line tries, in units of its first: the nearest place where its number
// stands clear of every line and text.
constexpr float kSetOffs[] = {1.0F, 1.5F, 2.0F, 2.5F, 3.0F, 3.5F, 4.0F};

// One dimension of a haunch: from a to b, its number, the length (sign: the side, positive on the
// left of a -> b) and the gap of its extension lines; mode -1 draws the extension line at b as a
// line of its own from b (b is the foot of a corner off the outline).
struct HDim {
    Pt a, b;
    float value;
    float offset, gap;
    int mode = 0;
    float above = 10.0F; // only values above it are drawn
    // In a chain the numbers stand in the order of the pieces: an end piece's outside the
    // chain's end b (or on it when it fits), the inner pieces' centred on them, one on the
    // dimension line and the other a line further out, so that two numbers longer than their
    // pieces do not lie over each other.
    enum class Chain { NONE, INNER, INNER_RAISED, END } chain = Chain::NONE;
};

// Where the dimension's number goes and how far its line is set off.
struct Placing {
    plan::NumberPlace at = plan::NumberPlace::MIDDLE;
    float setOff = 1.0F;
    bool raised = false; // centred a text height further from the dimension line
};

class HaunchDims {
public:
    // Each dimension drawn adds the band it takes to `reach`.
    // A dry run draws nothing: it gives each dimension's shape in the order drawn, which a next
    // run's numbers keep clear of where they come after it (`later`); a run given the shapes it
    // gives places every number as the run before it did.
    HaunchDims(const plan::HaunchRecord& r, float scale, std::vector<annotation::TextBox>& reach,
               bool dry, std::vector<plan::Clutter> later = {})
        : r_(r), n_(scale), u_(scale / 1.1F), reach_(reach), dry_(dry), clutter_(Clutter()),
          later_(std::move(later)) {
        plan::NumberSize(u_, w_, h_);
        overshoot_ = CDIMVARS.DIMEXTO > 0.0F ? CDIMVARS.DIMEXTO * u_ : 0.0F;
        tick_ = CDIMVARS.DIMTICK > 0.0F ? CDIMVARS.DIMTICK * u_ * 0.7071F : 0.0F;
    }

    // Each dimension's lines (its extension lines with their overshoot) and its number's box, in
    // the order drawn.
    const std::vector<plan::Clutter>& Shapes() const { return shapes_; }

    void Draw() {
        int span = r_.a2 - r_.a1;
        if (span < 0)
            span += kFullTurn;
        const int b1 = MemberDirection(r_.e1, r_.a1), b2 = MemberDirection(r_.e2, r_.a2);
        const int k = r_.k;
        Basic(Cut(r_.x[0], r_.y[0]), Cut(r_.x[1], r_.y[1]), b1, Side(r_.a1));
        Basic(Cut(r_.x[k - 1], r_.y[k - 1]), Cut(r_.x[k - 2], r_.y[k - 2]), b2, Side(r_.a2));
        if (k == 4 && span <= kHalfTurn)
            Slope();
        else if (k == 5 || k == 4)
            Pieces(b1, b2);
    }

private:
    static float Side(int a) { return a > 0 && a <= kHalfTurn ? 1.0F : -1.0F; }

    // The drawing's lines and texts but the in-situ texts of the beams, which give way to the
    // haunch's dimensions afterwards.
    static plan::Clutter Clutter() {
        plan::Clutter c = plan::Clutter::OfDrawing();
        std::vector<annotation::PlanText> texts;
        std::vector<annotation::PlanCircle> circles;
        annotation::DrawingTexts(texts, std::numeric_limits<int>::max(), &circles);
        c.texts.clear();
        for (const annotation::PlanCircle& k : circles)
            if (k.r > 0.0F)
                c.texts.push_back({k.x - k.r, k.y + k.r, 1.0F, 0.0F, 2.0F * k.r, 2.0F * k.r});
        for (const annotation::PlanText& t : texts)
            if (t.code < annotation::kInSituBase || t.code >= annotation::kCalloutsFrom)
                c.texts.push_back(
                    annotation::TextBoxOf(t.text, t.x, t.y, t.angle, t.hAlign, t.vAlign,
                                          std::max(t.width, 0.62F * t.height), t.height));
        return c;
    }

    // The boxes of the beams' in-situ texts.
    static std::vector<annotation::TextBox> InSituTexts() {
        std::vector<annotation::PlanText> texts;
        annotation::DrawingTexts(texts, std::numeric_limits<int>::max());
        std::vector<annotation::TextBox> boxes;
        for (const annotation::PlanText& t : texts)
            if (t.code >= annotation::kInSituBase && t.code < annotation::kCalloutsFrom)
                boxes.push_back(annotation::TextBoxOf(t.text, t.x, t.y, t.angle, t.hAlign, t.vAlign,
                                                      std::max(t.width, 0.62F * t.height),
                                                      t.height));
        return boxes;
    }

    // The offset of `size` that puts the dimension line from a to b on the side w points to.
    static float Toward(Pt a, Pt b, Pt w, float size) {
        return (b.x - a.x) * w.y - (b.y - a.y) * w.x >= 0.0F ? size : -size;
    }

    // The dimension as the host draws it, placed; with its number beyond the first end the host
    // is handed the points the other way round.
    plan::DimShape ShapeAt(const HDim& d, const Placing& p) const {
        const float offset = d.offset * p.setOff;
        const int n = plan::DigitsOf(d.value);
        plan::DimShape s =
            p.at == plan::NumberPlace::BEYOND_FIRST
                ? plan::ShapeOf(d.b.x, d.b.y, d.a.x, d.a.y, -offset, d.gap, n, w_, h_,
                                plan::NumberPlace::BEYOND_SECOND)
                : plan::ShapeOf(d.a.x, d.a.y, d.b.x, d.b.y, offset, d.gap, n, w_, h_, p.at);
        // The extension line at b from the dimension line to b, as the host's run from it.
        if (d.mode == -1) {
            const annotation::Segment l = FootLine(d, offset, 0.0F);
            (p.at == plan::NumberPlace::BEYOND_FIRST ? s.ext1 : s.ext2) = {l.x2, l.y2, l.x1, l.y1};
        }
        if (p.raised) {
            s.number.x -= s.number.uy * h_;
            s.number.y += s.number.ux * h_;
        }
        // The number as long as the host draws it, about the same middle.
        const float length = drawkit::TextExtent(std::to_string(std::lround(d.value)), w_);
        const float shift = 0.5F * (s.number.length - length);
        s.number.x += shift * s.number.ux;
        s.number.y += shift * s.number.uy;
        s.number.length = length;
        return s;
    }

    // The extension line at b drawn from b itself to past the dimension line by `over`.
    static annotation::Segment FootLine(const HDim& d, float offset, float over) {
        const float length = std::hypot(d.b.x - d.a.x, d.b.y - d.a.y);
        const float ux = (d.b.x - d.a.x) / length, uy = (d.b.y - d.a.y) / length;
        const float reach = (d.gap + std::fabs(offset) + over) * (offset > 0.0F ? 1.0F : -1.0F);
        return {d.b.x, d.b.y, d.b.x - reach * uy, d.b.y + reach * ux};
    }

    // What the placed dimension meets: lines through its number, texts under it and texts its
    // own lines strike as the host draws them (an in-situ text moves aside afterwards and is not
    // among them).
    int Cost(const plan::Clutter& clutter, const plan::DimShape& s) const {
        plan::Clutter own;
        AddLines(own, s);
        int n = clutter.Hits(s.number);
        for (const annotation::Segment& l : own.lines)
            n += clutter.Strikes(l);
        return n;
    }

    // The dimension's lines as the host draws them: its extension lines run on past the
    // dimension line, and the ticks across its ends at 45 degrees.
    void AddLines(plan::Clutter& clutter, const plan::DimShape& s) const {
        clutter.AddLinesOf(s, overshoot_);
        const annotation::Segment& l = s.line;
        const float length = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
        if (tick_ <= 0.0F || length <= 0.0F)
            return;
        const float ux = (l.x2 - l.x1) / length, uy = (l.y2 - l.y1) / length;
        const float dx = tick_ * (ux - uy), dy = tick_ * (uy + ux);
        for (const auto& [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}})
            clutter.lines.push_back({x - dx, y - dy, x + dx, y + dy});
    }
    void Add(plan::Clutter& clutter, const plan::DimShape& s) const {
        clutter.texts.push_back(s.number);
        AddLines(clutter, s);
    }

    // The shapes of the dimensions drawn from the `from`th on, as the run before this one drew
    // them: their lines, and their numbers when `numbers`.
    plan::Clutter Later(std::size_t from, bool numbers) const {
        plan::Clutter c;
        for (std::size_t i = from; i < later_.size(); ++i) {
            c.lines.insert(c.lines.end(), later_[i].lines.begin(), later_[i].lines.end());
            if (numbers)
                c.texts.insert(c.texts.end(), later_[i].texts.begin(), later_[i].texts.end());
        }
        return c;
    }

    static void Append(plan::Clutter& to, const plan::Clutter& from) {
        to.lines.insert(to.lines.end(), from.lines.begin(), from.lines.end());
        to.texts.insert(to.texts.end(), from.texts.begin(), from.texts.end());
    }

    // Where no place of the host is clear: the nearest place of the number that meets no line
    // and no text of `seen` (what is drawn before it and the lines after it), of the dimension's
    // own lines and of the in-situ texts, which then stay; none when its place is clear or no
    // place is.
    std::optional<annotation::TextBox> Cleared(const plan::DimShape& s,
                                               const plan::Clutter& seen) const {
        plan::Clutter clutter = seen;
        const std::vector<annotation::TextBox> inSitu = InSituTexts();
        clutter.texts.insert(clutter.texts.end(), inSitu.begin(), inSitu.end());
        AddLines(clutter, s);
        return plan::ClearNumberBox(s.number, overshoot_, clutter);
    }

    // The number's place at one set-off that meets the least (a chain's pieces have theirs; a
    // dimension alone tries its natural place, beyond the second end, beyond the first, then
    // centred a line out), and what it meets there.
    Placing BestPlace(const plan::Clutter& clutter, const HDim& d, float setOff, int& cost) const {
        const float length = std::hypot(d.b.x - d.a.x, d.b.y - d.a.y);
        const plan::NumberPlace natural = plan::NaturalPlace(plan::DigitsOf(d.value), w_, length);
        std::vector<Placing> places;
        if (d.chain == HDim::Chain::INNER)
            places = {{plan::NumberPlace::MIDDLE, setOff}};
        else if (d.chain == HDim::Chain::INNER_RAISED)
            places = {{plan::NumberPlace::MIDDLE, setOff, true}};
        else if (d.chain == HDim::Chain::END)
            places = {{natural, setOff}};
        else
            places = {{natural, setOff},
                      {plan::NumberPlace::BEYOND_SECOND, setOff},
                      {plan::NumberPlace::BEYOND_FIRST, setOff},
                      {plan::NumberPlace::MIDDLE, setOff, true}};
        Placing best = places[0];
        cost = std::numeric_limits<int>::max();
        for (const Placing& p : places) {
            const int c = Cost(clutter, ShapeAt(d, p));
            if (c < cost) {
                cost = c;
                best = p;
            }
        }
        return best;
    }

    // Dimensions on one line (a chain, or one alone): the nearest set-off where their numbers meet
    // the least, each number at its best place there, clear of the lines of the dimensions after
    // it too (the chain's at that set-off, the later ones' as the run before drew them); then
    // drawn, a number that meets something at its best place moved to the nearest clear place.
    void DrawLine(const std::vector<HDim>& line) {
        std::vector<HDim> dims;
        for (const HDim& d : line)
            if (d.value > d.above)
                dims.push_back(d);
        if (dims.empty())
            return;
        const plan::Clutter beyond = Later(next_ + dims.size(), false);
        // The lines of the chain's dimensions after the ith at the set-off.
        const auto after = [&](std::size_t i, float setOff) {
            plan::Clutter c = beyond;
            for (std::size_t j = i + 1; j < dims.size(); ++j)
                AddLines(c, ShapeAt(dims[j], {plan::NumberPlace::MIDDLE, setOff}));
            return c;
        };
        std::vector<Placing> chosen;
        std::vector<int> costs;
        int least = std::numeric_limits<int>::max();
        for (const float setOff : kSetOffs) {
            plan::Clutter clutter = clutter_;
            std::vector<Placing> places;
            std::vector<int> each;
            int total = 0;
            for (std::size_t i = 0; i < dims.size(); ++i) {
                plan::Clutter seen = clutter;
                Append(seen, after(i, setOff));
                int cost = 0;
                places.push_back(BestPlace(seen, dims[i], setOff, cost));
                each.push_back(cost);
                total += cost;
                Add(clutter, ShapeAt(dims[i], places.back()));
            }
            if (total < least) {
                least = total;
                chosen = places;
                costs = each;
            }
            if (total == 0)
                break;
        }
        for (std::size_t i = 0; i < dims.size(); ++i) {
            std::optional<annotation::TextBox> at;
            if (costs[i] > 0) {
                // Clear of the chain's later numbers at their places too: one that stays there
                // is not moved for it.
                plan::Clutter seen = clutter_;
                Append(seen, after(i, chosen[i].setOff));
                for (std::size_t j = i + 1; j < dims.size(); ++j)
                    seen.texts.push_back(ShapeAt(dims[j], chosen[j]).number);
                at = Cleared(ShapeAt(dims[i], chosen[i]), seen);
            }
            Emit(dims[i], chosen[i], at);
        }
    }

    // The dimension handed to the host: its number at `at` when given, else at the placing.
    void Draw(const HDim& d, const Placing& p, const std::optional<annotation::TextBox>& at,
              float offset) const {
        if (at) {
            DimValueAt(d.a.x, d.a.y, d.b.x, d.b.y, offset, d.gap, 0.0F, d.mode, u_, d.value,
                       plan::NumberMiddle(*at));
        } else if (p.at == plan::NumberPlace::BEYOND_FIRST) {
            const int mode = d.mode == -1 ? -3 : d.mode;
            DIMDAT_NEF(d.b.x, d.b.y, d.a.x, d.a.y, -offset, d.gap, 0.0F, mode, kTextBeyondSecondEnd,
                       u_, d.value);
        } else {
            const int raised = 2;
            const int centred = 0;
            const int textpos = p.raised                            ? raised
                                : p.at == plan::NumberPlace::MIDDLE ? centred
                                                                    : kTextBeyondSecondEnd;
            DIMDAT_NEF(d.a.x, d.a.y, d.b.x, d.b.y, offset, d.gap, 0.0F, d.mode, textpos, u_,
                       d.value);
        }
    }

    // Drawn at the placing, its number's box moved to `at` when one is given.
    void Emit(const HDim& d, const Placing& p,
              const std::optional<annotation::TextBox>& at = std::nullopt) {
        const float offset = d.offset * p.setOff;
        const plan::DimShape s = ShapeAt(d, p);
        plan::Clutter shape;
        AddLines(shape, s);
        shape.texts.push_back(at ? *at : s.number);
        Append(clutter_, shape);
        shapes_.push_back(std::move(shape));
        ++next_;
        if (!dry_)
            Draw(d, p, at, offset);
        // The band it takes: from the measured points to past the dimension line as far as the
        // extension lines and the ticks run, and its number.
        const float length = std::hypot(d.b.x - d.a.x, d.b.y - d.a.y);
        const float ux = length > 0.0F ? (d.b.x - d.a.x) / length : 1.0F;
        const float uy = length > 0.0F ? (d.b.y - d.a.y) / length : 0.0F;
        const float depth = d.gap + std::fabs(offset) + std::max(overshoot_, tick_);
        // The corner on the dimension line's side (the left of a -> b when offset > 0).
        const float side = offset > 0.0F ? depth : 0.0F;
        reach_.push_back({d.a.x - side * uy - tick_ * ux, d.a.y + side * ux - tick_ * uy, ux, uy,
                          length + 2.0F * tick_, depth});
        reach_.push_back(at ? *at : s.number);
        // The extension line at b drawn as a line of its own from b itself, with the dimension's
        // pen still current: b is the foot of a corner off the outline, and the line from it
        // shows the corner the dimension measures.
        if (d.mode == -1 && !dry_) {
            const annotation::Segment l = FootLine(d, offset, overshoot_);
            cfgDrawLine(l.x1, l.y1, l.x2, l.y2);
        }
    }

    // The distance of the outer point from the beam's line through the inner point, measured
    // where both ends are drawn: from the inner point to its foot on the beam's face through the
    // outer point.
    void Basic(IPt outer, IPt inner, int beta, float side) {
        const int nu = Normal(beta);
        const IPt f = Cross(inner, nu, outer, beta);
        const IPt a = Precedes(f, inner) ? f : inner;
        const IPt b = Precedes(f, inner) ? inner : f;
        // Its number, too long for the gap between the face and the flange either side of the
        // bend, stands centred a line out from the dimension line, clear of the pieces' chains.
        const HDim d{F(a), F(b), R10(Dist(a, b)), 2.5F * side * n_, 2.5F * n_};
        if (d.value > d.above)
            Place(d);
    }

    // The number at the host's first clear place (raised, centred, beyond the second end; its
    // points stay in their order); where it would stand on a line or a text at each (on a face,
    // on the outline), at the nearest place clear of them, of the dimension's own lines, of the
    // pieces' dimensions and of the in-situ texts; raised when there is none.
    void Place(const HDim& d) {
        const Placing raised{plan::NumberPlace::MIDDLE, 1.0F, true};
        // What is drawn before it and the dimensions drawn after it.
        plan::Clutter seen = clutter_;
        Append(seen, Later(next_ + 1, true));
        for (const Placing& p : {raised, Placing{plan::NumberPlace::MIDDLE},
                                 Placing{plan::NumberPlace::BEYOND_SECOND}}) {
            if (seen.Hits(ShapeAt(d, p).number) == 0) {
                Emit(d, p);
                return;
            }
        }
        const plan::DimShape s = ShapeAt(d, raised);
        // From the centred place and from the raised one, the nearer to the centred place.
        const plan::DimShape centred = ShapeAt(d, {plan::NumberPlace::MIDDLE});
        const std::optional<annotation::TextBox> fromCentred = Cleared(centred, seen);
        const std::optional<annotation::TextBox> fromRaised = Cleared(s, seen);
        const drawkit::NumberAt c = plan::NumberMiddle(centred.number);
        const auto away = [&c](const std::optional<annotation::TextBox>& b) {
            if (!b)
                return std::numeric_limits<float>::max();
            const drawkit::NumberAt m = plan::NumberMiddle(*b);
            return std::hypot(m.x - c.x, m.y - c.y);
        };
        Emit(d, raised, away(fromRaised) < away(fromCentred) ? fromRaised : fromCentred);
    }

    // Away from the corner's node, across the segment p -> q: the unit normal of p -> q on the
    // side of its middle away from the node.
    Pt Outward(Pt p, Pt q) const {
        const float l = std::hypot(q.x - p.x, q.y - p.y);
        Pt w{-(q.y - p.y) / l, (q.x - p.x) / l};
        const float mx = 0.5F * (p.x + q.x) - static_cast<float>(NodeX(r_.node));
        const float my = 0.5F * (p.y + q.y) - static_cast<float>(NodeY(r_.node));
        if (mx * w.x + my * w.y < 0.0F)
            w = {-w.x, -w.y};
        return w;
    }

    // The sloped edge V2-V3 of a four-point haunch, as a chain from its middle both ways, on the
    // outside of the slope: to each end of the slope, then on to the foot of the corner beyond
    // it on the slope's line, whose extension line comes from the corner.
    void Slope() {
        const float x2 = r_.x[1], y2 = r_.y[1], x3 = r_.x[2], y3 = r_.y[2];
        const int t = SlopeDirection(x2, y2, x3, y3);
        const int tn = Normal(t);
        const IPt v2 = Cut(x2, y2);
        const IPt q1 = Cross(v2, t, Cut(r_.x[0], r_.y[0]), tn);
        const IPt q2 = Cross(v2, t, Cut(r_.x[3], r_.y[3]), tn);
        const Pt m{(x2 + x3) / 2.0F, (y2 + y3) / 2.0F};
        const IPt mr = Round(m.x, m.y);
        const IPt v3 = Round(x3, y3);
        const Pt w = Outward({x2, y2}, {x3, y3});
        const float off = 3.0F * n_, gap = 2.0F * n_;
        const float l3 = R10(Dist(m.x, m.y, static_cast<float>(v3.x), static_cast<float>(v3.y)));
        // One chain: the end piece from V2 is drawn from 1 mm up, the others from above 10 mm.
        const auto end = HDim::Chain::END;
        DrawLine(
            {{F(v2), F(q1), R10(Dist(q1, v2)), Toward(F(v2), F(q1), w, off), gap, -1, 0.0F, end},
             {m, F(v2), R10(Dist(v2, mr)), Toward(m, F(v2), w, off), gap, 0, 10.0F,
              HDim::Chain::INNER},
             {m, F(v3), l3, Toward(m, F(v3), w, off), gap, 0, 10.0F, HDim::Chain::INNER_RAISED},
             {F(v3), F(q2), R10(Dist(v3, q2)), Toward(F(v3), F(q2), w, off), gap, -1, 10.0F, end}});
    }

    // The two straight pieces of a five-point haunch (or of a four-point haunch in a corner
    // wider than a half turn): from each beam's face to the bend and on along the piece.
    void Pieces(int b1, int b2) {
        const int k = r_.k;
        int skip = 0;
        if (k == 4) {
            const int t = Direction(1, 2);
            if (std::abs(t - b1) < 5)
                skip = 2;
            if (std::abs(t - b2) < 5)
                skip = 1;
        }
        if (skip != 1)
            Piece(0, 1, 2, b1);
        if (skip != 2)
            Piece(k - 1, k - 2, k - 3, b2);
    }

    IPt V(int i) const { return Round(r_.x[i], r_.y[i]); }

    int Direction(int from, int to) const {
        const IPt p = V(from), q = V(to);
        return SlopeDirection(static_cast<float>(p.x), static_cast<float>(p.y),
                              static_cast<float>(q.x), static_cast<float>(q.y));
    }

    // outer, bend and next: indices of the outline points along the piece from the beam. Along
    // the beam's face from the outer point to the bend's foot on it, the dimension line beyond
    // the bend; then the piece from the bend to the next point, outside it.
    void Piece(int outer, int bend, int next, int beta) {
        const IPt vo = V(outer), vb = V(bend), vn = V(next);
        const IPt f = Cross(vo, beta, vb, Normal(beta));
        const IPt a = Precedes(f, vo) ? f : vo;
        const IPt b = Precedes(f, vo) ? vo : f;
        const float len = Dist(a, b);
        if (len > 0.0F) {
            // The bend's side of the face; the extension lines from as far off the face as the
            // bend.
            const Pt u{static_cast<float>(b.x - a.x) / len, static_cast<float>(b.y - a.y) / len};
            const float cross =
                u.x * static_cast<float>(vb.y - f.y) - u.y * static_cast<float>(vb.x - f.x);
            const float off = cross >= 0.0F ? 3.0F * n_ : -3.0F * n_;
            DrawLine({{F(a), F(b), R10(len), off, std::max(2.0F * n_, Dist(f, vb))}});
        }
        const Pt w = Outward(F(vb), F(vn));
        DrawLine(
            {{F(vb), F(vn), R10(Dist(vb, vn)), Toward(F(vb), F(vn), w, 3.0F * n_), 2.0F * n_}});
    }

    const plan::HaunchRecord& r_;
    float n_, u_;
    float w_ = 0.0F, h_ = 0.0F;
    // The extension lines' overshoot past the dimension line.
    float overshoot_ = 0.0F;
    // Half a tick's run along the dimension line (and across it).
    float tick_ = 0.0F;
    std::vector<annotation::TextBox>& reach_;
    bool dry_;
    // The drawing's lines and texts and what the haunch's dimensions drew so far.
    plan::Clutter clutter_;
    // Each dimension's shape as the run before drew it, and as this one draws it; the number of
    // dimensions drawn.
    std::vector<plan::Clutter> later_, shapes_;
    std::size_t next_ = 0;
};

// The dry runs that settle the numbers' places at most.
constexpr int kDryRuns = 4;

bool SameShapes(const std::vector<plan::Clutter>& a, const std::vector<plan::Clutter>& b) {
    const auto sameLine = [](const annotation::Segment& p, const annotation::Segment& q) {
        return p.x1 == q.x1 && p.y1 == q.y1 && p.x2 == q.x2 && p.y2 == q.y2;
    };
    const auto sameBox = [](const annotation::TextBox& p, const annotation::TextBox& q) {
        return p.x == q.x && p.y == q.y && p.ux == q.ux && p.uy == q.uy && p.length == q.length &&
               p.depth == q.depth;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](const plan::Clutter& p, const plan::Clutter& q) {
                          return std::equal(p.lines.begin(), p.lines.end(), q.lines.begin(),
                                            q.lines.end(), sameLine) &&
                                 std::equal(p.texts.begin(), p.texts.end(), q.texts.begin(),
                                            q.texts.end(), sameBox);
                      });
}

// Steps of a row pitch an in-situ text moves at most to clear a haunch's dimensions: along its
// beam, and out from it.
constexpr int kAlongSteps = 12;
constexpr int kOutSteps = 3;

// The haunch's dimensions stand at its outline; the in-situ texts of the annotated plan only need
// to stand beside their beams. A text that the dimensions' bands cover moves, by whole row
// pitches along its beam away from the corner's node and out from the beam, to the nearest place
// clear of the bands and of the drawing's other texts; where there is none it stays.
void ClearInSituTexts(const std::vector<annotation::TextBox>& reach, float nodeX, float nodeY) {
    std::vector<annotation::PlanText> texts;
    annotation::DrawingTexts(texts, std::numeric_limits<int>::max());
    const auto covered = [&reach](const annotation::TextBox& b) {
        return std::any_of(reach.begin(), reach.end(), [&b](const annotation::TextBox& r) {
            return annotation::Overlap(b, r);
        });
    };
    const auto boxOf = [](const annotation::PlanText& t) {
        return annotation::TextBoxOf(t.text, t.x, t.y, t.angle, t.hAlign, t.vAlign, t.width,
                                     t.height);
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const annotation::PlanText& t = texts[i];
        if (t.code < annotation::kInSituBase || t.code >= annotation::kCalloutsFrom)
            continue;
        const annotation::TextBox box = boxOf(t);
        if (!covered(box))
            continue;
        annotation::TextBoxSet others;
        for (std::size_t j = 0; j < texts.size(); ++j)
            if (j != i)
                others.Add(boxOf(texts[j]));
        // Away from the node along the text and out from the beam through it: the sides of the
        // node the text's middle lies on.
        const float mx = box.x + 0.5F * (box.length * box.ux + box.depth * box.uy) - nodeX;
        const float my = box.y + 0.5F * (box.length * box.uy - box.depth * box.ux) - nodeY;
        const float along = mx * box.ux + my * box.uy >= 0.0F ? 1.0F : -1.0F;
        const float out = my * box.ux - mx * box.uy >= 0.0F ? 1.0F : -1.0F;
        const float pitch = 1.2F * t.height;
        float bestX = 0.0F, bestY = 0.0F, best = std::numeric_limits<float>::max();
        for (int a = 0; a <= kAlongSteps; ++a) {
            for (int o = 0; o <= kOutSteps; ++o) {
                const float da = along * static_cast<float>(a) * pitch;
                const float dout = out * static_cast<float>(o) * pitch;
                const float dx = da * box.ux - dout * box.uy, dy = da * box.uy + dout * box.ux;
                annotation::TextBox moved = box;
                moved.x += dx;
                moved.y += dy;
                const float distance = std::hypot(dx, dy);
                if (distance < best && !covered(moved) && !others.Covers(moved)) {
                    best = distance;
                    bestX = dx;
                    bestY = dy;
                }
            }
        }
        if (best == std::numeric_limits<float>::max())
            continue;
        annotation::MoveTexts(t.code, bestX, bestY);
        texts[i].x += bestX;
        texts[i].y += bestY;
    }
}

// The haunch file's records as the command opens it; an absent file holds none.
struct HaunchFile {
    std::vector<plan::HaunchRecord> records;
    std::vector<bool> usable;
};

HaunchFile ReadHaunchFile() {
    HaunchFile f;
    std::string bytes;
    // An absent file holds no haunches; one that is there (a folder in its place too) and cannot
    // be read is said.
    if (!rt::FileExists("F27.EFB") && !rt::FolderExists("F27.EFB"))
        return f;
    if (const rt::IoStatus status = rt::ReadWholeFile("F27.EFB", bytes);
        status != rt::IoStatus::OK) {
        host::ShowMessage(
            rt::StrCat("加腋文件 F27.EFB 不能读取(", rt::IoStatusMessage(status), "), 不标注加腋"));
        return f;
    }
    if (bytes.size() % plan::kHaunchRecordBytes != 0)
        host::ShowMessage(rt::StrCat("加腋文件 F27.EFB 长 ", bytes.size(),
                                     " 字节, 不是 72 的整倍数, 末尾不全的记录不读"));
    f.records = plan::ParseHaunches(bytes);
    f.usable.assign(f.records.size(), true);
    // One message for the first faulty record and the number of them, not one pause each.
    std::size_t faulty = 0, first = 0;
    std::string why;
    for (std::size_t i = 0; i < f.records.size(); ++i) {
        std::string fault = plan::HaunchFault(f.records[i], CFBCTRL.NJJ_, CFBCTRL.NB_);
        if (fault.empty())
            continue;
        f.usable[i] = false;
        if (faulty++ == 0) {
            first = i + 1;
            why = std::move(fault);
        }
    }
    if (faulty > 0)
        host::ShowMessage(rt::StrCat("加腋文件 F27.EFB 第 ", first, " 条记录", why, ", 共 ", faulty,
                                     " 条记录不标注"));
    return f;
}

enum class Answer { POINT, AGAIN, END };

// Del or Esc ends the command; another key (TAB, a letter) writes no point and is asked again.
Answer AskPoint(float& x, float& y) {
    host::ShowPrompt("请用光标选择需要标注加腋处的位置(按DEL退出)\\");
    int mode = 0, status = 0;
    cfgGetPoint(mode, 0.0F, 0.0F, x, y, status);
    if (cfgIsCancelled() != 0 || status == 1)
        return Answer::END;
    return status > 0 ? Answer::AGAIN : Answer::POINT;
}

} // namespace

namespace plan {

std::vector<HaunchRecord> ParseHaunches(std::string_view bytes) {
    std::vector<HaunchRecord> out(bytes.size() / kHaunchRecordBytes);
    // Whole records only: no read can pass the end.
    rt::ArchiveReader in(bytes.substr(0, out.size() * kHaunchRecordBytes));
    for (HaunchRecord& r : out) {
        for (std::int32_t* w : {&r.node, &r.e1, &r.a1, &r.e2, &r.a2, &r.k})
            in.GetI32(*w, "加腋记录");
        for (float& v : r.x)
            in.GetF32(v, "加腋记录");
        for (float& v : r.y)
            in.GetF32(v, "加腋记录");
    }
    return out;
}

std::string HaunchFault(const HaunchRecord& r, int nodes, int members) {
    if (r.k < 1 || r.k > 6)
        return "的点数不在 1 到 6 之间";
    if (r.node < 1 || r.node > std::min(nodes, design::kMaxNodes + 1))
        return "的节点号不在模型中";
    const int m = std::min(members, design::kMaxElements + 1);
    if (r.e1 < 1 || r.e1 > m || r.e2 < 1 || r.e2 > m)
        return "的杆件号不在模型中";
    // The basic dimensions take two points on each side.
    if (r.k < 2)
        return "的点数不足 2";
    for (const std::int32_t a : {r.a1, r.a2})
        if (a < 0 || a > kFullTurn)
            return rt::StrCat("的角度 ", a, " 不在 0 到 ", kFullTurn, " 之间");
    // Coordinates in mm: one beyond any site would be rounded into an int it does not fit.
    constexpr float kFarthest = 1.0e8F;
    for (int i = 0; i < r.k; ++i)
        for (const float v : {r.x[i], r.y[i]})
            if (!(std::fabs(v) <= kFarthest))
                return rt::StrCat("的第 ", i + 1, " 点坐标 ", v, " 不合理");
    return "";
}

int FindHaunch(const std::vector<HaunchRecord>& records, float x, float y) {
    const int px = rt::Nint(x), py = rt::Nint(y);
    const int nodes = std::min(CFBCTRL.NJJ_, design::kMaxNodes + 1);
    for (int i = 1; i <= nodes; ++i) {
        const int nx = NodeX(i), ny = NodeY(i);
        if (std::abs(static_cast<float>(nx) - x) >= kReach ||
            std::abs(static_cast<float>(ny) - y) >= kReach || (nx == px && ny == py))
            continue;
        int line = 0, delta = 0;
        ANGL(nx, ny, px, py, line, delta);
        for (std::size_t r = 0; r < records.size(); ++r) {
            const HaunchRecord& h = records[r];
            if (h.node != i)
                continue;
            const bool inside =
                h.a2 > h.a1 ? h.a1 <= delta && delta <= h.a2 : delta >= h.a1 || delta <= h.a2;
            if (inside)
                return static_cast<int>(r);
        }
    }
    return -1;
}

std::vector<annotation::TextBox> DrawHaunch(const HaunchRecord& r, float scale) {
    // The plan draws the beams' faces, not their haunches: the outline the dimensions measure is
    // drawn first, on the foundation beams' layer with their pen.
    cfgSetPen(annotation::kFoundationBeamLayer, 1, 1, kBeamColour, 0);
    for (int i = 0; i + 1 < r.k; ++i) {
        const auto a = static_cast<std::size_t>(i);
        cfgDrawLine(r.x[a], r.y[a], r.x[a + 1], r.y[a + 1]);
    }
    std::vector<annotation::TextBox> reach;
    // Dry runs until each sees the dimensions after its numbers as it draws them, each run given
    // the shapes of the one before; the drawing run then places its numbers as the last did.
    std::vector<plan::Clutter> later;
    for (int run = 0; run < kDryRuns; ++run) {
        std::vector<annotation::TextBox> dryReach;
        HaunchDims dry(r, scale, dryReach, true, later);
        dry.Draw();
        const bool same = SameShapes(dry.Shapes(), later);
        later = dry.Shapes();
        if (same)
            break;
    }
    HaunchDims(r, scale, reach, false, std::move(later)).Draw();
    return reach;
}

} // namespace plan

void BZJYC(const float& scale) {
    CDIMVARS.IDIMLAYER = kDimLayer;
    const HaunchFile file = ReadHaunchFile();
    float x = 0.0F, y = 0.0F;
    plan::PickBudget budget;
    while (budget.Take()) {
        const Answer a = AskPoint(x, y);
        if (a == Answer::END)
            break;
        if (a == Answer::AGAIN)
            continue;
        const int r = plan::FindHaunch(file.records, x, y);
        if (r < 0 || !file.usable[static_cast<std::size_t>(r)])
            continue;
        cfgCancelCommand();
        const plan::HaunchRecord& record = file.records[static_cast<std::size_t>(r)];
        ClearInSituTexts(plan::DrawHaunch(record, scale), static_cast<float>(NodeX(record.node)),
                         static_cast<float>(NodeY(record.node)));
    }
    cfgClearPrompt();
}
