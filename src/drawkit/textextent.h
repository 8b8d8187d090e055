// How long a text runs on the drawing: the one estimate that layouts use to keep texts apart and
// to find what a drawn item reaches.
#pragma once

#include <string_view>

namespace drawkit {

// The length of the text at the character width, each character taking about its cell in a
// CAD font and no less than in the host's proportional one: a digit and the signs of bar texts
// 0.8 of a width, a blank or a stop 0.5, a letter 1 and a broad one ("@%MNOQWmw") 1.26, a grade
// symbol or a Chinese character (a GBK pair) 1.1.
float TextExtent(std::string_view text, float width);

} // namespace drawkit
