// PNG encoding of rendered pictures through libpng, tuned for speed: drawings are mostly white,
// which deflate packs well even at its fastest level.
#include "pngwrite.h"

#include "cadhost/export.h"

#include "rt/strcat.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdint>
#include <vector>

namespace cadhost {

namespace {

void Append(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), n);
}

void Flush(png_structp /*png*/) {}

// An A1 surface's rows as PNG's one-bit rows: cairo keeps a row in 32-bit words whose first pixel
// is the word's lowest bit on a little-endian machine and its highest on a big-endian one, 1 for
// ink; PNG wants the first pixel in each byte's highest bit and 1 for paper. Not inlined: its
// locals would then live across the encoder's setjmp.
[[gnu::noinline]] void PackA1(const unsigned char* data, int width, int height, int stride,
                              std::vector<unsigned char>& bits) {
    const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
    bits.resize(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = data + static_cast<std::ptrdiff_t>(y) * stride;
        unsigned char* out = bits.data() + static_cast<std::size_t>(y) * rowBytes;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            unsigned char b = src[i];
            if constexpr (std::endian::native == std::endian::little) {
                b = static_cast<unsigned char>(
                    ((b * 0x0802U & 0x22110U) | (b * 0x8020U & 0x88440U)) * 0x10101U >> 16);
            }
            out[i] = static_cast<unsigned char>(~b);
        }
    }
}

} // namespace

bool EncodePng(cairo_surface_t* image, std::string& out, std::string& error) {
    cairo_surface_flush(image);
    const cairo_format_t format = cairo_image_surface_get_format(image);
    const bool oneBit = format == CAIRO_FORMAT_A1;
    if (!oneBit && format != CAIRO_FORMAT_RGB24) {
        error = "the picture is neither ink and paper nor RGB";
        return false;
    }
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory for the PNG encoder";
        return false;
    }
    // Ink and paper are written with one bit a pixel (1 paper, 0 ink). Volatile: read after the
    // setjmp below, whose longjmp may not restore a register.
    std::vector<unsigned char> bits;
    if (oneBit)
        PackA1(data, width, height, stride, bits);
    const volatile bool twoLevels = oneBit;
    const volatile std::size_t bitRow = (static_cast<std::size_t>(width) + 7) / 8;
    std::vector<unsigned char> row(oneBit ? 0 : static_cast<std::size_t>(width) * 3);
    // libpng reports errors by longjmp; nothing with a destructor is created below this point.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        error = "the PNG encoder failed";
        return false;
    }
    png_set_write_fn(png, &out, Append, Flush);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 twoLevels ? 1 : 8, twoLevels ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        if (twoLevels) {
            png_write_row(png, bits.data() + static_cast<std::size_t>(y) * bitRow);
            continue;
        }
        const auto* px =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::size_t o = static_cast<std::size_t>(x) * 3;
            row[o] = static_cast<unsigned char>(px[x] >> 16);
            row[o + 1] = static_cast<unsigned char>(px[x] >> 8);
            row[o + 2] = static_cast<unsigned char>(px[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WriteImagePng(const unsigned char* pixels, int width, int height, int stride,
                   const std::string& path, std::string& error) {
    // The encoder only reads the pixels.
    cairo_surface_t* image = cairo_image_surface_create_for_data(
        const_cast<unsigned char*>(pixels), CAIRO_FORMAT_RGB24, width, height, stride);
    std::string bytes;
    const bool ok = EncodePng(image, bytes, error) && WriteExportFile(path, bytes, error);
    cairo_surface_destroy(image);
    return ok;
}

} // namespace cadhost
