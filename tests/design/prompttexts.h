// The texts the module put on the prompt line, as a call-log host recorded them.
#pragma once

#include "cadhost/calllog.h"

#include <string>
#include <vector>

namespace designtest {

// The quoted text of each "ShowPrompt" call, in order.
inline std::vector<std::string> PromptTexts(const cadhost::CCallLogHost& log) {
    std::vector<std::string> out;
    for (const std::string& call : log.CallsOf("ShowPrompt")) {
        const auto first = call.find('"');
        const auto last = call.rfind('"');
        out.push_back(first < last ? call.substr(first + 1, last - first - 1) : "");
    }
    return out;
}

} // namespace designtest
