// Data exchange: number parsing and formatting as the fields show them, radio groups, drop lists,
// range checks and the failure that stops an exchange at the failing field.
#include "uitest.h"

namespace uitest {

// Supplies the dialog template that the dialog tests share and checks how values pass between a
// dialog's members and its controls. The text tests call the formatting and parsing functions
// directly. The others run OnInitDialog to put the members into the controls, change some control
// text and fetch it back with UpdateData(true). OnInitDialog has to come first, or there would be
// nothing shown to edit.
const ui::DialogTemplate& TestTemplate() {
    using K = ui::ControlKind;
    // CS_GROUP on 104 opens the radio group that 105 and 106 continue. The disabled 108 and the
    // hidden 109 serve as controls that refuse a scripted change.
    static const ui::DialogTemplate t{900,
                                      "测试",
                                      "宋体",
                                      9,
                                      100,
                                      100,
                                      0,
                                      {{100, K::EDIT, ""},
                                       {101, K::EDIT, ""},
                                       {102, K::EDIT, ""},
                                       {103, K::CHECKBOX, "选"},
                                       {104, K::RADIO, "甲", ui::CS_GROUP},
                                       {105, K::RADIO, "乙"},
                                       {106, K::RADIO, "丙"},
                                       {107, K::DROPLIST, "", 0, {"#0", "#1", "自定义"}},
                                       {108, K::CHECKBOX, "禁", ui::CS_DISABLED},
                                       {109, K::EDIT, "", ui::CS_HIDDEN},
                                       {1, K::BUTTON, "确定"},
                                       {2, K::BUTTON, "取消"}}};
    return t;
}

namespace {

TEST(FieldText, RealsShowSixSignificantDigits) {
    const struct {
        double value;
        const char* shown;
    } cases[] = {{0.3F, "0.3"},          {100.0, "100"}, {1234567.0, "1.23457e+06"},
                 {0.000125, "0.000125"}, {-2.5, "-2.5"}, {1.0 / 3.0, "0.333333"},
                 {123456.4, "123456"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ui::FormatReal(c.value), c.shown) << c.value;
    }
}

TEST(FieldText, WholeTextMustParse) {
    const struct {
        const char* text;
        bool isInt;
        bool isReal;
    } cases[] = {{"12", true, true},          {" 12 ", true, true},  {"+5", true, true},
                 {"-3", true, true},          {"12a", false, false}, {"", false, false},
                 {"1.5", false, true},        {".5", false, true},   {"1e3", false, true},
                 {"abc", false, false},       {"inf", false, false}, {"1e99", false, false},
                 {"99999999999", false, true}};
    for (const auto& c : cases) {
        int i = -1;
        float f = -1.0F;
        EXPECT_EQ(ui::ParseInt(c.text, i), c.isInt) << c.text;
        EXPECT_EQ(ui::ParseReal(c.text, f), c.isReal) << c.text;
    }
}

TEST_F(DriverTest, ValuesAreShownInTheirControls) {
    CTestDlg dlg;
    dlg.real = 0.3F;
    // A radio value counts buttons from the start of the group, so 2 checks 106, the third.
    dlg.radio = 2;
    dlg.choice = 2;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GetDlgItem(100)->GetWindowText(), "7");
    EXPECT_EQ(dlg.GetDlgItem(101)->GetWindowText(), "0.3");
    EXPECT_EQ(dlg.GetDlgItem(102)->GetWindowText(), "abc");
    EXPECT_EQ(dlg.GetDlgItem(104)->GetCheck(), 0);
    EXPECT_EQ(dlg.GetDlgItem(106)->GetCheck(), 1);
    EXPECT_EQ(dlg.GetDlgItem(107)->ShownValue(), "自定义");
}

TEST_F(DriverTest, RadioGroupWithoutChoiceAndListOutOfRange) {
    CTestDlg dlg;
    dlg.radio = 5;  // no such button
    dlg.choice = 9; // no such item
    dlg.OnInitDialog();
    for (int id : {104, 105, 106}) {
        EXPECT_EQ(dlg.GetDlgItem(id)->GetCheck(), 0);
    }
    EXPECT_EQ(dlg.GetDlgItem(107)->GetCurSel(), -1);
    // Fetching back does not restore 5 and 9: with nothing checked or selected, both members
    // become -1.
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.radio, -1);
    EXPECT_EQ(dlg.choice, -1);
}

TEST_F(DriverTest, FailedExchangeStopsAtTheField) {
    CTestDlg dlg;
    dlg.OnInitDialog();
    dlg.GetDlgItem(100)->SetWindowText("42");
    dlg.GetDlgItem(101)->SetWindowText("x");
    dlg.GetDlgItem(102)->SetWindowText("new");
    // Fields are exchanged in the order 100, 101, 102, so the bad text in 101 splits them into
    // done, failed and untouched.
    EXPECT_FALSE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.number, 42);  // before the failing field
    EXPECT_EQ(dlg.real, 0.5F);  // the failing field keeps its value
    EXPECT_EQ(dlg.text, "abc"); // after it: not exchanged
    // One failure gives one message, as the exchange ends there.
    ASSERT_EQ(driver().Messages().size(), 1U);
    EXPECT_EQ(driver().Messages()[0], ui::ParseRealMessage());
}

TEST_F(DriverTest, RangeCheckRefusesAndReports) {
    CTestDlg dlg;
    dlg.OnInitDialog();
    // This text parses as a real but exceeds the range 0 to 1, so the message is the range's and
    // not the parser's.
    dlg.GetDlgItem(101)->SetWindowText("1.5");
    EXPECT_FALSE(dlg.UpdateData(true));
    ASSERT_EQ(driver().Messages().size(), 1U);
    EXPECT_EQ(driver().Messages()[0], ui::RangeMessage(0.0F, 1.0F));
    // The upper bound itself is allowed.
    dlg.GetDlgItem(101)->SetWindowText("1");
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.real, 1.0F);
}

} // namespace
} // namespace uitest
