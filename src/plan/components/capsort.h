// Plan order of the pile caps.
#pragma once

namespace plan {
// Passes of the pile-cap sort at most: one pass orders a consistent list and a second finds
// nothing to exchange; the 5 mm tolerance can make the order circular, and the passes must end.
inline constexpr int kMaxCapSortPasses = 8;
} // namespace plan

// Sorts the pile caps of CIDAIS column by column from left to right (x within 5 mm counting as
// one column), within a column from top to bottom. The per-cap values move with their caps, and
// a cap that stands for another item (type -k) keeps pointing at that item.
void SORTDAIS();
