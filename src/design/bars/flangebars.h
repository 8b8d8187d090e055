// The table of transverse flange bar choices, ascending by area per metre.
#pragma once

inline constexpr int kFlangeChoices = 89;

// Entry i = 1..89: diameter + spacing / 1000 (mm), and area per metre (cm²/m); 0 outside.
float FLGCODE(int i);
float FLGAREA(int i);
// Diameter and spacing (mm) of entry i, the spacing rounded to whole millimetres.
void FlangeChoice(int i, int& diameter, int& spacing);
