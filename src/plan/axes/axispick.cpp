// Interactive axis dimensions: the user picks a run of parallel straight axes (one by one, or a
// first and a last axis and everything between), chooses what to draw, drags the dimension set
// and then the start of the axis leaders; HZHOUX draws the axis lines, bubbles, chains and the
// overall dimension, and starts again until the user leaves.
#include "host/constants.h"
#include "plan/axes/axislabels.h"

#include "drawkit/dimensions.h"
#include "drawkit/dimvars.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "plan/axes/axisparts.h"
#include "plan/axes/pickgeometry.h"
#include "plan/entries.h"
#include "rt/strcat.h"
#include "settings/entries.h"
#include "zqmain/records.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

extern "C" {
// State shared with the host through one exported record. The constructor of AxisRunCommand writes
// the sizes, Run writes the sorted axes and then the switches, and DrawSet reads the switches back
// from here rather than from the dialog choices.
__attribute__((visibility("default"))) plan::AxisPickRecord CAXISPICK{};
}

namespace {

using plan::AxisLabel;
using plan::axes::Pt;

using plan::axes::Len;

// The four choices of dialog 2003 kept for the life of the module: overall dimension and axis
// numbers 1 "不标注" / 2 "标注", both sides and grid lines 0/1.
int g_overall = 2;
int g_axisNumbers = 2;
int g_bothSides = 0;
int g_gridLines = 0;

// One axis of the run: its number counted from 1, and the slope values GETSLP gives for it. The
// intercept is the sort key across the run; the angle is in degrees.
struct Picked {
    int axis;
    float intercept;
    float angle;
};

// How a step ended: DONE goes on, BACK returns to the prompt before it, RESTART begins a new cycle
// of Run, and END leaves the command.
enum class Outcome { DONE, RESTART, BACK, END };

// One pick of an axis: the axis (0 for a miss), or Esc, or the user's cancel.
struct Pick {
    enum Kind { AXIS, ESC, CANCEL } kind = ESC;
    int axis = 0;
};

// One HZHOUX call. The list, coordinates, labels and segments are kept as bare pointers to the
// caller's arrays, so those must outlive the object.
class AxisRunCommand {
public:
    AxisRunCommand(const std::int16_t* list, int length, const float (*xy)[2], int nax,
                   const AxisLabel* labels, const float (*segments)[4], float scale, int mode,
                   int nmax)
        : list_(list), length_(std::max(length, 0)), xy_(xy), nax_(nax), labels_(labels),
          segments_(segments), s_(scale), mode_(mode), nmax_(nmax),
          capacity_(std::clamp(std::min(nmax, plan::kMaxPickedAxes), 0, plan::kMaxPickedAxes)),
          sizes_(plan::axes::ReadAxisSizes(scale)) {
        // The sizes read for this scale are published before any picking, so the record holds them
        // even when the user leaves at the first prompt.
        CAXISPICK.bubble = sizes_.d;
        CAXISPICK.gap1 = sizes_.g1;
        CAXISPICK.gap2 = sizes_.g2;
        CDIMVARS.IDIMLAYER = 100;
        cfgGetPickSettings(pickMode_, pickDistance_);
    }

    // Each cycle picks a run, sorts it, asks for the choices, then places and draws one or two
    // sets. It returns only on END or when the cycle limit is used up.
    void Run() {
        bool atLast = false;
        for (int cycle = 0; cycle < host::kMaxCursorReports; ++cycle) {
            // DrawSet leaves recording on, so every cycle has to turn it off again before the
            // picking lines are drawn.
            cfgSetEntityRecording(0);
            cfgSetLayer(112);
            const Outcome picked = mode_ == 1 ? PickOneByOne() : PickFirstAndLast(atLast);
            atLast = false;
            if (picked == Outcome::END)
                return;
            // The user can drop axes until fewer than two remain; there is then no spacing to
            // dimension, and a new cycle begins.
            if (picked == Outcome::RESTART || static_cast<int>(run_.size()) < 2)
                continue;
            // Everything after this relies on the order by intercept: front and back become the
            // outermost axes, and neighbours in the run are neighbours in the plan. Picking order
            // and the swaps made when dropping axes do not matter.
            std::stable_sort(run_.begin(), run_.end(), [](const Picked& a, const Picked& b) {
                return a.intercept < b.intercept;
            });
            CAXISPICK.count = static_cast<int>(run_.size());
            // The fixed array cannot overflow, because Full keeps the run within capacity_, which
            // is at most kMaxPickedAxes.
            for (std::size_t i = 0; i < run_.size(); ++i)
                CAXISPICK.axes[i] = static_cast<std::int16_t>(run_[i].axis);
            int status = 0;
            RUNAXISDIMDLG(g_overall, g_axisNumbers, g_bothSides, g_gridLines, status);
            if (status != 0)
                continue;
            // The dialog's 1 or 2 becomes 0 or 1 here: a choice of 2 stores 1, the value DrawSet
            // tests for.
            CAXISPICK.overall = g_overall - 1;
            CAXISPICK.axisNumbers = g_axisNumbers - 1;
            // A local copy, because the loop below uses it up while the dialog choice has to
            // survive for the next cycle.
            bool bothSides = g_bothSides == 1;
            const float direction = runAngle_ * host::kPi / 180.0F;
            Outcome placed = Outcome::DONE;
            // With both sides chosen the exchange yields true once and then false, so exactly two
            // sets are placed; otherwise one. Esc or a cancel in either placement stops the loop
            // at once.
            do {
                placed = PlaceAndDraw(direction);
            } while (placed == Outcome::DONE && std::exchange(bothSides, false));
            if (placed == Outcome::END)
                return;
            // Esc while placing: the last-axis prompt of this run, or, picking one by one, the
            // picking again.
            atLast = placed == Outcome::BACK && mode_ != 1;
        }
        host::ShowPrompt("轴线标注的操作次数过多, 结束");
    }

    void RestorePen() const { pen_.Restore(); }

private:
    const float* Segment(int axis) const { return segments_[axis - 1]; }
    void DrawAxisSegment(int axis) const {
        const float* e = Segment(axis);
        cfgDrawLine(e[0], e[1], e[2], e[3]);
    }

    // Asks until a point lies near enough to an axis; a miss simply prompts again. Running out of
    // tries counts as a cancel, so callers need to handle only three results.
    Pick AskAxis(const char* prompt, int promptLen) {
        for (int tries = 0; tries < host::kMaxCursorReports; ++tries) {
            host::ShowPrompt(std::string_view(prompt, static_cast<std::size_t>(promptLen)));
            float x = 0.0F, y = 0.0F;
            int status = 1; // no answer is Esc
            cfgGetPoint(pickMode_, 0.0F, 0.0F, x, y, status);
            // Tested before the status, so that a cancel ends the command instead of being taken
            // for Esc, which only steps back.
            if (cfgIsCancelled() != 0)
                return Pick{Pick::CANCEL};
            if (status != 0)
                return Pick{Pick::ESC};
            int k = 0;
            ZHZX(pickDistance_, x, y, nax_, segments_, k);
            if (k != 0)
                return Pick{Pick::AXIS, k};
        }
        return Pick{Pick::CANCEL};
    }

    Picked Slope(int axis) const {
        const float* e = Segment(axis);
        Picked p{axis, 0.0F, 0.0F};
        GETSLP(e[0], e[1], e[2], e[3], p.angle, p.intercept);
        return p;
    }

    // Tells the user when no further axis fits. Callers must ask before each push_back, as this is
    // what bounds the run.
    bool Full() {
        if (static_cast<int>(run_.size()) < capacity_)
            return false;
        host::ShowPrompt(rt::StrCat("已选", capacity_, "根轴线, 不能再选 \\"));
        return true;
    }

    // Picking an axis a second time takes it out again. Esc closes the run when it holds at least
    // two axes, and with fewer it leaves the whole command.
    Outcome PickOneByOne() {
        run_.clear();
        host::ShowPrompt("请按顺序逐根点取要画的轴线 \\");
        for (;;) {
            const Pick p = AskAxis("移光标点取要画的轴线 (点取完按([Esc])\\",
                                   Len("移光标点取要画的轴线 (点取完按([Esc])\\"));
            if (p.kind == Pick::CANCEL)
                return Outcome::END;
            if (p.kind == Pick::ESC) {
                if (run_.size() < 2)
                    return Outcome::END;
                // Read before Run sorts, while front is still the earliest pick left. If that pick
                // was taken out, the next one supplies the angle.
                runAngle_ = run_.front().angle; // the first picked axis's
                return Outcome::DONE;
            }
            const Picked axis = Slope(p.axis);
            // An axis more than 2 degrees off the front one is ignored without a message: with the
            // front at 90, a pick at 93 is passed over and one at 91.5 is accepted.
            if (!run_.empty() && std::fabs(axis.angle - run_.front().angle) > 2.0F)
                continue;
            DrawAxisSegment(p.axis);
            const auto at = std::find_if(run_.begin(), run_.end(),
                                         [&](const Picked& q) { return q.axis == p.axis; });
            if (at != run_.end()) {
                cfgSetLayer(200);
                DrawAxisSegment(p.axis);
                run_.erase(at);
            } else if (!Full()) {
                // Taking an axis out leaves layer 200 set, so the layer is chosen again for each
                // axis added.
                cfgSetLayer(112);
                DrawAxisSegment(p.axis);
                run_.push_back(axis);
            }
        }
    }

    // Esc at the last-axis prompt comes back here and asks for the first axis again; Esc at the
    // first-axis prompt ends the command. With atLast the first_ of the previous cycle is reused
    // and its prompt skipped.
    Outcome PickFirstAndLast(bool atLast) {
        for (int tries = 0; tries < host::kMaxCursorReports; ++tries) {
            if (!atLast) {
                const Pick p = AskAxis("移光标点取起始轴线 \\", Len("移光标点取起始轴线 \\"));
                if (p.kind != Pick::AXIS)
                    return Outcome::END;
                DrawAxisSegment(p.axis);
                first_ = Slope(p.axis);
            }
            // Holds for the first pass only; a later BACK must reach the first-axis prompt.
            atLast = false;
            const Outcome o = PickLast();
            if (o != Outcome::BACK)
                return o;
        }
        return Outcome::END;
    }

    // The last axis, the axes between, and the axes the user drops; BACK on Esc.
    Outcome PickLast() {
        Picked last{};
        float a = first_.angle;
        for (;;) {
            const Pick p = AskAxis("移光标点取终止轴线 \\", Len("移光标点取终止轴线 \\"));
            if (p.kind == Pick::CANCEL)
                return Outcome::END;
            if (p.kind == Pick::ESC)
                return Outcome::BACK;
            last = Slope(p.axis);
            // Set afresh for every pick, since the adjustment below may have shifted it for a
            // rejected axis.
            a = first_.angle;
            // Axes drawn in opposite directions differ by about 180 degrees and still count as
            // parallel. With a = 90 and the last at -90, the last becomes 90; with a = -90 and the
            // last at 90, a becomes 90. Both then differ by 0 and pass the 1 degree test.
            if (const float d = std::fabs(a - last.angle); d > 179.0F && d < 181.0F) {
                if (a > 0.0F)
                    last.angle += 180.0F;
                if (a < 0.0F)
                    a += 180.0F;
            }
            if (std::fabs(last.angle - a) <= 1.0F)
                break;
        }
        DrawAxisSegment(last.axis);
        run_.assign({first_, last});
        // The same axis picked twice spans nothing, so Run starts over from the first-axis prompt.
        if (first_.axis == last.axis)
            return Outcome::RESTART;
        const float low = std::min(first_.intercept, last.intercept);
        const float high = std::max(first_.intercept, last.intercept);
        runAngle_ = a;
        for (int i = 1; i <= nax_; ++i) {
            // Both ends are in the run already; taking them again would list them twice.
            if (i == first_.axis || i == last.axis)
                continue;
            const float* e = Segment(i);
            // A segment shorter than one unit in both x and y is too short to give a dependable
            // direction.
            if (std::fabs(e[0] - e[2]) < 1.0F && std::fabs(e[1] - e[3]) < 1.0F)
                continue;
            Picked other = Slope(i);
            // The same turn for an axis drawn the other way: with a = 90, an axis at -90.3 becomes
            // 89.7 and is kept, being 0.3 off.
            if (const float d = std::fabs(a - other.angle); d > 179.0F && d <= 181.0F)
                other.angle += a > 0.0F ? 180.0F : a < 0.0F ? -180.0F : 0.0F;
            if (std::fabs(other.angle - a) > 1.0F || other.intercept < low ||
                other.intercept > high)
                continue;
            // Axes are tried by number, not by position, so when the room runs out the ones left
            // over are those with the highest numbers.
            if (Full())
                break;
            DrawAxisSegment(i);
            run_.push_back(other);
        }
        cfgSetLayer(100);
        for (;;) {
            const Pick p = AskAxis("移光标去掉不标的轴线 ([Esc]没有)\\",
                                   Len("移光标去掉不标的轴线 ([Esc]没有)\\"));
            if (p.kind == Pick::CANCEL)
                return Outcome::END;
            if (p.kind == Pick::ESC)
                return Outcome::DONE;
            // Any axis may be dropped, the first and last included. The last entry is moved into
            // the gap, which breaks the order, but Run sorts afterwards.
            const auto at = std::find_if(run_.begin(), run_.end(),
                                         [&](const Picked& q) { return q.axis == p.axis; });
            if (at == run_.end())
                continue;
            DrawAxisSegment(p.axis);
            *at = run_.back();
            run_.pop_back();
        }
    }

    // Needs the sorted run, because the dragging is given its two outermost axes. Nothing is drawn
    // unless the placement was confirmed.
    Outcome PlaceAndDraw(float direction) {
        host::ShowPrompt("用光标指定尺寸线位置 \\");
        float leader[4] = {}, reference[4] = {};
        // Preset to Esc, so a call that leaves it untouched steps back rather than drawing from
        // zeroed lines.
        int status = 1;
        JHDXDIM(labels_, segments_, nmax_, direction, Segment(run_.front().axis),
                Segment(run_.back().axis), leader, reference, s_, status);
        if (cfgIsCancelled() != 0)
            return Outcome::END;
        if (status != 0)
            return Outcome::BACK;
        const plan::axes::AxisSet set =
            plan::axes::ConstructAxisSet(segments_, leader, reference, sizes_, false);
        DrawSet(set);
        return Outcome::DONE;
    }

    // Needs both the switch in the record and a label that is not blank. The leader's end and the
    // bubble itself both depend on this, so they always agree.
    bool HasBubble(int i) const {
        return CAXISPICK.axisNumbers == 1 && cfgTrimmedLength(Label(i), 5) > 0;
    }
    const char* Label(int i) const { return labels_[run_[static_cast<std::size_t>(i)].axis - 1]; }

    // Entry i of the set belongs to entry i of the run, so the run must not be reordered between
    // constructing the set and drawing it.
    void DrawSet(const plan::axes::AxisSet& set) const {
        const int n = static_cast<int>(run_.size());
        cfgSetEntityRecording(1);
        cfgCancelCommand();
        for (int i = 0; i < n; ++i) {
            const Pt& p = set.p[static_cast<std::size_t>(i)];
            // The leader stops at the bubble's edge where there is one, and otherwise runs to q.
            const Pt& end = HasBubble(i) ? set.edge[static_cast<std::size_t>(i)]
                                         : set.q[static_cast<std::size_t>(i)];
            DRAW_AXIS(p.x, p.y, end.x, end.y);
        }
        if (g_gridLines == 1) {
            for (int i = 0; i < n; ++i)
                DrawGridLine(run_[static_cast<std::size_t>(i)].axis);
        }
        cfgSetPen(100, 1, 180, 7, 1);
        for (int i = 0; i < n; ++i) {
            if (!HasBubble(i))
                continue;
            // The spacings summed to the nearest labelled axis on each side (0 for none).
            float d1 = 0.0F, d2 = 0.0F, sum = 0.0F;
            // spacing[j] lies between entries j and j + 1. With spacings 3000, 4000, 5000 and i =
            // 2, a blank label at 1 and a label at 0 give d1 = 4000 + 3000 = 7000; a label at 3
            // gives d2 = 5000.
            for (int j = i - 1; j >= 0; --j) {
                sum += set.spacing[static_cast<std::size_t>(j)];
                if (plan::axes::IsLabelled(Label(j))) {
                    d1 = sum;
                    break;
                }
            }
            sum = 0.0F;
            for (int j = i + 1; j < n; ++j) {
                sum += set.spacing[static_cast<std::size_t>(j - 1)];
                if (plan::axes::IsLabelled(Label(j))) {
                    d2 = sum;
                    break;
                }
            }
            LABEL1(set.c[i].x, set.c[i].y, 0.5F * sizes_.d, Label(i), set.theta, d1, d2);
        }
        // The bubbles changed the pen; the dimensions take the layer and colour that were current
        // when the command began.
        cfgSetPen(pen_.Layer(), 1, 1, pen_.Colour(), 0);
        // The overall dimension takes the larger offset and the chain sits g2 nearer; without it
        // the chain moves out to that place. With e = 10 and g2 = 8, that is 18 and 10, or the
        // chain alone at 18.
        const float chainGap = CAXISPICK.overall == 1 ? sizes_.e : sizes_.e + sizes_.g2;
        if (CAXISPICK.overall == 1) {
            DIM(set.b[0].x, set.b[0].y, set.b[n - 1].x, set.b[n - 1].y, set.side,
                sizes_.e + sizes_.g2, 0.0F, 0, 0, s_);
        }
        for (int i = 0; i + 1 < n; ++i) {
            DIM(set.b[i].x, set.b[i].y, set.b[i + 1].x, set.b[i + 1].y, set.side, chainGap, 0.0F, 0,
                0, s_);
        }
    }

    // From the first used node 15 s back to the last used node 15 s on.
    void DrawGridLine(int axis) const {
        const auto entry = plan::axes::FindAxisEntry(list_, length_, axis);
        int first = 0, last = 0;
        // HZHOUX is given no node count, so the plan's fixed limit bounds the indices into xy_.
        plan::axes::ForEachUsedNode(list_, length_, entry, zqmain::kMaxPlanNodes, [&](int node) {
            if (first == 0)
                first = node;
            else
                last = node;
        });
        // An axis with a single used node leaves last at 0 and gets no line; so do arc axes and
        // axes without an entry.
        if (first == 0 || last == 0)
            return;
        const float* a = xy_[first - 1];
        const float* b = xy_[last - 1];
        float angle = 0.0F;
        cfgLineAngle(angle, a[0], a[1], b[0], b[1]);
        const float r = angle * host::kPi / 180.0F;
        // With s_ = 100, nodes at (0, 0) and (6000, 0) give a line from x = -1500 to x = 7500.
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        cfgPolarPoint(a[0], a[1], r, -15.0F * s_, x1, y1);
        cfgPolarPoint(b[0], b[1], r, 15.0F * s_, x2, y2);
        DRAW_AXIS(x1, y1, x2, y2);
    }

    const std::int16_t* list_;
    int length_;
    const float (*xy_)[2];
    int nax_;
    const AxisLabel* labels_;
    const float (*segments_)[4];
    float s_;
    int mode_;
    int nmax_;
    // Room for picked axes: nmax held between 0 and 300, so 500 gives 300 and a negative nmax
    // gives 0.
    int capacity_;
    plan::axes::AxisSizes sizes_;
    // Captured on construction, before Run changes the layer; HZHOUX sets it again at the end.
    plan::axes::SavedPen pen_;
    int pickMode_ = 0;
    float pickDistance_ = 0.0F;
    std::vector<Picked> run_;
    Picked first_{};
    float runAngle_ = 0.0F; // degrees: the direction of the run
};

} // namespace

// Stores the values unchecked, on the dialog's own scales: 1 or 2 for the first two, 0 or 1 for
// the others.
void plan::axes::SetAxisDimChoices(int overall, int axisNumbers, int bothSides, int gridLines) {
    g_overall = overall;
    g_axisNumbers = axisNumbers;
    g_bothSides = bothSides;
    g_gridLines = gridLines;
}

void HZHOUX(const std::int16_t* list, const int& length, const float (*xy)[2], const int& nax,
            const AxisLabel* labels, const float (*segments)[4], const float& scale,
            const int& mode, const int& nmax) {
    AxisRunCommand command(list, length, xy, nax, labels, segments, scale, mode, nmax);
    command.Run();
    // Every way out of Run comes through here, so the picking lines are cleared, recording is on
    // again and the pen is put back however the user left.
    cfgClearTempGraphics();
    cfgSetEntityRecording(1);
    command.RestorePen();
}

// On equal distances the lower axis number wins, and the distance must be strictly below the
// limit. Distances 40, 12, 12 with a limit of 20 give k = 2; a limit of 12 gives 0, as does nax =
// 0.
void ZHZX(const float& pickDistance, const float& x, const float& y, const int& nax,
          const float (*segments)[4], int& k) {
    k = 0;
    float best = 0.0F;
    for (int i = 1; i <= nax; ++i) {
        const float* e = segments[i - 1];
        float d = 0.0F;
        cfgDistancePointLine(d, e[0], e[1], e[2], e[3], x, y);
        if (k == 0 || d < best) {
            best = d;
            k = i;
        }
    }
    if (k != 0 && !(best < pickDistance))
        k = 0;
}

void ZHXJDN_OLD(const float& v1, const float& v2, const float& v3, const float& v4, const float& v5,
                const float& v6, const float& v7, const float& v8, const float& v9,
                const float& v10) {
    // The host call needs a variable for its last argument; its value is dropped.
    float work = 0.0F;
    cfgDimLineChain(v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, work);
}
