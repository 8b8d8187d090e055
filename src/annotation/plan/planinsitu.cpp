// The in-situ texts of a beam's spans on the plan: section and stirrups, top bars, side bars at
// mid-span, the bottom bars at the supports and at mid-span and the span's base elevation, each
// drawn, rewritten or deleted by its group code.
#include "annotation/plan/plannotation.h"

#include "host/constants.h"

#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/columnnames.h"
#include "annotation/plan/crossings.h"
#include "annotation/plan/planentities.h"
#include "annotation/plan/textboxes.h"
#include "annotation/store/mainfbpf.h"
#include "design/results/records.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "model/file/bridge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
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

// Where a beam ends on the plan: the outer end of its first or last span.
struct BeamEnd {
    int span = 0;
    float x = 0.0F, y = 0.0F;
};

bool UnderBeam(int kind) {
    return kind == 4 || kind == 5 || kind == 6 || kind == 9;
}

// The columns' names, which the texts of a pass may push aside where they have another place,
// and where the plan wrote them.
struct PassNames {
    std::vector<annotation::MovableName> names;
    annotation::TextBoxSet boxes; // by the name's place in `names`
    std::vector<char> gone;       // pushed aside by a text laid out
    // The names pushed aside, and round each column the reach of the name's places.
    std::vector<std::size_t> pushed;
    annotation::TextBoxSet reach;

    void Push(std::size_t i) {
        const annotation::MovableName& m = names[i];
        const annotation::TextBox& b = boxes.At(i);
        const float r = std::hypot(m.name.x - m.cx, m.name.y - m.cy) + b.length + 4.0F * b.depth;
        const std::size_t filed = reach.Size();
        reach.Add({m.cx - r, m.cy + r, 1.0F, 0.0F, 2.0F * r, 2.0F * r});
        if (reach.Size() > filed)
            pushed.push_back(i);
    }
};

} // namespace

// While all beams are annotated: each beam's in-situ texts as laid out, and the boxes of those
// laid out so far, which the later beams keep off.
struct annotation::InSituPassState {
    std::unordered_map<int, std::vector<annotation::InSituText>> laidOut;
    annotation::TextBoxSet boxes;
    // The plan's lines and its dimensions' lines, which the pass does not change, gathered for its
    // first beam.
    std::optional<annotation::SegmentSet> lines;
    // The plan's texts but the columns' names, and those names, gathered for its first beam: a
    // name gives way to the in-situ texts once the pass has laid them all out, where it has a
    // clear place beside its column.
    std::optional<annotation::TextBoxSet> plan;
    PassNames names;
    // Whose text each box of `boxes` is: its beam, its place in the beam's list and its kind;
    // beam 0 for the rows over a beam, which do not give way to a later text.
    struct Owner {
        int beam = 0;
        std::size_t text = 0;
        int kind = 0;
    };
    std::vector<Owner> owners;
    // Each beam's texts at their own places, before they kept off the others, and its ends: what
    // a text laid out needs to take another place of its own when it gives way.
    std::unordered_map<int, std::vector<annotation::InSituText>> homes;
    std::unordered_map<int, std::vector<BeamEnd>> ends;
};

namespace {

// The texts and lines of the annotation pass under way, shared by its beams (none outside a
// pass: each beam then measures the drawing itself).
annotation::InSituPassState* g_pass = nullptr;

// A support text's steps, and last one pitch in from the beam's outer edge, onto its flange
// under the web: where the bay beside the support is narrower than the text and every step out
// runs across the face of the beam that closes the bay.
constexpr auto kSupportThenInwardSteps = [] {
    constexpr std::size_t n = std::size(annotation::kSupportSteps);
    std::array<annotation::ClearingStep, n + 2> steps{};
    std::copy_n(std::begin(annotation::kSupportSteps), n, steps.begin());
    steps[n] = {-1, 0};
    steps[n + 1] = {-1, 1};
    return steps;
}();

// The steps of the bottom bars under the beam at mid-span, then one pitch in, onto the flange
// under the web: where the bay beside the span is narrower than the text; last along the span
// either way: where the span is shorter than the text (a short cantilever), whose ends would
// otherwise run across the axis or the beam at the span's end.
constexpr auto kOutwardThenInwardSteps = [] {
    constexpr std::size_t n = std::size(annotation::kOutwardSteps);
    constexpr annotation::ClearingStep kAlong[] = {
        {0, 1}, {0, -1}, {0, 2}, {0, -2}, {1, 1}, {1, -1}, {1, 2}, {1, -2}, {2, 1}, {2, -1},
        {2, 2}, {2, -2}, {3, 1}, {3, -1}, {3, 2}, {3, -2}, {0, 3}, {0, -3}, {1, 3}, {1, -3}};
    std::array<annotation::ClearingStep, n + 1 + std::size(kAlong)> steps{};
    std::copy_n(std::begin(annotation::kOutwardSteps), n, steps.begin());
    steps[n] = {-1, 0};
    std::copy_n(std::begin(kAlong), std::size(kAlong), steps.begin() + n + 1);
    return steps;
}();

// The texts under the beam (bottom bars, the span's elevation) stand where the plan writes the
// element names and, at a node, where the other beam's support texts stand; the rows over it at
// mid-span may reach an axis bubble on a short span; a support text may run across a line of the
// plan (a tie beam leaving the node, a cantilever's end, a dimension chain), which would hide a
// character's stroke lying along it. One whose box would cover one of those, or a text of its own
// beam laid out before it, moves by the nearest step that clears it, the elevation under the
// mid-span bottom bars with them; where no step clears it, by the first step that covers the least
// of them, a plan text or line counting double (its own place when none does better). `taken` gets
// the boxes of all the beam's texts. While all beams are annotated, a column's name counts only
// where it has no other place beside its column: a text there pushes it aside (the names give way
// once the pass is done), and no later text takes the last place left to a name pushed aside.
class InSituPlacer {
public:
    InSituPlacer(float pitch, const annotation::TextBoxSet& plan,
                 const annotation::SegmentSet& lines, const annotation::TextBoxSet& others,
                 annotation::TextBoxSet& taken, PassNames* names, std::span<const BeamEnd> ends)
        : pitch_(pitch), plan_(plan), lines_(lines), others_(others), taken_(taken), names_(names),
          ends_(ends) {}

    // While all beams are annotated: the beam laid out, and the pass, whose texts laid out before
    // give way to it.
    void InPass(int beam, annotation::InSituPassState& pass) {
        beam_ = beam;
        pass_ = &pass;
    }

    void KeepOff(std::vector<annotation::InSituText>& texts) {
        texts_ = &texts;
        if (pass_ != nullptr) {
            pass_->homes[beam_] = texts;
            pass_->ends[beam_].assign(ends_.begin(), ends_.end());
        }
        MoveMidSpanRows(texts);
        PlaceUnderBeam(texts);
        PlaceElevations(texts);
    }

private:
    // The narrowest a text is drawn to fit its bay, in tenths of the drawing's character width.
    static constexpr int kNarrowestTenths = 6;

    // The step a text moved by and what it covers there.
    struct Choice {
        annotation::ClearingStep step;
        int cost = 0;
        float x = 0.0F, y = 0.0F;
    };

    annotation::TextBox BoxAt(const annotation::InSituText& t, float x, float y) const {
        return annotation::TextBoxOf(t.text, x, y, t.angle, t.hAlign, t.vAlign,
                                     annotation::InSituWidth(t), CBZEDIT.TextHeight);
    }

    // What a box covers: a text of the plan (a name that cannot give way) or a line of the plan
    // through it weighs as much as another beam's text and one of the beam's own together. A line
    // along the text counts as one across it: a step out that lands on the next beam's flange
    // edge strikes the text out.
    int Covered(const annotation::TextBox& b) const {
        const bool crossed = lines_.Strikes(b);
        // (While texts laid out give way, `others_` is `taken_`: the pass's boxes.)
        const int texts =
            yielding_ ? 2 * static_cast<int>(
                                taken_.Covers(b, [this](std::size_t i) { return !GivesWay(i); }))
                      : static_cast<int>(others_.Covers(b)) + static_cast<int>(taken_.Covers(b));
        const bool plan = plan_.Covers(b) || HeldName(b);
        const int cost = 2 * static_cast<int>(plan) + 2 * static_cast<int>(crossed) + texts;
        // A place otherwise clear must leave the names pushed aside a place of their own.
        return cost == 0 && LastPlaceOfAName(b) ? 2 : cost;
    }

    // The first place a name pushed aside can take clear of the texts laid out, the plan's texts
    // and its lines and of `also`.
    std::optional<annotation::TextBox> NamePlace(std::size_t i,
                                                 const annotation::TextBox* also = nullptr) const {
        return annotation::FirstClearNamePlace(
            names_->names[i], [&](const annotation::TextBox& box) {
                return (also == nullptr || !annotation::Overlap(box, *also)) &&
                       !taken_.Covers(box) && !others_.Covers(box) && !plan_.Covers(box) &&
                       !lines_.Strikes(box) &&
                       !names_->boxes.Covers(box, [i](std::size_t k) { return k != i; });
            });
    }

    // Whether the box covers a column's name that holds its place: every name still there, or
    // while names give way, one that has no place to give way to.
    bool HeldName(const annotation::TextBox& b) const {
        return names_ != nullptr && names_->boxes.Covers(b, [&](std::size_t i) {
            return names_->gone[i] == 0 && (!namesGiveWay_ || !NamePlace(i));
        });
    }

    // Whether a text in the box would take the last place of a name pushed aside before.
    bool LastPlaceOfAName(const annotation::TextBox& b) const {
        return names_ != nullptr && names_->reach.Covers(b, [&](std::size_t k) {
            return !NamePlace(names_->pushed[k], &b);
        });
    }

    // Whether the i-th box of the pass is bars under another beam laid out before, which may give
    // way to a text of this beam.
    bool GivesWay(std::size_t i) const {
        if (pass_ == nullptr || i >= pass_->owners.size())
            return false;
        const annotation::InSituPassState::Owner& o = pass_->owners[i];
        return o.beam != 0 && o.beam != beam_ && (o.kind == 4 || o.kind == 5 || o.kind == 6);
    }

    // Takes the box of a text laid out (`t`, of the beam's list; none for a row over the beam);
    // the names it covers that have a place to give way to are pushed aside.
    void Take(const annotation::TextBox& b, const annotation::InSituText* t = nullptr) {
        const std::size_t filed = taken_.Size();
        taken_.Add(b);
        if (pass_ != nullptr && taken_.Size() > filed)
            pass_->owners.push_back(
                t == nullptr ? annotation::InSituPassState::Owner{}
                             : annotation::InSituPassState::Owner{
                                   beam_, static_cast<std::size_t>(t - texts_->data()), t->kind});
        PushNamesUnder(b);
    }

    void PushNamesUnder(const annotation::TextBox& b) {
        if (names_ == nullptr)
            return;
        names_->boxes.Covers(b, [&](std::size_t i) {
            if (names_->gone[i] == 0 && NamePlace(i)) {
                names_->gone[i] = 1;
                names_->Push(i);
            }
            return false;
        });
    }

    // The point of a text under the beam moved by the step: out, against the text's up
    // direction; along, away from the node the text starts or ends at.
    void StepPoint(const annotation::InSituText& t, annotation::ClearingStep k, float& x,
                   float& y) const {
        const float c = std::cos(t.angle * host::kDegree), s = std::sin(t.angle * host::kDegree);
        const float sign = t.kind == 6 ? -1.0F : 1.0F;
        const auto out = static_cast<float>(k.out) * OutSign(t) * pitch_;
        const auto along = sign * static_cast<float>(k.along) * pitch_;
        x = t.x + out * s + along * c;
        y = t.y - out * c + along * s;
    }

    // The direction of a step out from the beam, against the text's up direction: along it for a
    // text written on the beam's other side.
    static float OutSign(const annotation::InSituText& t) { return t.across ? -1.0F : 1.0F; }

    // The steps a text under the beam tries, nearest first.
    static std::span<const annotation::ClearingStep> StepsOf(const annotation::InSituText& t) {
        if (t.kind == 5 || t.kind == 6)
            return kSupportThenInwardSteps;
        if (t.kind == 4)
            return kOutwardThenInwardSteps;
        return annotation::kOutwardSteps;
    }

    // The least covered step of a text under the beam, tried from `from`.
    Choice Best(const annotation::InSituText& t, annotation::ClearingStep from) const {
        const auto cost = [&](annotation::ClearingStep k) {
            float x = 0.0F, y = 0.0F;
            StepPoint(t, k, x, y);
            return Covered(BoxAt(t, x, y));
        };
        Choice chosen;
        chosen.step = annotation::LeastCovered(StepsOf(t), from, cost);
        chosen.cost = cost(chosen.step);
        StepPoint(t, chosen.step, chosen.x, chosen.y);
        return chosen;
    }

    // The widest character width, from `tenths` of the drawing's down to kNarrowestTenths of it,
    // at which `clear` holds for the text; 0 when it holds at none.
    template <class Clear>
    static float NarrowerClearing(annotation::InSituText t, int tenths, Clear clear) {
        for (; tenths >= kNarrowestTenths; --tenths) {
            t.width = static_cast<float>(tenths) / 10.0F * CBZEDIT.TextWidth;
            if (clear(t))
                return t.width;
        }
        return 0.0F;
    }

    // The mid-span bottom bars that no step clears slide along their beam by half pitches, up to
    // three pitches either way, at each step out from the beam up to three (the steps fall on
    // whole pitches, too coarse for a bay just longer than the text), drawn as wide as a clear
    // place allows: the place and width found, false where none is clear.
    bool SlideClear(annotation::InSituText& t, Choice& chosen) const {
        const float c = std::cos(t.angle * host::kDegree), s = std::sin(t.angle * host::kDegree);
        for (int tenths = 10; tenths >= kNarrowestTenths; --tenths) {
            annotation::InSituText n = t;
            n.width = static_cast<float>(tenths) / 10.0F * CBZEDIT.TextWidth;
            for (int out = 0; out <= 3; ++out)
                for (int half = 0; half <= 6; ++half)
                    for (const int side : {1, -1}) {
                        const float o = static_cast<float>(out) * OutSign(t) * pitch_;
                        const float a = static_cast<float>(side * half) * pitch_ / 2.0F;
                        const float x = t.x + o * s + a * c, y = t.y - o * c + a * s;
                        if (Covered(BoxAt(n, x, y)) != 0)
                            continue;
                        t.width = n.width;
                        chosen = {{out, 0}, 0, x, y};
                        return true;
                    }
        }
        return false;
    }

    // The nearest place past the beam's end along its line, by half pitches out from the end span
    // of the text, at each step from the beam up to `outs` (against the text's up direction),
    // where `clear` holds for the text's box at the drawing's width and its inner end stays within
    // three pitches of the beam's end: a cantilever shorter than the text, whose root the flange
    // of the beam across covers, leaves it no clear place in the span. The step and the place
    // found; none where none is clear.
    template <class Clear>
    std::optional<Choice> PastBeamEnd(const annotation::InSituText& t, int outs,
                                      Clear clear) const {
        const float c = std::cos(t.angle * host::kDegree), s = std::sin(t.angle * host::kDegree);
        annotation::InSituText full = t;
        full.width = 0.0F;
        const float half = BoxAt(full, t.x, t.y).length / 2.0F;
        for (int out = 0; out <= outs; ++out)
            for (int k = 1;; ++k) {
                bool reached = false;
                for (const BeamEnd& e : ends_) {
                    if (e.span != t.span)
                        continue;
                    // The end's distance along the text from the text's point, and the side
                    // it lies on.
                    const float toEnd = (e.x - t.x) * c + (e.y - t.y) * s;
                    const float side = toEnd < 0.0F ? -1.0F : 1.0F;
                    const float a = side * static_cast<float>(k) * pitch_ / 2.0F;
                    if (side * (a - toEnd) - half > 3.0F * pitch_)
                        continue;
                    reached = true;
                    const float o = static_cast<float>(out) * OutSign(t) * pitch_;
                    const float x = t.x + o * s + a * c, y = t.y - o * c + a * s;
                    if (clear(BoxAt(full, x, y)))
                        return Choice{{out, 0}, 0, x, y};
                }
                if (!reached)
                    break;
            }
        return std::nullopt;
    }

    // The mid-span bottom bars of an end span that no place in the span clears stand past the
    // beam's end along its line (PastBeamEnd), at each step out up to three: the place found,
    // false where none is clear.
    bool SlidePastBeamEnd(annotation::InSituText& t, Choice& chosen) const {
        const std::optional<Choice> past =
            PastBeamEnd(t, 3, [&](const annotation::TextBox& b) { return Covered(b) == 0; });
        if (!past)
            return false;
        t.width = 0.0F;
        chosen = *past;
        return true;
    }

    // The least covered step of the text, drawn narrower (bars under the beam that no step
    // clears, longer than the bay beside them, so that every place runs across a flange or a face
    // of the beams closing it) or slid along its beam where that clears it.
    Choice Fit(annotation::InSituText& t, annotation::ClearingStep from) const {
        Choice chosen = Best(t, from);
        if (chosen.cost > 0 && t.kind != 9) {
            const float width = NarrowerClearing(
                t, 9, [&](const annotation::InSituText& n) { return Best(n, from).cost == 0; });
            if (width > 0.0F) {
                t.width = width;
                chosen = Best(t, from);
            } else if (t.kind == 4 && !SlideClear(t, chosen)) {
                SlidePastBeamEnd(t, chosen);
            }
        }
        return chosen;
    }

    // Moves the text to its fitted place and takes its box there. Bars under the beam that no
    // place on their side clears (a bay too small for them and the texts of the beams round it)
    // are written on the beam's other side, standing off it the other way, where a place there
    // is clear; not mid-span bars where rows stand over the span.
    annotation::ClearingStep Place(annotation::InSituText& t, annotation::ClearingStep from) {
        if (pass_ != nullptr)
            pass_->homes[beam_][static_cast<std::size_t>(&t - texts_->data())] = t;
        annotation::InSituText fitted;
        Choice chosen = FitOnSide(t, from, fitted);
        if (chosen.cost > 0 && t.kind != 9 && !(t.kind == 4 && HasRowsOver(t.span))) {
            annotation::InSituText across = t;
            across.x = t.acrossX;
            across.y = t.acrossY;
            across.vAlign = 1;
            across.across = true;
            annotation::InSituText there;
            const Choice c = FitOnSide(across, {}, there);
            if (c.cost == 0) {
                fitted = std::move(there);
                chosen = c;
            }
        }
        t = std::move(fitted);
        t.x = chosen.x;
        t.y = chosen.y;
        Take(BoxAt(t, t.x, t.y), &t);
        return chosen.step;
    }

    // Whether the span has rows over the beam at mid-span: bars under the beam written among them
    // would read as one of them.
    bool HasRowsOver(int span) const {
        return std::any_of(texts_->begin(), texts_->end(), [span](const annotation::InSituText& r) {
            return r.span == span && !r.text.empty() && !UnderBeam(r.kind);
        });
    }

    // The text fitted on its side of the beam, and its place. While all beams are annotated, a
    // text with no clear place is fitted again with the columns' names giving way where they
    // have another place, and stands there where it covers less; a text under the beam still
    // not clear takes a place from texts laid out before it (TakeFromEarlier).
    Choice FitOnSide(const annotation::InSituText& t, annotation::ClearingStep from,
                     annotation::InSituText& fitted) {
        fitted = t;
        Choice chosen = Fit(fitted, from);
        if (chosen.cost > 0 && names_ != nullptr) {
            annotation::InSituText pushing = t;
            namesGiveWay_ = true;
            const Choice pushed = Fit(pushing, from);
            namesGiveWay_ = false;
            if (pushed.cost < chosen.cost) {
                fitted = std::move(pushing);
                chosen = pushed;
            }
        }
        if (chosen.cost > 0 && t.kind != 9)
            TakeFromEarlier(t, from, fitted, chosen);
        return chosen;
    }

    // While all beams are annotated, a text under the beam with no clear place takes the nearest
    // of its places (at its width, else drawn narrower, as a clear one) that only bars under other
    // beams laid out before it cover, where each of those has another clear place of its own among
    // its steps from where it was written: they move there. The text and its place; false where
    // none is found.
    bool TakeFromEarlier(const annotation::InSituText& t, annotation::ClearingStep from,
                         annotation::InSituText& fitted, Choice& chosen) {
        if (pass_ == nullptr)
            return false;
        for (int tenths = 10; tenths >= kNarrowestTenths; --tenths) {
            annotation::InSituText n = t;
            n.width = tenths == 10 ? 0.0F : static_cast<float>(tenths) / 10.0F * CBZEDIT.TextWidth;
            for (const annotation::ClearingStep k : StepsOf(t)) {
                const annotation::ClearingStep total{from.out + k.out, from.along + k.along};
                float x = 0.0F, y = 0.0F;
                StepPoint(n, total, x, y);
                if (!TakenFromEarlier(BoxAt(n, x, y), [this](const annotation::TextBox& b) {
                        return Covered(b) == 0;
                    }))
                    continue;
                fitted = std::move(n);
                chosen = {total, 0, x, y};
                return true;
            }
        }
        return false;
    }

    // Whether `clear` holds for the box where the bars under other beams laid out before and the
    // columns' names give way, and the bars it covers move to another clear place of their own
    // (MoveEarlierOff): then they have moved.
    template <class Clear> bool TakenFromEarlier(const annotation::TextBox& box, Clear clear) {
        yielding_ = namesGiveWay_ = true;
        const bool clearThere = clear(box);
        yielding_ = false;
        const bool moved = clearThere && MoveEarlierOff(box);
        namesGiveWay_ = false;
        return moved;
    }

    // Whether, with the bars moved to the boxes filed i-th for i in `moved` and a text in `box`,
    // every name those boxes cover still has a place to give way to, and every name pushed aside
    // before keeps one.
    bool NamesKeepAPlace(const annotation::TextBox& box, std::span<const std::size_t> moved) const {
        if (names_ == nullptr)
            return true;
        bool keep = !LastPlaceOfAName(box);
        const auto placed = [&](std::size_t i) {
            keep = keep && (names_->gone[i] != 0 || NamePlace(i, &box));
            return false;
        };
        names_->boxes.Covers(box, placed);
        for (const std::size_t i : moved)
            names_->boxes.Covers(taken_.At(i), placed);
        return keep;
    }

    // Moves the bars laid out before that the box covers (all of them give way) to another clear
    // place of their own, the box standing where they stood; false, nothing moved, where one of
    // them has none.
    bool MoveEarlierOff(const annotation::TextBox& box) {
        annotation::TextBoxSet& boxes = taken_;
        std::vector<std::size_t> under;
        boxes.Covers(box, [&](std::size_t i) {
            under.push_back(i);
            return false;
        });
        std::sort(under.begin(), under.end());
        under.erase(std::unique(under.begin(), under.end()), under.end());
        if (!std::all_of(under.begin(), under.end(), [this](std::size_t i) { return GivesWay(i); }))
            return false;
        std::vector<annotation::TextBox> was;
        for (const std::size_t i : under) {
            was.push_back(boxes.At(i));
            boxes.Replace(i, box);
        }
        std::vector<annotation::InSituText> moved;
        const std::span<const BeamEnd> ends = ends_;
        const int beam = beam_;
        for (const std::size_t i : under) {
            const annotation::InSituPassState::Owner& o = pass_->owners[i];
            annotation::InSituText home = pass_->homes[o.beam][o.text];
            ends_ = pass_->ends[o.beam];
            beam_ = o.beam;
            const Choice c = Fit(home, {});
            if (c.cost != 0)
                break;
            home.x = c.x;
            home.y = c.y;
            boxes.Replace(i, BoxAt(home, home.x, home.y));
            moved.push_back(std::move(home));
        }
        ends_ = ends;
        beam_ = beam;
        if (moved.size() < under.size() || !NamesKeepAPlace(box, under)) {
            for (std::size_t k = 0; k < under.size(); ++k)
                boxes.Replace(under[k], was[k]);
            return false;
        }
        for (std::size_t k = 0; k < under.size(); ++k) {
            const annotation::InSituPassState::Owner& o = pass_->owners[under[k]];
            pass_->laidOut[o.beam][o.text] = std::move(moved[k]);
            PushNamesUnder(boxes.At(under[k]));
        }
        return true;
    }

    // Bars that end one span and start the next are written once, on the side of the support
    // where they cover less (the end of the first span when both sides are as clear).
    void WriteOnClearerSide(std::vector<annotation::InSituText>& texts, std::size_t i) const {
        annotation::InSituText& end = texts[i];
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            annotation::InSituText& start = texts[j];
            if (start.span != end.span + 1 || start.kind != 5)
                continue;
            if (start.text.empty() && start.shared == end.text) {
                annotation::InSituText there = start;
                there.text = end.text;
                if (Best(there, {}).cost < Best(end, {}).cost) {
                    start.text = std::move(end.text);
                    end.text.clear();
                }
            }
            return;
        }
    }

    // The rows over the beam at mid-span move together, along the beam either way and then away
    // from it, when one of them covers a text of the plan or of another beam.
    void MoveMidSpanRows(std::vector<annotation::InSituText>& texts) {
        std::unordered_map<int, std::vector<annotation::InSituText*>> rows; // by span
        for (annotation::InSituText& t : texts)
            if (!t.text.empty() && !UnderBeam(t.kind))
                rows[t.span].push_back(&t);
        for (auto& spanRows : rows)
            MoveRowsTogether(spanRows.second);
    }

    void MoveRowsTogether(const std::vector<annotation::InSituText*>& stack) {
        const float c = std::cos(stack.front()->angle * host::kDegree);
        const float s = std::sin(stack.front()->angle * host::kDegree);
        const auto moved = [&](const annotation::InSituText& t, annotation::ClearingStep k) {
            return std::pair{t.x - static_cast<float>(k.out) * s * pitch_ +
                                 static_cast<float>(k.along) * c * pitch_,
                             t.y + static_cast<float>(k.out) * c * pitch_ +
                                 static_cast<float>(k.along) * s * pitch_};
        };
        const annotation::ClearingStep chosen = annotation::LeastCovered(
            annotation::kMidSpanSteps, {}, [&](annotation::ClearingStep k) {
                int cost = 0;
                for (const annotation::InSituText* t : stack) {
                    const auto [x, y] = moved(*t, k);
                    cost += Covered(BoxAt(*t, x, y));
                }
                return cost;
            });
        for (annotation::InSituText* t : stack)
            std::tie(t->x, t->y) = moved(*t, chosen);
        StepLongRowsIn(stack, chosen.out);
        ClearRowsAlone(stack);
        for (const annotation::InSituText* t : stack)
            Take(BoxAt(*t, t->x, t->y));
    }

    bool CrossedByLine(const annotation::TextBox& b) const { return lines_.Crosses(b); }

    // A row that a line of the plan still runs across, longer than the bay beside its span, moves
    // in alone, onto the flange of its own beam: to the middle of the nearest run of places in
    // from it where no line runs through it and it covers no text, the rows stepped out `out`
    // pitches and reaching at most two pitches in past the beam's edge; where no run is clear
    // at its place along the beam, slid along it by half pitches, up to three pitches either way
    // (a span shorter than the row, whose ends the beams across cut on the flange too). The
    // longest row goes first: the flange takes one.
    void StepLongRowsIn(const std::vector<annotation::InSituText*>& stack, int out) {
        std::vector<std::size_t> crossed;
        for (std::size_t i = 0; i < stack.size(); ++i)
            if (CrossedByLine(BoxAt(*stack[i], stack[i]->x, stack[i]->y)))
                crossed.push_back(i);
        const auto length = [&](std::size_t i) {
            return BoxAt(*stack[i], stack[i]->x, stack[i]->y).length;
        };
        std::stable_sort(crossed.begin(), crossed.end(),
                         [&](std::size_t a, std::size_t b) { return length(a) > length(b); });
        constexpr float kEdgeGap = 100.0F; // the nearest row's baseline off the beam's edge
        for (const std::size_t i : crossed) {
            annotation::InSituText& t = *stack[i];
            const float c = std::cos(t.angle * host::kDegree),
                        s = std::sin(t.angle * host::kDegree);
            const float reach =
                static_cast<float>(static_cast<int>(i) + out + 2) * pitch_ + kEdgeGap;
            for (int half = 0; half <= 6; ++half) {
                const float a = static_cast<float>(half) * pitch_ / 2.0F;
                const float m = ClearRunIn(stack, i, a, reach);
                const float b = half == 0 || m >= 0.0F ? a : -a;
                const float n = half == 0 || m >= 0.0F ? m : ClearRunIn(stack, i, -a, reach);
                if (n < 0.0F)
                    continue;
                t.x += n * s + b * c;
                t.y += -n * c + b * s;
                break;
            }
        }
    }

    // The middle of the nearest run of places in from row i of the stack, slid `along` its beam,
    // where no line runs through it and it covers no text, reaching `reach` in at most; -1 where
    // none is clear.
    float ClearRunIn(const std::vector<annotation::InSituText*>& stack, std::size_t i, float along,
                     float reach) const {
        const annotation::InSituText& t = *stack[i];
        const float c = std::cos(t.angle * host::kDegree), s = std::sin(t.angle * host::kDegree);
        const float step = pitch_ / 12.0F;
        const auto clear = [&](float m) {
            const annotation::TextBox box =
                BoxAt(t, t.x + m * s + along * c, t.y - m * c + along * s);
            for (std::size_t j = 0; j < stack.size(); ++j)
                if (j != i && annotation::Overlap(box, BoxAt(*stack[j], stack[j]->x, stack[j]->y)))
                    return false;
            return !plan_.Covers(box) && !HeldName(box) && !others_.Covers(box) &&
                   !taken_.Covers(box) && !lines_.Strikes(box);
        };
        int first = -1, last = -1;
        const int samples = static_cast<int>(reach / step);
        for (int k = 1; k <= samples; ++k) {
            const bool ok = clear(static_cast<float>(k) * step);
            if (ok && first < 0)
                first = k;
            if (ok)
                last = k;
            if (!ok && first >= 0)
                break;
        }
        if (first < 0)
            return -1.0F;
        const int middle = (first + last) / 2; // the clear strip's middle sample
        return static_cast<float>(middle) * step;
    }

    // A row that a line still runs across or that covers a text where it stands (longer than the
    // bay beside its span, no place on the flange clear) moves alone along its beam by half
    // pitches, up to three pitches either way, to the nearest place where it is clear at its own
    // width or, failing that, drawn narrower; a row of an end span that none clears stands past
    // the beam's end along its line.
    void ClearRowsAlone(const std::vector<annotation::InSituText*>& stack) {
        for (std::size_t i = 0; i < stack.size(); ++i) {
            annotation::InSituText& t = *stack[i];
            if (const annotation::TextBox here = BoxAt(t, t.x, t.y);
                !CrossedByLine(here) && Covered(here) == 0)
                continue;
            const float c = std::cos(t.angle * host::kDegree),
                        s = std::sin(t.angle * host::kDegree);
            const auto clear = [&](const annotation::TextBox& box) {
                for (std::size_t j = 0; j < stack.size(); ++j)
                    if (j != i &&
                        annotation::Overlap(box, BoxAt(*stack[j], stack[j]->x, stack[j]->y)))
                        return false;
                return !lines_.Crosses(box) && Covered(box) == 0;
            };
            const auto clearAt = [&](const annotation::InSituText& n, float along) {
                return clear(BoxAt(n, n.x + along * c, n.y + along * s));
            };
            float moved = 0.0F;
            const float width = NarrowerClearing(t, 10, [&](const annotation::InSituText& n) {
                for (int half = 0; half <= 6; ++half)
                    for (const int side : {1, -1})
                        if (const float a = static_cast<float>(side * half) * pitch_ / 2.0F;
                            clearAt(n, a)) {
                            moved = a;
                            return true;
                        }
                return false;
            });
            if (width > 0.0F) {
                t.width = width;
                t.x += moved * c;
                t.y += moved * s;
            } else if (const std::optional<Choice> past = PastBeamEnd(t, 0, clear)) {
                t.width = 0.0F;
                t.x = past->x;
                t.y = past->y;
            } else {
                TakeRowFromEarlier(t, clear);
            }
        }
    }

    // While all beams are annotated, a row that no place along its beam clears takes the nearest
    // one (by half pitches, up to three pitches either way, at its width or narrower) that only
    // bars under other beams laid out before cover, where those have another clear place of
    // their own: they move there.
    template <class Clear> void TakeRowFromEarlier(annotation::InSituText& t, Clear clear) {
        if (pass_ == nullptr)
            return;
        const float c = std::cos(t.angle * host::kDegree), s = std::sin(t.angle * host::kDegree);
        for (int tenths = 10; tenths >= kNarrowestTenths; --tenths) {
            annotation::InSituText n = t;
            n.width = tenths == 10 ? 0.0F : static_cast<float>(tenths) / 10.0F * CBZEDIT.TextWidth;
            for (int half = 0; half <= 6; ++half)
                for (const int side : {1, -1}) {
                    const float a = static_cast<float>(side * half) * pitch_ / 2.0F;
                    if (!TakenFromEarlier(BoxAt(n, n.x + a * c, n.y + a * s), clear))
                        continue;
                    t.width = n.width;
                    t.x += a * c;
                    t.y += a * s;
                    return;
                }
        }
    }

    // The bottom bars, each support's bars written on its clearer side first; the step of each
    // span's mid-span bottom bars is kept for the elevation under them.
    void PlaceUnderBeam(std::vector<annotation::InSituText>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            annotation::InSituText& t = texts[i];
            if (t.kind == 6 && !t.text.empty())
                WriteOnClearerSide(texts, i);
            if (t.text.empty() || t.kind == 9 || !UnderBeam(t.kind))
                continue;
            const annotation::ClearingStep k = Place(t, {});
            if (t.kind == 4 && !t.across)
                midShift_[t.span] = k;
        }
    }

    // Each span's elevation, tried first from the step its mid-span bottom bars moved by.
    void PlaceElevations(std::vector<annotation::InSituText>& texts) {
        for (annotation::InSituText& t : texts) {
            if (t.text.empty() || t.kind != 9)
                continue;
            const auto it = midShift_.find(t.span);
            Place(t, it != midShift_.end() ? it->second : annotation::ClearingStep{});
        }
    }

    float pitch_;
    const annotation::TextBoxSet& plan_;
    const annotation::SegmentSet& lines_;
    const annotation::TextBoxSet& others_;
    annotation::TextBoxSet& taken_;
    PassNames* names_; // none outside a pass: the names count as the plan's texts
    std::span<const BeamEnd> ends_;
    bool namesGiveWay_ = false;
    bool yielding_ = false; // whether Covered leaves out the bars that may give way
    int beam_ = 0;
    annotation::InSituPassState* pass_ = nullptr;
    std::vector<annotation::InSituText>* texts_ = nullptr;
    std::unordered_map<int, annotation::ClearingStep> midShift_; // by span
};

// The pass's texts of the plan, the columns' names apart.
void GatherPlanAndNames(annotation::InSituPassState& pass) {
    pass.plan.emplace();
    annotation::AddDrawingTexts(
        *pass.plan, [](int code) { return code < annotation::kCollectiveBase; },
        annotation::kColumnNameLayer);
    for (annotation::MovableName& m : annotation::ColumnNames()) {
        const annotation::PlanText& n = m.name;
        const std::size_t filed = pass.names.boxes.Size();
        pass.names.boxes.Add(annotation::TextBoxOf(n.text, n.x, n.y, n.angle, n.hAlign, n.vAlign,
                                                   n.width, n.height));
        if (pass.names.boxes.Size() > filed) // a box off every finite place is not filed
            pass.names.names.push_back(std::move(m));
    }
    pass.names.gone.assign(pass.names.names.size(), 0);
}

// The beam's in-situ texts kept off the plan's texts and the other beams' in-situ texts: those
// laid out before it while all beams are annotated, else those on the drawing.
void KeepOffOthers(int beam, std::vector<annotation::InSituText>& texts, float pitch,
                   std::span<const BeamEnd> ends) {
    if (texts.empty())
        return;
    annotation::TextBoxSet scratch;
    if (g_pass != nullptr && !g_pass->plan)
        GatherPlanAndNames(*g_pass);
    const annotation::TextBoxSet& plan =
        g_pass != nullptr ? *g_pass->plan
                          : annotation::TextsBelow(annotation::kCollectiveBase, scratch);
    annotation::TextBoxSet onDrawing;
    if (g_pass == nullptr) {
        annotation::AddDrawingTexts(onDrawing, [beam](int code) {
            return code >= annotation::kInSituBase && code < annotation::kCalloutsFrom &&
                   !annotation::IsBeamAnnotationCode(code, beam);
        });
    }
    annotation::TextBoxSet own;
    std::optional<annotation::SegmentSet> ownLines;
    std::optional<annotation::SegmentSet>& held = g_pass != nullptr ? g_pass->lines : ownLines;
    if (!held)
        held = annotation::DrawingLineSet(
            [](int code) { return code < annotation::kCollectiveBase; }, true);
    InSituPlacer placer(pitch, plan, *held, g_pass != nullptr ? g_pass->boxes : onDrawing,
                        g_pass != nullptr ? g_pass->boxes : own,
                        g_pass != nullptr ? &g_pass->names : nullptr, ends);
    if (g_pass != nullptr)
        placer.InPass(beam, *g_pass);
    placer.KeepOff(texts);
}

// Whether the in-situ text of the code stands on the drawing, and its point there.
bool InSituTextOnDrawing(int code, float& x, float& y) {
    int unused = 0, type = 0, b = 0, s = 0, k = 0;
    float w = 0.0F, h = 0.0F;
    char text[80];
    GETENT(unused, 0, code, code, type, x, y, w, h, text, b, s, k, unused,
           static_cast<int>(sizeof text));
    return type != 0;
}

} // namespace

void DELETEYWBZ(const int& beam, const int& span, const int& kind) {
    const int code = annotation::InSituCode(beam, span, kind);
    float x = 0.0F, y = 0.0F;
    if (InSituTextOnDrawing(code, x, y))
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

float InSituWidth(const InSituText& t) {
    return t.width > 0.0F ? t.width : CBZEDIT.TextWidth;
}

bool IsInSituLayer(int layer) {
    int horizontal[5] = {}, vertical[5] = {};
    InSituPen(true, horizontal);
    InSituPen(false, vertical);
    return layer == horizontal[0] || layer == vertical[0];
}

namespace {

// Where a span's texts stand: over the beam at mid-span (the rows, from the beam outwards),
// under it at mid-span, at its start and at its end, and the directions of the three places.
struct SpanPlaces {
    Point rows[3];
    Point midSpan, start, end;
    Point underBottomBars; // the elevation's place when bottom bars stand at mid-span
    float alpha = 0.0F, alphaL = 0.0F, alphaR = 0.0F;
    // The places of mid-span, start and end on the beam's other side, as far off its axis.
    Point midSpanAcross, startAcross, endAcross;
};

// The places of the span's texts, moved off the beam's edge by the drawing style, the rows
// over the beam `pitch` apart.
SpanPlaces SpanPlacesOf(int e1, int e2, int section, float pitch) {
    Point m1 = LabelPoint(e1, e2, 1, 2);
    Point m2 = LabelPoint(e1, e2, 2, 2);
    Point s2 = LabelPoint(e1, e2, 2, 1);
    Point e2p = LabelPoint(e1, e2, 2, 3);
    Point s1 = LabelPoint(e1, e2, 1, 1);
    Point e1p = LabelPoint(e1, e2, 1, 3);
    const float alpha = m2.angle, alphaL = s2.angle, alphaR = e2p.angle;
    const SectionValues v = SectionOf(section);
    const int style = BeamDrawStyle();
    if (style == 0 || style == 1) {
        const float d = static_cast<float>(style == 0 ? v.bf / 2 : (v.bf - v.b) / 2);
        const float outerPi = style == 0 ? host::kPiInSituOuter : host::kPiFourPlaces;
        Move(m1, alpha - 90.0F, d, host::kPiFourPlaces);
        Move(s2, alphaL + 90.0F, d, host::kPiFourPlaces);
        Move(m2, alpha + 90.0F, d, outerPi);
        Move(e2p, alphaR + 90.0F, d, outerPi);
        Move(s1, alphaL - 90.0F, d, host::kPiFourPlaces);
        Move(e1p, alphaR - 90.0F, d, host::kPiFourPlaces);
    }
    const float u = (alpha + 90.0F) * host::kPiFivePlaces / 180.0F;
    const float ux = std::cos(u), uy = std::sin(u);
    const auto along = [&](const Point& from, float t) {
        return Point{from.x + t * ux, from.y + t * uy, 0.0F};
    };
    return {{along(m1, 100.0F), along(m1, pitch + 100.0F), along(m1, 2.0F * pitch + 100.0F)},
            m2,
            s2,
            e2p,
            along(m2, -(pitch + 100.0F)),
            alpha,
            alphaL,
            alphaR,
            m1,
            s1,
            e1p};
}

// The span's own section as written on the plan.
std::string SectionText(const FbpfYwExport& r) {
    char sectionField[40];
    GETSAMESECTION(r.section, sectionField, static_cast<int>(sizeof sectionField));
    return {sectionField, strnlen(sectionField, sizeof sectionField)};
}

// The span's base elevation; a span without an in-situ record shows none (its record keeps the
// preset).
std::string SpanElevation(int beam, int span, const FbpfYwExport& r) {
    if (g_MainFbpf.FindYw(beam, span) != nullptr && r.baseElev != 0.0F)
        return ElevationText(r.baseElev);
    return {};
}

// The span's texts as they are added to the beam's list: one to draw, or (empty) one to delete.
struct SpanTexts {
    std::vector<InSituText>& out;
    int span;

    void Draw(const std::string& text, const Point& at, float angle, int hAlign, int vAlign,
              int kind, const Point& across = {}) const {
        out.push_back(
            {span, kind, text, at.x, at.y, angle, hAlign, vAlign, {}, 0.0F, across.x, across.y});
    }
    void Delete(int kind) const {
        out.push_back({span, kind, {}, 0.0F, 0.0F, 0.0F, 0, 0, {}, 0.0F, 0.0F, 0.0F});
    }
};

// Mid-span: stirrups (after the span's own section), top bars, side bars and ties, in their
// drawn form.
std::array<std::string, 3> MidSpanTexts(const FbpfYwExport& r, const std::string& section) {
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
    return {drawn(t1), drawn(t2), drawn(t3)};
}

// The mid-span rows over the beam, stacked from the beam outwards: side bars, then stirrups,
// then top bars (top bars above the stirrups when all three are there); empty ones deleted.
void AddMidSpanRows(const SpanTexts& list, const std::array<std::string, 3>& mid,
                    const SpanPlaces& at) {
    for (int k = 1; k <= 3; ++k)
        if (mid[k - 1].empty())
            list.Delete(k);
    const std::string &t1 = mid[0], &t2 = mid[1], &t3 = mid[2];
    int slot = 0;
    const auto put = [&](const std::string& t, int kind) {
        if (!t.empty())
            list.Draw(t, at.rows[slot++], at.alpha, 2, 1, kind);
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
}

// Under the beam: the span's elevation and the bottom bars, through at mid-span, left and right
// at the supports. Left bars that repeat the previous span's right bars are deleted, the text
// kept as shared so that it can be written on the clearer side of the support;
// `previousRight` carries this span's right bars to the next.
void AddUnderBeam(const SpanTexts& list, const FbpfYwExport& r, const std::string& elevation,
                  const SpanPlaces& at, std::string& previousRight) {
    const std::string tb = DrawnForm(r.texts[6]);
    const std::string tl = DrawnForm(r.texts[4]);
    const std::string tr = DrawnForm(r.texts[5]);
    if (!elevation.empty())
        list.Draw(elevation, tb.empty() ? at.midSpan : at.underBottomBars, at.alpha, 2, 3, 9);
    else
        list.Delete(9);
    if (Drawable(tb))
        list.Draw(tb, at.midSpan, at.alpha, 2, 3, 4, at.midSpanAcross);
    else
        list.Delete(4);
    if (Drawable(tb) && tl == tb && tr == tb) {
        list.Delete(5);
        list.Delete(6);
        previousRight.clear();
        return;
    }
    const bool repeat =
        !previousRight.empty() && previousRight.size() < kTooLong && tl == previousRight;
    if (Drawable(tl) && !repeat) {
        list.Draw(tl, at.start, at.alphaL, 3, 3, 5, at.startAcross);
    } else if (repeat) {
        list.Draw({}, at.start, at.alphaL, 3, 3, 5, at.startAcross);
        list.out.back().shared = tl;
    } else {
        list.Delete(5);
    }
    if (Drawable(tr)) {
        list.Draw(tr, at.end, at.alphaR, 1, 3, 6, at.endAcross);
        previousRight = tr;
    } else {
        list.Delete(6);
        previousRight.clear();
    }
}

} // namespace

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
    std::string previousRight;
    std::vector<BeamEnd> ends;
    for (int s = 1; s <= spans; ++s) {
        const int e1 = At(CCFBSPAN.ICFBSPAN, 1, n, s);
        const int e2 = At(CCFBSPAN.ICFBSPAN, 2, n, s);
        GETLIBLOCALSTEEL(n, s, nullptr, 0);
        const FbpfYwExport& r = g_LibLocalSteel;
        const std::string section = SectionText(r);
        const std::string elevation = SpanElevation(n, s, r);
        const SpanPlaces at =
            SpanPlacesOf(e1, e2, r.section != 0 ? r.section : g_LibCombination.section, p);
        const SpanTexts list{out, s};
        AddMidSpanRows(list, MidSpanTexts(r, section), at);
        AddUnderBeam(list, r, elevation, at, previousRight);
        if (s == 1)
            ends.push_back({s, at.start.x, at.start.y});
        if (s == spans)
            ends.push_back({s, at.end.x, at.end.y});
    }
    KeepOffOthers(n, out, p, ends);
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

namespace {

// A text of the beam already on the drawing keeps its place when rewritten (the user may have
// moved it), unless there it would cover another of the beam's texts where that one will stand:
// then it is deleted, so that it is drawn afresh at its laid-out place.
void MoveCoveringTexts(int beam, const std::vector<annotation::InSituText>& texts) {
    struct Kept {
        float x = 0.0F, y = 0.0F;
        bool onDrawing = false;
    };
    std::vector<Kept> kept(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const annotation::InSituText& t = texts[i];
        kept[i] = {t.x, t.y, false};
        if (t.text.empty())
            continue;
        float x = 0.0F, y = 0.0F;
        if (InSituTextOnDrawing(annotation::InSituCode(beam, t.span, t.kind), x, y))
            kept[i] = {x, y, true};
    }
    const auto box = [&](std::size_t i) {
        const annotation::InSituText& t = texts[i];
        return annotation::TextBoxOf(t.text, kept[i].x, kept[i].y, t.angle, t.hAlign, t.vAlign,
                                     annotation::InSituWidth(t), CBZEDIT.TextHeight);
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!kept[i].onDrawing)
            continue;
        const annotation::TextBox mine = box(i);
        for (std::size_t j = 0; j < texts.size(); ++j) {
            if (j == i || texts[j].text.empty() || !annotation::Overlap(mine, box(j)))
                continue;
            DELETEYWBZ(beam, texts[i].span, texts[i].kind);
            kept[i] = {texts[i].x, texts[i].y, false};
            break;
        }
    }
}

} // namespace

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
    const std::vector<annotation::InSituText> texts = annotation::InSituTexts(n);
    MoveCoveringTexts(n, texts);
    for (const annotation::InSituText& t : texts) {
        if (t.text.empty()) {
            DELETEYWBZ(n, t.span, t.kind);
            continue;
        }
        DRAWZF1(static_cast<int>(t.text.size()), t.text.data(), t.x, t.y,
                annotation::InSituWidth(t), CBZEDIT.TextHeight, t.hAlign, t.vAlign, t.angle, n,
                t.span, t.kind, nullptr, static_cast<int>(t.text.size()));
    }
}
