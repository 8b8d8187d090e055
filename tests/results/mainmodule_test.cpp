// The foundation main module's drawing functions: the plan drawing, the current drawing, open
// drawings by file name and free drawing numbers.
#include "zqmain/functions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// The noted drawings, the current drawing and the numbers handed out live in zqmain, not in the
// fixture object, so they are reset both before and after a test. Without this, a drawing left
// open by one test could be found by the next.
class MainModuleTest : public ::testing::Test {
protected:
    void SetUp() override { zqmain::ResetDrawings(); }
    void TearDown() override { zqmain::ResetDrawings(); }
};

TEST_F(MainModuleTest, GetTuFileDataNamesThePlanDrawing) {
    char buffer[100];
    // With the buffer full of 'x', the text comparison below holds only if the call writes the
    // terminating zero itself.
    std::memset(buffer, 'x', sizeof buffer);
    int value = 6;
    int second = 7;
    int number = 0;
    GetTuFileData(buffer, value, second, number);
    EXPECT_STREQ(buffer, "Fbpf.T");
    EXPECT_EQ(value, 6);
    EXPECT_EQ(number, zqmain::kPlanDrawingNumber);
}

TEST_F(MainModuleTest, OpenDrawingsAreFoundByFileNameWhateverTheCaseAndSeparators) {
    zqmain::NoteDrawingOpened(140, "施工图/BEAMCRACK.t");
    zqmain::NoteDrawingOpened(141, "施工图/FBOLDGJ.t");
    struct Case {
        const char* field;
        int n;
        int number;
    };
    // n counts bytes, two for a Chinese character: 6 for the folder, 1 for the separator and 11
    // for BEAMCRACK.t make 18. With n = 16 the trailing XYZ is ignored. An expected 0 means that
    // no open drawing has the name.
    const Case cases[] = {
        {"施工图\\beamcrack.T      ", 18, 140}, // the first n characters of the field
        {"施工图/FBOLDGJ.t", 16, 141},
        {"施工图/FBOLDGJ.tXYZ", 16, 141},
        {"施工图/LIANG.t", 14, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that the call also sets the number when nothing is found.
        int number = -1;
        CHECKTFILENAME(c.field, static_cast<int>(std::strlen(c.field)), c.n, number);
        EXPECT_EQ(number, c.number) << c.field;
    }
    zqmain::NoteDrawingClosed(140);
    int number = -1;
    CHECKTFILENAME("施工图/BEAMCRACK.t", 18, 18, number);
    EXPECT_EQ(number, 0);
}

TEST_F(MainModuleTest, FreeDrawingNumbersAreDistinctAndNotOpen) {
    zqmain::NoteDrawingOpened(102, "A.T");
    std::set<int> seen;
    // None of these numbers is noted as open, so a number must count as taken once it is handed
    // out.
    for (int i = 0; i < 20; ++i) {
        int number = 0;
        GETFREETD(number);
        EXPECT_NE(number, 102);
        EXPECT_NE(number, zqmain::kPlanDrawingNumber);
        EXPECT_GT(number, 0);
        EXPECT_NE(number, 914); // the result store's unit
        EXPECT_TRUE(seen.insert(number).second) << number;
    }
}

TEST_F(MainModuleTest, TheCurrentDrawingIsTheOneLastMadeCurrent) {
    int number = -1;
    NEF_GETNWAYS(number);
    EXPECT_EQ(number, 0);
    zqmain::NoteDrawingOpened(zqmain::kPlanDrawingNumber, "Fbpf.T");
    zqmain::NoteCurrentDrawing(zqmain::kPlanDrawingNumber);
    NEF_GETNWAYS(number);
    EXPECT_EQ(number, zqmain::kPlanDrawingNumber);
    // Closing the current drawing must also clear the current number, with no further
    // NoteCurrentDrawing call.
    zqmain::NoteDrawingClosed(zqmain::kPlanDrawingNumber);
    NEF_GETNWAYS(number);
    EXPECT_EQ(number, 0);
}

} // namespace
