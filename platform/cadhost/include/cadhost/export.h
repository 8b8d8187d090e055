// Export of a drawing to DXF (dxflib) and to SVG, PNG and PDF (cairo with a CJK font), and of a
// dialog preview to PNG.
#pragma once

#include "cadhost/drawing.h"
#include "cadhost/geometry.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace cadhost {

class CHeadlessHost;
struct PreviewTarget;

// What the exporters need to know besides the drawing: line-type patterns, colours, symbols.
struct RenderStyle {
    std::function<std::span<const float>(int lineType)> lineType;
    std::function<std::uint32_t(int colour)> colour;
    SymbolLookup symbols;
    bool monochrome = true; // black on white (drawings); previews use the palette
    int maxPixels = 2400;   // the longer side of a PNG of a drawing
};

RenderStyle StyleOf(const CHeadlessHost& host);

enum class ExportFormat { DXF, SVG, PNG, PDF, UNKNOWN };
// The format a file name's extension asks for (case does not matter).
ExportFormat FormatOf(const std::string& path);

// Writes the drawing; the file is written under a temporary name and renamed into place, so a
// failure leaves no partial file. False with a message on failure.
bool ExportDrawing(const CHeadlessHost& host, const CDrawing& drawing, const std::string& path,
                   std::string& error);
bool RenderDrawing(const RenderStyle& style, const CDrawing& drawing, ExportFormat format,
                   const std::string& path, std::string& error);
bool WriteDxf(const RenderStyle& style, const CDrawing& drawing, const std::string& path,
              std::string& error);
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

// Line width on paper in millimetres for a pen width: step counts of 0.18 mm below 50,
// micrometres from 50 on, 0.13 mm for 0 or less.
double PenWidthMm(int width);

} // namespace cadhost
