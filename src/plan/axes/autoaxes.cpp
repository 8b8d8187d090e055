// Automatic axis labelling: DRAXI labels one orthogonal group of the plan's axes per call (the
// groups in turn), DRAXI_L one given set of axes along x and y. Both draw, for each direction,
// the axis lines, the bubbles at the chosen ends, and on each labelled end the chain between
// neighbouring labelled axes and the overall dimension.
#include "host/constants.h"
#include "plan/axes/axislabels.h"

#include "drawkit/dimensions.h"
#include "drawkit/dimvars.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "plan/axes/axisparts.h"
#include "plan/axes/pickgeometry.h"
#include "rt/strcat.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

using plan::AxisLabel;
using plan::SideLabels;

using plan::axes::IsLabelled;
constexpr int kMarkerLayer = 306;

using plan::axes::Len;

// The group DRAXI labels next.
int g_nextGroup = 1;

struct AxisData {
    const std::int16_t* list;
    int length;
    const float (*xy)[2];
    int nodes;
};

// One direction of a set: its row and its side labels.
struct Row {
    int count;
    const int* axes;
    const float* positions;
    const SideLabels* sides;
    int sidesArg; // 1 the first end, 2 the second, 3 both, 0 none
    bool horizontal;
};

bool FirstEndOn(int sides) {
    return sides == 1 || sides == 3;
}
bool SecondEndOn(int sides) {
    return sides == 2 || sides == 3;
}

// How one routine lays out a direction; "along" runs with the axes, "across" between them.
struct Layout {
    bool library;   // DRAXI: DIM, LABEL1, DRAW_AXIS with leaders; DRAXI_L: DIM_NEF, no leaders
    int minUsed;    // fewer used axes draw nothing
    bool allAxes;   // every listed axis is tested, labelled or not
    float lower;    // how far the range moves out at a labelled end
    float chain[2]; // the chains' distance inwards from the two ends of the range
    float overall[2];
    float ext[2]; // ext of the dimensions at the two ends
    float gap;
    float radius;
    float scale;
    float direction; // degrees of the group; drawn points turn back by it
};

class DirectionLabeller {
public:
    DirectionLabeller(const AxisData& data, const Row& row, const Layout& layout)
        : data_(data), row_(row), l_(layout) {}

    // Draws the direction when enough axes are used; onStart runs first. Answers whether it did.
    bool Run(const std::function<void()>& onStart) {
        const int n = std::min(row_.count, plan::kMaxRowEntries);
        float lo = 10000000.0F, hi = -10000000.0F;
        int used = 0;
        for (int j = 0; j < n; ++j) {
            range_[j] = {10000000.0F, -10000000.0F};
            used_[j] = false;
            const bool tested =
                l_.allAxes || IsLabelled(row_.sides[j][0]) || IsLabelled(row_.sides[j][1]);
            if (!tested)
                continue;
            const auto entry = plan::axes::FindAxisEntry(data_.list, data_.length, row_.axes[j]);
            plan::axes::ForEachUsedNode(data_.list, data_.length, entry, data_.nodes,
                                        [&](int node) {
                                            const float v = Along(node);
                                            used_[j] = true;
                                            range_[j][0] = std::min(range_[j][0], v);
                                            range_[j][1] = std::max(range_[j][1], v);
                                            lo = std::min(lo, v);
                                            hi = std::max(hi, v);
                                        });
            used += used_[j] ? 1 : 0;
        }
        if (used < l_.minUsed)
            return false;
        onStart();
        if (FirstEndOn(row_.sidesArg))
            lo -= l_.lower;
        if (SecondEndOn(row_.sidesArg))
            hi += l_.lower;
        const std::array<float, 2> at = {lo + l_.overall[0], hi - l_.overall[1]};
        if (l_.library) {
            for (int e = 0; e < 2; ++e)
                overallText_[e] = OverallTextBox(n, e, at[e]);
        }
        DrawAxes(n, lo, hi);
        if (lo < 5000000.0F && FirstEndOn(row_.sidesArg))
            Dim(acrossMin_[0], at[0], acrossMax_[0], at[0], l_.ext[0]);
        if (hi > -5000000.0F && SecondEndOn(row_.sidesArg))
            Dim(acrossMin_[1], at[1], acrossMax_[1], at[1], l_.ext[1]);
        return true;
    }

private:
    float Along(int node) const {
        return row_.horizontal ? data_.xy[node - 1][0] : data_.xy[node - 1][1];
    }
    // A point of the direction's frame in plan coordinates.
    void ToPlan(float across, float along, float& x, float& y) const {
        const float gx = row_.horizontal ? along : across;
        const float gy = row_.horizontal ? across : along;
        TRANS_XY(gx, gy, -l_.direction, x, y);
    }
    void Line(float across1, float along1, float across2, float along2, bool axis) const {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        ToPlan(across1, along1, x1, y1);
        ToPlan(across2, along2, x2, y2);
        if (axis && l_.library)
            DRAW_AXIS(x1, y1, x2, y2);
        else if (axis)
            DRAW_AXIS_L(x1, y1, x2, y2);
        else
            cfgDrawLine(x1, y1, x2, y2);
    }
    // Where the overall dimension's number at end e stands, in the direction's frame: across
    // from lo to hi, along from a0 to a1 (a band from the dimension line out past the text).
    struct TextBox {
        bool on = false;
        float lo = 0.0F, hi = 0.0F, a0 = 0.0F, a1 = 0.0F;
        float margin = 0.0F;
    };
    // The box of the overall number that the dimension measured at `at` will carry between the
    // labelled axes of end e, as the host places it: centred, on the left of its reading direction,
    // a quarter of its height off the line. A quarter height of margin all round.
    TextBox OverallTextBox(int n, int e, float at) const {
        TextBox box;
        float lo = 1000000.0F, hi = -1000000.0F;
        for (int j = 0; j < n; ++j) {
            if (used_[j] && IsLabelled(row_.sides[j][e])) {
                lo = std::min(lo, row_.positions[j]);
                hi = std::max(hi, row_.positions[j]);
            }
        }
        if (lo >= hi)
            return box;
        if (std::fabs(CDIMVARS.DIMTXTH) < 0.005F)
            RDDIMVARS();
        const float s = std::fabs(l_.scale);
        const float h =
            std::fabs(CDIMVARS.DIMTXTH > 0.0F ? CDIMVARS.DIMTXTH * s : CDIMVARS.DIMTXTH);
        const float w =
            std::fabs(CDIMVARS.DIMTXTW > 0.0F ? CDIMVARS.DIMTXTW * s : CDIMVARS.DIMTXTW);
        const auto digits = static_cast<float>(rt::StrCat(std::lround(hi - lo)).size());
        // The dimension line stands |ext| + |gap| off the measured points, on the left of the
        // direction from the first to the second when ext > 0; the text on the left of the line
        // read left to right or upwards.
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0, ux = 0, uy = 0;
        ToPlan(lo, at, x1, y1);
        ToPlan(hi, at, x2, y2);
        ToPlan(lo, at + 1.0F, ux, uy);
        ux -= x1;
        uy -= y1;
        const float len = std::hypot(x2 - x1, y2 - y1);
        float dx = (x2 - x1) / len, dy = (y2 - y1) / len;
        const float offset = std::fabs(l_.ext[e]) + std::fabs(l_.gap);
        const float line = at + (l_.ext[e] > 0.0F ? offset : -offset) * (-dy * ux + dx * uy);
        if (dx < -1e-4F || (dx <= 1e-4F && dy < 0.0F)) {
            dx = -dx;
            dy = -dy;
        }
        const float side = (-dy * ux + dx * uy) >= 0.0F ? 1.0F : -1.0F;
        const float half = 0.5F * digits * w + 0.25F * h;
        const float mid = 0.5F * (lo + hi);
        box.on = true;
        box.margin = 0.25F * h;
        box.lo = mid - half;
        box.hi = mid + half;
        box.a0 = std::min(line, line + side * 1.5F * h);
        box.a1 = std::max(line, line + side * 1.5F * h);
        return box;
    }
    // A bubble's leader from along1 to along2 on the axis at X, broken where it would run
    // through the overall number of end e.
    void Leader(float X, float along1, float along2, int e) const {
        const TextBox& t = overallText_[e];
        const float lo = std::min(along1, along2), hi = std::max(along1, along2);
        if (!t.on || X < t.lo || X > t.hi || t.a1 <= lo || t.a0 >= hi) {
            Line(X, along1, X, along2, false);
            return;
        }
        // A stub shorter than the text's margin is left out: it would read as a stray tick.
        const float stub = t.margin;
        if (t.a0 - lo > stub)
            Line(X, lo, X, t.a0, false);
        if (hi - t.a1 > stub)
            Line(X, t.a1, X, hi, false);
    }
    void Dim(float across1, float along1, float across2, float along2, float ext) const {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        ToPlan(across1, along1, x1, y1);
        ToPlan(across2, along2, x2, y2);
        if (l_.library)
            DIM(x1, y1, x2, y2, ext, l_.gap, 0.0F, 0, 0, l_.scale);
        else
            DIM_NEF(x1, y1, x2, y2, ext, l_.gap, 0.0F, 0, 0, l_.scale);
    }
    void Bubble(float across, float along, const char* label, float d1, float d2) const {
        float x = 0, y = 0;
        ToPlan(across, along, x, y);
        const float shift = row_.horizontal ? host::kHalfPiSixPlaces : 0.0F;
        if (l_.library)
            LABEL1(x, y, l_.radius, label, shift, d1, d2);
        else
            LABEL1_L(x, y, l_.radius, label, shift, d1, d2);
    }
    // The distances to the neighbours a bubble keeps clear of, at end e (0 or 1).
    void Spacing(int j, int n, int e, float& d1, float& d2) const {
        if (l_.library) {
            GETLABELAXISSPAC(j + 1, row_.sides, e + 1, row_.positions, n, d1, d2);
            return;
        }
        d1 = j > 0 ? row_.positions[j] - row_.positions[j - 1] : 0.0F;
        d2 = j + 1 < n ? row_.positions[j + 1] - row_.positions[j] : 0.0F;
    }

    void DrawAxes(int n, float lo, float hi) {
        const float s = l_.scale;
        const std::array<float, 2> end = {lo, hi};
        const std::array<float, 2> out = {-1.0F, 1.0F}; // outwards at each end
        std::array<float, 2> last = {0.0F, 0.0F};       // the last labelled axis at each end
        std::array<float, 2> previous = {0.0F, 0.0F};
        std::array<bool, 2> chained = {false, false};
        for (int j = 0; j < n; ++j) {
            const std::array<bool, 2> lab = {IsLabelled(row_.sides[j][0]),
                                             IsLabelled(row_.sides[j][1])};
            if (!used_[j] || (!lab[0] && !lab[1]))
                continue;
            const float X = row_.positions[j];
            std::array<float, 2> reach{};
            for (int e = 0; e < 2; ++e) {
                if (lab[e]) {
                    acrossMin_[e] = std::min(acrossMin_[e], X);
                    acrossMax_[e] = std::max(acrossMax_[e], X);
                    last[e] = X;
                }
                reach[e] = lab[e] ? end[e] : range_[j][e] + out[e] * 9.0F * s;
            }
            if (l_.library) {
                std::array<float, 2> from{};
                for (int e = 0; e < 2; ++e)
                    from[e] = lab[e] ? end[e] - out[e] * 12.0F * s : reach[e] + out[e] * 9.0F * s;
                Line(X, from[0], X, from[1], true);
                SETLAYERBYNAME("轴线标注", Len("轴线标注"));
                for (int e = 0; e < 2; ++e) {
                    if (lab[e])
                        Leader(X, from[e], reach[e], e);
                }
            } else {
                Line(X, reach[0], X, reach[1], true);
                SETLAYERBYNAME("轴线标注", Len("轴线标注"));
            }
            for (int e = 0; e < 2; ++e) {
                float d1 = 0.0F, d2 = 0.0F;
                Spacing(j, n, e, d1, d2);
                if (!lab[e])
                    continue;
                const float at = end[e] - out[e] * l_.chain[e];
                if (chained[e])
                    Dim(previous[e], at, last[e], at, l_.ext[e]);
                Bubble(X, end[e] + out[e] * l_.radius, row_.sides[j][e], d1, d2);
            }
            for (int e = 0; e < 2; ++e) {
                chained[e] = chained[e] || lab[e];
                previous[e] = last[e];
            }
        }
    }

    const AxisData& data_;
    const Row& row_;
    const Layout& l_;
    std::array<std::array<float, 2>, plan::kMaxRowEntries> range_{};
    std::array<bool, plan::kMaxRowEntries> used_{};
    std::array<float, 2> acrossMin_ = {1000000.0F, 1000000.0F};
    std::array<float, 2> acrossMax_ = {-1000000.0F, -1000000.0F};
    std::array<TextBox, 2> overallText_{};
};

// Side labels of a row: both ends, or the ends the sides argument names, take the axis label;
// all blank for a row of one axis.
void FillSideLabels(int count, const int* axes, const AxisLabel* labels, int nax, int sidesArg,
                    SideLabels* sides) {
    std::memset(sides, ' ', sizeof(SideLabels) * plan::kMaxRowEntries);
    if (count <= 1)
        return;
    for (int i = 0; i < std::min(count, plan::kMaxRowEntries); ++i) {
        if (axes[i] < 1 || axes[i] > nax)
            continue;
        if (FirstEndOn(sidesArg))
            std::memcpy(sides[i][0], labels[axes[i] - 1], 5);
        if (SecondEndOn(sidesArg))
            std::memcpy(sides[i][1], labels[axes[i] - 1], 5);
    }
}

// Used axes of a row whose side labels are not blank; every used node extends the box.
int CountUsed(const AxisData& data, int count, const int* axes, const SideLabels* sides,
              std::array<float, 4>& box) {
    int used = 0;
    for (int i = 0; i < std::min(count, plan::kMaxRowEntries); ++i) {
        if (!IsLabelled(sides[i][0]) && !IsLabelled(sides[i][1]))
            continue;
        bool any = false;
        const auto entry = plan::axes::FindAxisEntry(data.list, data.length, axes[i]);
        plan::axes::ForEachUsedNode(data.list, data.length, entry, data.nodes, [&](int node) {
            any = true;
            box[0] = std::min(box[0], data.xy[node - 1][0]);
            box[1] = std::max(box[1], data.xy[node - 1][0]);
            box[2] = std::min(box[2], data.xy[node - 1][1]);
            box[3] = std::max(box[3], data.xy[node - 1][1]);
        });
        used += any ? 1 : 0;
    }
    return used;
}

void ShowGroupPrompt(const std::string& text) {
    cfgClearPrompt();
    host::ShowPrompt(text);
}

int SidesFromWords(int first, int second) {
    if (first == 1 && second == 1)
        return 3;
    if (first == 1)
        return 1;
    return second == 1 ? 2 : 0;
}

} // namespace

void RUNAUTOAXISDLG(int* /*words*/, int& /*allAxes*/, int& /*cancel*/) {}

namespace {

// The dialog's words: the ends labelled of each direction, the group to label and the groups
// marked. False when the user cancelled. A remembered group past the marked ones (the plan
// changed) starts again at group 1.
bool AskGroup(int sidesV, int sidesH, int marked, std::array<int, 6>& words, int& allAxes) {
    words = {FirstEndOn(sidesV) ? 1 : 0,
             SecondEndOn(sidesV) ? 1 : 0,
             FirstEndOn(sidesH) ? 1 : 0,
             SecondEndOn(sidesH) ? 1 : 0,
             g_nextGroup,
             marked};
    int cancel = 0;
    for (;;) {
        RUNAUTOAXISDLG(words.data(), allAxes, cancel);
        if (cancel != 0)
            return false;
        if (words[4] >= 1 && words[4] <= marked)
            return true;
        words[4] = 1;
    }
}

} // namespace

void DRAXI(const std::int16_t* list, const int& length, float* positionsV, float* positionsH,
           SideLabels* sideLabelsV, SideLabels* sideLabelsH, const AxisLabel* labels, int* axesV,
           int* axesH, float (*xy)[2], const float& scale, int& countV, float& extension,
           int& sidesV, int& countH, int& sidesH, float (*segments)[4], const int& nax,
           const int& nodes) {
    const float s = scale;
    int allAxes = 0;
    plan::axes::AxisSizes z = plan::axes::ReadAxisSizes(s);
    z.e *= 2.0F;
    float w = 0.0F, h = 0.0F;
    GETTEXTSIZEBYNAME("轴线号", Len("轴线号"), w, h, s);
    const int points = std::clamp(nodes, 0, zqmain::kMaxPlanNodes);
    const AxisData data{list, std::max(length, 0), xy, points};

    AXIS_GROUP(nax, segments);
    cfgSetEntityRecording(0);
    std::array<int, plan::kMaxMarkedGroups + 1> display{};
    int marked = 0;
    for (int g = 1; g <= CAXISGROUP.count; ++g) {
        const float direction = CAXISGROUP.direction[g - 1];
        TRANS_AXI_XY(direction, nax, segments, points, xy);
        AABB_NEW(g, nax, segments, axesV, axesH, positionsV, positionsH, countV, countH);
        TRANS_AXI_XY(-direction, nax, segments, points, xy);
        std::array<float, 4> box = {1000000.0F, -1000000.0F, 10000000.0F, -10000000.0F};
        FillSideLabels(countV, axesV, labels, nax, 3, sideLabelsV);
        FillSideLabels(countH, axesH, labels, nax, 3, sideLabelsH);
        int used = CountUsed(data, countV, axesV, sideLabelsV, box);
        if (used < 2)
            used = CountUsed(data, countH, axesH, sideLabelsH, box);
        if (used < 2)
            continue;
        display[static_cast<std::size_t>(g)] = ++marked;
        const float cx = 0.5F * (box[0] + box[1]), cy = 0.5F * (box[2] + box[3]);
        cfgSetLayer(kMarkerLayer);
        cfgDrawCircle(cx, cy, 4.0F * z.d);
        const std::string text = plan::axes::TwoDigits(marked) + "组";
        cfgDrawText(4, text.data(), 4, cx, cy, 5.0F * w, 5.0F * h, 2, 2, 0.0F);
    }
    if (marked == 0) {
        cfgSetEntityRecording(1);
        return;
    }
    if (marked == 1) {
        cfgRedraw();
    } else {
        ShowGroupPrompt(rt::StrCat("共有", plan::axes::TwoDigits(marked),
                                   "组正交轴线，每执行一次自动轴线，程序依次标注其中一组!"));
    }
    cfgSetEntityRecording(1);

    std::array<int, 6> words{};
    if (!AskGroup(sidesV, sidesH, marked, words, allAxes))
        return;
    g_nextGroup = words[4];
    sidesV = SidesFromWords(words[0], words[1]);
    sidesH = SidesFromWords(words[2], words[3]);
    extension = 45.0F * s;

    int g = 1;
    while (g <= CAXISGROUP.count && display[static_cast<std::size_t>(g)] != g_nextGroup)
        ++g;
    if (g <= CAXISGROUP.count) {
        const float direction = CAXISGROUP.direction[g - 1];
        TRANS_AXI_XY(direction, nax, segments, points, xy);
        AABB_NEW(g, nax, segments, axesV, axesH, positionsV, positionsH, countV, countH);
        FillSideLabels(countV, axesV, labels, nax, sidesV, sideLabelsV);
        FillSideLabels(countH, axesH, labels, nax, sidesH, sideLabelsH);
        CDIMVARS.IDIMLAYER = 100;
        bool labelled = false;
        const std::string labelling =
            rt::StrCat("共有", plan::axes::TwoDigits(marked), "组正交轴线，正在标注第",
                       plan::axes::TwoDigits(g_nextGroup), "组!");
        const float near = z.g1 + z.e, far = z.g1 + z.g2 + z.e;
        Layout layout{true,          2,   allAxes == 1, 45.0F * s, {far, far}, {near, near},
                      {-0.1F, 0.1F}, z.e, 0.5F * z.d,   s,         direction};
        const Row vertical{countV, axesV, positionsV, sideLabelsV, sidesV, false};
        DirectionLabeller(data, vertical, layout).Run([&] {
            labelled = true;
            cfgClearPrompt();
            if (marked > 1)
                host::ShowPrompt(labelling);
        });
        layout.ext[0] = 0.1F;
        layout.ext[1] = -0.1F;
        const Row horizontal{countH, axesH, positionsH, sideLabelsH, sidesH, true};
        DirectionLabeller(data, horizontal, layout).Run([&] {
            if (!labelled && marked > 1)
                ShowGroupPrompt(labelling);
            labelled = true;
        });
        TRANS_AXI_XY(-direction, nax, segments, points, xy);
        if (!labelled) {
            ShowGroupPrompt(rt::StrCat("正在标注第", plan::axes::TwoDigits(g_nextGroup),
                                       "组,没有符合条件的轴线需要标注!"));
        }
    }
    if (++g_nextGroup > marked)
        g_nextGroup = 1;
}

void DRAXI_L(const std::int16_t* list, const int& length, const float* positionsV,
             const float* positionsH, const SideLabels* sideLabelsV, const SideLabels* sideLabelsH,
             const int* axesV, const int* axesH, const float (*xy)[2], const float& scale,
             const int& countV, const float& extension, int& sidesV, const int& countH,
             int& sidesH) {
    for (int* sides : {&sidesV, &sidesH}) {
        if (*sides < 1 || *sides > 3)
            *sides = 0;
    }
    CDIMVARS.IDIMLAYER = 100;
    const float s = scale;
    const AxisData data{list, std::max(length, 0), xy, zqmain::kMaxPlanNodes};
    // The chains and overall dimensions stand 5 s closer to the first end than to the second
    // for the vertical axes, the other way round for the horizontal ones.
    Layout layout{false,
                  0,
                  false,
                  extension,
                  {10.0F * s, 15.0F * s},
                  {3.0F * s, 8.0F * s},
                  {0.1F, 0.1F},
                  0.0F,
                  4.5F * s,
                  s,
                  0.0F};
    const Row vertical{countV, axesV, positionsV, sideLabelsV, sidesV, false};
    DirectionLabeller(data, vertical, layout).Run([] {});
    layout.chain[0] = 15.0F * s;
    layout.chain[1] = 10.0F * s;
    layout.overall[0] = 8.0F * s;
    layout.overall[1] = 3.0F * s;
    const Row horizontal{countH, axesH, positionsH, sideLabelsH, sidesH, true};
    DirectionLabeller(data, horizontal, layout).Run([] {});
}

int plan::axes::RememberedAxisGroup(int set) {
    if (set > 0)
        g_nextGroup = set;
    return g_nextGroup;
}
