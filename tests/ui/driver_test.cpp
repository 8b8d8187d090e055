// The scripted driver: answers by dialog id with control values, the accept-as-shown rule, dialogs
// that stay open, message boxes, file dialogs, property pages and the choice of driver.
#include "uitest.h"

namespace uitest {
namespace {

// Runs dialogs, message boxes and file dialogs without a user, by queueing answers first and then
// checking the results, the driver's records and its log. Answers are taken in order and have to
// fit what appears: one for another dialog, or for a button the message box lacks, stays in the
// queue. With an empty queue, dialogs and message boxes are accepted while file dialogs are
// cancelled. The queue must be filled before the modal call, which returns only after the dialog
// has ended. A last test swaps in another driver and puts the scripted one back.
ui::DialogAnswer Answer(int id, std::string action,
                        std::vector<std::pair<std::string, std::string>> values = {}) {
    return ui::DialogAnswer{id, std::move(action), std::move(values)};
}

TEST_F(DriverTest, AnswerSetsControlsThenEnds) {
    // Keys are control ids as text. Setting button 106 to 1 makes the radio value 2, its place in
    // the group, and "#1" selects list item 1.
    driver().QueueDialog(Answer(900, "ok",
                                {{"100", "12"},
                                 {"101", "0.25"},
                                 {"102", "名称"},
                                 {"103", "1"},
                                 {"106", "1"},
                                 {"107", "#1"}}));
    CTestDlg dlg;
    ASSERT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(dlg.number, 12);
    EXPECT_EQ(dlg.real, 0.25F);
    EXPECT_EQ(dlg.text, "名称");
    EXPECT_EQ(dlg.check, 1);
    EXPECT_EQ(dlg.radio, 2);
    EXPECT_EQ(dlg.choice, 1);
    // One notification for each of the six values set.
    EXPECT_EQ(dlg.changes, 6);
    EXPECT_EQ(driver().Pending(), 0U);
    ASSERT_EQ(driver().Records().size(), 1U);
    const ui::DialogRecord& r = driver().Records()[0];
    EXPECT_TRUE(r.answered);
    EXPECT_EQ(r.result, ui::IDOK);
    // A record holds the controls twice, as first shown and as they stood at the end, so the old 7
    // and the new 12 can both be read.
    EXPECT_EQ(r.Shown("100")->value, "7");
    EXPECT_EQ(r.Closed("100")->value, "12");
    EXPECT_EQ(r.Shown("105")->value, "1");
    // Disabled and hidden controls are recorded too, with their state.
    EXPECT_FALSE(r.Shown("108")->enabled);
    EXPECT_FALSE(r.Shown("109")->visible);
    EXPECT_TRUE(Logged("dialog 900 \"测试\" shown: 100=7 101=0.5 102=abc"));
    EXPECT_TRUE(Logged("dialog 900 set 102=名称"));
}

TEST_F(DriverTest, NoQueuedAnswerAcceptsAsShown) {
    CTestDlg dlg;
    dlg.number = 3;
    EXPECT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(dlg.number, 3);
    // Tells an accepted default apart from a queued "ok", as both return IDOK.
    EXPECT_FALSE(driver().Records()[0].answered);
    EXPECT_TRUE(Logged("dialog 900 no queued answer: accepted as shown"));
}

// An answer belongs to its dialog: another dialog that appears first is cancelled (neither
// accepted as shown nor given the answer), the answer stays queued and the mismatch is named.
TEST_F(DriverTest, AnswerForAnotherDialogStaysQueuedAndTheDialogIsCancelled) {
    driver().QueueDialog(Answer(901, "ok"));
    CTestDlg dlg;
    dlg.number = 3;
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(driver().Pending(), 1U);
    EXPECT_EQ(driver().Mismatch(), "dialog 900 appeared where the next answer is for dialog 901");
    EXPECT_EQ(driver().PendingAnswers(), std::vector<std::string>{"dialog 901 ok"});
    EXPECT_TRUE(Logged("dialog 900 not the dialog answered next (dialog 901): cancelled"));
    // Clearing the queue also forgets the mismatch, which would otherwise outlive the answer it
    // names.
    driver().ClearQueue();
    EXPECT_TRUE(driver().Mismatch().empty());
}

TEST_F(DriverTest, CancelEscAndCloseLeaveTheValues) {
    // "2" names the cancel button by its id.
    for (const char* action : {"cancel", "esc", "close", "2"}) {
        driver().QueueDialog(Answer(900, action, {{"100", "99"}}));
        CTestDlg dlg;
        EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL) << action;
        // The 99 was typed into the control, but cancelling does not fetch it, so the member keeps
        // 7.
        EXPECT_EQ(dlg.number, 7) << action;
    }
}

TEST_F(DriverTest, RefusedChangesAreLoggedAndSkipped) {
    // The one good value stands last, which shows that a refusal skips its own entry and not the
    // rest. Item 9 fails because the list has three items.
    driver().QueueDialog(Answer(
        900, "ok",
        {{"108", "1"}, {"109", "x"}, {"555", "1"}, {"107", "#9"}, {"103", "2"}, {"100", "5"}}));
    CTestDlg dlg;
    EXPECT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(dlg.number, 5);
    EXPECT_EQ(dlg.check, 0);
    EXPECT_EQ(dlg.choice, 0);
    // Refused values send no notification; this one is from control 100.
    EXPECT_EQ(dlg.changes, 1);
    EXPECT_TRUE(Logged("set 108=1 refused: control disabled"));
    EXPECT_TRUE(Logged("set 109=x refused: control hidden"));
    EXPECT_TRUE(Logged("set 555=1 refused: no such control"));
    EXPECT_TRUE(Logged("set 107=#9 refused: no such item"));
    EXPECT_TRUE(Logged("set 103=2 refused: expects 0 or 1"));
}

TEST_F(DriverTest, InvalidFieldKeepsTheDialogOpenForTheNextAnswer) {
    // 1.5 is outside 0 to 1, so this "ok" is refused and the same DoModal goes on to the next
    // answer, which replaces the text with 0.75.
    driver().QueueDialog(Answer(900, "ok", {{"101", "1.5"}}));
    driver().QueueDialog(Answer(900, "ok", {{"101", "0.75"}}));
    CTestDlg dlg;
    EXPECT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(dlg.real, 0.75F);
    EXPECT_TRUE(Logged("dialog 900 stays open"));
    ASSERT_EQ(driver().Messages().size(), 1U);
    EXPECT_EQ(driver().Messages()[0], ui::RangeMessage(0.0F, 1.0F));
}

TEST_F(DriverTest, InvalidFieldWithoutFurtherAnswerCancels) {
    driver().QueueDialog(Answer(900, "ok", {{"100", "twelve"}}));
    CTestDlg dlg;
    // Once an answer has failed, an empty queue means cancel and not accept as shown: the same bad
    // text would be refused again.
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(dlg.number, 7);
    EXPECT_TRUE(Logged("dialog 900 no further answer: cancelled"));
}

TEST_F(DriverTest, MessageBoxes) {
    const struct {
        unsigned type;
        int queued; // 0: none
        int expected;
        std::size_t left; // answers left in the queue
    } cases[] = {
        {ui::MB_YESNO, ui::IDNO, ui::IDNO, 0},
        {ui::MB_YESNO, ui::IDYES, ui::IDYES, 0},
        {ui::MB_YESNO, 0, ui::IDYES, 0},
        {ui::MB_OKCANCEL, ui::IDCANCEL, ui::IDCANCEL, 0},
        {ui::MB_OKCANCEL, 0, ui::IDOK, 0},
        {ui::MB_OK, 0, ui::IDOK, 0},
        {ui::MB_OK, ui::IDOK, ui::IDOK, 0},
        {ui::MB_OK, ui::IDNO, ui::IDOK, 1}, // not an answer to this box: left for the next
        {ui::MB_YESNO, ui::IDOK, ui::IDYES, 1},
    };
    for (const auto& c : cases) {
        // Some cases leave their answer in the queue on purpose, and it must not reach the next
        // box.
        driver().ClearQueue();
        // 0 stands for no queued answer; the box then gives yes or OK, whichever it offers.
        if (c.queued != 0) {
            driver().QueueMessageBox(c.queued);
        }
        EXPECT_EQ(ui::MessageBox("问题", c.type), c.expected) << c.type << " " << c.queued;
        EXPECT_EQ(driver().Pending(), c.left) << c.type << " " << c.queued;
    }
    EXPECT_TRUE(Logged("msgbox [yes/no] 问题 -> no"));
    EXPECT_TRUE(Logged("msgbox [yes/no] 问题 -> yes (no queued answer)"));
}

TEST_F(DriverTest, FileDialogs) {
    driver().QueueFile("work/PM1");
    driver().QueueFileCancel();
    ui::CFileDialog save(false, "T", "Fbpf.T", ui::OFN_OVERWRITEPROMPT, "图形文件(*.T)|*.T||");
    ASSERT_EQ(save.DoModal(), ui::IDOK);
    // The queued path has no extension, so the dialog's default "T" is added. The log line below
    // still shows the path as it was queued.
    EXPECT_EQ(save.GetPathName(), "work/PM1.T");
    ui::CFileDialog open(true, "", "", ui::OFN_HIDEREADONLY, "");
    EXPECT_EQ(open.DoModal(), ui::IDCANCEL);
    // The queued cancel was used up by the call before, so this one cancels for want of an answer.
    EXPECT_EQ(open.DoModal(), ui::IDCANCEL); // nothing queued
    EXPECT_TRUE(Logged("file save \"\" filter 图形文件(*.T)|*.T|| name Fbpf.T -> work/PM1"));
    EXPECT_TRUE(Logged("-> cancel (no queued answer)"));
    driver().QueueFile("a.dir/name.DWG");
    ASSERT_EQ(save.DoModal(), ui::IDOK);
    // An extension already present is kept, and a second run of the same dialog object replaces
    // its earlier path.
    EXPECT_EQ(save.GetPathName(), "a.dir/name.DWG");
}

// Counts its own notifications and initialisations, so that a test can tell two pages built from
// the same template apart.
class CTestDlgPage : public ui::CPropertyPage {
public:
    CTestDlgPage() : CPropertyPage(TestTemplate()) {}
    int changes = 0;
    int inits = 0;
    bool OnInitDialog() override {
        ++inits;
        return CPropertyPage::OnInitDialog();
    }
    void OnNotify(int, const ui::Notification&) override { ++changes; }
};

// A parent dialog holding two pages that both use control 100.
class CSheetDlg : public ui::CDialog {
public:
    CSheetDlg() : CDialog(SheetTemplate()) {}
    CTestDlgPage first;
    CTestDlgPage second;
    bool OnInitDialog() override {
        // Pages go in before Create, which sets the sheet up inside this dialog.
        sheet.AddPage(first);
        sheet.AddPage(second);
        sheet.Create(*this);
        return true;
    }
    // Declared after the pages and therefore destroyed before them, while both still exist.
    ui::CPropertySheet sheet;

private:
    // Static because the constructor needs it for the base class, before the members are built.
    static const ui::DialogTemplate& SheetTemplate() {
        static const ui::DialogTemplate t{
            950,    "页",
            "宋体", 9,
            0,      0,
            0,      {{1, ui::ControlKind::BUTTON, "确定"}, {2, ui::ControlKind::BUTTON, "取消"}}};
        return t;
    }
};

TEST_F(DriverTest, PageControlsAreAddressedByPage) {
    // The key is page id, colon, control id. Both pages have the id 900, and the value goes to the
    // first.
    driver().QueueDialog(Answer(950, "ok", {{"900:100", "11"}}));
    CSheetDlg dlg;
    ASSERT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(dlg.first.GetDlgItem(100)->GetWindowText(), "11");
    EXPECT_EQ(dlg.first.changes, 1);
    EXPECT_EQ(dlg.second.changes, 0);
    EXPECT_EQ(dlg.first.inits, 1);
    // The second page is initialised as well, though no answer touches it.
    EXPECT_EQ(dlg.second.inits, 1);
    EXPECT_NE(driver().Records()[0].Shown("900:102"), nullptr);
}

// A minimal driver that answers at once. RunModal has to initialise and end the dialog itself;
// OnCancel leaves the result that Result() then returns.
class CountingDriver final : public ui::CDialogDriver {
public:
    int RunModal(ui::CDialog& dlg) override {
        ++dialogs;
        dlg.OnInitDialog();
        dlg.OnCancel();
        return dlg.Result();
    }
    int RunMessageBox(std::string_view, std::string_view, unsigned) override { return ui::IDNO; }
    bool RunFileDialog(const ui::FileDialogRequest&, std::string&) override { return false; }
    int dialogs = 0;
};

TEST_F(DriverTest, DriverIsChosenAtRunTime) {
    CountingDriver counting;
    ui::SetCurrentDriver(&counting);
    CTestDlg dlg;
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(ui::MessageBox("?", ui::MB_YESNO), ui::IDNO);
    EXPECT_EQ(counting.dialogs, 1);
    // An empty log shows that neither the dialog nor the message box reached the scripted driver.
    EXPECT_TRUE(driver().Log().empty());
    // The counting driver is a local object, so it must be unset before the test ends. Null brings
    // the scripted driver back, and the next line compares addresses to prove it is that very
    // object.
    ui::SetCurrentDriver(nullptr);
    EXPECT_EQ(&ui::CurrentDriver(), &ui::ScriptedDriver());
}

} // namespace
} // namespace uitest
