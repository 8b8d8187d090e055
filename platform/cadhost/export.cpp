// Export of a drawing by the file name's extension.
#include "cadhost/export.h"

#include "cadhost/headless.h"
#include "filecause.h"

#include "rt/atomicfile.h"
#include "rt/filereport.h"
#include "rt/path.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cctype>

namespace cadhost {

// Exports a drawing to a file whose format follows from the path's extension. ExportDrawing first
// runs its refusals, in the order unknown format, path that cannot be written, window asked of a
// DXF, and each puts a sentence in error and returns false. After that it works out one style and
// hands it to WriteDxf or, for the three picture formats, to RenderDrawing. WriteExportFile stores
// finished bytes and turns a failed status into the same kind of sentence.
ExportFormat FormatOf(const std::string& path) {
    const auto dot = path.find_last_of('.');
    // A dot followed by a slash belongs to a folder: "out.d/plan" has no extension, while
    // "out.d/plan.svg" gives "svg".
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) {
        return ExportFormat::UNKNOWN;
    }
    std::string ext = path.substr(dot + 1);
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // of a non-ASCII name can be.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "dxf")
        return ExportFormat::DXF;
    if (ext == "svg")
        return ExportFormat::SVG;
    if (ext == "png")
        return ExportFormat::PNG;
    if (ext == "pdf")
        return ExportFormat::PDF;
    return ExportFormat::UNKNOWN;
}

bool WriteExportFile(const std::string& path, std::string_view bytes, std::string& error) {
    const rt::IoStatus st = rt::AtomicFile::WriteWhole(path, bytes);
    if (st != rt::IoStatus::OK) {
        error = rt::StrCat("cannot write ", path, ": ", rt::IoStatusText(st));
        return false;
    }
    return true;
}

bool ExportDrawing(const CHeadlessHost& host, const CDrawing& drawing, const std::string& path,
                   std::string& error, const ExportOptions& options) {
    const ExportFormat format = FormatOf(path);
    if (format == ExportFormat::UNKNOWN) {
        error = rt::StrCat("cannot tell the format of ", path,
                           " (the extension must be .dxf, .svg, .png or .pdf)");
        return false;
    }
    // The usual causes are told before the drawing is made: a picture of a large drawing
    // takes a while, and its writer could only say that it failed.
    if (const std::string why = WriteCause(rt::ResolvePath(path)); !why.empty()) {
        error = rt::StrCat("cannot write ", path, ": ", why);
        rt::ReportFile(rt::FileEvent::UNWRITTEN, rt::OsPath(path), why);
        return false;
    }
    // This comes after the write check, so a bad folder is told before the unsuitable window.
    if (format == ExportFormat::DXF && options.window.on) {
        error = rt::StrCat("a window of a drawing is a picture (.png, .svg, .pdf); ", path,
                           " would hold the whole drawing");
        return false;
    }
    const RenderStyle style = StyleOf(host, drawing, options);
    if (format == ExportFormat::DXF)
        return WriteDxf(style, drawing, path, error);
    return RenderDrawing(style, drawing, format, path, error);
}

} // namespace cadhost
