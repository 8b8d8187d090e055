// Modeless dialogs: a window made once, shown and hidden, logged, and the "modeless" statement
// acting at once on a shown one (controls, a button, Esc, Enter) and refused on one not shown.
#include "uitest.h"

#include <string>
#include <string_view>
#include <vector>

namespace uitest {
namespace {

// Edit 100 (integer), edit 102 (text), button 300 applies, button 301 closes.
const ui::DialogTemplate& ModelessTemplate() {
    using K = ui::ControlKind;
    static const ui::DialogTemplate t{910,
                                      "非模态",
                                      "宋体",
                                      9,
                                      0,
                                      0,
                                      0,
                                      {{100, K::EDIT, ""},
                                       {102, K::EDIT, ""},
                                       {300, K::BUTTON, "修改"},
                                       {301, K::BUTTON, "关闭"}}};
    return t;
}

// The same with 300 as the default button.
const ui::DialogTemplate& DefaultButtonTemplate() {
    static const ui::DialogTemplate t = [] {
        ui::DialogTemplate d = ModelessTemplate();
        d.id = 911;
        d.controls[2].style = ui::CS_DEFAULT;
        return d;
    }();
    return t;
}

class CModelessDlg final : public ui::CDialog {
public:
    explicit CModelessDlg(const ui::DialogTemplate& t = ModelessTemplate()) : CDialog(t) {}
    int number = 7;
    std::string text = "abc";
    int applied = 0;
    int numberApplied = 0; // the field as the last apply saw it
    void DoDataExchange(ui::CDataExchange& dx) override {
        ui::DDX_Text(dx, 100, number);
        ui::DDX_Text(dx, 102, text);
    }
    void OnNotify(int id, const ui::Notification& n) override {
        if (n.code == ui::Notify::CHANGE) {
            UpdateData(true);
        } else if (id == 300) {
            ++applied;
            numberApplied = number;
        } else if (id == 301) {
            ShowWindow(false);
        }
    }
};

bool LastLogHas(std::string_view text) {
    const std::vector<std::string> log = ui::DialogLogUtf8();
    return !log.empty() && log.back().find(text) != std::string::npos;
}

bool Statement(const std::vector<std::string>& words, std::string& error) {
    return ui::RunDialogStatement(words, error);
}

TEST_F(DriverTest, ModelessStatementActsAtOnceOnTheShownDialog) {
    CModelessDlg dlg;
    struct Step {
        std::vector<std::string> words;
        bool shownAfter;
        int applied;       // presses of 300 so far
        int numberApplied; // the field at the last press
        int number;        // the field after the statement
        const char* lastLog;
    } before[] = {
        // No window yet: nothing is touched.
        {{"modeless", "910", "300", "100=3"},
         false,
         0,
         0,
         7,
         "modeless 910 300 refused: dialog 910 is not shown"},
    };
    std::string error;
    for (const Step& s : before) {
        // Refused: the statement fails, naming the dialog.
        EXPECT_FALSE(Statement(s.words, error));
        EXPECT_EQ(error, s.lastLog);
        EXPECT_EQ(dlg.applied, s.applied);
        EXPECT_EQ(dlg.number, s.number);
        EXPECT_TRUE(LastLogHas(s.lastLog)) << s.lastLog;
    }

    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(dlg.Create()); // made once
    dlg.ShowWindow(true);
    EXPECT_TRUE(Logged("dialog 910 \"非模态\" created (modeless)"));
    EXPECT_TRUE(LastLogHas("dialog 910 shown: 100=7 102=abc"));

    const Step steps[] = {
        // The value typed is moved into the field before the button acts on it.
        {{"modeless", "910", "300", "100=21"}, true, 1, 21, 21, "dialog 910 300"},
        {{"modeless", "910", "set", "102=x"}, true, 1, 21, 21, "dialog 910 set 102=x"},
        {{"modeless", "910", "esc"}, false, 1, 21, 21, "dialog 910 esc"},
        {{"modeless", "910", "300"},
         false,
         1,
         21,
         21,
         "modeless 910 300 refused: dialog 910 is not shown"},
    };
    for (const Step& s : steps) {
        const bool refused = std::string_view(s.lastLog).find("refused") != std::string_view::npos;
        EXPECT_EQ(Statement(s.words, error), !refused) << error;
        EXPECT_EQ(dlg.IsWindowVisible(), s.shownAfter) << s.lastLog;
        EXPECT_EQ(dlg.applied, s.applied) << s.lastLog;
        EXPECT_EQ(dlg.numberApplied, s.numberApplied) << s.lastLog;
        EXPECT_EQ(dlg.number, s.number) << s.lastLog;
        EXPECT_TRUE(LastLogHas(s.lastLog)) << s.lastLog;
    }
    EXPECT_EQ(dlg.text, "x");

    // Enter moves the values and hides; a value that does not parse keeps the window shown.
    dlg.ShowWindow(true);
    const Step enter[] = {
        {{"modeless", "910", "enter", "100=abc"}, true, 1, 21, 21, "dialog 910 enter"},
        {{"modeless", "910", "enter", "100=5"}, false, 1, 21, 5, "dialog 910 enter"},
    };
    for (const Step& s : enter) {
        ASSERT_TRUE(Statement(s.words, error)) << error;
        EXPECT_EQ(dlg.IsWindowVisible(), s.shownAfter) << s.words[3];
        EXPECT_EQ(dlg.number, s.number) << s.words[3];
        EXPECT_TRUE(LastLogHas(s.lastLog)) << s.lastLog;
    }
    // The framework's message on "abc", once as it was typed and once on Enter.
    EXPECT_EQ(driver().Messages().size(), 2U);
    EXPECT_TRUE(Logged("dialog 910 hidden"));

    // The dialog's own close button hides it; the window stays for the next show.
    dlg.ShowWindow(true);
    ASSERT_TRUE(Statement({"modeless", "910", "301"}, error));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_TRUE(dlg.HasWindow());
    EXPECT_EQ(ui::CDialog::FindShownWindow(910), nullptr);

    dlg.ShowWindow(true);
    EXPECT_EQ(ui::CDialog::FindShownWindow(910), &dlg);
    dlg.DestroyWindow();
    EXPECT_TRUE(LastLogHas("dialog 910 destroyed"));
    EXPECT_FALSE(dlg.HasWindow());
    EXPECT_EQ(ui::CDialog::FindShownWindow(910), nullptr);
    // Destroyed, it can be made again.
    EXPECT_TRUE(dlg.Create());
}

TEST_F(DriverTest, EnterPressesTheDefaultButton) {
    CModelessDlg dlg(DefaultButtonTemplate());
    dlg.Create();
    dlg.ShowWindow(true);
    std::string error;
    ASSERT_TRUE(Statement({"modeless", "911", "enter", "100=12"}, error)) << error;
    EXPECT_EQ(dlg.applied, 1);
    EXPECT_EQ(dlg.numberApplied, 12);
    // The button applies and leaves the window shown: Enter is not the dialog's OK here.
    EXPECT_TRUE(dlg.IsWindowVisible());
}

TEST_F(DriverTest, ADialogObjectThatDiesLeavesTheShownWindows) {
    {
        CModelessDlg gone;
        gone.Create();
        gone.ShowWindow(true);
        ASSERT_EQ(ui::CDialog::FindShownWindow(910), &gone);
    }
    EXPECT_EQ(ui::CDialog::FindShownWindow(910), nullptr);
    std::string error;
    EXPECT_FALSE(Statement({"modeless", "910", "esc"}, error));
    EXPECT_EQ(error, "modeless 910 esc refused: dialog 910 is not shown");
    EXPECT_TRUE(LastLogHas("refused: dialog 910 is not shown"));
}

TEST_F(DriverTest, MalformedModelessStatements) {
    struct Case {
        std::vector<std::string> words;
        const char* error;
    } cases[] = {
        {{"modeless", "910"}, "modeless: expected: modeless ID"},
        {{"modeless", "x", "esc"}, "modeless: expected: modeless ID"},
        // "ok" and "cancel" are buttons a modeless dialog need not have: its keys are Enter, Esc.
        {{"modeless", "910", "ok"}, "modeless: unknown action \"ok\""},
        {{"dialog", "910", "set"}, "dialog: unknown action \"set\""},
        {{"modeless", "910", "esc", "100"}, "modeless: expected CONTROL=VALUE, got \"100\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Statement(c.words, error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    EXPECT_TRUE(ui::ScriptedDriver().Log().empty());
}

} // namespace
} // namespace uitest
