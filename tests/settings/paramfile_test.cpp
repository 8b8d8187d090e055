// The parameter files as other programs leave them: older block versions, unknown versions,
// truncated files; and long texts in the archive's longer length forms.
#include "settings/paramsheet.h"
#include "settingstest.h"
#include "sheetargs.h"

namespace {

// A rebar block of the given version with the stirrup spacing s, the name, and the torsion
// switch when the version holds it.
Bytes& RebarBlock(Bytes& b, int version, float s, const std::string& name) {
    b.I32(version).F32(s).F32(14.0F).F32(250.0F).I32(1).I32(3);
    b.F32(1.1F).F32(1.2F).F32(1.3F).F32(0.2F).I32(0).I32(1).I32(1).I32(0).Str(name);
    b.I32(1).F32(0.25F);
    if (version >= 17) {
        b.I32(1);
    }
    return b;
}

// A drawing block of the given version: every switch 0 but walls, style 2, scale 80, post-cast 1.
Bytes& DrawBlock(Bytes& b, int version) {
    b.I32(version);
    for (int i = 0; i < 12; ++i) {
        b.I32(i == 9 ? 1 : (i == 11 ? 2 : 0));
    }
    if (version > 12) {
        b.F32(80.0F);
    }
    if (version >= 14) {
        b.I32(1);
    }
    return b;
}

TEST_F(SettingsTest, OlderBlockVersionsKeepTheFieldsTheyDoNotHold) {
    const struct {
        int rebarVersion;
        int drawVersion;
        int torsion;     // expected
        float planScale; // expected
        int postCast;    // expected
    } cases[] = {
        {17, 14, 1, 80.0F, 1},
        {16, 14, 0, 80.0F, 1},
        {17, 13, 1, 80.0F, 0},
        {16, 12, 0, 120.0F, 0},
    };
    for (const auto& c : cases) {
        Bytes b;
        b.I32(1).I32(1);
        RebarBlock(b, c.rebarVersion, 175.0F, "DL");
        DrawBlock(b, c.drawVersion);
        WriteBytes("zqsgt.par", b.str());
        CDrawingParamSheetDlg sheet(2);
        sheet.RebarPage()->torsionToSideBars = 0;
        sheet.DrawPage()->planScale = 120.0F;
        sheet.DrawPage()->postCastStrips = 0;
        ASSERT_EQ(sheet.LoadSettings(), 1) << c.rebarVersion << "/" << c.drawVersion;
        EXPECT_EQ(sheet.RebarPage()->stirrupSpacing, 175.0F);
        EXPECT_EQ(sheet.RebarPage()->beamName, "DL");
        EXPECT_EQ(sheet.RebarPage()->crackWidth, 0.25F);
        EXPECT_EQ(sheet.RebarPage()->torsionToSideBars, c.torsion);
        EXPECT_EQ(sheet.DrawPage()->walls, 1);
        EXPECT_EQ(sheet.DrawPage()->beamStyle, 2);
        EXPECT_EQ(sheet.DrawPage()->planScale, c.planScale);
        EXPECT_EQ(sheet.DrawPage()->postCastStrips, c.postCast);
    }
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(SettingsTest, TruncatedFileIsReadAsFarAsItGoes) {
    Bytes b;
    b.I32(1).I32(1);
    RebarBlock(b, 17, 175.0F, "DL");
    const std::size_t drawStart = b.str().size();
    DrawBlock(b, 14);
    const std::string full = b.str();
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        log_.Clear();
        WriteBytes("zqsgt.par", full.substr(0, cut));
        DrawArgs d;
        d.Read();
        ASSERT_EQ(Prompts().size(), 1U) << cut;
        // Fields wholly inside the cut are read, the rest keep the reader's defaults.
        const bool raftRead = cut >= drawStart + 4 + 8 * 4;
        const bool scaleRead = cut >= drawStart + 4 + 12 * 4 + 4;
        EXPECT_EQ(d.walls, 1) << cut;
        EXPECT_EQ(d.raft, raftRead ? 0 : 1) << cut;
        EXPECT_EQ(d.planScale, scaleRead ? 80.0F : 100.0F) << cut;
        EXPECT_EQ(d.postCastStrips, 1) << cut;
        // Reading never touches the file.
        EXPECT_EQ(ReadBytes("zqsgt.par"), full.substr(0, cut)) << cut;
    }
    EXPECT_NE(Prompts()[0].find("zqsgt.par"), std::string::npos);

    // The design sheet over a truncated file saves a complete one.
    WriteBytes("zqsgt.par", full.substr(0, drawStart + 10));
    FbSheetArgs args;
    args.Run(12);
    EXPECT_EQ(args.stirrupSpacing, 175);
    log_.Clear();
    CDrawingParamSheetDlg sheet(2);
    EXPECT_EQ(sheet.LoadSettings(), 1);
    EXPECT_TRUE(Prompts().empty());
}

// The design sheet writes every one of its values at its place in the file: the same bytes as the
// blocks built by hand above, so that the suite's other readers find each field where it belongs.
TEST_F(SettingsTest, DesignSheetWritesEachValueAtItsPlace) {
    FbSheetArgs a;
    a.stirrupSpacing = 175;
    a.flangeBarDiameter = 14;
    a.flangeBarSpacing = 250;
    a.sectionWithFlange = 1;
    a.tieDiameterIndex = 3;
    a.stirrupFactor = 1.1F;
    a.midSpanFactor = 1.2F;
    a.supportFactor = 1.3F;
    a.mergeFactor = 0.2F;
    a.spacingSign = 0;
    a.nameWithDash = 1;
    a.nameWithSpanCount = 1;
    a.onlyMidSpanBars = 0;
    a.crackWidth = 0.25F;
    a.torsionToSideBars = 1;
    a.columns = a.columnFill = a.pileCaps = a.footings = a.elasticBeams = a.tieBeams = 0;
    a.piles = a.raft = a.stripFootings = a.raftFill = 0;
    a.walls = 1;
    a.beamStyle = 2;
    a.planScale = 80.0F;
    a.postCastStrips = 1;
    a.Run(12);
    ASSERT_EQ(a.status, 0);
    Bytes b;
    b.I32(1).I32(1);
    RebarBlock(b, 17, 175.0F, "JZL");
    DrawBlock(b, 14);
    EXPECT_EQ(ReadBytes("zqsgt.par"), b.str());
}

TEST_F(SettingsTest, UnknownVersionStopsTheReading) {
    const struct {
        int rebarVersion;
        int drawVersion;
    } cases[] = {{18, 14}, {0, 14}, {-3, 14}, {17, 15}, {17, 0}};
    for (const auto& c : cases) {
        log_.Clear();
        Bytes b;
        b.I32(1).I32(1);
        RebarBlock(b, c.rebarVersion, 175.0F, "DL");
        DrawBlock(b, c.drawVersion);
        WriteBytes("zqsgt.par", b.str());
        DrawArgs d;
        d.Read();
        ASSERT_EQ(Prompts().size(), 1U) << c.rebarVersion << "/" << c.drawVersion;
        EXPECT_NE(Prompts()[0].find("unknown version"), std::string::npos);
        EXPECT_EQ(d.raft, 1);
        EXPECT_EQ(d.planScale, 100.0F);
    }
}

TEST_F(SettingsTest, FlagsOtherThanOneAnnounceNoBlock) {
    Bytes b;
    b.I32(0).I32(1);
    DrawBlock(b, 14);
    WriteBytes("zqsgt.par", b.str());
    CDrawingParamSheetDlg sheet(2);
    sheet.RebarPage()->stirrupSpacing = 90.0F;
    EXPECT_EQ(sheet.LoadSettings(), 1);
    EXPECT_EQ(sheet.RebarPage()->stirrupSpacing, 90.0F);
    EXPECT_EQ(sheet.DrawPage()->planScale, 80.0F);

    Bytes c;
    c.I32(1).I32(2);
    RebarBlock(c, 17, 175.0F, "DL");
    DrawBlock(c, 14);
    WriteBytes("zqsgt.par", c.str());
    CDrawingParamSheetDlg other(2);
    EXPECT_EQ(other.LoadSettings(), 1);
    EXPECT_EQ(other.RebarPage()->stirrupSpacing, 175.0F);
    EXPECT_EQ(other.DrawPage()->planScale, 0.0F);
}

TEST_F(SettingsTest, LongBeamNamesRoundTrip) {
    for (std::size_t length : {0U, 254U, 255U, 300U, 70000U}) {
        CDrawingParamSheetDlg sheet(2);
        sheet.RebarPage()->beamName = std::string(length, 'L');
        ASSERT_TRUE(sheet.SaveSettings());
        CDrawingParamSheetDlg back(2);
        ASSERT_EQ(back.LoadSettings(), 1) << length;
        EXPECT_EQ(back.RebarPage()->beamName.size(), length);
    }
    // A name length that runs past the end of the file.
    Bytes b;
    b.I32(1).I32(1);
    RebarBlock(b, 17, 175.0F, "DL");
    std::string bytes = b.str();
    bytes[bytes.find("DL") - 1] = static_cast<char>(250);
    WriteBytes("zqsgt.par", bytes);
    CDrawingParamSheetDlg sheet(2);
    EXPECT_EQ(sheet.LoadSettings(), 0);
    EXPECT_EQ(sheet.RebarPage()->stirrupSpacing, 175.0F);
    EXPECT_EQ(sheet.RebarPage()->beamName, "");
    EXPECT_EQ(Prompts().size(), 1U);
}

TEST_F(SettingsTest, AFailedSaveIsReportedAndLeavesNoPartialFile) {
    // A folder where the file should be: the rename into place fails.
    std::filesystem::create_directory("zqsgt.par");
    FbSheetArgs args;
    args.Run(12);
    EXPECT_EQ(args.status, 0);
    ASSERT_EQ(driver().Messages().size(), 1U);
    EXPECT_EQ(driver().Messages()[0], std::to_string(static_cast<int>(rt::IoStatus::IO_ERROR)));
    EXPECT_TRUE(std::filesystem::is_directory("zqsgt.par"));
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(".")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1); // no temporary file left behind
}

TEST_F(SettingsTest, PagesOwnFiles) {
    CDrawParamPage draw;
    draw.planScale = 66.0F;
    draw.walls = 1;
    ASSERT_TRUE(draw.SaveFile());
    CDrawParamPage drawBack;
    EXPECT_EQ(drawBack.LoadFile(), 1);
    EXPECT_EQ(drawBack.planScale, 66.0F);
    EXPECT_EQ(drawBack.walls, 1);
    Bytes b;
    DrawBlock(b, 14);
    EXPECT_EQ(ReadBytes("fbeam1.par"), Bytes()
                                           .I32(14)
                                           .I32(0)
                                           .I32(0)
                                           .I32(0)
                                           .I32(0)
                                           .I32(0)
                                           .I32(0)
                                           .I32(0)
                                           .I32(0)
                                           .I32(0)
                                           .I32(1)
                                           .I32(0)
                                           .I32(-1)
                                           .F32(66.0F)
                                           .I32(0)
                                           .str());
    CRebarLabelPage rebar;
    EXPECT_EQ(rebar.LoadFile(), 0); // none yet
    rebar.beamName = "JZL";
    ASSERT_TRUE(rebar.SaveFile());
    CRebarLabelPage rebarBack;
    EXPECT_EQ(rebarBack.LoadFile(), 1);
    EXPECT_EQ(rebarBack.beamName, "JZL");
}

} // namespace
