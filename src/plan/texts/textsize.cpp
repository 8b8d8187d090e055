// The text menu's dispatcher and the text size the plan's text commands share: the size and
// angle question with its help window, the user's own width and height, and the breaking of
// texts apart.
#include "host/constants.h"
#include "plan/texts/textcommands.h"
#include "plan/texts/textquestions.h"

#include "host/attributes.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "model/file/records.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include "zqmain/records.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace {

using plan::texts::Ask;
using plan::texts::kAnswered;
using plan::texts::kCancelled;
using plan::texts::kEnterAlone;

// One past the seven standard sizes, so its width and height sit in the last slot TextSizeEntry
// can reach, index 7.
constexpr int kOwnSize = 8;
// A size whose absolute value is at most this asks for the user's own size.
constexpr float kOwnSizeAnswer = 0.001F;
// Upper bound of the height REFC accepts; 100 itself still passes, and a larger answer brings the
// question up again.
constexpr float kMaxSize = 100.0F;
constexpr float kMaxOwnSide = 10000.0F;

// The help window of the size question and its second line (the first names the standard
// heights).
constexpr std::array<int, 4> kHelpWindow = {21, 42, 11, 57};
constexpr std::string_view kOwnSizeHelpLine = "输入 0 为自定义字大小, 转角范围(-90°,90°) \\ ";

// REFC passes 0 before it adds the help lines and 1 once its question has ended.
void HelpWindow(int flag) {
    int f = flag;
    cfgDefineMenuWindow(kHelpWindow[0], kHelpWindow[1], kHelpWindow[2], kHelpWindow[3], f);
}

void HelpLine(std::string_view text, int row) {
    cfgAddMenuLine(43, text.data(), static_cast<int>(text.size()), row, 13, 1039);
}

// The first help line: the standard heights and their count.
std::string StandardSizesLine() {
    std::string heights;
    for (const float h : plan::kStandardTextHeights)
        rt::StrAppend(heights, heights.empty() ? "" : ",", h);
    return rt::StrCat("系统中设有(", heights, ")共 ", plan::kStandardTextHeights.size(),
                      " 种字号 \\ ");
}

// The user's own width and height (size 8); false to ask for the size again.
bool AskOwnSize() {
    // References into the project record: an accepted answer is stored at once, and the prompt
    // shows the stored pair as its default.
    float& width = CPROJECT.textWidths[kOwnSize - 1];
    float& height = CPROJECT.textHeights[kOwnSize - 1];
    for (int asked = 0; asked < host::kMaxAnswers; ++asked) {
        const std::string prompt =
            rt::StrCat("请输入字宽,字高(mm):<", plan::FixedField(width, 4, 1), ",",
                       plan::FixedField(height, 4, 1), "> \\");
        float values[2] = {width, height};
        const int status = Ask(prompt, 2, values);
        // Enter keeps the stored width and height. True ends DefineTextSize as well, leaving size
        // 8 current.
        if (cfgIsCancelled() != 0 || status == kEnterAlone)
            return true;
        // Esc here leads back to the size question and does not end the command.
        if (status != kAnswered)
            return false;
        // Both sides must lie above 0 and at most 10000, otherwise neither is stored and the
        // question is repeated.
        if (values[0] > 0.0F && values[0] <= kMaxOwnSide && values[1] > 0.0F &&
            values[1] <= kMaxOwnSide) {
            width = values[0];
            height = values[1];
            return true;
        }
    }
    return true;
}

// Item 2: the size question, then the user's own size when the answer asks for it.
void DefineTextSize() {
    // KTDE writes the size number straight into the project record, so it may already be 8 when
    // the user backs out of the own-size question. Esc at the repeated size question then puts
    // this earlier number back.
    const int remembered = CPROJECT.textSizeNumber;
    for (int asked = 0; asked < host::kMaxAnswers; ++asked) {
        float values[2] = {0.0F, 0.0F};
        int status = kAnswered;
        REFC(values, status);
        if (cfgIsCancelled() != 0)
            return;
        if (status == kCancelled) {
            CPROJECT.textSizeNumber = remembered;
            return;
        }
        KTDE(values, CPROJECT.textSizeNumber, CPROJECT.textAngle);
        // Only number 8 goes on to AskOwnSize. A positive height outside the table keeps the old
        // number, so with 8 current an answer of 4.2 leads there too.
        if (CPROJECT.textSizeNumber <= 7 || AskOwnSize())
            return;
    }
}

// Item 9: Chinese (1) or Western (2) texts broken apart by the host.
void BreakTexts() {
    cfgClearPrompt();
    float answer[1] = {1.0F};
    const int status = Ask("请选择分解中文(1)/英文(2):<1> \\", 1, answer);
    if (cfgIsCancelled() != 0 || status == kCancelled)
        return;
    // Enter means the default, whatever the host left in the answer.
    if (status == kEnterAlone)
        answer[0] = 1.0F;
    cfgCancelCommand();
    const int kind = rt::Int(answer[0]);
    if (kind == 1)
        cfgCmdScale(0, 0, 8);
    else if (kind == 2)
        cfgCmdScale(0, 0, 9);
}

} // namespace

namespace plan {

// The accessors below index with this number minus 1, so 0, -1 or 9 must become 1 to stay inside
// the arrays.
int TextSizeEntry() {
    const int n = CPROJECT.textSizeNumber;
    return n >= 1 && n <= kOwnSize ? n : 1;
}

float TextWidth() {
    return CPROJECT.textWidths[TextSizeEntry() - 1];
}

float TextHeight() {
    return CPROJECT.textHeights[TextSizeEntry() - 1];
}

// A value too wide for its field comes back as asterisks; width 0 then writes it at its natural
// length. With w = 4 and d = 1, 10000 becomes "10000.0".
std::string FixedField(double value, int w, int d) {
    std::string s = rt::FormatF(value, w, d);
    return s.find('*') == std::string::npos ? s : rt::FormatF(value, 0, d);
}

std::string IntegerField(long long value, int w) {
    std::string s = rt::FormatI(value, w);
    return s.find('*') == std::string::npos ? s : rt::FormatI(value, 0);
}

} // namespace plan

void BZZW(const int& item) {
    DIMCHA(CPAPERPARA.planScale, item);
}

// The layer is switched before the item is looked at, so even an unknown item changes it.
void DIMCHA(const float& scale, const int& item) {
    constexpr std::string_view kLayer = "基础写字符";
    host::UseLayer(kLayer);
    switch (item) {
    case 2:
        DefineTextSize();
        break;
    case 5:
        cfgCmdChangeFont();
        break;
    case 6:
        DIMHZ(scale);
        break;
    case 7:
        RENYIZ(scale, 1);
        break;
    case 9:
        BreakTexts();
        break;
    case 11:
        cfgUndo();
        break;
    default:
        break;
    }
}

void REFC(float* values, int& status) {
    HelpWindow(0);
    HelpLine(StandardSizesLine(), 14);
    HelpLine(kOwnSizeHelpLine, 16);
    const float height = plan::TextHeight();
    const float angle = CPROJECT.textAngle;
    // The angle is shown as a whole number only in the prompt; Enter returns the stored angle with
    // its fraction.
    const std::string prompt = rt::StrCat("请输入字号,转角 <", plan::FixedField(height, 4, 1), ",",
                                          plan::IntegerField(rt::Int(angle), 3), ">: \\");
    // Stands if every round gets an unusable answer, so the caller then sees a cancel.
    status = kCancelled;
    for (int asked = 0; asked < host::kMaxAnswers; ++asked) {
        cfgClearPrompt();
        float answer[2] = {height, angle};
        const int s = Ask(prompt, 2, answer);
        if (s == kCancelled) {
            status = kCancelled;
            break;
        }
        if (s == kEnterAlone) {
            values[0] = height;
            values[1] = angle;
            status = kAnswered;
            break;
        }
        // Zero must pass, because KTDE turns it into the user's own size; negative heights are
        // asked again.
        if (s == kAnswered && answer[0] >= 0.0F && answer[0] <= kMaxSize) {
            values[0] = answer[0];
            values[1] = answer[1];
            status = kAnswered;
            break;
        }
    }
    // Reached from every way out of the loop, since the branches break and do not return.
    HelpWindow(1);
}

void KTDE(const float* values, int& sizeNumber, float& angle) {
    const float size = values[0];
    bool standard = false;
    for (std::size_t k = 0; k < plan::kStandardTextHeights.size(); ++k) {
        // Exact comparison: 3.5 matches at k = 1 and gives number 2, while 3.6 matches nothing.
        if (size == plan::kStandardTextHeights[k]) {
            sizeNumber = static_cast<int>(k) + 1;
            standard = true;
        }
    }
    if (!standard) {
        // A positive size above 0.001 meets neither branch, so sizeNumber keeps the value the
        // caller passed in.
        if (std::fabs(size) <= kOwnSizeAnswer)
            sizeNumber = kOwnSize;
        else if (size < 0.0F)
            sizeNumber = -1;
    }
    angle = values[1];
}
