// Windows inside a dialog: the grid's click command, in-place typing and selection moves, keys as
// the dialog manager routes them, menu commands, sizes, tool tips, a control's picture as PNG,
// and the script statements that drive them.
#include "uitest.h"

#include "ui/dc.h"
#include "ui/grid.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using uitest::DriverTest;

const ui::DialogTemplate& GridTemplate() {
    static const ui::DialogTemplate t{900, "grid", "", 9,
                                      0,   0,      0,  {{50, ui::ControlKind::PICTURE, ""}}};
    return t;
}

// A dialog with a 3 x 4 grid (id 70, row 0 read-only), menu command 500, and key F2 used up.
class CGridDlg : public ui::CDialog {
public:
    CGridDlg() : CDialog(GridTemplate()) {}
    bool OnInitDialog() override {
        grid.Create(ui::CRect{0, 0, 300, 100}, *this, 70);
        grid.SetColumnCount(4);
        grid.SetRowCount(3);
        for (int c = 0; c < 4; ++c)
            grid.SetReadOnly(0, c, true);
        AttachGrid(grid);
        SetMenu({{500, "item"}});
        SetToolBar({500});
        GetDlgItem(50)->MoveWindow(ui::CRect{0, 0, 40, 30});
        return true;
    }
    void OnNotify(int id, const ui::Notification& n) override {
        if (n.code == ui::Notify::CLICKED)
            commands.push_back(id);
    }
    bool PreTranslateKey(int key) override {
        keys.push_back(key);
        return key == ui::KeyCode("F2");
    }
    void OnSize(int w, int h) override {
        CDialog::OnSize(w, h);
        ui::CDC& dc = GetControlDC(50);
        dc.FillSolidRect(0, 0, dc.Width(), dc.Height(), ui::RGB(0, 0, 0));
        dc.SelectPen(ui::DcPen{ui::PS_SOLID, 2, ui::RGB(255, 0, 0)});
        dc.MoveTo(2, 2);
        dc.LineTo(30, 20);
    }
    std::string OnToolTip(int id) override { return "tip " + std::to_string(id); }
    ui::CGridCtrl grid;
    std::vector<int> commands;
    std::vector<int> keys;
};

void Queue(const std::vector<std::string>& words) {
    std::string error;
    ASSERT_TRUE(ui::RunDialogStatement(words, error)) << error;
}

TEST_F(DriverTest, GridClicksPostTheCommandAndTypingRespectsReadOnlyCells) {
    Queue({"dialog", "900", "click", "1", "2"});
    Queue({"dialog", "900", "type", "4B20"});
    Queue({"dialog", "900", "click", "0", "2"});
    Queue({"dialog", "900", "type", "X"});
    Queue({"dialog", "900", "click", "9", "0"});
    Queue({"dialog", "900", "key", "RIGHT"});
    Queue({"dialog", "900", "key", "F2"});
    Queue({"dialog", "900", "key", "ESC"});
    CGridDlg dlg;
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(dlg.grid.GetItemText(1, 2), "4B20");
    EXPECT_TRUE(dlg.grid.IsModified(1, 2));
    EXPECT_EQ(dlg.grid.GetItemText(0, 2), "");
    EXPECT_TRUE(Logged("dialog 900 type X refused: the cell is read-only"));
    EXPECT_TRUE(Logged("dialog 900 click 9 0 refused: no cell 9,0"));
    EXPECT_EQ(dlg.commands, (std::vector<int>{70, 70})) << "one command a click";
    // Right moved the focus from (0, 2) to (0, 3); F2 was used up by the dialog.
    EXPECT_EQ(dlg.grid.FocusColumn(), 3);
    EXPECT_EQ(dlg.keys, (std::vector<int>{ui::VK_RIGHT, ui::VK_F1 + 1, ui::VK_ESCAPE}));
    // The grid's rows in the log when the dialog opened and closed; read-only cells past the two
    // label columns are marked.
    EXPECT_TRUE(Logged("dialog 900 grid 70 row 1: ||4B20|"));
    EXPECT_TRUE(Logged("dialog 900 grid 70 row 0: ||*|*"));
}

TEST_F(DriverTest, EnterEndsWithOkAndCommandsComeFromTheMenuOnly) {
    Queue({"dialog", "900", "command", "500"});
    Queue({"dialog", "900", "command", "501"});
    Queue({"dialog", "900", "tooltip", "500"});
    Queue({"dialog", "900", "key", "ENTER"});
    CGridDlg dlg;
    EXPECT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(dlg.commands, std::vector<int>{500});
    EXPECT_TRUE(Logged("dialog 900 command 501 refused: no menu item or toolbar button sends it"));
    EXPECT_TRUE(Logged("dialog 900 tooltip 500 \"tip 500\""));
}

TEST_F(DriverTest, SizedWindowsPaintAndSaveTheirPicture) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("grid_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string png = (dir / "pic.png").string();
    Queue({"dialog", "900", "png", "50", png}); // nothing painted yet
    Queue({"dialog", "900", "size", "0", "10"});
    Queue({"dialog", "900", "size", "400", "300"});
    Queue({"dialog", "900", "png", "50", png});
    Queue({"dialog", "900", "close"});
    CGridDlg dlg;
    dlg.DoModal();
    EXPECT_TRUE(Logged("png 50 " + png + " refused: no painted control of that id"));
    EXPECT_TRUE(Logged("size 0 10 refused: expects a positive width and height"));
    EXPECT_EQ(dlg.ClientWidth(), 400);
    std::ifstream in(png, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 8U);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    std::filesystem::remove_all(dir);

    const ui::CDC* dc = dlg.FindControlDC(50);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->Log().back(), "Line 2 2 30 20 #FF0000");
    std::string error;
    EXPECT_FALSE(ui::CDC().SavePng(png, error));
    EXPECT_EQ(error, "the window has no client area");
}

TEST_F(DriverTest, WindowActionStatementsCheckTheirWords) {
    struct Case {
        std::vector<std::string> words;
        const char* error;
    };
    const Case cases[] = {
        {{"dialog", "900", "click", "1"}, "\"click\" takes 2 word(s)"},
        {{"dialog", "900", "type"}, "\"type\" takes 1 word(s)"},
        {{"dialog", "900", "grid", "x"}, "\"grid\" takes 0 word(s)"},
        {{"dialog", "900", "control", "1106"}, "expected CONTROL=VALUE"},
        {{"modeless", "900", "click", "1", "2"}, "unknown action"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ui::RunDialogStatement(c.words, error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    EXPECT_EQ(ui::KeyCode("F8"), ui::VK_F1 + 7);
    EXPECT_EQ(ui::KeyCode("F9"), 0);
    EXPECT_EQ(ui::KeyName(ui::VK_TAB), "TAB");
}

} // namespace
