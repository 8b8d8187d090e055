// The single-item bar dialog (2011) through its runners: the caption line by kind and kept from
// the previous run for any other kind, upper case on "确定" that leaves double-byte characters
// alone, the text back whole within the caller's field, and nothing back after "取消".
#include "annotationtest.h"

#include "annotation/editors/bardialogs.h"
#include "cadhost/headless.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class RebarItemDialog : public StoreTest {
protected:
    // Runs the dialog on the text with the kind; typed (if any) replaces the text before the
    // action. The field is the text and its NUL in a field of fieldLen bytes.
    static std::string Run(const std::string& text, int kind, const char* action,
                           std::optional<std::string> typed, int& ok, int fieldLen = 80) {
        ui::DialogAnswer a{2011, action, {}};
        if (typed)
            a.values.emplace_back("1006", *typed);
        ui::ScriptedDriver().QueueDialog(a);
        std::vector<char> field(static_cast<std::size_t>(fieldLen), 'x');
        text.copy(field.data(), text.size());
        field[text.size()] = '\0';
        ok = -1;
        RUNREBARITEMDLG(field.data(), 80, kind, ok, fieldLen);
        return {field.data(), field.size()};
    }
};

TEST_F(RebarItemDialog, CaptionLineByKindAndKeptForOtherKinds) {
    struct Case {
        int kind;
        const char* caption;
    } cases[] = {
        {1, "箍 筋"},
        {2, "梁顶跨中钢筋"},
        {3, "腰筋、拉结筋"},
        {4, "左侧支座钢筋"},
        {5, "梁底部跨中钢筋"},
        {6, "右侧支座钢筋"},
        {7, "连梁开始处附加箍筋"},
        {8, "连梁结尾处附加箍筋"},
        {9, "跨中的附加箍筋"},
        // Any other kind shows the caption line of the run before.
        {10, "跨中的附加箍筋"},
        {0, "跨中的附加箍筋"},
        {2, "梁顶跨中钢筋"},
        {-1, "梁顶跨中钢筋"},
    };
    for (const Case& c : cases) {
        int ok = 0;
        Run("4C25", c.kind, "cancel", std::nullopt, ok);
        EXPECT_EQ(g_RebarItemDlg.captionLine, c.caption) << c.kind;
        EXPECT_EQ(g_RebarItemDlg.GetDlgItem(1042)->GetWindowText(), c.caption) << c.kind;
    }
}

TEST_F(RebarItemDialog, AcceptedTextComesBackInUpperCase) {
    struct Case {
        const char* what;
        std::string text;
        const char* action;
        std::optional<std::string> typed;
        int fieldLen;
        int ok;
        std::string field; // up to and with the NUL
    } cases[] = {
        {"typed in lower case", "A8-200(4)", "ok", "a8-100(4)", 80, 1,
         std::string("A8-100(4)\0", 10)},
        {"accepted as shown", "4b25+2c22", "ok", std::nullopt, 80, 1,
         std::string("4B25+2C22\0", 10)},
        // The trail bytes "a" and "@" of a double-byte character stay; a lone "a" after a grade
        // byte does not belong to it.
        {"double-byte characters", "", "ok", "\260a\260@a\203a", 80, 1,
         std::string("\260a\260@A\203A\0", 8)},
        {"an empty text", "4C25", "ok", "", 80, 1, std::string("\0", 1)},
        // Cut to the field less its NUL.
        {"a longer text than the field", "4C25", "ok", "4c25+2c22", 8, 1,
         std::string("4C25+2C\0", 8)},
        {"cancelled", "4C25", "cancel", "a8-100", 80, 0, std::string("4C25\0", 5)},
    };
    for (const Case& c : cases) {
        int ok = -1;
        const std::string field = Run(c.text, 4, c.action, c.typed, ok, c.fieldLen);
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(field.substr(0, c.field.size()), c.field) << c.what;
        // The dialog showed the caller's text.
        ASSERT_FALSE(ui::ScriptedDriver().Records().empty());
        EXPECT_EQ(ui::ScriptedDriver().Records().back().Shown("1006")->value, c.text) << c.what;
    }
}

TEST_F(RebarItemDialog, OnTheEditorsFieldOfTheirSize) {
    ui::ScriptedDriver().QueueDialog({2011, "ok", {{"1006", "n6c16;la8-400"}}});
    std::vector<char> field(8192, ' ');
    field[0] = '\0';
    EXPECT_EQ(ICALLDLG1(3, field.data(), 0, static_cast<int>(field.size())), 1);
    EXPECT_EQ(std::string(field.data()), "N6C16;LA8-400");
    EXPECT_EQ(g_RebarItemDlg.captionLine, "腰筋、拉结筋");
    ui::ScriptedDriver().QueueDialog({2011, "cancel", {{"1006", "x"}}});
    EXPECT_EQ(ICALLDLG1(3, field.data(), 0, static_cast<int>(field.size())), 0);
    EXPECT_EQ(std::string(field.data()), "N6C16;LA8-400");
}

// The four numbers sit in hidden edits that no script can type into: this driver stands for a
// program that does, recording what the dialog showed and then ending it.
class NumberTypingDriver final : public ui::CDialogDriver {
public:
    std::vector<std::string> typed; // counts, diameter, spacing, legs in edits 1038..1041
    std::string text;               // into edit 1006
    int result = ui::IDOK;
    std::vector<std::string> shown;
    int RunModal(ui::CDialog& dlg) override {
        dlg.OnInitDialog();
        shown.clear();
        for (int id : {1038, 1039, 1040, 1041, 1006})
            shown.push_back(dlg.GetDlgItem(id)->GetWindowText());
        for (std::size_t k = 0; k < typed.size(); ++k)
            dlg.GetDlgItem(1038 + static_cast<int>(k))->SetWindowText(typed[k]);
        dlg.GetDlgItem(1006)->SetWindowText(text);
        if (result == ui::IDOK)
            dlg.OnOK();
        else
            dlg.OnCancel();
        return dlg.Result();
    }
    int RunMessageBox(std::string_view t, std::string_view c, unsigned type) override {
        return ui::ScriptedDriver().RunMessageBox(t, c, type);
    }
    bool RunFileDialog(const ui::FileDialogRequest&, std::string&) override { return false; }
};

TEST_F(RebarItemDialog, WithTheFourNumbersInAndOut) {
    struct Case {
        const char* what;
        int result;
        std::string typedText;
        int ok;
        std::vector<int> numbers; // count, diameter, spacing, legs afterwards
        std::string field;
        bool refused; // with the message on the prompt line
    } cases[] = {
        {"accepted", ui::IDOK, "a10-100(4)", 1, {6, 10, 100, 4}, "A10-100(4)", false},
        {"cancelled", ui::IDCANCEL, "a10-100(4)", 0, {12, 8, 200, 2}, "A8-200(2)", false},
        // 40 characters: more than the notation reads; nothing comes back.
        {"a text too long",
         ui::IDOK,
         "4b25+4b25+4b25+4b25+4b25+4b25+4b25+4b225",
         0,
         {12, 8, 200, 2},
         "A8-200(2)",
         true},
        {"39 characters",
         ui::IDOK,
         "4b25+4b25+4b25+4b25+4b25+4b25+4b25+4b25",
         1,
         {6, 10, 100, 4},
         "4B25+4B25+4B25+4B25+4B25+4B25+4B25+4B25",
         false},
    };
    cadhost::CHeadlessHost host;
    const ScopedHost useHost(&host);
    NumberTypingDriver driver;
    ui::SetCurrentDriver(&driver);
    for (const Case& c : cases) {
        driver.typed = {"6", "10", "100", "4"};
        driver.text = c.typedText;
        driver.result = c.result;
        int count = 12, diameter = 8, spacing = 200, legs = 2;
        char field[80] = "A8-200(2)";
        EXPECT_EQ(ICALLDLG(1, field, 0, count, diameter, spacing, legs, 80), c.ok) << c.what;
        // The dialog showed the caller's numbers and text.
        EXPECT_EQ(driver.shown, (std::vector<std::string>{"12", "8", "200", "2", "A8-200(2)"}))
            << c.what;
        EXPECT_EQ((std::vector<int>{count, diameter, spacing, legs}), c.numbers) << c.what;
        EXPECT_EQ(std::string(field), c.field) << c.what;
        EXPECT_EQ(g_RebarItemDlg.captionLine, "箍 筋") << c.what;
        const auto& prompts = host.Prompts();
        const bool refused =
            !prompts.empty() && prompts.back().rfind("钢筋文字超过39个字符, 没有修改", 0) == 0;
        EXPECT_EQ(refused, c.refused) << c.what;
        host.ClearMessages();
    }
    ui::SetCurrentDriver(nullptr);
}

} // namespace
