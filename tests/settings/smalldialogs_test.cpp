// The small dialogs: conversions of their runners, their handlers, Cancel, and the layer-copy and
// axis dimension dialogs.
#include "settings/smalldialogs.h"
#include "settingstest.h"

#include <algorithm>
#include <cstring>

namespace {

// The arguments of one RUNLPMPARADLG call, kept between calls: a second Run starts from what the
// first one wrote back. ok starts at -1, a value neither OK nor Cancel leaves, so a runner that
// did not write it would show.
struct LpmArgs {
    int ok = -1;
    float elevationScale = 50.0F;
    float sectionScale = 20.0F;
    int spliceMethod = 1;
    int noBarTable = 0;
    int paperNumber = 2;
    float widthRatio = 0.25F;
    float heightRatio = 0.0F;
    int autoJoin = 1;
    void Run() {
        RUNLPMPARADLG(ok, elevationScale, sectionScale, spliceMethod, noBarTable, paperNumber,
                      widthRatio, heightRatio, autoJoin);
    }
    // Compares every member, floats exactly, so the Cancel check below notices a change in any
    // argument without naming each one.
    bool operator==(const LpmArgs&) const = default;
};

TEST_F(SettingsTest, ElevationSectionDialog) {
    LpmArgs a;
    // The scale is cut to a whole number, not rounded: 45.7 is shown as 45, and OK stores 45
    // although the field was not touched.
    a.elevationScale = 45.7F;
    // Box 1027 means the opposite of noBarTable: 1 shows it clear, and ticking it brings back 0.
    a.noBarTable = 1;
    // 5 matches none of the four radio buttons, so none is set, and OK without a choice stores -1.
    a.spliceMethod = 5;
    Answer(2012, "ok", {{"1027", "1"}});
    a.Run();
    EXPECT_EQ(Shown("1025"), "45");
    EXPECT_EQ(Shown("1027"), "0");
    for (const char* radio : {"1002", "1003", "1004", "1005"}) {
        EXPECT_EQ(Shown(radio), "0");
    }
    EXPECT_EQ(a.ok, 1);
    EXPECT_EQ(a.elevationScale, 45.0F);
    EXPECT_EQ(a.noBarTable, 0);
    EXPECT_EQ(a.spliceMethod, -1);

    Answer(2012, "ok", {{"1026", "25"}, {"1004", "1"}, {"1029", "0.5"}, {"2000", "0"}});
    a.Run();
    EXPECT_EQ(a.sectionScale, 25.0F);
    // The splice method counts from 0 along the buttons 1002 to 1005, so 1004 gives 2.
    EXPECT_EQ(a.spliceMethod, 2);
    EXPECT_EQ(a.widthRatio, 0.5F);
    EXPECT_EQ(a.autoJoin, 0);
    EXPECT_EQ(a.noBarTable, 0);

    // Cancel: only ok is written.
    LpmArgs before = a;
    Answer(2012, "cancel", {{"1025", "10"}});
    a.Run();
    EXPECT_EQ(a.ok, 0);
    before.ok = 0;
    EXPECT_EQ(a, before);

    // A scale that does not parse, a scale outside 1 to 1000, a scale coarser than the readable
    // 1:50 (elevations) or 1:30 (sections) and a paper number without a paper each keep the
    // dialog open with a message naming the field (and the scale to use); the readable scales
    // themselves are taken.
    struct Refusal {
        std::vector<std::pair<std::string, std::string>> values;
        std::string message;
    };
    const std::string scales = ui::RangeMessage(1.0F, 1000.0F);
    // The rows belong together, since what is typed for one refusal stays in the fields for the
    // next. The paper number 9 of the first row remains until the fifth row puts 3 there, and the
    // elevation scale 75 of the third row is still there in the fourth.
    const Refusal refusals[] = {
        {{{"1028", "9"}, {"1025", "1:50"}}, ui::ParseIntMessage()},
        {{{"1025", "0"}}, "立面图比例: " + scales},
        {{{"1025", "75"}, {"1026", "-20"}}, "剖面图比例: " + scales},
        {{{"1026", "1001"}}, "剖面图比例: " + scales},
        {{{"1026", "20"}, {"1028", "3"}, {"1025", "51"}},
         "立面图比例: 1:51的图上文字和标注会重叠,请用1:50或更大的比例"},
        {{{"1025", "50"}, {"1026", "31"}},
         "剖面图比例: 1:31的图上文字和标注会重叠,请用1:30或更大的比例"},
        {{{"1026", "30"}, {"1028", "9"}}, "图纸号: " + ui::RangeMessage(0.0F, 5.0F)}};
    // All answers are queued before the single Run. A refused OK leaves the dialog open, and the
    // open dialog takes the next answer; the last one, with paper number 3, closes it.
    for (const Refusal& r : refusals)
        Answer(2012, "ok", r.values);
    Answer(2012, "ok", {{"1028", "3"}});
    // Marks the end of the messages so far, so that the search below looks only at those of this
    // run.
    const std::size_t shown = driver().Messages().size();
    a.Run();
    EXPECT_EQ(a.ok, 1);
    EXPECT_EQ(a.paperNumber, 3);
    // The last answer types only the paper number. The 50 and the 30 were typed during the last
    // two refusals and survived them.
    EXPECT_EQ(a.elevationScale, 50.0F);
    EXPECT_EQ(a.sectionScale, 30.0F);
    // Each refusal's message, in order (a field that does not parse is told on every change too).
    std::size_t at = shown;
    for (const Refusal& r : refusals) {
        // The search only moves forward, which checks the order, and it passes over other messages
        // in between.
        while (at < driver().Messages().size() && driver().Messages()[at] != r.message)
            ++at;
        EXPECT_LT(at, driver().Messages().size()) << r.message;
    }
}

// The arguments of one RUNPAPERSIZEDLG call. The sizes 1 to 4 differ from each other and from the
// table, and fifth and status start at -1, so the tests can tell what the runner or a handler
// wrote.
struct PaperArgs {
    int paper = 2;
    // paper indexes these rows from 0: paper 2 is the row that starts with 594. Row 5 is the
    // custom paper and has no sizes of its own.
    float table[6][4] = {{1189, 841, 25, 10}, {841, 594, 25, 10}, {594, 420, 25, 10},
                         {420, 297, 25, 5},   {297, 210, 25, 5},  {0, 0, 0, 0}};
    float lengthRatio = 0.0F;
    float widthRatio = 0.0F;
    float fifth = -1.0F;
    int turned = 0;
    float b = 1.0F, l = 2.0F, c = 3.0F, a = 4.0F;
    int status = -1;
    void Run() {
        RUNPAPERSIZEDLG(paper, table, lengthRatio, widthRatio, fifth, turned, b, l, c, a, status);
    }
};

TEST_F(SettingsTest, PaperRatioListEntries) {
    // The cases fit rounding up to a multiple of 0.125: 0.3 is 2.4 eighths, goes to 3 and is shown
    // as 0.375, while -0.1 goes to 0. A ratio that ends outside the list, such as 0.8751 or -0.5,
    // leaves the list blank, and OK then returns it unchanged.
    const struct {
        float ratio;
        const char* shown;
        float back; // on OK without a change
    } cases[] = {{0.0F, "0", 0.0F},     {0.25F, "0.25", 0.25F},    {0.3F, "0.375", 0.375F},
                 {0.2F, "0.25", 0.25F}, {0.875F, "0.875", 0.875F}, {0.8751F, "", 0.8751F},
                 {-0.1F, "0", 0.0F},    {-0.5F, "", -0.5F}};
    for (const auto& c : cases) {
        PaperArgs p;
        p.lengthRatio = c.ratio;
        p.widthRatio = c.ratio;
        // No answer is queued, and status 0 below shows that the dialog then ends as with OK.
        p.Run();
        EXPECT_EQ(Shown("1019"), c.shown) << c.ratio;
        EXPECT_EQ(Shown("1020"), c.shown) << c.ratio;
        EXPECT_EQ(p.status, 0);
        EXPECT_EQ(p.lengthRatio, c.back) << c.ratio;
        EXPECT_EQ(p.widthRatio, c.back) << c.ratio;
        EXPECT_EQ(p.fifth, -1.0F); // no handler ran
    }
}

TEST_F(SettingsTest, PaperSizesFollowTheListsAndTheFields) {
    PaperArgs p;
    p.lengthRatio = 0.5F;
    Answer(2008, "ok");
    p.Run();
    EXPECT_EQ(Shown("1021"), "#2");
    EXPECT_EQ(Shown("1053"), "891"); // 1.5 x 594
    EXPECT_EQ(Shown("1051"), "420");
    EXPECT_EQ(p.l, 891.0F);
    EXPECT_EQ(p.a, 25.0F);

    // p still holds paper 2 and the length ratio 0.5 from the run before. "#3" picks a list entry
    // by its index, "0.5" one by its text.
    Answer(2008, "ok", {{"1021", "#3"}, {"1020", "0.5"}});
    p.Run();
    EXPECT_EQ(p.paper, 3);
    EXPECT_EQ(p.l, 630.0F); // 1.5 x 420: the lengthening list still shows "0.5"
    EXPECT_EQ(p.b, 445.5F); // 1.5 x 297
    EXPECT_EQ(p.c, 5.0F);
    // The ratio 0.5 is 4 eighths, taken of the table's 420 and not of the lengthened 630: 4 x 420
    // x 0.125 = 210.
    EXPECT_EQ(p.fifth, 4.0F * 420.0F * 0.125F);

    Answer(2008, "ok", {{"1051", "500"}});
    p.Run();
    // Closed reads a control as the dialog ends, Shown as it opens. Typing a size turns the paper
    // into the custom one and sets both ratio lists back to 0.
    EXPECT_EQ(Closed("1021"), "自定义");
    EXPECT_EQ(Closed("1019"), "0");
    EXPECT_EQ(Closed("1020"), "0");
    EXPECT_EQ(p.paper, 5);
    EXPECT_EQ(p.b, 500.0F);
    EXPECT_EQ(p.lengthRatio, 0.0F);
    EXPECT_EQ(p.fifth, 0.125F * p.l);

    // The custom paper keeps the caller's sizes; choosing it from the list sets them to 0.
    Answer(2008, "ok", {{"1021", "#0"}, {"1021", "自定义"}});
    // The list opens on the custom paper already, so the answer goes through entry 0 first, which
    // makes the second pick a change.
    p.Run();
    EXPECT_EQ(Shown("1051"), "500");
    EXPECT_EQ(p.b, 0.0F);
    EXPECT_EQ(p.l, 0.0F);

    Answer(2008, "esc", {{"1011", "1"}});
    p.Run();
    EXPECT_EQ(p.status, 1);
    EXPECT_EQ(p.turned, 0);
}

TEST_F(SettingsTest, PaperNumberWithoutPaperIsNotStored) {
    // One number above the table's rows 0 to 5 and one below. With no row to take sizes from,
    // choosing a ratio stores the ratio but leaves the sizes as the caller gave them.
    for (int paper : {7, -1}) {
        PaperArgs p;
        p.paper = paper;
        Answer(2008, "ok", {{"1019", "0.25"}});
        p.Run();
        EXPECT_EQ(Shown("1021"), "");
        EXPECT_EQ(Shown("1051"), "1");
        EXPECT_EQ(p.status, 0);
        EXPECT_EQ(p.paper, paper);
        EXPECT_EQ(p.lengthRatio, 0.25F);
        EXPECT_EQ(p.b, 1.0F);
    }
}

TEST_F(SettingsTest, ResultSourceChoice) {
    const struct {
        const char* action; // nullptr: no queued answer
        int choice;
    } cases[] = {{"ok", 1}, {"1", 1}, {"2", 2}, {"cancel", 2}, {"esc", 2}, {nullptr, 1}};
    for (const auto& c : cases) {
        if (c.action != nullptr) {
            Answer(2009, c.action);
        }
        // 0 is neither of the two results, so a runner that left choice alone would fail.
        int choice = 0;
        RUNRESULTKINDDLG(choice);
        EXPECT_EQ(choice, c.choice) << (c.action == nullptr ? "none" : c.action);
    }
    // The dialog has no close box.
    Answer(2009, "close");
    int choice = 0;
    RUNRESULTKINDDLG(choice);
    // The refused close does not choose anything by itself; the run still ends with the result of
    // Cancel.
    EXPECT_EQ(choice, 2);
    const auto& log = driver().Log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
        return l.find("close refused: the dialog has no close box") != std::string::npos;
    }));
}

TEST_F(SettingsTest, NameDialog) {
    char field[80];
    std::memset(field, ' ', sizeof field);
    // Two characters of two bytes each and the zero byte make 5; the blanks behind them stay, as
    // in a blank-padded field.
    std::memcpy(field, "图一\0", 5);
    int n = -1, ok = -1;
    Answer(2022, "cancel", {{"1006", "x"}});
    RUNNAMEDLG(field, 80, n, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(n, -1);
    EXPECT_STREQ(field, "图一");

    Answer(2022, "ok", {{"1006", "基础平面图"}});
    RUNNAMEDLG(field, 80, n, ok);
    EXPECT_EQ(Shown("1006"), "图一");
    EXPECT_EQ(ok, 1);
    // The length is in bytes: five characters of two bytes give 10.
    EXPECT_EQ(n, 10);
    EXPECT_STREQ(field, "基础平面图");
    // The zero byte is at 10. Nothing behind it is written, so the blank is still there.
    EXPECT_EQ(field[11], ' ');

    // A name longer than the field is cut between characters, leaving room for the zero byte.
    const struct {
        // The length includes the zero byte. With 7 there is room for 6 bytes: A and two
        // characters take 5, a third would need 7, so one byte stays unused. With 1 only the zero
        // byte fits.
        int length;
        const char* expected;
    } cuts[] = {{8, "A基础平"}, {7, "A基础"}, {6, "A基础"}, {5, "A基"}, {2, "A"}, {1, ""}};
    for (const auto& c : cuts) {
        char small[8];
        // Filled with x so that a missing zero byte would show in the comparison; the first byte
        // is then cleared to start from an empty name.
        std::memset(small, 'x', sizeof small);
        small[0] = '\0';
        Answer(2022, "ok", {{"1006", "A基础平面图"}});
        RUNNAMEDLG(small, c.length, n, ok);
        EXPECT_STREQ(small, c.expected) << c.length;
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.expected)));
    }
}

TEST_F(SettingsTest, TextSizeDialog) {
    float width = 3.5F, height = 5.0F;
    int ok = -1;
    Answer(2010, "ok", {{"1007", "7.5"}});
    RUNCHARSIZEDLG(width, height, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(width, 3.5F);
    EXPECT_EQ(height, 7.5F);
    Answer(2010, "cancel", {{"1006", "9"}});
    RUNCHARSIZEDLG(width, height, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(width, 3.5F);
}

// Builds an entry the way a caller passes it: the name, a zero byte, then blanks to the end of the
// field. The name and its zero byte must fit into e.name.
LayerCopyEntry Layer(int number, const char* name, int copy) {
    LayerCopyEntry e{};
    e.layer = number;
    std::memset(e.name, ' ', sizeof e.name);
    std::memcpy(e.name, name, std::strlen(name) + 1);
    e.copy = copy;
    return e;
}

TEST_F(SettingsTest, LayerCopyDialog) {
    LayerCopyEntry entries[3] = {Layer(1, "轴线", 1), Layer(5, "柱", 0), Layer(12, "墙", 1)};
    int count = 3, status = -1;
    Answer(2019, "cancel", {{"1250", "0,1"}});
    RUNLAYERCOPYDLG(count, entries, status);
    // A row is name, number, an empty column and the copy flag, with semicolons between the rows.
    EXPECT_EQ(Shown("1250"), "轴线|1||1;柱|5||0;墙|12||1");
    EXPECT_EQ(status, 1);
    // The flags hold the last choice also after Cancel.
    EXPECT_EQ(entries[0].copy, 0);
    EXPECT_EQ(entries[1].copy, 1);
    // The answer "0,1" covers the first two rows; a row it does not reach keeps its flag.
    EXPECT_EQ(entries[2].copy, 1);

    Answer(2019, "ok", {{"1250", "1,1,0"}});
    RUNLAYERCOPYDLG(count, entries, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(entries[0].copy, 1);
    EXPECT_EQ(entries[2].copy, 0);

    int none = 0;
    Answer(2019, "ok");
    RUNLAYERCOPYDLG(none, entries, status);
    EXPECT_EQ(Shown("1250"), "");
    EXPECT_EQ(status, 0);
}

TEST_F(SettingsTest, LayerCopyDialogShowsAtMostTheTable) {
    // The table has exactly kMaxLayerCopyEntries entries, so the count of 150 must not decide how
    // many are read.
    std::vector<LayerCopyEntry> table(kMaxLayerCopyEntries, Layer(3, "层", 0));
    int count = 150, status = -1;
    RUNLAYERCOPYDLG(count, table.data(), status);
    EXPECT_EQ(status, 0);
    const std::string rows = Shown("1250");
    // Rows are separated, not ended, by semicolons, so n rows have n - 1 of them.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), ';'), kMaxLayerCopyEntries - 1);
}

TEST_F(SettingsTest, AxisDimensionDialog) {
    int overall = 2, numbers = 2, both = 0, grid = 0, status = -1;
    Answer(2003, "cancel", {{"1002", "1"}, {"1001", "1"}});
    RUNAXISDIMDLG(overall, numbers, both, grid, status);
    // overall and numbers count from 1: overall 2 sets the second button, 1003, and choosing 1002
    // in the last run gives 1.
    EXPECT_EQ(Shown("1003"), "1");
    EXPECT_EQ(Shown("1005"), "1");
    EXPECT_EQ(Shown("1002"), "0");
    EXPECT_EQ(Shown("1001"), "0");
    EXPECT_EQ(Shown("1043"), "0");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(overall, 2);
    EXPECT_EQ(both, 0);

    // Without a queued answer the dialog ends as with OK and returns the values it opened with, so
    // nothing of the cancelled choices was kept.
    RUNAXISDIMDLG(overall, numbers, both, grid, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(overall, 2);
    EXPECT_EQ(numbers, 2);

    Answer(2003, "ok", {{"1002", "1"}, {"1043", "1"}});
    RUNAXISDIMDLG(overall, numbers, both, grid, status);
    EXPECT_EQ(overall, 1);
    // The two groups of buttons are independent: choosing 1002 leaves numbers at 2.
    EXPECT_EQ(numbers, 2);
    EXPECT_EQ(grid, 1);
}

TEST_F(SettingsTest, AutoAxisDialogLayout) {
    for (int groups : {0, 1, 3}) {
        CAutoAxisDimDlg dlg;
        // The group count has to be set before OnInitDialog, which lays the dialog out by it.
        dlg.groupCount = groups;
        // The height and the position are read before OnInitDialog changes them.
        const int height = dlg.windowHeight;
        const int top = dlg.GetDlgItem(1020)->top;
        dlg.OnInitDialog();
        // With no group or a single one there is nothing to choose, so the row is hidden, the
        // controls below it move up by 30 and the window loses the same 30.
        const bool row = groups > 1;
        EXPECT_EQ(dlg.GetDlgItem(1006)->IsWindowVisible(), row) << groups;
        EXPECT_EQ(dlg.GetDlgItem(1103)->IsWindowVisible(), row) << groups;
        EXPECT_EQ(dlg.windowHeight, row ? height : height - 30) << groups;
        EXPECT_EQ(dlg.GetDlgItem(1020)->top, row ? top : top - 30) << groups;
        // OK starts at 0 in this dialog, so moving up by 30 puts it at -30.
        EXPECT_EQ(dlg.GetDlgItem(ui::IDOK)->top, row ? 0 : -30) << groups;
    }
}

} // namespace
