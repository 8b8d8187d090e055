// PNG encoding of a rendered picture into memory: quick (zlib at its fastest level, no row
// filter), grey for drawings on white, RGB for pictures in colour.
#pragma once

#include <cairo.h>

#include <string>

namespace cadhost {

// Encodes the image surface: an A1 surface is ink (1) or paper and becomes a one-bit grey
// picture; an RGB24 surface stays in colour. False with a message on failure.
bool EncodePng(cairo_surface_t* image, std::string& out, std::string& error);

} // namespace cadhost
