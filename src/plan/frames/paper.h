// Paper and frame sizes: the module's own frame table (PAPSIZ), the detail sheets' (PAPSIZ_LM,
// papers up to A5) and the host's paper table (PAPSIZN). Millimetres on paper; papers 0 A0 .. 4 A4.
#pragma once

#include "detail/sheet/papersize.h" // PAPSIZ_LM, the sizes of the detail sheets

// Frame of a real paper number (integer part the paper, fraction the width lengthening); the
// height factor is reduced below 1 in whole units and written back. A paper outside 0-4 leaves
// the frame size as the caller's variables held it.
void PAPSIZ(const float& paper, float& frameWidth, float& frameHeight, float& margin,
            float& lengtheningStep, float& heightFactor);
// The host's paper table, its answers returned unchanged (margin before binding margin).
void PAPSIZN(const int& paper, float& frameWidth, float& frameHeight, float& margin,
             float& bindingMargin, float& lengtheningStep, const float& widthFactor,
             const float& heightFactor);
