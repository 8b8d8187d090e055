// The checks on what the analysis results hold, on small records set up in place: unsound values,
// the counts against the design's tables, the elements' offsets and the support faces; each
// refusal tells the user once.
#include "design/results/resultchecks.h"

#include "design/results/records.h"

#include "cadhost/headless.h"
#include "elementtables.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using design::At;

TEST(FirstUnsoundValue, TheFirstNotFiniteOrBeyondTheBound) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kMax = design::kMaxResultValue;
    const struct {
        const char* what;
        std::vector<float> values;
        int first;
    } cases[] = {
        {"none", {}, -1},
        {"all sound, the bound itself both ways", {0.0F, -kMax, kMax, 12.5F}, -1},
        {"not a number", {1.0F, kNaN, kInf}, 1},
        {"infinite", {-kInf, 1.0F}, 0},
        {"just beyond the bound", {1.0F, 2.0F, std::nextafter(kMax, kInf)}, 2},
        {"beyond it negative", {-2.0F * kMax}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(design::FirstUnsoundValue(c.values.data(), static_cast<int>(c.values.size())),
                  c.first)
            << c.what;
}

class ResultChecksTest : public ::testing::Test {
protected:
    void SetUp() override { designtest::ClearRecords(); }
    void TearDown() override { designtest::ClearRecords(); }

    // The messages told on the prompt line, without the field's padding.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const cadhost::HostMessage& m : host_.Messages()) {
            if (m.kind != cadhost::MessageKind::PROMPT)
                continue;
            std::string text = m.text;
            text.erase(text.find_last_not_of(' ') + 1);
            shown.push_back(text);
        }
        return shown;
    }

    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
};

TEST_F(ResultChecksTest, LoadCasesAndConcreteGradeBeforeTheDesign) {
    const struct {
        int loadCases, concrete;
        bool fits;
        const char* told;
    } cases[] = {
        {3, 30, true, nullptr},
        {30, 30, true, nullptr},
        {2, 30, false, "荷载组合数 NHZS_=2 超出 3..30,不能配筋! \\"},
        {31, 30, false, "荷载组合数 NHZS_=31 超出 3..30,不能配筋! \\"},
        {3, 0, false, "混凝土等级 IR_=0 应大于 0,不能配筋! \\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loadCases);
        host_.ClearMessages();
        CFBCTRL.IR_ = c.concrete;
        EXPECT_EQ(design::CountsFitTables(c.loadCases), c.fits);
        EXPECT_EQ(Shown(), c.told != nullptr ? std::vector<std::string>{c.told}
                                             : std::vector<std::string>{});
    }
}

TEST_F(ResultChecksTest, AnElementsNodeOutsideTheAnalysisIsRefused) {
    CFBCTRL.IR_ = 30;
    designtest::SetNode(1, 0, 0);
    designtest::SetNode(2, 6000, 0);
    designtest::SetElement(1, {1, 2, 1, 1});
    designtest::SetElement(2, {2, 3, 1, 2});
    CFBCTRL.NZX_ = 1;
    EXPECT_FALSE(design::CountsFitTables(3));
    EXPECT_EQ(Shown(), std::vector<std::string>{"单元 2 的节点号 3 超出 1..2,不能配筋! \\"});
}

TEST_F(ResultChecksTest, ElementOffsetsWithinAHundredMetres) {
    designtest::SetElement(1, {1, 2, 1, 1});
    designtest::SetElement(2, {2, 3, 1, 2});
    const struct {
        int offset;
        bool inRange;
    } cases[] = {{0, true}, {100000, true}, {-100000, true}, {100001, false}, {-100001, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        host_.ClearMessages();
        At(CFBDESIGN.LWT, 2) = c.offset;
        EXPECT_EQ(design::ElementOffsetsInRange(), c.inRange);
        EXPECT_EQ(Shown().size(), c.inRange ? 0U : 1U);
        if (!c.inRange) {
            EXPECT_EQ(Shown()[0], "EF_DATA.ef 数组LWT单元2第1列=" + std::to_string(c.offset) +
                                      "不在[-100000,100000]内,不能配筋! \\");
        }
    }
}

// An element of 1 m between two columns: their half widths, added, must stay below its length.
TEST_F(ResultChecksTest, SupportFacesOfAnElementMustNotCross) {
    designtest::SetNode(1, 0, 0);
    designtest::SetNode(2, 1000, 0);
    designtest::SetElement(1, {1, 2, 1, 1, 1, 1, 1.0F});
    for (int n : {1, 2})
        At(CFBDESIGN.LZ, n, 1) = 1; // column type 1 at both ends
    const struct {
        int width;
        bool apart;
    } cases[] = {{998, true}, {1000, false}, {1200, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        host_.ClearMessages();
        At(CFBDESIGN.NZ, 1, 7) = c.width;
        EXPECT_EQ(design::SupportFacesApart(), c.apart);
        EXPECT_EQ(Shown().size(), c.apart ? 0U : 1U);
    }
    // A free end (no column there) crosses nothing.
    At(CFBDESIGN.LZ, 2, 1) = 0;
    EXPECT_TRUE(design::SupportFacesApart());
}

} // namespace
