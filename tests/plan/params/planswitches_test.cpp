// The plan-drawing switches and the plan scale at start-up and on "FBDLL_RDBLP": defaults
// without a parameter file, and each switch of the file in its own word of the block.
#include "plan/entries.h"
#include "settings/entries.h"
#include "zqmain/records.h"

#include "tempfolder.h"

#include "cadhost/calllog.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the test in an empty folder of its own.
class InEmptyFolder : public ::testing::Test {
protected:
    TempFolder folder_{TempFolder::Cwd::ENTER};
};

std::vector<int> Words() {
    return {std::begin(NEF_ZQPMSGT_PARA.switches), std::end(NEF_ZQPMSGT_PARA.switches)};
}

using ReadZqpmPara = InEmptyFolder;

TEST_F(ReadZqpmPara, WithoutAFileEveryPlanSwitchIsOnButTheColumnFill) {
    std::fill(std::begin(NEF_ZQPMSGT_PARA.switches), std::end(NEF_ZQPMSGT_PARA.switches), 7);
    CPAPERPARA.planScale = 0.0F;
    READ_ZQPM_PARA();
    EXPECT_EQ(Words(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1}));
    EXPECT_FLOAT_EQ(CPAPERPARA.planScale, 100.0F);
}

TEST_F(ReadZqpmPara, EachSwitchOfTheFileLandsInItsOwnWord) {
    // The drawing page saved with one switch off at a time: the word that goes to 0 names it.
    // Words: 1 columns, 2 walls, 3 piles, 4 raft, 5 pile caps, 6 isolated footings, 7 strip
    // footings, 8 tie beams, 9 elastic-foundation beams, 10 post-cast strips, 11 column fill,
    // 12 raft section filled.
    for (int off = 0; off < 12; ++off) {
        SCOPED_TRACE(off);
        // The runner loads an existing file over the values handed in.
        fs::remove("zqsgt.par");
        int v[12];
        for (int& x : v)
            x = 1;
        v[off] = 0;
        int status = 1, style = 2, selector = 0;
        float scale = 150.0F + static_cast<float>(off);
        // Argument order of the sheet runner: columns, pile caps, footings, elastic beams,
        // tie beams, piles, raft, strip footings, walls, column fill, raft fill, post-cast.
        RUNDRAWPARASHEET(status, style, v[0], v[4], v[5], v[8], v[7], v[2], v[3], v[6], v[1], v[10],
                         v[11], v[9], scale, selector);
        ASSERT_EQ(status, 0);
        ASSERT_TRUE(fs::exists("zqsgt.par"));
        READ_ZQPM_PARA();
        std::vector<int> expected(12, 1);
        expected[static_cast<std::size_t>(off)] = 0;
        EXPECT_EQ(Words(), expected);
        EXPECT_FLOAT_EQ(CPAPERPARA.planScale, 150.0F + static_cast<float>(off));
    }
}

} // namespace

namespace {

// A damaged or cut file is reported and gives the defaults, whatever it held before the damage.
TEST_F(ReadZqpmPara, DamagedFileIsReportedAndGivesTheDefaults) {
    cadhost::CCallLogHost log;
    const ScopedHost useLog(&log);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a page flag of 7", std::string("\x07\0\0\0\x01\0\0\0", 8)},
        {"cut inside the drawing block", std::string("\0\0\0\0\x01\0\0\0\x0e\0\0\0\0\0", 14)},
        {"an unknown version", std::string("\0\0\0\0\x01\0\0\0\x63\0\0\0", 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream("zqsgt.par", std::ios::binary) << c.bytes;
        std::fill(std::begin(NEF_ZQPMSGT_PARA.switches), std::end(NEF_ZQPMSGT_PARA.switches), 0);
        CPAPERPARA.planScale = 33.0F;
        log.Clear();
        READ_ZQPM_PARA();
        EXPECT_EQ(Words(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1}));
        EXPECT_FLOAT_EQ(CPAPERPARA.planScale, 100.0F);
        EXPECT_FALSE(log.CallsOf("ShowPrompt").empty());
    }
}

} // namespace
