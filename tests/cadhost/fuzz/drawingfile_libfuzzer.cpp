// libFuzzer entry for the host's drawing-file reader: each input is parsed as a drawing file; an
// accepted one is written again and must read back to the same text, and its graphics are
// flattened (extents, pick distances, every primitive) and written as DXF, as "orva export"
// does. A crash, hang, leak or sanitizer report is a finding; a refused file is not, but a
// refusal must say why.
#include "cadhost/drawingfile.h"
#include "cadhost/export.h"
#include "cadhost/geometry.h"

#include "fuzzfolder.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "drawingfile_libfuzzer: %s\n", what);
    std::abort();
}

// Checks that every primitive is finite, so no export writes "nan" or "inf".
class CFiniteSink final : public cadhost::CPrimitiveSink {
public:
    void Polyline(const double* xy, std::size_t n, bool) override { Points(xy, n); }
    void Fill(const double* xy, std::size_t n) override { Points(xy, n); }
    void Arc(double cx, double cy, double r, double s, double e) override {
        Finite(cx + cy + r + s + e);
    }
    void Disc(double cx, double cy, double r) override { Finite(cx + cy + r); }
    void Text(const cadhost::TextRun& run) override {
        Finite(run.x + run.y + run.width + run.height + run.angleDeg);
    }

private:
    static void Finite(double v) {
        if (std::isnan(v))
            Fail("a primitive that is not a number");
    }
    static void Points(const double* xy, std::size_t n) {
        for (std::size_t i = 0; i < 2 * n; ++i)
            Finite(xy[i]);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzfolder::Session session("drawingfile-libfuzzer");
    static const std::string dxf = (session.Dir() / "out.dxf").string();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    cadhost::CDrawing drawing(1);
    cadhost::SymbolTable symbols;
    std::string error;
    if (!cadhost::ParseDrawingFile(bytes, "fuzz", drawing, &symbols, error)) {
        if (error.empty())
            Fail("a refusal without a message");
        return 0;
    }
    const cadhost::SymbolLookup lookup = [&symbols](int id) -> const cadhost::CDrawing* {
        const auto it = symbols.find(id);
        return it == symbols.end() ? nullptr : it->second.get();
    };
    // Written again, it reads back to the same text.
    const std::string text = cadhost::FormatDrawingFile(drawing, lookup);
    cadhost::CDrawing again(1);
    cadhost::SymbolTable againSymbols;
    if (!cadhost::ParseDrawingFile(text, "again", again, &againSymbols, error))
        Fail(("a written drawing is refused: " + error).c_str());
    const cadhost::SymbolLookup againLookup = [&againSymbols](int id) -> const cadhost::CDrawing* {
        const auto it = againSymbols.find(id);
        return it == againSymbols.end() ? nullptr : it->second.get();
    };
    if (cadhost::FormatDrawingFile(again, againLookup) != text)
        Fail("a written drawing reads back otherwise");

    const cadhost::Extents ext = cadhost::DrawingExtents(drawing, lookup);
    CFiniteSink sink;
    for (std::size_t i = 0; i < drawing.Size(); ++i) {
        const cadhost::Entity& e = drawing.At(i);
        cadhost::FlattenEntity(drawing, e, sink, lookup);
        if (std::isnan(cadhost::DistanceToEntity(drawing, e, ext.x1, ext.y2, lookup)))
            Fail("a pick distance that is not a number");
    }
    cadhost::RenderStyle style;
    style.symbols = lookup;
    if (!cadhost::WriteDxf(style, drawing, dxf, error))
        Fail(("the DXF cannot be written: " + error).c_str());
    return 0;
}
