// The columns' names on the plan kept clear of the beams' in-situ texts: a name that one of them
// covers moves to another corner beside its column.
#pragma once

#include "annotation/plan/planentities.h"
#include "annotation/plan/textboxes.h"

#include <functional>
#include <optional>
#include <vector>

namespace annotation {

// The pen layer of the columns' names on the plan.
inline constexpr int kColumnNameLayer = 32;

// Moves each column name of the current drawing that a box of `inSitu` covers to the first place
// beside its column where no box of `inSitu`, no other text of the plan and no line of `lines`
// meets it: another corner (below right, below left, above right, above left) as far from the
// column as it stood, else a corner, its own first, up to three text heights farther out. A name
// with no such place stays. Returns how many names moved.
int KeepColumnNamesClear(const TextBoxSet& inSitu, const SegmentSet& lines);

// A column's name, whether it may give way to the in-situ texts, and the centre of its column.
struct MovableName {
    PlanText name;
    bool movable = false;
    float cx = 0.0F, cy = 0.0F;
};
// The current drawing's texts on the layer of the columns' names, those KeepColumnNamesClear may
// move marked movable.
std::vector<MovableName> ColumnNames();
// The box of a movable name at the first of its other places beside its column (in the order
// KeepColumnNamesClear tries them) where `clear` holds for it; none when it holds at none.
std::optional<TextBox> FirstClearNamePlace(const MovableName& m,
                                           const std::function<bool(const TextBox&)>& clear);

} // namespace annotation
