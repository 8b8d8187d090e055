// The warnings of the last design run, each filed under the element it concerns, for the design
// report: what the run shows on the prompt line and in its messages (at start-up, what it would
// have shown), element by element.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace design {

// Forgets the warnings of the run before.
void ClearElementWarnings();
// Files a warning (GBK) under element e, once: the same text filed again under e is dropped, and
// an element outside the element table files nothing.
void FileElementWarning(int e, std::string_view text);
// Shows a warning about element e (GBK) on the prompt line and files it under e.
void PromptElementWarning(int e, std::string_view text);
// The warnings filed under e, in the order they were filed; none for an element outside the table.
const std::vector<std::string>& ElementWarnings(int e);

} // namespace design
