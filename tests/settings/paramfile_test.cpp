// The parameter files as other programs leave them: older block versions, unknown versions,
// truncated files; and long texts in the archive's longer length forms.
#include "settings/paramsheet.h"
#include "settingstest.h"
#include "sheetargs.h"

#include "rt/strcat.h"

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <functional>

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

// A sheet file of flags 0, 1: the drawing block of version 14 alone.
std::string DrawingBlockAlone() {
    Bytes b;
    b.I32(0).I32(1);
    DrawBlock(b, 14);
    return b.str();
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
        constexpr std::size_t kWord = 4;
        const bool raftRead = cut >= drawStart + kWord + 8 * kWord;
        const bool scaleRead = cut >= drawStart + kWord + 12 * kWord + kWord;
        EXPECT_EQ(d.walls, 1) << cut;
        EXPECT_EQ(d.raft, raftRead ? 0 : 1) << cut;
        EXPECT_EQ(d.planScale, scaleRead ? 80.0F : 100.0F) << cut;
        EXPECT_EQ(d.postCastStrips, 1) << cut;
        // Reading never touches the file.
        EXPECT_EQ(ReadBytes("zqsgt.par"), full.substr(0, cut)) << cut;
    }
    // The file's name, and the archive's cause in the language of the message around it.
    EXPECT_NE(Prompts()[0].find("参数文件\".//zqsgt.par\"不完整(文件在"), std::string::npos)
        << Prompts()[0];
    EXPECT_NE(Prompts()[0].find("处结束(第"), std::string::npos) << Prompts()[0];
    EXPECT_NE(Prompts()[0].find("其余参数取缺省值"), std::string::npos);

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
        EXPECT_NE(Prompts()[0].find("已损坏"), std::string::npos);
        EXPECT_NE(Prompts()[0].find("的版本"), std::string::npos);
        EXPECT_NE(Prompts()[0].find("不认识"), std::string::npos);
        EXPECT_EQ(d.raft, 1);
        EXPECT_EQ(d.planScale, 100.0F);
    }
}

TEST_F(SettingsTest, AFlagOfZeroAnnouncesNoBlock) {
    WriteBytes("zqsgt.par", DrawingBlockAlone());
    CDrawingParamSheetDlg sheet(2);
    sheet.RebarPage()->stirrupSpacing = 90.0F;
    EXPECT_EQ(sheet.LoadSettings(), 1);
    EXPECT_EQ(sheet.RebarPage()->stirrupSpacing, 90.0F);
    EXPECT_EQ(sheet.DrawPage()->planScale, 80.0F);

    EXPECT_TRUE(Prompts().empty());
}

TEST_F(SettingsTest, ASheetSavesRangedValuesAsTheyReadBack) {
    // A file of mode 1 names no rebar block: the sheet of mode 2 keeps its page's values, whose
    // stirrup spacing and flange bars were never set (0), and saves them. The saved file reads back
    // without a defaulted field and saves to the same bytes.
    WriteBytes("zqsgt.par", DrawingBlockAlone());
    CDrawingParamSheetDlg sheet(2);
    sheet.RebarPage()->mergeFactor = 7.0F;
    ASSERT_EQ(sheet.LoadSettings(), 1);
    ASSERT_TRUE(sheet.SaveSettings());
    const std::string first = ReadBytes("zqsgt.par");
    CDrawingParamSheetDlg back(2);
    ASSERT_EQ(back.LoadSettings(), 1);
    EXPECT_TRUE(back.RebarPage()->Defaulted().empty());
    EXPECT_EQ(back.RebarPage()->stirrupSpacing, 200.0F);
    EXPECT_EQ(back.RebarPage()->flangeBarDiameter, 10.0F);
    EXPECT_EQ(back.RebarPage()->flangeBarSpacing, 200.0F);
    EXPECT_EQ(back.RebarPage()->mergeFactor, 0.2F);
    ASSERT_TRUE(back.SaveSettings());
    EXPECT_EQ(ReadBytes("zqsgt.par"), first);
    // A value within its range is written as it stands.
    back.RebarPage()->stirrupSpacing = 50.0F;
    back.RebarPage()->mergeFactor = 0.5F;
    ASSERT_TRUE(back.SaveSettings());
    CDrawingParamSheetDlg again(2);
    ASSERT_EQ(again.LoadSettings(), 1);
    EXPECT_EQ(again.RebarPage()->stirrupSpacing, 50.0F);
    EXPECT_EQ(again.RebarPage()->mergeFactor, 0.5F);
}

TEST_F(SettingsTest, LongBeamNamesRoundTrip) {
    for (std::size_t length : {0U, 254U, 255U, 300U, 70000U}) {
        CDrawingParamSheetDlg sheet(2);
        sheet.RebarPage()->beamName = std::string(length, 'L');
        // A page never set has no stirrup spacing, flange bars or plan scale (0).
        sheet.RebarPage()->stirrupSpacing = 200.0F;
        sheet.RebarPage()->flangeBarDiameter = 10.0F;
        sheet.RebarPage()->flangeBarSpacing = 200.0F;
        sheet.DrawPage()->planScale = 100.0F;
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
    // The message box and the prompt line name the file and the cause with its number.
    ASSERT_EQ(driver().Messages().size(), 1U);
    EXPECT_EQ(driver().Messages()[0].rfind("参数文件\".//zqsgt.par\"不能写入(", 0), 0U)
        << driver().Messages()[0];
    EXPECT_NE(driver().Messages()[0].find("错误号13)，参数没有保存"), std::string::npos);
    ASSERT_EQ(Prompts().size(), 1U);
    EXPECT_NE(Prompts()[0].find(driver().Messages()[0] + "\\"), std::string::npos) << Prompts()[0];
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

// A file that cannot even be created (its folder is gone) is reported too: nothing is written in
// silence after the user pressed OK.
TEST_F(SettingsTest, AFileThatCannotBeCreatedIsReported) {
    std::filesystem::create_directory("gone");
    std::filesystem::current_path("gone");
    std::filesystem::remove(folder_ / "gone");
    DrawArgs d;
    Answer(2017, "ok");
    d.RunSheet(1);
    std::filesystem::current_path(folder_.Path());
    EXPECT_EQ(d.status, 0);
    ASSERT_EQ(driver().Messages().size(), 1U);
    EXPECT_EQ(driver().Messages()[0].rfind("参数文件\".//zqzwpmt.par\"不能写入(", 0), 0U)
        << driver().Messages()[0];
    EXPECT_EQ(Prompts().size(), 1U);
}

// Files whose values no writer of them can have made are damaged: the message names the file,
// the cause and that defaults are used; nothing of the file is taken.
TEST_F(SettingsTest, ValuesOutOfTheirRangeMakeTheFileDamaged) {
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
        const char* cause;
    };
    // A drawing block whose field k (0 the version, 1..12 the switches, 13 the scale) is v.
    const auto drawWith = [](int k, std::int32_t v) {
        return [k, v] {
            Bytes b;
            b.I32(0).I32(1);
            std::string bytes = DrawBlock(b, 14).str();
            std::memcpy(&bytes[8 + 4 * static_cast<std::size_t>(k)], &v, 4);
            return bytes;
        };
    };
    const auto scale = [](float v) {
        std::int32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        return bits;
    };
    const Case cases[] = {
        {"first page flag 2",
         [] {
             Bytes b;
             return DrawBlock(b.I32(2).I32(1), 14).str();
         },
         "页面标志为2，应为0或1"},
        {"second page flag -1",
         [] {
             Bytes b;
             return DrawBlock(b.I32(0).I32(-1), 14).str();
         },
         "页面标志为-1，应为0或1"},
        {"a switch 2", drawWith(10, 2), "绘图参数页的开关为2，不在0到1之间"},
        {"a switch -1", drawWith(1, -1), "绘图参数页的开关为-1，不在0到1之间"},
        {"beam style 3", drawWith(12, 3), "地基梁画法为3，不在-1到2之间"},
        {"post-cast strips 7", drawWith(14, 7), "后浇带开关为7，不在0到1之间"},
        {"plan scale 0", drawWith(13, scale(0.0F)), "平面图比例1:0不是正数"},
        {"plan scale -100", drawWith(13, scale(-100.0F)), "平面图比例1:-100不是正数"},
        {"plan scale NaN", drawWith(13, scale(std::nanf(""))), "不是正数"},
        {"plan scale infinite", drawWith(13, scale(INFINITY)), "不是正数"},
        {"tie bar diameter 12",
         [] {
             Bytes b;
             std::string bytes = RebarBlock(b.I32(1).I32(0), 17, 175.0F, "DL").str();
             const std::int32_t v = 12;
             std::memcpy(&bytes[8 + 4 * 5], &v, 4); // version, 3 reals, a switch, then the index
             return bytes;
         },
         "腰筋拉结筋直径为12，不在0到11之间"},
        {"torsion switch 3",
         [] {
             Bytes b;
             std::string bytes = RebarBlock(b.I32(1).I32(0), 17, 175.0F, "DL").str();
             const std::int32_t v = 3;
             std::memcpy(&bytes[bytes.size() - 4], &v, 4);
             return bytes;
         },
         "抗扭纵筋开关为3，不在0到1之间"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log_.Clear();
        WriteBytes("zqsgt.par", c.bytes());
        CDrawingParamSheetDlg sheet(2);
        sheet.RebarPage()->stirrupSpacing = 90.0F;
        sheet.DrawPage()->walls = 0;
        sheet.DrawPage()->planScale = 120.0F;
        EXPECT_EQ(sheet.LoadSettings(), 0);
        EXPECT_EQ(sheet.RebarPage()->stirrupSpacing, 90.0F);
        EXPECT_EQ(sheet.DrawPage()->walls, 0);
        EXPECT_EQ(sheet.DrawPage()->planScale, 120.0F);
        ASSERT_EQ(Prompts().size(), 1U);
        EXPECT_NE(Prompts()[0].find("参数文件\".//zqsgt.par\"已损坏("), std::string::npos)
            << Prompts()[0];
        EXPECT_NE(Prompts()[0].find(c.cause), std::string::npos) << Prompts()[0];
        EXPECT_NE(Prompts()[0].find("参数取缺省值"), std::string::npos);
        // The plan drawing's reader takes its defaults.
        DrawArgs d;
        d.Read();
        EXPECT_EQ(d.raft, 1);
        EXPECT_EQ(d.walls, 1);
        EXPECT_EQ(d.columnFill, 0);
        EXPECT_EQ(d.planScale, 100.0F);
    }
    EXPECT_TRUE(driver().Messages().empty()); // the prompt line says it
}

// A file that cannot be read (here a FIFO under its name, which must not block the reading) is
// reported on the prompt line and in a message box, and the defaults are used.
TEST_F(SettingsTest, AFileThatCannotBeReadIsReportedAndTheDefaultsUsed) {
    ASSERT_EQ(mkfifo("zqsgt.par", 0600), 0);
    DrawArgs d;
    d.Read();
    EXPECT_EQ(d.raft, 1);
    EXPECT_EQ(d.planScale, 100.0F);
    ASSERT_EQ(driver().Messages().size(), 1U);
    EXPECT_EQ(driver().Messages()[0].rfind("参数文件\".//zqsgt.par\"不能读取(", 0), 0U)
        << driver().Messages()[0];
    EXPECT_NE(driver().Messages()[0].find("错误号13)，参数取缺省值"), std::string::npos);
    EXPECT_EQ(Prompts().size(), 1U);
}

} // namespace

// The rebar page's ranged values (1008-1010, 1013-1016) at the edges of their ranges: the end
// values are taken, from the file and in the dialog. A value of the file outside either end, 0,
// negative, huge or not a number takes that field's default and is named once; every other field
// keeps the file's value, the crack-width selection and limit included. The next value outside
// keeps the dialog open with the range said.
TEST_F(SettingsTest, RangedValuesAreTakenOnlyWithinTheirRanges) {
    struct Field {
        const char* control;
        float CRebarLabelPage::*member;
        std::function<float(const FbSheetArgs&)> arg;
        std::size_t offset; // in the file: page flags, version, then the members in order
        FieldRange range;
        const char* below; // dialog texts just outside the range
        const char* above;
    };
    using P = CRebarLabelPage;
    const Field fields[] = {
        {"1008", &P::stirrupSpacing, [](const FbSheetArgs& a) { return a.stirrupSpacing; }, 12,
         P::kStirrupSpacingRange, "49.9", "500.1"},
        {"1009", &P::flangeBarDiameter, [](const FbSheetArgs& a) { return a.flangeBarDiameter; },
         16, P::kFlangeDiameterRange, "5.9", "36.1"},
        {"1010", &P::flangeBarSpacing, [](const FbSheetArgs& a) { return a.flangeBarSpacing; }, 20,
         P::kFlangeSpacingRange, "49.9", "300.1"},
        {"1016", &P::stirrupFactor, [](const FbSheetArgs& a) { return a.stirrupFactor; }, 32,
         P::kStirrupFactorRange, "0.999", "2.001"},
        {"1014", &P::midSpanFactor, [](const FbSheetArgs& a) { return a.midSpanFactor; }, 36,
         P::kMidSpanFactorRange, "0.999", "2.001"},
        {"1015", &P::supportFactor, [](const FbSheetArgs& a) { return a.supportFactor; }, 40,
         P::kSupportFactorRange, "0.999", "2.001"},
        {"1013", &P::mergeFactor, [](const FbSheetArgs& a) { return a.mergeFactor; }, 44,
         P::kMergeFactorRange, "0.049", "0.501"},
    };
    // The bounds the design and the bar texts take; the defaults those of an analysis giving none.
    const float bounds[][3] = {{50, 500, 200}, {6, 36, 10}, {50, 300, 200},     {1, 2, 1},
                               {1, 2, 1},      {1, 2, 1},   {0.05F, 0.5F, 0.2F}};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const Field& f = fields[i];
        SCOPED_TRACE(f.control);
        EXPECT_EQ(f.range.lo, bounds[i][0]);
        EXPECT_EQ(f.range.hi, bounds[i][1]);
        EXPECT_EQ(f.range.fallback, bounds[i][2]);
        const float outside[] = {std::nextafter(f.range.lo, -INFINITY),
                                 std::nextafter(f.range.hi, INFINITY),
                                 0.0F,
                                 -1.0F,
                                 1e9F,
                                 NAN};
        std::vector<std::pair<float, bool>> values = {{f.range.lo, true}, {f.range.hi, true}};
        for (const float v : outside)
            values.emplace_back(v, false);
        for (const auto& [value, taken] : values) {
            SCOPED_TRACE(value);
            log_.Clear();
            Bytes b;
            std::string bytes = RebarBlock(b.I32(1).I32(0), 17, 175.0F, "DL").str();
            std::memcpy(&bytes[f.offset], &value, 4);
            WriteBytes("zqsgt.par", bytes);
            CDrawingParamSheetDlg sheet(2);
            ASSERT_EQ(sheet.LoadSettings(), 1);
            const CRebarLabelPage& page = *sheet.RebarPage();
            EXPECT_EQ(page.*f.member, taken ? value : f.range.fallback);
            // The fields round it and the crack-width selection keep the file's values.
            EXPECT_EQ(page.flangeBarSpacing, f.offset == 20 ? page.*f.member : 250.0F);
            EXPECT_EQ(page.mergeFactor, f.offset == 44 ? page.*f.member : 0.2F);
            EXPECT_EQ(page.autoByCrackWidth, 1);
            EXPECT_EQ(page.crackWidth, 0.25F);
            EXPECT_EQ(page.beamName, "DL");
            // The page's own file, the block without the page flags, is read the same way.
            WriteBytes("fbeam.par", bytes.substr(8));
            CRebarLabelPage own;
            ASSERT_EQ(own.LoadFile(), 1);
            EXPECT_EQ(own.*f.member, page.*f.member);
            if (taken) {
                EXPECT_TRUE(Prompts().empty());
                continue;
            }
            ASSERT_EQ(Prompts().size(), 2U);
            for (const auto& [prompt, file] :
                 {std::pair{Prompts()[0], "zqsgt.par"}, std::pair{Prompts()[1], "fbeam.par"}}) {
                EXPECT_NE(prompt.find(rt::StrCat("\".//", file, "\"中", f.range.name, "为")),
                          std::string::npos)
                    << prompt;
                EXPECT_NE(prompt.find(rt::StrCat("取缺省值", f.range.fallback)), std::string::npos)
                    << prompt;
            }
        }
        std::remove("zqsgt.par");
        // The dialog: the ends close it with OK, a value just outside keeps it open.
        for (const auto& [text, taken] :
             {std::pair{ui::FormatReal(f.range.lo), true},
              std::pair{ui::FormatReal(f.range.hi), true}, std::pair{std::string(f.below), false},
              std::pair{std::string(f.above), false}}) {
            SCOPED_TRACE(text);
            FbSheetArgs args;
            Answer(2017, "ok", {{rt::StrCat("2015:", f.control), text}});
            if (!taken)
                Answer(2017, "cancel");
            const std::size_t messagesBefore = driver().Messages().size();
            args.Run(999);
            EXPECT_EQ(args.status, taken ? 0 : 1);
            if (taken) {
                EXPECT_EQ(f.arg(args), std::stof(text));
            } else {
                ASSERT_GT(driver().Messages().size(), messagesBefore);
                EXPECT_EQ(driver().Messages().back(), ui::RangeMessage(f.range.lo, f.range.hi));
            }
        }
        std::remove("zqsgt.par");
    }
}
