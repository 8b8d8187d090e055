// The block dialogs: the runners' values in and out, the warnings and questions that keep a
// dialog open with the focus on the control to correct, the action codes of the buttons, and
// the host calls of the two previews.
#include "settings/blockdlgs.h"

#include "cadhost/calllog.h"
#include "hostguard.h"
#include "resources/bitmaps.h"
#include "resources/dialogs.h"
#include "testpaths.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace bd = res::blockdefine;
namespace bi = res::blockinsert;

// Runs each dialog through a test's steps (as the user acts on it) and answers message boxes
// from a queue (none queued: OK), keeping what was shown.
class StepDriver final : public ui::CDialogDriver {
public:
    // Runs between OnInitDialog and the closing cancel. The fixture keeps one driver for a whole
    // test, so the steps stay in place for each further Run until a test assigns new ones.
    std::function<void(ui::CDialog&)> steps;
    // Taken from the front, one per message box. Answers a dialog did not use up stay queued for
    // the next one, so a loop over cases must refill the queue, not add to it.
    std::deque<int> answers;
    std::vector<std::string> boxes; // "caption|text"
    // Filled together with boxes, so entry i belongs to box i until a test clears boxes alone;
    // after that only the last entries still match.
    std::vector<unsigned> boxTypes;
    // Counts the dialogs opened. A runner that refuses its arguments gives action 0 just as a
    // cancel does; a count of 0 tells the two apart.
    int dialogs = 0;

    int RunModal(ui::CDialog& dlg) override {
        ++dialogs;
        dlg.OnInitDialog();
        if (steps)
            steps(dlg);
        // Steps may leave the dialog open. It is cancelled here so that the runner gets a result
        // and returns; an action of 0 after such steps comes from this cancel.
        if (!dlg.IsEnded())
            dlg.OnCancel();
        return dlg.Result();
    }
    int RunMessageBox(std::string_view text, std::string_view caption, unsigned type) override {
        boxes.push_back(std::string(caption) + "|" + std::string(text));
        boxTypes.push_back(type);
        if (answers.empty())
            return ui::IDOK;
        // Copied before pop_front, which destroys the element that front() refers to.
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    bool RunFileDialog(const ui::FileDialogRequest&, std::string&) override { return false; }
};

class BlockDialogs : public ::testing::Test {
protected:
    void SetUp() override { ui::SetCurrentDriver(&driver_); }
    // The driver is registered by plain pointer, so it is taken back before the fixture and its
    // driver_ are destroyed.
    void TearDown() override { ui::SetCurrentDriver(nullptr); }
    StepDriver driver_;
    cadhost::CCallLogHost log_;
    // Declared after log_, whose address it takes: members are destroyed in reverse order, so the
    // scope ends while the log host still exists.
    ScopedHost use_{&log_};
};

// The id must be a control of this dialog: the pointer from GetDlgItem is used without a null
// test.
std::string Text(ui::CDialog& dlg, int id) {
    return dlg.GetDlgItem(id)->GetWindowText();
}

// ---- 2005

struct DefineArgs {
    std::vector<int> numbers{3, 12, 40};
    float base[3] = {1.0F, 2.0F, 3.0F};
    // 9999 stands for "no number": the dialog then opens with an empty field and no current entry,
    // and the value stays as it is when no block number is given.
    int number = 9999;
    int selected = 2;
    // Starts at a value no test expects back, so an expected 0 proves that the runner wrote the
    // action itself.
    int action = -1;
    // The runner writes base, number and action in place, so a test sets the members before this
    // call and reads the results from the same members after it.
    void Run() {
        const int count = static_cast<int>(numbers.size());
        RUNBLOCKDEFINEDLG(count, numbers.data(), base, number, selected, 0, 300.0F, 200.0F, 10.0F,
                          20.0F, action);
    }
};

TEST_F(BlockDialogs, DefineWithoutANumberShowsAnEmptyFieldAndOkWarns) {
    DefineArgs a;
    driver_.steps = [](ui::CDialog& dlg) {
        EXPECT_EQ(Text(dlg, bd::NUMBER), "");
        EXPECT_EQ(dlg.GetDlgItem(bd::NUMBER)->GetCurSel(), -1);
        EXPECT_EQ(dlg.GetDlgItem(bd::NUMBER)->Items(), (std::vector<std::string>{"3", "12", "40"}));
        EXPECT_EQ(dlg.GetDlgItem(bd::PICK_POINT)->GetIcon(), 143);
        EXPECT_EQ(dlg.GetDlgItem(bd::SELECT)->GetIcon(), 144);
        // Two entities are selected by default, so the empty number field is what OK objects to
        // here.
        dlg.UserPress(ui::IDOK);
        EXPECT_FALSE(dlg.IsEnded());
        EXPECT_EQ(dlg.GetFocusId(), bd::NUMBER);
    };
    a.Run();
    EXPECT_EQ(driver_.boxes, (std::vector<std::string>{"警告:|没有定义图块号,请输入!!!"}));
    EXPECT_EQ(a.action, 0); // cancelled at the end: nothing written
    EXPECT_EQ(a.number, 9999);
    EXPECT_FLOAT_EQ(a.base[0], 1.0F);
}

// The pick buttons' icons are pictures of their own, 32 x 32, their corners see-through.
TEST(BlockDialogIcons, PickAPointAndSelectEntities) {
    const std::uint32_t black = ui::RGB(0, 0, 0), blue = ui::RGB(0, 0, 160),
                        red = ui::RGB(200, 0, 0), white = ui::RGB(255, 255, 255);
    // Stands for the see-through mask colour.
    constexpr std::uint32_t clear = 0xFF000000U;
    struct Pixel {
        int x, y;
        std::uint32_t colour;
    };
    struct Case {
        int id;
        std::vector<Pixel> pixels;
    };
    const std::vector<Case> cases = {
        // Cross hairs through a blue pick box round a red point.
        {143, {{15, 15, red}, {2, 15, black}, {15, 29, black}, {11, 11, blue}, {13, 15, clear}}},
        // A dashed blue window, a line in it and the pointer's white body.
        {144, {{4, 3, blue}, {6, 3, clear}, {22, 6, black}, {18, 15, black}, {20, 18, white}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const ui::CIcon& icon = res::LoadIcon(c.id);
        EXPECT_EQ(icon.id, c.id);
        EXPECT_EQ(icon.image.width, 32);
        EXPECT_EQ(icon.image.height, 32);
        for (const Pixel& p : c.pixels) {
            // The mask colour is known only once the icon is loaded, so the table holds a marker
            // that is exchanged for icon.mask at the comparison.
            EXPECT_EQ(icon.image.GetPixel(p.x, p.y), p.colour == clear ? icon.mask : p.colour)
                << p.x << "," << p.y;
        }
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{31, 0}, std::pair{0, 31}})
            EXPECT_EQ(icon.image.GetPixel(x, y), icon.mask);
    }
    // The id just after the two icons has no picture: loading it gives an empty icon to test for.
    EXPECT_TRUE(res::LoadIcon(145).IsEmpty());
}

// The define dialog's window: each pick button shows its icon in its middle instead of a
// caption, the other buttons their captions. The picture goes where SORVEL_DEMO_OUT says (the
// demo) or to the build's test output.
TEST_F(BlockDialogs, TheDefineDialogsWindowShowsTheIconsOnThePickButtons) {
    DefineArgs a;
    a.number = 12;
    std::vector<std::string> images;
    driver_.steps = [&images](ui::CDialog& dlg) {
        // The preview tests below give 1.5 pixels across and 2 down per dialog unit (58 x 58 units
        // are 87 x 116 pixels), so 192 x 133 units make a window of 288 x 266 pixels.
        const ui::CRect size = ui::MapDialogUnits(192, 133);
        ui::CDC window(size.right, size.bottom);
        dlg.PaintWindow(window);
        // Keeps the bitmap calls alone, each cut off before its mask colour, so the comparison
        // rests on icon id, size and position. A line without " mask" would be kept whole, as find
        // then gives npos.
        for (const std::string& line : window.Log())
            if (line.starts_with("Bitmap"))
                images.push_back(line.substr(0, line.find(" mask")));
        const char* out = std::getenv("SORVEL_DEMO_OUT");
        const std::filesystem::path folder = out != nullptr
                                                 ? std::filesystem::path(out)
                                                 : testpaths::BinDir() / ".." / "test-output";
        // The folder has to exist before the picture is saved into it; the call does nothing when
        // it is already there.
        std::filesystem::create_directories(folder);
        std::string error;
        EXPECT_TRUE(window.SavePng((folder / "blockdefine.png").string(), error)) << error;
    };
    // An icon of 32 x 32 leaves 36 - 32 = 4 pixels across and 40 - 32 = 8 down, half on each side:
    // 60 + 2 = 62 and 48 + 4 = 52 for the first button, 69 + 2 = 71 and 220 + 4 = 224 for the
    // second.
    a.Run();
    // Button 1010 at (60, 48), 36 x 40 pixels; button 1011 at (69, 220): the icons centred.
    EXPECT_EQ(images, (std::vector<std::string>{"Bitmap 143 0 0 32 32 62 52",
                                                "Bitmap 144 0 0 32 32 71 224"}));
}

struct NumberCase {
    const char* typed;
    bool warns;
};
// A sign or a leading blank is refused as a letter is. The empty text passes when the field is
// left, although OK refuses it in the test above.
const NumberCase kNumberCases[] = {
    {"1a", true}, {"12", false},        {"", false},          {" 7", true},
    {"-3", true}, {"123456789", false}, {"1234567890", true}, // past nine digits no whole number
                                                              // holds it
};

TEST_F(BlockDialogs, LeavingTheNumberFieldChecksItIsAWholeNumber) {
    for (const NumberCase& c : kNumberCases) {
        SCOPED_TRACE(c.typed);
        // The driver outlives each case, so the warning of an earlier case would otherwise be
        // counted again.
        driver_.boxes.clear();
        DefineArgs a;
        a.number = 12;
        driver_.steps = [&c](ui::CDialog& dlg) {
            // The driver hands over the base class. The cast holds because these steps run only
            // for the define dialog's runner; with another dialog it would be undefined behaviour.
            auto& d = static_cast<settings::CBlockDefineDlg&>(dlg);
            EXPECT_EQ(d.index, 1);
            // The check runs on leaving the field, so the focus must be in it before the text is
            // set and then move on to another control.
            dlg.UserFocus(bd::NUMBER);
            dlg.UserSetText(bd::NUMBER, c.typed);
            dlg.UserFocus(bd::BASE_X);
            EXPECT_EQ(Text(dlg, bd::NUMBER), c.warns ? "" : c.typed);
            // A text that passes leaves the index at the preset entry, even "" or "123456789",
            // which are not in the list; a refused one sets it to -1.
            EXPECT_EQ(d.index, c.warns ? -1 : 1);
            EXPECT_EQ(dlg.GetFocusId(), c.warns ? bd::NUMBER : bd::BASE_X);
        };
        a.Run();
        const std::vector<std::string> warned{"警告:|图块号必须为整型数,请重输!!"};
        EXPECT_EQ(driver_.boxes, c.warns ? warned : std::vector<std::string>{});
    }
}

TEST_F(BlockDialogs, DefiningAnExistingNumberAsksFirst) {
    DefineArgs a;
    a.number = 12;
    // The first OK is answered No and must leave the dialog open, the second is answered Yes and
    // closes it.
    driver_.answers = {ui::IDNO, ui::IDYES};
    driver_.steps = [](ui::CDialog& dlg) {
        dlg.UserPress(ui::IDOK);
        EXPECT_FALSE(dlg.IsEnded());
        EXPECT_EQ(dlg.GetFocusId(), bd::NUMBER);
        // Edited between the two presses: the runner must hand back the value as it stands at the
        // OK that closes the dialog.
        dlg.UserSetText(bd::BASE_Y, "7.5");
        dlg.UserPress(ui::IDOK);
        EXPECT_TRUE(dlg.IsEnded());
    };
    a.Run();
    const std::vector<std::string> asked(2, "图块定义:|12图块已定义，是否重复定义此块?");
    EXPECT_EQ(driver_.boxes, asked);
    // The type also carries icon bits, so the mask picks out the button set before it is compared.
    EXPECT_EQ(driver_.boxTypes[0] & ui::MB_TYPEMASK, ui::MB_YESNO);
    EXPECT_EQ(a.action, 1);
    EXPECT_EQ(a.number, 12);
    EXPECT_FLOAT_EQ(a.base[1], 7.5F);
}

TEST_F(BlockDialogs, PickingTheBasePointNeedsSelectedEntities) {
    DefineArgs a;
    a.selected = 0;
    driver_.steps = [](ui::CDialog& dlg) {
        dlg.UserPress(bd::PICK_POINT);
        EXPECT_FALSE(dlg.IsEnded());
        EXPECT_EQ(dlg.GetFocusId(), bd::SELECT);
        // With a number given, the unselected entities are the one remaining reason for OK to be
        // refused.
        dlg.UserSetText(bd::NUMBER, "55");
        dlg.UserPress(ui::IDOK); // no entities either
        EXPECT_FALSE(dlg.IsEnded());
        // Selecting is the way out of the warning, so this button needs no entities. It ends the
        // dialog with action 3 and hands back the number typed so far, 55.
        dlg.UserPress(bd::SELECT);
    };
    a.Run();
    const std::vector<std::string> warned(2, "警告:|没有选择构成图块的图素,请选择!!!");
    EXPECT_EQ(driver_.boxes, warned);
    EXPECT_EQ(a.action, 3);
    EXPECT_EQ(a.number, 55);

    DefineArgs c; // a text that is no whole number gives no block
    driver_.boxes.clear();
    driver_.steps = [](ui::CDialog& dlg) {
        dlg.UserSetText(bd::NUMBER, "7x");
        dlg.UserPress(bd::SELECT);
    };
    c.Run();
    EXPECT_EQ(c.action, 3);
    EXPECT_EQ(c.number, 9999);

    DefineArgs b; // with entities: the base point is picked next
    driver_.boxes.clear();
    driver_.steps = [](ui::CDialog& dlg) { dlg.UserPress(bd::PICK_POINT); };
    b.Run();
    EXPECT_TRUE(driver_.boxes.empty());
    EXPECT_EQ(b.action, 2);
    EXPECT_EQ(b.number, 9999);
}

// OK makes the same check as leaving the field, with the same warning and the field emptied, so a
// text cannot slip past by pressing OK straight away.
TEST_F(BlockDialogs, ANumberOfTenDigitsIsRefusedOnOk) {
    DefineArgs a;
    driver_.steps = [](ui::CDialog& dlg) {
        dlg.UserSetText(bd::NUMBER, "1234567890");
        dlg.UserPress(ui::IDOK);
        EXPECT_FALSE(dlg.IsEnded());
        EXPECT_EQ(Text(dlg, bd::NUMBER), "");
    };
    a.Run();
    EXPECT_EQ(driver_.boxes, (std::vector<std::string>{"警告:|图块号必须为整型数,请重输!!"}));
    EXPECT_EQ(a.action, 0);
}

TEST_F(BlockDialogs, TheLastPositionOfTheNumberIsTheCurrentEntry) {
    DefineArgs a;
    // 12 stands at positions 0 and 2; the later one must become the current entry.
    a.numbers = {12, 5, 12, 7};
    a.number = 12;
    driver_.steps = [](ui::CDialog& dlg) {
        EXPECT_EQ(dlg.GetDlgItem(bd::NUMBER)->GetCurSel(), 2);
        EXPECT_EQ(Text(dlg, bd::NUMBER), "12");
    };
    a.Run();
}

TEST_F(BlockDialogs, TooManyNumbersAreRefusedUnread) {
    // The array really holds 2001 entries, so it is the count itself that is refused and not a
    // lack of data behind it.
    std::vector<int> numbers(2001, 1);
    float base[3] = {};
    int number = 1, action = -1;
    const int count = 2001;
    RUNBLOCKDEFINEDLG(count, numbers.data(), base, number, 1, 0, 1.0F, 1.0F, 0.0F, 0.0F, action);
    EXPECT_EQ(action, 0);
    EXPECT_EQ(driver_.dialogs, 0);
}

// ---- 2014

struct InsertArgs {
    std::vector<int> numbers{3, 12, 40};
    float point[3] = {5.0F, 6.0F, 7.0F};
    // Position in numbers counted from 0, so 1 means block 12. The runner hands back both the
    // position and the block number found there.
    int index = 1;
    int number = 0;
    float scale[3] = {2.0F, 3.0F, 4.0F};
    float angle = 30.0F;
    int action = -1;
    int pointOnScreen = 0, angleOnScreen = 0, uniform = 0, explode = 0;
    void Run() {
        const int count = static_cast<int>(numbers.size());
        RUNBLOCKINSERTDLG(count, numbers.data(), point, index, number, scale, angle, action,
                          pointOnScreen, angleOnScreen, uniform, explode);
    }
};

TEST_F(BlockDialogs, InsertReturnsTheChosenBlockAndItsPlacement) {
    InsertArgs a;
    driver_.steps = [](ui::CDialog& dlg) {
        EXPECT_EQ(dlg.GetDlgItem(bi::NUMBER)->GetCurSel(), 1);
        EXPECT_EQ(Text(dlg, bi::POINT_X), "0"); // the runner does not preset the point
        EXPECT_FALSE(dlg.GetDlgItem(bi::EXPLODE)->IsWindowVisible());
        dlg.UserSelect(bi::NUMBER, "40");
        dlg.UserSetText(bi::POINT_X, "100");
        dlg.UserSetText(bi::ANGLE, "45");
        dlg.UserPress(ui::IDOK);
    };
    a.Run();
    EXPECT_EQ(a.action, 1);
    EXPECT_EQ(a.index, 2);
    EXPECT_EQ(a.number, 40);
    EXPECT_FLOAT_EQ(a.point[0], 100.0F);
    // Y was not typed, so the dialog's own 0 comes back and replaces the caller's 6. The scale and
    // angle are preset from the caller, which is why the untouched Y scale is still 3.
    EXPECT_FLOAT_EQ(a.point[1], 0.0F);
    EXPECT_FLOAT_EQ(a.scale[1], 3.0F);
    EXPECT_FLOAT_EQ(a.angle, 45.0F);
}

TEST_F(BlockDialogs, UniformScaleAndPointOnScreen) {
    InsertArgs a;
    a.uniform = 1;
    a.pointOnScreen = 1;
    driver_.steps = [](ui::CDialog& dlg) {
        EXPECT_FALSE(dlg.GetDlgItem(bi::SCALE_Y)->IsWindowEnabled());
        EXPECT_FALSE(dlg.GetDlgItem(bi::POINT_X)->IsWindowEnabled());
        EXPECT_TRUE(dlg.GetDlgItem(bi::ANGLE)->IsWindowEnabled());
        dlg.UserSetText(bi::SCALE_X, "2.5");
        dlg.UserPress(ui::IDOK);
    };
    a.Run();
    // Under uniform scale the X value is handed back for all three axes, replacing the caller's 3
    // and 4.
    for (const float s : a.scale)
        EXPECT_FLOAT_EQ(s, 2.5F);
    // With the point to be picked on screen, the disabled fields are not returned; each coordinate
    // is -9999 instead.
    for (const float p : a.point)
        EXPECT_FLOAT_EQ(p, -9999.0F);
}

TEST_F(BlockDialogs, TheBoxesEnableTheFieldsTheyGovern) {
    InsertArgs a;
    driver_.steps = [](ui::CDialog& dlg) {
        dlg.UserSetCheck(bi::ANGLE_ON_SCREEN, 1);
        EXPECT_FALSE(dlg.GetDlgItem(bi::ANGLE)->IsWindowEnabled());
        dlg.UserSetCheck(bi::UNIFORM, 1);
        EXPECT_FALSE(dlg.GetDlgItem(bi::SCALE_Z)->IsWindowEnabled());
        // Switching the box off again must enable the field, so the state follows each change of
        // the box and not just the one at opening.
        dlg.UserSetCheck(bi::UNIFORM, 0);
        EXPECT_TRUE(dlg.GetDlgItem(bi::SCALE_Z)->IsWindowEnabled());
        dlg.UserPress(ui::IDOK);
    };
    a.Run();
    EXPECT_EQ(a.angleOnScreen, 1);
    EXPECT_EQ(a.uniform, 0);
}

struct ButtonCase {
    int button;
    std::vector<int> answers;
    int action;
};

TEST_F(BlockDialogs, ButtonsThatNeedTheDrawingEndWithTheirActionCode) {
    const ButtonCase cases[] = {
        {bi::INSERT_FILE, {}, 2},
        {bi::DEFINE, {}, 3},
        {bi::DELETE, {ui::IDYES}, 4},
        {bi::DELETE, {ui::IDNO}, 0}, // stays open, then cancelled
    };
    for (const ButtonCase& c : cases) {
        InsertArgs a;
        // Replaces the whole queue, so an answer left from an earlier case cannot reach this one.
        driver_.answers.assign(c.answers.begin(), c.answers.end());
        driver_.boxes.clear();
        driver_.steps = [&c](ui::CDialog& dlg) { dlg.UserPress(c.button); };
        a.Run();
        EXPECT_EQ(a.action, c.action) << c.button;
        if (c.button == bi::DELETE) {
            EXPECT_EQ(driver_.boxes,
                      (std::vector<std::string>{"警告:|删除后不能UNDO，请确定是否要删除此图块？"}));
            // boxTypes is not cleared between the cases, so the type of this case's box is the
            // last one.
            EXPECT_NE(driver_.boxTypes.back() & ui::MB_ICONEXCLAMATION, 0U);
        }
    }
}

TEST_F(BlockDialogs, DeletingFromAnEmptyListDoesNothing) {
    InsertArgs a;
    a.numbers.clear();
    // -1 is accepted as "no block chosen", whereas the test below has -2 refused. OK still ends
    // with action 1, and the number is then -9999.
    a.index = -1;
    driver_.steps = [](ui::CDialog& dlg) {
        dlg.UserPress(bi::DELETE);
        EXPECT_FALSE(dlg.IsEnded());
        dlg.UserPress(ui::IDOK);
    };
    a.Run();
    EXPECT_TRUE(driver_.boxes.empty());
    EXPECT_EQ(a.action, 1);
    EXPECT_EQ(a.number, -9999);
}

TEST_F(BlockDialogs, AnIndexOutsideTheListIsRefusedUnread) {
    // 3 is the first position past a list of three, -2 the first below the accepted -1.
    for (const int index : {3, -2}) {
        InsertArgs a;
        a.index = index;
        a.Run();
        EXPECT_EQ(a.action, 0);
    }
    EXPECT_EQ(driver_.dialogs, 0);
}

// ---- Previews

// Records what the previews hand to the host; answers the pen and recording queries and the
// block extent.
class PreviewHost final : public CCfgHost {
public:
    std::array<float, 6> extent{};
    std::array<float, 5> rect{};
    std::array<float, 6> view{};
    std::array<float, 9> placement{};
    std::array<float, 3> base{};
    int symbol = 0;

    void SetEntityRecording(int& flag) override { Query(flag, 1); }
    void SetPen(int& layer, int& lineType, int& width, int& colour, int& tag) override {
        // Five different answers: if the preview gave the old pen back with two values exchanged,
        // the expected SetPen(6, 2, 3, 4, 5) would not match.
        Query(layer, 6);
        Query(lineType, 2);
        Query(width, 3);
        Query(colour, 4);
        Query(tag, 5);
    }
    int SetDrawTarget(std::intptr_t, const CfgRect&, int on) override { return on == 1 ? 77 : 0; }
    void GetSymbolExtent(const int&, float& x1, float& y1, float& z1, float& x2, float& y2,
                         float& z2) override {
        x1 = extent[0], y1 = extent[1], z1 = extent[2];
        x2 = extent[3], y2 = extent[4], z2 = extent[5];
    }
    void DrawRect(const float& x1, const float& y1, const float& x2, const float& y2,
                  const int& mode) override {
        rect = {x1, y1, x2, y2, static_cast<float>(mode)};
    }
    void SetPreviewView(const int& w, const int& h, const float& ex, const float& ey,
                        const float& ox, const float& oy) override {
        view = {static_cast<float>(w), static_cast<float>(h), ex, ey, ox, oy};
    }
    // Keeps what the call log does not show: the log prints the placement as [], so its nine
    // values can be checked only through this copy.
    void DrawSymbol(const int& id, const int&, const float& bx, const float& by, const float& bz,
                    const float* p) override {
        symbol = id;
        base = {bx, by, bz};
        std::copy(p, p + 9, placement.begin());
    }

private:
    // 9999 in an argument asks for the current value and is replaced by the answer; another value
    // is a setting and is left alone.
    static void Query(int& v, int answer) {
        if (v == 9999)
            v = answer;
    }
};

// Drops the prompts and shortens SetDrawTarget to its last argument, on or off, as in
// "SetDrawTarget, 1)". The window handle and rectangle before it would tie the expected lists to
// one run.
std::vector<std::string> Names(const std::vector<std::string>& calls) {
    std::vector<std::string> out;
    for (const std::string& c : calls) {
        const std::string name = c.substr(0, c.find('('));
        if (name != "ShowPrompt")
            out.push_back(c.starts_with("SetDrawTarget") ? name + c.substr(c.rfind(',')) : c);
    }
    return out;
}

TEST_F(BlockDialogs, DefinePreviewDrawsTheSelectionOnAClearedView) {
    PreviewHost host;
    // The log records each call and passes it on to this host. The host is a local that dies
    // before the fixture's log, so it is detached again after the run.
    log_.SetInner(&host);
    DefineArgs a; // extent 300 x 200 from (10, 20); the frame is 58 x 58 units: 87 x 116 pixels
    a.Run();
    log_.SetInner(nullptr);
    // Recording and pen are asked for with 9999, changed for the drawing and given back before the
    // target is switched off. The log shows arguments as passed in, hence 9999 and not the
    // answers. The rectangle's near corner is 10 - 10000000 = -9999990 and 20 - 10000000 =
    // -9999980; a float still holds whole numbers of this size exactly.
    const std::vector<std::string> expected{
        "SetDrawTarget, 1)",
        "SetPreviewView(87, 116, 300, 200, -10, -20)",
        "SetEntityRecording(9999)",
        "SetEntityRecording(0)",
        "SetPen(9999, 9999, 9999, 9999, 9999)",
        "SetPen(2000, 1, 1, 0, 1)",
        "DrawRect(-9999990, -9999980, 10000310, 10000420, 1)",
        "SetHighlight(0)",
        "SetPen(6, 2, 3, 4, 5)",
        "SetEntityRecording(1)",
        "SetDrawTarget, 0)",
    };
    EXPECT_EQ(Names(log_.Calls()), expected);
    // scale = max(300 / 87, 200 / 116) = 3.448: the far corner is 87 x 3.448 = 300 and
    // 116 x 3.448 = 400 past the lower-left corner, plus the margin of ten million.
    EXPECT_FLOAT_EQ(host.rect[2], 10.0F + 300.0F + 1.0e7F);
    EXPECT_FLOAT_EQ(host.rect[3], 20.0F + 400.0F + 1.0e7F);

    log_.Clear(); // nothing selected: no preview
    DefineArgs none;
    none.selected = 0;
    none.Run();
    EXPECT_FALSE(log_.Called("SetDrawTarget"));
}

struct ScaleCase {
    const char* what;
    std::array<float, 6> extent;
    // Pixels per drawing unit along X: the area's side over the block's ruling side, times 0.7 to
    // leave a border. A block 1 x 2 gives 100 / 2 x 0.7 = 35, one of 10 x 10 gives 126 / 10 x 0.7
    // = 8.82.
    float s;
    // The Y scale. It equals s up to the area's height of 100; for the block 0.5 wide, s = 126 /
    // 0.5 x 0.7 = 176.4 is past that, so 0.8 x 100 = 80 is taken.
    float s2;
};
// The preview area is 84 x 50 units: 126 x 100 pixels.
const ScaleCase kScaleCases[] = {
    {"wider than high: the width rules",
     {0, 0, 0, 200, 100, 0},
     126.0F / 200.0F * 0.7F,
     126.0F / 200.0F * 0.7F},
    {"higher than wide: the height rules", {0, 0, 0, 1, 2, 0}, 35.0F, 35.0F},
    {"square: the width rules", {-5, -5, 0, 5, 5, 0}, 8.82F, 8.82F},
    {"a scale past the area's height: the second is 0.8 h",
     {0, 0, 0, 0.5F, 0.25F, 0},
     176.4F,
     80.0F},
};

TEST_F(BlockDialogs, InsertPreviewScalesTheBlockToTheArea) {
    for (const ScaleCase& c : kScaleCases) {
        SCOPED_TRACE(c.what);
        PreviewHost host;
        host.extent = c.extent;
        log_.SetInner(&host);
        // Cleared for each case, so the order checked after the loop is that of the last case
        // alone.
        log_.Clear();
        InsertArgs a;
        a.Run();
        log_.SetInner(nullptr);
        EXPECT_EQ(host.symbol, 12);
        // The insertion point is the middle of the area, 126 / 2 and 100 / 2. As the base point is
        // the middle of the block's extent, the block appears centred wherever its own coordinates
        // lie.
        EXPECT_FLOAT_EQ(host.placement[0], 63.0F);
        EXPECT_FLOAT_EQ(host.placement[1], 50.0F);
        EXPECT_FLOAT_EQ(host.placement[3], c.s);
        EXPECT_FLOAT_EQ(host.placement[4], c.s2);
        EXPECT_FLOAT_EQ(host.placement[5], 1.0F);
        EXPECT_FLOAT_EQ(host.base[0], (c.extent[0] + c.extent[3]) / 2);
        EXPECT_FLOAT_EQ(host.base[1], (c.extent[1] + c.extent[4]) / 2);
    }
    // From the last case: the extent 0.5 x 0.25 puts the base point at 0.25, 0.125. The extent
    // must be known before the symbol is drawn, and the pen is set a second time in between
    // because frame and block use different colours.
    const std::vector<std::string> order{
        "SetDrawTarget, 1)",
        "SetPreviewWindow(126, 100, 0, 100)",
        "SetEntityRecording(9999)",
        "SetEntityRecording(0)",
        "SetPen(9999, 9999, 9999, 9999, 9999)",
        "SetPen(2000, 1, 1, 0, 1)",
        "GetSymbolExtent(12, 0, 0, 0, 0, 0, 0)",
        "DrawRect(0, 0, 126, 100, 1)",
        "SetPen(2000, 1, 1, 15, 1)",
        "DrawSymbol(12, 1, 0.25, 0.125, 0, [])",
        "SetPen(6, 2, 3, 4, 5)",
        "SetEntityRecording(1)",
        "SetDrawTarget, 0)",
    };
    EXPECT_EQ(Names(log_.Calls()), order);
}

} // namespace

namespace {

// As a script answers it: the number typed into the combo box's field, then a pick button.
TEST(BlockDialogsScripted, AScriptTypesTheNumberAndPressesAButton) {
    ui::SetCurrentDriver(nullptr);
    ui::CScriptedDriver& d = ui::ScriptedDriver();
    // The scripted driver is shared by the whole program, so answers and records left by other
    // tests are removed first.
    d.ClearQueue();
    d.ClearLog();
    // Both answers serve the one dialog opened below: the first only moves the focus to the number
    // field and leaves it open, the second types 5 and presses the select button, hence action 3.
    d.QueueDialog(ui::DialogAnswer{2005, "focus", {}, {"1009"}});
    d.QueueDialog(ui::DialogAnswer{2005, "1011", {{"1009", "5"}}});
    ScopedHost none(nullptr);
    std::vector<int> numbers{3};
    float base[3] = {};
    int number = 9999, action = -1;
    RUNBLOCKDEFINEDLG(1, numbers.data(), base, number, 0, 0, 0.0F, 0.0F, 0.0F, 0.0F, action);
    EXPECT_EQ(action, 3);
    EXPECT_EQ(number, 5);
    // An assertion that ends the test, because back() on an empty list is undefined.
    ASSERT_FALSE(d.Records().empty());
    EXPECT_EQ(d.Records().back().Closed("1009")->value, "5");
    d.ClearLog();
}

} // namespace
