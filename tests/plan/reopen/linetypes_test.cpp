// Host settings of the reopened plan: the snap angles and grid, and the library's dash patterns
// scaled into line types 2 to 7; scales that are no positive number leave their types alone.
#include "plan/entries.h"

#include "cadhost/cfghost.h"
#include "commonutil/commonutil.h"
#include "host/attributes.h"
#include "hostguard.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// Records what the plan code sends to the host. Angles, grid and patterns are copied out of the
// caller's arrays, so a test can compare them after the call has returned.
class SettingsHost final : public CCfgHost {
public:
    std::vector<float> snapAngles;
    std::array<float, 3> grid{};
    std::map<int, std::vector<float>> lineTypes;
    std::vector<std::string> prompts;

    void SetSnapAngles(const int& n, const float* angles) override {
        snapAngles.assign(angles, angles + n);
    }
    void SetGridSpacing(const float& dx, const float& dy, const float& dz) override {
        grid = {dx, dy, dz};
    }
    void DefineLineType(const int& typeNo, const int& n, const float* pattern) override {
        // Assignment replaces an earlier definition of the same number. With n = 0 the vector is
        // empty but the key still exists, which tells a type defined empty from one never defined.
        lineTypes[typeNo] = std::vector<float>(pattern, pattern + n);
    }
    void ShowPrompt(const char* text, int textLen) override {
        prompts.emplace_back(text, static_cast<std::size_t>(textLen));
    }
};

// A suite folder whose line-type table the test writes.
class LineTypes : public ::testing::Test {
protected:
    void Table(const std::string& text) {
        folder_.Write("linetypes.txt", text);
        SetSuiteFolder(folder_.Path().c_str());
        host::ForgetAttributeWarnings();
    }
    // Runs before the members are destroyed, so the suite folder setting is dropped while folder_
    // still exists.
    void TearDown() override { SetSuiteFolder(nullptr); }

    SettingsHost host_;
    // Declared after host_ because it takes its address; it is destroyed first, while host_ is
    // still alive.
    ScopedHost useHost_{&host_};
    TempFolder folder_;
};

TEST_F(LineTypes, SnapAnglesAndGrid) {
    SETF9F10();
    EXPECT_EQ(host_.snapAngles,
              (std::vector<float>{-60.0F, -45.0F, -30.0F, 0.0F, 30.0F, 45.0F, 60.0F, 90.0F}));
    EXPECT_EQ(host_.grid, (std::array<float, 3>{500.0F, 500.0F, 500.0F}));
}

TEST_F(LineTypes, PatternsScaledByPlanFootingAndBeamScales) {
    Table("2 dashdot 10 2 1 2\n3 dashed 4 -2\n");
    // The three scales serve the pairs 2/3, 4/5 and 6/7; the even type takes the table's pattern
    // 2, the odd one pattern 3. Type 2 starts with 10 * 100 = 1000, and type 7 ends with -2 * 20 =
    // -40, so the sign of a value survives the scaling.
    TYPE_LINE(100.0F, 50.0F, 20.0F);
    const std::map<int, std::vector<float>> expected = {
        {2, {1000.0F, 200.0F, 100.0F, 200.0F}}, {3, {400.0F, -200.0F}},
        {4, {500.0F, 100.0F, 50.0F, 100.0F}},   {5, {200.0F, -100.0F}},
        {6, {200.0F, 40.0F, 20.0F, 40.0F}},     {7, {80.0F, -40.0F}},
    };
    EXPECT_EQ(host_.lineTypes, expected);
    EXPECT_TRUE(host_.prompts.empty());
}

TEST_F(LineTypes, PatternOfNoValuesDefinesTheTypeEmpty) {
    Table("3 dashed 4 -2\n"); // no dash-dot line
    TYPE_LINE(100.0F, 50.0F, 20.0F);
    for (const int type : {2, 4, 6}) {
        // The count has to be checked first: operator[] below would create a missing entry, and
        // its empty vector would pass.
        ASSERT_EQ(host_.lineTypes.count(type), 1U) << type;
        EXPECT_TRUE(host_.lineTypes[type].empty()) << type;
    }
    EXPECT_EQ(host_.lineTypes[5], (std::vector<float>{200.0F, -100.0F}));
}

// A scale not set yet (0) leaves its types quietly; a negative or not finite one says so.
TEST_F(LineTypes, ScaleThatIsNoPositiveNumberLeavesItsTypes) {
    Table("2 dashdot 10 2 1 2\n3 dashed 4 -2\n");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::array<float, 3> scales;
        std::vector<int> defined;
        std::size_t prompts;
    } const cases[] = {
        {{0.0F, 50.0F, 20.0F}, {4, 5, 6, 7}, 0},
        {{100.0F, -20.0F, nan}, {2, 3}, 2},
        {{inf, 50.0F, 0.0F}, {4, 5}, 1},
    };
    // In the second case -20 drops types 4 and 5 and NaN drops 6 and 7, with one prompt for each
    // scale. In the third the infinity prompts, while the 0 stays silent. The map iterates in
    // ascending order, so the type lists compare directly.
    for (const Case& c : cases) {
        // The host outlives the cases, so types and prompts of the case before would otherwise be
        // counted again.
        host_.lineTypes.clear();
        host_.prompts.clear();
        TYPE_LINE(c.scales[0], c.scales[1], c.scales[2]);
        std::vector<int> defined;
        for (const auto& [type, values] : host_.lineTypes)
            defined.push_back(type);
        EXPECT_EQ(defined, c.defined) << c.scales[0] << " " << c.scales[1] << " " << c.scales[2];
        EXPECT_EQ(host_.prompts.size(), c.prompts);
    }
}

} // namespace
