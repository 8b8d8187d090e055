// The pile-plan title: its two text fields, the title block and its placement with the cursor.
#include "plan/labels/piletitle.h"

#include "host/attributes.h"
#include "host/cfg.h"
#include "plan/dims/commandsteps.h"
#include "rt/numbers.h"
#include "rt/text.h"

#include <algorithm>
#include <string_view>

namespace {

// Fills the title's two padded text fields once, then drags the block with the cursor in XOR mode
// and draws it permanently at the clicked point. Each redraw goes through the block routine, which
// sets layer and text size anew for both lines.
constexpr int kField = 80;
// The digits of the scale start at the second character after the colon.
constexpr int kDigitsAt = 3;

// One of the title's two text fields and its significant length.
struct TitleField {
    char text[80];
    int length;
};

TitleField Field(std::string_view text) {
    TitleField f{};
    rt::CopyPadded(f.text, kField, text);
    f.length = static_cast<int>(text.size());
    return f;
}

using host::UseLayer;

using host::TextSize;

// One centred text over its line.
void Line(int n, const char* text, float x, float y, float w, float h) {
    // The length n counts bytes, each taken as w wide: 6 bytes at 300 give a line reaching 900 to
    // either side of x.
    const float half = static_cast<float>(n) * w / 2.0F;
    cfgDrawLine(x - half, y, x + half, y);
    ZDRAWZF(n, text, kField, x, y, w, h, 2, 1, 0.0F);
}

void Block(const TitleField& name, const TitleField& ratio, float x, float y, float scale) {
    TEXTFILENAMEHDB0(name.length, name.text, ratio.length, ratio.text, x, y, scale);
}

} // namespace

void ZDRAWZF(const int& n, const char* text, int textLen, const float& x, const float& y,
             const float& width, const float& height, const int& hAlign, const int& vAlign,
             const float& angle) {
    cfgDrawText(n, text, textLen, x, y, width, height, hAlign, vAlign, angle);
}

void TEXTFILENAMEHDB0(const int& nameLength, const char* name, const int& scaleLength,
                      const char* scaleText, const float& x, const float& y, const float& scale) {
    float w = 0.0F, h = 0.0F;
    UseLayer("基础图名");
    TextSize("图名", scale, w, h);
    Line(nameLength, name, x, y, w, h);
    UseLayer("基础比例尺");
    TextSize("比例尺", scale, w, h);
    Line(scaleLength, scaleText, x, y - 1.5F * h, w, h);
}

void TEXTFILENAMEHDB(const float& scale) {
    const TitleField name = Field("桩 位 平 面 图");
    TitleField ratio = Field("1:");
    int digits = 0;
    cfgFormatInteger(rt::Nint(scale), ratio.text + kDigitsAt, digits);
    // Scale 100 gives 3 digits and length 6, counting the blank after the colon.
    ratio.length = kDigitsAt + std::clamp(digits, 0, kField - kDigitsAt);
    cfgSetXorMode(1);
    float x = 0.0F, y = 0.0F;
    int status = 2;
    plan::PickBudget budget;
    while (status == 2 && budget.Take()) {
        Block(name, ratio, x, y, scale);
        float px = x, py = y;
        cfgGetPoint(0, 0.0F, 0.0F, px, py, status);
        // A second drawing at the unchanged x, y erases the first under XOR, so it must precede
        // taking over the new point.
        Block(name, ratio, x, y, scale);
        x = px;
        y = py;
        if (cfgIsCancelled() != 0)
            status = 1;
        else if (status != 0 && status != 1)
            status = 2;
    }
    cfgSetXorMode(0);
    // Status is still 2 when the pick budget runs out, so then, as after a cancel, nothing is
    // drawn.
    if (status == 0)
        Block(name, ratio, x, y, scale);
}
