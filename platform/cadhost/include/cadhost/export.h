// Export of a drawing to DXF (dxflib) and to SVG, PNG and PDF (cairo with a CJK font), and of a
// dialog preview to PNG.
#pragma once

#include "cadhost/drawing.h"
#include "cadhost/geometry.h"
#include "cadhost/styles.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

struct _cairo_font_face; // NOLINT(bugprone-reserved-identifier): cairo's cairo_font_face_t

namespace cadhost {

class CHeadlessHost;
struct PreviewTarget;

// How a drawing goes on paper: at 1:scale (0: the drawing's own scale, or 1:100 when it has
// none) on paper A0..A4 (0..4; PDF and SVG pages).
// A picture may show a window of the drawing only (drawing units, any two opposite corners):
// it is put on paper as the drawing would be, and what lies outside is cut off.
struct ExportWindow {
    bool on = false;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};
struct ExportOptions {
    double scale = 0.0;
    int paper = 1;
    ExportWindow window;
};

// What the exporters need to know besides the drawing: line-type patterns (paper millimetres),
// colours, symbols, and the scale on paper.
struct RenderStyle {
    std::function<std::span<const float>(int lineType)> lineType;
    std::function<std::uint32_t(int colour)> colour;
    SymbolLookup symbols;
    bool monochrome = true;  // black on white (drawings); previews use the palette
    double scale = 100.0;    // the drawing is shown at 1:scale on paper
    int paper = 1;           // A0..A4 for PDF and SVG pages
    double pngPxPerMm = 5.0; // PNG pixels per paper millimetre (less only past kPngMaxSide)
    ExportWindow window;     // pictures: the part of the drawing shown
};

// The scale of a drawing that says none.
inline constexpr double kDefaultExportScale = 100.0;

// The longest side of a PNG of a drawing (an A0 sheet with the drawing's border at 5 pixels a
// millimetre); a drawing that would be larger at the resolution asked for is drawn at less, so
// that a picture stays within 41 million pixels.
inline constexpr int kPngMaxSide = 6400;

// Paper sizes in millimetres, long side first: A0..A4.
inline constexpr double kPaperMm[5][2] = {
    {1189.0, 841.0}, {841.0, 594.0}, {594.0, 420.0}, {420.0, 297.0}, {297.0, 210.0}};

// The scale a drawing is exported at: the options' scale, the drawing's own, or 100.
double ExportScale(const CDrawing& drawing, const ExportOptions& options);

RenderStyle StyleOf(const CHeadlessHost& host);
// The style for exporting a drawing: the drawing's own line types and palette entries first.
RenderStyle StyleOf(const CHeadlessHost& host, const CDrawing& drawing,
                    const ExportOptions& options);

enum class ExportFormat { DXF, SVG, PNG, PDF, UNKNOWN };
// The format a file name's extension asks for (case does not matter).
ExportFormat FormatOf(const std::string& path);

// Writes the drawing; the file is written under a temporary name and renamed into place, so a
// failure leaves no partial file. False with a message on failure (also for a window of a DXF,
// which always holds the whole drawing).
bool ExportDrawing(const CHeadlessHost& host, const CDrawing& drawing, const std::string& path,
                   std::string& error, const ExportOptions& options = {});
// Writes an export's bytes through a temporary file renamed into place (rt::AtomicFile).
bool WriteExportFile(const std::string& path, std::string_view bytes, std::string& error);
bool RenderDrawing(const RenderStyle& style, const CDrawing& drawing, ExportFormat format,
                   const std::string& path, std::string& error);
bool WriteDxf(const RenderStyle& style, const CDrawing& drawing, const std::string& path,
              std::string& error);
// A picture of 32-bit pixels (0x00RRGGBB, rows `stride` bytes apart; a dialog window's picture)
// as an RGB PNG file, written like an export.
bool WriteImagePng(const unsigned char* pixels, int width, int height, int stride,
                   const std::string& path, std::string& error);
// The renderer's CJK font as a cairo font face, loaded once for the life of the process, so that
// window pictures write their texts in the drawings' font without a font lookup of their own.
_cairo_font_face* CjkFontFace(); // NOLINT(bugprone-reserved-identifier)
// A preview as the window showed it, in palette colours.
bool RenderPreview(const CHeadlessHost& host, const PreviewTarget& preview,
                   const std::string& pngPath, std::string& error);

// How a picture of a drawing maps drawing coordinates to its pixels (or points):
// x' = (x - x0) scale + ox, y' = oy - (y - y0) scale. The extents fill the picture's longer
// side less a margin of 3% on each side.
struct PictureView {
    double x0 = 0.0, y0 = 0.0, scale = 1.0, ox = 0.0, oy = 0.0;
    int width = 1, height = 1;
    void Map(double x, double y, double& px, double& py) const {
        px = (x - x0) * scale + ox;
        py = oy - (y - y0) * scale;
    }
};
PictureView FitPicture(const Extents& extents, double longSide);
// True when the extents at the style's scale fit on its paper (turned either way): PDF and SVG
// pages are that paper, and a drawing larger than it is refused.
bool FitsPaper(const Extents& extents, const RenderStyle& style);
// The picture of a drawing at its scale: PNG at style.pngPxPerMm pixels per paper millimetre
// around the extents (a margin of 10 mm); PDF and SVG on a page of the style's paper in points,
// turned to the drawing's shape, the drawing in the middle (FitsPaper says whether it fits).
// `unitsPerMm` answers the device units per paper millimetre.
PictureView ScaledPicture(const Extents& extents, ExportFormat format, const RenderStyle& style,
                          double& unitsPerMm);

} // namespace cadhost
