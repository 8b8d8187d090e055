// Linear dimensions: the dimension record, the measured text and the code handed to the host's
// dimension entity, and the loader of the dimension variables.
#include "drawkit/dimensions.h"

#include "drawkit/dimvars.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/constants.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

extern "C" {
__attribute__((visibility("default"))) drawkit::DimVarsRecord CDIMVARS{};
}

namespace {
constexpr int kMeasuredField = 20;
constexpr int kValueField = 80;

template <std::size_t N> int Len(const char (&)[N]) {
    return static_cast<int>(N - 1);
}

// Nearest integer, halves away from zero, within the range of an int.
int RoundInt(double v) {
    if (!(v > INT_MIN)) // also a NaN
        return INT_MIN;
    if (v >= INT_MAX)
        return INT_MAX;
    return static_cast<int>(std::lround(v));
}

// A size of CDIMVARS for the scale: sizes of 0 or less pass unscaled.
float Scaled(float size, float s) {
    return size > 0.0F ? size * s : size;
}

struct Common {
    float x1, y1, x2, y2, ext, gap, spare;
    int mode, textpos;
    float scale;
};

// The points the dimension measures: the second one from a length and an angle when the scale is
// negative.
struct Points {
    float x1, y1, x2, y2;
};

Points MeasuredPoints(const Common& c) {
    Points p{c.x1, c.y1, c.x2, c.y2};
    if (c.scale < 0.0F) {
        p.x2 = c.x1;
        p.y2 = c.y1;
        cfgPolarPoint(c.x1, c.y1, c.y2, c.x2, p.x2, p.y2);
    }
    return p;
}

// The variables are loaded with the first dimension drawn; a style too small to be real makes
// every dimension try again.
void EnsureLoaded() {
    if (std::fabs(CDIMVARS.DIMTXTH) < 0.005F)
        RDDIMVARS();
}

// Elements 1 to 3: the text size and the half tick.
void FillSizes(float* rec, float s) {
    rec[0] = Scaled(CDIMVARS.DIMTXTW, s);
    rec[1] = Scaled(CDIMVARS.DIMTXTH, s);
    rec[2] = Scaled(CDIMVARS.DIMTICK, s) * 0.7071F;
}

void FillOvershoots(float* rec, int mode, float overshoot) {
    rec[5] = mode == -3 ? -1.0F : overshoot;
    rec[8] = mode == -1 ? -1.0F : overshoot;
    rec[6] = 0.0F;
    rec[9] = 0.0F;
}

enum class PenUse { DIMENSION_PEN, KEEP };

// The pen of the toolkit's dimensions, chosen by IDIMPEN.
void SetDimensionPen() {
    if (CDIMVARS.IDIMPEN == 0) {
        const int layer = CDIMVARS.IDIMLAYER;
        cfgSetPen(layer, 1, 180, 7, 0);
    } else if (CDIMVARS.IDIMPEN == 1) {
        cfgSetLayer(100);
    }
}

// The pen of DIM_ME_OLD and DIM2.
void SetLayerPen(int layer) {
    cfgSetPen(layer, 1, 1, 7, 1);
}

// The addend of a text longer than the dimension, by textpos.
int PlacementAddend(int textpos) {
    if (textpos == kTextBeyondSecondEnd)
        return 200;
    if (textpos == -1)
        return 100;
    if (textpos < -1)
        return 200;
    if (textpos == 0 || textpos == 1)
        return 800;
    if (textpos == 2)
        return 400;
    return 200;
}

// The shared library's versions leave a long text where textpos 3 puts it.
int LibraryPlacementAddend(int textpos) {
    return textpos == 3 ? 0 : PlacementAddend(textpos);
}

// What a routine hands to the host besides the record and the text: its pen, its placement
// addends and the two reals after the 0.0.
struct Handover {
    PenUse pen = PenUse::DIMENSION_PEN;
    int (*addend)(int) = PlacementAddend;
    float a = 0.0F, b = 0.0F;
    bool libraryLayer = false; // the layer "基础标注尺寸" is made current first
    const drawkit::NumberAt* number = nullptr; // where the caller placed the text's middle
};

// The host's placement addend of a text whose middle stands at the record's seventh and tenth
// reals.
constexpr int kPlacedText = 900;

// The library's versions: their layer, no pen of their own, the long-text rule of textpos 3.
Handover LibraryHandover(float a = 0.0F, float b = 0.0F) {
    return Handover{PenUse::KEEP, LibraryPlacementAddend, a, b, true};
}

// The code, the pen and the host's entity; n characters of the text (none when n < 0).
void Emit(const float* rec, const Points& p, int orientation, float d, const char* text, int n,
          int textpos, const Handover& h) {
    int code = 1000 + orientation;
    float placed[10];
    if (h.number != nullptr) {
        std::copy(rec, rec + 10, placed);
        placed[6] = h.number->x;
        placed[9] = h.number->y;
        rec = placed;
        code += kPlacedText;
    } else if (static_cast<float>(n) * rec[0] > d || textpos == kTextBeyondSecondEnd) {
        code += h.addend(textpos);
    }
    code += 1000000000;
    if (h.pen == PenUse::DIMENSION_PEN)
        SetDimensionPen();
    const int count = text == nullptr ? 0 : std::max(n, 0);
    cfgDrawDimension(count, text, count, rec, p.x1, p.y1, p.x2, p.y2, 0.0F, h.a, h.b, code);
}

// The measured text: mode / 10 above 10, else the distance rounded.
void EmitMeasured(const float* rec, const Points& p, int orientation, float d, int mode,
                  int textpos, const Handover& h) {
    const int value = mode > 10 ? mode / 10 : RoundInt(d);
    char text[kMeasuredField];
    int n = 0;
    cfgFormatReal(value, text, kMeasuredField, n);
    n = std::min(n, kMeasuredField);
    Emit(rec, p, orientation, d, text, n, textpos, h);
}

// The layer of every dimension of DIM and DIMA.
void SetLibraryLayer() {
    SETLAYERBYNAME("基础标注尺寸", Len("基础标注尺寸"));
}

enum class Extension { STANDARD, FROM_SPARE };

// Steps shared by the dimensions aligned with their two points: the variables, the points and
// the record.
void PrepareAligned(const Common& c, Extension kind, float* rec, Points& p, float& d) {
    const float s = std::fabs(c.scale);
    p = MeasuredPoints(c);
    FillSizes(rec, s);
    const float position = std::fabs(c.ext) + std::fabs(c.gap);
    rec[3] = c.ext > 0.0F ? -position : position;
    const float extoScaled = Scaled(CDIMVARS.DIMEXTO, s);
    float length = std::fabs(c.ext);
    float overshoot = extoScaled;
    if (kind == Extension::FROM_SPARE) {
        const float D = std::fabs(rec[3]);
        if (c.spare <= 0.0F) {
            length = D + c.spare;
        } else {
            length = D - extoScaled;
            overshoot = c.spare;
        }
    }
    rec[4] = length;
    rec[7] = length;
    FillOvershoots(rec, c.mode, overshoot);
    const double dx = static_cast<double>(p.x2) - p.x1;
    const double dy = static_cast<double>(p.y2) - p.y1;
    d = static_cast<float>(std::hypot(dx, dy));
}

// The variables, the library's layer when the handover asks for it, the points and the record.
struct Aligned {
    float rec[10] = {};
    Points p{};
    float d = 0.0F;
};

Aligned PrepareWithLayer(const Common& c, Extension kind, const Handover& h) {
    EnsureLoaded();
    if (h.libraryLayer)
        SetLibraryLayer();
    Aligned a;
    PrepareAligned(c, kind, a.rec, a.p, a.d);
    return a;
}

// A dimension aligned with its two points, with the measured text.
void MeasuredAligned(const Common& c, Extension kind, const Handover& h) {
    const Aligned a = PrepareWithLayer(c, kind, h);
    EmitMeasured(a.rec, a.p, 0, a.d, c.mode, c.textpos, h);
}

// A dimension aligned with its two points, with n characters of the caller's text.
void TextAligned(const Common& c, const char* text, int textLen, int n, const Handover& h) {
    const Aligned a = PrepareWithLayer(c, Extension::STANDARD, h);
    // The count never reaches past the caller's field.
    const int count = std::min(n, std::max(textLen, 0));
    Emit(a.rec, a.p, 0, a.d, text, count, c.textpos, h);
}

// DIM2_NEF and DIM2: the points measured along a base line.
void BaseLineDimension(const Common& c, float xa, float ya, float xb, float yb, const Handover& h) {
    EnsureLoaded();
    const float s = std::fabs(c.scale);
    Points p = MeasuredPoints(c);
    float rec[10] = {};
    FillSizes(rec, s);
    float e = 3.0F * s;
    const double a = std::atan2(static_cast<double>(yb) - ya, static_cast<double>(xb) - xa);
    const double deg = a * 180.0 / host::kPiDouble;
    int orientation = 0;
    float d = 0.0F;
    if (std::fabs(deg) < 0.005 || std::fabs(deg) > 179.995) {
        orientation = 1;
        rec[3] = ya;
        d = std::fabs(p.x2 - p.x1);
    } else if (std::fabs(std::fabs(deg) - 90.0) < 0.005) {
        orientation = 2;
        rec[3] = xa;
        d = std::fabs(p.y2 - p.y1);
    } else {
        const double co = std::cos(a), si = std::sin(a);
        auto offset = [&](float x, float y) { return (y - ya) * co - (x - xa) * si; };
        auto along = [&](float x, float y) { return (y - ya) * si + (x - xa) * co; };
        const double d1 = offset(p.x1, p.y1), d2 = offset(p.x2, p.y2);
        const double t1 = along(p.x1, p.y1), t2 = along(p.x2, p.y2);
        double common = 0.0;
        // The point farther from the base line moves across to the other's offset.
        if (std::fabs(d1) < std::fabs(d2)) {
            p.x2 = static_cast<float>(p.x2 + (d2 - d1) * si);
            p.y2 = static_cast<float>(p.y2 - (d2 - d1) * co);
            common = d1;
        } else {
            p.x1 = static_cast<float>(p.x1 + (d1 - d2) * si);
            p.y1 = static_cast<float>(p.y1 - (d1 - d2) * co);
            common = d2;
        }
        d = static_cast<float>(
            std::hypot(static_cast<double>(p.x2) - p.x1, static_cast<double>(p.y2) - p.y1));
        e = std::min(static_cast<float>(std::fabs(common)), 3.0F * s);
        const float position = static_cast<float>(std::fabs(common));
        rec[3] = ((common > 0.0) == (t1 > t2)) ? -position : position;
    }
    rec[4] = e;
    rec[7] = e;
    FillOvershoots(rec, c.mode, Scaled(CDIMVARS.DIMEXTO, s));
    EmitMeasured(rec, p, orientation, d, c.mode, c.textpos, h);
}

// A value rounded to an integer in its 80-character field.
struct ValueText {
    explicit ValueText(float value) {
        std::memset(field, ' ', sizeof field);
        cfgFormatInteger(RoundInt(value), field, n);
    }
    char field[kValueField];
    int n = 0;
};

// The distance, truncated, times the factor, rounded to a multiple of IDIMSTEP.
float SteppedValue(float x1, float y1, float x2, float y2, float factor) {
    const float k = std::trunc(cfgDistance(x1, y1, x2, y2));
    // Before start-up the step is 0: the value is then only rounded to an integer.
    const int step = CDIMVARS.IDIMSTEP > 0 ? CDIMVARS.IDIMSTEP : 1;
    return static_cast<float>(static_cast<double>(step) *
                              RoundInt(static_cast<double>(k) * factor / step));
}

} // namespace

void RDDIMVARS() {
    GETTEXTSIZEBYNAME("构件尺寸", Len("构件尺寸"), CDIMVARS.DIMTXTW, CDIMVARS.DIMTXTH, 1.0F);
    GETDIMSIZEBYNAME("尺寸起止符号", Len("尺寸起止符号"), CDIMVARS.DIMTICK, 1.0F);
    GETDIMSIZEBYNAME("尺寸外伸线", Len("尺寸外伸线"), CDIMVARS.DIMEXTO, 1.0F);
}

void DIM_NEF(const float& x1, const float& y1, const float& x2, const float& y2, const float& ext,
             const float& gap, const float& spare, const int& mode, const int& textpos,
             const float& scale) {
    MeasuredAligned(Common{x1, y1, x2, y2, ext, gap, spare, mode, textpos, scale},
                    Extension::STANDARD, Handover{});
}

void DimNumberAt(const float& x1, const float& y1, const float& x2, const float& y2,
                 const float& ext, const float& gap, const float& spare, const int& mode,
                 const float& scale, const drawkit::NumberAt& number) {
    Handover h;
    h.number = &number;
    MeasuredAligned(Common{x1, y1, x2, y2, ext, gap, spare, mode, 0, scale}, Extension::STANDARD,
                    h);
}

void DIM_ME_OLD(const float& x1, const float& y1, const float& x2, const float& y2,
                const float& ext, const float& gap, const float& spare, const int& mode,
                const int& textpos, const float& scale, const int& layer) {
    SetLayerPen(layer);
    MeasuredAligned(Common{x1, y1, x2, y2, ext, gap, spare, mode, textpos, scale},
                    Extension::FROM_SPARE, Handover{PenUse::KEEP});
}

void DIMA_NEF(const float& x1, const float& y1, const float& x2, const float& y2, const float& ext,
              const float& gap, const float& spare, const int& mode, const int& textpos,
              const float& scale, const char* text, int textLen, const int& n) {
    TextAligned(Common{x1, y1, x2, y2, ext, gap, spare, mode, textpos, scale}, text, textLen, n,
                Handover{});
}

void DIMDAT_NEF(const float& x1, const float& y1, const float& x2, const float& y2,
                const float& ext, const float& gap, const float& spare, const int& mode,
                const int& textpos, const float& scale, const float& value) {
    const ValueText t(value);
    DIMA_NEF(x1, y1, x2, y2, ext, gap, spare, mode, textpos, scale, t.field, kValueField, t.n);
}

void DimValueAt(const float& x1, const float& y1, const float& x2, const float& y2,
                const float& ext, const float& gap, const float& spare, const int& mode,
                const float& scale, const float& value, const drawkit::NumberAt& number) {
    const ValueText t(value);
    Handover h;
    h.number = &number;
    TextAligned(Common{x1, y1, x2, y2, ext, gap, spare, mode, 0, scale}, t.field, kValueField, t.n,
                h);
}

void DIMSCAL_NEF(const float& x1, const float& y1, const float& x2, const float& y2,
                 const float& ext, const float& gap, const float& spare, const int& mode,
                 const int& textpos, const float& scale, const float& factor) {
    const float value = SteppedValue(x1, y1, x2, y2, factor);
    DIMDAT_NEF(x1, y1, x2, y2, ext, gap, spare, mode, textpos, scale, value);
}

void DIM2_NEF(const float& x1, const float& y1, const float& x2, const float& y2, const float& xa,
              const float& ya, const float& xb, const float& yb, const float& spare1,
              const float& /*spare2*/, const float& /*spare3*/, const int& mode, const int& textpos,
              const float& scale) {
    const Common c{x1, y1, x2, y2, 0.0F, 0.0F, spare1, mode, textpos, scale};
    BaseLineDimension(c, xa, ya, xb, yb, Handover{});
}

void DIM2(const float& x1, const float& y1, const float& x2, const float& y2, const float& xa,
          const float& ya, const float& xb, const float& yb, const float& spare1,
          const float& spare2, const float& spare3, const int& mode, const int& textpos,
          const float& scale, const int& layer) {
    SetLayerPen(layer);
    DIM2GZ(x1, y1, x2, y2, xa, ya, xb, yb, spare1, spare2, spare3, mode, textpos, scale);
}

// ---- The shared library's versions: their own layer and pen rules.

void DIM(const float& x1, const float& y1, const float& x2, const float& y2, const float& ext,
         const float& gap, const float& spare, const int& mode, const int& textpos,
         const float& scale) {
    MeasuredAligned(Common{x1, y1, x2, y2, ext, gap, spare, mode, textpos, scale},
                    Extension::STANDARD, LibraryHandover(-ext, gap));
}

void DimLibraryNumberAt(const float& x1, const float& y1, const float& x2, const float& y2,
                        const float& ext, const float& gap, const float& spare, const int& mode,
                        const float& scale, const drawkit::NumberAt& number) {
    Handover h = LibraryHandover(-ext, gap);
    h.number = &number;
    MeasuredAligned(Common{x1, y1, x2, y2, ext, gap, spare, mode, 0, scale}, Extension::STANDARD,
                    h);
}

void DIMA(const float& x1, const float& y1, const float& x2, const float& y2, const float& ext,
          const float& gap, const float& spare, const int& mode, const int& textpos,
          const float& scale, const char* text, int textLen, const int& n) {
    TextAligned(Common{x1, y1, x2, y2, ext, gap, spare, mode, textpos, scale}, text, textLen, n,
                LibraryHandover());
}

void DIM2GZ(const float& x1, const float& y1, const float& x2, const float& y2, const float& xa,
            const float& ya, const float& xb, const float& yb, const float& spare1,
            const float& /*spare2*/, const float& /*spare3*/, const int& mode, const int& textpos,
            const float& scale) {
    const Common c{x1, y1, x2, y2, 0.0F, 0.0F, spare1, mode, textpos, scale};
    BaseLineDimension(c, xa, ya, xb, yb, Handover{PenUse::KEEP});
}

void DIMDAT(const float& x1, const float& y1, const float& x2, const float& y2, const float& ext,
            const float& gap, const float& spare, const int& mode, const int& textpos,
            const float& scale, const float& value) {
    const ValueText t(value);
    DIMA(x1, y1, x2, y2, ext, gap, spare, mode, textpos, scale, t.field, kValueField, t.n);
}

void DIMSCAL(const float& x1, const float& y1, const float& x2, const float& y2, const float& ext,
             const float& gap, const float& spare, const int& mode, const int& textpos,
             const float& scale, const float& factor) {
    const float value = SteppedValue(x1, y1, x2, y2, factor);
    DIMDAT(x1, y1, x2, y2, ext, gap, spare, mode, textpos, scale, value);
}
