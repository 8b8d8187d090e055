// The base-elevation note of the foundation beams and the drawing titles of the plan, placed by
// the user with the rubber-band outline and recorded as the drawing's title.
#include "plan/entries.h"

#include "annotation/plan/textutils.h"
#include "annotation/store/storeentries.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "host/suitecalls.h"
#include "rt/numbers.h"
#include "rt/strcat.h"
#include "settings/entries.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int kTitleField = 80;
// Height of the placement outline of a note or title, in paper millimetres (1.3 x 7).
constexpr float kOutlineHeight = 9.1F;

// Keeps the host's pen of the caller and gives it back, with the temporary graphics cleared.
class PenKeeper {
public:
    PenKeeper() { cfgSetPen(pen_[0], pen_[1], pen_[2], pen_[3], pen_[4]); }
    ~PenKeeper() {
        const std::array<int, 5>& p = pen_;
        cfgSetPen(p[0], p[1], p[2], p[3], p[4]);
        cfgClearTempGraphics();
    }
    PenKeeper(const PenKeeper&) = delete;
    PenKeeper& operator=(const PenKeeper&) = delete;

private:
    std::array<int, 5> pen_ = {9999, 0, 0, 0, 0};
};

using host::UseLayer;

using host::TextSize;

// A plan scale the notes can be sized by; anything else is refused with a message.
bool UsableScale(float scale) {
    if (scale > 0.0F && std::isfinite(scale))
        return true;
    host::ShowMessage(rt::StrCat("绘图比例 1:", rt::FormatF(scale, 0, 1), " 无效, 不能书写"));
    return false;
}

void ShowPromptText(std::string_view text) {
    cfgShowPrompt(text.data(), static_cast<int>(text.size()));
}

void DrawChinese(std::string_view text, float x, float y, float w, float h, int hAlign) {
    cfgDrawChineseText(static_cast<int>(text.size()), text.data(), static_cast<int>(text.size()), x,
                       y, w, h, hAlign, 1, 0.0F);
}

void DrawWestern(std::string_view text, float x, float y, float w, float h) {
    cfgDrawText(static_cast<int>(text.size()), text.data(), static_cast<int>(text.size()), x, y, w,
                h, 3, 1, 0.0F);
}

// Places the outline of a text of n characters of width w; true when a point was given.
bool Place(float& x, float& y, int n, float w, float height) {
    int status = 0;
    JHJUXG(x, y, static_cast<float>(n) * 0.5F * w, height, 0.0F, 2, 1, status);
    return status != 1 && cfgIsCancelled() == 0;
}

// Records the title, ended by a zero byte, as the current drawing's title.
void RecordTitle(std::string_view title) {
    std::array<char, kTitleField> field{};
    field.fill(' ');
    const std::size_t n = std::min(title.size(), field.size() - 1);
    std::memcpy(field.data(), title.data(), n);
    field[n] = '\0';
    WRITEDRAWINGINFO(field.data(), kTitleField);
}

// The foundation detail of number k: its title and number text with the scale at scale 1.
void DetailTitle(float scale, int kind) {
    const PenKeeper pen;
    float w = 0.0F, h = 0.0F;
    TextSize("图名", 1.0F, w, h);
    const std::string_view title = "基 础 详 图";
    const std::string number = rt::FormatI(kind, 2);
    ShowPromptText(rt::StrCat("请指示‘基础详图", number, "’在图面上的书写位置？ \\"));
    float x = 0.0F, y = 0.0F;
    int status = 0;
    JHJUXG(x, y, 11.0F * 0.5F * w, 1.3F * h, 0.0F, 2, 1, status);
    if (status == 1)
        return;
    const float half = 11.0F * 0.5F * w / 2.0F;
    UseLayer("基础图名");
    DrawChinese(title, x, y, w, h, 2);
    DrawChinese(number, x + half, y, w, h, 2);
    cfgDrawLine(x - half, y, x + half, y);
    UseLayer("基础比例尺");
    float w2 = 0.0F, h2 = 0.0F;
    TextSize("比例尺", 1.0F, w2, h2);
    DrawWestern(rt::StrCat("1:", rt::Nint(scale)), x + half + 3.0F * w2, y, w2, h2);
    RecordTitle(title);
}

} // namespace

void XJZBG(const float& planScale, const float& /*detailScale*/) {
    if (!UsableScale(planScale))
        return;
    const float scale = planScale;
    const PenKeeper pen;
    float w = 0.0F, h = 0.0F;
    TextSize("图名", scale, w, h);
    ShowPromptText("请指示‘基础梁基准底标高’在图面上的书写位置?\\");
    const std::string_view label = "基 础 梁 基 准 底 标 高:";
    float x = 0.0F, y = 0.0F;
    if (!Place(x, y, static_cast<int>(label.size()), w, kOutlineHeight * scale))
        return;
    float elevation = 0.0F;
    GETFBPFBASEELEV(elevation);
    std::array<char, kTitleField> value{};
    value.fill(' ');
    int n = 0;
    DCH2(elevation, value.data(), n, kTitleField);
    UseLayer("基础图名");
    DrawChinese(label, x, y, w, h, 2);
    UseLayer("基础比例尺");
    float w2 = 0.0F, h2 = 0.0F;
    TextSize("比例尺", scale, w2, h2);
    DrawWestern(std::string_view(value.data(), static_cast<std::size_t>(n)), x + 6.0F * w,
                y + h / 2.0F, w2, h2);
}

void XTUMIG(const float& planScale, const float& detailScale, const int& kind) {
    if (!UsableScale(planScale))
        return;
    if (kind != 0 && kind != -1) {
        DetailTitle(planScale, kind);
        return;
    }
    const float scale = planScale;
    const PenKeeper pen;
    float w = 0.0F, h = 0.0F;
    TextSize("图名", scale, w, h);
    ShowPromptText(kind == -1 ? "请指示‘钢柱锚栓布置图’在图面上的书写位置?\\"
                              : "请指示‘基础梁平面配筋图’在图面上的书写位置?\\");
    const std::string_view byDefault =
        kind == -1 ? "钢 柱 锚 栓 布 置 图" : "基 础 梁 平 面 配 筋 图";
    // The name dialog shows the default and cuts a longer name to the field.
    std::array<char, kTitleField> field{};
    std::memcpy(field.data(), byDefault.data(), byDefault.size());
    int n = 0, ok = 0;
    RUNNAMEDLG(field.data(), kTitleField, n, ok);
    const std::string title =
        ok == 1 ? std::string(field.data(), static_cast<std::size_t>(n)) : std::string(byDefault);
    const float length = static_cast<float>(title.size()) * 0.5F * w;
    float x = 0.0F, y = 0.0F;
    if (!Place(x, y, static_cast<int>(title.size()), w, kOutlineHeight * scale))
        return;
    const std::string scaleText =
        rt::StrCat("1:", rt::Nint(scale), "(", rt::Nint(detailScale), ")");
    UseLayer("基础图名");
    DrawChinese(title, x, y, w, h, 2);
    const float underline = y - 0.3F * scale;
    cfgDrawLine(x - length / 2.0F, underline, x + length / 2.0F, underline);
    UseLayer("基础比例尺");
    float w2 = 0.0F, h2 = 0.0F;
    TextSize("比例尺", scale, w2, h2);
    DrawWestern(scaleText, x + length / 2.0F, y, w2, h2);
    RecordTitle(title);
}
