// The design run's warnings by element: one list per element of the element table.
#include "design/results/elementwarnings.h"

#include "design/results/records.h"
#include "host/prompt.h"

#include <algorithm>

namespace design {

namespace {

// The lists outlive the run that files them: the design dump reads them after the run, and the
// next run clears them (ClearElementWarnings) before it files its own.
std::vector<std::vector<std::string>>& Lists() {
    static std::vector<std::vector<std::string>> lists(kMaxElements + 1);
    return lists;
}

} // namespace

void ClearElementWarnings() {
    for (std::vector<std::string>& list : Lists())
        list.clear();
}

void FileElementWarning(int e, std::string_view text) {
    if (e < 1 || e > kMaxElements)
        return;
    std::vector<std::string>& list = Lists()[static_cast<std::size_t>(e)];
    if (std::find(list.begin(), list.end(), text) == list.end())
        list.emplace_back(text);
}

void PromptElementWarning(int e, std::string_view text) {
    host::ShowPrompt(text);
    FileElementWarning(e, text);
}

const std::vector<std::string>& ElementWarnings(int e) {
    static const std::vector<std::string> none;
    return e >= 1 && e <= kMaxElements ? Lists()[static_cast<std::size_t>(e)] : none;
}

} // namespace design
