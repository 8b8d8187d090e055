// Sizes of an isolated-footing detail: the type record turned into CDRAWSIZE's steps, columns,
// plan dimension lists and column extents; the record's check and the detail driver.
#include "host/constants.h"
#include "plan/isolatedfootings/footingparts.h"

#include "host/attributes.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "model/file/records.h"
#include "plan/dims/memberdims.h"
#include "plan/stripdetail/stripdetail.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include "zqmain/records.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

namespace plan::footing {

namespace {

// Value k (1-based) of a type record.
float Value(const float* type, int k) {
    return type[k - 1];
}

struct Point {
    float x = 0.0F, y = 0.0F;
};

// A node moved by offsets along axes turned by a (radians).
Point Placed(int node, float ex, float ey, float a) {
    const float* xy = CXY_PM_FDT.xy[node - 1];
    return {xy[0] + ex * std::cos(a) - ey * std::sin(a),
            xy[1] + ex * std::sin(a) + ey * std::cos(a)};
}

bool NodeExists(int node) {
    return node >= 1 && node <= zqmain::kMaxPlanNodes;
}

// The column's 32-character formula, blanks when it has none.
void CopyFormula(int column, char* to) {
    std::memset(to, ' ', 32);
    if (column > model::kMaxFormulaColumns)
        return;
    const int f = CS_KCL_STEL.columnFormula[column - 1];
    const int count = std::clamp(CS_KCL_STEL.formulaCount, 0, model::kMaxFormulas);
    if (f >= 1 && f <= count)
        std::memcpy(to, CS_KCL_STEL.formulas[f - 1], 32);
}

// The name of the type when the record is one of the model's, else its kind and step count.
std::string TypeName(const float* type) {
    const auto* first = &CPROJECT.footingTypes[0][0];
    const auto* last = first + std::ptrdiff_t{model::kMaxFootingTypes} * kTypeValues;
    if (std::less_equal<>()(first, type) && std::less<>()(type, last)) {
        const auto k = static_cast<int>((type - first) / kTypeValues);
        std::string name(CPROJECT.footingTypeNames[k], 20);
        name.erase(name.find_last_not_of(std::string_view(" \0", 2)) + 1);
        if (!name.empty())
            return name;
        return rt::StrCat(k + 1);
    }
    return rt::StrCat("(", Value(type, 1), ", ", Value(type, 2), ")");
}

std::string CheckColumn(int c) {
    if (c <= 0)
        return {};
    if (c > std::min(CPROJECT.columnCount, model::kMaxColumns))
        return rt::StrCat("柱号", c, "超出柱表");
    const std::int16_t* col = CPROJECT.columns[c - 1];
    if (!NodeExists(col[0]))
        return rt::StrCat("柱", c, "的节点", col[0], "不存在");
    if (col[1] < 1 || col[1] > std::min(CPROJECT.columnTypeCount, model::kMaxColumnTypes))
        return rt::StrCat("柱", c, "的截面", col[1], "不存在");
    return {};
}

// The x and y slots of the sorted lists and the outline margin as COUNT_XXYYZZ leaves them.
void AddCorners(int count, const float* px, const float* py) {
    XXYYADD(CDRAWSIZE.dimX, CDRAWSIZE.dimY, cfgMaxValue(count, px), cfgMaxValue(count, py),
            CDRAWSIZE.dimXCount, CDRAWSIZE.dimYCount);
    XXYYADD(CDRAWSIZE.dimX, CDRAWSIZE.dimY, cfgMinValue(count, px), cfgMinValue(count, py),
            CDRAWSIZE.dimXCount, CDRAWSIZE.dimYCount);
}

void AddSquare(float x, float y, float r) {
    XXYYADD(CDRAWSIZE.dimX, CDRAWSIZE.dimY, x - r, y - r, CDRAWSIZE.dimXCount, CDRAWSIZE.dimYCount);
    XXYYADD(CDRAWSIZE.dimX, CDRAWSIZE.dimY, x + r, y + r, CDRAWSIZE.dimXCount, CDRAWSIZE.dimYCount);
}

} // namespace

float& WindowMinRadius() {
    static float radius = 600.0F; // the driver sets it for the detail routines it calls
    return radius;
}

BarCode SplitBarCode(float code) {
    // The integer part, so that a spacing of 500 or more does not round the diameter up.
    const int d = rt::Int(code);
    return {d, rt::Nint((code - static_cast<float>(d)) * 1000.0F + 0.1F)};
}

bool IsStepped(int kind) {
    return (std::abs(kind) % 4) / 2 == 1;
}

Shift StepShift(int i) {
    const int n = std::max(CDRAWSIZE.stepCount, 1);
    if (IsStepped(CDRAWSIZE.footingKind)) {
        const float f = static_cast<float>(i - 1) / static_cast<float>(n);
        return {f * CDRAWSIZE.offsetX, f * CDRAWSIZE.offsetY};
    }
    if (i == 1)
        return {};
    return {CDRAWSIZE.offsetX, CDRAWSIZE.offsetY};
}

void Dot(float x, float y, float s) {
    const int fill = 1;
    cfgDrawFilledCircle(x, y, 0.4F * s, fill);
}

float PlanCentreY() {
    return -(CDRAWSIZE.stepWidth[0] / 2.0F + 30.0F * DetailScale());
}

int SpliceMode() {
    return CPROJECT.param4;
}

int BaseFlag() {
    return CPROJECT.param7;
}

TextSize MemberTextSize() {
    TextSize t;
    GETTEXTSIZEBYNAME("构件尺寸", Len("构件尺寸"), t.w, t.h, DetailScale());
    return t;
}

std::string CheckFootingType(const float* type) {
    const float n = Value(type, 2);
    if (!(n >= 1.0F && n < static_cast<float>(kMaxSteps + 1)))
        return rt::StrCat("台阶数", n, "不在1到", kMaxSteps, "之间");
    const int steps = rt::Int(n);
    if (12 + 3 * steps > kTypeValues)
        return rt::StrCat(steps, "个台阶超出", kTypeValues, "个数据");
    const float columns = Value(type, 12 + 3 * steps);
    if (!(columns >= 0.0F && columns < static_cast<float>(kMaxColumns + 1)))
        return rt::StrCat("柱数", columns, "不在0到", kMaxColumns, "之间");
    const int m = rt::Int(columns);
    if (12 + 3 * steps + m > kTypeValues)
        return rt::StrCat(steps, "个台阶和", m, "根柱超出", kTypeValues, "个数据");
    // A step beyond any foundation would be drawn with entities without number (hatching, bars).
    constexpr float kLargestStep = 100000.0F;
    for (int i = 1; i <= 3 * steps; ++i) {
        if (!std::isfinite(Value(type, 8 + i)) || Value(type, 8 + i) < 0.0F)
            return rt::StrCat("台阶尺寸", Value(type, 8 + i), "无效");
        if (Value(type, 8 + i) > kLargestStep)
            return rt::StrCat("台阶尺寸", Value(type, 8 + i), "超过", kLargestStep / 1000.0F, "米");
    }
    if (!(Value(type, 9) > 0.0F) || !(Value(type, 9 + steps) > 0.0F))
        return "底阶尺寸为0";
    for (const int k : {7, 8}) {
        const float code = Value(type, k);
        const BarCode bar = SplitBarCode(code);
        if (!std::isfinite(code) || bar.diameter < 1 || bar.spacing < 1)
            return rt::StrCat("底板钢筋", code, "的直径或间距为0");
    }
    const float f = Value(type, 11 + 3 * steps);
    if (!(f >= 0.0F &&
          f < static_cast<float>(std::min(CPROJECT.footingCount, model::kMaxFootings) + 1)))
        return rt::StrCat("基础号", f, "超出独立基础表");
    if (rt::Int(f) > 0 && !NodeExists(CPROJECT.footings[rt::Int(f) - 1][0]))
        return rt::StrCat("基础", rt::Int(f), "的节点不存在");
    for (int j = 1; j <= m; ++j) {
        const float c = Value(type, 12 + 3 * steps + j);
        if (!std::isfinite(c) || c > static_cast<float>(model::kMaxColumns))
            return rt::StrCat("柱号", c, "超出柱表");
        std::string why = CheckColumn(rt::Int(c));
        if (!why.empty())
            return why;
    }
    return {};
}

} // namespace plan::footing

using namespace plan::footing;

void XXYYADD(float* xs, float* ys, const float& x, const float& y, int& nx, int& ny) {
    if (nx < kMaxListValues) {
        xs[nx] = x;
        ++nx;
    }
    if (ny < kMaxListValues) {
        ys[ny] = y;
        ++ny;
    }
}

void DJCOMMDAT(const float* type) {
    auto& d = CDRAWSIZE;
    d.footingKind = rt::Int(Value(type, 1));
    const int n = std::clamp(rt::Int(Value(type, 2)), 0, kMaxSteps);
    d.stepCount = n;
    d.cupDepth = Value(type, 5) * 1000.0F;
    d.bottomElevation = Value(type, 4);
    d.stepTop[0] = 0.0F;
    for (int i = 1; i <= n; ++i) {
        d.stepLength[i - 1] = Value(type, 8 + i);
        d.stepWidth[i - 1] = Value(type, 8 + n + i);
        d.stepTop[i] = d.stepTop[i - 1] + Value(type, 8 + 2 * n + i);
    }
    d.barCodeX = Value(type, 7);
    d.barCodeY = Value(type, 8);
    d.offsetX = -Value(type, 9 + 3 * n);
    d.offsetY = -Value(type, 10 + 3 * n);
    if (n >= 2 && d.stepLength[n - 1] < 0.001F)
        d.stepLength[n - 1] = d.stepLength[n - 2];
    if (n >= 2 && d.stepWidth[n - 1] < 0.001F)
        d.stepWidth[n - 1] = d.stepWidth[n - 2];
    const float yoff = PlanCentreY();

    // Without a footing in the model no column can be placed; the columns of the previous type
    // must not show, so the count goes to 0.
    d.columnCount = 0;
    const int f = rt::Int(Value(type, 11 + 3 * n));
    if (f < 1 || f > model::kMaxFootings)
        return;
    const std::int32_t* footing = CPROJECT.footings[f - 1];
    if (!NodeExists(footing[0]))
        return;
    const float a = static_cast<float>(footing[4]) * host::kPi / 180.0F;
    const Point centre =
        Placed(footing[0], static_cast<float>(footing[2]), static_cast<float>(footing[3]), a);
    const int m = std::clamp(rt::Int(Value(type, 12 + 3 * n)), 0, kMaxColumns);
    for (int j = 1; j <= m; ++j) {
        const int c = rt::Int(Value(type, 12 + 3 * n + j));
        if (c < 1 || c > model::kMaxColumns)
            continue;
        const std::int16_t* col = CPROJECT.columns[c - 1];
        if (!NodeExists(col[0]))
            continue;
        const int t = std::clamp(static_cast<int>(col[1]), 1, model::kMaxColumnTypes);
        const float b = static_cast<float>(col[4]) * host::kPi / 180.0F;
        const Point q = Placed(col[0], col[2], col[3], b);
        const int k = d.columnCount;
        d.columnX[k] = (q.x - centre.x) * std::cos(a) + (q.y - centre.y) * std::sin(a);
        d.columnY[k] = (q.y - centre.y) * std::cos(a) - (q.x - centre.x) * std::sin(a) + yoff;
        d.columnAngle[k] = b - a;
        d.columnWidth[k] = CPROJECT.columnTypeSizes[t - 1][0];
        d.columnDepth[k] = CPROJECT.columnTypeSizes[t - 1][1];
        std::copy_n(CPROJECT.columnTypeShapes[t - 1], 10, d.columnShapes[k]);
        CopyFormula(c, d.columnFormulas[k]);
        ++d.columnCount;
    }
}

void COUNT_XXYYZZ() {
    auto& d = CDRAWSIZE;
    const int n = std::clamp(d.stepCount, 1, kMaxSteps);
    const bool cup = d.cupDepth > 0.0F;
    d.outlineMargin = (BaseFlag() == 2 ? 50.0F : 0.0F) + (cup ? 75.0F : 0.0F);
    const float margin = d.outlineMargin;
    const float yoff = PlanCentreY();
    d.dimXCount = 0;
    d.dimYCount = 0;

    const float bx = d.stepLength[0] / 2.0F + 100.0F, by = d.stepWidth[0] / 2.0F + 100.0F;
    for (const float sx : {-1.0F, 1.0F})
        for (const float sy : {-1.0F, 1.0F})
            XXYYADD(d.dimX, d.dimY, sx * bx, yoff + sy * by, d.dimXCount, d.dimYCount);
    for (int i = 1; i <= n; ++i) {
        const Shift sh = StepShift(i);
        const float ha = d.stepLength[i - 1] / 2.0F, hb = d.stepWidth[i - 1] / 2.0F;
        XXYYADD(d.dimX, d.dimY, sh.x - ha, yoff + sh.y - hb, d.dimXCount, d.dimYCount);
        XXYYADD(d.dimX, d.dimY, sh.x + ha, yoff + sh.y + hb, d.dimXCount, d.dimYCount);
    }

    const int m = std::clamp(d.columnCount, 0, kMaxColumns);
    std::array<float, kOutline> px{}, py{};
    for (int k = 1; k <= m; ++k) {
        const float x = d.columnX[k - 1], y = d.columnY[k - 1];
        int count = 0;
        COLNPPOINT(d.columnShapes[k - 1], x, y, d.columnAngle[k - 1], margin, count, px.data(),
                   py.data());
        float left = 0.0F, right = 0.0F;
        if (count <= 1) {
            const float r = d.columnWidth[k - 1] / 2.0F + margin;
            AddSquare(x, y, r);
            if (cup)
                AddSquare(x, y, r - 25.0F);
            left = x - r;
            right = x + r;
        } else {
            AddCorners(count, px.data(), py.data());
            left = cfgMinValue(count, px.data());
            right = cfgMaxValue(count, px.data());
            if (cup) {
                COLNPPOINT(d.columnShapes[k - 1], x, y, d.columnAngle[k - 1], margin - 25.0F, count,
                           px.data(), py.data());
                AddCorners(count, px.data(), py.data());
            }
        }
        d.columnOrder[k - 1] = k;
        d.extents[kPair * k - 1] = left;
        d.extents[kPair * k] = right;
    }
    const int keepEqual = 0;
    cfgSortUnique(d.dimXCount, d.dimX, keepEqual);
    cfgSortUnique(d.dimYCount, d.dimY, keepEqual);

    // Exchange sort of the extent pairs by their left end; equal ends keep their order.
    for (bool moved = true; moved;) {
        moved = false;
        for (int k = 1; k < m; ++k) {
            if (d.extents[kPair * k + 1] < d.extents[kPair * k - 1]) {
                std::swap(d.extents[kPair * k - 1], d.extents[kPair * k + 1]);
                std::swap(d.extents[kPair * k], d.extents[kPair * k + 2]);
                std::swap(d.columnOrder[k - 1], d.columnOrder[k]);
                moved = true;
            }
        }
    }
    const float f =
        IsStepped(d.footingKind) ? static_cast<float>(n - 1) / static_cast<float>(n) : 1.0F;
    const bool coneCup = std::abs(d.footingKind) == 1 && cup && n >= 2;
    const float top = coneCup ? d.stepLength[1] : d.stepLength[n - 1];
    d.extents[0] = f * d.offsetX - top / 2.0F;
    d.extents[kPair * m + 1] = f * d.offsetX + top / 2.0F;
    d.extentCount = 2 * m + 2;
}

void DRAWDJSECTION(const float* type, const float& s, const int& markSwitch, const int& barSwitch) {
    if (type == nullptr)
        return;
    std::string why = CheckFootingType(type);
    if (!(s > 0.0F) || !std::isfinite(s))
        why = rt::StrCat("比例1:", s, "无效");
    if (!why.empty()) {
        host::ShowMessage(rt::StrCat("独立基础", TypeName(type), ": ", why, ", 详图未画"));
        return;
    }
    CPAPERPARA.detailScale = s;
    CDETAILDIMS = {5.0F * s, 5.0F * s, 2.0F * s};
    WindowMinRadius() = std::max(3.0F * s, 600.0F);
    DJCOMMDAT(type);
    COUNT_XXYYZZ();
    const int kind = std::abs(rt::Int(type[0]));
    if (kind == 1) {
        // The cone section reads its switches from the module's settings: for this drawing they
        // are the caller's, as the stepped section's are, so that one sheet follows one
        // convention; the settings are the module's again afterwards.
        std::int32_t* const settings = CPROJECT.footingDetailValues;
        const std::int32_t saved[2] = {settings[0], settings[1]};
        settings[0] = barSwitch;
        settings[1] = markSwitch;
        ZXDJPAOM();
        settings[0] = saved[0];
        settings[1] = saved[1];
        ZXDJPINGM(markSwitch, barSwitch);
    } else if (kind == 2) {
        JTDJPAOM(markSwitch, barSwitch);
        JTDJPINGM(markSwitch, barSwitch);
    }
}
