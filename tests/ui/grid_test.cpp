// Windows inside a dialog: the grid's click command, in-place typing and selection moves, keys as
// the dialog manager routes them, menu commands, sizes, tool tips, a control's picture as PNG,
// and the script statements that drive them.
#include "uitest.h"

#include "ui/bitmap.h"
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

// A 2 x 2 image list: image 0 black, image 1 black with a mask pixel in its top-right corner.
ui::CImageList TwoImages(int id) {
    const std::string_view rows[] = {"##.#", "####"};
    const ui::CBitmap bitmap = ui::CBitmap::FromRows(
        id, rows, {{'#', ui::RGB(0, 0, 0)}, {'.', ui::GetSysColor(ui::COLOR_BTNSHADOW)}});
    ui::CImageList list;
    list.Create(2, 2, ui::ILC_COLOR24 | ui::ILC_MASK, 2, 2);
    list.Add(bitmap, ui::GetSysColor(ui::COLOR_BTNSHADOW));
    return list;
}

std::vector<std::string> Matching(const std::vector<std::string>& log, std::string_view start) {
    std::vector<std::string> lines;
    for (const std::string& l : log)
        if (l.rfind(start, 0) == 0)
            lines.push_back(l);
    return lines;
}

TEST(GridPaint, CellImagesStandInTheMiddleOrBeforeTheirText) {
    ui::CGridCtrl grid;
    grid.SetColumnCount(3);
    grid.SetRowCount(3);
    grid.SetColumnWidth(0, 18);
    grid.SetColumnWidth(1, 100);
    grid.SetItemImage(0, 0, 1);
    grid.SetItemImage(1, 1, 0);
    grid.SetItemText(1, 1, "abc");
    grid.SetItemImage(2, 0, 5); // not in the list
    ui::CDC dc(200, 60);
    grid.Paint(dc);
    EXPECT_TRUE(Matching(dc.Log(), "Bitmap").empty()) << "no image list";

    const ui::CImageList images = TwoImages(4);
    grid.SetImageList(&images);
    dc.Clear();
    grid.Paint(dc);
    // Row 0's icon cell is 18 wide and 16 high: the 2 x 2 image at (8, 7); row 1's label cell
    // starts at x 18, its image at the left and the text 2 pixels after it.
    EXPECT_EQ(Matching(dc.Log(), "Bitmap"),
              (std::vector<std::string>{"Bitmap 4 2 0 2 2 8 7 mask #808080",
                                        "Bitmap 4 0 0 2 2 19 23 mask #808080"}));
    EXPECT_EQ(Matching(dc.Log(), "Text"), (std::vector<std::string>{"Text 23 18 #000000 \"abc\""}));

    // A right-aligned text ends 3 pixels before the cell's right edge, however wide it is; a text
    // too wide for its cell is cut at the cell.
    grid.SetItemFormat(2, 2, ui::DT_RIGHT);
    grid.SetItemText(2, 2, "4B25+2B22,2/4-very-long");
    dc.Clear();
    grid.Paint(dc);
    const std::vector<std::string> texts = Matching(dc.Log(), "Text");
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_EQ(Matching(dc.Log(), "Clip 118 32"), std::vector<std::string>{"Clip 118 32 177 47"});
    dc.SelectFont(ui::DcFont{12, 6, 0, "宋体"});
    const int x = 178 - 3 - dc.GetTextExtent("4B25+2B22,2/4-very-long");
    EXPECT_EQ(texts[1], "Text " + std::to_string(x) + " 34 #000000 \"4B25+2B22,2/4-very-long\"");
    EXPECT_LT(x, 118);
}

// The grid dialog with a toolbar of images and its picture box below the toolbar.
class CPictureDlg : public CGridDlg {
public:
    bool OnInitDialog() override {
        CGridDlg::OnInitDialog();
        SetToolBarImages(TwoImages(9), 8, 6);
        grid.MoveWindow(ui::CRect{0, 60, 300, 160});
        GetDlgItem(50)->MoveWindow(ui::CRect{10, 20, 50, 50});
        return true;
    }
};

TEST_F(DriverTest, TheWindowsPictureShowsToolbarControlsAndGrid) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("window_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string window = (dir / "window.png").string();
    const std::string grid = (dir / "grid.png").string();
    Queue({"dialog", "900", "png", "window", window}); // before any size
    Queue({"dialog", "900", "png", "x", grid});
    Queue({"dialog", "900", "size", "400", "300"});
    Queue({"dialog", "900", "png", "window", window});
    Queue({"dialog", "900", "png", "70", grid});
    Queue({"dialog", "900", "close"});
    CPictureDlg dlg;
    dlg.DoModal();
    EXPECT_TRUE(Logged("png window " + window + " refused: the window has no client area"));
    EXPECT_TRUE(Logged("png x " + grid + " refused: expects a control id or \"window\""));

    // The toolbar band: its one button at (4, 3), 8 x 6, the 2 x 2 image in its middle.
    ui::CRect button;
    ASSERT_TRUE(dlg.GetToolBarButtonRect(500, button));
    EXPECT_EQ(button.left, 4);
    EXPECT_EQ(button.top, 3);
    EXPECT_EQ(button.Width(), 8);
    EXPECT_FALSE(dlg.GetToolBarButtonRect(501, button));
    EXPECT_EQ(dlg.ToolBarRect().Height(), 14);
    ui::CDC dc(dlg.ClientWidth(), dlg.ClientHeight());
    dlg.PaintWindow(dc);
    EXPECT_EQ(Matching(dc.Log(), "Bitmap"),
              std::vector<std::string>{"Bitmap 9 0 0 2 2 7 5 mask #808080"});
    // The picture box with what it painted, then the grid in its window.
    const auto pictures = Matching(dc.Log(), "Picture");
    ASSERT_EQ(pictures.size(), 2U);
    EXPECT_EQ(pictures[0], "Picture 10 20 40 30 (2 calls)");
    EXPECT_EQ(pictures[1].rfind("Picture 0 60 300 100 (", 0), 0U) << pictures[1];

    EXPECT_EQ(uitest::PngPixel(window, 7, 5), ui::RGB(0, 0, 0)) << "the button's image";
    EXPECT_EQ(uitest::PngPixel(window, 30, 5), ui::GetSysColor(ui::COLOR_BTNFACE))
        << "toolbar face";
    EXPECT_EQ(uitest::PngPixel(window, 20, 40), ui::RGB(0, 0, 0)) << "the picture box's black fill";
    EXPECT_EQ(uitest::PngPixel(window, 5, 70), ui::RGB(255, 255, 255)) << "a grid cell";
    EXPECT_EQ(uitest::PngPixel(grid, 5, 10), ui::RGB(255, 255, 255)) << "the grid's own picture";
    std::filesystem::remove_all(dir);
}

} // namespace
