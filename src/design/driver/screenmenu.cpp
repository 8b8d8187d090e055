// The screen menu: items written into the host's menu window, the highlight following the
// pointer or a digit key, the choice taken by Enter or the pointer button.
#include "design/driver/screenmenu.h"

#include "host/cfg.h"
#include "host/constants.h"

#include <algorithm>

namespace {

constexpr int kItemChars = 80;
// The host's key codes: a character key, Enter, Esc, the pointer moved, the pointer button.
constexpr int kCharacterKey = 0;
constexpr int kEsc = 2;
constexpr int kPointerMoved = 3;

class Menu {
public:
    Menu(int step, int top, int left, int colour, const char* items, int n, int width, int itemsLen)
        : step_(std::max(step, 1)), top_(top), left_(left), items_(items), n_(n), width_(width),
          itemsLen_(itemsLen) {
        const int highlight = colour + 1 > 15 ? colour - 15 : colour + 1;
        normal_ = colour * 256 + 15;
        highlighted_ = highlight * 256 + 15;
        bottom_ = n * step_ + top;
        right_ = width + left + 2;
        row_ = top;
        col_ = left + 1;
    }

    void Show() const {
        cfgSetMenuWindowMode(1);
        cfgPlaceMenuWindow(left_, top_, right_ - left_, bottom_ - top_, 1);
        for (int i = 1; i <= n_; ++i)
            Write(i, normal_);
    }

    // Reads keys until one ends the menu; the item chosen and the ending key's code - 1.
    void Run(int& selected, int& result) {
        selected = 1;
        result = 1;
        int shown = 0;
        int cellWidth = 0, cellHeight = 0;
        cfgGetCharCell(cellWidth, cellHeight);
        for (int keys = 0; keys < host::kMaxCursorReports; ++keys) {
            int px = 0, py = 0, c = 0, scan = 0, key = kEsc;
            cfgReadMenuKey(0, 0, px, py, c, scan, key);
            if (key == kEsc) {
                selected = 1;
                result = 1;
                break;
            }
            if (key == kCharacterKey) {
                // "/" (47) is no digit: "0" is item 1.
                if (c < '0' || c > std::min(n_ + 47, static_cast<int>('9')))
                    continue;
                selected = c - 47;
                row_ = Row(selected);
                col_ = left_ + 1 + width_ / 2;
            } else {
                result = key - 1;
                if (key == kPointerMoved)
                    continue;
                // The pointer button brings the pointer's own place; Enter takes the item the
                // pointer stands on. A cell of 0 leaves the pointer where the menu last put it.
                if (key > kPointerMoved && cellWidth > 0 && cellHeight > 0) {
                    row_ = py / cellHeight;
                    col_ = px / cellWidth;
                }
                selected = Inside() ? (row_ - top_) / step_ + 1 : 0;
            }
            if (selected != shown) {
                if (shown >= 1 && shown <= n_)
                    Write(shown, normal_);
                if (Inside() && selected >= 1 && selected <= n_) {
                    Write(selected, highlighted_);
                    shown = selected;
                }
            }
            if (key != kCharacterKey)
                break;
        }
        cfgSetMenuWindowMode(0);
        if (selected < 1 || selected > n_)
            selected = 1;
    }

private:
    int Row(int item) const { return (item - 1) * step_ + top_; }
    bool Inside() const {
        return row_ >= top_ && row_ < bottom_ && col_ >= left_ && col_ <= right_;
    }
    void Write(int item, int attribute) const {
        const auto at = static_cast<long>(item - 1) * kItemChars;
        const int room = itemsLen_ - static_cast<int>(at);
        const int column = left_ + 1, columns = width_ + 1;
        cfgAddMenuLine(Row(item), items_ + at, std::clamp(room, 0, kItemChars), column, columns,
                       attribute);
    }

    int step_, top_, left_;
    const char* items_;
    int n_, width_, itemsLen_;
    int normal_ = 0, highlighted_ = 0;
    int bottom_ = 0, right_ = 0;
    int row_ = 0, col_ = 0; // the pointer, in character cells
};

} // namespace

void MENWIN1(const int& step, const int& top, const int& left, const int& colour, const char* items,
             const int& n, const int& width, int& selected, int& result, int itemsLen) {
    // The items must lie in the field handed over: n is cut to the whole items it holds.
    const int count = items == nullptr ? 0 : std::min(n, std::max(itemsLen, 0) / kItemChars);
    if (count <= 0) {
        selected = 0;
        result = 1;
        return;
    }
    Menu menu(step, top, left, colour, items, count, width, itemsLen);
    menu.Show();
    menu.Run(selected, result);
    cfgRedraw();
}
