// The demo's drawings as a draughtsman reads them: the plan, the crack widths and the detail
// sheet that demo.orva saves, read back from their files. No text prints over another.
#include "demorun.h"
#include "textboxes.h"

#include "cadhost/drawingfile.h"
#include "cadhost/gbktext.h"
#include "cadhost/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using textboxes::Penetration;
using textboxes::Quad;

struct PlacedText {
    std::string utf8;
    Quad box;
    double height;
    std::string layer;
};

// Every text run an entity draws (symbol insertions and dimension numbers included), with the
// layer of the entity.
class TextCollector final : public cadhost::CPrimitiveSink {
public:
    std::vector<PlacedText> texts;
    std::string layer;

    void Polyline(const double*, std::size_t, bool) override {}
    void Fill(const double*, std::size_t) override {}
    void Arc(double, double, double, double, double) override {}
    void Disc(double, double, double) override {}
    void Text(const cadhost::TextRun& run) override {
        if (run.bytes.find_first_not_of(' ') == std::string_view::npos)
            return;
        PlacedText t{cadhost::GbkToUtf8(run.bytes), {}, run.height, layer};
        cadhost::TextBox(run, t.box.data());
        texts.push_back(std::move(t));
    }
};

struct ReadDrawing {
    cadhost::CDrawing drawing;
    cadhost::SymbolTable symbols;
    cadhost::SymbolLookup Lookup() const {
        return [this](int id) -> const cadhost::CDrawing* {
            const auto it = symbols.find(id);
            return it == symbols.end() ? nullptr : it->second.get();
        };
    }
};

class DemoDrawings : public demorun::DemoFolder {
protected:
    void SetUp() override {
        demorun::DemoFolder::SetUp();
        ASSERT_EQ(RunDemo(), 0) << demorun::Slurp(dir_ / "err");
    }

    // The drawing file read back; fails the test when it cannot be.
    void Read(const char* name, ReadDrawing& out) {
        std::string error;
        ASSERT_TRUE(
            cadhost::ReadDrawingFile((dir_ / name).string(), out.drawing, &out.symbols, error))
            << name << ": " << error;
    }

    static std::vector<PlacedText> Texts(const ReadDrawing& d) {
        TextCollector sink;
        for (std::size_t i = 0; i < d.drawing.Size(); ++i) {
            const cadhost::Entity& e = d.drawing.At(i);
            if (e.IsErased())
                continue;
            sink.layer = cadhost::GbkToUtf8(d.drawing.LayerName(d.drawing.Attr(e).layer));
            cadhost::FlattenEntity(d.drawing, e, sink, d.Lookup());
        }
        return sink.texts;
    }
};

constexpr std::array<const char*, 3> kExportedDrawings{"Fbpf.T", "施工图/BEAMCRACK.t",
                                                       "施工图/detail.T"};

// Two texts overlap when each runs into the other by more than a tenth of the smaller height:
// rows set a line apart only touch.
TEST_F(DemoDrawings, NoTextPrintsOverAnother) {
    for (const char* name : kExportedDrawings) {
        SCOPED_TRACE(name);
        ReadDrawing d;
        Read(name, d);
        const std::vector<PlacedText> texts = Texts(d);
        ASSERT_FALSE(texts.empty());
        std::vector<std::string> overlaps;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const double tol = 0.1 * std::min(texts[i].height, texts[j].height);
                if (Penetration(texts[i].box, texts[j].box) > tol)
                    overlaps.push_back("\"" + texts[i].utf8 + "\" (" + texts[i].layer +
                                       ") over \"" + texts[j].utf8 + "\" (" + texts[j].layer + ")");
            }
        }
        std::string list;
        for (const std::string& o : overlaps)
            list += "\n  " + o;
        EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlaps:" << list;
    }
}

} // namespace
