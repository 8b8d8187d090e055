// The title of a pile position plan: the drawing name over a line and the scale "1: n" over a
// second line below it, placed with the cursor.
#pragma once

namespace plan {

// One of the title's two process-wide text fields and its significant length.
struct TitleField {
    char text[80];
    int length;
};
// "桩 位 平 面 图" (14).
TitleField& PileTitleName();
// "1:" (2) until the first title; then "1: " and the digits of the last scale.
TitleField& PileTitleScale();

} // namespace plan

// Writes the scale n of 1:n (rounded) into the scale text, lets the user place the title and
// draws it where the user clicks.
void TEXTFILENAMEHDB(const float& scale);
// The title block with its name line centred on (x, y) and the scale line 1.5 text heights of
// the scale style below it.
void TEXTFILENAMEHDB0(const int& nameLength, const char* name, const int& scaleLength,
                      const char* scaleText, const float& x, const float& y, const float& scale);
// Hands its arguments to the host's text operation unchanged.
void ZDRAWZF(const int& n, const char* text, int textLen, const float& x, const float& y,
             const float& width, const float& height, const int& hAlign, const int& vAlign,
             const float& angle);
