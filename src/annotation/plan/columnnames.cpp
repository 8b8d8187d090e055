// Column names that the beams' in-situ texts would cover. The plan writes each name in a corner
// beside its column before the beams are annotated; a beam's texts under it (the bottom bars at
// mid-span of a short span, a support's bars) have no other place along their beam, while the
// name has four corners: so the name gives way.
#include "annotation/plan/columnnames.h"

#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/planentities.h"
#include "host/constants.h"
#include "model/queries/planqueries.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace annotation {

namespace {

int ColumnCount() {
    return std::clamp(CPMGJBZ.columnCount, 0, zqmain::kMaxPlanColumns);
}

// The centre of the column's outline (the middle of its extent), false without an outline.
bool ColumnCentre(int c, float& cx, float& cy) {
    std::array<float, model::kColumnOutlineRoom + 2> x{}, y{};
    const int count = model::ColumnOutline(c, x.data(), y.data());
    if (count < 2)
        return false;
    const auto [xmin, xmax] = std::minmax_element(x.begin(), x.begin() + count);
    const auto [ymin, ymax] = std::minmax_element(y.begin(), y.begin() + count);
    cx = 0.5F * (*xmin + *xmax);
    cy = 0.5F * (*ymin + *ymax);
    return true;
}

// A place of a name: its point and the host's alignment codes.
struct NamePlace {
    float x = 0.0F, y = 0.0F;
    int hAlign = 3, vAlign = 3;
};

// The name's places round the column's centre: first in the other corners, in the order the plan
// tries them, its near edges as far from the centre across and along the name as they are now (a
// name beginning at its point stands right of the column, one hanging from its point below it);
// then in every corner, its own first, stepped farther out across or along the name by one to
// three text heights, the nearer steps first, so that it stands past the texts beside the column.
std::vector<NamePlace> CornerPlaces(const PlanText& name, float cx, float cy) {
    const float ux = std::cos(name.angle * host::kDegree),
                uy = std::sin(name.angle * host::kDegree);
    const float pu = (name.x - cx) * ux + (name.y - cy) * uy;
    const float pv = -(name.x - cx) * uy + (name.y - cy) * ux;
    const float su = name.hAlign == 1 ? -1.0F : 1.0F, sv = name.vAlign == 1 ? 1.0F : -1.0F;
    const float across = su * pu, along = sv * pv;
    struct Corner {
        float su, sv;
    };
    static constexpr Corner kCorners[] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
    struct Step {
        int across, along; // text heights farther out
    };
    static constexpr Step kSteps[] = {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {0, 2}, {3, 0}, {0, 3}};
    std::vector<NamePlace> out;
    for (const Step& step : kSteps) {
        const float a = across + static_cast<float>(step.across) * name.height;
        const float d = along + static_cast<float>(step.along) * name.height;
        std::vector<Corner> corners;
        if (step.across != 0 || step.along != 0)
            corners.push_back({su, sv});
        for (const Corner& k : kCorners)
            if (k.su != su || k.sv != sv)
                corners.push_back(k);
        for (const Corner& k : corners) {
            const float u = k.su * a, v = k.sv * d;
            out.push_back(
                {cx + u * ux - v * uy, cy + u * uy + v * ux, k.su > 0 ? 3 : 1, k.sv > 0 ? 1 : 3});
        }
    }
    return out;
}

TextBox NameBox(const PlanText& name, float x, float y, int hAlign, int vAlign) {
    return TextBoxOf(name.text, x, y, name.angle, hAlign, vAlign, name.width, name.height);
}

bool IsMovableName(const PlanText& name, int columns) {
    return name.layer == kColumnNameLayer && name.code >= 1 && name.code <= columns &&
           name.hAlign != 2;
}

// The first place of the name where `clear` holds for its box, with that box.
std::optional<std::pair<NamePlace, TextBox>>
FirstClearPlace(const MovableName& m, const std::function<bool(const TextBox&)>& clear) {
    for (const NamePlace& p : CornerPlaces(m.name, m.cx, m.cy)) {
        const TextBox box = NameBox(m.name, p.x, p.y, p.hAlign, p.vAlign);
        if (clear(box))
            return std::pair{p, box};
    }
    return std::nullopt;
}

} // namespace

std::vector<MovableName> ColumnNames() {
    std::vector<MovableName> out;
    const int columns = ColumnCount();
    std::vector<PlanText> texts;
    DrawingTexts(texts, kCollectiveBase);
    for (PlanText& t : texts) {
        if (t.layer != kColumnNameLayer)
            continue;
        MovableName m;
        m.movable = IsMovableName(t, columns) && ColumnCentre(t.code, m.cx, m.cy);
        m.name = std::move(t);
        out.push_back(std::move(m));
    }
    return out;
}

std::optional<TextBox> FirstClearNamePlace(const MovableName& m,
                                           const std::function<bool(const TextBox&)>& clear) {
    if (!m.movable)
        return std::nullopt;
    const auto found = FirstClearPlace(m, clear);
    if (!found)
        return std::nullopt;
    return found->second;
}

int KeepColumnNamesClear(const TextBoxSet& inSitu, const SegmentSet& lines) {
    const int columns = ColumnCount();
    if (columns < 1 || inSitu.Size() == 0)
        return 0;
    std::vector<PlanText> texts;
    DrawingTexts(texts, kCollectiveBase);
    // Every text of the plan by its place in `texts`, so that a name is not held against itself.
    TextBoxSet plan;
    for (const PlanText& t : texts)
        plan.Add(NameBox(t, t.x, t.y, t.hAlign, t.vAlign));
    TextBoxSet moved;
    int count = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        MovableName m{texts[i]};
        if (!IsMovableName(m.name, columns) || !inSitu.Covers(plan.At(i)) ||
            !ColumnCentre(m.name.code, m.cx, m.cy))
            continue;
        const auto found = FirstClearPlace(m, [&](const TextBox& box) {
            return !inSitu.Covers(box) && !moved.Covers(box) && !lines.Strikes(box) &&
                   !plan.Covers(box, [i](std::size_t k) { return k != i; });
        });
        if (!found)
            continue;
        const NamePlace& p = found->first;
        if (MoveText(m.name.layer, m.name.text, m.name.x, m.name.y, p.x, p.y, p.hAlign, p.vAlign)) {
            moved.Add(found->second);
            ++count;
        }
    }
    return count;
}

} // namespace annotation
