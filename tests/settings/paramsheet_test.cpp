// The parameter sheet runners: modes, files written and read back, Cancel, the page rules and the
// crack-width coding between the design and the rebar page.
#include "annotation/build/beamprefix.h"
#include "host/handovers.h"
#include "settings/paramsheet.h"
#include "settingstest.h"
#include "sheetargs.h"

namespace {

constexpr int kSheet = 2017;

TEST_F(SettingsTest, ModeOneSheetWritesTheFileThatTheReaderReadsBack) {
    DrawArgs in;
    in.columns = 1;
    in.walls = 1;
    in.planScale = 100.0F;
    Answer(kSheet, "ok", {{"2007:1004", "1"}, {"2007:1002", "0"}, {"2007:1276", "200"}});
    in.RunSheet(0);
    ASSERT_EQ(in.status, 0);
    EXPECT_EQ(in.pileCaps, 1);
    EXPECT_EQ(in.columns, 0);
    EXPECT_EQ(in.planScale, 200.0F);
    ASSERT_TRUE(std::filesystem::exists(".//zqsgt.par"));
    // The layout: the two page flags, the drawing block of version 14 (the precast gap is not
    // stored).
    const std::string expected = Bytes()
                                     .I32(0)
                                     .I32(1)
                                     .I32(14)
                                     .I32(0)
                                     .I32(0)
                                     .I32(1)
                                     .I32(0)
                                     .I32(0)
                                     .I32(0)
                                     .I32(0)
                                     .I32(0)
                                     .I32(0)
                                     .I32(1)
                                     .I32(0)
                                     .I32(0)
                                     .F32(200.0F)
                                     .I32(0)
                                     .str();
    EXPECT_EQ(ReadBytes("zqsgt.par"), expected);

    DrawArgs out;
    out.beamStyle = 7;
    out.Read();
    EXPECT_EQ(out.beamStyle, 7); // not read
    out.beamStyle = in.beamStyle;
    out.status = in.status;
    EXPECT_EQ(out, in);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(SettingsTest, SelectorChoosesTheFile) {
    DrawArgs in;
    in.planScale = 50.0F;
    in.RunSheet(1);
    EXPECT_TRUE(std::filesystem::exists("zqzwpmt.par"));
    EXPECT_FALSE(std::filesystem::exists("zqsgt.par"));
    in.planScale = 75.0F;
    in.RunSheet(1); // loads 50 over the caller's 75
    EXPECT_EQ(in.planScale, 50.0F);
    in.RunSheet(7); // no file at all
    EXPECT_EQ(in.planScale, 50.0F);
    EXPECT_EQ(in.status, 0);
    EXPECT_FALSE(std::filesystem::exists("zqsgt.par"));
}

TEST_F(SettingsTest, ReaderDefaultsWithoutFile) {
    DrawArgs d;
    d.Read();
    for (int v : {d.columns, d.pileCaps, d.footings, d.elasticBeams, d.tieBeams, d.piles, d.raft,
                  d.stripFootings, d.walls, d.raftFill, d.postCastStrips}) {
        EXPECT_EQ(v, 1);
    }
    EXPECT_EQ(d.columnFill, 0);
    EXPECT_EQ(d.planScale, 100.0F);
    EXPECT_TRUE(driver().Log().empty());
}

TEST_F(SettingsTest, CancelChangesNothing) {
    FbSheetArgs args;
    Answer(kSheet, "cancel", {{"2015:1008", "120"}});
    FbSheetArgs before = args;
    args.Run(999);
    EXPECT_EQ(args.status, 1);
    before.status = 1;
    EXPECT_EQ(args, before);
    EXPECT_FALSE(std::filesystem::exists("zqsgt.par"));
    DrawArgs d;
    Answer(kSheet, "esc");
    d.RunSheet(0);
    EXPECT_EQ(d.status, 1);
    EXPECT_FALSE(std::filesystem::exists("zqsgt.par"));
}

TEST_F(SettingsTest, DesignModesDoNotShowTheSheetAndStillSave) {
    SetAnnotationBeamPrefix("");
    FbSheetArgs first;
    first.Run(12);
    EXPECT_EQ(first.status, 0);
    EXPECT_TRUE(driver().Records().empty());
    EXPECT_EQ(AnnotationBeamPrefix(), "JZL");
    ASSERT_TRUE(std::filesystem::exists("zqsgt.par"));

    // The sheet shown ("FBPARA"): edits reach the caller and the file.
    FbSheetArgs shown;
    Answer(kSheet, "ok",
           {{"2015:1008", "150.9"},
            {"2015:1022", "地梁"},
            {"2015:1047", "0"},
            {"2007:1011", "四条线表示（画翼缘）"}});
    shown.Run(999);
    ASSERT_EQ(shown.status, 0);
    EXPECT_EQ(shown.stirrupSpacing, 150); // truncated
    EXPECT_EQ(shown.beamStyle, 2);
    EXPECT_EQ(shown.torsionToSideBars, 0);
    EXPECT_EQ(AnnotationBeamPrefix(), "地梁");
    EXPECT_EQ(Shown("2015:1022"), "JZL");
    EXPECT_EQ(Shown("2015:1009"), "12");

    // Mode 13 takes the file's values over the caller's, without a dialog, and saves again.
    FbSheetArgs later;
    later.stirrupSpacing = 100;
    later.beamStyle = 0;
    later.torsionToSideBars = 1;
    const std::string saved = ReadBytes("zqsgt.par");
    later.Run(13);
    EXPECT_EQ(later.status, 0);
    EXPECT_EQ(later.stirrupSpacing, 150);
    EXPECT_EQ(later.beamStyle, 2);
    EXPECT_EQ(later.torsionToSideBars, 0);
    EXPECT_EQ(AnnotationBeamPrefix(), "地梁");
    EXPECT_EQ(driver().Records().size(), 1U);
    EXPECT_EQ(ReadBytes("zqsgt.par"), saved);
}

TEST_F(SettingsTest, DesignSheetTakesOnlyTheDrawingPageOfAModeOneFile) {
    DrawArgs d;
    d.planScale = 250.0F;
    d.raft = 1;
    d.RunSheet(0);
    FbSheetArgs args;
    args.raft = 0;
    args.planScale = 100.0F;
    FbSheetArgs expected = args;
    args.Run(12);
    expected.status = 0;
    expected.raft = 1;
    expected.planScale = 250.0F;
    // The drawing page takes every switch of the file.
    expected.beamStyle = d.beamStyle;
    expected.columns = expected.pileCaps = expected.footings = expected.elasticBeams = 0;
    expected.piles = expected.stripFootings = expected.columnFill = expected.postCastStrips = 0;
    EXPECT_EQ(args, expected);
}

TEST_F(SettingsTest, ReaderSkipsTheRebarBlockOfAModeTwoFile) {
    FbSheetArgs args;
    args.planScale = 300.0F;
    args.walls = 1;
    args.Run(12);
    DrawArgs d;
    d.Read();
    EXPECT_EQ(d.planScale, 300.0F);
    EXPECT_EQ(d.walls, 1);
    EXPECT_EQ(d.raft, 0);
    EXPECT_EQ(d.columnFill, 1);
    EXPECT_TRUE(Prompts().empty());
    float scale = 1.0F;
    READPLANSCALE(scale);
    EXPECT_EQ(scale, 300.0F);
}

TEST(CrackWidthCoding, BetweenDesignValueAndPage) {
    const struct {
        float design;
        int autoOn;
        float width;
    } toPage[] = {{0.2F, 1, 0.2F}, {0.3F, 1, 0.3F}, {0.99F, 1, 0.99F}, {1.0F, 0, 0.3F},
                  {1.1F, 0, 0.3F}, {0.0F, 0, 0.3F}, {-0.5F, 0, 0.3F}};
    for (const auto& c : toPage) {
        int on = -1;
        float w = -1.0F;
        CrackWidthToPage(c.design, on, w);
        EXPECT_EQ(on, c.autoOn) << c.design;
        EXPECT_EQ(w, c.width) << c.design;
    }
    const struct {
        int autoOn;
        float width;
        float design;
    } fromPage[] = {{1, 0.2F, 0.2F},  {1, 0.3F, 0.3F},     {1, 1.0F, 0.3F}, {1, 0.0F, 0.3F},
                    {1, -1.0F, 0.3F}, {1, 0.999F, 0.999F}, {0, 0.2F, 1.1F}, {0, 0.3F, 1.1F}};
    for (const auto& c : fromPage) {
        EXPECT_EQ(CrackWidthFromPage(c.autoOn, c.width), c.design) << c.autoOn << " " << c.width;
    }
}

TEST_F(SettingsTest, CrackWidthOutOfRangeIsRefused) {
    // Each width the selection cannot design with is refused with the range message; the sheet
    // stays open, and the Cancel that follows leaves the caller's values and writes no file.
    for (const char* width : {"1.5", "1", "0", "-1", "1e9"}) {
        std::filesystem::remove(".//zqsgt.par");
        FbSheetArgs args;
        args.crackWidth = 1.1F; // selection off
        Answer(kSheet, "ok", {{"2015:1043", "1"}, {"2015:1045", width}});
        Answer(kSheet, "cancel");
        const std::size_t messagesBefore = driver().Messages().size();
        args.Run(999);
        EXPECT_EQ(args.status, 1) << width;
        EXPECT_EQ(args.crackWidth, 1.1F) << width;
        ASSERT_GT(driver().Messages().size(), messagesBefore) << width;
        EXPECT_EQ(driver().Messages().back(), ui::RangeMessage(CRebarLabelPage::kMinCrackWidth,
                                                               CRebarLabelPage::kMaxCrackWidth))
            << width;
        EXPECT_FALSE(std::filesystem::exists(".//zqsgt.par")) << width;
    }
    // A width in range is taken; with the selection off the hidden width is not checked.
    FbSheetArgs args;
    args.crackWidth = 1.1F;
    Answer(kSheet, "ok", {{"2015:1043", "1"}, {"2015:1045", "0.2"}});
    args.Run(999);
    ASSERT_EQ(args.status, 0);
    EXPECT_EQ(args.crackWidth, 0.2F);
    Answer(kSheet, "ok", {{"2015:1045", "0"}, {"2015:1043", "0"}});
    args.Run(999);
    ASSERT_EQ(args.status, 0);
    EXPECT_EQ(args.crackWidth, 1.1F);

    // A file holding the width 0 with the selection on gives 0.3.
    CRebarLabelPage page;
    page.autoByCrackWidth = 1;
    page.crackWidth = 0.0F;
    CDrawParamPage draw;
    ASSERT_TRUE(WriteParameterFile(".//zqsgt.par", [&](rt::ArchiveWriter& ar) {
        ar.PutI32(1);
        ar.PutI32(0);
        page.Store(ar);
    }));
    args.Run(12);
    EXPECT_EQ(args.crackWidth, 0.3F);
}

TEST_F(SettingsTest, ColumnFillOnlyWithColumns) {
    int columns = 2, caps = 0, footings = 0, beams = 0, ties = 0, piles = 0, raft = 0, strips = 0,
        walls = 0, raftFill = 0, status = -1;
    auto run = [&] {
        RUNDRAWPAGE(columns, caps, footings, beams, ties, piles, raft, strips, walls, raftFill,
                    status);
    };
    Answer(2007, "ok", {{"1003", "0"}});
    run();
    EXPECT_EQ(Shown("1002"), "1");
    EXPECT_EQ(Shown("1003"), "1");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(columns, 1);

    columns = 2;
    Answer(2007, "ok", {{"1002", "0"}});
    run();
    EXPECT_EQ(Closed("1003"), "0");
    EXPECT_FALSE(LastDialog().Closed("1003")->enabled);
    EXPECT_EQ(columns, 0);

    // Without columns the fill box starts disabled and refuses a click.
    Answer(2007, "ok", {{"1003", "1"}, {"1008", "1"}});
    run();
    EXPECT_FALSE(LastDialog().Shown("1003")->enabled);
    EXPECT_EQ(columns, 0);
    EXPECT_EQ(piles, 1);

    Answer(2007, "cancel", {{"1002", "1"}});
    run();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(columns, 0);
}

TEST_F(SettingsTest, RebarPageAloneUsesItsOwnFile) {
    int status = -1, stirrups = 200, dia = 10, spacing = 200, tie = 1, flange = 0;
    float merge = 0.2F, fs = 1.0F, fm = 1.0F, fsup = 1.0F;
    int dash = 0, spans = 0, midOnly = 0, sign = 0;
    auto run = [&] {
        RUNREBARLABELPAGE(status, stirrups, dia, spacing, tie, flange, merge, fs, fm, fsup, dash,
                          spans, midOnly, sign);
    };
    Answer(2015, "ok", {{"1022", "KL"}, {"1018", "1"}, {"1011", "25"}});
    run();
    ASSERT_EQ(status, 0);
    EXPECT_EQ(sign, 1);
    EXPECT_EQ(tie, 9);
    EXPECT_EQ(AnnotationBeamPrefix(), "KL");
    EXPECT_TRUE(std::filesystem::exists("fbeam.par"));
    EXPECT_FALSE(std::filesystem::exists("zqsgt.par"));
    sign = 0;
    tie = 0;
    run();
    EXPECT_EQ(sign, 1);
    EXPECT_EQ(tie, 9);
    EXPECT_EQ(Shown("1022"), "KL");
}

} // namespace

namespace {

// Saving the drawing page alone ("FBPARA" on a model without beams) keeps the design's block of
// the same file.
TEST_F(SettingsTest, DrawingPageAloneKeepsTheRebarBlockOfItsFile) {
    FbSheetArgs design;
    design.stirrupSpacing = 150;
    design.crackWidth = 0.25F;
    design.Run(12);
    const std::string before = ReadBytes("zqsgt.par");
    // The drawing block closes the file: its version, 12 switches, the scale, the post-cast
    // strips, 4 bytes each.
    const std::size_t rebarEnd = before.size() - std::size_t{15} * 4;

    DrawArgs draw;
    Answer(kSheet, "ok", {{"2007:1276", "250"}});
    draw.RunSheet(0);
    ASSERT_EQ(draw.status, 0);
    const std::string after = ReadBytes("zqsgt.par");
    EXPECT_EQ(after.substr(0, rebarEnd), before.substr(0, rebarEnd));
    EXPECT_EQ(after.size(), before.size());

    FbSheetArgs again;
    again.Run(13);
    EXPECT_EQ(again.stirrupSpacing, 150);
    EXPECT_EQ(again.crackWidth, 0.25F);
    EXPECT_EQ(again.planScale, 250.0F);
}

// The plan scale sizes titles, notes and line types: a value that is not a positive number is
// refused with a message, the sheet stays open, and the Cancel that follows keeps the scale.
TEST_F(SettingsTest, PlanScaleThatIsNotPositiveIsRefused) {
    for (const char* typed : {"0", "-100", "inf", "nan"}) {
        SCOPED_TRACE(typed);
        driver().ClearLog();
        DrawArgs draw;
        draw.planScale = 100.0F;
        Answer(kSheet, "ok", {{"2007:1276", typed}});
        Answer(kSheet, "cancel");
        draw.RunSheet(1);
        EXPECT_EQ(draw.status, 1);
        EXPECT_EQ(draw.planScale, 100.0F);
        EXPECT_FALSE(driver().Messages().empty());
    }
    driver().ClearLog();
    DrawArgs fine;
    Answer(kSheet, "ok", {{"2007:1276", "150"}});
    fine.RunSheet(1);
    EXPECT_EQ(fine.planScale, 150.0F);
    EXPECT_TRUE(driver().Messages().empty());
}

} // namespace
