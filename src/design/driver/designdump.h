// A readable dump of the design records: the run's source, materials, bond factor, allowed crack
// width and factors, and per beam line and element its nodes, length, section, kind, links, end
// corrections, result values, bars and crack widths, in fixed decimals.
#pragma once

#include <string>

namespace design {
// The dump as text (UTF-8 apart from the axis names, which are kept as the store holds them).
std::string DesignDumpText();
} // namespace design

// Writes the dump to the named file (written whole or not at all); 0 on success, 1 when the file
// cannot be written.
extern "C" int DESIGNDUMP(const char* path);
