// The in-situ texts of a beam's spans on the plan: section and stirrups, top bars, side bars at
// mid-span, the bottom bars at the supports and at mid-span and the span's base elevation, each
// drawn, rewritten or deleted by its group code.
#include "annotation/plan/plannotation.h"

#include "host/constants.h"

#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/crossings.h"
#include "annotation/plan/planentities.h"
#include "annotation/plan/textboxes.h"
#include "annotation/store/mainfbpf.h"
#include "design/results/records.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "model/file/bridge.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using design::At;

// Texts this long or longer are not drawn.
constexpr std::size_t kTooLong = 39;

struct Point {
    float x = 0.0F, y = 0.0F, angle = 0.0F;
};

Point LabelPoint(int e1, int e2, int side, int position) {
    Point p;
    GETFBEAMXYANDAWINGROUP(e1, e2, side, position, p.x, p.y, p.angle);
    return p;
}

// Moves the point d along the direction (degrees, converted with the given pi).
void Move(Point& p, float degrees, float d, float pi) {
    cfgPolarPoint(p.x, p.y, degrees * pi / 180.0F, d, p.x, p.y);
}

bool Drawable(const std::string& text) {
    return !text.empty() && text.size() < kTooLong;
}

// The pen of the in-situ texts of horizontal or vertical beams.
void InSituPen(bool horizontal, int (&pen)[5]) {
    static constexpr char kHorizontal[] = "基础梁水平原位标注";
    static constexpr char kVertical[] = "基础梁垂直原位标注";
    const char* layer = horizontal ? kHorizontal : kVertical;
    GETLAYERBYNAME(layer, static_cast<int>(std::strlen(layer)), pen);
}

bool UnderBeam(int kind) {
    return kind == 4 || kind == 5 || kind == 6 || kind == 9;
}

} // namespace

// While all beams are annotated: each beam's in-situ texts as laid out, and the boxes of those
// laid out so far, which the later beams keep off.
struct annotation::InSituPassState {
    std::unordered_map<int, std::vector<annotation::InSituText>> laidOut;
    annotation::TextBoxSet boxes;
};

namespace {

annotation::InSituPassState* g_pass = nullptr;

// The texts under the beam (bottom bars, the span's elevation) stand where the plan writes the
// element names and, at a node, where the other beam's support texts stand; the rows over it at
// mid-span may reach an axis bubble on a short span. One whose box would
// cover one of those, or a text of its own beam laid out before it, moves by the nearest step
// that clears it, the elevation under the mid-span bottom bars with them; where no step clears
// it, by the first step that covers the least of them, a plan text counting double (its own
// place when none does better). `taken` gets the boxes of all the beam's texts.
void KeepOff(std::vector<annotation::InSituText>& texts, float pitch,
             const annotation::TextBoxSet& plan, const annotation::TextBoxSet& others,
             annotation::TextBoxSet& taken) {
    const float w = CBZEDIT.TextWidth, h = CBZEDIT.TextHeight;
    const auto boxAt = [&](const annotation::InSituText& t, float x, float y) {
        return annotation::TextBoxOf(t.text, x, y, t.angle, t.hAlign, t.vAlign, w, h);
    };
    // What a box covers: a text of the plan (a name) weighs as much as another beam's text and
    // one of the beam's own together.
    const auto covered = [&](const annotation::TextBox& b) {
        return 2 * static_cast<int>(plan.Covers(b)) + static_cast<int>(others.Covers(b)) +
               static_cast<int>(taken.Covers(b));
    };
    std::unordered_map<int, annotation::ClearingStep> midShift; // by span
    // The least covered step of a text and what it covers there.
    const auto best = [&](const annotation::InSituText& t, annotation::ClearingStep from) {
        const float c = std::cos(t.angle * host::kDegree), s = std::sin(t.angle * host::kDegree);
        // Out: against the text's up direction; along: away from the node the text starts or
        // ends at.
        const float ox = s * pitch, oy = -c * pitch;
        const float sign = t.kind == 6 ? -1.0F : 1.0F;
        const float ax = sign * c * pitch, ay = sign * s * pitch;
        const auto at = [&](annotation::ClearingStep k, float& x, float& y) {
            x = t.x + static_cast<float>(k.out) * ox + static_cast<float>(k.along) * ax;
            y = t.y + static_cast<float>(k.out) * oy + static_cast<float>(k.along) * ay;
        };
        const bool support = t.kind == 5 || t.kind == 6;
        const auto cost = [&](annotation::ClearingStep k) {
            float x = 0.0F, y = 0.0F;
            at(k, x, y);
            return covered(boxAt(t, x, y));
        };
        const annotation::ClearingStep chosen = annotation::LeastCovered(
            support ? std::span<const annotation::ClearingStep>(annotation::kSupportSteps)
                    : annotation::kOutwardSteps,
            from, cost);
        float x = 0.0F, y = 0.0F;
        at(chosen, x, y);
        return std::tuple{chosen, cost(chosen), x, y};
    };
    const auto place = [&](annotation::InSituText& t, annotation::ClearingStep from) {
        const auto [chosen, cost, x, y] = best(t, from);
        t.x = x;
        t.y = y;
        taken.Add(boxAt(t, t.x, t.y));
        return chosen;
    };
    // Bars that end one span and start the next are written once, on the side of the support
    // where they cover less (the end of the first span when both sides are as clear).
    const auto writeOnClearerSide = [&](std::size_t i) {
        annotation::InSituText& end = texts[i];
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            annotation::InSituText& start = texts[j];
            if (start.span != end.span + 1 || start.kind != 5)
                continue;
            if (start.text.empty() && start.shared == end.text) {
                annotation::InSituText there = start;
                there.text = end.text;
                if (std::get<1>(best(there, {})) < std::get<1>(best(end, {}))) {
                    start.text = std::move(end.text);
                    end.text.clear();
                }
            }
            return;
        }
    };
    // The rows over the beam at mid-span move together, along the beam either way and then away
    // from it, when one of them covers a text of the plan or of another beam.
    std::unordered_map<int, std::vector<annotation::InSituText*>> rows; // by span
    for (annotation::InSituText& t : texts)
        if (!t.text.empty() && !UnderBeam(t.kind))
            rows[t.span].push_back(&t);
    for (auto& spanRows : rows) {
        std::vector<annotation::InSituText*>& stack = spanRows.second;
        const float c = std::cos(stack.front()->angle * host::kDegree);
        const float s = std::sin(stack.front()->angle * host::kDegree);
        const auto moved = [&](const annotation::InSituText& t, annotation::ClearingStep k) {
            return std::pair{t.x - static_cast<float>(k.out) * s * pitch +
                                 static_cast<float>(k.along) * c * pitch,
                             t.y + static_cast<float>(k.out) * c * pitch +
                                 static_cast<float>(k.along) * s * pitch};
        };
        const annotation::ClearingStep chosen = annotation::LeastCovered(
            annotation::kMidSpanSteps, {}, [&](annotation::ClearingStep k) {
                int cost = 0;
                for (const annotation::InSituText* t : stack) {
                    const auto [x, y] = moved(*t, k);
                    cost += covered(boxAt(*t, x, y));
                }
                return cost;
            });
        for (annotation::InSituText* t : stack) {
            std::tie(t->x, t->y) = moved(*t, chosen);
            taken.Add(boxAt(*t, t->x, t->y));
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        annotation::InSituText& t = texts[i];
        if (t.kind == 6 && !t.text.empty())
            writeOnClearerSide(i);
        if (t.text.empty() || t.kind == 9 || !UnderBeam(t.kind))
            continue;
        const annotation::ClearingStep k = place(t, {});
        if (t.kind == 4)
            midShift[t.span] = k;
    }
    for (annotation::InSituText& t : texts) {
        if (t.text.empty() || t.kind != 9)
            continue;
        const auto it = midShift.find(t.span);
        place(t, it != midShift.end() ? it->second : annotation::ClearingStep{});
    }
}

// The beam's in-situ texts kept off the plan's texts and the other beams' in-situ texts: those
// laid out before it while all beams are annotated, else those on the drawing.
void KeepOffOthers(int beam, std::vector<annotation::InSituText>& texts, float pitch) {
    if (texts.empty())
        return;
    annotation::TextBoxSet scratch;
    const annotation::TextBoxSet& plan =
        annotation::TextsBelow(annotation::kCollectiveBase, scratch);
    annotation::TextBoxSet onDrawing;
    if (g_pass == nullptr) {
        annotation::AddDrawingTexts(onDrawing, [beam](int code) {
            return code >= annotation::kInSituBase && code < annotation::kCalloutsFrom &&
                   !annotation::IsBeamAnnotationCode(code, beam);
        });
    }
    annotation::TextBoxSet own;
    KeepOff(texts, pitch, plan, g_pass != nullptr ? g_pass->boxes : onDrawing,
            g_pass != nullptr ? g_pass->boxes : own);
}

} // namespace

void DELETEYWBZ(const int& beam, const int& span, const int& kind) {
    const int code = annotation::InSituCode(beam, span, kind);
    int unused = 0, type = 0, b = 0, s = 0, k = 0;
    float x = 0.0F, y = 0.0F, w = 0.0F, h = 0.0F;
    char text[80];
    GETENT(unused, 0, code, code, type, x, y, w, h, text, b, s, k, unused,
           static_cast<int>(sizeof text));
    if (type != 0)
        DEL_LK_GJ_NEF(0, code, code, 0);
}

void DRAWZF1(const int& count, const char* text, const float& x, const float& y, const float& width,
             const float& height, const int& hAlign, const int& vAlign, const float& angle,
             const int& beam, const int& span, const int& kind, const int* /*pen*/, int textLen) {
    const int code = annotation::InSituCode(beam, span, kind);
    int unused = 0, type = 0, status = 0;
    float f = 0.0F;
    GETENTNEW(unused, 0, code, code, type, f, f, f, f, text, count, unused, unused, unused, status,
              textLen);
    if (status == 0)
        return;
    int pen[5] = {};
    InSituPen(CBZEDIT.IsHorizontal == 1, pen);
    pen[4] = code;
    cfgSetPen(pen[0], pen[1], pen[2], pen[3], pen[4]);
    cfgDrawText(count, text, textLen, x, y, width, height, hAlign, vAlign, angle);
}

namespace annotation {

bool IsInSituLayer(int layer) {
    int horizontal[5] = {}, vertical[5] = {};
    InSituPen(true, horizontal);
    InSituPen(false, vertical);
    return layer == horizontal[0] || layer == vertical[0];
}

std::vector<InSituText> InSituTexts(int beam) {
    std::vector<InSituText> out;
    const int n = beam;
    if (n < 1 || n > design::kMaxBeams || g_LibCombination.grouped != 0)
        return out;
    if (g_pass != nullptr) {
        const auto it = g_pass->laidOut.find(n);
        if (it != g_pass->laidOut.end())
            return it->second;
    }
    const int spans = std::min(At(CCFBSPAN.NCFBSPAN, n), design::kMaxSpans);
    SettleTextSize();
    const float p = std::trunc(1.2F * CBZEDIT.TextHeight);
    // A text to draw, or (empty) one to delete.
    const auto Draw = [&out](const std::string& text, const Point& at, float angle, int hAlign,
                             int vAlign, int span, int kind) {
        out.push_back({span, kind, text, at.x, at.y, angle, hAlign, vAlign, {}});
    };
    const auto Delete = [&out](int span, int kind) {
        out.push_back({span, kind, {}, 0.0F, 0.0F, 0.0F, 0, 0, {}});
    };
    std::string previousRight;
    for (int s = 1; s <= spans; ++s) {
        const int e1 = At(CCFBSPAN.ICFBSPAN, 1, n, s);
        const int e2 = At(CCFBSPAN.ICFBSPAN, 2, n, s);
        GETLIBLOCALSTEEL(n, s, nullptr, 0);
        const FbpfYwExport& r = g_LibLocalSteel;
        char sectionField[40];
        GETSAMESECTION(r.section, sectionField, static_cast<int>(sizeof sectionField));
        const std::string section(sectionField, strnlen(sectionField, sizeof sectionField));
        // A span without an in-situ record shows no elevation (its record keeps the preset).
        std::string elevation;
        if (g_MainFbpf.FindYw(n, s) != nullptr && r.baseElev != 0.0F)
            elevation = ElevationText(r.baseElev);

        Point m1 = LabelPoint(e1, e2, 1, 2);
        Point m2 = LabelPoint(e1, e2, 2, 2);
        Point s2 = LabelPoint(e1, e2, 2, 1);
        Point e2p = LabelPoint(e1, e2, 2, 3);
        const float alpha = m2.angle, alphaL = s2.angle, alphaR = e2p.angle;
        const SectionValues v = SectionOf(r.section != 0 ? r.section : g_LibCombination.section);
        const int style = BeamDrawStyle();
        if (style == 0 || style == 1) {
            const float d = static_cast<float>(style == 0 ? v.bf / 2 : (v.bf - v.b) / 2);
            const float outerPi = style == 0 ? host::kPiInSituOuter : host::kPiFourPlaces;
            Move(m1, alpha - 90.0F, d, host::kPiFourPlaces);
            Move(s2, alphaL + 90.0F, d, host::kPiFourPlaces);
            Move(m2, alpha + 90.0F, d, outerPi);
            Move(e2p, alphaR + 90.0F, d, outerPi);
        }
        const float u = (alpha + 90.0F) * host::kPiFivePlaces / 180.0F;
        const float ux = std::cos(u), uy = std::sin(u);
        const auto along = [&](const Point& from, float t) {
            return Point{from.x + t * ux, from.y + t * uy, 0.0F};
        };
        const Point rows[3] = {along(m1, 100.0F), along(m1, p + 100.0F),
                               along(m1, 2.0F * p + 100.0F)};
        const Point w = along(m2, -(p + 100.0F));

        // Mid-span: stirrups (after the span's own section), top bars, side bars and ties.
        std::string t1 = r.texts[0];
        if (r.section != 0)
            t1 = t1.empty() ? section : std::string(section).append(";").append(t1);
        std::string t2 = r.texts[1];
        const std::string side = r.texts[2], ties = r.texts[3];
        std::string t3;
        if (!side.empty()) {
            t3.append("N").append(side);
            if (!ties.empty())
                t3.append(";L").append(ties);
        } else if (!ties.empty()) {
            t3.append("L").append(ties);
        }
        const auto drawn = [](const std::string& t) {
            char field[40] = {};
            std::copy_n(t.data(), std::min<std::size_t>(t.size(), 39), field);
            return DrawnForm(field);
        };
        t1 = drawn(t1);
        t2 = drawn(t2);
        t3 = drawn(t3);
        const std::string* mid[3] = {&t1, &t2, &t3};
        for (int k = 1; k <= 3; ++k)
            if (mid[k - 1]->empty())
                Delete(s, k);
        // Stacked from the beam outwards: side bars, then stirrups, then top bars (top bars
        // above the stirrups when all three are there).
        int slot = 0;
        const auto put = [&](const std::string& t, int kind) {
            if (!t.empty())
                Draw(t, rows[slot++], alpha, 2, 1, s, kind);
        };
        if (!t3.empty() && !t1.empty() && !t2.empty()) {
            put(t3, 3);
            put(t2, 2);
            put(t1, 1);
        } else {
            put(t3, 3);
            put(t1, 1);
            put(t2, 2);
        }

        // Bottom bars: through at mid-span, left and right at the supports.
        const std::string tb = DrawnForm(r.texts[6]);
        const std::string tl = DrawnForm(r.texts[4]);
        const std::string tr = DrawnForm(r.texts[5]);
        if (!elevation.empty())
            Draw(elevation, tb.empty() ? m2 : w, alpha, 2, 3, s, 9);
        else
            Delete(s, 9);
        if (Drawable(tb))
            Draw(tb, m2, alpha, 2, 3, s, 4);
        else
            Delete(s, 4);
        if (Drawable(tb) && tl == tb && tr == tb) {
            Delete(s, 5);
            Delete(s, 6);
            previousRight.clear();
            continue;
        }
        const bool repeat =
            !previousRight.empty() && previousRight.size() < kTooLong && tl == previousRight;
        if (Drawable(tl) && !repeat) {
            Draw(tl, s2, alphaL, 3, 3, s, 5);
        } else {
            Delete(s, 5);
            if (repeat)
                out.back() = {s, 5, {}, s2.x, s2.y, alphaL, 3, 3, tl};
        }
        if (Drawable(tr)) {
            Draw(tr, e2p, alphaR, 1, 3, s, 6);
            previousRight = tr;
        } else {
            Delete(s, 6);
            previousRight.clear();
        }
    }
    KeepOffOthers(n, out, p);
    if (g_pass != nullptr)
        g_pass->laidOut[n] = out;
    return out;
}

InSituPass::InSituPass() : state_(std::make_unique<InSituPassState>()), previous_(g_pass) {
    g_pass = state_.get();
}

InSituPass::~InSituPass() {
    g_pass = previous_;
}

} // namespace annotation

void LABELONEBASEBEAM1(const int& beam, const int& mode) {
    const int n = beam;
    if (n < 1 || n > design::kMaxBeams)
        return;
    const int spans = std::min(At(CCFBSPAN.NCFBSPAN, n), design::kMaxSpans);
    if (mode == 1) {
        for (int s = 1; s <= spans; ++s)
            for (int t = 1; t <= 9; ++t)
                DELETEYWBZ(n, s, t);
    }
    annotation::SettleTextSize();
    for (const annotation::InSituText& t : annotation::InSituTexts(n)) {
        if (t.text.empty()) {
            DELETEYWBZ(n, t.span, t.kind);
            continue;
        }
        DRAWZF1(static_cast<int>(t.text.size()), t.text.data(), t.x, t.y, CBZEDIT.TextWidth,
                CBZEDIT.TextHeight, t.hAlign, t.vAlign, t.angle, n, t.span, t.kind, nullptr,
                static_cast<int>(t.text.size()));
    }
}
