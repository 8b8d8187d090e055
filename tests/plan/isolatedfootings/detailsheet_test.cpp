// The footing-detail entries: the title of an isolated-footing detail (prefix and number,
// underline, scale text, pen kept), numbers and scales that outgrow their fields, the detail of
// a type with its title, and the fence and outline-offset check.
#include "plan/isolatedfootings/detailsheet.h"

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "hostguard.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"

#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using cadhost::EntityKind;

class DetailTitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = {CPAPERPARA, CPROJECT.labelPrefixLength, CDRAWSIZE.stepWidth[0]};
        std::memcpy(savedPrefix_, CPROJECT.labelPrefix, sizeof savedPrefix_);
        CPAPERPARA = {1.0F, 100.0F, 20.0F};
        CDRAWSIZE.stepWidth[0] = 2400.0F;
        int layer = 5, type = 1, width = 1, colour = 3, tag = 77;
        host_.SetPen(layer, type, width, colour, tag);
    }
    void TearDown() override {
        CPAPERPARA = saved_.paper;
        CPROJECT.labelPrefixLength = saved_.prefixLength;
        CDRAWSIZE.stepWidth[0] = saved_.bottomWidth;
        std::memcpy(CPROJECT.labelPrefix, savedPrefix_, sizeof savedPrefix_);
    }
    static void Prefix(const char* text) {
        std::memset(CPROJECT.labelPrefix, ' ', sizeof CPROJECT.labelPrefix);
        const std::size_t n = std::strlen(text);
        std::memcpy(CPROJECT.labelPrefix, text, n);
        CPROJECT.labelPrefixLength = static_cast<int>(n);
    }
    // The texts drawn, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        const cadhost::CDrawing& d = *host_.FindDrawing(1);
        for (std::size_t i = 0; i < d.Size(); ++i)
            if (d.At(i).kind == EntityKind::TEXT)
                out.emplace_back(d.Text(d.At(i)));
        return out;
    }

    struct Saved {
        zqmain::PaperRecord paper;
        int prefixLength;
        float bottomWidth;
    } saved_{};
    char savedPrefix_[8] = {};
    cadhost::CHeadlessHost host_;
    cadhost::CCallLogHost log_{&host_};
    ScopedHost use_{&log_};
};

TEST_F(DetailTitleTest, TitleUnderlineAndScaleBelowTheFooting) {
    Prefix("J");
    DRAWING_NAME(3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"J3", "1:20"}));
    // y = -(75 s + B(1)) = -(1500 + 2400); c = 7 s = 140; n = 2.
    const std::vector<std::string> texts = log_.CallsOf("DrawText");
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_EQ(texts[0].rfind("DrawText(2, \"J3\", 0, -3900, ", 0), 0U) << texts[0];
    EXPECT_NE(texts[0].find(", 2, 1, 0)"), std::string::npos) << texts[0];
    EXPECT_EQ(texts[1].rfind("DrawText(4, \"1:20\", 280, -3900, ", 0), 0U) << texts[1];
    EXPECT_NE(texts[1].find(", 3, 1, 0)"), std::string::npos) << texts[1];
    EXPECT_EQ(log_.CallsOf("DrawLine"),
              (std::vector<std::string>{"DrawLine(-140, -3920, 140, -3920)"}));
    // The title on "基础图名" (532), the scale on "基础比例尺" (533); the caller's pen comes back.
    const cadhost::CDrawing& d = *host_.FindDrawing(1);
    std::vector<int> layers;
    for (std::size_t i = 0; i < d.Size(); ++i)
        layers.push_back(d.Attr(d.At(i)).layer);
    EXPECT_EQ(layers, (std::vector<int>{532, 532, 533}));
    EXPECT_EQ(log_.CallsOf("SetPen").back(), "SetPen(5, 1, 1, 3, 77)");
}

TEST_F(DetailTitleTest, NumbersAndScalesOutgrowingTheirFieldsAreWrittenInFull) {
    const struct {
        const char* prefix;
        int k;
        float s;
        std::vector<std::string> texts;
    } cases[] = {
        {"", 12, 20.0F, {"12", "1:20"}},         {"DJ-", 7, 5.0F, {"DJ-7", "1: 5"}},
        {"J", 345, 30.0F, {"J345", "1:30"}},     {"J", 1000, 100.0F, {"J1000", "1:100"}},
        {"", 12345, 250.4F, {"12345", "1:250"}},
    };
    for (const auto& c : cases) {
        host_.FindDrawing(1)->Clear();
        Prefix(c.prefix);
        CPAPERPARA.detailScale = c.s;
        DRAWING_NAME(c.k);
        EXPECT_EQ(Texts(), c.texts) << c.k;
    }
}

// A stepped type of one 2000 x 2000 step, 400 high, on no footing: its detail at the detail
// scale with the switches off (no bar-number marks), then its title under the step's width.
TEST_F(DetailTitleTest, TypeDetailDrawsTheTypeAtTheDetailScaleThenItsTitle) {
    Prefix("J");
    const float type[] = {2, 1, 0, -1500, 0, 0, 12.15F, 12.15F, 2000, 2000, 400, 0, 0, 0, 0};
    std::copy(std::begin(type), std::end(type), CPROJECT.footingTypes[1]);
    HDJDM(2);
    const std::vector<std::string> texts = Texts();
    ASSERT_GE(texts.size(), 2U);
    EXPECT_EQ(std::vector<std::string>(texts.end() - 2, texts.end()),
              (std::vector<std::string>{"J2", "1:20"}));
    const cadhost::CDrawing& d = *host_.FindDrawing(1);
    std::vector<EntityKind> kinds;
    for (std::size_t i = 0; i < d.Size(); ++i)
        kinds.push_back(d.At(i).kind);
    EXPECT_EQ(kinds.front(), EntityKind::RECT); // the blinding layer comes first
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), EntityKind::REBAR_MARK), 0);
    // y = -(75 s + B(1)) = -(1500 + 2000).
    EXPECT_EQ(log_.CallsOf("DrawText").back().rfind("DrawText(4, \"1:20\", 280, -3500, ", 0), 0U);
    EXPECT_FALSE(log_.Called("ShowPrompt"));
    std::fill(std::begin(CPROJECT.footingTypes[1]), std::end(CPROJECT.footingTypes[1]), 0.0F);
}

class DetailEntryTest : public DetailTitleTest {
protected:
    // Two footing types without steps or names, and three strip-footing sections: no model read
    // before (a test's, or the demo's) lends them its names or steps.
    void SetUp() override {
        DetailTitleTest::SetUp();
        model::ClearModel();
        savedRows_ = CPROJECT.stripSectionRows;
        CPROJECT.footingTypeCount = 2;
        CPROJECT.stripSectionRows = 3;
        Prefix("J");
    }
    void TearDown() override {
        model::ClearModel();
        CPROJECT.stripSectionRows = savedRows_;
        DetailTitleTest::TearDown();
    }
    int PenTag() {
        int layer = 9999, type = 0, width = 0, colour = 0, tag = 0;
        host_.SetPen(layer, type, width, colour, tag);
        return tag;
    }
    int savedRows_ = 0;
};

// An isolated-footing type is drawn in a coordinate system at the point with the factor 1/s; the
// pen is tagged with its number x 1000 and keeps the tag afterwards (the title's layers set
// pens of their own).
TEST_F(DetailEntryTest, TypeDetailInItsOwnCoordinateSystem) {
    DRAWXT(2, 1000.0F, 500.0F);
    // Type 2 holds no steps: it is told and not drawn; the title still stands.
    const std::vector<std::string> told = log_.CallsOf("ShowPrompt");
    ASSERT_EQ(told.size(), 1U);
    EXPECT_NE(told[0].find("独立基础2: 台阶数0不在1到15之间"), std::string::npos) << told[0];
    EXPECT_EQ(Texts(), (std::vector<std::string>{"J2", "1:20"}));
    const cadhost::CDrawing& d = *host_.FindDrawing(1);
    ASSERT_EQ(d.Size(), 3U);
    for (std::size_t i = 0; i < d.Size(); ++i) {
        const cadhost::Entity& e = d.At(i);
        const cadhost::Ucs& u = d.UcsOf(e);
        EXPECT_EQ(u.v[0], 1000.0F);
        EXPECT_EQ(u.v[1], 500.0F);
        EXPECT_FLOAT_EQ(u.v[3], 0.05F);
    }
    EXPECT_EQ(PenTag(), 2000);
    EXPECT_EQ(log_.Calls().back(), "ApplyUcs()");
}

// With two types, details 3 to 5 are the strip-footing sections: no isolated-footing detail and
// no footing title is drawn for them.
TEST_F(DetailEntryTest, NumbersAfterTheTypesAreStripSections) {
    for (const int k : {3, 5}) {
        log_.Clear();
        DRAWXT(k, 0.0F, 0.0F);
        EXPECT_TRUE(Texts().empty()) << k;
        EXPECT_EQ(log_.CallsOf("SetUcs").size(), 1U) << k;
        EXPECT_EQ(log_.Calls().back(), "ApplyUcs()") << k;
        EXPECT_EQ(PenTag(), k * 1000);
    }
}

TEST_F(DetailEntryTest, NumbersOutsideTheTypesAndSectionsDrawNothing) {
    for (const int k : {0, -1, 6, 100000}) {
        log_.Clear();
        DRAWXT(k, 0.0F, 0.0F);
        EXPECT_TRUE(log_.Calls().empty()) << k;
    }
    // A scale that is no positive number is told, nothing drawn.
    for (const float s : {0.0F, -20.0F}) {
        CPAPERPARA.detailScale = s;
        log_.Clear();
        DRAWXT(1, 0.0F, 0.0F);
        EXPECT_FALSE(log_.Called("SetUcs")) << s;
        EXPECT_EQ(log_.CallsOf("ShowPrompt").size(), 1U) << s;
    }
}

TEST(FenceCheck, EachFenceWithTwoHundredOutlinesAround) {
    cadhost::CHeadlessHost host;
    const ScopedHost use(&host);
    cadhost::InputEvent fence;
    fence.kind = cadhost::InputKind::FENCE;
    fence.values = {0, 0, 1000, 0, 1000, 1000, 0, 1000};
    host.Input().Push(fence);
    TEST_OLD();
    const cadhost::CDrawing& d = *host.FindDrawing(1);
    ASSERT_EQ(d.Size(), 201U);
    // The fence closed in colour 12, then outlines in colour 13, each 100 further out.
    const auto first = d.Values(d.At(0));
    EXPECT_EQ(first.size(), 10U);
    EXPECT_EQ(d.Attr(d.At(0)).colour, 12);
    const auto last = d.Values(d.At(200));
    EXPECT_EQ(d.Attr(d.At(200)).colour, 13);
    float lo = 1e9F, hi = -1e9F;
    for (std::size_t i = 0; i < last.size(); ++i) {
        lo = std::min(lo, last[i]);
        hi = std::max(hi, last[i]);
    }
    EXPECT_NEAR(lo, -20000.0F, 1.0F);
    EXPECT_NEAR(hi, 21000.0F, 1.0F);
    EXPECT_EQ(last[0], last[last.size() - 2]);
    EXPECT_EQ(last[1], last[last.size() - 1]);
}

} // namespace
