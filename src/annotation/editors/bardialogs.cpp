// The bar dialogs' routines that no command reaches: ending the single-beam dialog and the mouse
// hook of the single-item dialog.
#include "annotation/editors/bardialogs.h"

void DESTROYSINGLEBEAMDLG() {}

long RebarItemMouseHook(int code, unsigned message, const void* window, long (*next)()) {
    const bool leftPress = message == kMouseLeftButtonDown || message == kMouseNcLeftButtonDown;
    if (code >= 0 && leftPress && window != nullptr)
        return 1;
    return next != nullptr ? next() : 0;
}
