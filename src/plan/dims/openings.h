// Wall openings on the plan: entered on a picked wall (distance from its first node and width,
// in metres), then labelled with their height, width and bottom elevation.
#pragma once

// The enter-opening command: count walls to search. The opening's edges are drawn across the
// wall with the thickness of the wall's section; the thickness list is not read.
void HDK(const float (*xy)[2], const int& wallCount, const float* thicknesses);
// The label-opening command.
void BDK(const float (*xy)[2]);
// The first recorded opening whose edge-to-edge segment on its wall passes within 200 mm of the
// point; 0 for none.
void SELECTDK(const float& x, const float& y, const float (*xy)[2], int& number);
// The opening label: a leader from the opening (x0, y0) to the label point (x1, y1), a shelf of
// 25 paper mm along the wall (angle in degrees) away from the opening, the first text (9
// characters) above it and the second (6) below.
void BIAOZHUDONGKOU(const float& x0, const float& y0, const float& x1, const float& y1,
                    const float& angle, const char* first, const char* second);

namespace plan {

// The label's two texts: 1000 h and 1000 w truncated in single precision, each in 4 characters
// ("2100x 900"), and the elevation z in metres, F6.3.
void OpeningTexts(float h, float w, float z, char* first, char* second);

} // namespace plan
