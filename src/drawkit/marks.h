// Bar callouts ("4", grade symbol, "20"), stirrup callouts, elevation marks and texts along a
// segment.
#pragma once

// Every argument by reference; text angles in degrees; grade symbols are the bytes 129 + grade.

// Count, grade symbol and diameter at (x, y), centred, in the style "钢筋标注" with the caller's
// pen.
void ZGSZJ(const int& count, const int& diameter, const float& x, const float& y, const int& grade,
           const float& angle, const float& scale);
// The same callout in characters w wide and h high (drawing units).
void BarCallout(int count, int diameter, float x, float y, int grade, float angle, float w,
                float h);
// Grade symbol, diameter, "@" and spacing; code is grade x 100 + diameter (grade at least 1).
void ZZJJJ(const int& code, const int& spacing, const float& x, const float& y, const float& angle,
           const float& scale);
// Elevation mark with the elevation (mm) written in metres to three decimals.
void HEIGHT(const float& x, const float& y, const float& elevation, const int& side,
            const float& size, const float& angle);
// Elevation mark with a given text: the triangle's tip on (x, y), above it for a positive size,
// below for a negative one, its top line run on towards side (+1 or -1). kind 1 writes a
// Western text, any other kind a Chinese one.
void HEIGHT_TEXT(const float& x, const float& y, const char* text, int textLen, const int& side,
                 const float& size, const float& angle, const int& kind);
// n characters of the text centred on the segment and turned along it, kept readable.
void DRAWZFBYLINE(const int& n, const char* text, int textLen, const float& width,
                  const float& height, const float& x1, const float& y1, const float& x2,
                  const float& y2);

namespace drawkit {

// Where DRAWZFBYLINE writes over the segment (x1, y1)-(x2, y2): the middle, the angle in degrees
// and the vertical alignment (1 standing on the segment, 3 hanging from it when the segment reads
// the other way); the text is centred on the point (horizontal alignment 2).
struct LineTextPlace {
    float x = 0.0F, y = 0.0F, angle = 0.0F;
    int vAlign = 1;
};
LineTextPlace TextOnLine(float x1, float y1, float x2, float y2);

} // namespace drawkit
