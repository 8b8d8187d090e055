// The sample drawing of the host tests, drawn through the forwarders as the module draws:
// a frame of lines, a rotated Chinese title, a bar text with a grade code, a horizontal
// dimension, an arc, and an XOR rubber band that must leave nothing behind.
#pragma once

#include "cadhost/headless.h"

namespace sample {

// Pens (layer, line type, width, colour, tag) of the three layers.
constexpr int FRAME_LAYER = 10;
constexpr int TEXT_LAYER = 20;
constexpr int DIM_LAYER = 30;

extern const char* const TITLE;    // GBK, 16 bytes
extern const char* const BAR_TEXT; // "4", grade 2, "20"
extern const char* const FRAME_LAYER_NAME;

// Draws the sample into the current drawing of m_pCfg; the rubber band takes one point from
// the host's input queue (queue one before, or let it answer Esc).
void Draw();

} // namespace sample
