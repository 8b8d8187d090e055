// The free text of the plan: a text and an angle asked once, then placed as often as the user
// points.
#include "host/constants.h"
#include "plan/texts/textcommands.h"
#include "plan/texts/textquestions.h"

#include "host/attributes.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "model/file/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

using plan::texts::kCancelled;
using plan::texts::kEnterAlone;
using plan::texts::kTextChars;

// Kind 2 writes numbers of this fixed size (mm on paper).
constexpr float kNumberWidth = 2.0F;
constexpr float kNumberHeight = 2.5F;

// Clears the prompt line whenever the command ends.
struct PromptClearer {
    PromptClearer() = default;
    PromptClearer(const PromptClearer&) = delete;
    PromptClearer& operator=(const PromptClearer&) = delete;
    ~PromptClearer() { cfgClearPrompt(); }
};

bool Ended(int status) {
    return cfgIsCancelled() != 0 || status == kCancelled;
}

} // namespace

void RENYIZ(const float& scale, const int& mode) {
    constexpr std::string_view kLayer = "基础写字符";
    host::UseLayer(kLayer);
    const PromptClearer clearer;
    const std::string_view question = mode == 2 ? "数字数值:  \\" : "字符内容: \\";
    const float width = mode == 2 ? kNumberWidth * scale : plan::TextWidth() * scale;
    const float height = mode == 2 ? kNumberHeight * scale : plan::TextHeight() * scale;
    const int hAlign = 100 * CZQDAT.textPlaceQ + 2;
    int steps = 0;
    while (steps++ < host::kMaxAnswers) {
        std::array<char, kTextChars> text{};
        text.fill(' ');
        // A host that gives no answer leaves the status as cancelled.
        int n = 0, status = kCancelled;
        cfgClearPrompt();
        cfgAskTextWithKey(question.data(), static_cast<int>(question.size()), text.data(),
                          kTextChars, n, status);
        if (Ended(status))
            return;
        n = std::min(n, kTextChars);
        if (n <= 0)
            continue;

        cfgClearPrompt();
        float angle[1] = {0.0F};
        constexpr std::string_view kAngle = "书写角度:<0> \\";
        cfgAskNumbers(kAngle.data(), static_cast<int>(kAngle.size()), 1, angle, status);
        if (Ended(status))
            return;
        const float alpha = status == kEnterAlone ? 0.0F : angle[0];

        // The same text is placed again and again; status 1 asks for a new text.
        while (steps++ < host::kMaxAnswers) {
            constexpr std::string_view kWhere = "请指示在图面上的标注位置. ([Esc]不标) \\";
            cfgClearPrompt();
            host::ShowPrompt(kWhere);
            float x = 0.0F, y = 0.0F;
            cfgPlaceTextBlock(x, y, static_cast<float>(n) * width, height,
                              alpha * host::kRadiansPerDegree, 2, 1, status);
            if (cfgIsCancelled() != 0)
                return;
            if (status == kCancelled)
                break;
            cfgCancelCommand();
            const float turn = alpha / host::kDegreesPerRadian + host::kHalfPiFourPlaces;
            x -= std::cos(turn) * 0.3F * width;
            y -= std::sin(turn) * 0.3F * height;
            cfgDrawText(n, text.data(), n, x, y, width, height, hAlign, 1, alpha);
        }
    }
}
