// Bitmaps and image lists: pixel tables cut into images and drawn through the device context.
#include "ui/bitmap.h"

#include <algorithm>

namespace ui {

// Pixels lie row after row, so in a bitmap 4 wide the position (1, 2) is entry 9. A position
// outside gives 0, which a caller cannot tell from a black pixel.
std::uint32_t CBitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
}

// Looks each character up in the palette, where the first matching entry wins. The size is
// assigned last, so uneven rows or an unknown character give a bitmap with its id but no pixels.
CBitmap CBitmap::FromRows(int id, std::span<const std::string_view> rows,
                          const std::vector<std::pair<char, std::uint32_t>>& palette) {
    CBitmap bitmap;
    bitmap.id = id;
    if (rows.empty())
        return bitmap;
    const std::size_t width = rows.front().size();
    for (std::string_view row : rows) {
        if (row.size() != width) {
            bitmap.pixels.clear();
            return bitmap;
        }
        for (char ch : row) {
            const auto entry = std::find_if(palette.begin(), palette.end(),
                                            [ch](const auto& p) { return p.first == ch; });
            if (entry == palette.end()) {
                bitmap.pixels.clear();
                return bitmap;
            }
            bitmap.pixels.push_back(entry->second);
        }
    }
    bitmap.width = static_cast<int>(width);
    bitmap.height = static_cast<int>(rows.size());
    return bitmap;
}

bool CImageList::Create(int cx, int cy, unsigned flags, int initial, int grow) {
    if (cx <= 0 || cy <= 0)
        return false;
    cx_ = cx;
    cy_ = cy;
    flags_ = flags;
    bitmaps_.clear();
    images_.clear();
    // Negative counts are raised to 0 before the cast, which would turn them into huge sizes.
    images_.reserve(static_cast<std::size_t>(std::max(initial, 0)) +
                    static_cast<std::size_t>(std::max(grow, 0)));
    return true;
}

// Cuts the bitmap from left to right and returns the index of its first image, or -1. A rest
// narrower than one image is dropped: with images 16 wide, a width of 50 gives three, at 0, 16 and
// 32.
int CImageList::Add(const CBitmap& bitmap, std::uint32_t mask) {
    if (cx_ <= 0 || bitmap.height != cy_ || bitmap.width < cx_)
        return -1;
    const int first = GetImageCount();
    bitmaps_.push_back(bitmap);
    for (int x = 0; x + cx_ <= bitmap.width; x += cx_)
        images_.push_back(Image{bitmaps_.size() - 1, x, mask});
    return first;
}

void CIcon::Draw(CDC& dc, int x, int y) const {
    if (IsEmpty())
        return;
    // The hot spot lands on (x, y): with a hot spot of (5, 3), drawing at (100, 50) puts the
    // corner at (95, 47).
    dc.DrawBitmap(x - hotX, y - hotY, image, 0, 0, image.width, image.height, true, mask);
}

bool CImageList::Draw(CDC& dc, int index, int x, int y) const {
    if (index < 0 || index >= GetImageCount())
        return false;
    const Image& image = images_[static_cast<std::size_t>(index)];
    const CBitmap& source = bitmaps_[image.bitmap];
    dc.DrawBitmap(x, y, source, image.sourceX, 0, cx_, cy_, (flags_ & ILC_MASK) != 0, image.mask);
    return true;
}

} // namespace ui
