// The state files of the annotation run: the saved source of results, read back or refused, and
// the continuous-beam layout handed to the suite's other modules.
#include "planfixture.h"

#include "annotation/store/statefiles.h"
#include "design/results/records.h"

#include "rt/listio.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

using design::At;

class StateFiles : public DemoPlanTest {
protected:
    int Lines(const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
};

TEST_F(StateFiles, SourceOfResultsRoundTrip) {
    WRITEJZBZDATAS(0.0F, 0.0F, 2);
    EXPECT_EQ(ReadBytes("JZBZ_DAT.STA"), " 2\n 0.0\n 0.0\n");
    float s1 = 5.0F, s2 = 5.0F;
    int choice = 0;
    READJZBZDATAS(s1, s2, choice);
    EXPECT_EQ(choice, 2);
    EXPECT_EQ(s1, 0.0F);
    EXPECT_EQ(s2, 0.0F);
}

TEST_F(StateFiles, ReadingLeavesWhatItCannotTake) {
    struct Case {
        const char* what;
        const char* content; // nullptr: no file
        int choice;
        float spare1;
    } cases[] = {
        {"no file", nullptr, 1, 5.0F},
        {"raft results", "2\n0.0\n0.0\n", 2, 0.0F},
        {"a choice the design does not know", "5\n0.0\n0.0\n", 1, 0.0F},
        {"no number", "elastic\n0.0\n0.0\n", 1, 5.0F},
        {"no spare lines", "0\n", 0, 5.0F},
        {"empty", "", 1, 5.0F},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("JZBZ_DAT.STA");
        if (c.content != nullptr)
            WriteBytes("JZBZ_DAT.STA", c.content);
        float s1 = 5.0F, s2 = 5.0F;
        int choice = 1;
        READJZBZDATAS(s1, s2, choice);
        EXPECT_EQ(choice, c.choice) << c.what;
        EXPECT_EQ(s1, c.spare1) << c.what;
    }
}

TEST_F(StateFiles, BeamLayoutOfTheDemo) {
    WRITEFBEAMDATAS();
    const std::string text = ReadBytes("FBEAM_DAT.DATA");
    rt::ListReader in(text);
    std::int32_t stamp = 0, beams = 0, elements = 0;
    ASSERT_EQ(in.Read({stamp}), rt::IoStatus::OK);
    ASSERT_EQ(in.Read({beams, elements}), rt::IoStatus::OK);
    EXPECT_EQ(stamp, 20051026);
    EXPECT_EQ(beams, 8);
    EXPECT_EQ(elements, 26);
    std::vector<std::int32_t> codes(26), counts(8);
    std::vector<rt::ListItem> items(codes.begin(), codes.end());
    ASSERT_EQ(in.Read(items), rt::IoStatus::OK);
    std::vector<rt::ListItem> countItems(counts.begin(), counts.end());
    ASSERT_EQ(in.Read(countItems), rt::IoStatus::OK);
    for (int e = 1; e <= 26; ++e)
        EXPECT_EQ(codes[static_cast<std::size_t>(e - 1)], At(CCFBSPAN.ICFBCODE, e));
    EXPECT_EQ(counts[0], 4);
    // Then eleven one-number lines per span, in beam and span order.
    for (int b = 1; b <= 8; ++b) {
        for (int s = 1; s <= At(CCFBSPAN.NCFBSPAN, b); ++s) {
            for (int w = 1; w <= 11; ++w) {
                std::int32_t v = -1;
                ASSERT_EQ(in.Read({v}), rt::IoStatus::OK);
                EXPECT_EQ(v, At(CCFBSPAN.ICFBSPAN, w, b, s)) << b << " " << s << " " << w;
            }
        }
    }
    EXPECT_TRUE(in.AtEnd());
}

TEST_F(StateFiles, ThreeSpansGiveThirtyThreeLines) {
    CCFBSPAN.NCFB = 1;
    At(CCFBSPAN.NCFBSPAN, 1) = 3;
    WRITEFBEAMDATAS();
    const std::string text = ReadBytes("FBEAM_DAT.DATA");
    // Stamp, counts, the element codes (26 on one line of at most 80 characters is not enough),
    // the span count, then 33 lines.
    const int codeLines = Lines(rt::FormatListRecord(std::vector<rt::ListValue>(
        std::begin(CCFBSPAN.ICFBCODE), std::begin(CCFBSPAN.ICFBCODE) + 26)));
    EXPECT_EQ(Lines(text), 2 + codeLines + 1 + 33);
}

// The model has foundation beams but the design has none (its results did not read): the layout
// of the last design that had them stays as it was, and the prompt says so.
TEST_F(StateFiles, NoDesignedBeamsKeepTheLastLayout) {
    WriteBytes("FBEAM_DAT.DATA", "left by an earlier run\n");
    CCFBSPAN.NCFB = 0;
    host_.ClearMessages();
    WRITEFBEAMDATAS();
    EXPECT_EQ(ReadBytes("FBEAM_DAT.DATA"), "left by an earlier run\n");
    const auto prompts = host_.Prompts();
    EXPECT_NE(std::find(prompts.begin(), prompts.end(),
                        "基础梁的计算结果没有读入，\"FBEAM_DAT.DATA\"保留上次的内容\\"),
              prompts.end());
}

} // namespace
