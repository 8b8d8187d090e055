// Paper and frame sizes: the module's own frame tables (PAPSIZ, PAPSIZ_LM) and the host's paper
// table (PAPSIZN). Sizes in millimetres on paper; papers 0 A0 .. 4 A4 (5 A5 in PAPSIZ_LM).
#pragma once

// Frame of a real paper number (integer part the paper, fraction the width lengthening); the
// height factor is reduced below 1 in whole units and written back. A paper outside 0-4 leaves
// the frame size as the caller's variables held it.
void PAPSIZ(const float& paper, float& frameWidth, float& frameHeight, float& margin,
            float& lengtheningStep, float& heightFactor);
// Frame of paper 0-5 lengthened by the two factors; a factor not strictly between 0 and 1 is
// set to 0. A paper outside 0-5 changes nothing.
void PAPSIZ_LM(const int& paper, float& frameWidth, float& frameHeight, float& margin,
               float& widthFactor, float& heightFactor);
// The host's paper table, its answers returned unchanged (margin before binding margin).
void PAPSIZN(const int& paper, float& frameWidth, float& frameHeight, float& margin,
             float& bindingMargin, float& lengtheningStep, const float& widthFactor,
             const float& heightFactor);
