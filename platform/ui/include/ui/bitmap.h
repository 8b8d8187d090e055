// Bitmaps and image lists: small pictures of a module's resources, cut into equal images and
// drawn into a device context with one colour of the bitmap standing for "transparent".
#pragma once

#include "ui/dc.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

// A bitmap resource: its id and its pixels, row by row from the top, 0x00BBGGRR.
struct CBitmap {
    int id = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    // The colour at (x, y); 0 outside the bitmap.
    std::uint32_t GetPixel(int x, int y) const;
    // A bitmap drawn as text rows of equal length: each character is looked up in the palette
    // (pairs of a character and a colour). An empty bitmap when the rows differ in length or a
    // character is not in the palette.
    static CBitmap FromRows(int id, std::span<const std::string_view> rows,
                            const std::vector<std::pair<char, std::uint32_t>>& palette);
};

// An icon or cursor resource: its picture, whose pixels of the mask colour are see-through, and
// for a cursor the hot spot, the pixel that points.
struct CIcon {
    int id = 0;
    CBitmap image;
    std::uint32_t mask = 0;
    int hotX = 0, hotY = 0;

    bool IsEmpty() const { return image.pixels.empty(); }
    // Draws the picture with its hot spot at (x, y); nothing for an empty one.
    void Draw(CDC& dc, int x, int y) const;
};

// Image list flags: colour images with a mask.
inline constexpr unsigned ILC_COLOR24 = 0x18U;
inline constexpr unsigned ILC_MASK = 0x1U;

// Images of one size cut from bitmaps, left to right.
class CImageList {
public:
    // Room for `initial` images, growing by `grow`; false for a size that is not positive.
    bool Create(int cx, int cy, unsigned flags, int initial, int grow);
    // Adds the images of a bitmap (its width / cx of them, its full height cx x cy each); the
    // pixels of the mask colour are not drawn. The index of the first image added, -1 when the
    // list was not created or the bitmap is not cy high or narrower than one image.
    int Add(const CBitmap& bitmap, std::uint32_t mask);
    int GetImageCount() const { return static_cast<int>(images_.size()); }
    int Width() const { return cx_; }
    int Height() const { return cy_; }
    // Draws image `index` with its top-left corner at (x, y); false for an image not in the list.
    bool Draw(CDC& dc, int index, int x, int y) const;

private:
    struct Image {
        std::size_t bitmap; // in bitmaps_, the list's own copies
        int sourceX;
        std::uint32_t mask;
    };
    int cx_ = 0, cy_ = 0;
    unsigned flags_ = 0;
    std::vector<CBitmap> bitmaps_;
    std::vector<Image> images_;
};

} // namespace ui
