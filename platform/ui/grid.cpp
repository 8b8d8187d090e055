// The grid control stand-in: cells, selection, in-place typing and the command a click posts.
#include "ui/grid.h"

#include "ui/dialog.h"

#include "rt/strcat.h"

#include <algorithm>

namespace ui {

namespace {

// Holds a table of cells in one flat vector, row after row, and carries out what a user does to
// it. Sizes come first: the row and column counts decide which cells exist, and the per-cell
// setters drop a write that falls outside them. Those setters and getters reach cells through At,
// which answers null for a place outside the table. A click stores the selection and focus and
// then notifies the parent dialog; typing and key moves start from that focus cell. Lines and
// Paint read the same cells, as text and as a picture. The key table at the top translates between
// key names and codes in both directions.
struct KeyNameRow {
    const char* name;
    int code;
};
// F2 to F8 are written as offsets from VK_F1, which relies on the function key codes being
// consecutive.
constexpr KeyNameRow kKeys[] = {
    {"TAB", VK_TAB},   {"ENTER", VK_RETURN}, {"ESC", VK_ESCAPE}, {"LEFT", VK_LEFT},
    {"UP", VK_UP},     {"RIGHT", VK_RIGHT},  {"DOWN", VK_DOWN},  {"F1", VK_F1},
    {"F2", VK_F1 + 1}, {"F3", VK_F1 + 2},    {"F4", VK_F1 + 3},  {"F5", VK_F1 + 4},
    {"F6", VK_F1 + 5}, {"F7", VK_F1 + 6},    {"F8", VK_F1 + 7},
};

// The place of a cell in a table of that many columns, row by row.
std::size_t Index(int row, int column, int columns) {
    // Row 2, column 1 of a 4-column table is 2 * 4 + 1 = 9. Nothing is checked here, and a
    // negative argument would turn into a huge index, so callers pass only places inside the
    // table.
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
           static_cast<std::size_t>(column);
}

} // namespace

int KeyCode(std::string_view name) {
    for (const KeyNameRow& k : kKeys) {
        // The match is exact, upper case included: "tab" finds nothing and gives 0.
        if (name == k.name) {
            return k.code;
        }
    }
    return 0;
}

std::string KeyName(int code) {
    for (const KeyNameRow& k : kKeys) {
        if (code == k.code) {
            return k.name;
        }
    }
    // A code without a name comes back as its decimal digits. KeyCode does not read such digits
    // back; it knows only the names in the table.
    return rt::StrCat(code);
}

bool CGridCtrl::Create(const CRect& rect, CDialog& parent, int id) {
    // A grid is created once; a second call leaves the first parent, id and rectangle in place.
    // The parent is kept as a pointer, so it has to outlive its use by UserClick. Adding the grid
    // to the dialog's own list is a separate step, CDialog::AttachGrid.
    if (parent_ != nullptr) {
        return false;
    }
    parent_ = &parent;
    id_ = id;
    rect_ = rect;
    return true;
}

bool CGridCtrl::DeleteAllItems() {
    // The columns and their widths go along with the rows, so both counts must be set again before
    // cells can be written. With the focus at -1, -1, UserType refuses text and MoveSelection does
    // nothing.
    rows_ = columns_ = 0;
    cells_.clear();
    widths_.clear();
    selection_ = CCellRange{};
    focusRow_ = focusCol_ = -1;
    return true;
}

void CGridCtrl::SetRowCount(int rows) {
    rows = std::max(rows, 0);
    // Rows lie one after another, so growing or shrinking the end of the vector leaves the
    // remaining cells at their places. With no columns yet the vector stays empty, but the row
    // count is kept and SetColumnCount allocates for it.
    cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns_));
    rows_ = rows;
}

void CGridCtrl::SetColumnCount(int columns) {
    columns = std::max(columns, 0);
    // A new column count shifts the cells of every row after the first: going from 2 to 3 columns,
    // cell (1, 0) moves from index 2 to 3. A plain resize would mix up the rows, hence the second
    // table.
    std::vector<Cell> cells(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns));
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < std::min(columns, columns_); ++c) {
            // The target index uses the new column count and the source index the old one, so
            // columns_ may change only after this loop.
            cells[Index(r, c, columns)] = std::move(cells_[Index(r, c, columns_)]);
        }
    }
    cells_ = std::move(cells);
    columns_ = columns;
    // Columns that remain keep their widths; only added ones get 60.
    widths_.resize(static_cast<std::size_t>(columns), 60);
}

void CGridCtrl::SetColumnWidth(int column, int width) {
    if (column >= 0 && column < columns_) {
        widths_[static_cast<std::size_t>(column)] = width;
    }
}

int CGridCtrl::GetColumnWidth(int column) const {
    return column >= 0 && column < columns_ ? widths_[static_cast<std::size_t>(column)] : 0;
}

CGridCtrl::Cell* CGridCtrl::At(int row, int column) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) {
        return nullptr;
    }
    // The pointer goes stale once a change of the row or column count reallocates or replaces the
    // vector.
    return &cells_[Index(row, column, columns_)];
}

const CGridCtrl::Cell* CGridCtrl::At(int row, int column) const {
    // Casting const away is acceptable because the other overload changes nothing, and the result
    // is const again.
    return const_cast<CGridCtrl*>(this)->At(row, column);
}

void CGridCtrl::SetItemText(int row, int column, std::string_view text) {
    if (Cell* c = At(row, column)) {
        c->text = text;
    }
}

std::string CGridCtrl::GetItemText(int row, int column) const {
    const Cell* c = At(row, column);
    return c != nullptr ? c->text : std::string();
}

void CGridCtrl::SetItemFormat(int row, int column, int format) {
    if (Cell* c = At(row, column)) {
        c->format = format;
    }
}

int CGridCtrl::GetItemFormat(int row, int column) const {
    const Cell* c = At(row, column);
    return c != nullptr ? c->format : DT_LEFT;
}

void CGridCtrl::SetItemBkColour(int row, int column, std::uint32_t colour) {
    if (Cell* c = At(row, column)) {
        c->bk = colour;
    }
}

std::uint32_t CGridCtrl::GetItemBkColour(int row, int column) const {
    const Cell* c = At(row, column);
    return c != nullptr ? c->bk : background_;
}

void CGridCtrl::SetItemImage(int row, int column, int image) {
    if (Cell* c = At(row, column)) {
        c->image = image;
    }
}

int CGridCtrl::GetItemImage(int row, int column) const {
    const Cell* c = At(row, column);
    return c != nullptr ? c->image : -1;
}

void CGridCtrl::SetReadOnly(int row, int column, bool on) {
    if (Cell* c = At(row, column)) {
        c->readOnly = on;
    }
}

bool CGridCtrl::IsReadOnly(int row, int column) const {
    const Cell* c = At(row, column);
    // A place outside the table counts as read-only.
    return c == nullptr || c->readOnly;
}

void CGridCtrl::SetModified(int row, int column, bool on) {
    if (Cell* c = At(row, column)) {
        c->modified = on;
    }
}

bool CGridCtrl::IsModified(int row, int column) const {
    const Cell* c = At(row, column);
    return c != nullptr && c->modified;
}

void CGridCtrl::RedrawRow(int /*row*/) {}

void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol) {
    // The range is stored as given, neither ordered nor cut to the table.
    selection_ = CCellRange{minRow, minCol, maxRow, maxCol};
}

void CGridCtrl::SetFocusCell(int row, int column) {
    // No range check here; users of the focus pass it through At, which rejects a place that does
    // not exist.
    focusRow_ = row;
    focusCol_ = column;
}

bool CGridCtrl::GetCellRect(int row, int column, CRect& rect) const {
    if (At(row, column) == nullptr) {
        return false;
    }
    int x = 0;
    // The left edge is the sum of the widths before the column: with widths 60, 60 and 60, column
    // 2 spans 120 to 180.
    for (int c = 0; c < column; ++c) {
        x += GetColumnWidth(c);
    }
    rect.left = x;
    rect.right = x + GetColumnWidth(column);
    // Rows scrolled off the top get a negative position: with scroll_ at 3, row 1 starts two cell
    // heights above the client area.
    rect.top = (row - scroll_) * cellHeight_;
    rect.bottom = rect.top + cellHeight_;
    return true;
}

std::string CGridCtrl::UserClick(int row, int column) {
    if (parent_ == nullptr) {
        return "the grid has no window";
    }
    if (At(row, column) == nullptr) {
        return rt::StrCat("no cell ", row, ",", column);
    }
    // Selection and focus are set before the notification, because OnNotify runs inside this call
    // and the notification carries no cell: its row stays -1.
    SetSelectedRange(row, column, row, column);
    SetFocusCell(row, column);
    parent_->OnNotify(id_, Notification{Notify::CLICKED});
    return {};
}

std::string CGridCtrl::UserType(std::string_view text) {
    Cell* c = At(focusRow_, focusCol_);
    if (c == nullptr) {
        return "no focus cell";
    }
    if (c->readOnly) {
        return "the cell is read-only";
    }
    c->text = text;
    // Only typing sets this mark and respects read-only; SetItemText does neither.
    c->modified = true;
    return {};
}

void CGridCtrl::MoveSelection(int key) {
    int row = focusRow_, col = focusCol_;
    if (At(row, col) == nullptr) {
        return;
    }
    switch (key) {
    case VK_TAB:
    case VK_RIGHT:
        // Tab acts like the right arrow and stops at the last column instead of wrapping to the
        // next row: with 4 columns, column 3 stays 3.
        col = std::min(col + 1, columns_ - 1);
        break;
    case VK_LEFT:
        col = std::max(col - 1, 0);
        break;
    case VK_UP:
        row = std::max(row - 1, 0);
        break;
    case VK_DOWN:
        row = std::min(row + 1, rows_ - 1);
        break;
    default:
        return;
    }
    // The move is silent: unlike UserClick, it does not notify the parent.
    SetSelectedRange(row, col, row, col);
    SetFocusCell(row, col);
}

std::vector<std::string> CGridCtrl::Lines() const {
    std::vector<std::string> lines;
    for (int r = 0; r < rows_; ++r) {
        std::string line = rt::StrCat("row ", r, ":");
        for (int c = 0; c < columns_; ++c) {
            const Cell& cell = *At(r, c);
            // Read-only cells are starred only from column 2 on, so a row may read "row 0:
            // a|b|*c".
            rt::StrAppend(line, c == 0 ? " " : "|", cell.readOnly && c > 1 ? "*" : "", cell.text);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void CGridCtrl::Paint(CDC& dc) const {
    dc.FillSolidRect(0, 0, dc.Width(), dc.Height(), background_);
    dc.SelectPen(DcPen{PS_SOLID, 1, RGB(192, 192, 192)});
    dc.SelectFont(DcFont{12, 6, 0, "宋体"});
    for (int r = scroll_; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            CRect box;
            GetCellRect(r, c, box);
            // Cells starting beyond the bottom or right edge are skipped; partly visible ones are
            // still drawn.
            if (box.top >= dc.Height() || box.left >= dc.Width()) {
                continue;
            }
            const Cell& cell = *At(r, c);
            dc.FillSolidRect(box.left, box.top, box.right, box.bottom, cell.bk);
            // Each cell draws only its right and bottom lines; the neighbours to the left and
            // above supply the other two.
            dc.MoveTo(box.right - 1, box.top);
            dc.LineTo(box.right - 1, box.bottom - 1);
            dc.LineTo(box.left, box.bottom - 1);
            int textLeft = box.left + 3;
            if (cell.image >= 0 && images_ != nullptr && cell.image < images_->GetImageCount()) {
                // An image alone in its cell stands in the middle; before a text, at the left.
                const int x = cell.text.empty() ? box.left + (box.Width() - images_->Width()) / 2
                                                : box.left + 1;
                images_->Draw(dc, cell.image, x, box.top + (box.Height() - images_->Height()) / 2);
                textLeft = x + images_->Width() + 2;
            }
            if (cell.text.empty()) {
                continue;
            }
            // A text wider than its cell is cut at the cell's edges.
            const int width = dc.GetTextExtent(cell.text);
            // Right-aligned text ends 3 pixels before the edge: a 20-pixel text in a cell ending
            // at 60 starts at 37. Only left-aligned text makes room for an image.
            const int x = cell.format == DT_RIGHT    ? box.right - 3 - width
                          : cell.format == DT_CENTER ? (box.left + box.right - width) / 2
                                                     : textLeft;
            // The clip stops one pixel short on the right and bottom, which keeps text off the
            // grid lines.
            dc.IntersectClipRect(box.left, box.top, box.right - 1, box.bottom - 1);
            dc.TextOut(x, box.top + (box.Height() - 12) / 2, cell.text);
            // IntersectClipRect narrows the clip already in force, so without this reset the next
            // cell's text would be cut to the overlap of both cells.
            dc.SelectClipRgn();
        }
    }
    // The window's sunken frame.
    dc.SelectPen(DcPen{PS_SOLID, 1, RGB(128, 128, 128)});
    dc.MoveTo(0, dc.Height() - 1);
    dc.LineTo(0, 0);
    dc.LineTo(dc.Width() - 1, 0);
    dc.SelectPen(DcPen{PS_SOLID, 1, RGB(255, 255, 255)});
    // There is no MoveTo: the light line continues from the top right corner, where the dark one
    // ended.
    dc.LineTo(dc.Width() - 1, dc.Height() - 1);
    dc.LineTo(0, dc.Height() - 1);
}

} // namespace ui
