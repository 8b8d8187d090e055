// The title of a pile position plan: the drawing name over a line and the scale "1: n" over a
// second line below it, placed with the cursor.
#pragma once

// Writes the name "桩 位 平 面 图" and the scale "1: n" (n the scale rounded) into the title's two
// text fields, each made for the call, lets the user place the title and draws it where the user
// clicks.
void TEXTFILENAMEHDB(const float& scale);
// The title block with its name line centred on (x, y) and the scale line 1.5 text heights of
// the scale style below it.
void TEXTFILENAMEHDB0(const int& nameLength, const char* name, const int& scaleLength,
                      const char* scaleText, const float& x, const float& y, const float& scale);
// Hands its arguments to the host's text operation unchanged.
void ZDRAWZF(const int& n, const char* text, int textLen, const float& x, const float& y,
             const float& width, const float& height, const int& hAlign, const int& vAlign,
             const float& angle);
