// The host's questions as the plan's text commands ask them: the statuses of an answer, the
// length of a typed text, and the number question. Used only inside the text commands.
#pragma once

#include "plan/texts/textlines.h"

#include "host/cfg.h"

#include <string_view>

namespace plan::texts {

// Statuses of the host's questions.
inline constexpr int kAnswered = 0;
inline constexpr int kCancelled = 1;
inline constexpr int kEnterAlone = 10;

// Bytes of a typed text: one line of a text file.
inline constexpr int kTextChars = static_cast<int>(kTextLineChars);

// Asks for `count` numbers, `values` holding the defaults; answers the status.
inline int Ask(std::string_view prompt, int count, float* values) {
    int status = kAnswered;
    cfgAskNumbers(prompt.data(), static_cast<int>(prompt.size()), count, values, status);
    return status;
}

} // namespace plan::texts
