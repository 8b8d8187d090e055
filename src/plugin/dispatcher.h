// The command dispatcher and the small routines of the command unit.
#pragma once

#include "host/attributes.h"

// Runs the command whose blank-padded name is in the field; the name's length is taken from the
// host (trailing blanks not counted), not from nameLen.
void ZQPFSGT_CMD(const char* name, int nameLen);

// No effect (command "RETURN").
void RETURNMAIN();
// Back to the main drawing after a generated drawing: closes the current drawing unless it is
// the main drawing, makes the main drawing current, empties the detail sheet.
void AFTERLOADMENU();
// Empties the detail sheet once the beam data has been prepared.
void LPMTOMAIN();
// Shows "当前比例尺 (1:<scale>)" in pane 3 of the host's status bar.
void DISP_CURRENT_LAYER_AND_BLP(const float& scale);
// Answers ISTATEFB.
void GETSTAT(int& state);

namespace plugin {

// Length of the command-name field.
inline constexpr int kCommandFieldLength = 80;
// Status of the last beam-data preparation of "DRAWFBGJBZ" (0 prepared).
int LastPrepareStatus();

} // namespace plugin
