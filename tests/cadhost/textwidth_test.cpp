// The host's measure of a text against the renderer's font: reference texts of each kind (Western,
// Chinese, bar notation with grade codes) at the suite's sizes, measured apart from the host
// with cairo's text extents of the font the pictures are drawn with.
#include "cadhost/gbktext.h"
#include "cadhost/geometry.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The font of the pictures (the renderer's default, or the one its environment names).
std::string FontPath() {
    const char* env = std::getenv("SORVEL_CJK_FONT");
    return env != nullptr && *env != '\0' ? env : "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

// cairo's measure of UTF-8 texts in that font, as a CAD program shows a text of a style: the
// font scaled so that a capital letter (a Chinese character for Chinese ones) is as tall as
// the text, narrowed by the style's width factor.
class CFontMeasure {
public:
    CFontMeasure() {
        ok_ = FT_Init_FreeType(&library_) == 0 &&
              FT_New_Face(library_, FontPath().c_str(), 0, &face_) == 0;
        if (!ok_)
            return;
        cairoFace_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
        cr_ = cairo_create(surface_);
        cairo_set_font_face(cr_, cairoFace_);
        capHeight_ = InkHeight("H");
        cjkHeight_ = InkHeight("\xE4\xB8\xAD"); // a Chinese character
    }
    // The face stays loaded: cairo's font caches may hold it until the process ends, and a face
    // freed and loaded again at the same address would find another face's cached glyphs.
    ~CFontMeasure() {
        if (cr_ != nullptr)
            cairo_destroy(cr_);
        if (surface_ != nullptr)
            cairo_surface_destroy(surface_);
    }
    CFontMeasure(const CFontMeasure&) = delete;
    CFontMeasure& operator=(const CFontMeasure&) = delete;

    bool Ok() const { return ok_; }

    // The advance of a run of letters or of Chinese characters at height h and width factor f.
    double Advance(const std::string& utf8, bool chinese, double h, double f) {
        const double size = h / (chinese ? cjkHeight_ : capHeight_);
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, size * f, size);
        cairo_set_font_matrix(cr_, &m);
        cairo_text_extents_t e;
        cairo_text_extents(cr_, utf8.c_str(), &e);
        return e.x_advance;
    }

private:
    double InkHeight(const char* utf8) {
        cairo_set_font_size(cr_, 1000.0);
        cairo_text_extents_t e;
        cairo_text_extents(cr_, utf8, &e);
        return e.height / 1000.0;
    }

    bool ok_ = false;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    cairo_font_face_t* cairoFace_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    double capHeight_ = 1.0;
    double cjkHeight_ = 1.0;
};

// The reference advance of a GBK text: its runs of single-byte characters and of Chinese
// characters measured as runs (so the font's own spacing counts); a bar grade code as the
// Greek capital phi, the letter the grade symbols are drawn after.
double ReferenceAdvance(CFontMeasure& font, std::string_view gbk, double w, double h) {
    const double f = w / h;
    double total = 0.0;
    std::string run;
    bool runChinese = false;
    auto flush = [&] {
        if (!run.empty())
            total += font.Advance(run, runChinese, h, f);
        run.clear();
    };
    for (std::size_t i = 0; i < gbk.size();) {
        const cadhost::GbkUnit u = cadhost::NextGbkUnit(gbk, i);
        const bool chinese = u.kind == cadhost::GbkUnitKind::PAIR;
        if (chinese != runChinese)
            flush();
        runChinese = chinese;
        switch (u.kind) {
        case cadhost::GbkUnitKind::PAIR:
            run += cadhost::GbkPairToUtf8(gbk.data() + i);
            break;
        case cadhost::GbkUnitKind::GRADE:
            run += "\xCE\xA6";
            break;
        case cadhost::GbkUnitKind::ASCII:
            run += gbk[i];
            break;
        case cadhost::GbkUnitKind::INVALID:
            run += '?';
            break;
        }
        i += u.size;
    }
    flush();
    return total;
}

struct WidthCase {
    const char* name;
    const char* gbk;    // the module's text (GBK: sources compile to it)
    bool chineseEntity; // drawn as a Chinese text
    double width;       // character width and height of one of the suite's text sizes
    double height;
};

// The suite's sizes: "说明" 2.5 x 3.5, "钢筋标注" 2.2 x 3.0, "构件尺寸" 1.8 x 2.5, "轴线号"
// 3.0 x 4.0 (paper millimetres, at 1:100 times 100).
const WidthCase kCases[] = {
    {"BeamName", "JL1", false, 250.0, 350.0},
    {"BeamNameWithSpans", "JL12(3A)", false, 250.0, 350.0},
    {"Length", "12000", false, 180.0, 250.0},
    {"Elevation", "-1.500", false, 220.0, 300.0},
    {"Section", "B*H=600x1200", false, 250.0, 350.0},
    {"AxisName", "A", false, 300.0, 400.0},
    {"WideLetters", "WMW", false, 250.0, 350.0},
    {"NarrowLetters", "IIll1", false, 250.0, 350.0},
    {"ChineseTitle", "基础梁平法施工图", true, 350.0, 500.0},
    {"ChineseNote", "说明", true, 250.0, 350.0},
    {"ChineseWithNumbers", "梁底标高-1.500", true, 250.0, 350.0},
    {"ChineseInWesternEntity", "基础梁", false, 250.0, 350.0},
    {"BarsTwoGroups",
     "4\x84"
     "25+2\x84"
     "20",
     false, 220.0, 300.0},
    {"BarsOneGroup",
     "6\x83"
     "22",
     false, 220.0, 300.0},
    {"Stirrups",
     "\x82"
     "12@200(4)",
     false, 220.0, 300.0},
    {"SideBars",
     "G4\x82"
     "14",
     false, 220.0, 300.0},
};

class TextWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(TextWidth, HostMeasureIsTheFontsAdvanceWithinFivePercent) {
    const WidthCase& c = GetParam();
    ASSERT_TRUE(std::filesystem::exists(FontPath())) << FontPath();
    static CFontMeasure font;
    ASSERT_TRUE(font.Ok()) << FontPath();
    cadhost::TextRun run;
    run.bytes = c.gbk;
    run.chinese = c.chineseEntity;
    run.width = c.width;
    run.height = c.height;
    const double reference = ReferenceAdvance(font, c.gbk, c.width, c.height);
    ASSERT_GT(reference, 0.0);
    const double measured = cadhost::TextAdvance(run);
    EXPECT_NEAR(measured / reference, 1.0, 0.05) << "host " << measured << ", font " << reference;
}

INSTANTIATE_TEST_SUITE_P(Texts, TextWidth, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
