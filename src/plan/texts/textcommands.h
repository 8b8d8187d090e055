// The plan's text commands: the text dispatcher and its size question, Chinese texts typed or
// taken from text files. Every argument by reference; "scale" is the plan scale n of 1:n.
#pragma once

#include <array>
#include <string>

// The entry of the text menu: runs item `item` at the plan scale.
void BZZW(const int& item);
// Runs item `item` of the text menu on the layer "基础写字符": 2 the text size, 5 the host's font
// change, 6 the Chinese texts, 7 a free text, 9 breaking texts apart, 11 undo; others nothing.
void DIMCHA(const float& scale, const int& item);
// Asks for a text size and angle: values {size, angle}; status 0 answered, 1 cancelled.
void REFC(float* values, int& status);
// The answered size as the current size number (a standard height its number 1..7, 0 the
// user's own size 8, another positive size keeps the number, a negative one -1); the angle as
// the text angle.
void KTDE(const float* values, int& sizeNumber, float& angle);
// The Chinese-text command: typed texts, lines of a text file, blocks of a description file.
void DIMHZ(const float& scale);
// Places one block of lines of a description file, up to its "END" line.
void BZHZWJ(const float& scale);
// A typed text (mode 1, the current text size; mode 2 a number, 2 x 2.5 mm) at an asked angle,
// placed at picked points until Esc. The beam label menu starts it too.
void RENYIZ(const float& scale, const int& mode);

namespace plan {

// The standard text sizes 1 to 7 by their heights (mm on paper).
inline constexpr std::array<float, 7> kStandardTextHeights = {2.5F,  3.5F,  5.0F, 7.0F,
                                                              10.0F, 14.0F, 20.0F};

// The current text size (1..8; a number outside takes size 1): width and height in mm on paper.
int TextSizeEntry();
float TextWidth();
float TextHeight();

// A real in w characters with d decimals, an integer in w characters: right-justified, and
// written in full when wider than the field.
std::string FixedField(double value, int w, int d);
std::string IntegerField(long long value, int w);

} // namespace plan
