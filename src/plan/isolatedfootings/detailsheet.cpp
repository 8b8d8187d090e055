// The entries of the foundation detail sheet: the isolated-footing detail with its title, and
// the host's fence and outline-offset check.
#include "plan/isolatedfootings/detailsheet.h"

#include "host/attributes.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "host/prompt.h"
#include "model/file/records.h"
#include "plan/isolatedfootings/footingdetail.h"
#include "plan/stripdetail/stripdetail.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace {

constexpr int kQuery = 9999;
constexpr int kFenceCapacity = 1024;
constexpr int kOffsets = 200;
constexpr float kOffsetStep = 100.0F;

// Keeps the host's pen of the caller and gives it back.
class PenKeeper {
public:
    PenKeeper() { cfgSetPen(pen_[0], pen_[1], pen_[2], pen_[3], pen_[4]); }
    ~PenKeeper() { cfgSetPen(pen_[0], pen_[1], pen_[2], pen_[3], pen_[4]); }
    PenKeeper(const PenKeeper&) = delete;
    PenKeeper& operator=(const PenKeeper&) = delete;

private:
    std::array<int, 5> pen_ = {kQuery, 0, 0, 0, 0};
};

using host::UseLayer;

void DrawText(std::string_view text, float x, float y, float w, float h, int hCode) {
    cfgDrawText(static_cast<int>(text.size()), text.data(), static_cast<int>(text.size()), x, y, w,
                h, hCode, 1, 0.0F);
}

// The footing name prefix, as many characters as its length word says (0 to 8).
std::string_view Prefix() {
    const int n =
        std::clamp(CPROJECT.labelPrefixLength, 0, static_cast<int>(sizeof CPROJECT.labelPrefix));
    return {CPROJECT.labelPrefix, static_cast<std::size_t>(n)};
}

// k with one digit below 10, two below 100, three below 1000; a larger number in full, so that
// no detail number becomes asterisks.
std::string DetailNumber(int k) {
    const int width = k < 10 ? 1 : k < 100 ? 2 : 3;
    return rt::FormatI(k, std::max(width, static_cast<int>(rt::StrCat(k).size())));
}

// "1:" and the scale's nearest integer in two characters; a scale of 100 or more in full.
std::string ScaleText(float s) {
    const std::int32_t n = rt::Nint(s);
    return rt::StrCat("1:", rt::FormatI(n, std::max(2, static_cast<int>(rt::StrCat(n).size()))));
}

} // namespace

void DRAWXT(const int& k, const float& x, const float& y) {
    const int types = std::clamp(CPROJECT.footingTypeCount, 0, model::kMaxFootingTypes);
    const int sections = std::clamp(CPROJECT.stripSectionRows, 0, model::kMaxStripSectionRows);
    if (k < 1 || k > types + sections)
        return;
    const float s = CPAPERPARA.detailScale;
    if (!(s > 0.0F) || !std::isfinite(s)) {
        host::ShowMessage(rt::StrCat("基础详图比例 1:", s, " 无效, 详图", k, "未画"));
        return;
    }
    const float f = 1.0F / s;
    const std::array<float, 9> ucs = {x, y, 0.0F, f, f, f, 0.0F, 0.0F, 0.0F};
    std::array<int, 5> pen = {kQuery, 0, 0, 0, 0};
    cfgSetPen(pen[0], pen[1], pen[2], pen[3], pen[4]);
    cfgSetUcs(ucs.data());
    // The detail's entities carry its number, so that the sheet can tell them apart; the pen
    // keeps the tag after the call.
    cfgSetPen(pen[0], pen[1], pen[2], pen[3], k * 1000);
    if (k <= types) {
        HDJDM(k);
    } else {
        HTJPM(k - types, CPROJECT.stripSectionTable);
    }
    cfgApplyUcs();
}

void HDJDM(const int& k) {
    if (k < 1 || k > model::kMaxFootingTypes)
        return;
    const int off = 0;
    DRAWDJSECTION(CPROJECT.footingTypes[k - 1], CPAPERPARA.detailScale, off, off);
    DRAWING_NAME(k);
}

void DRAWING_NAME(const int& k) {
    const PenKeeper pen;
    const float s = CPAPERPARA.detailScale;
    const float y = -(75.0F * s + CDRAWSIZE.stepWidth[0]);
    const float c = 7.0F * s;
    const std::string title = rt::StrCat(Prefix(), DetailNumber(k));
    const float half = static_cast<float>(title.size()) * 0.5F * c;

    float w = 0.0F, h = 0.0F;
    UseLayer("基础图名");
    GETTEXTSIZEBYNAME("图名", static_cast<int>(std::string_view("图名").size()), w, h, s);
    cfgDrawLine(-half, y - s, half, y - s);
    DrawText(title, 0.0F, y, w, h, 2);

    UseLayer("基础比例尺");
    GETTEXTSIZEBYNAME("比例尺", static_cast<int>(std::string_view("比例尺").size()), w, h, s);
    DrawText(ScaleText(s), half + c, y, w, h, 3);
}

void TEST_OLD() {
    std::array<float, kFenceCapacity> x{};
    std::array<float, kFenceCapacity> y{};
    for (int fence = 0; fence < host::kMaxAnswers; ++fence) {
        int n = 0, status = 0;
        cfgGetFence(n, x.data(), y.data(), status);
        if (cfgIsCancelled() != 0 || status == 1)
            return;
        n = std::clamp(n, 0, kFenceCapacity - 1);
        cfgSetPen(400, 1, 1, 12, 0);
        cfgDrawPolyline(n, x.data(), y.data());
        cfgSetPen(400, 1, 1, 13, 0);
        for (int i = 0; i < kOffsets && n >= 3; ++i) {
            cfgOffsetPolygon(n, x.data(), y.data(), 0.01F, kOffsetStep);
            n = std::clamp(n, 0, kFenceCapacity - 1);
            if (n > 0 && (x[n - 1] != x[0] || y[n - 1] != y[0])) {
                x[n] = x[0];
                y[n] = y[0];
                ++n;
            }
            cfgDrawPolyline(n, x.data(), y.data());
        }
        cfgSetDisplayLevel(5);
    }
    host::ShowMessage(rt::StrCat("已输入", host::kMaxAnswers, "个围栏, 退出"));
}
