// Sizes of the detail sheets: the usable area of papers A0 to A5, lengthened by the sheet's
// factors. The layout of the detail sheet and the plan's frames read them.
#pragma once

// Frame of paper 0-5 lengthened by the two factors; a factor not strictly between 0 and 1 is
// set to 0. A paper outside 0-5 changes nothing.
void PAPSIZ_LM(const int& paper, float& frameWidth, float& frameHeight, float& margin,
               float& widthFactor, float& heightFactor);
