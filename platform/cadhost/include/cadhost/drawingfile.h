// The host's drawing files: a text format of its own, one entity a line, written and read back
// without loss; and the export of such a file to DXF, SVG, PNG or PDF.
//
// Format (bytes; texts are GBK as the module gave them, so the file is not UTF-8):
//
//   SORVEL-DRAWING 1                      first line, always
//   sheet W H UNIT SCALE                  sheet extent, unit and scale of the drawing
//                                         (then the info, linetype and colour lines)
//   info "BYTES"                          the record another library keeps with the drawing
//                                         (the suite's drawing information); optional
//   symbol ID                             a symbol definition the drawing inserts (may repeat):
//     ...ucs, e and layer lines...          its own body, ended by
//   endsymbol COUNT                         the number of its entities
//   ucs INDEX X Y Z SX SY SZ RX RY RZ     a coordinate system; INDEX 1, 2, ... in order
//                                         (0 is the world and is never written)
//   e KIND LAYER LTYPE WIDTH COLOUR TAG HOSTLAYER UCS FLAGS I0 I1 N V1 .. VN "TEXT"
//                                         one entity: its kind number (drawing.h), its pen
//                                         (layer, line type, width, colour, entity tag, the
//                                         layer chosen with SetLayer), the index of its
//                                         coordinate system, FLAGS (1 recorded, 2 drawn in XOR),
//                                         its two integers and its N reals, then its text
//   linetype INDEX N V1 .. VN             a line type's dash pattern in paper millimetres
//                                         (positive dashes, negative gaps, 0 dots; N <= 12)
//   colour INDEX RRGGBB                   a palette entry the module redefined (hexadecimal)
//   layer NUMBER COLOUR LTYPE VISIBLE STATE "NAME" WIDTH
//                                         a layer of the drawing (after the entities) with its
//                                         pen; WIDTH may be missing (older files: 1)
//   end COUNT                             last line: the number of entities of the drawing
//
// Words are separated by one blank. Reals are written in the shortest form that reads back to
// the same 32-bit value. A quoted text holds its bytes as they are, except: \\ for a
// backslash, \" for a double quote and \xHH for bytes below 0x20 and 0x7F (a GBK trail byte
// 0x5C is a backslash too and is escaped as one). Empty lines and lines starting with "#" are
// ignored. Erased entities are not written, so handles are renumbered on reading.
//
// A file whose first line, any record, or whose end line is missing or wrong is refused as a
// whole with a message naming the file and the line: nothing of it is loaded. So is a file with
// a real that is not a finite number, an angle beyond kDrawingFileMaxAngle, a point count of a
// 3-D entity (kinds 31, 34, 35, 36) that is not whole or more than its values hold, or symbols
// that expand beyond kMaxSymbolExpansion entities each or kDrawingFileMaxExpansion together.
#pragma once

#include "cadhost/drawing.h"
#include "cadhost/export.h"
#include "cadhost/geometry.h"

#include <map>
#include <memory>
#include <string>

namespace cadhost {

inline constexpr const char* kDrawingFileSignature = "SORVEL-DRAWING 1";
// Largest number of reals one entity may have in a file (a guard against corrupt counts).
inline constexpr std::size_t kDrawingFileMaxValues = 1U << 20;
// Largest angle, in degrees either way, a file may give (text angles, arc angles, rotations).
inline constexpr float kDrawingFileMaxAngle = 1e6F;
// Most entities the insertions of a drawing may expand to through their symbols, together.
inline constexpr std::size_t kDrawingFileMaxExpansion = 4000000;
// Largest number of values of a line type's pattern.
inline constexpr std::size_t kDrawingFileMaxDashes = 12;

// Symbol definitions read with a drawing, by symbol id.
using SymbolTable = std::map<int, std::unique_ptr<CDrawing>>;

// The drawing's live entities, layers and sheet as text; the definitions of the symbols that it
// inserts (through `symbols`, nested ones included) go first.
std::string FormatDrawingFile(const CDrawing& drawing, const SymbolLookup& symbols = {});
// Parses a drawing file's bytes into `out` (replacing what it held) and the symbol definitions
// into `symbols` (may be null). `name` only names the file in the message. False with a
// message, and `out` and `symbols` untouched, when the bytes are not a complete drawing file.
bool ParseDrawingFile(std::string_view bytes, const std::string& name, CDrawing& out,
                      SymbolTable* symbols, std::string& error);

// Writes the drawing to the (resolved) path through a temporary file renamed into place.
bool WriteDrawingFile(const CDrawing& drawing, const std::string& path, const SymbolLookup& symbols,
                      std::string& error);
// Reads the drawing file at the (resolved) path; its symbols go to `symbols` when not null.
bool ReadDrawingFile(const std::string& path, CDrawing& out, SymbolTable* symbols,
                     std::string& error);

// A drawing file of this format exported to DXF, SVG, PNG or PDF by the extension of `out`
// (with the file's own line types, palette and symbols, the host's defaults for the rest).
bool ExportDrawingFile(const std::string& in, const std::string& out, std::string& error,
                       const ExportOptions& options = {});

} // namespace cadhost
