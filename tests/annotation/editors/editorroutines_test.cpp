// The annotation editor's small routines: direction angles, polar points, the editor origin, the
// annotation-record table and its bound, the design's grade codes, the display flags, the user
// coordinate system and saving before opening.
#include "annotation/editors/editorroutines.h"

#include "annotation/plan/collectivelayout.h"
#include "design/results/records.h"
#include "drawkit/dimvars.h"
#include "host/cfg.h"

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "hostguard.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The result must lie in the half-open range from 0 up to, but not including, 360. The last row
// guards the upper end: a tiny negative angle plus 360 rounds to exactly 360 as a float, so it has
// to come back as 0.
TEST(EditorGeometry, DirectionAnglesLieInAFullTurn) {
    const struct {
        float dx, dy, angle;
    } cases[] = {
        {0.0F, 0.0F, 0.0F},        {0.00005F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F},
        {-1.0F, 0.0F, 180.0F},     {0.0F, -1.0F, 270.0F},  {0.0F, 2.0F, 90.0F},
        {-3.0F, -3.0F, 225.0F},    {3.0F, -3.0F, 315.0F},  {-1.0F, 1.7320508F, 120.0F},
        {1.0F, -0.0000001F, 0.0F}, // 360 - 0.0000057 is 360 as a float
    };
    for (const auto& c : cases) {
        // The start value lies outside the valid range, so a call that leaves its output unset
        // fails the checks below.
        float angle = -1.0F;
        GETANG(c.dx, c.dy, angle);
        EXPECT_NEAR(angle, c.angle, 0.001F) << c.dx << ", " << c.dy;
        EXPECT_GE(angle, 0.0F);
        EXPECT_LT(angle, 360.0F);
    }
}

TEST(EditorGeometry, PolarPointIsComputedInDoublePrecision) {
    // 30000 mm at 60 degrees from (10000, 20000): (25000, 20000 + 25980.762).
    float x = 0.0F, y = 0.0F;
    // The angle is in radians, here a third of pi: the cosine 0.5 gives 15000 and the sine
    // 0.8660254 gives 25980.762. EXPECT_FLOAT_EQ allows four float steps, which near 45980 is only
    // about 0.016 mm, so a coarsely rounded sine would show.
    POLAR(10000.0F, 20000.0F, 1.0471975512F, 30000.0F, x, y);
    EXPECT_FLOAT_EQ(x, 25000.0F);
    EXPECT_FLOAT_EQ(y, 45980.762F);
}

TEST(EditorGeometry, OriginIsTakenOffAndPutBack) {
    // The origin is shared state that both conversions read. XYINOUT_M subtracts it, 4000 - 1500 =
    // 2500 and 3000 + 250 = 3250, and XYOUTIN adds it again. The negative y catches a lost sign.
    annotation::Origin() = {1500.0F, -250.0F};
    float x = 4000.0F, y = 3000.0F;
    XYINOUT_M(x, y);
    EXPECT_EQ(x, 2500.0F);
    EXPECT_EQ(y, 3250.0F);
    XYOUTIN(x, y);
    EXPECT_EQ(x, 4000.0F);
    EXPECT_EQ(y, 3000.0F);
    // Putting the origin back to zero serves the next check and also keeps the shift from reaching
    // later tests.
    annotation::Origin() = {};
    XYINOUT_M(x, y);
    EXPECT_EQ(x, 4000.0F);
}

// Both routines under test append to the global CBZEDIT, so it is emptied before and after each
// test. The record count then starts at zero, and codes set by one test do not reach the next.
class SignRecords : public ::testing::Test {
protected:
    void SetUp() override { CBZEDIT = annotation::LayoutRecord{}; }
    void TearDown() override { CBZEDIT = annotation::LayoutRecord{}; }

    // Rows of 80 characters: "row 1", "row 2", ...
    static std::string Texts(int rows) {
        std::string s(static_cast<std::size_t>(rows) * 80, ' ');
        // Five characters are overwritten, which fits "row 1" to "row 9". From row 10 on the label
        // has six, so the string would grow and later rows would leave their 80-character grid.
        for (int k = 0; k < rows; ++k)
            s.replace(static_cast<std::size_t>(k) * 80, 5, "row " + std::to_string(k + 1));
        return s;
    }
    // Each array has one value more than the five a record keeps, so the cut can be seen. The tens
    // digit differs from array to array, which reveals a mix-up between them.
    std::array<float, 6> a1{1, 2, 3, 4, 5, 6}, a2{11, 12, 13, 14, 15, 16};
    std::array<float, 6> a3{21, 22, 23, 24, 25, 26}, a4{31, 32, 33, 34, 35, 36};
};

TEST_F(SignRecords, ARecordKeepsFiveRowsAndItsCodes) {
    // The base is added to the code handed to SIGN_BH_NEW, 300 + 700 = 1000, and also shows in the
    // last digits of the code that SIGN_BH makes. The layer is expected back in editorWord.
    CBZEDIT.SignCodeBase = 700;
    CBZEDIT.TextLayer = 42;
    const std::string texts = Texts(6);
    SIGN_BH(1, 2, 3, 4, 5, 6, 2.5F, a1.data(), a2.data(), 9.0F, a3.data(), a4.data(), texts.data(),
            static_cast<int>(texts.size()));
    // Only two rows are asked for, with 2 x 80 = 160 characters of text. What lies past them must
    // be zero in the number arrays and blank in the text, although the arrays passed in hold more.
    SIGN_BH_NEW(7, 8, 9, 10, 11, 2, -2.5F, a1.data(), a2.data(), 8.0F, a3.data(), a4.data(), 300,
                77, texts.data(), 160);
    // Records are numbered from 1. The test stops here if the count is wrong, so no record is read
    // that was not stored.
    ASSERT_EQ(CBZEDIT.SignCount, 2);
    const annotation::SignRecord& r = annotation::SignRecordAt(1);
    EXPECT_EQ(r.lead, (std::array<std::int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(r.fifth, 5);
    EXPECT_EQ(r.code, 100000700);
    EXPECT_EQ(r.kindWord, 200);
    EXPECT_EQ(r.editorWord, 42);
    EXPECT_EQ(r.rows, 5);
    EXPECT_EQ(r.value, 3); // 2.5 to the nearest, away from zero
    EXPECT_EQ(r.first, (std::array<float, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(r.fourth, (std::array<float, 5>{31, 32, 33, 34, 35}));
    EXPECT_EQ(r.further, 9.0F);
    EXPECT_EQ(std::string(r.text[4], 5), "row 5");
    const annotation::SignRecord& n = annotation::SignRecordAt(2);
    EXPECT_EQ(n.code, 1000);
    EXPECT_EQ(n.kindWord, 77);
    EXPECT_EQ(n.rows, 2);
    // Together with the 3 above this fixes the rounding of halves: rounding to even would give 2
    // and -2.
    EXPECT_EQ(n.value, -3);
    EXPECT_EQ(n.second, (std::array<float, 5>{11, 12, 0, 0, 0}));
    EXPECT_EQ(std::string(n.text[1], 5), "row 2");
    EXPECT_EQ(std::string(n.text[2], 80), std::string(80, ' '));
}

TEST_F(SignRecords, AFullTableIsLeftAsItIs) {
    const std::string texts = Texts(1);
    // Setting the count directly to one below the limit spares filling the table, and the next
    // call takes the last place.
    CBZEDIT.SignCount = annotation::kMaxSignRecords - 1;
    SIGN_BH(1, 1, 1, 1, 1, 1, 0.0F, a1.data(), a2.data(), 0.0F, a3.data(), a4.data(), texts.data(),
            80);
    ASSERT_EQ(CBZEDIT.SignCount, annotation::kMaxSignRecords);
    EXPECT_EQ(annotation::SignRecordAt(annotation::kMaxSignRecords).lead[0], 1);
    // Both routines are tried in turn on the full table. Their leading numbers 2 and 3 differ from
    // the stored 1, so an overwritten last record would be noticed.
    for (int i = 0; i < 3; ++i) {
        SIGN_BH_NEW(2, 2, 2, 2, 2, 1, 0.0F, a1.data(), a2.data(), 0.0F, a3.data(), a4.data(), 0, 0,
                    texts.data(), 80);
        SIGN_BH(3, 3, 3, 3, 3, 1, 0.0F, a1.data(), a2.data(), 0.0F, a3.data(), a4.data(),
                texts.data(), 80);
    }
    // The count stops with the table: the last record is still the one stored at 5000.
    EXPECT_EQ(CBZEDIT.SignCount, annotation::kMaxSignRecords);
    EXPECT_EQ(annotation::SignRecordAt(annotation::kMaxSignRecords).lead[0], 1);
}

TEST(EditorSettings, GradeCodesComeFromTheDesignControls) {
    // The control record is global, so the whole of it is kept and put back. EXPECT_EQ carries on
    // after a mismatch, so the restoring line still runs.
    const design::ControlRecord saved = CFBCTRL;
    CFBCTRL.IG0_ = 3;
    CFBCTRL.IR_ = 30;
    CFBCTRL.IG1_ = 1;
    CFBCTRL.IG2_ = 2;
    int a = 0, b = 0, c = 0, d = 0;
    GETPARAMETER(a, b, c, d);
    // Four different values prove the order of the outputs: IG0_, IR_, IG1_, IG2_.
    EXPECT_EQ((std::array<int, 4>{a, b, c, d}), (std::array<int, 4>{3, 30, 1, 2}));
    CFBCTRL = saved;
}

TEST(EditorSettings, DisplayFlagsAreSetWithoutTouchingTheLayers) {
    cadhost::CHeadlessHost host;
    // The log stands between the routine and the headless host, so an empty call list proves that
    // no host call was made. The guard is declared last and therefore goes first, before the two
    // objects it relies on.
    cadhost::CCallLogHost log(&host);
    const ScopedHost use(&log);
    const drawkit::DimVarsRecord saved = CDIMVARS;
    CDIMVARS.HORBZVIS = 0.0F;
    CDIMVARS.VERBZVIS = 0.0F;
    XGBZ_BER();
    EXPECT_EQ(CDIMVARS.HORBZVIS, 1.0F);
    EXPECT_EQ(CDIMVARS.VERBZVIS, 1.0F);
    EXPECT_TRUE(log.Calls().empty());
    CDIMVARS = saved;
}

TEST(EditorSettings, UserCoordinateSystemHasTheScaleOnEveryAxis) {
    cadhost::CHeadlessHost host;
    const ScopedHost use(&host);
    MYUCS(1000.0F, 2000.0F, 2.5F);
    // The coordinate system is read back from an entity, so something has to be drawn after MYUCS.
    // The nine values are the origin with z = 0, the scale three times, then three zeros.
    cfgDrawLine(0.0F, 0.0F, 10.0F, 0.0F);
    const cadhost::CDrawing& d = *host.Current();
    ASSERT_EQ(d.Size(), 1U);
    EXPECT_EQ(d.UcsOf(d.At(0)).v,
              (std::array<float, 9>{1000.0F, 2000.0F, 0.0F, 2.5F, 2.5F, 2.5F, 0.0F, 0.0F, 0.0F}));
}

TEST(EditorSettings, SavesBeforeOpeningAndOpensNothingAfterAFailedSave) {
    // File names in this test are relative, so the temporary folder must be the working directory
    // before the first drawing is opened.
    const TempFolder folder(TempFolder::Cwd::ENTER);
    cadhost::CHeadlessHost host;
    const ScopedHost use(&host);
    const std::string working = "work.t", next = "next.t";
    host.OpenDrawing(1, working.data(), 6, 6);
    cfgDrawLine(0.0F, 0.0F, 10.0F, 0.0F);
    OPNWFL_SAVENOW(2, next.data(), 6, 6);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / working));
    EXPECT_EQ(host.CurrentId(), 2);

    // A drawing whose file cannot be written: reported, and drawing 3 is not opened.
    std::filesystem::create_directory(folder.Path() / "locked.t");
    // A directory already holds the name locked.t, so no file can be written under it.
    const std::string locked = "locked.t", third = "third.t";
    host.OpenDrawing(4, locked.data(), 8, 8);
    cfgDrawLine(0.0F, 0.0F, 10.0F, 0.0F);
    // Clearing the messages here leaves only those of the failed save for the exact comparison
    // below.
    host.ClearMessages();
    OPNWFL_SAVENOW(3, third.data(), 7, 7);
    // Drawing 4 must stay current, so that its unsaved line is not left behind.
    EXPECT_EQ(host.CurrentId(), 4);
    EXPECT_EQ(host.FindDrawing(3), nullptr);
    EXPECT_EQ(host.Prompts(), std::vector<std::string>{"当前图形未能存盘, 不打开 third.t"});
}

} // namespace
