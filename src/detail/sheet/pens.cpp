// Pens, scales and small helpers shared by the drawing primitives of the detail sheet.
#include "detail/sheet/pens.h"

#include "detail/sheet/sheet.h"
#include "host/cfg.h"
#include "model/file/records.h"

namespace detail {

void UsePen(const Pen& pen) {
    cfgSetPen(pen.layer, pen.lineType, pen.width, pen.colour, pen.flag);
}

float SectionScale() {
    return CZQDAT.sectionScale;
}

// Any value but 1 counts as having tables, so the zero-initialised record answers true.
bool SheetHasBarTable() {
    return CFBSHEET.NOBARTABLE != 1;
}

char GradeCharacter(int steelClass) {
    const int code = steelClass == 1 ? 130 : steelClass == 2 ? 131 : 132;
    // These codes exceed 127 and turn negative where char is signed; compare them as unsigned
    // char.
    return static_cast<char>(static_cast<unsigned char>(code));
}

float StandardTextHeight(float h, float s) {
    float best = 2.5F * s;
    // Heights ascend, so the last that fits wins: h = 400 at s = 100 passes 250 and 350, fails 500
    // and gives 350. The factor 1.0001 absorbs rounding in h.
    for (const float k : {2.5F, 3.5F, 5.0F, 7.0F})
        if (k * s <= h * 1.0001F)
            best = k * s;
    return best;
}

void DrawBarDot(float x, float y, float s) {
    cfgDrawFilledCircle(x, y, 0.5F * s, 1);
}

void DrawPlainText(const char* text, int n, float x, float y, float w, float h, int hAlign,
                   int vAlign, float angle) {
    cfgDrawText(n, text, n, x, y, w, h, hAlign, vAlign, angle);
}

} // namespace detail
