// Rendering of drawings and previews with cairo: SVG, PNG and PDF, texts in a CJK font, bar
// grade codes as drawn symbols, line widths and dash patterns of the pens.
#include "cadhost/export.h"
#include "cadhost/gbktext.h"
#include "cadhost/geometry.h"
#include "cadhost/headless.h"
#include "pngwrite.h"

#include "rt/strcat.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace cadhost {

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// White paper around a drawing's extents.
constexpr double kPictureMarginMm = 10.0;

// The CJK font, loaded once and kept for the life of the process.
struct CFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    double cjkHeight = 0.86; // ink height of a CJK character, in ems
    double cjkAdvance = 1.0;
    double capHeight = 0.72; // ink height of a capital letter, in ems

    CFont() {
        const char* env = std::getenv("SORVEL_CJK_FONT");
        const char* path = env != nullptr && *env != '\0' ? env : kDefaultFont;
        if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, path, 0, &face) == 0) {
            cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
        } else {
            cairoFace = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                                   CAIRO_FONT_WEIGHT_NORMAL);
        }
        Measure();
    }
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // The advance of a glyph at a size of 1 em, measured once per glyph.
    double Advance(const std::string& glyph) {
        auto it = advances.find(glyph);
        if (it != advances.end())
            return it->second;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
        cairo_t* cr = cairo_create(s);
        cairo_set_font_face(cr, cairoFace);
        cairo_set_font_size(cr, 100.0);
        cairo_text_extents_t e;
        cairo_text_extents(cr, glyph.c_str(), &e);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        const double a = e.x_advance / 100.0;
        advances.emplace(glyph, a);
        return a;
    }

    std::unordered_map<std::string, double> advances;

    // Ink heights at a size of 1 em, so that texts get the heights the pens ask for.
    void Measure() {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
        cairo_t* cr = cairo_create(s);
        cairo_set_font_face(cr, cairoFace);
        cairo_set_font_size(cr, 100.0);
        cairo_text_extents_t e;
        cairo_text_extents(cr, "\xE4\xB8\xAD", &e); // the character for "middle" in UTF-8
        if (e.height > 1.0) {
            cjkHeight = e.height / 100.0;
            cjkAdvance = e.x_advance / 100.0;
        }
        cairo_text_extents(cr, "H", &e);
        if (e.height > 1.0)
            capHeight = e.height / 100.0;
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
};

// Kept for the life of the process: cairo's caches may hold its face until exit.
CFont& Font() {
    static CFont font;
    return font;
}

// Maps drawing coordinates to the device: x' = (x - x0) s + ox, y' = oy - (y - y0) s.
struct View {
    double x0 = 0.0, y0 = 0.0, scale = 1.0, ox = 0.0, oy = 0.0;
    double pxPerMm = 1.0;
    double minLine = 0.5;

    void Map(double x, double y, double& dx, double& dy) const {
        dx = (x - x0) * scale + ox;
        dy = oy - (y - y0) * scale;
    }
};

class CCairoSink final : public CPrimitiveSink {
public:
    CCairoSink(cairo_t* cr, const View& view) : cr_(cr), view_(view) {}

    // While join is set, the lines of one pen are stroked as one path when the pen changes or
    // something else is drawn: cheaper than a stroke per line. Where a pixel is ink or paper
    // (no antialiasing) the ink is the union of the lines, as before; only a pixel where two
    // lines meet, that neither covers on its own, may now be ink. A dashed pen keeps a stroke
    // per line, its pattern starting at each line as before.
    void JoinStrokes(bool join) { joinStrokes_ = join; }

    // Strokes the lines not yet stroked; before a change of pen and at the end.
    void StrokePending() {
        if (pending_) {
            cairo_stroke(cr_);
            pending_ = false;
        }
    }

    void Polyline(const double* xy, std::size_t n, bool closed) override {
        if (n == 0)
            return;
        double dx = 0.0, dy = 0.0;
        view_.Map(xy[0], xy[1], dx, dy);
        cairo_move_to(cr_, dx, dy);
        if (n == 1)
            cairo_line_to(cr_, dx, dy);
        for (std::size_t i = 1; i < n; ++i) {
            view_.Map(xy[2 * i], xy[2 * i + 1], dx, dy);
            cairo_line_to(cr_, dx, dy);
        }
        if (closed)
            cairo_close_path(cr_);
        if (joinStrokes_) {
            pending_ = true;
            return;
        }
        cairo_stroke(cr_);
    }

    void Fill(const double* xy, std::size_t n) override {
        if (n < 3)
            return;
        StrokePending();
        double dx = 0.0, dy = 0.0;
        view_.Map(xy[0], xy[1], dx, dy);
        cairo_move_to(cr_, dx, dy);
        for (std::size_t i = 1; i < n; ++i) {
            view_.Map(xy[2 * i], xy[2 * i + 1], dx, dy);
            cairo_line_to(cr_, dx, dy);
        }
        cairo_close_path(cr_);
        cairo_fill(cr_);
    }

    void Arc(double cx, double cy, double r, double startDeg, double endDeg) override {
        double dx = 0.0, dy = 0.0;
        view_.Map(cx, cy, dx, dy);
        const double rr = r * view_.scale;
        if (!std::isfinite(rr) || !std::isfinite(dx) || !std::isfinite(dy))
            return;
        if (rr > kMaxDeviceRadius) {
            // cairo splits an arc into more segments the larger its radius: far beyond the page
            // that never ends. What of such an arc can be seen is nearly straight.
            LargeArc(cx, cy, r, startDeg, endDeg);
            return;
        }
        StrokePending();
        cairo_new_sub_path(cr_);
        if (endDeg - startDeg >= 360.0) {
            cairo_arc(cr_, dx, dy, rr, 0.0, 2.0 * kPi);
        } else {
            // The device's y runs downward, so counter-clockwise becomes negative.
            cairo_arc_negative(cr_, dx, dy, rr, -startDeg * kDeg, -endDeg * kDeg);
        }
        cairo_stroke(cr_);
    }

    void Disc(double cx, double cy, double r) override {
        double dx = 0.0, dy = 0.0;
        view_.Map(cx, cy, dx, dy);
        if (!std::isfinite(r * view_.scale) || !std::isfinite(dx) || !std::isfinite(dy))
            return;
        if (r * view_.scale > kMaxDeviceRadius) {
            LargeArc(cx, cy, r, 0.0, 360.0, true);
            return;
        }
        StrokePending();
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, dx, dy, std::max(r * view_.scale, 0.5), 0.0, 2.0 * kPi);
        cairo_fill(cr_);
    }

    void Text(const TextRun& run) override;

private:
    static constexpr double kMaxDeviceRadius = 1e6;
    // Text heights on the page (device units) above this draw nothing.
    static constexpr double kMaxTextPixels = 1e5;
    static constexpr int kLargeArcPoints = 129;

    void LargeArc(double cx, double cy, double r, double startDeg, double endDeg,
                  bool fill = false) {
        ArcSpan a;
        if (!NormaliseArc(startDeg, endDeg, a))
            return;
        const double sweep = a.full ? 360.0 : a.sweep;
        double xy[2 * kLargeArcPoints];
        for (int i = 0; i < kLargeArcPoints; ++i) {
            const double t = (a.start + sweep * i / (kLargeArcPoints - 1)) * kDeg;
            const auto at = 2 * static_cast<std::size_t>(i);
            xy[at] = cx + r * std::cos(t);
            xy[at + 1] = cy + r * std::sin(t);
        }
        if (fill) {
            Fill(xy, kLargeArcPoints);
        } else {
            Polyline(xy, kLargeArcPoints, false);
        }
    }

    void Grade(int grade, double x, double cellW, double h);

    cairo_t* cr_;
    const View& view_;
    bool joinStrokes_ = false;
    bool pending_ = false;
};

// Draws each character in its cell: double-byte characters and letters in the CJK font,
// stretched to the cell width, bar grade codes as drawn symbols (see gbktext.h).
void CCairoSink::Text(const TextRun& run) {
    const double h = run.height * view_.scale;
    // A glyph taller than any sheet cannot be shown, and cairo cannot build a font that large
    // (its failed font is never freed): such a text draws nothing.
    if (run.bytes.empty() || !(h <= kMaxTextPixels))
        return;
    StrokePending();
    CFont& font = Font();
    double bx = 0.0, by = 0.0;
    TextOrigin(run, bx, by);
    double dx = 0.0, dy = 0.0;
    view_.Map(bx, by, dx, dy);
    if (h < 1.5) {
        // Too small to read at this size: a stroke along the text shows where it stands.
        const double len = TextAdvance(run) * view_.scale;
        const double a = -run.angleDeg * kDeg;
        cairo_save(cr_);
        cairo_set_line_width(cr_, std::max(h, 0.3));
        cairo_move_to(cr_, dx, dy);
        cairo_line_to(cr_, dx + len * std::cos(a), dy + len * std::sin(a));
        cairo_stroke(cr_);
        cairo_restore(cr_);
        return;
    }
    cairo_save(cr_);
    cairo_translate(cr_, dx, dy);
    cairo_rotate(cr_, -run.angleDeg * kDeg);
    cairo_set_font_face(cr_, font.cairoFace);
    double u = 0.0;
    std::string glyph;
    for (std::size_t i = 0; i < run.bytes.size();) {
        const GbkUnit unit = NextGbkUnit(run.bytes, i);
        const double cell = UnitAdvance(run, unit) * view_.scale;
        switch (unit.kind) {
        case GbkUnitKind::GRADE:
            Grade(unit.grade, u, cell, h);
            break;
        case GbkUnitKind::ASCII:
        case GbkUnitKind::PAIR:
        case GbkUnitKind::INVALID: {
            const bool cjk = unit.kind == GbkUnitKind::PAIR;
            if (cjk) {
                glyph = GbkPairToUtf8(run.bytes.data() + i);
            } else if (unit.kind == GbkUnitKind::ASCII) {
                glyph.clear();
                glyph.push_back(run.bytes[i]);
            } else {
                glyph.clear();
                glyph.push_back('?');
            }
            if (glyph.empty() || glyph == " ")
                break;
            const double size = h / (cjk ? font.cjkHeight : font.capHeight);
            // Narrow the glyph to its cell (the width factor); centre it in the cell.
            const double natural = std::max(font.Advance(glyph) * size, 1e-9);
            const double sx = std::min(1.0, cell / natural);
            cairo_matrix_t m;
            cairo_matrix_init_scale(&m, size * sx, size);
            cairo_set_font_matrix(cr_, &m);
            cairo_move_to(cr_, u + 0.5 * (cell - natural * sx), 0.0);
            cairo_show_text(cr_, glyph.c_str());
            cairo_new_path(cr_);
            break;
        }
        }
        u += cell;
        i += unit.size;
    }
    cairo_restore(cr_);
}

// A bar grade symbol in a cell of the text: a circle with a vertical stroke; grade 2 adds one
// horizontal bar, grade 3 two, grade 4 a diagonal stroke.
void CCairoSink::Grade(int grade, double x, double cellW, double h) {
    cairo_save(cr_);
    const double cx = x + 0.5 * cellW;
    const double cy = -0.5 * h;
    const double r = 0.36 * std::min(cellW * 1.1, h);
    cairo_set_line_width(cr_, std::max(0.07 * h, view_.minLine));
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0.0, 2.0 * kPi);
    cairo_move_to(cr_, cx, 0.0);
    cairo_line_to(cr_, cx, -h);
    switch (grade) {
    case 2:
        cairo_move_to(cr_, cx - r, cy);
        cairo_line_to(cr_, cx + r, cy);
        break;
    case 3:
        cairo_move_to(cr_, cx - r, cy - 0.35 * r);
        cairo_line_to(cr_, cx + r, cy - 0.35 * r);
        cairo_move_to(cr_, cx - r, cy + 0.35 * r);
        cairo_line_to(cr_, cx + r, cy + 0.35 * r);
        break;
    case 4:
        cairo_move_to(cr_, cx - r, cy + r);
        cairo_line_to(cr_, cx + r, cy - r);
        break;
    default:
        break;
    }
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

// Dash pattern in device units: positive values are dashes, negative gaps, 0 dots; a pattern
// of only positive values alternates. None when the dashes would be too small to see.
void SetDash(cairo_t* cr, std::span<const float> pattern, double scale) {
    if (pattern.empty()) {
        cairo_set_dash(cr, nullptr, 0, 0.0);
        return;
    }
    std::vector<double> dashes;
    const bool allPositive =
        std::all_of(pattern.begin(), pattern.end(), [](float v) { return v > 0.0F; });
    double total = 0.0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const double v = pattern[i];
        const bool on = allPositive ? i % 2 == 0 : v >= 0.0;
        const double len = v == 0.0 ? 0.01 : std::fabs(v) * scale;
        total += len;
        // cairo alternates on and off starting with on: merge runs of one kind.
        const bool wantOn = dashes.size() % 2 == 0;
        if (on == wantOn) {
            dashes.push_back(len);
        } else if (!dashes.empty()) {
            dashes.back() += len;
        } else {
            dashes.push_back(0.0);
            dashes.push_back(len);
        }
    }
    if (dashes.size() % 2 == 1)
        dashes.push_back(dashes.size() > 1 ? 0.0 : dashes[0]);
    if (total < 2.0) {
        cairo_set_dash(cr, nullptr, 0, 0.0);
        return;
    }
    cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0.0);
}

void SetColour(cairo_t* cr, std::uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
}

// Draws the live entities of visible layers; joinStrokes: the lines of a solid pen are stroked
// together (CCairoSink::JoinStrokes).
void DrawEntities(cairo_t* cr, const View& view, const RenderStyle& style, const CDrawing& d,
                  bool joinStrokes = false) {
    CCairoSink sink(cr, view);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const auto& layers = d.Layers();
    std::uint32_t lastAttr = UINT32_MAX;
    for (std::size_t i = 0; i < d.Size(); ++i) {
        const Entity& e = d.At(i);
        if (e.IsErased())
            continue;
        const EntityAttr& a = d.Attr(e);
        if (e.attr != lastAttr) {
            lastAttr = e.attr;
            auto it = layers.find(a.layer);
            if (it != layers.end() && !it->second.visible) {
                lastAttr = UINT32_MAX;
                continue;
            }
            sink.StrokePending();
            if (style.monochrome) {
                cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
            } else {
                SetColour(cr, style.colour ? style.colour(a.colour) : 0xFFFFFF);
            }
            cairo_set_line_width(cr, std::max(PenWidthMm(a.width) * view.pxPerMm, view.minLine));
            SetDash(cr, style.lineType ? style.lineType(a.lineType) : std::span<const float>{},
                    view.pxPerMm);
            sink.JoinStrokes(joinStrokes && cairo_get_dash_count(cr) == 0);
        }
        FlattenEntity(d, e, sink, style.symbols);
    }
    sink.StrokePending();
}

View ViewOf(const PictureView& p, double pxPerMm) {
    View v;
    v.x0 = p.x0;
    v.y0 = p.y0;
    v.scale = p.scale;
    v.ox = p.ox;
    v.oy = p.oy;
    v.pxPerMm = pxPerMm;
    return v;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// cairo numbers the surfaces of a process in one sequence and names the SVG's group after its
// surface; the group is named "surface1" whatever came before, so that a drawing always gives
// the same file.
void NumberSurfaceOnce(std::string& svg) {
    constexpr std::string_view kGroup = "<g id=\"surface";
    const std::size_t at = svg.find(kGroup);
    if (at == std::string::npos)
        return;
    const std::size_t digits = at + kGroup.size();
    std::size_t end = digits;
    while (end < svg.size() && std::isdigit(static_cast<unsigned char>(svg[end])) != 0)
        ++end;
    svg.erase(digits, end - digits);
    svg.insert(digits, 1, '1');
}

// Ends the drawing: a PNG is encoded from the image, PDF and SVG streamed into `bytes`; then
// the file is written.
bool Finish(cairo_surface_t* surface, cairo_t* cr, std::string& bytes, const std::string& path,
            bool png, std::string& error) {
    cairo_destroy(cr);
    cairo_status_t st = cairo_surface_status(surface);
    std::string why;
    bool encoded = true;
    if (st == CAIRO_STATUS_SUCCESS && png)
        encoded = EncodePng(surface, bytes, why);
    cairo_surface_finish(surface);
    if (st == CAIRO_STATUS_SUCCESS)
        st = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (!png)
        NumberSurfaceOnce(bytes);
    if (st != CAIRO_STATUS_SUCCESS || !encoded) {
        error = rt::StrCat("cannot draw ", path, ": ",
                           encoded ? cairo_status_to_string(st) : why.c_str());
        return false;
    }
    return WriteExportFile(path, bytes, error);
}

} // namespace

PictureView FitPicture(const Extents& ext, double longSide) {
    PictureView v;
    double w = ext.empty ? 1.0 : ext.x2 - ext.x1;
    double h = ext.empty ? 1.0 : ext.y2 - ext.y1;
    if (w <= 0.0 && h <= 0.0)
        w = h = 1.0;
    const double big = std::max(w, h);
    w = std::max(w, big * 1e-3);
    h = std::max(h, big * 1e-3);
    const double margin = 0.03 * longSide;
    v.scale = (longSide - 2.0 * margin) / std::max(w, h);
    v.width = std::max(1, static_cast<int>(std::ceil(w * v.scale + 2.0 * margin)));
    v.height = std::max(1, static_cast<int>(std::ceil(h * v.scale + 2.0 * margin)));
    v.x0 = ext.empty ? 0.0 : ext.x1;
    v.y0 = ext.empty ? 0.0 : ext.y1;
    v.ox = margin;
    v.oy = v.height - margin;
    return v;
}

double ExportScale(const CDrawing& drawing, const ExportOptions& options) {
    if (options.scale > 0.0 && std::isfinite(options.scale))
        return options.scale;
    // A drawing whose sheet was never set says nothing about its scale.
    const SheetInfo& sheet = drawing.Sheet();
    if (!(sheet == SheetInfo{}) && sheet.scale > 0.0F && std::isfinite(sheet.scale))
        return sheet.scale;
    return kDefaultExportScale;
}

bool FitsPaper(const Extents& ext, const RenderStyle& style) {
    if (ext.empty)
        return true;
    const double scale = style.scale > 0.0 ? style.scale : kDefaultExportScale;
    const int paper = std::clamp(style.paper, 0, 4);
    const double longMm = std::max(ext.x2 - ext.x1, ext.y2 - ext.y1) / scale;
    const double shortMm = std::min(ext.x2 - ext.x1, ext.y2 - ext.y1) / scale;
    // A frame drawn for the paper is its size to within the drawing's float rounding.
    constexpr double kToleranceMm = 0.5;
    return longMm <= kPaperMm[paper][0] + kToleranceMm &&
           shortMm <= kPaperMm[paper][1] + kToleranceMm;
}

PictureView ScaledPicture(const Extents& ext, ExportFormat format, const RenderStyle& style,
                          double& unitsPerMm) {
    const double w = ext.empty ? 0.0 : ext.x2 - ext.x1;
    const double h = ext.empty ? 0.0 : ext.y2 - ext.y1;
    const double scale = style.scale > 0.0 ? style.scale : kDefaultExportScale;
    PictureView v;
    v.x0 = ext.empty ? 0.0 : ext.x1;
    v.y0 = ext.empty ? 0.0 : ext.y1;
    if (format == ExportFormat::PNG) {
        unitsPerMm = style.pngPxPerMm;
        const double longestMm = std::max(w, h) / scale + 2.0 * kPictureMarginMm;
        if (longestMm * unitsPerMm > kPngMaxSide)
            unitsPerMm = kPngMaxSide / longestMm;
        const double margin = kPictureMarginMm * unitsPerMm;
        v.scale = unitsPerMm / scale;
        v.width = std::max(1, static_cast<int>(std::ceil(w * v.scale + 2.0 * margin)));
        v.height = std::max(1, static_cast<int>(std::ceil(h * v.scale + 2.0 * margin)));
        v.ox = margin;
        v.oy = v.height - margin;
        return v;
    }
    unitsPerMm = 72.0 / 25.4;
    const int paper = std::clamp(style.paper, 0, 4);
    double pageW = kPaperMm[paper][0], pageH = kPaperMm[paper][1];
    if (h > w)
        std::swap(pageW, pageH);
    v.scale = unitsPerMm / scale;
    // The page in whole points nearest the paper (A0: 3370 x 2384).
    v.width = std::max(1, static_cast<int>(std::lround(pageW * unitsPerMm)));
    v.height = std::max(1, static_cast<int>(std::lround(pageH * unitsPerMm)));
    v.ox = 0.5 * (v.width - w * v.scale);
    v.oy = 0.5 * (v.height + h * v.scale);
    return v;
}

RenderStyle StyleOf(const CHeadlessHost& host) {
    RenderStyle s;
    s.lineType = [&host](int type) { return host.LineTypePattern(type); };
    s.colour = [&host](int colour) { return host.ColourRgb(colour); };
    s.symbols = host.Symbols();
    return s;
}

RenderStyle StyleOf(const CHeadlessHost& host, const CDrawing& drawing,
                    const ExportOptions& options) {
    RenderStyle s = StyleOf(host);
    s.lineType = [&host, &drawing](int type) {
        const auto it = drawing.LineTypes().find(type);
        return it != drawing.LineTypes().end() ? std::span<const float>(it->second)
                                               : host.LineTypePattern(type);
    };
    s.colour = [&host, &drawing](int colour) {
        const auto it = drawing.Palette().find(colour);
        return it != drawing.Palette().end() ? it->second : host.ColourRgb(colour);
    };
    s.scale = ExportScale(drawing, options);
    s.paper = options.paper;
    s.window = options.window;
    return s;
}

bool RenderDrawing(const RenderStyle& style, const CDrawing& drawing, ExportFormat format,
                   const std::string& path, std::string& error) {
    const ExportWindow& window = style.window;
    // A window is what the picture shows: the drawing's own extents are not needed then.
    Extents ext;
    if (window.on) {
        ext.Add(window.x1, window.y1);
        ext.Add(window.x2, window.y2);
    } else {
        ext = DrawingExtents(drawing, style.symbols);
    }
    const bool png = format == ExportFormat::PNG;
    // A page is the paper asked for: a drawing larger than it at its scale is refused, never put
    // on a larger page.
    if (!png && !FitsPaper(ext, style)) {
        const int paper = std::clamp(style.paper, 0, 4);
        const double scale = style.scale > 0.0 ? style.scale : kDefaultExportScale;
        const auto mm = [scale](double length) {
            return std::llround(std::min(length / scale, 1e15));
        };
        error =
            rt::StrCat("cannot draw ", path, ": the drawing, ", mm(ext.x2 - ext.x1), " x ",
                       mm(ext.y2 - ext.y1), " mm at 1:", std::llround(scale),
                       ", is larger than the paper A", paper, " (", std::lround(kPaperMm[paper][0]),
                       " x ", std::lround(kPaperMm[paper][1]), " mm)");
        return false;
    }
    double unitsPerMm = 1.0;
    const PictureView picture = ScaledPicture(ext, format, style, unitsPerMm);
    const int width = picture.width, height = picture.height;
    View view = ViewOf(picture, unitsPerMm);
    // Without antialiasing a pixel is ink when the line covers its centre: a line a pixel wide
    // covers at least one in each row or column it crosses.
    view.minLine = png ? (style.monochrome ? 1.0 : 0.8) : 0.25;
    std::string bytes;
    cairo_surface_t* surface = nullptr;
    switch (format) {
    case ExportFormat::PNG:
        // Drawings are black on white, drawn without antialiasing: the image holds one bit a
        // pixel, ink or paper (an eighth of the memory a byte a pixel takes to fill and write).
        surface = cairo_image_surface_create(
            style.monochrome ? CAIRO_FORMAT_A1 : CAIRO_FORMAT_RGB24, width, height);
        break;
    case ExportFormat::SVG:
        surface = cairo_svg_surface_create_for_stream(AppendBytes, &bytes, width, height);
        break;
    case ExportFormat::PDF:
        surface = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, width, height);
        // No time stamp, so that one drawing always gives the same file.
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "");
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, "");
        break;
    default:
        error = rt::StrCat("no picture format for ", path);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    if (!(png && style.monochrome)) {
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        cairo_paint(cr);
    } else {
        // Ink or paper, no shades: lines and texts of a drawing at several pixels a millimetre
        // read as well without antialiasing, stroke at less cost, and the picture is written
        // with one bit a pixel.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_font_options_t* fo = cairo_font_options_create();
        cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_NONE);
        cairo_set_font_options(cr, fo);
        cairo_font_options_destroy(fo);
    }
    if (window.on) {
        // Only the window is shown: what crosses its edge is cut there.
        double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
        picture.Map(ext.x1, ext.y2, left, top);
        picture.Map(ext.x2, ext.y1, right, bottom);
        cairo_rectangle(cr, left, top, right - left, bottom - top);
        cairo_clip(cr);
    }
    DrawEntities(cr, view, style, drawing, png && style.monochrome);
    return Finish(surface, cr, bytes, path, png, error);
}

bool RenderPreview(const CHeadlessHost& host, const PreviewTarget& preview,
                   const std::string& pngPath, std::string& error) {
    RenderStyle style = StyleOf(host);
    style.monochrome = false;
    int width = preview.pixelWidth, height = preview.pixelHeight;
    View view;
    if (preview.hasView && width > 0 && height > 0 && preview.extentX > 0.0F &&
        preview.extentY > 0.0F) {
        // The window shows extentX by extentY drawing units from the negated origin.
        view.scale = std::min(width / static_cast<double>(preview.extentX),
                              height / static_cast<double>(preview.extentY));
        view.x0 = -static_cast<double>(preview.originX);
        view.y0 = -static_cast<double>(preview.originY);
        view.ox = 0.0;
        view.oy = height;
    } else {
        const int longSide = std::max(
            {preview.rect.right - preview.rect.left, preview.rect.bottom - preview.rect.top, 64});
        const PictureView picture =
            FitPicture(DrawingExtents(preview.list, style.symbols), longSide);
        width = picture.width;
        height = picture.height;
        view = ViewOf(picture, 4.0);
    }
    view.pxPerMm = 4.0;
    view.minLine = 0.8;
    std::string bytes;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_paint(cr);
    DrawEntities(cr, view, style, preview.list);
    return Finish(surface, cr, bytes, pngPath, true, error);
}

_cairo_font_face* CjkFontFace() { // NOLINT(bugprone-reserved-identifier)
    return Font().cairoFace;
}

} // namespace cadhost
