// The preparation entries where the model has nothing to design, where only slab bands are there,
// and where the drawing-type flag says the saved files are not this work's.
#include "annotation/build/preparation.h"

#include "annotationtest.h"

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "drawkit/dimvars.h"
#include "hostguard.h"
#include "model/file/records.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class Preparation : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        savedDrawTp_ = NEF_DRAWTP;
        NEF_DRAWTP = 0;
        CIFBEAM.count = 0;
        CISLABBAND.count = 0;
        CDIMVARS.ISTATEFB = 0;
        AddJz(g_MainFbpf, 1, 2);
        host_.NewDrawing();
    }
    void TearDown() override {
        NEF_DRAWTP = savedDrawTp_;
        CIFBEAM.count = 0;
        CISLABBAND.count = 0;
        CDIMVARS.ISTATEFB = 0;
        CDIMVARS.IRESULTSRC = 0;
        StoreTest::TearDown();
    }
    std::vector<std::string> Prompts() const { return log_.CallsOf("ShowPrompt"); }

    cadhost::CHeadlessHost host_;
    cadhost::CCallLogHost log_{&host_};
    ScopedHost useLog_{&log_};
    std::int32_t savedDrawTp_ = 0;
};

constexpr char kNoData[] = "没有找到基础梁数据，\t\t请确认地基梁数据是否存在!!! \\";

TEST_F(Preparation, NothingToDesignLeavesStoreAndDrawingAlone) {
    // 51 bytes in the module's character set (a run-time check: other compilers of the sources
    // may keep UTF-8).
    EXPECT_EQ(sizeof kNoData - 1, 51U);
    int status = 0;
    ZHUNBEIFBDATA(status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(CDIMVARS.ISTATEFB, 1);
    EXPECT_EQ(CDIMVARS.IBZDONE, 0);
    ASSERT_EQ(Prompts().size(), 2U);
    EXPECT_EQ(Prompts()[1], "ShowPrompt(\"" + std::string(kNoData) + "\")");
    EXPECT_EQ(g_MainFbpf.m_arrJz.size(), 1U);
    EXPECT_EQ(host_.Current()->LiveCount(), 0U);
    EXPECT_TRUE(log_.CallsOf("OpenDrawing").empty());
}

TEST_F(Preparation, SlabBandsAloneAreDesignedLikeBeams) {
    CISLABBAND.count = 1;
    int status = 0;
    ZHUNBEIFBDATA(status);
    // No result files: the design driver refuses, after its own message, not the one above.
    EXPECT_EQ(status, 1);
    for (const std::string& p : Prompts())
        EXPECT_EQ(p.find(kNoData), std::string::npos);
    EXPECT_EQ(g_MainFbpf.m_arrJz.size(), 1U);
}

TEST_F(Preparation, ExistingDrawing) {
    struct Case {
        const char* what;
        int drawTp;
        int beams;
        const char* lastPrompt;
    } cases[] = {
        {"nothing to design", 0, 0, "读取旧的基础梁结构数据\\"},
        {"the saved files belong to other work", 1, 1, "读取旧的基础梁结构数据"},
        // No result files: the driver's refusal ends it before the store is touched.
        {"no results", 0, 1, nullptr},
    };
    for (const Case& c : cases) {
        NEF_DRAWTP = c.drawTp;
        CIFBEAM.count = c.beams;
        CDIMVARS.ISTATEFB = 0;
        log_.Clear();
        ZHUNBEIFBDATA_FOROLDTU(12345); // any argument
        EXPECT_EQ(CDIMVARS.ISTATEFB, 0) << c.what;
        EXPECT_EQ(g_MainFbpf.m_arrJz.size(), 1U) << c.what;
        if (c.lastPrompt != nullptr) {
            const std::string want = c.lastPrompt;
            EXPECT_EQ(Prompts().back(), "ShowPrompt(\"" + want + "\")") << c.what;
        }
    }
}

} // namespace
