// The module's messages on the host's prompt line: a text as it stands, or a message of the
// numeric routines (an 80-byte field, then the host's pause).
#pragma once

#include <string_view>

namespace host {

// Shows the text on the prompt line.
void ShowPrompt(std::string_view text);

// Shows the text on the prompt line, whole, and lets the host pause on it: a notice the user
// must read (the host counts it among the module's warnings).
void ShowNotice(std::string_view text);

// Shows the text blank-padded (or cut) to an 80-byte field on the prompt line, then lets the
// host pause on it, as the numeric routines report their failures.
void ShowMessage(std::string_view text);

} // namespace host
