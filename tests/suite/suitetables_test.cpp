// The repository's suite folder defines every layer, text style, dimension setting and line type
// the module asks for, so no drawing falls back to the undefined-name layer or sizes.
#include "suitetest.h"

#include "host/attributes.h"

#include "rt/text.h"

#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

using suitetest::SuiteHostTest;

// The layers the module's drawing routines name (SETLAYERBYNAME, GETLAYERBYNAME).
const char* const kLayers[] = {
    // plan annotations of the foundation beams; the additional stirrups are asked for with a
    // trailing blank
    "基础梁水平集中标注",
    "基础梁垂直集中标注",
    "基础梁水平原位标注",
    "基础梁垂直原位标注",
    "基础梁附加箍筋 ",
    "基础梁附加箍筋",
    "基础梁附加箍筋标注",
    // bars, callouts and rebar tables
    "基础主钢筋",
    "基础钢筋线",
    "基础标注钢筋",
    "基础标注钢筋短斜线",
    "基础钢筋表",
    // dimensions, elevations, texts, axes
    "基础标注尺寸",
    "基础标注尺寸短斜线",
    "基础标注尺寸数字",
    "基础标高",
    "基础写字符",
    "轴线",
    "轴线标注",
    // frames and titles
    "基础图框",
    "基础图名",
    "基础比例尺",
    // sections and details
    "基础剖断线",
    "基础板剖面",
    "条基剖面砖墙",
    "毛石条基剖面",
    "条基垫层剖面",
    "灰土垫层",
    "地圈梁剖面",
    "地圈梁简图",
    // the plan components, erased by name when the drawing parameters change
    "基础梁",
    "砼墙",
    "柱",
    "墙柱涂实",
    "独立基础",
    "条形基础",
    "筏板",
    "基础拉梁",
    "承台",
    "桩",
    "基础后浇带",
};

// Text styles (GETTEXTSIZEBYNAME); "比例尺" is answered by "说明".
const char* const kStyles[] = {"说明",   "比例尺",   "图名",     "构件名称", "构件尺寸", "轴线标注",
                               "轴线号", "钢筋标注", "钢筋表头", "钢筋表",   "标高标注"};

// Dimension settings (GETDIMSIZEBYNAME).
const char* const kDimensionSizes[] = {"尺寸起止符号", "尺寸外伸线", "轴线圈直径",
                                       "轴线圈到尺寸线间距离", "尺寸线间距离"};

// The plan components are drawn on these host layer numbers as well as erased by name.
const std::map<std::string, int> kComponentNumbers = {
    {"柱", 31},    {"砼墙", 41},    {"独立基础", 51}, {"条形基础", 61}, {"基础拉梁", 71},
    {"筏板", 101}, {"基础梁", 111}, {"承台", 131},    {"桩", 141}};

// The host layers the detail drawings draw on by number (their pens), those of the plan's ring
// beams and full-height walls and of the block layout's rectangles, and the axis layers the plan
// module draws by name: each number named once, so that an exported drawing shows no bare number
// and the elevation's outline (1) never comes out on the axis layer.
const std::map<int, std::string> kNumberedLayers = {
    {43, "砼全墙"},       {73, "地圈梁"},         {107, "图面布置示意"}, {1, "基础梁立面轮廓"},
    {2, "基础钢筋焊接"},  {4, "基础详图引线"},    {5, "基础详图标高"},   {6, "轴线"},
    {7, "基础剖面名"},    {8, "基础详图钢筋表"},  {9, "基础裂缝宽度"},   {10, "基础钢筋简图"},
    {11, "基础剖切符号"}, {21, "基础梁剖面轮廓"}, {22, "基础剖面钢筋"},  {55, "基础标高引线"},
    {100, "轴线标注"},    {120, "基础相交梁"},    {220, "基础立面图名"}, {310, "基础详图图框"}};

class SuiteFolder : public SuiteHostTest {
protected:
    void SetUp() override {
        SuiteHostTest::SetUp();
        SetSuiteFolder(nullptr); // the repository's suite/
    }
};

TEST_F(SuiteFolder, TablesReadWithoutProblems) {
    for (const std::string& p : commonutil::TableProblems())
        ADD_FAILURE() << p;
}

TEST_F(SuiteFolder, EveryLayerTheModuleNamesIsDefined) {
    std::map<int, std::string> numbers;
    for (const char* name : kLayers) {
        int pen[5] = {};
        GETLAYERBYNAME(name, static_cast<int>(std::strlen(name)), pen);
        EXPECT_NE(pen[0], commonutil::kFallbackLayer) << name;
        EXPECT_GE(pen[2], 1) << name;
        EXPECT_LE(pen[2], 3) << name;
        // Distinct numbers: erasing one layer by number never erases another's entities.
        const std::string trimmed(rt::Trimmed(name));
        const auto [it, added] = numbers.emplace(pen[0], trimmed);
        EXPECT_TRUE(added || it->second == trimmed)
            << name << " shares layer " << pen[0] << " with " << it->second;
        if (const auto c = kComponentNumbers.find(trimmed); c != kComponentNumbers.end()) {
            EXPECT_EQ(pen[0], c->second) << name;
        }
    }
    EXPECT_TRUE(host_.prompts.empty());
}

TEST_F(SuiteFolder, EveryLayerTheModuleDrawsOnByNumberHasItsName) {
    for (const auto& [number, name] : kNumberedLayers) {
        EXPECT_EQ(commonutil::LayerNameOf(number), name) << number;
        int pen[5] = {};
        GETLAYERBYNAME(name.data(), static_cast<int>(name.size()), pen);
        EXPECT_EQ(pen[0], number) << name;
    }
}

TEST_F(SuiteFolder, EveryStyleAndSettingIsDefinedWithDraftingSizes) {
    for (const char* style : kStyles) {
        float w = 0.0F, h = 0.0F;
        GETTEXTSIZEBYNAME(style, static_cast<int>(std::strlen(style)), w, h, 1.0F);
        EXPECT_GE(h, 2.5F) << style;
        EXPECT_LE(h, 5.0F) << style;
        EXPECT_GE(w / h, 0.69F) << style;
        EXPECT_LE(w / h, 0.8F) << style;
    }
    for (const char* size : kDimensionSizes) {
        float value = -1.0F;
        GETDIMSIZEBYNAME(size, static_cast<int>(std::strlen(size)), value, 1.0F);
        EXPECT_GT(value, 0.0F) << size;
    }
    EXPECT_TRUE(host_.prompts.empty()) << host_.prompts.front();
}

TEST_F(SuiteFolder, BothLineTypesHaveDashes) {
    for (const char* type : {"点划线", "虚线"}) {
        float values[host::kMaxLineTypeValues] = {};
        int count = 0;
        GETLINETYPEBYNAME(type, static_cast<int>(std::strlen(type)), values, count);
        EXPECT_GE(count, 2) << type;
        EXPECT_GT(values[0], 0.0F) << type;
    }
}

} // namespace
