// The columns' names on the plan kept clear of the beams' in-situ texts: a name that one of them
// covers moves to another corner beside its column.
#pragma once

#include "annotation/plan/textboxes.h"

namespace annotation {

// Moves each column name of the current drawing that a box of `inSitu` covers to the first place
// beside its column where no box of `inSitu`, no other text of the plan and no line of `lines`
// meets it: another corner (below right, below left, above right, above left) as far from the
// column as it stood, else a corner, its own first, up to three text heights farther out. A name
// with no such place stays. Returns how many names moved.
int KeepColumnNamesClear(const TextBoxSet& inSitu, const SegmentSet& lines);

} // namespace annotation
