// The check drawing of the continuous-beam numbering (command "LIANLIANG"): per span its beam and
// span numbers and the numbers of its first and last plan component, on the current drawing.
#include "design/entries.h"
#include "design/results/records.h"

#include "host/cfg.h"
#include "model/file/bridge.h"
#include "rt/numbers.h"

#include <algorithm>
#include <string>

using design::At;

namespace {

constexpr float kHeight = 150.0F;
constexpr float kWidth = 200.0F;

void DrawNumber(const std::string& text, float x, float y, int hAlign, int vAlign, float angle) {
    const int n = static_cast<int>(text.size());
    cfgDrawText(n, text.data(), n, x, y, kWidth, kHeight, hAlign, vAlign, angle);
}

} // namespace

void TESTCBNO() {
    cfgSetPen(0, 0, 1, 12, 1);
    cfgSetEntityRecording(1);
    const int beams = std::clamp(CCFBSPAN.NCFB, 0, design::kMaxBeams);
    for (int b = 1; b <= beams; ++b) {
        const int spans = std::clamp(At(CCFBSPAN.NCFBSPAN, b), 0, design::kMaxSpans);
        for (int s = 1; s <= spans; ++s) {
            const int c1 = At(CCFBSPAN.ICFBSPAN, 1, b, s), c2 = At(CCFBSPAN.ICFBSPAN, 2, b, s);
            float x = 0.0F, y = 0.0F, angle = 0.0F;
            GETFBEAMXYANDAWINGROUP(c1, c2, 1, 2, x, y, angle);
            DrawNumber(rt::FormatI(b, 3) + "-" + rt::FormatI(s, 2), x, y, 2, 1, angle);
            GETFBEAMXYANDAWINGROUP(c1, c2, 2, 2, x, y, angle);
            DrawNumber(rt::FormatI(c1, 3), x, y, 2, 3, angle);
            if (c2 != c1) {
                // At the span's end, ending there, so that it stays clear of the first number.
                GETFBEAMXYANDAWINGROUP(c1, c2, 2, 3, x, y, angle);
                DrawNumber(rt::FormatI(c2, 3), x, y, 1, 3, angle);
            }
        }
    }
}
