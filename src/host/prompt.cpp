// The prompt-line messages, through the forwarders.
#include "host/prompt.h"

#include "host/cfg.h"
#include "rt/text.h"

namespace host {

// Sends texts to the prompt line with an explicit length, so they need no terminating zero; the
// notice and the padded message then call the host's pause with the same arguments.
void ShowPrompt(std::string_view text) {
    cfgShowPrompt(text.data(), static_cast<int>(text.size()));
}

void ShowNotice(std::string_view text) {
    cfgShowPrompt(text.data(), static_cast<int>(text.size()));
    cfgPauseMessage(1, 30);
}

void ShowMessage(std::string_view text) {
    char field[80];
    rt::CopyPadded(field, sizeof field, text);
    cfgShowPrompt(field, static_cast<int>(sizeof field));
    cfgPauseMessage(1, 30);
}

} // namespace host
