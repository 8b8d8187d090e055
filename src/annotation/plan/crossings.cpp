// Additional stirrups where foundation beams cross: at each end and inner support of a continuous
// beam without a column, a lower beam framing in gets stirrups on both sides of the joint in the
// beam, drawn as short lines across it with a callout of their count, grade and diameter.
#include "annotation/plan/crossings.h"

#include "annotation/build/additionalstirrups.h"
#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/planentities.h"
#include "annotation/plan/plannotation.h"
#include "annotation/plan/textboxes.h"
#include "annotation/plan/textutils.h"
#include "host/constants.h"
#include "host/prompt.h"

#include "design/beams/spanplan.h"
#include "design/beams/spans.h"
#include "design/results/records.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/stores/componentkind.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using design::At;

// The routine's other fractions of pi, four-decimal reals as are its pi and pi/2
// (host::kPiFourPlaces, host::kHalfPiFourPlaces).
constexpr float kQuarterPi = 0.7854F;
constexpr float kThreeQuarterPi = 2.3562F;
constexpr float kTwoPi = 6.2832F;
constexpr float kTickLength = 1500.0F;
constexpr int kSearchRoom = 50; // BEAMNUM_DUIWEI's list
constexpr int kCentred = 2, kHanging = 3, kStanding = 1, kBegins = 3;
constexpr char kLinesLayer[] = "基础梁附加箍筋 "; // with its trailing blank
constexpr char kTextLayer[] = "基础梁附加箍筋标注";
// The layer of the in-situ-coded texts that DRAWZF2 writes beside the stirrup lines.
constexpr char kLineTextLayer[] = "基础梁附加箍筋";

int FoundationBeamKind() {
    return model::KindNumber(model::ComponentKind::FOUNDATION_BEAM);
}

// A foundation-beam element: section, node i, node j, key (its axis line), offset.
struct Element {
    int record[5] = {};

    explicit Element(int e) {
        if (e >= 1 && e <= GETHZCMPNTCOUNT(FoundationBeamKind()))
            GETENTITYDATA(FoundationBeamKind(), e, record);
    }
    int Section() const { return record[0]; }
    int NodeI() const { return record[1]; }
    int NodeJ() const { return record[2]; }
    int Key() const { return record[3]; }
    int Offset() const { return record[4]; }
    bool Ends(int node) const { return node == NodeI() || node == NodeJ(); }
};

// The direction from node a to node b (radians); 0 where either is not on the plan.
float Direction(int a, int b) {
    float xa = 0.0F, ya = 0.0F, xb = 0.0F, yb = 0.0F;
    if (!design::PlanNode(a, xa, ya) || !design::PlanNode(b, xb, yb))
        return 0.0F;
    return std::atan2(yb - ya, xb - xa);
}

int SpanCount(int beam) {
    if (beam < 1 || beam > std::min(CCFBSPAN.NCFB, design::kMaxBeams))
        return 0;
    return std::clamp(At(CCFBSPAN.NCFBSPAN, beam), 0, design::kMaxSpans);
}

// Moves (x, y) by d in the direction a.
void Move(float& x, float& y, float d, float a) {
    x += d * std::cos(a);
    y += d * std::sin(a);
}

// An angle in degrees turned by half a turn where the text would read upside down, into
// (-90, 90]; true when it was turned.
bool Upright(float& degrees) {
    constexpr float kSlack = 0.01F; // the four-decimal pi leaves a vertical line near 90 or 270
    float a = std::fmod(degrees, 360.0F);
    if (a < 0.0F)
        a += 360.0F;
    bool turned = false;
    if (a > 90.0F + kSlack && a <= 270.0F + kSlack) {
        a -= 180.0F;
        turned = true;
    } else if (a > 270.0F + kSlack) {
        a -= 360.0F;
    }
    degrees = a;
    return turned;
}

// The grade symbol of the stirrup steel as the letter TIHUANZF turns into it.
char GradeLetter() {
    switch (CFBCTRL.IG1_) {
    case 1:
        return 'A';
    case 2:
        return 'B';
    default:
        return 'C';
    }
}

void SetPen(const char* layer, int width, int colour, int code) {
    int pen[5] = {};
    GETLAYERBYNAME(layer, static_cast<int>(std::strlen(layer)), pen);
    cfgSetPen(pen[0], 0, width, colour, code);
}

void Draw(const annotation::MarkLine& l) {
    cfgDrawLine(l.x1, l.y1, l.x2, l.y2);
}

// The design's answer, as GETFUJIAGUJIND gives it, with the area no bar holds.
class DesignQuery final : public annotation::StirrupQuery {
public:
    annotation::StirrupAnswer Ask(int element, float width, int node, int position) const override {
        annotation::StirrupBars text;
        const annotation::AdditionalStirrups a = annotation::AdditionalStirrupsOfText(
            element, width, node, position, annotation::ExistingStirrupRule::SURPLUS_ONLY, text);
        return {a.dia, text.spacing, a.count, a.unheld};
    }
};

// What the beams joining at the node give: the count of joining elements, the height hc of the
// highest crossing not above the beam with its web width, and the last crossing's flange width,
// direction (radians, square to it) and offset.
struct Crossings {
    int joining = 0;
    int hc = 0;
    int web = 0;
    int flange = 0;
    float gamma = 0.0F;
    int offset = 0;
};

// The elements joining at the node come from the plan's node index where a command opened one
// (design::ScopedPlanIndex), else from a scan of the plan; the main and the second element are
// passed over by their records, which is the same as by number, as equal records give equal
// values in the same place.
Crossings CrossingsAt(int node, int main, int second, const Element& m, int height, bool atEnd) {
    Crossings c;
    const design::PlanRecord mainRecord = design::PlanBeamRecord(main);
    const design::PlanRecord secondRecord =
        second != 0 ? design::PlanBeamRecord(second) : design::PlanRecord{};
    bool mainLeft = true, secondLeft = second != 0;
    for (const design::PlanRecord& other : design::BeamsAt(node)) {
        if (mainLeft && other == mainRecord) {
            mainLeft = false;
            continue;
        }
        if (secondLeft && other == secondRecord) {
            secondLeft = false;
            continue;
        }
        ++c.joining;
        const annotation::SectionValues s = annotation::SectionOf(other[0]);
        // At a beam end an element on the same axis line at least as high continues the beam.
        if (atEnd && other[3] == m.Key() && s.h >= height)
            continue;
        if (s.h <= height && s.h > c.hc) {
            c.hc = s.h;
            c.web = s.b;
        }
        c.flange = s.bf;
        // Square to the element's direction from node i to node j, the side its offset is
        // measured to, whichever of its nodes is the joint.
        c.gamma = Direction(other[1], other[2]) + host::kHalfPiFourPlaces;
        c.offset = other[4];
    }
    return c;
}

// The answer of the query at the node: at an inner support asked for both analysis elements.
annotation::StirrupAnswer Ask(const annotation::StirrupQuery& query, int a, int a2, float width,
                              int node, int position, bool inner) {
    const annotation::StirrupAnswer first = query.Ask(a, width, node, position);
    if (!inner)
        return first;
    return annotation::InnerSupportAnswer(first, query.Ask(a2, width, node, position));
}

} // namespace

void GETFBBAGINEND(const int& beam, int& startElement, int& startNode, int& endElement,
                   int& endNode) {
    startElement = startNode = endElement = endNode = 0;
    const int spans = SpanCount(beam);
    if (spans < 1)
        return;
    const int e1 = At(CCFBSPAN.ICFBSPAN, 1, beam, 1);
    const int e2 = At(CCFBSPAN.ICFBSPAN, 2, beam, 1);
    const int e3 = At(CCFBSPAN.ICFBSPAN, 1, beam, spans);
    const int e4 = At(CCFBSPAN.ICFBSPAN, 2, beam, spans);
    if (spans == 1 && e1 == e2) {
        const Element e(e1);
        if (e.NodeI() == 0 || e.NodeJ() == 0)
            return;
        startElement = endElement = e1;
        startNode = e.NodeI();
        endNode = e.NodeJ();
        return;
    }
    // The node of either end element that ends exactly one span; a later match wins.
    const auto find = [&beam](int first, int last, int& element, int& node) {
        for (const int e : {first, last}) {
            const Element el(e);
            for (const int n : {el.NodeI(), el.NodeJ()}) {
                if (n != 0 && ICHECKJD(beam, n) == 1) {
                    element = e;
                    node = n;
                }
            }
        }
    };
    if (spans == 1) {
        find(e1, e1, startElement, startNode);
        find(e2, e2, endElement, endNode);
    } else {
        find(e1, e2, startElement, startNode);
        find(e3, e4, endElement, endNode);
    }
}

int ICHECKJD(const int& beam, const int& node) {
    int ends = 0;
    const int spans = SpanCount(beam);
    for (int s = 1; s <= spans; ++s) {
        ends += At(CCFBSPAN.ICFBSPAN, 10, beam, s) == node ? 1 : 0;
        ends += At(CCFBSPAN.ICFBSPAN, 11, beam, s) == node ? 1 : 0;
    }
    return ends;
}

void CHECKJDZZ(const int& node, int& found) {
    found = 0;
    const int columns = std::clamp<int>(CPROJECT.columnCount, 0, model::kMaxColumns);
    for (int c = 0; c < columns; ++c) {
        if (CPROJECT.columns[c][0] == node) {
            found = 1;
            return;
        }
    }
}

void GETKUBBYZQ(const int& element, int& analysisElement) {
    analysisElement = 0;
    const Element el(element);
    if (el.NodeI() == 0)
        return;
    const int elements = std::clamp(CFBCTRL.NB_, 0, design::kMaxElements);
    int list[kSearchRoom];
    for (int b = 1; b <= elements; ++b) {
        // An element's list holds only elements of its own axis line (an arc's line is found
        // by the lookup itself).
        const int axis = At(IBEMPLAN, b, 5);
        if (axis >= 0 && axis != el.Key())
            continue;
        int count = 0;
        BEAMNUM_DUIWEI(b, list, count);
        if (std::find(list, list + std::clamp(count, 0, kSearchRoom), element) !=
            list + std::clamp(count, 0, kSearchRoom)) {
            analysisElement = b;
            return;
        }
    }
}

void CHECKFUJIAGUJIN(const int& element1, const int& element2, const int& node, const int& position,
                     const int& override, const int& dia, const int& count, const int& spacing,
                     const int& /*fourth*/, const int& beam, const int& span) {
    annotation::CheckSupport(
        {element1, element2, node, position, override, dia, count, spacing, beam, span},
        annotation::DesignStirrups());
}

namespace {

// A coded text on the named layer with the layer's pen. With replace 1 a Western text of the
// code on that layer gives its point and size and goes, so that a text the user moved keeps its
// place; a text of the code on any other layer is not this routine's and stays.
void DrawCodedText(std::string_view layerName, int code, int count, const char* text, float x,
                   float y, float width, float height, int hAlign, int vAlign, float angle,
                   int replace, int textLen) {
    int pen[5] = {};
    GETLAYERBYNAME(layerName.data(), static_cast<int>(layerName.size()), pen);
    float px = x, py = y, w = width, h = height;
    if (replace == 1)
        annotation::TakeOverText(code, pen[0], px, py, w, h);
    cfgSetPen(pen[0], pen[1], pen[2], pen[3], code);
    cfgDrawText(count, text, textLen, px, py, w, h, hAlign, vAlign, angle);
}

} // namespace

void DRAWZF3(const int& count, const char* text, const float& x, const float& y, const float& width,
             const float& height, const int& hAlign, const int& vAlign, const float& angle,
             const int& beam, const int& span, const int& kind, const int* /*pen*/,
             const int& replace, int textLen) {
    DrawCodedText(kTextLayer, annotation::StirrupCode(beam, span, kind), count, text, x, y, width,
                  height, hAlign, vAlign, angle, replace, textLen);
}

void DRAWZF2(const int& count, const char* text, const float& x, const float& y, const float& width,
             const float& height, const int& hAlign, const int& vAlign, const float& angle,
             const int& beam, const int& span, const int& kind, const int* /*pen*/,
             const int& replace, int textLen) {
    DrawCodedText(kLineTextLayer, annotation::InSituCode(beam, span, kind), count, text, x, y,
                  width, height, hAlign, vAlign, angle, replace, textLen);
}

namespace annotation {

const StirrupQuery& DesignStirrups() {
    static const DesignQuery query;
    return query;
}

StirrupMarks LayOutMarks(float px, float py, float lambda, float halfWidth, float halfFlange,
                         float spacing, int count, bool inner, bool otherSide) {
    StirrupMarks m;
    const int n = std::min(count, 2) + 1;
    // The lines of one side from the flange face at half the crossing's flange width from P;
    // the last point of the side.
    const auto side = [&](float a, float& lastX, float& lastY) {
        for (int i = 0; i < n; ++i) {
            float qx = px, qy = py;
            Move(qx, qy, halfFlange + static_cast<float>(i) * spacing, a);
            MarkLine& l = m.stirrups[static_cast<std::size_t>(m.stirrupCount++)];
            l = {qx, qy, qx, qy};
            Move(l.x1, l.y1, halfWidth, a + host::kHalfPiFourPlaces);
            Move(l.x2, l.y2, halfWidth, a - host::kHalfPiFourPlaces);
            lastX = qx;
            lastY = qy;
        }
    };
    float lastX = px, lastY = py;
    side(lambda, lastX, lastY);
    float tickAngle = lambda - kQuarterPi;
    float textAngle = lambda;
    if (inner) {
        float otherX = px, otherY = py;
        side(lambda + host::kPiFourPlaces, otherX, otherY);
        m.connector = {otherX, otherY, lastX, lastY};
        tickAngle = lambda + host::kPiFourPlaces - kThreeQuarterPi;
        textAngle = lambda + host::kPiFourPlaces;
    } else {
        float ax = px, ay = py;
        Move(ax, ay, halfFlange, lambda);
        m.connector = {ax, ay, lastX, lastY};
    }
    if (otherSide)
        tickAngle = 2.0F * lambda - tickAngle; // mirrored in the beam's line
    m.tick = {lastX, lastY, lastX, lastY};
    Move(m.tick.x2, m.tick.y2, kTickLength, tickAngle);
    m.textX = m.tick.x2;
    m.textY = m.tick.y2;
    m.textAngle = textAngle * 180.0F / host::kPiFourPlaces;
    // Turned upright, the text stands on the point instead of hanging from it, so it keeps the
    // place it had.
    m.vAlign = Upright(m.textAngle) != otherSide ? kStanding : kHanging;
    return m;
}

namespace {

// Lengthens the callout's tick by the factor, the callout with its end.
void Stretch(StirrupMarks& m, float factor) {
    m.tick.x2 = m.tick.x1 + factor * (m.tick.x2 - m.tick.x1);
    m.tick.y2 = m.tick.y1 + factor * (m.tick.y2 - m.tick.y1);
    m.textX = m.tick.x2;
    m.textY = m.tick.y2;
}

// Turns the callout's tick square to the beam's direction lambda, reaching as far from the beam's
// line as before: the callout then stands over or under the last stirrup line, between the
// outlines round the crossing where a slanting tick would carry it onto them.
void Square(StirrupMarks& m, float lambda) {
    const float nx = -std::sin(lambda), ny = std::cos(lambda);
    const float across = (m.tick.x2 - m.tick.x1) * nx + (m.tick.y2 - m.tick.y1) * ny;
    m.tick.x2 = m.tick.x1 + across * nx;
    m.tick.y2 = m.tick.y1 + across * ny;
    m.textX = m.tick.x2;
    m.textY = m.tick.y2;
}

// The additional stirrups of one support as the check found them: the point on the beam's line
// at the crossing, the beam's direction there (radians), its half web width, the crossing's
// flange width and the stirrups.
struct SupportStirrups {
    float px = 0.0F, py = 0.0F, lambda = 0.0F;
    int halfWidth = 0, flange = 0;
    StirrupAnswer answer;
};

// The stirrups the support needs; none where there is a column at the node, no crossing beam
// deeper than the web, no bar set or no stirrup from the design (or the override's count).
std::optional<SupportStirrups> SupportNeeds(const SupportCheck& check, const StirrupQuery& query,
                                            bool inner) {
    int column = 0;
    CHECKJDZZ(check.node, column);
    float nx = 0.0F, ny = 0.0F;
    const Element m(check.element1);
    if (column != 0 || !design::PlanNode(check.node, nx, ny) || !m.Ends(check.node))
        return std::nullopt;
    const float along = Direction(m.NodeI(), m.NodeJ());
    const float delta =
        check.node == m.NodeJ() && check.node != m.NodeI() ? along + host::kPiFourPlaces : along;
    const float beta = along + host::kHalfPiFourPlaces;
    const SectionValues section = SectionOf(m.Section());
    const Crossings c =
        CrossingsAt(check.node, check.element1, inner ? check.element2 : 0, m, section.h, !inner);
    if (c.joining == 0 || c.hc <= 0)
        return std::nullopt;
    int a = 0, a2 = 0;
    GETKUBBYZQ(check.element1, a);
    if (inner)
        GETKUBBYZQ(check.element2, a2);
    if (a <= 0 || (inner && a2 <= 0))
        return std::nullopt;
    // The zone of each side as the beam's elevation dimensions it and its detailing counts it:
    // the crossing's web width and the difference of the heights.
    const float width = static_cast<float>(AdditionalStirrupZone(c.web, section.h, c.hc));
    SupportStirrups s;
    s.answer = Ask(query, a, a2, width, check.node, check.position, inner);
    if (s.answer.dia == 0)
        return std::nullopt;
    if (check.override == 1)
        s.answer = {check.dia, check.spacing, check.count};
    if (s.answer.count < 1)
        return std::nullopt;
    s.px = nx;
    s.py = ny;
    Move(s.px, s.py, static_cast<float>(c.offset), c.gamma);
    Move(s.px, s.py, static_cast<float>(m.Offset()), beta);
    s.lambda = delta > kTwoPi ? delta - kTwoPi : delta;
    s.halfWidth = section.b / 2;
    s.flange = c.flange;
    return s;
}

// The callout's text, count (doubled at an inner support, which has stirrups on both sides),
// grade and diameter, and its character size.
struct Callout {
    std::string text;
    int n = 0;
    float width = 0.0F, height = 0.0F;
};

Callout CalloutOf(const StirrupAnswer& answer, bool inner) {
    Callout t;
    t.text = rt::StrCat(inner ? 2 * answer.count : answer.count);
    t.text += GradeLetter();
    rt::StrAppend(t.text, answer.dia);
    t.n = static_cast<int>(t.text.size());
    TIHUANZF(t.text.data(), t.n, t.n);
    t.width = CBZEDIT.TextWidth;
    t.height = CBZEDIT.TextHeight;
    if (t.width <= 0.0F) {
        t.width = 200.0F;
        t.height = 250.0F;
    }
    return t;
}

// The stirrups' lines and the callout where the callout stands clear, its box then taken.
// The callout leaves its place when that or its tick covers a text or an axis bubble of the
// plan, an annotation or a callout drawn before it, or when a line of the plan (a beam's face or
// outline, an axis) runs across it: to the other side of the beam, then (at an inner support)
// from the other group of lines, then on a tick half as long again, then on a tick square to the
// beam, then on longer ticks of either kind, then on ticks of either kind about a third as long,
// close beside the stirrups (a crowded crossing whose support texts stand over them). Where no
// place is clear of both it takes the first clear of the texts, else it keeps its own.
StirrupMarks PlaceMarks(const SupportStirrups& s, const Callout& t, bool inner) {
    TextBoxSet scratch;
    TextBoxSet& taken = TextsBelow(kCalloutsFrom, scratch);
    std::vector<Segment> lines;
    DrawingLines(lines, [](int lineCode) { return lineCode < kCollectiveBase; });
    const auto calloutBox = [&](const StirrupMarks& at) {
        return TextBoxOf(t.text, at.textX, at.textY, at.textAngle, kCentred, at.vAlign, t.width,
                         t.height);
    };
    // The tick as a hair-thin box along it: a leader must not run through a text either.
    const auto tickBox = [](const StirrupMarks& at) {
        const float dx = at.tick.x2 - at.tick.x1, dy = at.tick.y2 - at.tick.y1;
        const float length = std::hypot(dx, dy);
        constexpr float kHair = 1.0F;
        return TextBoxAt(at.tick.x1, at.tick.y1, std::atan2(dy, dx) / host::kDegree, kBegins,
                         kCentred, length, kHair, 0.0F);
    };
    const auto onTexts = [&](const StirrupMarks& at) {
        return taken.Covers(calloutBox(at)) || taken.Covers(tickBox(at));
    };
    const auto crossed = [&](const StirrupMarks& at) {
        const TextBox box = calloutBox(at);
        return std::any_of(lines.begin(), lines.end(),
                           [&box](const Segment& l) { return CrossesText(box, l); });
    };
    const auto layOut = [&](float direction, bool otherSide) {
        return LayOutMarks(s.px, s.py, direction, static_cast<float>(s.halfWidth),
                           static_cast<float>(s.flange) / 2.0F,
                           static_cast<float>(s.answer.spacing), s.answer.count, inner, otherSide);
    };
    const float lambda = s.lambda;
    StirrupMarks marks = layOut(lambda, false);
    if (onTexts(marks) || crossed(marks)) {
        std::vector<std::pair<float, bool>> places = {{lambda, false}, {lambda, true}};
        if (inner)
            places.insert(places.end(), {{lambda + host::kPiFourPlaces, false},
                                         {lambda + host::kPiFourPlaces, true}});
        const auto firstFree = [&](bool ofLines) -> std::optional<StirrupMarks> {
            for (const auto& [stretch, square] : {std::pair{1.0F, false},
                                                  {1.5F, false},
                                                  {1.0F, true},
                                                  {2.0F, false},
                                                  {1.5F, true},
                                                  {2.5F, false},
                                                  {2.0F, true},
                                                  {0.35F, false},
                                                  {0.35F, true}})
                for (const auto& [direction, otherSide] : places) {
                    StirrupMarks tried = layOut(direction, otherSide);
                    Stretch(tried, stretch);
                    if (square)
                        Square(tried, direction);
                    if (!onTexts(tried) && !(ofLines && crossed(tried)))
                        return tried;
                }
            return std::nullopt;
        };
        std::optional<StirrupMarks> free = firstFree(true);
        if (!free)
            free = firstFree(false);
        if (free)
            marks = *free;
    }
    taken.Add(calloutBox(marks));
    return marks;
}

// The stirrups' lines, the connector and the tick under the support's code, replacing what an
// earlier run drew.
void DrawMarks(const StirrupMarks& marks, int code) {
    DeleteLines(code, code);
    SetPen(kLinesLayer, 2, 12, code);
    for (int i = 0; i < marks.stirrupCount; ++i)
        Draw(marks.stirrups[static_cast<std::size_t>(i)]);
    SetPen(kLinesLayer, 1, 15, code);
    Draw(marks.connector);
    Draw(marks.tick);
}

} // namespace

void CheckSupport(const SupportCheck& check, const StirrupQuery& query) {
    const bool inner = check.element2 != 0;
    const int kind = check.position == 1 ? 7 : check.position == 2 ? 8 : 9;
    const int code = StirrupCode(check.beam, check.span, kind);
    const std::optional<SupportStirrups> needs = SupportNeeds(check, query, inner);
    if (!needs) {
        // Whatever an earlier run drew at the node goes; a callout keeps its place through
        // DRAWZF3.
        DEL_LK_GJ_NEF(0, code, code, 0);
        return;
    }
    if (needs->answer.unheld > 0.0F) {
        // One closed stirrup a position cannot carry it: the engineer is told, the callout keeps
        // the stirrups' diameter.
        const char* where = check.position == 1 ? "左端" : check.position == 2 ? "右端" : "右支座";
        host::ShowMessage(rt::StrCat("连续梁", check.beam, "第", check.span, "跨", where,
                                     "附加箍筋每肢需", rt::FormatF(needs->answer.unheld, 0, 2),
                                     "cm2,超过Φ32"));
    }
    Callout callout = CalloutOf(needs->answer, inner);
    const StirrupMarks marks = PlaceMarks(*needs, callout, inner);
    DrawMarks(marks, code);
    const int replace = 1;
    DRAWZF3(callout.n, callout.text.data(), marks.textX, marks.textY, callout.width, callout.height,
            kCentred, marks.vAlign, marks.textAngle, check.beam, check.span, kind, nullptr, replace,
            callout.n);
}

} // namespace annotation
