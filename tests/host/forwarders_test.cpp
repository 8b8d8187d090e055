// The forwarder layer without a host: results are the null values, a 9999 query keeps the
// caller's 9999, outputs stay as the caller left them; every operation with a result is checked.
#include "host/cfg.h"
#include "hostfixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// ---- Operations with a result

// The operations that answer a value; every other operation of the table answers nothing.
std::vector<std::string> ResultOperationsOfTable() {
    std::vector<std::string> names;
#define CFG_PROC(Name, Params, Args)
#define CFG_FUNC(Ret, Name, Params, Args, Null) names.emplace_back(#Name);
#define CFG_SPECIAL(Name, Params, Args)
#define CFG_SPECIAL_FUNC(Ret, Name, Params, Args, Null) names.emplace_back(#Name);
#include "cadhost/cfgops.inc"
#undef CFG_PROC
#undef CFG_FUNC
#undef CFG_SPECIAL
#undef CFG_SPECIAL_FUNC
    std::sort(names.begin(), names.end());
    return names;
}

// The result types: integers for counts and flags, reals for measures.
static_assert(std::is_same_v<decltype(cfgIsCancelled()), int>);
static_assert(std::is_same_v<decltype(cfgTrimmedLength("", 0)), int>);
static_assert(std::is_same_v<decltype(cfgSetDrawTarget(0, 0, 0, 0, 0, 0)), int>);
static_assert(std::is_same_v<decltype(cfgDistance(0.0F, 0.0F, 0.0F, 0.0F)), float>);
static_assert(std::is_same_v<decltype(cfgInterpolate(0.0F, 0.0F, 0.0F)), float>);
static_assert(std::is_same_v<decltype(cfgSignificantLength("", 0)), int>);
// The formatting of an integer reaches the host without the field's length.
static_assert(std::is_same_v<decltype(&CCfgHost::FormatInteger),
                             void (CCfgHost::*)(const int&, char*, int&)>);

// ---- No host object

struct ResultCase {
    const char* name;
    std::function<double()> call;
};

const float kXs[] = {1.0F, 5.0F, 3.0F};
const std::int16_t kNodeList[] = {2, 1, 2};
const std::int32_t kLineStarts[] = {1};

const ResultCase kResultCases[] = {
    {"IsCancelled", [] { return cfgIsCancelled(); }},
    {"TrimmedLength", [] { return cfgTrimmedLength("FBEDITGJ  ", 10); }},
    {"HasUcs", [] { return cfgHasUcs(); }},
    {"CountTextLines", [] { return cfgCountTextLines("A B", 3); }},
    {"CompareNodes", [] { return cfgCompareNodes(1, 1, kNodeList, kLineStarts); }},
    {"SaveCurrentPath",
     [] {
         char path[260];
         int n = 0;
         return cfgSaveCurrentPath(path, 260, n);
     }},
    {"RestoreCurrentPath", [] { return cfgRestoreCurrentPath("C:/work", 7); }},
    {"SetDrawTarget", [] { return cfgSetDrawTarget(7, 0, 0, 100, 50, 1); }},
    {"Distance", [] { return cfgDistance(0.0F, 0.0F, 3.0F, 4.0F); }},
    {"MaxValue", [] { return cfgMaxValue(3, kXs); }},
    {"MinValue", [] { return cfgMinValue(3, kXs); }},
    {"Interpolate", [] { return cfgInterpolate(0.0F, 3.0F, 1.0F / 3.0F); }},
    {"SignificantLength", [] { return cfgSignificantLength("END  ", 5); }},
    {"BrowseDrawingFile",
     [] {
         char path[260];
         int n = 0;
         return cfgBrowseDrawingFile(path, 260, n);
     }},
    {"CheckDrawingFile", [] { return cfgCheckDrawingFile("a.T", 3); }},
};

// Every operation of the table that answers a value has a case below, so that the checks of its
// answer without a host and from a host that does not implement it reach it.
TEST(ResultTable, EveryOperationWithAResultIsChecked) {
    std::vector<std::string> checked;
    for (const auto& c : kResultCases)
        checked.emplace_back(c.name);
    const std::vector<std::string> answering = ResultOperationsOfTable();
    ASSERT_FALSE(answering.empty());
    for (const std::string& name : answering)
        EXPECT_NE(std::find(checked.begin(), checked.end(), name), checked.end()) << name;
}

TEST_F(NoHostTest, EveryResultIsZero) {
    for (const auto& c : kResultCases)
        EXPECT_EQ(c.call(), 0.0) << c.name;
}

TEST_F(HostTest, AHostThatDoesNotImplementAnOperationAnswersZeroToo) {
    for (const auto& c : kResultCases)
        EXPECT_EQ(c.call(), 0.0) << c.name;
    EXPECT_EQ(log_.Calls().size(), std::size(kResultCases));
}

struct QueryCase {
    const char* name;
    std::function<void(int&)> call;
};

const QueryCase kQueryCases[] = {
    {"SetPen",
     [](int& v) {
         int t = 0, w = 0, c = 0, g = 0;
         cfgSetPen(v, t, w, c, g);
     }},
    {"SetLayer", [](int& v) { cfgSetLayer(v); }},
    {"SetEntityRecording", [](int& v) { cfgSetEntityRecording(v); }},
    {"SetXorMode", [](int& v) { cfgSetXorMode(v); }},
    {"SetCurrentDrawing", [](int& v) { cfgSetCurrentDrawing(v); }},
    {"GetUndoState", [](int& v) { cfgGetUndoState(v); }},
    {"ShowScrollBars", [](int& v) { cfgShowScrollBars(v); }},
    {"ShowToolbars", [](int& v) { cfgShowToolbars(v); }},
    {"ShowPromptArea", [](int& v) { cfgShowPromptArea(v); }},
    {"SetUiOption", [](int& v) { cfgSetUiOption(v, 8); }},
    {"SetTextEditMode", [](int& v) { cfgSetTextEditMode(v); }},
    {"SetArcPrecision", [](int& v) { cfgSetArcPrecision(v); }},
};

TEST_F(NoHostTest, AQueryKeepsTheCallersNineNineNineNine) {
    for (const auto& c : kQueryCases) {
        int v = 9999;
        c.call(v);
        EXPECT_EQ(v, 9999) << c.name;
    }
}

TEST_F(NoHostTest, OutputsStayAsTheCallerLeftThem) {
    // Point input: the status preset before a pick is what the caller sees.
    float x = -1.0F, y = -2.0F;
    int status = 2;
    cfgGetPoint(0, 0.0F, 0.0F, x, y, status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(x, -1.0F);
    EXPECT_EQ(y, -2.0F);

    int mode = -5;
    float distance = -6.0F;
    cfgGetPickSettings(mode, distance);
    EXPECT_EQ(mode, -5);
    EXPECT_EQ(distance, -6.0F);

    float angle = 123.0F;
    cfgLineAngle(angle, 0.0F, 0.0F, 1.0F, 1.0F);
    EXPECT_EQ(angle, 123.0F);

    float px = 7.0F, py = 8.0F;
    cfgPolarPoint(0.0F, 0.0F, 1.5708F, 10.0F, px, py);
    EXPECT_EQ(px, 7.0F);
    EXPECT_EQ(py, 8.0F);

    char folder[80];
    std::fill(std::begin(folder), std::end(folder), 'z');
    int n = -1;
    cfgGetModulePath("ZQ ", 3, 2, folder, 80, n);
    EXPECT_EQ(n, -1);
    EXPECT_TRUE(
        std::all_of(std::begin(folder), std::end(folder), [](char ch) { return ch == 'z'; }));

    char digits[80];
    std::fill(std::begin(digits), std::end(digits), ' ');
    int count = -3;
    cfgFormatInteger(42, digits, count);
    EXPECT_EQ(count, -3);
    EXPECT_EQ(digits[0], ' ');

    int handle = 5;
    cfgNextEntity(0, handle);
    EXPECT_EQ(handle, 5);

    int unit = -7;
    cfgAllocFileUnit(unit);
    EXPECT_EQ(unit, -7);

    float values[3] = {1.0F, 2.0F, 3.0F};
    int askStatus = 5;
    cfgAskNumbers("?", 1, 3, values, askStatus);
    cfgAskValues("?", 1, 3, values, askStatus);
    EXPECT_EQ(askStatus, 5);
    EXPECT_EQ(values[2], 3.0F);

    float ox = 1.0F, oy = 2.0F, oz = 3.0F;
    int snapStatus = 4;
    cfgSnapPoint(2, 0, 0, 0, ox, oy, oz, snapStatus);
    EXPECT_EQ(snapStatus, 4);
    EXPECT_EQ(oz, 3.0F);
}

} // namespace
