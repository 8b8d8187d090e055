// The script statements: their forms, their errors, and UTF-8 values reaching the controls as GBK.
#include "uitest.h"

#include <string>

namespace uitest {
namespace {

std::string Utf8(const char8_t* s) {
    return reinterpret_cast<const char*>(s);
}

bool RunStatement(const std::vector<std::string>& words, std::string* errorOut = nullptr) {
    std::string error;
    const bool ok = ui::RunDialogStatement(words, error);
    if (errorOut != nullptr) {
        *errorOut = error;
    }
    return ok;
}

TEST_F(DriverTest, DialogStatementAnswersTheDialog) {
    ASSERT_TRUE(RunStatement(
        {"dialog", "900", "ok", "100=21", "102=" + Utf8(u8"图名"), "107=" + Utf8(u8"自定义")}));
    ASSERT_TRUE(RunStatement({"msgbox", "no"}));
    CTestDlg dlg;
    ASSERT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(dlg.number, 21);
    EXPECT_EQ(dlg.text, "图名"); // GBK: the tests compile their literals as the module does
    EXPECT_EQ(dlg.choice, 2);
    EXPECT_EQ(ui::MessageBox("继续?", ui::MB_YESNO), ui::IDNO);
    const std::vector<std::string> log = ui::DialogLogUtf8();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find(Utf8(u8"测试")), std::string::npos);
}

TEST_F(DriverTest, FileStatement) {
    ASSERT_TRUE(RunStatement({"file", Utf8(u8"图/PM1.T")}));
    ASSERT_TRUE(RunStatement({"file", "cancel"}));
    ui::CFileDialog open(true, "T", "", 0, "");
    ASSERT_EQ(open.DoModal(), ui::IDOK);
    EXPECT_EQ(open.GetPathName(), "图/PM1.T");
    EXPECT_EQ(open.DoModal(), ui::IDCANCEL);
}

TEST_F(DriverTest, MalformedStatementsAreRefused) {
    const std::vector<std::vector<std::string>> bad = {
        {"dialog"},
        {"dialog", "x", "ok"},
        {"dialog", "900"},
        {"dialog", "900", "push"},
        {"dialog", "900", "ok", "100"},
        {"dialog", "900", "ok", "=5"},
        {"msgbox"},
        {"msgbox", "maybe"},
        {"msgbox", "yes", "no"},
        {"file"},
        {"draw", "line"},
        {},
    };
    for (const auto& words : bad) {
        std::string error;
        EXPECT_FALSE(RunStatement(words, &error)) << (words.empty() ? "" : words[0]);
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(driver().Pending(), 0U);
    EXPECT_TRUE(ui::IsDialogStatement({"msgbox", "yes"}));
    EXPECT_FALSE(ui::IsDialogStatement({"pick", "1", "2"}));
    EXPECT_NE(ui::DialogStatementHelp().find("dialog ID"), std::string::npos);
}

} // namespace
} // namespace uitest

namespace uitest {
namespace {

// Counts the focus losses of each control.
class CFocusDlg final : public CTestDlg {
public:
    std::vector<int> lost;
    void OnNotify(int id, const ui::Notification& n) override {
        if (n.code == ui::Notify::KILLFOCUS)
            lost.push_back(id);
    }
};

TEST_F(DriverTest, FocusStatementTellsTheControlThatLosesIt) {
    for (const char* id : {"100", "102", "102", "109", "101"})
        ASSERT_TRUE(RunStatement({"dialog", "900", "focus", id}));
    ASSERT_TRUE(RunStatement({"dialog", "900", "ok"}));
    CFocusDlg dlg;
    ASSERT_EQ(dlg.DoModal(), ui::IDOK);
    // The first focus takes it from nothing; focusing the holder again tells nobody; a hidden
    // control (109) is refused and keeps the focus where it was.
    EXPECT_EQ(dlg.lost, (std::vector<int>{100, 102}));
    EXPECT_EQ(dlg.GetFocusId(), 101);
    EXPECT_TRUE(Logged("focus 109 refused: control hidden"));
}

} // namespace
} // namespace uitest
