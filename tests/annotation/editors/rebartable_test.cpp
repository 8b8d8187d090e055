// The reinforcement table editor (2013) driven as a user drives it: the size commands and their
// limits, bars over a support changed together, collapsed groups, close and Esc, captions, the
// texts taken from and handed back to the store, the rows the store does not take, the copy and
// option popups, and the section previews drawn from a span's texts.
#include "annotationtest.h"
#include "hostfixture.h"

#include "annotation/editors/rebartable.h"
#include "model/file/bridge.h"
#include "resources/bitmaps.h"
#include "resources/dialogs.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace tb = res::rebartable;

// Grid rows with groups 1 to 3 expanded: group headers and their sub-items.
constexpr int kBottomLeftRow = 1, kBottomRightRow = 2, kTopRow = 4;
constexpr int kStirrupHeader = 5, kStirrupRow = 6, kDenseRow = 7;
constexpr int kSideHeader = 8, kSideBarRow = 9, kSideFormRow = 10;
constexpr int kCutLeftHeader = 13;
int Column(int span) { // span from 1
    return span + 1;
}

class RebarTable : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        g_SupportBarsTogether = 1;
    }
    void TearDown() override {
        g_SupportBarsTogether = 1;
        StoreTest::TearDown();
    }

    // Beam 1 of n spans: collective bars, span 2 with bottom-left bars of its own.
    static void FillBeam(int n) {
        CBz_Jz& j = AddJz(g_MainFbpf, 1, n);
        j.m_strBottom = "4B25";
        j.m_strTop = "4B22";
        j.m_strStirrup = "A8-200(4)";
        j.m_strSideBars = "4B12";
        j.m_strSideTies = "A8-400";
        j.m_strFlangeMain = "B12-200";
        j.m_strFlangeDist = "A8-250";
        for (int s = 1; s <= n; ++s)
            AddYw(g_MainFbpf, 1, s);
        if (n >= 2)
            g_MainFbpf.FindYw(1, 2)->m_strBottomLeft = "6B25";
    }
    static void Queue(std::string action, std::vector<std::string> args = {},
                      std::vector<std::pair<std::string, std::string>> values = {},
                      int id = res::IDD_REBARTABLE) {
        ui::ScriptedDriver().QueueDialog(
            ui::DialogAnswer{id, std::move(action), std::move(values), std::move(args)});
    }
    static void Type(int row, int span, const std::string& text) {
        Queue("click", {std::to_string(row), std::to_string(Column(span))});
        Queue("type", {text});
    }
    // An editor on beam 1 of n spans, run with the queued answers (Esc when they run out).
    static void Run(CRebarTableDlg& dlg, int n) {
        dlg.m_nSpans = n;
        dlg.m_strTitle = "修改1号连梁钢筋";
        dlg.InitTableModel();
        dlg.LoadFromStore(1, n);
        dlg.DoModal();
    }
    static std::string Slot(const CRebarTableDlg& dlg, int span, int group, int slot) {
        return std::string(dlg.m_records[static_cast<std::size_t>(span - 1)].Slot(group, slot));
    }
    static bool Refused(const std::string& action) {
        const auto& log = ui::ScriptedDriver().Log();
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) {
            return l.find("dialog 2013 " + action) == 0 && l.find("refused") != std::string::npos;
        });
    }
};

TEST_F(RebarTable, SizeCommandsStepTheFactorsAndKeepTheirLowerLimits) {
    struct Case {
        std::vector<std::string> keys;
        float width, height;
    };
    const Case cases[] = {
        {{"F7"}, 1.0F, 1.2F},
        {{"F7", "F8", "F8"}, 1.0F, 1.0F}, // the second step would give 0.8
        {{"F6", "F6"}, 0.8F, 1.0F},       // 0.79999995 in single precision, raised to 0.8
        {{"F6", "F6", "F6", "F6"}, 0.8F, 1.0F},
        {{"F5", "F5"}, 1.2F, 1.0F},
    };
    FillBeam(3);
    for (const Case& c : cases) {
        for (const std::string& k : c.keys)
            Queue("key", {k});
        CRebarTableDlg dlg;
        Run(dlg, 3);
        EXPECT_EQ(dlg.m_fWidthFactor, c.width) << c.keys.size();
        EXPECT_EQ(dlg.m_fHeightFactor, c.height) << c.keys.size();
        EXPECT_EQ(dlg.m_grid.GetDefCellHeight(), static_cast<int>(16.0F * c.height));
        const int span = (dlg.m_grid.WindowRect().Width() - 18 - 100 - 20) / 3;
        EXPECT_EQ(dlg.m_grid.GetColumnWidth(Column(1)),
                  static_cast<int>(static_cast<float>(span) * c.width));
    }
    // The menu and the toolbar send the same commands.
    Queue("command", {std::to_string(tb::TALLER)});
    Queue("tooltip", {std::to_string(tb::TALLER)});
    CRebarTableDlg dlg;
    Run(dlg, 3);
    EXPECT_EQ(dlg.m_fHeightFactor, 1.2F);
    const auto& log = ui::ScriptedDriver().Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "dialog 2013 tooltip 32775 \"增大表格高度\""),
              log.end());
}

TEST(RebarTableBitmaps, GroupIconsAreAPlusAndAMinusAndTheToolbarStripHasSixImages) {
    const std::uint32_t mask = ui::GetSysColor(ui::COLOR_BTNSHADOW);
    const std::uint32_t black = ui::RGB(0, 0, 0), white = ui::RGB(255, 255, 255);
    struct Case {
        int id, width, height;
        // Pixels: x, y, colour.
        std::vector<std::tuple<int, int, std::uint32_t>> pixels;
    };
    const Case cases[] = {
        // Both: a box with a horizontal bar; the plus has a vertical one too.
        {tb::kCollapsedBitmap,
         16,
         16,
         {{0, 0, mask}, {5, 7, black}, {7, 5, black}, {7, 10, black}}},
        {tb::kExpandedBitmap, 16, 16, {{0, 0, mask}, {5, 7, black}, {7, 5, white}, {7, 10, white}}},
        // Six 40 x 30 images on the mask colour: the option sheet's corner, the copy's bars, the
        // width arrows' tips at both sides, the height arrows' tips at top and bottom.
        {tb::kToolBarBitmap,
         240,
         30,
         {{0, 0, mask},
          {8, 2, black},
          {60, 14, ui::RGB(200, 0, 0)},
          {82, 14, ui::RGB(0, 0, 160)},
          {117, 14, ui::RGB(0, 0, 160)},
          {179, 1, ui::RGB(0, 0, 160)},
          {179, 28, ui::RGB(0, 0, 160)},
          {239, 29, mask}}},
    };
    for (const Case& c : cases) {
        const ui::CBitmap& b = res::LoadBitmap(c.id);
        EXPECT_EQ(b.id, c.id);
        EXPECT_EQ(b.width, c.width) << c.id;
        EXPECT_EQ(b.height, c.height) << c.id;
        for (const auto& [x, y, colour] : c.pixels)
            EXPECT_EQ(b.GetPixel(x, y), colour) << c.id << " at " << x << "," << y;
    }
    EXPECT_TRUE(res::LoadBitmap(135).pixels.empty());
}

TEST_F(RebarTable, BottomLeftBarsOfASpanChangeThePreviousSpansRightBarsWhenTogether) {
    FillBeam(3);
    // Span 3's bottom-left bars, then a click elsewhere commits them.
    Type(kBottomLeftRow, 3, "5B28");
    Queue("click", {std::to_string(kTopRow), std::to_string(Column(1))});
    // Span 1's bottom-left bars have no span before them.
    Type(kBottomLeftRow, 1, "3B20");
    Queue("key", {"TAB"});
    CRebarTableDlg dlg;
    Run(dlg, 3);
    EXPECT_EQ(Slot(dlg, 3, 1, 1), "5B28");
    EXPECT_EQ(Slot(dlg, 2, 1, 2), "5B28");
    EXPECT_EQ(dlg.m_grid.GetItemText(kBottomRightRow, Column(2)), "5B28");
    EXPECT_EQ(Slot(dlg, 1, 1, 1), "3B20");
    EXPECT_EQ(Slot(dlg, 1, 1, 2), "4B25") << "span 1's own right bars stay";
    EXPECT_EQ(Slot(dlg, 3, 1, 2), "4B25");
    // Right-support cells follow the next span: read-only and grey, but the last span's.
    EXPECT_TRUE(dlg.m_grid.IsReadOnly(kBottomRightRow, Column(1)));
    EXPECT_EQ(dlg.m_grid.GetItemBkColour(kBottomRightRow, Column(2)), ui::RGB(210, 210, 210));
    EXPECT_FALSE(dlg.m_grid.IsReadOnly(kBottomRightRow, Column(3)));

    // Apart: typed into span 3 changes span 3 only, and the cells are editable again.
    ui::ScriptedDriver().ClearQueue();
    g_SupportBarsTogether = 0;
    Type(kBottomLeftRow, 3, "5B28");
    Queue("key", {"ENTER"});
    CRebarTableDlg apart;
    Run(apart, 3);
    EXPECT_EQ(Slot(apart, 3, 1, 1), "5B28");
    EXPECT_EQ(Slot(apart, 2, 1, 2), "4B25");
    EXPECT_FALSE(apart.m_grid.IsReadOnly(kBottomRightRow, Column(1)));

    // A beam of one span: its right-support cell stays editable either way.
    for (int together : {0, 1}) {
        ResetStore(g_MainFbpf);
        FillBeam(1);
        g_SupportBarsTogether = together;
        CRebarTableDlg one;
        Run(one, 1);
        EXPECT_FALSE(one.m_grid.IsReadOnly(kBottomRightRow, Column(1))) << together;
    }
}

TEST_F(RebarTable, ACollapsedGroupKeepsItsSlotsAndShowsThemWhenExpandedAgain) {
    FillBeam(3);
    Type(kSideBarRow, 2, "6B14");
    Queue("click", {std::to_string(kSideHeader), std::to_string(Column(2))}); // collapse
    Queue("click", {std::to_string(kBottomLeftRow), std::to_string(Column(1))});
    Queue("click", {std::to_string(kStirrupRow), std::to_string(Column(3))});
    Queue("key", {"TAB"});
    CRebarTableDlg dlg;
    Run(dlg, 3);
    EXPECT_FALSE(dlg.m_bExpanded[3]);
    EXPECT_EQ(Slot(dlg, 2, 3, 1), "6B14");
    EXPECT_EQ(Slot(dlg, 2, 3, 3), "A8-400");
    // Groups 4 to 7 start collapsed: their header rows follow group 3's header directly.
    EXPECT_EQ(dlg.m_nHeaderRow[4], kSideHeader + 1);
    EXPECT_EQ(dlg.m_grid.GetItemImage(kSideHeader, 0), 0);

    ui::ScriptedDriver().ClearQueue();
    Type(kSideBarRow, 2, "6B14");
    Queue("click", {std::to_string(kSideHeader), std::to_string(Column(2))});
    Queue("click", {std::to_string(kSideHeader), std::to_string(Column(2))}); // expand
    CRebarTableDlg again;
    Run(again, 3);
    EXPECT_TRUE(again.m_bExpanded[3]);
    EXPECT_EQ(again.m_grid.GetItemText(kSideBarRow, Column(2)), "6B14");
    EXPECT_EQ(again.m_grid.GetItemImage(kSideHeader, 0), 1);
}

TEST_F(RebarTable, TheCloseBoxKeepsTheCellJustTypedAndEscDoesNot) {
    struct Case {
        const char* ending;
        const char* top;
    };
    for (const Case& c : {Case{"close", "6B22"}, Case{"esc", "4B22"}}) {
        ResetStore(g_MainFbpf);
        FillBeam(3);
        Type(kTopRow, 2, "6B22");
        Queue(c.ending);
        RUNREBARTABLEDLG(1, 3);
        const CBz_Yw* y = g_MainFbpf.FindYw(1, 2);
        const CBz_Jz* j = g_MainFbpf.FindJz(1);
        // The store keeps a span's text or, where it equals the collective one, the collective.
        const std::string top = y->m_strTop.empty() ? j->m_strTop : y->m_strTop;
        EXPECT_EQ(top, c.top) << c.ending;
    }
}

TEST_F(RebarTable, TheWindowDrawsTheToolbarImagesAndTheGroupIconsAndSavesAsPng) {
    FillBeam(3);
    // Group 4 (collapsed) expanded by a click on its header; the window and the grid saved.
    Queue("click", {"12", "1"});
    Queue("png", {"window", "window.png"});
    Queue("png", {std::to_string(tb::GRID), "grid.png"});
    CRebarTableDlg dlg;
    Run(dlg, 3);
    EXPECT_FALSE(Refused("png")) << ui::ScriptedDriver().Log().back();
    ui::CDC dc(dlg.ClientWidth(), dlg.ClientHeight());
    dlg.PaintWindow(dc);
    // The six buttons side by side, each with its image of the strip.
    std::vector<std::string> bitmaps;
    for (const std::string& l : dc.Log())
        if (l.rfind("Bitmap", 0) == 0)
            bitmaps.push_back(l);
    EXPECT_EQ(bitmaps, (std::vector<std::string>{
                           "Bitmap 159 0 0 40 30 4 3 mask #808080",
                           "Bitmap 159 40 0 40 30 45 3 mask #808080",
                           "Bitmap 159 80 0 40 30 86 3 mask #808080",
                           "Bitmap 159 120 0 40 30 127 3 mask #808080",
                           "Bitmap 159 160 0 40 30 168 3 mask #808080",
                           "Bitmap 159 200 0 40 30 209 3 mask #808080",
                       }));
    // The grid's picture: one icon a group header row (16 high) in the middle of the 18-wide icon
    // column, minus (136) for groups 1 to 4, plus (137) for the collapsed 5 to 7.
    const auto grid = std::find_if(dc.Ops().begin(), dc.Ops().end(), [&](const ui::CDC::Op& op) {
        return op.kind == ui::CDC::Op::PICTURE && op.v[1] == dlg.m_grid.WindowRect().top;
    });
    ASSERT_NE(grid, dc.Ops().end());
    std::vector<std::string> icons;
    for (const std::string& l : grid->picture->Log())
        if (l.rfind("Bitmap", 0) == 0)
            icons.push_back(l);
    EXPECT_EQ(icons, (std::vector<std::string>{
                         "Bitmap 136 0 0 16 16 1 0 mask #808080",
                         "Bitmap 136 0 0 16 16 1 80 mask #808080",
                         "Bitmap 136 0 0 16 16 1 128 mask #808080",
                         "Bitmap 136 0 0 16 16 1 192 mask #808080",
                         "Bitmap 137 0 0 16 16 1 240 mask #808080",
                         "Bitmap 137 0 0 16 16 1 256 mask #808080",
                         "Bitmap 137 0 0 16 16 1 272 mask #808080",
                     }));
    // The pictures as written: PNG files of the client area and of the grid window.
    const auto size = [&](const char* name) {
        const std::string bytes = ReadBytes(name);
        const auto word = [&](std::size_t at) {
            return (static_cast<unsigned char>(bytes[at]) << 24 |
                    static_cast<unsigned char>(bytes[at + 1]) << 16 |
                    static_cast<unsigned char>(bytes[at + 2]) << 8 |
                    static_cast<unsigned char>(bytes[at + 3]));
        };
        return bytes.size() > 24 && bytes.substr(1, 3) == "PNG"
                   ? std::pair<int, int>(word(16), word(20))
                   : std::pair<int, int>(0, 0);
    };
    EXPECT_EQ(size("window.png"), std::make_pair(dlg.ClientWidth(), dlg.ClientHeight()));
    EXPECT_EQ(size("grid.png"),
              std::make_pair(dlg.m_grid.WindowRect().Width(), dlg.m_grid.WindowRect().Height()));
}

TEST_F(RebarTable, CaptionsNameCantileversAndCountTheOtherSpansFromOne) {
    struct Case {
        int first, last;
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {0, 0, {"第1跨", "第2跨", "第3跨"}},
        {1, 0, {"悬挑梁", "第1跨", "第2跨"}},
        {1, 1, {"悬挑梁", "第1跨", "悬挑梁"}},
    };
    for (const Case& c : cases) {
        ResetStore(g_MainFbpf);
        FillBeam(3);
        g_MainFbpf.FindYw(1, 1)->m_bCantilever = c.first;
        g_MainFbpf.FindYw(1, 3)->m_bCantilever = c.last;
        CRebarTableDlg dlg;
        Run(dlg, 3);
        EXPECT_EQ(dlg.Caption(), "修改1号连梁钢筋");
        for (int s = 1; s <= 3; ++s)
            for (int header : {0, kStirrupHeader, kSideHeader, kCutLeftHeader})
                EXPECT_EQ(dlg.m_grid.GetItemText(header, Column(s)), c.captions[s - 1])
                    << c.first << c.last << " span " << s;
    }
}

TEST_F(RebarTable, EmptySpanTextsShowTheCollectiveOnesAndFlangesTheSpansOwn) {
    FillBeam(3);
    g_MainFbpf.FindYw(1, 3)->m_strFlangeMain = "B14-150";
    g_MainFbpf.FindYw(1, 3)->m_nTag = 1;
    CRebarTableDlg dlg;
    Run(dlg, 3);
    EXPECT_EQ(Slot(dlg, 1, 1, 1), "4B25");
    EXPECT_EQ(Slot(dlg, 2, 1, 1), "6B25");
    EXPECT_EQ(Slot(dlg, 1, 4, 1), "B12-200");
    EXPECT_EQ(Slot(dlg, 3, 4, 1), "B14-150");
    EXPECT_EQ(dlg.m_grid.GetItemText(kSideFormRow, Column(1)), "0-构造腰筋");
    EXPECT_EQ(dlg.m_grid.GetItemText(kSideFormRow, Column(3)), "1-抗扭纵筋");
    // A form index off the list, or a span the store does not hold, shows nothing.
    ResetStore(g_MainFbpf);
    FillBeam(2);
    g_MainFbpf.FindYw(1, 1)->m_nTag = 7;
    CRebarTableDlg odd;
    Run(odd, 3);
    EXPECT_EQ(odd.m_grid.GetItemText(kSideFormRow, Column(1)), "");
    EXPECT_EQ(odd.m_grid.GetItemText(kTopRow, Column(3)), "");
    EXPECT_EQ(odd.m_grid.GetItemText(kTopRow, Column(2)), "4B22");
}

TEST_F(RebarTable, TheStoreTakesTheEditsTheSideBarFormAndRefusesLongTexts) {
    FillBeam(3);
    Type(kTopRow, 1, "7B22");
    Queue("click", {std::to_string(kSideFormRow), std::to_string(Column(2))});
    Queue("control", {"1106=1-抗扭纵筋"}, {{"1106", "1-抗扭纵筋"}});
    const std::string tooLong(56, '8');
    Type(kSideBarRow, 3, tooLong);
    Queue("key", {"DOWN"});
    Queue("key", {"ENTER"});
    RUNREBARTABLEDLG(1, 3);
    EXPECT_EQ(g_MainFbpf.FindYw(1, 1)->m_strTop, "7B22");
    EXPECT_EQ(g_MainFbpf.FindYw(1, 2)->m_nTag, 1);
    EXPECT_EQ(g_MainFbpf.FindYw(1, 1)->m_nTag, 0);
    ASSERT_EQ(Messages().size(), 1U);
    EXPECT_NE(Messages()[0].find(tooLong), std::string::npos);
    const std::string side = g_MainFbpf.FindYw(1, 3)->m_strSideBars;
    EXPECT_TRUE(side.empty() || side == "4B12") << side;
}

// A bar text the notation cannot read as written is refused with a message naming it, and the
// cell and the store keep the last good text; well-formed texts of every kind are taken.
TEST_F(RebarTable, UnreadableBarTextsAreRefusedAndTheCellKeepsItsText) {
    struct Case {
        int row;
        const char* typed;
        bool taken;
    };
    const std::string sevenGroups = "2C25+2C25/2C25+2C25/2C25+2C25/2C25";
    const Case cases[] = {
        {kTopRow, "4C25+", false},
        {kTopRow, "4C25 2C22", false},
        {kTopRow, "abc", false},
        {kTopRow, "4C0", false},
        {kTopRow, "-4C25", false},
        {kTopRow, "nanC25", false},
        {kTopRow, "1e9C25", false},
        {kTopRow, sevenGroups.c_str(), false},
        {kTopRow, "4C99999", false},
        {kTopRow, "2147483648C25", false},
        {kTopRow, "4E25", false},
        {kTopRow, "6C25+2C22,5/2", false}, // the rows count 7 of 8 bars
        {kStirrupRow, "A10", false},
        {kStirrupRow, "A10-0(4)", false},
        {kStirrupRow, "A10-100(4", false},
        {kSideBarRow, "N", false},
        {kSideBarRow, "X6C16", false},
        {kTopRow, "4C25+2C22/2C20", true},
        {kTopRow, "6c25+3c22,3/6", true},
        {kTopRow, "4C25+(2C20)", true},
        {kTopRow, "", true}, // as in the collective annotation
        {kStirrupRow, "C10-100/200(4)", true},
        {kStirrupRow, "A8-150*2", true},
        {kSideBarRow, "N6C16", true},
        {kSideBarRow, "G4B12", true},
    };
    const std::pair<int, int> slots[] = {{kTopRow, 14}, {kStirrupRow, 21}, {kSideBarRow, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ResetStore(g_MainFbpf);
        ui::ScriptedDriver().ClearLog();
        FillBeam(3);
        Type(c.row, 2, c.typed);
        Queue("key", {"ENTER"});
        CRebarTableDlg dlg;
        Run(dlg, 3);
        int slot = 0;
        for (const auto& [row, s] : slots)
            if (row == c.row)
                slot = s;
        const std::string before = c.row == kTopRow       ? "4B22"
                                   : c.row == kStirrupRow ? "A8-200(4)"
                                                          : "4B12";
        EXPECT_EQ(Slot(dlg, 2, slot / 10, slot % 10), c.taken ? c.typed : before);
        EXPECT_EQ(dlg.m_grid.GetItemText(c.row, Column(2)), c.taken ? c.typed : before);
        if (c.taken) {
            EXPECT_TRUE(Messages().empty());
        } else {
            ASSERT_EQ(Messages().size(), 1U);
            EXPECT_NE(Messages()[0].find(rt::StrCat("\"", c.typed, "\"不能识别")),
                      std::string::npos)
                << Messages()[0];
        }
    }
    // Through the runner: the store keeps the last good text of a refused cell.
    ResetStore(g_MainFbpf);
    FillBeam(3);
    Type(kTopRow, 2, "4C25+");
    Queue("close");
    RUNREBARTABLEDLG(1, 3);
    const CBz_Yw* y = g_MainFbpf.FindYw(1, 2);
    EXPECT_EQ(y->m_strTop.empty() ? g_MainFbpf.FindJz(1)->m_strTop : y->m_strTop, "4B22");
}

// Without the beam's in-situ records nothing typed could be kept: no editor opens, and the
// message says that the annotations must be made first.
TEST_F(RebarTable, ABeamWithoutInSituRecordsOpensNoEditor) {
    struct Case {
        const char* what;
        int spansHeld; // -1: not even the collective annotation
    };
    for (const Case& c : {Case{"an empty store", -1}, Case{"a span missing", 2}}) {
        SCOPED_TRACE(c.what);
        ResetStore(g_MainFbpf);
        ui::ScriptedDriver().ClearLog();
        if (c.spansHeld >= 0) {
            AddJz(g_MainFbpf, 1, 3);
            for (int s = 1; s <= c.spansHeld; ++s)
                AddYw(g_MainFbpf, 1, s);
        }
        Type(kTopRow, 1, "6B22");
        RUNREBARTABLEDLG(1, 3);
        ASSERT_EQ(Messages().size(), 1U);
        EXPECT_NE(Messages()[0].find("请先用\"DRAWFBGJBZ\"标注钢筋"), std::string::npos)
            << Messages()[0];
        EXPECT_TRUE(ui::ScriptedDriver().Records().empty());
        ui::ScriptedDriver().ClearQueue();
    }
}

TEST_F(RebarTable, RowsTheStoreDoesNotTakeAreReadOnly) {
    FillBeam(2);
    struct Case {
        int row;
        bool expand5; // the cut-off groups start collapsed
    };
    for (const Case& c : {Case{kDenseRow, false}, Case{kCutLeftHeader + 3, true}}) {
        ui::ScriptedDriver().ClearLog();
        if (c.expand5)
            Queue("click", {std::to_string(kCutLeftHeader), "1"});
        Type(c.row, 1, "900");
        CRebarTableDlg dlg;
        Run(dlg, 2);
        EXPECT_TRUE(Refused("type")) << c.row;
        EXPECT_EQ(dlg.m_grid.GetItemText(c.row, Column(1)), "") << c.row;
    }
}

TEST_F(RebarTable, HelpLineFollowsTheCurrentCell) {
    struct Case {
        int row;
        const char* help;
    };
    const Case cases[] = {
        {kBottomLeftRow, "下部左侧钢筋输入示例: 4B20+4B18,2/6或者4B20+2B18或者10B20,4/6"},
        {kTopRow, "上部钢筋输入示例: 4B20+4B18,6/2或者4B20+2B18或者10B20,6/4"},
        {kDenseRow, "箍筋输入示例: A8-100(4)"},
        {kSideFormRow, "梁钢筋输入示例: "},
        {kSideFormRow + 1, "腰筋拉筋输入示例: A10-400"},
    };
    FillBeam(2);
    for (const Case& c : cases) {
        Queue("click", {std::to_string(c.row), std::to_string(Column(2))});
        CRebarTableDlg dlg;
        Run(dlg, 2);
        EXPECT_EQ(dlg.GetDlgItem(tb::HELP_LINE)->GetWindowText(), c.help) << c.row;
    }
}

TEST_F(RebarTable, SpanCountsOutsideTheTableAreRefusedWithoutAnEditor) {
    for (int spans : {0, 151}) {
        ui::ScriptedDriver().ClearLog();
        RUNREBARTABLEDLG(1, spans);
        EXPECT_EQ(Messages().size(), 1U) << spans;
        EXPECT_TRUE(ui::ScriptedDriver().Records().empty()) << spans;
    }
}

// ---- Copy and option popups

TEST_F(RebarTable, CopyTargetListsFlagSpansOrShowTheTargetMessage) {
    struct Case {
        int spans;
        const char* list;
        std::vector<int> flagged; // empty with `message`
        bool message;
    };
    const Case cases[] = {
        {6, "2,3,6", {2, 3, 6}, false},
        {6, "2-6", {2, 3, 4, 5, 6}, false},
        {6, "2-4-6", {2, 3, 4, 5, 6}, false},
        {6, "6-2", {6}, false},
        {6, "2-", {2}, false},
        {6, ", 3", {}, true},
        {6, "", {}, false},
        {3, "3", {3}, false},
        {3, "4", {}, true},
        {150, "120-150", {}, false}, // every span has a flag
        {6, "123456789012", {}, true},
    };
    for (const Case& c : cases) {
        ui::ScriptedDriver().ClearLog();
        CRebarCopyDlg dlg;
        dlg.m_nSpans = c.spans;
        dlg.m_strTargets = c.list;
        const bool ok = dlg.ScanTargets();
        EXPECT_EQ(ok, !c.message) << c.list;
        EXPECT_EQ(Messages().size(), c.message ? 1U : 0U) << c.list;
        if (c.message) {
            EXPECT_EQ(Messages()[0], "拷贝的目标数据输入错误!!") << c.list;
            continue;
        }
        std::vector<int> flagged;
        for (int k = 1; k <= c.spans; ++k)
            if (dlg.m_nFlags[k - 1] != 0)
                flagged.push_back(k);
        if (c.spans == 150)
            EXPECT_EQ(flagged.size(), 31U);
        else
            EXPECT_EQ(flagged, c.flagged) << c.list;
    }
    // A refused list leaves no flag for the next press of OK.
    CRebarCopyDlg dlg;
    dlg.m_nSpans = 6;
    dlg.m_strTargets = "2,9";
    EXPECT_FALSE(dlg.ScanTargets());
    dlg.m_strTargets = "3";
    EXPECT_TRUE(dlg.ScanTargets());
    EXPECT_EQ(dlg.m_nFlags[1], 0);
    EXPECT_EQ(dlg.m_nFlags[2], 1);
}

TEST_F(RebarTable, CopyWritesTheBarsOfTheSourceSpanOntoTheFlaggedSpans) {
    FillBeam(3);
    g_MainFbpf.FindYw(1, 1)->m_strCutLeft1 = "1500";
    Type(kTopRow, 1, "8B25");
    Queue("key", {"F3"});
    Queue("ok", {}, {{"1121", "2-3"}}, res::IDD_REBARCOPY);
    CRebarTableDlg dlg;
    Run(dlg, 3);
    for (int s : {2, 3}) {
        EXPECT_EQ(Slot(dlg, s, 1, 4), "8B25") << s;
        EXPECT_EQ(Slot(dlg, s, 1, 1), "4B25") << s;
        EXPECT_EQ(Slot(dlg, s, 5, 1), "") << "cut-off points are not copied";
        EXPECT_EQ(dlg.m_grid.GetItemText(kTopRow, Column(s)), "8B25");
    }

    // A wrong source span, and Cancel: nothing changes.
    ui::ScriptedDriver().ClearQueue();
    ui::ScriptedDriver().ClearLog();
    Queue("key", {"F3"});
    Queue("ok", {}, {{"1120", "5"}, {"1121", "2"}}, res::IDD_REBARCOPY);
    Queue("cancel", {}, {}, res::IDD_REBARCOPY);
    CRebarTableDlg cancelled;
    Run(cancelled, 3);
    EXPECT_EQ(Slot(cancelled, 2, 1, 1), "6B25");
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), "原始数据跨号输入错误!!");
}

// F3 over every source span and target set of a beam of four spans whose bars all differ (span
// k: bottom left kB20, bottom right the next span's left, (k + 1)B20, the last span's 4B22; top
// kB18). Apart, each target is the source's groups 1
// to 4 exactly. Together: the source never changes; every support shows one text on both sides;
// a support shared with the source keeps the source's bars; a target after another target
// follows it; a span that is neither changes only its bars over a target's support.
TEST_F(RebarTable, CopyNeverChangesItsSourceAndKeepsEverySupportTogether) {
    struct Case {
        int source;
        const char* targets;
        std::vector<int> flagged;
    };
    std::vector<Case> cases;
    for (int source = 1; source <= 4; ++source) {
        std::vector<int> others;
        for (int t = 1; t <= 4; ++t)
            if (t != source) {
                cases.push_back({source, nullptr, {t}});
                others.push_back(t);
            }
        cases.push_back({source, nullptr, others});
    }
    // The source among its own targets is left as it is.
    cases.push_back({2, nullptr, {2, 3, 4}});
    for (const int together : {1, 0}) {
        for (const Case& c : cases) {
            std::string list;
            for (int t : c.flagged)
                list += (list.empty() ? "" : ",") + std::to_string(t);
            SCOPED_TRACE(rt::StrCat("together ", together, ", span ", c.source, " onto ", list));
            ResetStore(g_MainFbpf);
            ui::ScriptedDriver().ClearQueue();
            FillBeam(4);
            for (int s = 1; s <= 4; ++s) {
                CBz_Yw* y = g_MainFbpf.FindYw(1, s);
                y->m_strBottomLeft = rt::StrCat(s, "B20");
                y->m_strBottomRight = s < 4 ? rt::StrCat(s + 1, "B20") : "4B22";
                y->m_strTop = rt::StrCat(s, "B18");
            }
            g_SupportBarsTogether = together;
            Queue("click", {std::to_string(kTopRow), std::to_string(Column(c.source))});
            Queue("key", {"F3"});
            Queue("ok", {}, {{"1121", list}}, res::IDD_REBARCOPY);
            CRebarTableDlg dlg;
            dlg.m_nSpans = 4;
            dlg.m_strTitle = "修改1号连梁钢筋";
            dlg.InitTableModel();
            dlg.LoadFromStore(1, 4);
            const std::vector<RebarSpanRecord> before = dlg.m_records;
            dlg.DoModal();
            const auto flagged = [&](int s) {
                return s != c.source &&
                       std::find(c.flagged.begin(), c.flagged.end(), s) != c.flagged.end();
            };
            const auto text = [](int s, const char* what) { return rt::StrCat(s, what); };
            const auto right = [](int s) {
                return s < 4 ? rt::StrCat(s + 1, "B20") : std::string("4B22");
            };
            // The source byte for byte, every group.
            const RebarSpanRecord& src = dlg.m_records[static_cast<std::size_t>(c.source - 1)];
            EXPECT_EQ(
                std::memcmp(&src, &before[static_cast<std::size_t>(c.source - 1)], sizeof src), 0);
            for (int s = 1; s <= 4; ++s) {
                const bool target = flagged(s);
                EXPECT_EQ(Slot(dlg, s, 1, 4), text(target ? c.source : s, "B18")) << s;
                if (together == 0) {
                    EXPECT_EQ(Slot(dlg, s, 1, 1), text(target ? c.source : s, "B20")) << s;
                    EXPECT_EQ(Slot(dlg, s, 1, 2), right(target ? c.source : s)) << s;
                    continue;
                }
                if (s > 1) {
                    EXPECT_EQ(Slot(dlg, s - 1, 1, 2), Slot(dlg, s, 1, 1)) << "support " << s;
                }
                // A span untouched by any target keeps its bars.
                if (!target && !flagged(s - 1) && !flagged(s + 1)) {
                    EXPECT_EQ(Slot(dlg, s, 1, 1), text(s, "B20")) << s;
                    EXPECT_EQ(Slot(dlg, s, 1, 2), right(s)) << s;
                }
            }
            if (together == 1) {
                // The supports shared with the source keep its bars.
                if (flagged(c.source + 1)) {
                    EXPECT_EQ(Slot(dlg, c.source + 1, 1, 1), right(c.source));
                }
                if (flagged(c.source - 1)) {
                    EXPECT_EQ(Slot(dlg, c.source - 1, 1, 2), text(c.source, "B20"));
                }
            }
            for (int s = 1; s <= 4; ++s)
                EXPECT_EQ(dlg.m_grid.GetItemText(kBottomRightRow, Column(s)), Slot(dlg, s, 1, 2))
                    << s;
        }
    }
}

// The demo's copy, span 2 onto spans 3 and 4 with the supports together, by hand (spans 1-4:
// 1B20/2B20, 2B20/3B20, 3B20/4B20, 4B20/4B22): span 3's left is span 2's right (3B20), span 4's
// left follows span 3's right (the copied 3B20), span 4's right, with no span after it, keeps
// the copied 3B20; spans 1 and 2 are as they were (span 2's right once became 2B20).
TEST_F(RebarTable, CopyOntoTheSpansAfterTheSourceByHand) {
    FillBeam(4);
    for (int s = 1; s <= 4; ++s) {
        CBz_Yw* y = g_MainFbpf.FindYw(1, s);
        y->m_strBottomLeft = rt::StrCat(s, "B20");
        y->m_strBottomRight = s < 4 ? rt::StrCat(s + 1, "B20") : "4B22";
    }
    Queue("click", {std::to_string(kTopRow), std::to_string(Column(2))});
    Queue("key", {"F3"});
    Queue("ok", {}, {{"1121", "3-4"}}, res::IDD_REBARCOPY);
    CRebarTableDlg dlg;
    Run(dlg, 4);
    const std::pair<std::string, std::string> expected[] = {
        {"1B20", "2B20"}, {"2B20", "3B20"}, {"3B20", "3B20"}, {"3B20", "3B20"}};
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(Slot(dlg, s, 1, 1), expected[s - 1].first) << s;
        EXPECT_EQ(Slot(dlg, s, 1, 2), expected[s - 1].second) << s;
    }
}

TEST_F(RebarTable, OptionDialogSetsSupportBarsTogetherOnOkOnly) {
    FillBeam(3);
    Queue("key", {"F2"});
    Queue("cancel", {}, {{"1119", "0"}}, res::IDD_REBAROPTION);
    CRebarTableDlg cancelled;
    Run(cancelled, 3);
    EXPECT_EQ(g_SupportBarsTogether, 1);
    EXPECT_TRUE(cancelled.m_grid.IsReadOnly(kBottomRightRow, Column(1)));

    ui::ScriptedDriver().ClearQueue();
    Queue("key", {"F2"});
    Queue("ok", {}, {{"1119", "0"}}, res::IDD_REBAROPTION);
    CRebarTableDlg changed;
    Run(changed, 3);
    EXPECT_EQ(g_SupportBarsTogether, 0);
    EXPECT_FALSE(changed.m_grid.IsReadOnly(kBottomRightRow, Column(1)));
    EXPECT_EQ(changed.m_grid.GetItemBkColour(kBottomRightRow, Column(1)), ui::RGB(255, 255, 255));
}

class BeamPicturePopup : public HostTest {};

TEST_F(BeamPicturePopup, StandsAtTheCellAndBracketsItsBoxWithTheHostsDrawTarget) {
    ui::SetCurrentDriver(nullptr);
    ui::ScriptedDriver().ClearQueue();
    CBeamPictureDlg dlg;
    dlg.m_rcCell = ui::CRect{10, 20, 110, 36};
    dlg.m_nGroup = 3;
    dlg.DoModal();
    EXPECT_EQ(dlg.m_nLeft, 110);
    EXPECT_EQ(dlg.m_nTop, 20);
    const auto calls = log_.CallsOf("SetDrawTarget");
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_NE(calls[0].find(", 1)"), std::string::npos) << calls[0];
    EXPECT_NE(calls[1].find(", 0)"), std::string::npos) << calls[1];
    const ui::CDC* box = dlg.FindControlDC(res::beampicture::PICTURE_BOX);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Log().front().rfind("FillSolidRect 0 0 ", 0), 0U) << "filled black";
    ui::ScriptedDriver().ClearLog();
}

// ---- Section previews

class SectionPreview : public RebarTable {
protected:
    void TearDown() override {
        SETFBEAMSECDATAZERO(kSection);
        RebarTable::TearDown();
    }
    static constexpr int kSection = 1;

    // An editor on one span of the section, its texts as given (group.slot -> text).
    static void Build(CRebarTableDlg& dlg, int b, int h, int bf, int tw, int te,
                      const std::vector<std::pair<int, std::string>>& texts) {
        SETFBEAMDATA(kSection, b, h, bf, tw, te, 0.0F, 0);
        dlg.m_nSpans = 1;
        dlg.InitTableModel();
        for (const auto& [slot, text] : texts)
            dlg.SetSlotText(0, slot / 10, slot % 10, text);
        dlg.SetSlotText(0, 7, 1, std::to_string(kSection));
        dlg.OnInitDialog();
    }
    static std::vector<float> CircleYs(const CTempPicture& p) {
        std::vector<float> ys;
        for (const auto& c : p.Circles())
            ys.push_back(c->m_y);
        return ys;
    }
    static std::vector<std::string> Texts(const CTempPicture& p) {
        std::vector<std::string> t;
        for (const auto& x : p.Texts())
            t.push_back(x->m_strText);
        return t;
    }
    static bool HasVertical(const CTempPicture& p, float x, float y1, float y2) {
        return std::any_of(p.Lines().begin(), p.Lines().end(), [&](const auto& l) {
            return l->m_x1 == x && l->m_x2 == x && l->m_y1 == y1 && l->m_y2 == y2;
        });
    }
};

// B 400, H 600: t = 600, u = 17, A = 11, C = 400 - 34 - 22 = 344.
TEST_F(SectionPreview, BottomRowsStandAtTheCoverAndLabelTheirGroups) {
    struct Case {
        const char* bottom;
        std::vector<float> ys;
        std::vector<std::string> labels;
        float step = 68.0F; // C / (n - 1) of the outer row
    };
    const Case cases[] = {
        {"4B20+2B18", std::vector<float>(6, 28.0F), {"400", "600", "4B20+2B18"}},
        // The reversing parse puts 2B16 first; the exchange draws the outer row first.
        {"4B20+2B18/2B16", {28, 28, 28, 28, 28, 28, 50, 50}, {"400", "600", "4B20+2B18", "2B16"}},
        {"0B20+2B18", {28, 28}, {"400", "600"}, 344.0F},
    };
    for (const Case& c : cases) {
        CRebarTableDlg dlg;
        Build(dlg, 400, 600, 0, 0, 0, {{13, c.bottom}});
        const CTempPicture& mid = dlg.m_pictures[1];
        EXPECT_EQ(CircleYs(mid), c.ys) << c.bottom;
        EXPECT_EQ(Texts(mid), c.labels) << c.bottom;
        for (std::size_t i = 0; i < mid.Circles().size() && mid.Circles()[i]->m_y == 28.0F; ++i)
            EXPECT_EQ(mid.Circles()[i]->m_x, 28.0F + c.step * static_cast<float>(i)) << c.bottom;
        // The left support shows slot 1.1, empty here.
        EXPECT_TRUE(dlg.m_pictures[0].Circles().empty()) << c.bottom;
    }
}

// Counts as large as a stored text may give draw a bounded number of bars at once; the label
// gives the count.
TEST_F(SectionPreview, HugeBarCountsDrawABoundedRow) {
    struct Case {
        const char* bottom;
        std::size_t circles;
    };
    const Case cases[] = {
        {"2147483648C25", 40},
        {"2147483647C25+2147483647C22", 40},
        {"40C25", 40},
        {"39C25", 39},
    };
    for (const Case& c : cases) {
        CRebarTableDlg dlg;
        Build(dlg, 400, 600, 0, 0, 0, {{13, c.bottom}});
        EXPECT_EQ(dlg.m_pictures[1].Circles().size(), c.circles) << c.bottom;
        EXPECT_EQ(Texts(dlg.m_pictures[1]).size(), 3U) << c.bottom;
    }
}

TEST_F(SectionPreview, StirrupLegsSideBarPairsAndTies) {
    CRebarTableDlg dlg;
    Build(dlg, 400, 600, 0, 0, 0, {{21, "A8-100(4)"}, {31, "4B16"}, {33, "A10-400"}});
    const CTempPicture& p = dlg.m_pictures[0];
    // Four legs: u + C / 3 = 131 and u + 2A + 2C / 3 = 17 + 22 + 229 = 268.
    EXPECT_TRUE(HasVertical(p, 131.0F, 17.0F, 583.0F));
    EXPECT_TRUE(HasVertical(p, 268.0F, 17.0F, 583.0F));
    // Side bars at 600 / 3 = 200 and 400, each pair tied by three lines of width 2.
    EXPECT_EQ(CircleYs(p), (std::vector<float>{200, 200, 400, 400}));
    const auto ties = std::count_if(p.Lines().begin(), p.Lines().end(), [](const auto& l) {
        return l->m_nWidth == 2 && l->m_y1 == l->m_y2 &&
               (l->m_y1 == 189.0F || l->m_y1 == 211.0F || l->m_y1 == 389.0F || l->m_y1 == 411.0F);
    });
    EXPECT_EQ(ties, 6);

    CRebarTableDlg untied;
    Build(untied, 400, 600, 0, 0, 0, {{31, "4B16"}});
    EXPECT_EQ(untied.m_pictures[0].Circles().size(), 4U);
    EXPECT_EQ(untied.m_pictures[0].Lines().size(), 4U + 2 * 5) << "the outline and dimensions";
}

TEST_F(SectionPreview, FlangedSectionIsAnInvertedTDimensionedAcrossTheFlange) {
    struct Case {
        int tw, te;
        std::size_t outline;
        const char* width;
        float left;
    };
    for (const Case& c : {Case{300, 200, 8, "1000", -300.0F}, Case{0, 0, 4, "400", 0.0F}}) {
        CRebarTableDlg dlg;
        Build(dlg, 400, 600, 1000, c.tw, c.te, {});
        const CTempPicture& p = dlg.m_pictures[2];
        const auto outline = std::count_if(p.Lines().begin(), p.Lines().end(),
                                           [](const auto& l) { return l->m_nColor == 5; });
        EXPECT_EQ(static_cast<std::size_t>(outline), c.outline) << c.tw;
        ASSERT_EQ(Texts(p).size(), 2U);
        EXPECT_EQ(Texts(p)[0], c.width) << c.tw;
        EXPECT_EQ(Texts(p)[1], "600") << c.tw;
        float minX = 1e9F;
        for (const auto& l : p.Lines())
            if (l->m_nColor == 5)
                minX = std::min({minX, l->m_x1, l->m_x2});
        EXPECT_EQ(minX, c.left) << c.tw;
    }
}

TEST_F(SectionPreview, PreviewWindowsAreFilledBlackAndDrawTheirPicture) {
    CRebarTableDlg dlg;
    Build(dlg, 400, 600, 0, 0, 0, {{13, "4B20"}});
    const ui::CDC* dc = dlg.FindControlDC(tb::PREVIEW_MID);
    ASSERT_NE(dc, nullptr);
    ASSERT_FALSE(dc->Log().empty());
    EXPECT_EQ(dc->Log().front().rfind("FillSolidRect 0 0 ", 0), 0U);
    EXPECT_EQ(std::count_if(dc->Log().begin(), dc->Log().end(),
                            [](const std::string& l) { return l.rfind("Ellipse", 0) == 0; }),
              4);
    const std::string png = (Dir() / "mid.png").string();
    std::string error;
    EXPECT_TRUE(dc->SavePng(png, error)) << error;
    EXPECT_EQ(ReadBytes("mid.png").substr(1, 3), "PNG");
}

} // namespace
