// A drawing's live entities as text for golden files: one line an entity in drawing order.
#pragma once

#include "cadhost/drawing.h"

#include <string>

namespace golden {

// Each line: the kind's name, the layer's name, the pen (line type, width, colour, tag), the
// coordinate system's index when not the world's, the two integers, the reals rounded to
// `decimals` places, and the text in UTF-8 (quoted). XOR graphics are left out: they are not
// part of the drawing.
std::string DumpEntities(const cadhost::CDrawing& drawing, int decimals = 2);

} // namespace golden
