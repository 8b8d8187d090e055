// Bitmaps from pixel tables, image lists cut from them, their pixels drawn through the device
// context with the mask colour left out, and one window's picture drawn inside another.
#include "uitest.h"

#include "ui/bitmap.h"
#include "ui/dc.h"

#include <cairo.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// Checks how bitmaps are built from character tables, cut into image lists and drawn, first
// through the device context's log and recorded pixels, then through the PNG it saves. Strip
// supplies the 6 x 2 bitmap that the bitmap and image list tests share, and SavedPicture writes a
// context to a temporary file and reads single pixels back through PngPixel. That reader answers
// 0xFFFFFFFF when the image cannot be loaded or the point lies outside it. Drawing has to be
// finished before the save, since later calls do not reach the file.
std::uint32_t uitest::PngPixel(const std::string& path, int x, int y) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    std::uint32_t colour = 0xFFFFFFFFU;
    // Cairo reports a failed load through the surface's status, not by a null pointer, so the
    // status is tested before the size is asked for.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && x >= 0 && y >= 0 &&
        x < cairo_image_surface_get_width(s) && y < cairo_image_surface_get_height(s)) {
        const unsigned char* data = cairo_image_surface_get_data(s);
        // The stride counts bytes, so the row is found on the byte pointer before the cast to
        // 32-bit pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            data + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
        // Cairo packs a pixel into a native 32-bit word with red in bits 16 to 23 and blue lowest;
        // the top byte is dropped here.
        const std::uint32_t p = row[x];
        colour = ui::RGB(p >> 16 & 0xFFU, p >> 8 & 0xFFU, p & 0xFFU);
    }
    cairo_surface_destroy(s);
    return colour;
}

namespace {

using uitest::PngPixel;

constexpr std::uint32_t kRed = ui::RGB(255, 0, 0);
constexpr std::uint32_t kBlack = ui::RGB(0, 0, 0);
constexpr std::uint32_t kGreen = ui::RGB(0, 255, 0);
constexpr std::uint32_t kMask = ui::RGB(128, 128, 128);

const std::vector<std::pair<char, std::uint32_t>> kPalette = {
    {'.', kMask}, {'#', kBlack}, {'g', kGreen}};

// Two images of 3 x 2 side by side: a black corner on mask, then green over black.
ui::CBitmap Strip() {
    const std::string_view rows[] = {"#..ggg", "...###"};
    // The 7 is the bitmap's id, which comes first in the logged "Bitmap 7 ..." lines.
    return ui::CBitmap::FromRows(7, rows, kPalette);
}

// A picture saved under the temporary folder and removed again when the test is done with it.
class SavedPicture {
public:
    // The process id in the name keeps test programs running at the same time from sharing a file.
    // A constructor cannot use a fatal ASSERT, so the result is kept for the test to assert on
    // through Saved().
    SavedPicture(const ui::CDC& dc, const char* name)
        : path_((std::filesystem::temp_directory_path() /
                 (std::string("bitmap_test_") + std::to_string(::getpid()) + "_" + name))
                    .string()) {
        std::string error;
        saved_ = dc.SavePng(path_, error);
        EXPECT_TRUE(saved_) << error;
    }
    // Removing a file that does not exist just returns false, so a save that wrote nothing needs
    // no special case.
    ~SavedPicture() { std::filesystem::remove(path_); }
    // A copy would remove the same file a second time, and too early for the other object.
    SavedPicture(const SavedPicture&) = delete;
    SavedPicture& operator=(const SavedPicture&) = delete;
    bool Saved() const { return saved_; }
    // Loads the PNG anew at each call, so it works only while this object keeps the file.
    std::uint32_t At(int x, int y) const { return PngPixel(path_, x, y); }

private:
    std::string path_;
    bool saved_ = false;
};

TEST(Bitmap, PixelTablesBecomeBitmapsOrNothing) {
    const ui::CBitmap strip = Strip();
    EXPECT_EQ(strip.width, 6);
    EXPECT_EQ(strip.height, 2);
    EXPECT_EQ(strip.GetPixel(0, 0), kBlack);
    EXPECT_EQ(strip.GetPixel(3, 0), kGreen);
    EXPECT_EQ(strip.GetPixel(5, 1), kBlack);
    EXPECT_EQ(strip.GetPixel(1, 1), kMask);
    EXPECT_EQ(strip.GetPixel(6, 0), 0U) << "outside";

    struct Case {
        const char* why;
        std::vector<std::string_view> rows;
    };
    const Case bad[] = {{"rows of different lengths", {"#.", "#"}},
                        {"a character off the palette", {"#x"}},
                        {"no rows", {}}};
    for (const Case& c : bad) {
        const ui::CBitmap b = ui::CBitmap::FromRows(3, c.rows, kPalette);
        // A refused table still gives a bitmap with its id, but with no area and no pixels.
        EXPECT_EQ(b.width * b.height, 0) << c.why;
        EXPECT_TRUE(b.pixels.empty()) << c.why;
        EXPECT_EQ(b.id, 3) << c.why;
    }
}

TEST(ImageList, BitmapsAreCutIntoImagesOfTheListsSize) {
    ui::CImageList list;
    EXPECT_EQ(list.Add(Strip(), kMask), -1) << "not created";
    EXPECT_FALSE(list.Create(0, 2, ui::ILC_MASK, 4, 4));
    ASSERT_TRUE(list.Create(3, 2, ui::ILC_COLOR24 | ui::ILC_MASK, 4, 4));
    EXPECT_EQ(list.Add(Strip(), kMask), 0);
    // Add returns the index of the first image it cut: 6 / 3 gives two images per strip, so the
    // second strip starts at 2 and the count ends at 4.
    EXPECT_EQ(list.Add(Strip(), kMask), 2) << "the second bitmap's images follow the first's";
    EXPECT_EQ(list.GetImageCount(), 4);
    const std::string_view tall[] = {"###", "###", "###"};
    EXPECT_EQ(list.Add(ui::CBitmap::FromRows(8, tall, kPalette), kMask), -1) << "not 2 high";
    const std::string_view narrow[] = {"##", "##"};
    EXPECT_EQ(list.Add(ui::CBitmap::FromRows(9, narrow, kPalette), kMask), -1) << "narrower";
    EXPECT_EQ(list.GetImageCount(), 4);

    ui::CDC dc(20, 20);
    // Valid indexes are 0 to 3; a refused draw must leave nothing in the log.
    EXPECT_FALSE(list.Draw(dc, 4, 0, 0));
    EXPECT_FALSE(list.Draw(dc, -1, 0, 0));
    EXPECT_EQ(dc.CallCount(), 0);
    ASSERT_TRUE(list.Draw(dc, 1, 10, 12));
    // Image 1 starts at source x 1 * 3 = 3; the size 3 x 2 and the target (10, 12) follow.
    EXPECT_EQ(dc.Log().back(), "Bitmap 7 3 0 3 2 10 12 mask #808080");
    // Image 1 is the strip's right half: all of it drawn. Image 0 leaves its mask pixels out.
    EXPECT_EQ(dc.Ops().back().pixels,
              (std::vector<std::uint32_t>{kGreen, kGreen, kGreen, kBlack, kBlack, kBlack}));
    list.Draw(dc, 0, 0, 0);
    // Marks a pixel left out by the mask in the recorded pixels, which run row by row: "#.." then
    // "..." gives one black and five of these.
    const std::uint32_t out = 0xFF000000U;
    EXPECT_EQ(dc.Ops().back().pixels,
              (std::vector<std::uint32_t>{kBlack, out, out, out, out, out}));

    // Without the mask flag the mask colour is drawn like any other.
    ui::CImageList opaque;
    opaque.Create(3, 2, ui::ILC_COLOR24, 1, 1);
    // The mask colour is still passed, but without ILC_MASK it has no effect on the drawing.
    opaque.Add(Strip(), kMask);
    opaque.Draw(dc, 0, 0, 0);
    EXPECT_EQ(dc.Log().back(), "Bitmap 7 0 0 3 2 0 0");
    EXPECT_EQ(dc.Ops().back().pixels[1], kMask);
}

TEST(DeviceContext, BitmapPartsAreCutToTheBitmap) {
    const ui::CBitmap strip = Strip();
    struct Case {
        int sx, sy, w, h;
        const char* logged;
    };
    // The width is cut to what remains right of the source x: from 4 in a 6 wide strip, 10 becomes
    // 2, and the height 5 becomes 2. A negative start gives an empty part instead of being shifted
    // to 0.
    const Case cases[] = {
        {4, 0, 10, 5, "Bitmap 7 4 0 2 2 1 1"}, // past the right and the bottom
        {5, 1, 1, 1, "Bitmap 7 5 1 1 1 1 1"},  {-1, 0, 3, 2, "Bitmap 7 -1 0 0 0 1 1"},
        {0, 2, 3, 2, "Bitmap 7 0 2 3 0 1 1"},  {7, 0, 3, 2, "Bitmap 7 7 0 0 2 1 1"},
    };
    for (const Case& c : cases) {
        ui::CDC dc(8, 8);
        dc.DrawBitmap(1, 1, strip, c.sx, c.sy, c.w, c.h, false, 0);
        EXPECT_EQ(dc.Log().back(), c.logged);
        const ui::CDC::Op& op = dc.Ops().back();
        EXPECT_EQ(op.pixels.size(), static_cast<std::size_t>(op.v[2] * op.v[3])) << c.logged;
    }
}

TEST(ImageList, SavedPicturesShowTheImageAndWhatLiesUnderItsMask) {
    ui::CImageList list;
    list.Create(3, 2, ui::ILC_MASK, 2, 2);
    list.Add(Strip(), kMask);
    ui::CDC dc(10, 8);
    // The red ground has to come first, as it is what must show through the mask pixels.
    dc.FillSolidRect(0, 0, 10, 8, kRed);
    // The image covers x 4 to 6 and y 5 to 6, so (6, 6) is its last pixel.
    list.Draw(dc, 0, 4, 5);
    const SavedPicture png(dc, "image.png");
    ASSERT_TRUE(png.Saved());
    EXPECT_EQ(png.At(4, 5), kBlack);
    EXPECT_EQ(png.At(5, 5), kRed) << "mask pixel";
    EXPECT_EQ(png.At(6, 6), kRed) << "mask pixel";
    EXPECT_EQ(png.At(3, 5), kRed) << "left of the image";
}

TEST(DeviceContext, AWindowsPictureIsDrawnAtItsPlaceAndClippedToItsSize) {
    ui::CDC child(4, 3);
    // Drawn past its own size: only its 4 x 3 pixels show in the parent.
    child.FillSolidRect(0, 0, 40, 30, kGreen);
    ui::CDC parent(12, 10);
    parent.FillSolidRect(0, 0, 12, 10, kRed);
    parent.DrawPicture(5, 6, child);
    // The log gives the child's own size, not that of its fill, and how many calls the child had
    // recorded.
    EXPECT_EQ(parent.Log().back(), "Picture 5 6 4 3 (1 calls)");
    // The parent keeps its own copy: the child drawn again later does not change it.
    child.FillSolidRect(0, 0, 4, 3, kBlack);
    const SavedPicture png(parent, "picture.png");
    ASSERT_TRUE(png.Saved());
    EXPECT_EQ(png.At(5, 6), kGreen);
    // At (5, 6) the 4 x 3 child ends at x 8 and y 8; the probes at x 9 and y 9 are the first ones
    // outside.
    EXPECT_EQ(png.At(8, 8), kGreen);
    EXPECT_EQ(png.At(9, 8), kRed) << "right of the child";
    EXPECT_EQ(png.At(5, 9), kRed) << "below the child";
    EXPECT_EQ(png.At(4, 6), kRed) << "left of the child";
}

TEST(DeviceContext, ClipRectanglesNarrowAndEndWithSelectClipRgn) {
    ui::CDC dc(20, 10);
    dc.FillSolidRect(0, 0, 20, 10, kRed);
    dc.IntersectClipRect(2, 2, 12, 8);
    dc.IntersectClipRect(5, 0, 30, 6); // within the first: (5, 2) - (12, 6)
    dc.FillSolidRect(0, 0, 20, 10, kGreen);
    dc.SelectClipRgn();
    dc.FillSolidRect(15, 8, 20, 10, kBlack);
    // Entry 0 is the red fill and 1 the first clip. The larger left and top and the smaller right
    // and bottom win: max(2, 5), max(2, 0), min(12, 30), min(8, 6).
    EXPECT_EQ(dc.Log()[2], "Clip 5 2 12 6");
    EXPECT_EQ(dc.Log()[4], "Clip none");
    const SavedPicture png(dc, "clip.png");
    ASSERT_TRUE(png.Saved());
    EXPECT_EQ(png.At(5, 2), kGreen);
    EXPECT_EQ(png.At(11, 5), kGreen);
    // Right and bottom are exclusive: x 11 is painted and x 12 is not.
    EXPECT_EQ(png.At(12, 5), kRed) << "right of the clip";
    EXPECT_EQ(png.At(5, 6), kRed) << "below the clip";
    // This point lies inside the first clip, so red here shows that the second one narrowed it.
    EXPECT_EQ(png.At(4, 3), kRed) << "left of the second clip";
    EXPECT_EQ(png.At(16, 9), kBlack) << "drawn after the clip ended";

    // Texts are measured in the font they are drawn in: wider for more characters and a wider
    // font, nothing without a font.
    ui::CDC text(10, 10);
    EXPECT_EQ(text.GetTextExtent("abc"), 0);
    text.SelectFont(ui::DcFont{12, 6, 0, "f"});
    const int three = text.GetTextExtent("abc");
    EXPECT_GT(three, 0);
    EXPECT_GT(text.GetTextExtent("abcabc"), three);
    // Only the second number changes, from 6 to 12, so the wider result comes from the font and
    // not from the text.
    text.SelectFont(ui::DcFont{12, 12, 0, "f"});
    EXPECT_GT(text.GetTextExtent("abc"), three);
}

} // namespace
