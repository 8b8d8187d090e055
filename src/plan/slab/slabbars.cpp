// The slab bar symbol, the clipping of a bar line to a region outline and the bar point on an
// arc beam.
#include "plan/slab/slabbars.h"

#include "annotation/plan/planentities.h"
#include "annotation/plan/textboxes.h"
#include "design/results/records.h"
#include "detail/sheet/pens.h"
#include "drawkit/dimensions.h"
#include "drawkit/dimvars.h"
#include "drawkit/directions.h"
#include "drawkit/textextent.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "host/prompt.h"
#include "plan/dims/numberplaces.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {
constexpr double kRad = host::kPiCutDouble / 180.0;
constexpr int kDimStyle = 61;
constexpr std::string_view kOutside = "注意给定的位置在板外! \\";

// The bar line's layer, or the labels' layer, by the symbol's layer mode.
void BarLayer(int mode, bool labels) {
    if (mode == 0 || mode == 2)
        host::UseLayer(labels ? "基础标注钢筋" : "基础钢筋线");
    else if (mode == 1)
        cfgSetLayer(labels ? 100 : 200);
}

struct Pt {
    double x = 0.0, y = 0.0;
};

Pt Along(Pt p, double tenths, double length) {
    double c = 0.0, sn = 0.0;
    plan::slab::Direction(tenths, c, sn);
    return {p.x + length * c, p.y + length * sn};
}

Pt Polar(Pt p, double radians, double length) {
    return {p.x + length * std::cos(radians), p.y + length * std::sin(radians)};
}

void AppendDigits(std::string& text, int value) {
    char digits[12];
    int n = 0;
    cfgFormatInteger(value, digits, n);
    text.append(digits, static_cast<std::size_t>(std::clamp(n, 0, 12)));
}

void Text(const std::string& text, Pt p, float w, float h, int hAlign, int vAlign, float angle) {
    const int n = static_cast<int>(text.size());
    if (n > 0)
        cfgDrawText(n, text.data(), n, static_cast<float>(p.x), static_cast<float>(p.y), w, h,
                    hAlign, vAlign, angle);
}

// The symbol's points: the bar's two ends at k and k + 1 of a list of six, the end marks around.
struct BarLine {
    std::array<Pt, 7> p{}; // 1-based
    int k = 2;
    int first = 2, last = 3; // the points drawn

    Pt& operator[](int i) { return p.at(static_cast<std::size_t>(i)); }
    const Pt& operator[](int i) const { return p.at(static_cast<std::size_t>(i)); }
};

void EndMarks(BarLine& b, int dir, int len1, int len2, int len3, int grade, double a1, double a2,
              double s) {
    const Pt e1 = b[b.k];
    const Pt e2 = b[b.k + 1];
    const auto legs = [&](double tenths1, double tenths2, double length) {
        b[b.k - 1] = Along(e1, tenths1, length);
        b[b.k + 2] = Along(e2, tenths2, length);
        b.first = b.k - 1;
        b.last = b.k + 2;
    };
    // Rules 1 and 4 (legs turned right) cannot meet rules 2 and 3, so they are tested together.
    if (len3 == 0 && len1 != 0 && (len2 == 0 || grade == 1)) {
        legs(dir - 900, dir - 900, 2.0 * s);
    } else if (len3 == 1 && len1 != 0 && len2 == 0) {
        legs(dir + 900, dir + 900, 2.0 * s);
    } else if (grade == 1 && (len3 != 0 || len1 == 0)) {
        const Pt h1 = Along(e1, a1 - 900, s);
        const Pt h2 = Along(e2, a2 + 900, s);
        b[b.k - 1] = h1;
        b[b.k - 2] = Along(h1, a1 - 1800, s);
        b[b.k + 2] = h2;
        b[b.k + 3] = Along(h2, a2 + 1800, s);
        b.first = b.k - 2;
        b.last = b.k + 3;
    } else if (grade > 1 && (len3 != 0 || len1 == 0)) {
        legs(a1 - 1350, a2 + 1350, 1.4 * s);
    } else if (grade > 1 && len3 == 0 && len1 != 0) {
        legs(dir - 450, dir - 1350, 1.4 * s);
    }
}

// A text over or under the point of a bar across a beam or a column (its count, grade and
// diameter standing over it, its spacing hanging under it), as drawn, with its place on the same
// side across the bar's point.
struct Spacing {
    std::string text;
    double x = 0.0, y = 0.0, otherX = 0.0, otherY = 0.0;
    float width = 0.0F, height = 0.0F, angle = 0.0F;
    int vAlign = 3; // hanging
};

// What HGJ drew of one kind (spacings, labels along bars, marks, the arms' dimensions) since
// SetSpacingsOffBars last ran.
template <class T> std::vector<T>& Drawn() {
    static std::vector<T> drawn;
    return drawn;
}

// The label of a bar along its length ("Φ12@200"), as drawn, with the bar it stands beside: the
// bar's start, its unit direction and its length.
struct BarLabel {
    std::string text;
    double x = 0.0, y = 0.0;
    Pt start;
    double ux = 1.0, uy = 0.0, length = 0.0;
    float width = 0.0F, height = 0.0F, angle = 0.0F;
};

// A bar's numbered mark as drawn: its number, its centre and radius, with the bar it stands by:
// the bar's start, its unit direction and its length.
struct BarMark {
    int number = 0;
    float x = 0.0F, y = 0.0F;
    double r = 0.0;
    Pt start;
    double ux = 1.0, uy = 0.0, length = 0.0;
};

// A dimension of a bar's arm as drawn, with the overshoot of its extension lines past the
// dimension line.
struct ArmDimension {
    plan::DimShape shape;
    float overshoot = 0.0F;
};

// DIM_NEF from (x1, y1) to (x2, y2) with ext and the gap of three sizes, its shape kept for the
// labels that must stand clear of it; textpos 3 puts a number that does not fit outside the
// second end, kTextBeyondSecondEnd always.
void DrawArmDimension(float x1, float y1, float x2, float y2, float ext, float s, int mode,
                      int textpos) {
    DIM_NEF(x1, y1, x2, y2, ext, 3.0F * s, s, mode, textpos, s);
    float w = 0.0F, h = 0.0F;
    plan::NumberSize(s, w, h);
    const float length = std::hypot(x2 - x1, y2 - y1);
    const int digits = plan::DigitsOf(length);
    const plan::NumberPlace at = textpos == kTextBeyondSecondEnd
                                     ? plan::NumberPlace::BEYOND_SECOND
                                     : plan::NaturalPlace(digits, w, length);
    const float overshoot = CDIMVARS.DIMEXTO > 0.0F ? CDIMVARS.DIMEXTO * s : 0.0F;
    Drawn<ArmDimension>().push_back(
        {plan::ShapeOf(x1, y1, x2, y2, ext, 3.0F * s, digits, w, h, at), overshoot});
}

int LayerNumber(std::string_view name) {
    std::array<int, 5> pen{};
    GETLAYERBYNAME(name.data(), static_cast<int>(name.size()), pen.data());
    return pen[0];
}

// Text angle of the symbol: a2 in degrees within -90 .. 90.
float TextAngle(double a2) {
    if (a2 > 900.0)
        a2 -= 1800.0;
    else if (a2 <= -900.0)
        a2 += 1800.0;
    return static_cast<float>(a2 / 10.0);
}

} // namespace

namespace plan::slab {

void Direction(double tenths, double& c, double& sn) {
    const double a = tenths / 10.0 * kRad;
    c = std::cos(a);
    sn = std::sin(a);
}

int LineDirection(double degrees) {
    int d = rt::Nint(degrees * 10.0);
    if (d > 900)
        d -= 1800;
    return d;
}

} // namespace plan::slab

namespace {

// A bar of the symbol as placed: its line, the directions of its two arms (tenths of a degree)
// and the count its label gives (-1 none).
struct PlacedBar {
    BarLine b;
    double a1 = 0.0, a2 = 0.0;
    int count = -1;
};

// The bar's line from the symbol's point: len1 > 0 a bar of that length along dir, else two arms
// of lengths len2 and len3 across it (len1 < 0: spread over the width |len1|); its end marks.
PlacedBar PlaceBar(const Pt& at, int dir, int len1, int len2, int len3, int spacing, int grade,
                   double S) {
    PlacedBar p;
    BarLine& b = p.b;
    b.k = grade == 1 ? 3 : 2;
    bool marks = true;
    if (len1 <= 0) {
        p.a1 = dir > 0 ? dir + 900 : dir - 900;
        p.a2 = dir > 0 ? dir - 900 : dir + 900;
        // A zero spacing spreads no counted bars.
        if (len1 < 0 && spacing != 0)
            p.count = std::abs(len1) / spacing + 1;
    } else {
        if (len3 == 0)
            b.k = 2;
        if (len3 == 2)
            b.k = 1;
        if (len2 == 0)
            b.k = 2;
        p.a1 = dir + 1800;
        p.a2 = dir;
        marks = len3 != 2;
    }
    const int k = b.k;
    if (len1 <= 0) {
        b[k] = Along(at, p.a1, len2);
        b[k + 1] = Along(at, p.a2, len3);
    } else {
        b[k] = at;
        b[k + 1] = Along(at, dir, len1);
    }
    b.first = b.k;
    b.last = b.k + 1;
    if (marks)
        EndMarks(b, dir, len1, len2, len3, grade, p.a1, p.a2, S);
    return p;
}

void DrawBarLine(const BarLine& b, int layerMode) {
    BarLayer(layerMode, false);
    std::array<float, 6> px{};
    std::array<float, 6> py{};
    int n = 0;
    for (int i = b.first; i <= b.last; ++i, ++n) {
        px.at(static_cast<std::size_t>(n)) = static_cast<float>(b[i].x);
        py.at(static_cast<std::size_t>(n)) = static_cast<float>(b[i].y);
    }
    cfgDrawPolyline(n, px.data(), py.data());
}

// The numbered circle of the bar beside its first arm's end, kept for the labels that must stand
// clear of it.
void DrawBarNumber(const PlacedBar& p, int number, float s, float angle, int layerMode) {
    const BarLine& b = p.b;
    const int k = b.k;
    const double S = s;
    const double a2Rad = p.a2 / 10.0 * kRad;
    // The mark's digits stand kMarkSize high on paper in a circle of twice that across, centred
    // 4.5 S along the bar from its start and to its left with three tenths of its radius between
    // the circle and the bar (more than the quarter the clear places keep).
    constexpr double kMarkSize = 2.5;
    const double radius = kMarkSize * std::fabs(S);
    const Pt along = Polar(b[k], a2Rad, 4.5 * S);
    const Pt c = Polar(along, a2Rad + 90.0 * kRad, 1.3 * kMarkSize * S);
    cfgDrawRebarMark(static_cast<float>(c.x), static_cast<float>(c.y), number,
                     static_cast<float>(kMarkSize), s, rt::Int(angle));
    if (layerMode == 0 || layerMode == 2) {
        const double length = std::hypot(b[k + 1].x - b[k].x, b[k + 1].y - b[k].y);
        Drawn<BarMark>().push_back({number, static_cast<float>(c.x), static_cast<float>(c.y),
                                    radius, b[k], std::cos(a2Rad), std::sin(a2Rad), length});
    }
}

// The text height and width of the symbol's labels.
struct LabelSize {
    float tw = 0.0F, th = 0.0F;
};

// The grade, diameter and spacing: along a bar of its own length beside its middle, else the
// count and diameter over the bar's point and the spacing below it; kept for the placements that
// must stand clear of them.
void DrawBarLabel(const PlacedBar& p, const Pt& at, int dir, int len1, int d, int spacing,
                  int grade, float s, const LabelSize& size, float angle, int layerMode) {
    const double S = s;
    const float tw = size.tw, th = size.th;
    const double a2Rad = p.a2 / 10.0 * kRad;
    std::string label(1, detail::GradeCharacter(grade));
    AppendDigits(label, d);
    std::string pitch = "@";
    AppendDigits(pitch, spacing);
    if (len1 > 0) {
        const int half = len1 / 2;
        const int dist = rt::Int(len1 < 5000 ? half + 2.0 * S : half + 8.0 * S);
        const double turn = dist != 0 ? std::atan(0.2 / dist) : 0.0;
        const Pt q = Polar(at, dir / 10.0 * kRad + turn, dist);
        std::string joined = label + pitch;
        joined.resize(std::min<std::size_t>(joined.size(), 20));
        Text(joined, q, tw, th, 3, 1, angle);
        if (layerMode == 0 || layerMode == 2) {
            const double a = dir / 10.0 * kRad;
            Drawn<BarLabel>().push_back({joined, q.x, q.y, at, std::cos(a), std::sin(a),
                                         static_cast<double>(len1), tw, th, angle});
        }
        return;
    }
    std::string counted;
    if (p.count >= 0)
        AppendDigits(counted, p.count);
    counted += label;
    const double dist = rt::Int(2.00998 * S);
    const Pt c = Polar(at, a2Rad + 0.0997, dist);
    Text(counted, c, tw, th, 3, 1, angle);
    const Pt q = Polar(at, a2Rad - 0.0997, dist);
    Text(pitch, q, tw, th, 3, 3, angle);
    // Each one's place on the same side across the bar's point: ending as far along the first
    // arm as it begins along the second.
    const double a1Rad = p.a1 / 10.0 * kRad;
    const Pt r = Polar(at, a1Rad + 0.0997, dist);
    const Pt rc = Polar(at, a1Rad - 0.0997, dist);
    if (layerMode == 0 || layerMode == 2) {
        Drawn<Spacing>().push_back({pitch, q.x, q.y, r.x, r.y, tw, th, angle, 3});
        Drawn<Spacing>().push_back({counted, c.x, c.y, rc.x, rc.y, tw, th, angle, 1});
    }
}

// The dimensions of a bar's two arms (len1 <= 0).
void DrawArmDimensions(const BarLine& b, float x, float y, int len1, float s) {
    const int k = b.k;
    const float e1x = static_cast<float>(b[k].x), e1y = static_cast<float>(b[k].y);
    const float e2x = static_cast<float>(b[k + 1].x), e2y = static_cast<float>(b[k + 1].y);
    // A bar spread over a width (len1 < 0) is a column's: the column's bar in the other direction
    // and that bar's chain cross its arms near the column, where numbers centred on them would be
    // struck, so each number stands beyond its arm's end. Over a beam the bars along it begin by
    // the crossing bar's middle, their numbered circles over the middle of its second arm: that
    // arm's number stands beyond its end.
    if (len1 < 0) {
        DrawArmDimension(x, y, e1x, e1y, -2.0F * s, s, 1, kTextBeyondSecondEnd);
        DrawArmDimension(x, y, e2x, e2y, 2.0F * s, s, 0, kTextBeyondSecondEnd);
    } else {
        DrawArmDimension(e1x, e1y, x, y, 2.0F * s, s, 1, 3);
        DrawArmDimension(x, y, e2x, e2y, 2.0F * s, s, 0, kTextBeyondSecondEnd);
    }
}

} // namespace

void HGJ(const float& x, const float& y, const int& dir, const int& len1, const int& len2,
         const int& len3, const int& d, const int& spacing, const int& number, const int& noLabel,
         const int& grade, const float& s, const int& recordFlag, const int& layerMode) {
    LabelSize size;
    constexpr std::string_view kStyle = "钢筋标注";
    host::TextSize(kStyle, s, size.tw, size.th);
    const int savedDimLayer = CDIMVARS.IDIMLAYER;
    CDIMVARS.IDIMLAYER = kDimStyle;
    CDIMVARS.IDIMPEN = layerMode;
    cfgSetEntityRecording(recordFlag == 0 ? 0 : 1);

    const Pt at{x, y};
    const PlacedBar bar = PlaceBar(at, dir, len1, len2, len3, spacing, grade, s);
    DrawBarLine(bar.b, layerMode);
    const float angle = TextAngle(bar.a2);
    BarLayer(layerMode, true);
    if (number != 0)
        DrawBarNumber(bar, number, s, angle, layerMode);
    if (d != 0 && noLabel == 0)
        DrawBarLabel(bar, at, dir, len1, d, spacing, grade, s, size, angle, layerMode);
    if (len1 <= 0)
        DrawArmDimensions(bar.b, x, y, len1, s);
    if (recordFlag == 0)
        cfgSetEntityRecording(1);
    CDIMVARS.IDIMPEN = 0;
    CDIMVARS.IDIMLAYER = savedDimLayer;
}

namespace {

// The texts, circles and lines a label along a bar must keep clear of: every line of the drawing,
// the pieces of the bars' polylines, the arms' dimensions (their lines and numbers), and the
// boxes of every text and circle.
struct LabelClutter {
    std::vector<annotation::Segment> lines;
    std::vector<annotation::PlanText> texts;
    std::vector<annotation::TextBox> boxes; // the texts' first, then circles and numbers

    LabelClutter(int bars, const std::vector<ArmDimension>& dims) {
        annotation::LayerPieces(lines, bars);
        annotation::DrawingLines(lines, [](int) { return true; });
        std::vector<annotation::PlanCircle> circles;
        annotation::DrawingTexts(texts, std::numeric_limits<int>::max(), &circles);
        for (const annotation::PlanText& t : texts)
            boxes.push_back(annotation::TextBoxOf(t.text, t.x, t.y, t.angle, t.hAlign, t.vAlign,
                                                  t.width, t.height));
        for (const annotation::PlanCircle& c : circles)
            if (c.r > 0.0F)
                boxes.push_back({c.x - c.r, c.y + c.r, 1.0F, 0.0F, 2.0F * c.r, 2.0F * c.r});
        for (const ArmDimension& d : dims) {
            const plan::DimShape& sh = d.shape;
            for (const annotation::Segment& e : {sh.ext1, sh.ext2}) {
                const float ex = e.x2 - e.x1, ey = e.y2 - e.y1;
                const float len = std::hypot(ex, ey);
                const float k = len > 0.0F ? d.overshoot / len : 0.0F;
                lines.push_back({e.x1 - k * ex, e.y1 - k * ey, e.x2, e.y2});
            }
            lines.push_back(sh.line);
            boxes.push_back(sh.number);
        }
    }

    // The index of the text that reads `text` at (x, y), or -1.
    int Find(std::string_view text, float x, float y) const {
        constexpr float kSame = 0.01F;
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (texts[i].text == text && std::fabs(texts[i].x - x) <= kSame &&
                std::fabs(texts[i].y - y) <= kSame)
                return static_cast<int>(i);
        return -1;
    }

    // The lines and the indices of the boxes that reach into a rectangle.
    struct Near {
        std::vector<annotation::Segment> lines;
        std::vector<std::size_t> boxes;
    };
    // Those of the rectangle (x0, y0, x1, y1), by their extents.
    Near Within(const std::array<float, 4>& r) const {
        Near n;
        const auto inside = [&r](float x0, float y0, float x1, float y1) {
            return std::max(x0, x1) >= r[0] && std::min(x0, x1) <= r[2] &&
                   std::max(y0, y1) >= r[1] && std::min(y0, y1) <= r[3];
        };
        for (const annotation::Segment& l : lines)
            if (inside(l.x1, l.y1, l.x2, l.y2))
                n.lines.push_back(l);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const annotation::TextBox& b = boxes[i];
            const float ex = b.length * b.ux, ey = b.length * b.uy;
            const float dx = b.depth * b.uy, dy = -b.depth * b.ux;
            const float xs[4] = {b.x, b.x + ex, b.x + ex + dx, b.x + dx};
            const float ys[4] = {b.y, b.y + ey, b.y + ey + dy, b.y + dy};
            if (inside(*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4),
                       *std::max_element(xs, xs + 4), *std::max_element(ys, ys + 4)))
                n.boxes.push_back(i);
        }
        return n;
    }
    // Whether the box, lying within the rectangle that `near` was taken from, meets none of its
    // lines and none of its boxes but the one of the text `self`.
    bool Clear(const Near& near, const annotation::TextBox& box, int self) const {
        for (const annotation::Segment& l : near.lines)
            if (annotation::StrikesText(box, l))
                return false;
        for (const std::size_t i : near.boxes)
            if (static_cast<int>(i) != self && annotation::Overlap(box, boxes[i]))
                return false;
        return true;
    }
};

// Tries the places along a bar nearest first: on its own side and then the other, whole steps
// from `from` one way and the other alternately (`firstSign` the first way), its own place left
// out on its own side and places outside [low, high] passed over, until `take(side, at)` takes
// one. Whether one was taken.
template <class Take>
bool StepAlongBar(double from, double step, double length, double firstSign, double low,
                  double high, Take&& take) {
    const int steps = step > 0.0 ? static_cast<int>(length / step) + 1 : 0;
    for (int side = 0; side < 2; ++side) {
        for (int k = side == 0 ? 1 : 0; k <= 2 * steps; ++k) {
            const int whole = (k + 1) / 2; // whole steps from where it stood
            const double at = from + (k % 2 == 1 ? firstSign : -firstSign) * whole * step;
            if (at >= low && at <= high && take(side, at))
                return true;
        }
    }
    return false;
}

// Moves each label along a bar that a line runs through or that meets a text to the nearest place
// beside its bar where it meets neither with a character's room to spare at either end: along the
// bar either way in steps of half its height, its whole run within the bar's length, on its own
// side of the bar first and then on the other. A label with no such place stays.
void SetLabelsClear(const std::vector<BarLabel>& labels, const std::vector<ArmDimension>& dims,
                    int bars, int layer) {
    if (labels.empty())
        return;
    constexpr int kBegins = 3, kStands = 1;
    constexpr double kOff = 0.2; // the baseline's distance from the bar
    LabelClutter clutter(bars, dims);
    for (const BarLabel& l : labels) {
        const auto x = static_cast<float>(l.x), y = static_cast<float>(l.y);
        const int self = clutter.Find(l.text, x, y);
        if (self < 0)
            continue;
        const double run = drawkit::TextExtent(l.text, l.width);
        const double pad = std::fabs(l.width);
        // Every place tried lies within its height and a character's room of the bar.
        const double reach = 1.5 * l.height + pad + kOff;
        const double endX = l.start.x + l.length * l.ux, endY = l.start.y + l.length * l.uy;
        const auto f = [](double v) { return static_cast<float>(v); };
        const LabelClutter::Near near = clutter.Within(
            {f(std::min(l.start.x, endX) - reach), f(std::min(l.start.y, endY) - reach),
             f(std::max(l.start.x, endX) + reach), f(std::max(l.start.y, endY) + reach)});
        const annotation::TextBox here =
            annotation::TextBoxOf(l.text, x, y, l.angle, kBegins, kStands, l.width, l.height);
        if (clutter.Clear(near, here, self))
            continue;
        const double a = l.angle * kRad;
        const double tx = std::cos(a), ty = std::sin(a); // along the text
        const double nx = -ty, ny = tx;                  // the text's up direction
        const double sense = tx * l.ux + ty * l.uy >= 0.0 ? 1.0 : -1.0;
        // Where the text begins along the bar now, and the range it may begin in.
        const double from = (l.x - l.start.x) * l.ux + (l.y - l.start.y) * l.uy;
        const double low = sense > 0.0 ? 0.0 : run, high = l.length - (sense > 0.0 ? run : 0.0);
        StepAlongBar(from, 0.5 * l.height, l.length, -1.0, low, high, [&](int side, double at) {
            const double off = side == 0 ? kOff : -(kOff + l.height);
            const auto px = static_cast<float>(l.start.x + at * l.ux + off * nx);
            const auto py = static_cast<float>(l.start.y + at * l.uy + off * ny);
            // Tried with a character's room to spare at either end, so that it does not come to
            // rest against what it moves away from.
            const annotation::TextBox room = annotation::TextBoxAt(
                static_cast<float>(px - pad * tx), static_cast<float>(py - pad * ty), l.angle,
                kBegins, kStands, static_cast<float>(run + 2.0 * pad), l.height, 0.1F * l.height);
            if (!clutter.Clear(near, room, self) ||
                !annotation::MoveText(layer, l.text, x, y, px, py, kBegins))
                return false;
            clutter.texts[static_cast<std::size_t>(self)].x = px;
            clutter.texts[static_cast<std::size_t>(self)].y = py;
            clutter.boxes[static_cast<std::size_t>(self)] =
                annotation::TextBoxOf(l.text, px, py, l.angle, kBegins, kStands, l.width, l.height);
            return true;
        });
    }
}

// The distance from (x, y) to the line.
double DistanceTo(const annotation::Segment& l, double x, double y) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double len2 = dx * dx + dy * dy;
    const double t =
        len2 > 0.0 ? std::clamp(((x - l.x1) * dx + (y - l.y1) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(x - (l.x1 + t * dx), y - (l.y1 + t * dy));
}

// Moves each bar mark whose circle meets a line, a text, a dimension or another mark to the
// nearest place by its bar where it meets none with a quarter of its radius to spare: at its
// distance from the bar, along it either way in steps of half the radius, wholly within the
// bar's length, on its own side of the bar first and then on the other; failing those, on the
// bar's line beyond its start or its end (where a bar at the plan's edge has room), nearest
// first. A mark with no such place stays.
void SetMarksClear(std::vector<BarMark> marks, const std::vector<ArmDimension>& dims, int bars,
                   int layer) {
    if (marks.empty())
        return;
    const LabelClutter clutter(bars, dims);
    const auto square = [](double x, double y, double half) {
        const auto f = [](double v) { return static_cast<float>(v); };
        return annotation::TextBox{f(x - half), f(y + half),   1.0F,
                                   0.0F,        f(2.0 * half), f(2.0 * half)};
    };
    for (std::size_t i = 0; i < marks.size(); ++i) {
        BarMark& m = marks[i];
        const auto clear = [&](double x, double y, double gap) {
            const double reach = m.r + gap;
            const LabelClutter::Near near =
                clutter.Within({static_cast<float>(x - reach), static_cast<float>(y - reach),
                                static_cast<float>(x + reach), static_cast<float>(y + reach)});
            for (const annotation::Segment& l : near.lines)
                if (DistanceTo(l, x, y) < reach)
                    return false;
            const annotation::TextBox box = square(x, y, reach);
            for (const std::size_t b : near.boxes)
                if (annotation::Overlap(box, clutter.boxes[b]))
                    return false;
            for (std::size_t j = 0; j < marks.size(); ++j)
                if (j != i && std::hypot(marks[j].x - x, marks[j].y - y) < reach + marks[j].r)
                    return false;
            return true;
        };
        if (clear(m.x, m.y, 0.0))
            continue;
        const double nx = -m.uy, ny = m.ux; // the bar's left
        const double along = (m.x - m.start.x) * m.ux + (m.y - m.start.y) * m.uy;
        const double across = (m.x - m.start.x) * nx + (m.y - m.start.y) * ny;
        const auto take = [&](double at, double off) {
            const auto px = static_cast<float>(m.start.x + at * m.ux + off * nx);
            const auto py = static_cast<float>(m.start.y + at * m.uy + off * ny);
            if (!clear(px, py, 0.25 * m.r) ||
                !annotation::MoveMark(layer, m.number, m.x, m.y, px, py))
                return false;
            m.x = px;
            m.y = py;
            return true;
        };
        if (StepAlongBar(
                along, 0.5 * m.r, m.length, 1.0, m.r, m.length - m.r,
                [&](int side, double at) { return take(at, side == 0 ? across : -across); }))
            continue;
        // Beyond an end: the circle from three tenths of its radius off the end outwards, in
        // steps of half the radius, the start's side first at each distance.
        for (int k = 0; k < 3; ++k) {
            const double beyond = (1.3 + 0.5 * k) * m.r;
            if (take(-beyond, 0.0) || take(m.length + beyond, 0.0))
                break;
        }
    }
}

// Moves each text over or under a bar's point that a bar runs through or touches to its place on
// the same side across the bar's point, unless it would stand on another text or a bar would
// touch it there too (run through it there, where one runs through it here).
void SetSpacingsClear(const std::vector<Spacing>& spacings, int bars, int labels) {
    if (spacings.empty())
        return;
    constexpr int kBegins = 3, kEnds = 1;
    std::vector<annotation::Segment> pieces;
    annotation::LayerPieces(pieces, bars);
    std::vector<annotation::PlanText> texts;
    annotation::DrawingTexts(texts, std::numeric_limits<int>::max());
    const auto struck = [&pieces](const annotation::TextBox& box) {
        return std::any_of(pieces.begin(), pieces.end(), [&box](const annotation::Segment& l) {
            return annotation::StrikesText(box, l);
        });
    };
    // The text with a quarter of a character's room at either end: a bar's leg standing against
    // its first or last character touches it as much as one running through it.
    const auto withRoom = [](const Spacing& s, float px, float py, int hAlign) {
        const double pad = 0.25 * std::fabs(s.width);
        const double a = s.angle * kRad;
        const double back = hAlign == kBegins ? -pad : pad;
        return annotation::TextBoxAt(
            static_cast<float>(px + back * std::cos(a)),
            static_cast<float>(py + back * std::sin(a)), s.angle, hAlign, s.vAlign,
            static_cast<float>(drawkit::TextExtent(s.text, s.width) + 2.0 * pad), s.height,
            0.1F * s.height);
    };
    for (const Spacing& s : spacings) {
        const auto x = static_cast<float>(s.x), y = static_cast<float>(s.y);
        const auto toX = static_cast<float>(s.otherX), toY = static_cast<float>(s.otherY);
        if (!struck(withRoom(s, x, y, kBegins)))
            continue;
        const annotation::TextBox there =
            annotation::TextBoxOf(s.text, toX, toY, s.angle, kEnds, s.vAlign, s.width, s.height);
        const bool onText = std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
            const bool itself = t.text == s.text && t.x == x && t.y == y;
            return !itself && annotation::Overlap(
                                  there, annotation::TextBoxOf(t.text, t.x, t.y, t.angle, t.hAlign,
                                                               t.vAlign, t.width, t.height));
        });
        // Where a bar runs through the text itself, a place that bars only touch is better.
        const bool through = struck(
            annotation::TextBoxOf(s.text, x, y, s.angle, kBegins, s.vAlign, s.width, s.height));
        const bool clear = !struck(withRoom(s, toX, toY, kEnds)) || (through && !struck(there));
        if (clear && !onText)
            annotation::MoveText(labels, s.text, x, y, toX, toY, kEnds);
    }
}

} // namespace

void SetSpacingsOffBars() {
    std::vector<Spacing> spacings;
    spacings.swap(Drawn<Spacing>());
    std::vector<BarLabel> barLabels;
    barLabels.swap(Drawn<BarLabel>());
    std::vector<ArmDimension> dims;
    dims.swap(Drawn<ArmDimension>());
    std::vector<BarMark> marks;
    marks.swap(Drawn<BarMark>());
    if (spacings.empty() && barLabels.empty() && marks.empty())
        return;
    const int bars = LayerNumber("基础钢筋线"), labels = LayerNumber("基础标注钢筋");
    SetLabelsClear(barLabels, dims, bars, labels);
    SetSpacingsClear(spacings, bars, labels);
    // Last, so that each mark sees the texts where they came to rest.
    SetMarksClear(std::move(marks), dims, bars, labels);
}

// ---- Clipping to a region outline

namespace {

struct Crossing {
    int edge;
    int edgeDir;
};

int EdgeDirection(double x1, double y1, double x2, double y2) {
    if (std::fabs(x1 - x2) <= 1.0)
        return 900;
    int a = rt::Nint(std::atan((y2 - y1) / (x2 - x1)) / kRad * 10.0);
    return a == -900 ? 900 : a;
}

} // namespace

void QJDCD1(float* ox, float* oy, const int& n, const int& dir, const float& px, const float& py,
            int& inside, int* cx, int* cy, int& count) {
    count = 0;
    if (n < 1 || n > plan::slab::kMaxOutlineVertices) {
        host::ShowPrompt(
            rt::StrCat("板的边界点数 ", n, " 超出 1..", plan::slab::kMaxOutlineVertices));
        inside = 10;
        return;
    }
    ox[n] = ox[0];
    oy[n] = oy[0];
    std::array<Crossing, plan::slab::kMaxCrossings> found{};
    int nFound = 0;
    const double k = dir == 900 ? 0.0 : std::tan(dir / 10.0 * kRad);
    const double b = py - k * px;
    for (int e = 0; e < n; ++e) {
        const double x1 = ox[e], y1 = oy[e], x2 = ox[e + 1], y2 = oy[e + 1];
        bool crosses = false;
        if (dir == 900) {
            crosses = std::min(x1, x2) <= px && px < std::max(x1, x2);
        } else {
            const double c1 = y1 - k * x1, c2 = y2 - k * x2;
            crosses = std::min(c1, c2) <= b && b < std::max(c1, c2);
        }
        if (!crosses)
            continue;
        if (nFound == plan::slab::kMaxCrossings) {
            host::ShowPrompt(
                rt::StrCat("钢筋线与板边界的交点多于 ", plan::slab::kMaxCrossings, " 个, 不画"));
            inside = 10;
            return;
        }
        found[static_cast<std::size_t>(nFound++)] = {e, EdgeDirection(x1, y1, x2, y2)};
    }
    if (nFound < 2) {
        inside = 10;
        host::ShowPrompt(kOutside);
        return;
    }
    const int lx = rt::Int(px), ly = rt::Int(py);
    for (int i = 0; i < nFound; ++i) {
        const Crossing& c = found[static_cast<std::size_t>(i)];
        const int ex = rt::Int(ox[c.edge]), ey = rt::Int(oy[c.edge]);
        const int zero = 0;
        QJD(ex, ey, c.edgeDir, zero, lx, ly, dir, zero, cx[i], cy[i]);
    }
    // Selection of the smallest remaining, along x or, for steep lines, along y.
    const bool byY = std::abs(dir) >= 880;
    for (int i = 0; i < nFound; ++i) {
        int best = i;
        for (int j = i + 1; j < nFound; ++j) {
            if ((byY ? cy[j] < cy[best] : cx[j] < cx[best]))
                best = j;
        }
        std::swap(cx[i], cx[best]);
        std::swap(cy[i], cy[best]);
    }
    inside = 0;
    for (int i = 0; i + 1 < nFound; i += 2) {
        const double dx = cx[i + 1] - cx[i], dy = cy[i + 1] - cy[i];
        inside += rt::Nint(std::sqrt(dx * dx + dy * dy));
    }
    count = nFound;
}

// ---- A bar point on an arc beam

void QHJD(float& x, float& y, int& dir, const int& arcCode, const float& nodeX,
          const float& nodeY) {
    const int arc = std::abs(arcCode);
    if (arc < 1 || arc > design::kMaxBeamGroups) {
        host::ShowPrompt(rt::StrCat("弧梁号 ", arc, " 不在弧线表内, 钢筋点不移到弧上"));
        return;
    }
    const float cx = design::At(CSLABGJ.XCYH, arc), cy = design::At(CSLABGJ.YCYH, arc);
    const double r = std::hypot(static_cast<double>(nodeX) - cx, static_cast<double>(nodeY) - cy);
    float theta = 0.0F;
    cfgLineAngle(theta, cx, cy, x, y);
    const double t = theta * kRad;
    x = static_cast<float>(cx + r * std::cos(t));
    y = static_cast<float>(cy + r * std::sin(t));
    int a = rt::Nint(theta * 10.0 - 900.0);
    if (a >= 901 && a <= 2700)
        a -= 1800;
    dir = a == -900 ? 900 : a;
}
