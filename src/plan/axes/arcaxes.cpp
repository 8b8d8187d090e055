// Radial axes about one centre: the user picks the first and the last radial axis, drops those
// not wanted, answers two questions and drags the start radius and the dimension arc; HCZX
// draws the radial axis lines, bubbles, arc-length and angle dimensions and labels along the
// arc, and offers to redraw.
#include "host/constants.h"
#include "plan/axes/axislabels.h"

#include "drawkit/dimvars.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "plan/axes/axisparts.h"
#include "plan/axes/pickgeometry.h"
#include "rt/strcat.h"
#include "zqmain/records.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

using plan::AxisLabel;
using plan::axes::Pt;

using plan::axes::Len;

// Direction of the line from the first point to the second, in degrees: swapping the points turns
// the result by 180, and the callers correct for that.
float Angle(float x1, float y1, float x2, float y2) {
    float a = 0.0F;
    cfgLineAngle(a, x1, y1, x2, y2);
    return a;
}

// Exact comparison on purpose: ends that merely lie close together do not count as a common end.
bool SamePoint(float x1, float y1, float x2, float y2) {
    return x1 == x2 && y1 == y2;
}

// Centre and sweep of two radial axes; false for parallel axes without a common end (no
// centre: the caller's centre is left as it was).
bool CentreAndSweep(int sweepMode, const float* first, const float* last, Pt pick1, Pt pick2,
                    Pt& centre, float& a1, float& a2) {
    // These are the directions as the axes happen to be drawn, so either may still point towards
    // the centre; the picked points settle that further down.
    a1 = Angle(first[0], first[1], first[2], first[3]);
    a2 = Angle(last[0], last[1], last[2], last[3]);
    const float d = std::fabs(a1 - a2);
    // Directions within one degree of each other, or of being opposite (40 and 220), give no
    // usable intersection, so an end shared by both axes serves as the centre.
    if (d < 1.0F || std::fabs(d - 180.0F) < 1.0F) {
        bool found = false;
        // end is the index of an end's x in the segment: 0 for the first end, 2 for the second.
        for (std::size_t end = 0; end < 4 && !found; end += 2) {
            const float x = first[end], y = first[end + 1];
            if (SamePoint(x, y, last[0], last[1]) || SamePoint(x, y, last[2], last[3])) {
                centre = Pt{x, y};
                found = true;
            }
        }
        // At this point a1 and a2 already hold the plain directions; the centre alone is
        // untouched.
        if (!found)
            return false;
    } else {
        int code = 0, second = 0;
        cfgIntersectSegments(first[0], first[1], first[2], first[3], last[0], last[1], last[2],
                             last[3], 5.0F, centre.x, centre.y, code, second);
    }
    // Seen from the centre, the picked point tells on which side the user means the axis. An axis
    // drawn at 170 and picked at 350 differs by 180, so its angle becomes -10. The 15 degrees of
    // slack allow for picks beside the line.
    const float b1 = Angle(centre.x, centre.y, pick1.x, pick1.y);
    const float b2 = Angle(centre.x, centre.y, pick2.x, pick2.y);
    if (std::fabs(std::fabs(a1 - b1) - 180.0F) < 15.0F)
        a1 -= 180.0F;
    if (std::fabs(std::fabs(a2 - b2) - 180.0F) < 15.0F)
        a2 -= 180.0F;
    // Mode 0 makes the sweep run upwards from a1 to a2: 350 and 20 become 350 and 380. Any other
    // mode leaves the angles as they are, and a2 may then be the smaller one.
    if (sweepMode == 0) {
        if (a2 <= 0.0F || a2 < a1)
            a2 += 360.0F;
        // With 350 and -150 the step above has made a2 210, still below a1, so a1 drops to -10 and
        // the sweep is 220.
        if (a2 < a1)
            a1 -= 360.0F;
        // Lifting a negative a2 can overshoot by a whole turn: -170 and -150 become -170 and 210,
        // which is 380, so a1 moves to 190 and the sweep is 20 again.
        if (a2 - a1 > 360.0F)
            a1 += 360.0F;
    }
    return true;
}

// One axis of the run; axis counts from 1, as in the segment and label arrays.
struct Radial {
    int axis;
    float angle; // degrees while collecting, radians while drawing
};

// DONE leads to the next step and END leaves the command. BACK and RESTART both make Run begin a
// new pass, except that Pass itself catches a BACK from the questions.
enum class Outcome { DONE, BACK, RESTART, END };

// Negative exactly when u lies strictly between a1 and a2, whichever of them is larger; zero on a
// bound. For -10 and 50, u = 20 gives -30 * 30 = -900.
float Product(float u, float a1, float a2) {
    return (u - a2) * (u - a1);
}

// One run of the command. Each pass picks the axes, asks its questions and draws, handing its
// results on through the members. The caller's arrays are kept as pointers, not copied, so they
// must outlive the object.
class RadialCommand {
public:
    // A negative length counts as an empty list, and the three switches are on for the value 1
    // only.
    RadialCommand(int length, const std::int16_t* list, float scale, const float (*segments)[4],
                  int nax, const AxisLabel* labels, int sweepMode, int arcLengths, int angles,
                  int arcLabels, const float (*xy)[2])
        : length_(std::max(length, 0)), list_(list), s_(scale), segments_(segments), nax_(nax),
          labels_(labels), sweepMode_(sweepMode), arcLengths_(arcLengths == 1),
          angles_(angles == 1), arcLabels_(arcLabels == 1), xy_(xy) {
        // A shared setting, not a member: SetDrawingPen reads it for every dimension, so it has to
        // be set before the first pass draws.
        CDIMVARS.IDIMLAYER = 100;
        cfgGetPickSettings(pickMode_, pickDistance_);
    }

    void Run() {
        for (int pass = 0; pass < host::kMaxCursorReports; ++pass) {
            // Picking is not recorded. Draw switches recording on, so each new pass must switch it
            // off again.
            cfgSetEntityRecording(0);
            const Outcome o = Pass();
            if (o == Outcome::END)
                return;
        }
        host::ShowPrompt("弧形轴线标注的操作次数过多, 结束");
    }
    void RestorePen() const { pen_.Restore(); }

private:
    // The answer to one axis prompt. axis and at are meaningful for AXIS only; the point is kept
    // because CentreAndSweep needs it to choose the direction of the axis.
    struct Pick {
        enum Kind { AXIS, ESC, CANCEL } kind = ESC;
        int axis = 0;
        Pt at;
        static Pick Of(Kind k) {
            Pick p;
            p.kind = k;
            return p;
        }
    };
    // The four values are x and y of one end, then x and y of the other; axis must be from 1 to
    // nax_.
    const float* Segment(int axis) const { return segments_[axis - 1]; }
    void DrawAxisSegment(int axis) const {
        const float* e = Segment(axis);
        cfgDrawLine(e[0], e[1], e[2], e[3]);
    }
    // A point that hits no axis brings the prompt again; running out of tries answers CANCEL,
    // which ends the command.
    Pick AskAxis(std::string_view prompt) const {
        for (int tries = 0; tries < host::kMaxCursorReports; ++tries) {
            host::ShowPrompt(prompt);
            Pick p;
            int status = 1;
            cfgGetPoint(pickMode_, 0.0F, 0.0F, p.at.x, p.at.y, status);
            // Cancelling is tested before the status, so it wins over Esc, which merely steps
            // back.
            if (cfgIsCancelled() != 0)
                return Pick::Of(Pick::CANCEL);
            if (status != 0)
                return Pick::Of(Pick::ESC);
            ZHZX(pickDistance_, p.at.x, p.at.y, nax_, segments_, p.axis);
            if (p.axis != 0) {
                p.kind = Pick::AXIS;
                return p;
            }
        }
        return Pick::Of(Pick::CANCEL);
    }

    // Steps 2 to 16 once; RESTART and BACK begin the next pass at the picking.
    Outcome Pass() {
        const Outcome picked = PickRun();
        if (picked != Outcome::DONE)
            return picked;
        // If the rounds run out, o is still BACK and the command ends below.
        Outcome o = Outcome::BACK;
        // The arc-length point and the two questions go back and forth among themselves.
        for (int tries = 0; tries < host::kMaxCursorReports; ++tries) {
            // Only arc lengths and arc labels use the node radius, so without them the point is
            // not asked for.
            if ((arcLengths_ || arcLabels_) && (o = AskArcPoint()) != Outcome::DONE)
                return o;
            o = AskQuestions();
            if (o != Outcome::BACK)
                break;
        }
        if (o != Outcome::DONE)
            return Outcome::END;
        return Draw();
    }

    // Fills run_ with the axes to be dimensioned, in rising angle, and sets the centre and sweep.
    // Esc at the last axis returns to the first; cancelling anywhere ends the command.
    Outcome PickRun() {
        Pick first, last;
        for (;;) {
            cfgSetLayer(112);
            first = AskAxis("移光标点取起始轴线 \\");
            if (first.kind != Pick::AXIS)
                return Outcome::END;
            DrawAxisSegment(first.axis);
            bool centred = false;
            while (!centred) {
                last = AskAxis("移光标点取终止轴线 \\");
                if (last.kind == Pick::CANCEL)
                    return Outcome::END;
                if (last.kind == Pick::ESC)
                    break;
                DrawAxisSegment(last.axis);
                // Parallel axes without a common end have no centre: the last axis again.
                centred = CentreAndSweep(sweepMode_, Segment(first.axis), Segment(last.axis),
                                         first.at, last.at, centre_, a1_, a2_);
            }
            if (centred)
                break;
        }
        // The two picked axes must be in the run before gathering: the averaging of the centre
        // there counts on a size of at least 2.
        run_.assign({Radial{first.axis, a1_}, Radial{last.axis, a2_}});
        GatherRadialAxes(first.axis, last.axis);
        cfgSetLayer(100);
        for (;;) {
            const Pick p = AskAxis("移光标去掉不标的轴线 ([Esc]没有)\\");
            if (p.kind == Pick::CANCEL)
                return Outcome::END;
            if (p.kind == Pick::ESC)
                break;
            // An axis that is not in the run, or was already dropped, is ignored and the prompt
            // returns.
            const auto at = std::find_if(run_.begin(), run_.end(),
                                         [&](const Radial& r) { return r.axis == p.axis; });
            if (at == run_.end())
                continue;
            DrawAxisSegment(p.axis);
            *at = run_.back();
            // Filling the gap with the last entry upsets the order, which the sort below restores.
            run_.pop_back();
        }
        // Everything later relies on this order: neighbours in the run are neighbours on the arc,
        // and front and back bound it.
        std::stable_sort(run_.begin(), run_.end(),
                         [](const Radial& a, const Radial& b) { return a.angle < b.angle; });
        // Forgets the point of an earlier pass, so that DrawAngles does not use its radius.
        arcPointGiven_ = false;
        return Outcome::DONE;
    }

    // Adds the other axes that point at the centre and lie strictly inside the sweep, and refines
    // the centre with each one that crosses the first axis clearly enough.
    void GatherRadialAxes(int first, int last) {
        for (int i = 1; i <= nax_; ++i) {
            if (i == first || i == last)
                continue;
            const float* e = Segment(i);
            const float t = Angle(e[0], e[1], e[2], e[3]);
            const float d1 = cfgDistance(centre_.x, centre_.y, e[0], e[1]);
            const float d2 = cfgDistance(centre_.x, centre_.y, e[2], e[3]);
            // The direction is taken to the farther end, because the nearer one may coincide with
            // the centre and give none.
            const int far = d1 > d2 ? 0 : 2;
            float u = Angle(centre_.x, centre_.y, e[far], e[far + 1]);
            const float tu = std::fabs(t - u);
            // A radial axis has its own direction equal or opposite to the one seen from the
            // centre, within one degree.
            if (tu > 1.0F && std::fabs(tu - 180.0F) > 1.0F)
                continue;
            // True when both ends lie on the same side of the centre in x and in y. About (0, 0),
            // the ends (100, 50) and (300, 150) give two positive products; (-100, -50) and (300,
            // 150) give negative ones.
            const bool clear = (centre_.x - e[2]) * (centre_.x - e[0]) >= 0.0F &&
                               (centre_.y - e[3]) * (centre_.y - e[1]) >= 0.0F;
            if (clear) {
                // The sweep may start below zero, so the angle is also tried a turn lower. For a
                // sweep from -10 to 50, 355 fails but -5 fits, and the axis is kept as -5.
                const float turned = Product(u - 360.0F, a1_, a2_);
                if (Product(u, a1_, a2_) >= 0.0F && turned >= 0.0F)
                    continue;
                if (turned < 0.0F)
                    u -= 360.0F;
            } else {
                // The segment passes the centre: either of its directions may lie in the sweep.
                const float p0 = Product(u, a1_, a2_), p360 = Product(u - 360.0F, a1_, a2_);
                // For a sweep from 30 to 90 and u = 240, turning back by 180 gives 60, which lies
                // inside.
                const float pBack = Product(u - 180.0F, a1_, a2_);
                const float pOn = Product(u + 180.0F, a1_, a2_);
                if (p0 >= 0.0F && p360 >= 0.0F && pBack >= 0.0F && pOn >= 0.0F)
                    continue;
                // The first fitting direction wins and the axis enters the run once, even if both
                // of its directions lie in a wide sweep: from 0 to 270, u = 200 is kept as 20.
                if (pBack < 0.0F)
                    u -= 180.0F;
                else if (p360 < 0.0F)
                    u -= 360.0F;
                else if (pOn < 0.0F)
                    u += 180.0F;
            }
            // The two picked axes count towards the limit; the axes gathered so far stay in the
            // run.
            if (static_cast<int>(run_.size()) == plan::kMaxRadialAxes) {
                host::ShowPrompt(rt::StrCat("径向轴线超过", plan::kMaxRadialAxes, "根, 其余不标"));
                return;
            }
            DrawAxisSegment(i);
            // An axis within 5 degrees of the first one's line would cross it at a badly defined
            // point, so it joins the run without moving the centre.
            const float off = std::fabs(u - a1_);
            if (off > 5.0F && std::fabs(off - 180.0F) > 5.0F) {
                const float* f = Segment(first);
                Pt p = centre_;
                int code = 0, second = 0;
                cfgIntersectSegments(e[0], e[1], e[2], e[3], f[0], f[1], f[2], f[3], 5.0F, p.x, p.y,
                                     code, second);
                // Running mean, weighted by the size before this axis is added. With x = 100 and a
                // crossing at 106, size 2 gives 103; a next crossing at 100, size 3, gives (2 *
                // 103 + 100) / 3 = 102. Later axes are tested against the moved centre.
                const auto c = static_cast<float>(run_.size());
                centre_ =
                    Pt{((c - 1.0F) * centre_.x + p.x) / c, ((c - 1.0F) * centre_.y + p.y) / c};
            }
            run_.push_back(Radial{i, u});
        }
    }

    // R0: the radius of the listed axes' node nearest to the circle through the user's point.
    Outcome AskArcPoint() {
        for (int tries = 0; tries < host::kMaxCursorReports; ++tries) {
            host::ShowPrompt("用光标指定要标弧长的点 \\");
            Pt p;
            int status = 1;
            cfgGetPoint(pickMode_, 0.0F, 0.0F, p.x, p.y, status);
            if (cfgIsCancelled() != 0)
                return Outcome::END;
            // Esc goes back to picking the axes; cancelling ends the command.
            if (status != 0)
                return Outcome::RESTART;
            const float r = cfgDistance(centre_.x, centre_.y, p.x, p.y);
            float best = 1000000.0F;
            for (const Radial& a : run_) {
                const auto entry = plan::axes::FindAxisEntry(list_, length_, a.axis);
                plan::axes::ForEachNode(list_, length_, entry, zqmain::kMaxPlanNodes, [&](int n) {
                    const float rn =
                        cfgDistance(centre_.x, centre_.y, xy_[n - 1][0], xy_[n - 1][1]);
                    if (std::fabs(rn - r) < best) {
                        // Both values must change together: r0_ is the node's own radius, not the
                        // cursor's. A cursor at 5030 with nodes at 4800 and 5000 gives best 30 and
                        // r0_ 5000.
                        best = std::fabs(rn - r);
                        r0_ = rn;
                    }
                });
            }
            // The tolerance grows with the scale: at 100 the nearest node may be up to 500 off the
            // circle, otherwise the point is asked for again.
            if (best <= 5.0F * s_) {
                // The radius of the cursor itself is kept apart from r0_; DrawAngles passes it on.
                arcPoint_ = r;
                arcPointGiven_ = true;
                return Outcome::DONE;
            }
        }
        return Outcome::END;
    }

    // The two questions; BACK to the arc-length point (or the first question again).
    Outcome AskQuestions() {
        const struct {
            std::string_view text;
            int* answer;
        } questions[] = {{"是否画总尺寸线? (是1/否0) <1> \\", &overall_},
                         {"是否标轴线号? (是1/否0) <1> \\", &numbers_}};
        // q moves on only after an answer; stepping back from the second question returns to the
        // first.
        for (std::size_t q = 0; q < 2;) {
            // Starts at the default named in the prompt. Status 10 stores 1 without reading it,
            // and since Draw compares with 1, any other number means no.
            float value = 1.0F;
            int status = 1;
            const auto& question = questions[q];
            cfgAskNumbers(question.text.data(), static_cast<int>(question.text.size()), 1, &value,
                          status);
            if (cfgIsCancelled() != 0)
                return Outcome::END;
            if (status == 1 || status == 2) {
                if (q == 0 && (arcLengths_ || arcLabels_))
                    return Outcome::BACK;
                q = 0;
                continue;
            }
            *question.answer = status == 10 ? 1 : static_cast<int>(value);
            ++q;
        }
        return Outcome::DONE;
    }

    // A radius dragged about the centre: false when the user cancelled; esc tells Esc.
    bool Radius(std::string_view prompt, int companion, float& radius, bool& esc) const {
        host::ShowPrompt(prompt);
        int status = 2;
        // JHDC works in degrees and takes the ends of the sorted run as the ends of the arc.
        JHDC(centre_.x, centre_.y, run_.front().angle, run_.back().angle, s_, companion, radius,
             status);
        if (cfgIsCancelled() != 0)
            return false;
        esc = status != 0;
        return true;
    }

    // The dimension arcs, dimensions, bubbles and labels go on the dimension layer (which the
    // command sets up), whatever layer was current: never on layer "0".
    void SetDrawingPen() const { cfgSetPen(CDIMVARS.IDIMLAYER, 1, 1, pen_.Colour(), 0); }

    // Asks for both radii first, with recording off, then draws everything from r1, r2 and the
    // run. Only a wanted redraw, or stepping back, leads to another pass.
    Outcome Draw() {
        for (const Radial& a : run_)
            DrawAxisSegment(a.axis);
        float r1 = r0_ > 0.0F ? r0_ : 8.0F * s_;
        bool esc = false;
        if (!Radius("用光标指定起始画位置 ([Esc]则起始点为圆心) \\", 0, r1, esc))
            return Outcome::END;
        // Almost the centre, but not quite zero, so the radial lines keep a start of their own.
        if (esc)
            r1 = 0.1F;
        float r2 = r0_ > 0.0F ? r0_ : 8.0F * s_;
        // overall_ doubles as the companion switch, so the user also sees the overall arc 7 * s
        // further out while dragging.
        if (!Radius("用光标指定尺寸线位置 \\", overall_, r2, esc))
            return Outcome::END;
        if (esc)
            return Outcome::BACK;
        // Everything beyond the dimension arc is offset away from the start radius: outwards
        // normally, inwards when the arc was placed inside the start.
        const float sgn = r2 < r1 ? -1.0F : 1.0F;
        const float s = s_;
        const Pt c = centre_;
        const float firstDeg = run_.front().angle, lastDeg = run_.back().angle;

        cfgCancelCommand();
        cfgSetEntityRecording(1);
        SetDrawingPen();
        if (arcLengths_ || arcLabels_) {
            cfgDrawArc(c.x, c.y, r2, firstDeg, lastDeg);
            if (overall_ == 1)
                cfgDrawArc(c.x, c.y, r2 + 7.0F * s * sgn, firstDeg, lastDeg);
        }
        // The run keeps its degrees for cfgDrawArc and JHDC; the radians go into a parallel list
        // with the same indices.
        std::vector<float> a;
        for (const Radial& r : run_)
            a.push_back(r.angle / host::kDegreesPerRadian);
        const std::size_t n = a.size();
        // With s = 100, r1 = 2000, r2 = 6000 and the overall arc, that arc is at 6700 and the
        // lines end at 7500. For r1 = 6000 and r2 = 4000 the figures are 3300 and 2500.
        const float outer = r2 + (overall_ == 1 ? 15.0F : 8.0F) * s * sgn;
        std::vector<float> arc(n, 0.0F);
        float total = 0.0F;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            // Angle in radians times the node radius: 30 degrees at 6000 give about 3142. The last
            // entry has no right-hand neighbour and stays 0.
            arc[i] = std::fabs(a[i + 1] - a[i]) * r0_;
            total += arc[i];
        }
        // The radial lines are axes: on the axis layer, as every axis of the plan. An axis
        // through the overall arc length's number is broken there.
        const Band band =
            overall_ == 1 && arcLengths_ && total > 0.01F
                ? OverallNumberBand(a.front(), a.back(), r1 < r2 ? r2 + 7.0F * s : r2 - 7.0F * s,
                                    std::llround(total))
                : Band{};
        DrawRadials(a, r1, outer, band);
        if (numbers_ == 1) {
            // Lies 4.5 * s beyond the line's end (15 + 4.5 or 8 + 4.5), the same size that is
            // handed to LABEL1.
            const float at = r2 + (overall_ == 1 ? 19.5F : 12.5F) * s * sgn;
            for (std::size_t i = 0; i < n; ++i) {
                const char* label = labels_[run_[i].axis - 1];
                // Axes with a blank label get no bubble.
                if (cfgTrimmedLength(label, 5) == 0)
                    continue;
                LABEL1(c.x + at * std::cos(a[i]), c.y + at * std::sin(a[i]), 4.5F * s, label, a[i],
                       i > 0 ? arc[i - 1] : 0.0F, i + 1 < n ? arc[i] : 0.0F);
            }
        }
        if (arcLengths_)
            DrawArcLengths(a, arc, total, r1, r2);
        if (angles_) {
            if (const Outcome o = DrawAngles(a); o != Outcome::DONE)
                return o;
        }
        if (arcLabels_) {
            const float r = std::max(r1, r2);
            for (float t : a)
                cfgDrawAxisLabel(t, c.x, c.y, r, r0_, s);
        }
        float again = 0.0F;
        int status = 1;
        const std::string_view redraw = "是否重画? (是1/否0) <0> \\";
        cfgAskNumbers(redraw.data(), static_cast<int>(redraw.size()), 1, &again, status);
        // Only a typed 1 redraws. The drawing is undone first, since the next pass draws
        // everything anew.
        if (status == 0 && again == 1.0F) {
            cfgUndo();
            return Outcome::RESTART;
        }
        return Outcome::END;
    }

    // Where an arc dimension's number stands, as the host places it: centred on the arc's
    // middle angle, from a quarter of its height outside the arc to one and a quarter, 0.7 of
    // its height a character. Widened by a quarter height all round.
    struct Band {
        // While off, as in a default Band, Meets is false for any axis and the radial lines stay
        // whole.
        bool on = false;
        float mid = 0.0F, halfAngle = 0.0F, r0 = 0.0F, r1 = 0.0F, margin = 0.0F;
        bool Meets(float angle, float lo, float hi) const {
            if (!on || r1 <= lo || r0 >= hi)
                return false;
            // remainder brings the difference into -pi to pi, so 6.2 and a middle of 0.1 are 0.18
            // apart, not 6.1.
            const float d = std::remainder(angle - mid, 2.0F * host::kPi);
            return std::fabs(d) <= halfAngle;
        }
    };
    // With s = 100, radius 7000 and value 12566: h = 350, margin 87.5, radii 7000 to 7525, and
    // half the width is 0.5 * 5 * 0.7 * 350 + 87.5 = 700, so halfAngle is 0.1.
    Band OverallNumberBand(float first, float last, float radius, long long value) const {
        Band b;
        const float h = 3.5F * std::max(std::fabs(s_), 1e-3F);
        float sweep = last - first;
        if (sweep < 0.0F)
            sweep += 2.0F * host::kPi;
        const auto digits = static_cast<float>(rt::StrCat(value).size());
        b.on = radius > 0.0F;
        b.mid = first + 0.5F * sweep;
        b.margin = 0.25F * h;
        b.r0 = radius;
        b.r1 = radius + 1.5F * h;
        // The lower limit of 1 keeps the division defined for a tiny or negative radius.
        b.halfAngle = (0.5F * digits * 0.7F * h + b.margin) / std::max(radius, 1.0F);
        return b;
    }

    // The radial axes from r1 to outer, broken where the overall number's band crosses them.
    void DrawRadials(const std::vector<float>& a, float r1, float outer, const Band& band) const {
        const Pt c = centre_;
        for (float t : a) {
            // outer is below r1 when the dimension arc lies inside the start, and the band test
            // needs ordered radii.
            const float lo = std::min(r1, outer), hi = std::max(r1, outer);
            auto radial = [&](float from, float to) {
                DRAW_AXIS(c.x + from * std::cos(t), c.y + from * std::sin(t),
                          c.x + to * std::cos(t), c.y + to * std::sin(t));
            };
            if (!band.Meets(t, lo, hi)) {
                radial(r1, outer);
                continue;
            }
            // Pieces no longer than the margin are dropped as stubs. A line from 2000 to 7500 with
            // a band from 6700 to 7225 and margin 87.5 is drawn as 2000 to 6700 and 7225 to 7500.
            if (band.r0 - lo > band.margin)
                radial(lo, band.r0);
            if (hi - band.r1 > band.margin)
                radial(band.r1, hi);
        }
    }

    // The angles between the axes on an arc the user places; DONE when drawn.
    Outcome DrawAngles(const std::vector<float>& a) const {
        const float s = s_;
        const Pt c = centre_;
        float r4 = 8.0F * s;
        host::ShowPrompt("用指定角度标注位置 \\");
        int status = 2;
        JHDC(c.x, c.y, run_.front().angle, run_.back().angle, s, 0, r4, status);
        if (cfgIsCancelled() != 0)
            return Outcome::END;
        if (status != 0)
            return Outcome::BACK;
        // Without an arc-length point in this pass the dimension carries R4.
        const float first = arcPointGiven_ ? arcPoint_ : r4;
        for (std::size_t i = 0; i + 1 < a.size(); ++i) {
            // Axes at the same angle enclose nothing to dimension.
            if (a[i] == a[i + 1])
                continue;
            // The arc takes degrees from the run and the dimension takes radians from a; both
            // lists share their indices.
            cfgDrawArc(c.x, c.y, r4, run_[i].angle, run_[i + 1].angle);
            cfgDrawAxisDim(first, a[i], a[i + 1], c.x, c.y, r4 + s, s, 1);
        }
        return Outcome::DONE;
    }

    // Draws the overall dimension, then the chain at r2, with a bubble at each axis that begins a
    // part. exact holds one entry per axis, the last being 0.
    void DrawArcLengths(const std::vector<float>& a, const std::vector<float>& exact, float total,
                        float r1, float r2) const {
        const Pt c = centre_;
        const float s = s_;
        const std::size_t n = a.size();
        // The chain's parts as printed add up to its overall as printed.
        const std::vector<float> arc = plan::axes::WholeParts(exact);
        // Rounded just as Draw rounds it for the number band, so the gap in the axes fits the
        // printed digits.
        total = static_cast<float>(std::llround(total));
        SetDrawingPen();
        if (overall_ == 1) {
            const float r3 = r1 < r2 ? r2 + 7.0F * s : r2 - 7.0F * s;
            if (total > 0.01F)
                cfgDrawAxisDim(total, a.front(), a.back(), c.x, c.y, r3, s, 0);
            SetDrawingPen();
            cfgDrawAxisBubble(c.x, c.y, r3, a.front(), s);
            cfgDrawAxisBubble(c.x, c.y, r3, a.back(), s);
        }
        for (std::size_t i = 0; i + 1 < n; ++i) {
            // A part rounded to 0 gets neither a dimension here nor a bubble in the loop below, so
            // axes that nearly coincide share one bubble.
            if (arc[i] <= 0.01F)
                continue;
            SetDrawingPen();
            cfgDrawAxisDim(arc[i], a[i], a[i + 1], c.x, c.y, r2, s, 0);
        }
        SetDrawingPen();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (arc[i] > 0.0F)
                cfgDrawAxisBubble(c.x, c.y, r2, a[i], s);
        }
        // The last axis begins no part, so its bubble is drawn separately.
        cfgDrawAxisBubble(c.x, c.y, r2, a.back(), s);
    }

    int length_;
    // Axis list in which AskArcPoint looks up the nodes of each axis; length_ is its length.
    const std::int16_t* list_;
    float s_;
    const float (*segments_)[4];
    int nax_;
    const AxisLabel* labels_;
    int sweepMode_;
    bool arcLengths_, angles_, arcLabels_;
    // Node coordinates; node numbers count from 1, hence the n - 1 at the lookup.
    const float (*xy_)[2];
    plan::axes::SavedPen pen_;
    int pickMode_ = 0;
    float pickDistance_ = 0.0F;
    // Set from the two picked axes, then refined by GatherRadialAxes; all radii are measured from
    // here.
    Pt centre_;
    float a1_ = 0.0F, a2_ = 0.0F;
    std::vector<Radial> run_;
    // Node radius that turns angles into arc lengths; while it is 0, Draw starts its radii from 8
    // * s_.
    float r0_ = 0.0F;
    float arcPoint_ = 0.0F;
    bool arcPointGiven_ = false;
    int overall_ = 1, numbers_ = 1;
};

} // namespace

// The result of CentreAndSweep is dropped: for parallel axes without a common end, cx and cy keep
// the caller's values while a1 and a2 are still overwritten.
void QIUYX(const int& sweepMode, const float* first, const float* last, const float& x1,
           const float& y1, const float& x2, const float& y2, float& cx, float& cy, float& a1,
           float& a2) {
    Pt centre{cx, cy};
    CentreAndSweep(sweepMode, first, last, Pt{x1, y1}, Pt{x2, y2}, centre, a1, a2);
    cx = centre.x;
    cy = centre.y;
}

// Drags an arc about the centre until the user accepts (status 0) or gives up (status 1). radius
// is both the starting value and the result, and follows the cursor, so after giving up it may
// differ from what was passed in.
void JHDC(const float& cx, const float& cy, const float& a1, const float& a2, const float& scale,
          const int& companion, float& radius, int& status) {
    const plan::axes::SavedPen pen;
    cfgSetXorMode(1);
    cfgSetLayer(114);
    status = 2;
    const float further = 7.0F * scale;
    // Drawing the same arcs twice in XOR mode removes them, so radius must not change between the
    // two calls in one round.
    auto arcs = [&] {
        cfgDrawArc(cx, cy, radius, a1, a2);
        if (companion == 1)
            cfgDrawArc(cx, cy, radius + further, a1, a2);
    };
    for (int reports = 0; status != 0 && status != 1; ++reports) {
        if (reports == host::kMaxCursorReports) {
            host::ShowPrompt("光标移动次数过多, 放弃定位");
            status = 1;
            break;
        }
        arcs();
        Pt cursor{cx, cy};
        status = 2;
        cfgDragRubberBand(0, cx, cy, cursor.x, cursor.y, status);
        arcs(); // drawn again, which takes them away
        // Cancelling during a mere movement would otherwise keep the loop going.
        if (cfgIsCancelled() != 0 && status == 2)
            status = 1;
        // Status 2 is a movement: the next round draws the arc through the new cursor position.
        if (status == 0 || status == 2)
            radius = cfgDistance(cx, cy, cursor.x, cursor.y);
    }
    cfgSetXorMode(0);
    pen.Restore();
}

void HCZX(const int& length, const std::int16_t* list, const float& scale,
          const float (*segments)[4], const int& nax, const AxisLabel* labels, const int& sweepMode,
          const int& arcLengths, const int& angles, const int& arcLabels, const float (*xy)[2]) {
    RadialCommand command(length, list, scale, segments, nax, labels, sweepMode, arcLengths, angles,
                          arcLabels, xy);
    // Run returns here on every outcome, so the clean-up below also covers a cancelled command;
    // recording may still be off from the picking.
    command.Run();
    cfgClearTempGraphics();
    cfgSetEntityRecording(1);
    command.RestorePen();
}
