// The Chinese texts of the plan: typed on the prompt line, picked line by line from a text file,
// or placed as a block of lines from a description file; each placed by dragging its frame.
#include "host/constants.h"
#include "plan/texts/textcommands.h"
#include "plan/texts/textlines.h"
#include "plan/texts/textquestions.h"

#include "host/attributes.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "host/suitecalls.h"
#include "model/file/records.h"
#include "rt/numbers.h"
#include "rt/strcat.h"
#include "rt/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace {

using plan::TextLine;
using plan::TextLines;
using plan::texts::Ask;
using plan::texts::kAnswered;
using plan::texts::kCancelled;
using plan::texts::kEnterAlone;
using plan::texts::kTextChars;

// Counted in bytes, with two for a Chinese character as in GBK: the title entry is bracket, 2, two
// blanks, 2, bracket, blank = 9. Entries are cut from one packed string by this width, so each
// text in kMenu has to fill it exactly.
constexpr std::size_t kEntryChars = 9;
// An entry's place here, counted from 1, is the number DIMHZ switches on; moving an entry means
// changing the cases there too.
constexpr std::array<std::string_view, 8> kMenu = {"[中  文] ", "直接输入 ", "文 件 行 ",
                                                   "文 件 块 ", "局部放大 ", "  UNDO   ",
                                                   "         ", "<前菜单> "};
// The status DIMHZ hands to the menu on each round. It lies outside 2 to 5, the range that shows
// the menu again without looking at the entry.
constexpr int kMenuStatus = 6;

constexpr std::string_view kPlaceText = "请用光标指定汉字在图面上的标注位置 (按[Esc]键退出) \\";
constexpr std::string_view kNotFound = "文件未找到,请重新输入 \\";
constexpr std::string_view kBrowse = "[↑] [↓]选择要输入行,[Enter]键确认,[Esc]返回 \\";
constexpr std::string_view kBadRatio = "输入数据有误,请再输入(按[Esc]键退出) \\";
constexpr float kLineGap = 0.4F; // line gap / text height
// Exclusive: AskLineGap accepts ratios from 0 up to, but not including, this.
constexpr float kMaxLineGap = 50.0F;
// The keys of the line browser: Enter and Esc by their kind, Up and Down by their scan code.
constexpr int kEnterKey = 1;
constexpr int kEscKey = 2;
constexpr int kUp = 72;
constexpr int kDown = 80;

// Path field of the file dialogs.
constexpr int kPathChars = 260;
// Pairs of label and pattern separated by bars; the double bar ends the list.
constexpr std::string_view kTextFilter = "文本文件 (*.txt)|*.txt|所有文件 (*.*)|*.*||";

float Radians(float degrees) {
    return degrees / host::kDegreesPerRadian;
}

void Prompt(std::string_view text) {
    host::ShowPrompt(text);
}

// The host's text window opened and closed again, as before each file is named.
void TextWindow() {
    int flag = 0;
    cfgDefineMenuWindow(1, 52, 19, 58, flag);
    flag = 1;
    cfgDefineMenuWindow(1, 52, 19, 58, flag);
}

// Asks for a file in the file dialog and opens it; the not-found message and a new question when
// it cannot be read. False when the user gave up.
bool OpenChosenFile(std::string_view title, TextLines& file) {
    // Bounded, so a host that keeps answering with unreadable names cannot hold the command for
    // ever; running out counts as giving up.
    for (int asked = 0; asked < host::kMaxAnswers; ++asked) {
        // A new blank field for each question: nothing of a rejected long path is left behind a
        // shorter one.
        std::array<char, kPathChars> path{};
        path.fill(' ');
        int status = kCancelled;
        OPENFILEDLG(title.data(), static_cast<int>(title.size()), kTextFilter.data(),
                    static_cast<int>(kTextFilter.size()), path.data(), kPathChars, status);
        if (status != kAnswered)
            return false;
        const std::string name = rt::FieldText(path.data(), kPathChars);
        if (rt::IsOk(file.Open(name)))
            return true;
        cfgClearPrompt();
        Prompt(kNotFound);
    }
    return false;
}

// What the callers do next: ESC ends their own loop as well, OTHER lets them go on to another text
// or line.
enum class Placed { ESC, OTHER };

// Drags the frame of the text (n positions) and draws it where the user clicks, again and again.
Placed PlaceText(const char* text, int n, float scale) {
    const float width = plan::TextWidth() * scale;
    const float height = plan::TextHeight() * scale;
    const float angle = CPROJECT.textAngle;
    // The hundreds carry the model's place setting, the units the alignment: a setting of 3 gives
    // 302. The units, 2 here and 1 below, are the same values the dragged frame gets in
    // cfgPlaceTextBlock, so the two calls must be changed together.
    const int hAlign = 100 * CZQDAT.textPlaceP + 2;
    const int vAlign = 100 * CZQDAT.textPlaceQ + 1;
    cfgClearPrompt();
    Prompt(kPlaceText);
    for (int placed = 0; placed < host::kMaxAnswers; ++placed) {
        float x = 0.0F, y = 0.0F;
        int status = kAnswered;
        // The width belongs to a full Chinese character, which takes two positions, hence the
        // half: 8 positions at width 300 make a frame 1200 long. The frame takes its angle in
        // radians, while cfgDrawChineseText below gets the model's angle unconverted.
        cfgPlaceTextBlock(x, y, static_cast<float>(n) * width * 0.5F, height, Radians(angle), 2, 1,
                          status);
        // Asked before the status, so that a cancelled placement is reported as ESC whatever
        // status came with it.
        if (cfgIsCancelled() != 0)
            return Placed::ESC;
        if (status != kAnswered)
            return Placed::OTHER;
        cfgCancelCommand();
        // Square to the text's direction. The clicked point is shifted by 0.3 of the height
        // towards the foot of the text: at height 300 and angle 0, y drops by 90; at angle 90, x
        // grows by 90.
        const float beta = Radians(angle) + host::kHalfPiFourPlaces;
        x -= 0.3F * height * std::cos(beta);
        y -= 0.3F * height * std::sin(beta);
        cfgDrawChineseText(n, text, n, x, y, width, height, hAlign, vAlign, angle);
    }
    // After the last permitted placement the caller's loop is ended too.
    return Placed::ESC;
}

// Entry 2: texts typed on the prompt line.
void TypedTexts(float scale) {
    constexpr std::string_view kAsk = "输入汉字: \\";
    for (int asked = 0; asked < host::kMaxAnswers; ++asked) {
        std::array<char, kTextChars> text{};
        text.fill(' ');
        int n = 0, status = kAnswered;
        cfgClearPrompt();
        cfgAskChineseText(kAsk.data(), static_cast<int>(kAsk.size()), text.data(), kTextChars, n,
                          status);
        if (cfgIsCancelled() != 0)
            return;
        cfgClearPrompt();
        if (status != kAnswered)
            return;
        // The count comes from the host; clamping it keeps the frame and the drawing within the
        // text field.
        if (PlaceText(text.data(), std::clamp(n, 0, kTextChars), scale) == Placed::ESC)
            return;
    }
}

void ShowLine(const TextLine& line, int n) {
    // The line is a fixed field, so its length has to be given. N must not be negative: the cast
    // would turn it into a huge size.
    Prompt(rt::StrCat(std::string_view(line.data(), static_cast<std::size_t>(n)), "\\"));
}

// The line browser over an open text file: Up and Down choose a line, Enter places it, Esc
// leaves.
void BrowseLines(TextLines& file, float scale) {
    TextLine line{};
    int n = 0;
    int lineNo = 0;
    // The first line again; false for an empty file.
    const auto first = [&] {
        file.Rewind();
        if (!file.Read(line))
            return false;
        n = plan::LineLength(line);
        lineNo = 1;
        return true;
    };
    // The next line, the first after the last.
    const auto next = [&] {
        if (file.Read(line)) {
            n = plan::LineLength(line);
            ++lineNo;
        } else {
            // The result can be ignored: the browser gets here only after a first line has been
            // read.
            first();
        }
    };
    Prompt(kBrowse);
    if (!first()) {
        cfgClearPrompt();
        return;
    }
    ShowLine(line, n);
    for (int keys = 0; keys < host::kMaxAnswers; ++keys) {
        int v1 = 0, v2 = 0, v3 = 0, code = 0, kind = 0;
        cfgReadMenuKey(0, 0, v1, v2, v3, code, kind);
        if (kind == kEnterKey) {
            // An empty line would give a frame without width, so Enter does nothing on it.
            if (n <= 0)
                continue;
            if (PlaceText(line.data(), n, scale) == Placed::ESC)
                return;
            // PlaceText has replaced the prompt; the browser's own prompt and the current line are
            // put back.
            cfgClearPrompt();
            Prompt(kBrowse);
            Prompt("    \\");
            ShowLine(line, n);
        } else if (kind == kEscKey) {
            cfgClearPrompt();
            return;
        } else if (code == kUp) {
            if (lineNo == 0)
                continue;
            file.Back();
            if (--lineNo == 0)
                continue;
            file.Back();
            --lineNo;
            next();
            ShowLine(line, n);
        } else if (code == kDown) {
            next();
            ShowLine(line, n);
        }
    }
}

// Entry 3: lines of a text file.
void FileLines(float scale) {
    cfgClearPrompt();
    Prompt("请事先用中文编缉命令填写好一文本文件 \\");
    TextWindow();
    TextLines file;
    if (!OpenChosenFile("文本文件", file))
        return;
    BrowseLines(file, scale);
}

// Whether "END" or "end" stands as a word within the first k columns of the line.
bool EndsBlock(const TextLine& line, int k) {
    const std::string_view s(line.data(), static_cast<std::size_t>(std::clamp(k, 0, kTextChars)));
    const auto isWordChar = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    };
    bool afterWordChar = false;
    // Steps by whole GBK characters: the second byte of a Chinese character can equal a letter
    // such as E and must not be taken for the start of the word.
    for (std::size_t i = 0; i < s.size(); i += rt::GbkCharLength(s, i)) {
        const std::string_view rest = s.substr(i);
        // "END", "(end)" and "END." count; "LEGEND", "END1" and "End" do not. The size is tested
        // first because rest[3] does not exist when the line stops at the word.
        if (!afterWordChar && (rest.starts_with("END") || rest.starts_with("end")) &&
            (rest.size() == 3 || !isWordChar(rest[3])))
            return true;
        afterWordChar = rt::GbkCharLength(s, i) == 1 && isWordChar(s[i]);
    }
    return false;
}

// The line gap ratio: 0.4 unless the user changes it; false when the user left.
bool AskLineGap(float& ratio) {
    // Set before any question, so every return of true leaves a usable ratio.
    ratio = kLineGap;
    bool change = false;
    for (int asked = 0; asked < host::kMaxAnswers; ++asked) {
        float answer[1] = {0.0F};
        const int status = Ask("系统内定行距为0.4倍字高,是否改动(1/0)? <0>: \\", 1, answer);
        if (status == kEnterAlone)
            break;
        if (status == kAnswered) {
            change = rt::Int(answer[0]) == 1;
            break;
        }
        // Without this, running out of tries would fall through and pass for the answer "no
        // change".
        if (asked + 1 == host::kMaxAnswers)
            return false;
    }
    if (!change)
        return true;
    for (int asked = 0; asked < host::kMaxAnswers; ++asked) {
        float answer[1] = {kLineGap};
        const int status = Ask("请输入行距与字高之比 <0.4>: \\ ", 1, answer);
        if (status == kCancelled)
            return false;
        if (status == kEnterAlone)
            return true;
        if (status != kAnswered)
            continue;
        // Zero is allowed and sets the lines without a gap. The ratio is written only after the
        // test, so a rejected answer leaves the default in place.
        if (answer[0] >= 0.0F && answer[0] < kMaxLineGap) {
            ratio = answer[0];
            return true;
        }
        cfgClearPrompt();
        Prompt(kBadRatio);
    }
    return false;
}

} // namespace

void DIMHZ(const float& scale) {
    cfgClearPrompt();
    Prompt(rt::StrCat("当前字高为:", plan::FixedField(plan::TextHeight(), 4, 1),
                      "mm,  转角为:", plan::IntegerField(rt::Int(CPROJECT.textAngle), 3),
                      "°,  改动请用\"定义字号\"菜单. "));
    constexpr std::string_view kLayer = "基础写字符";
    // Set once for all entries: neither PlaceText nor BZHZWJ chooses a layer, so their texts land
    // on whichever is current.
    host::UseLayer(kLayer);

    // One flat field of 8 x 9 = 72 bytes without separators: the entry at index 2 starts at byte
    // 18.
    std::array<char, kEntryChars * kMenu.size()> items{};
    items.fill(' ');
    for (std::size_t i = 0; i < kMenu.size(); ++i)
        kMenu[i].copy(items.data() + i * kEntryChars, kEntryChars);
    for (int shown = 0; shown < host::kMaxAnswers; ++shown) {
        int entry = 0, status = kMenuStatus;
        cfgChooseFromMenu(static_cast<int>(kMenu.size()), items.data(),
                          static_cast<int>(items.size()), entry, status);
        if (status == kCancelled)
            return;
        if (status >= 2 && status <= 5)
            continue;
        switch (entry) {
        case 2:
            TypedTexts(scale);
            break;
        case 3:
            FileLines(scale);
            break;
        case 4:
            BZHZWJ(scale);
            cfgClearPrompt();
            break;
        case 6:
            cfgUndo();
            break;
        case 8:
            return;
        default:
            break;
        }
    }
}

// Reads the file twice: first to count the lines before the END line and find the longest, which
// give the frame's size, then, once the frame is placed, to draw them.
void BZHZWJ(const float& scale) {
    cfgClearPrompt();
    Prompt("请事先用中文编缉命令填写好一说明文件,文件结尾以END结束 \\");
    TextWindow();
    cfgClearPrompt();
    float ratio = kLineGap;
    if (!AskLineGap(ratio))
        return;
    TextLines file;
    if (!OpenChosenFile("说明文件", file))
        return;

    int m = 0, longest = 0;
    bool complete = false;
    TextLine line{};
    while (file.Read(line)) {
        const int k = cfgSignificantLength(line.data(), kTextChars);
        if (EndsBlock(line, k)) {
            complete = true;
            break;
        }
        longest = std::max(longest, plan::LineLength(line));
        ++m;
    }
    // A file without an END line is not drawn at all.
    if (!complete)
        return;

    file.Rewind();
    const float w = plan::TextWidth() * scale;
    const float h = plan::TextHeight() * scale;
    // From one line to the next: with the default ratio, a height of 350 gives 490.
    const float step = h + ratio * h;
    const float x0 = static_cast<float>(longest) * w * 0.5F;
    const float y0 = static_cast<float>(m) * step;
    cfgClearPrompt();
    Prompt("请移动光标确定说明标注位置 (按[Esc]键退出) \\");
    float x = 0.0F, y = 0.0F;
    int status = kAnswered;
    // The block is placed at angle 0; the model's text angle is not used here.
    cfgPlaceTextBlock(x, y, x0, y0, 0.0F, 2, 2, status);
    if (status != kAnswered || cfgIsCancelled() != 0)
        return;
    cfgCancelCommand();
    // One step above the first line's height, with y as the block's middle. For 3 lines at a step
    // of 490, top is y + 735 + 245 = y + 980, and the lines stand at y + 490, y and y - 490.
    const float top = y + y0 / 2.0F + step / 2.0F;
    const int hAlign = 100 * CZQDAT.textPlaceP + 2;
    const int vAlign = 100 * CZQDAT.textPlaceQ + 2;
    // The count stops the loop before the END line is read. Each line is drawn with the longest
    // length rather than its own, so all take the frame's width.
    for (int i = 1; i <= m && file.Read(line); ++i)
        cfgDrawChineseText(longest, line.data(), kTextChars, x, top - static_cast<float>(i) * step,
                           w, h, hAlign, vAlign, 0.0F);
}
