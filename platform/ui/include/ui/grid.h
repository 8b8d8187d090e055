// The grid control: a table of text cells with fixed label columns, per-cell read-only state,
// background colour, alignment and image, a selected range and in-place typing. A click posts
// its control id to the parent dialog as a command when the button is released.
#pragma once

#include "ui/bitmap.h"
#include "ui/dc.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class CDialog;

struct CRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// A range of cells, both corners included; -1 rows or columns for none.
struct CCellRange {
    int minRow = -1, minCol = -1, maxRow = -1, maxCol = -1;
    bool IsValid() const {
        return minRow >= 0 && minCol >= 0 && maxRow >= minRow && maxCol >= minCol;
    }
};

// Cell alignment of the text (DT_LEFT, DT_CENTER, DT_RIGHT).
inline constexpr int DT_LEFT = 0;
inline constexpr int DT_CENTER = 1;
inline constexpr int DT_RIGHT = 2;

// Key codes that dialogs and the grid act on.
inline constexpr int VK_TAB = 9;
inline constexpr int VK_RETURN = 13;
inline constexpr int VK_ESCAPE = 27;
inline constexpr int VK_LEFT = 37;
inline constexpr int VK_UP = 38;
inline constexpr int VK_RIGHT = 39;
inline constexpr int VK_DOWN = 40;
inline constexpr int VK_F1 = 112;
// A key's code from its name ("TAB", "F7", ...), 0 for none; and back.
int KeyCode(std::string_view name);
std::string KeyName(int code);

class CGridCtrl {
public:
    virtual ~CGridCtrl() = default;

    // Makes the window in the parent's client rectangle with the control id; the parent takes
    // the grid's commands. False when it exists already.
    bool Create(const CRect& rect, CDialog& parent, int id);
    bool HasWindow() const { return parent_ != nullptr; }
    int Id() const { return id_; }
    void MoveWindow(const CRect& rect) { rect_ = rect; }
    const CRect& WindowRect() const { return rect_; }

    bool DeleteAllItems();
    void SetRowCount(int rows);
    void SetColumnCount(int columns);
    int GetRowCount() const { return rows_; }
    int GetColumnCount() const { return columns_; }
    void SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    void SetDefCellHeight(int height) { cellHeight_ = height; }
    int GetDefCellHeight() const { return cellHeight_; }

    void SetItemText(int row, int column, std::string_view text);
    std::string GetItemText(int row, int column) const;
    void SetItemFormat(int row, int column, int format);
    int GetItemFormat(int row, int column) const;
    void SetItemBkColour(int row, int column, std::uint32_t colour);
    std::uint32_t GetItemBkColour(int row, int column) const;
    void SetItemImage(int row, int column, int image);
    int GetItemImage(int row, int column) const;
    void SetReadOnly(int row, int column, bool on);
    bool IsReadOnly(int row, int column) const;
    void SetModified(int row, int column, bool on);
    bool IsModified(int row, int column) const;
    void SetBkColour(std::uint32_t colour) { background_ = colour; }
    // The images of the cells (SetItemImage); the caller keeps the list alive while it is set.
    void SetImageList(const CImageList* images) { images_ = images; }
    const CImageList* GetImageList() const { return images_; }
    void RedrawRow(int row);

    CCellRange GetSelectedCellRange() const { return selection_; }
    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol);
    void SetFocusCell(int row, int column);
    int FocusRow() const { return focusRow_; }
    int FocusColumn() const { return focusCol_; }
    // The cell's rectangle in the grid's client coordinates; false outside the table.
    bool GetCellRect(int row, int column, CRect& rect) const;
    int GetScrollPos() const { return scroll_; }
    void SetScrollPos(int pos) { scroll_ = pos < 0 ? 0 : pos; }

    // ---- User actions of a driver; each returns "" or why it was refused.
    // A left click on the cell: it becomes the selection and focus; on release the grid posts
    // its id to the parent.
    std::string UserClick(int row, int column);
    // Typing into the focus cell (the grid's in-place editing): refused on a read-only cell.
    std::string UserType(std::string_view text);
    // The grid's own course of a key the dialog left alone: Tab and arrows move the selection.
    void MoveSelection(int key);

    // The rows as a log shows them: "row R: text|text|..." with "*" before a read-only cell.
    std::vector<std::string> Lines() const;
    // The grid drawn into a device context of its size: cells from the scroll position on, a
    // cell's image (centred in the icon column) before its text, and a frame round the window.
    void Paint(CDC& dc) const;

private:
    struct Cell {
        std::string text;
        int format = DT_LEFT;
        std::uint32_t bk = 0xFFFFFFU;
        int image = -1;
        bool readOnly = false;
        bool modified = false;
    };
    Cell* At(int row, int column);
    const Cell* At(int row, int column) const;

    CDialog* parent_ = nullptr;
    int id_ = 0;
    CRect rect_;
    int rows_ = 0, columns_ = 0;
    std::vector<Cell> cells_;
    std::vector<int> widths_;
    int cellHeight_ = 16;
    std::uint32_t background_ = 0xFFFFFFU;
    const CImageList* images_ = nullptr;
    CCellRange selection_;
    int focusRow_ = -1, focusCol_ = -1;
    int scroll_ = 0;
};

} // namespace ui
