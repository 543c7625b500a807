/*
 * Holds a picture as one packed byte array and moves it to and from PNG files. Pixel access,
 * filling and pasting share one offset formula, and drawing outside the picture is dropped while
 * reading outside throws. ReadPng has libpng convert each accepted file to 8-bit RGBA and decode
 * straight into the array. WritePng encodes into memory first and touches the disk only once
 * encoding has succeeded. In both directions libpng failures arrive by longjmp through PngError
 * and leave as std::runtime_error carrying libpng's message.
 */
#include "engine/render/image.hpp"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/safe_file.hpp"

namespace engine {

Image::Image(int w, int h, Color32 fill) : width(w), height(h) {
    if (w < 0 || h < 0) throw std::invalid_argument("Image size must not be negative");
    // The casts come before the multiplication so that the byte count is worked out in
    // std::size_t, not int. A zero width or height is allowed and gives an empty array.
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = fill.r;
        rgba[i + 1] = fill.g;
        rgba[i + 2] = fill.b;
        rgba[i + 3] = fill.a;
    }
}

Color32 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside the image");
    // Four bytes per pixel, row after row: in a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1)
    // * 4 = 36. The bounds check above must come first, since the vector's own indexing is
    // unchecked.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Color32 c) {
    // Unlike At, a pixel outside is silently ignored; Blit relies on this for its clipping.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::FillRect(int x, int y, int w, int h, Color32 c) {
    // Clipping is done on the loop bounds: x = -2 with w = 5 fills columns 0 to 2. A zero or
    // negative w or h fills nothing.
    for (int yy = std::max(0, y); yy < std::min(height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(width, x + w); ++xx) Set(xx, yy, c);
}

// Pixels replace what was there, alpha included; nothing is blended. The loops stay within src, so
// At never throws here, and Set drops whatever falls outside this picture.
void Image::Blit(const Image& src, int x, int y) {
    for (int yy = 0; yy < src.height; ++yy)
        for (int xx = 0; xx < src.width; ++xx) Set(x + xx, y + yy, src.At(xx, yy));
}

void Image::FlipRows() {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Only half the rows are visited, as each step swaps a pair: with height 5, rows 0 and 4, then
    // 1 and 3, and row 2 stays. Going on to the full height would swap every pair back.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = &rgba[y * row];
        std::uint8_t* b = &rgba[(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// libpng requires its error handler not to return. The message is copied into the caller's string
// before the jump, which lands at the setjmp most recently armed for this png.
[[noreturn]] void PngError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text) *text = message;
    png_longjmp(png, 1);
}
// Warnings are dropped; decoding or encoding goes on after them.
void PngWarning(png_structp, png_const_charp) {}
}  // namespace

Image ReadPng(const std::filesystem::path& path) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) throw std::runtime_error("Cannot open PNG file " + path.string());
    std::uint8_t sig[8] = {};
    if (std::fread(sig, 1, 8, file.get()) != 8 || png_sig_cmp(sig, 0, 8) != 0)
        throw std::runtime_error("Not a PNG file: " + path.string());

    std::string error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("Out of memory reading " + path.string());
    }
    Image image;
    std::vector<png_bytep> rows;
    // Errors raised by the libpng calls below come back here with a nonzero result, so this must
    // be armed before the first of them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("Broken PNG file " + path.string() + ": " + error);
    }
    png_init_io(png, file.get());
    // The signature check above has already consumed these eight bytes, so libpng must be told not
    // to expect them again.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info);
    png_uint_32 h = png_get_image_height(png, info);
    int colorType = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    // The transforms from here on bring the different colour types and depths to one layout, four
    // bytes per pixel in RGBA order. They must be requested before png_read_update_info, which
    // applies them to the reported row size.
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Opaque files get an alpha byte of 255 after the colour. Those with a tRNS chunk are left out
    // because their alpha was already requested above.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    // The row size check guards the decoding below: rows are spaced w * 4 bytes apart, so a longer
    // row would run into the next one or past the array.
    if (w > 16384 || h > 16384 || png_get_rowbytes(png, info) != w * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("Unsupported PNG layout in " + path.string());
    }
    image = Image(static_cast<int>(w), static_cast<int>(h));
    rows.resize(h);
    // libpng writes through these pointers directly into the image, so rgba must not be resized
    // until reading is done.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = &image.rgba[y * w * 4];
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

namespace {

// libpng reports errors by longjmp: keep the jump inside a function that holds no
// C++ objects, so nothing with a destructor lives across it.
bool WritePngRows(png_structp png, png_infop info, png_const_bytep* rows, png_uint_32 width,
                  png_uint_32 height) {
    // Returns false when any call below fails; the caller still owns png and info and destroys
    // them either way.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_rows(png, const_cast<png_bytepp>(rows), height);
    png_write_end(png, nullptr);
    return true;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    // A C++ exception must not travel through libpng's C frames, so it is turned into a libpng
    // error, which ends up as false from WritePngRows.
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}
void NoFlush(png_structp) {}

}  // namespace

void WritePng(const std::filesystem::path& path, const Image& image) {
    if (image.empty())
        throw std::invalid_argument("Cannot write an empty image to " + path.string());
    std::string error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("Out of memory writing " + path.string());
    }
    std::vector<png_const_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[y] = &image.rgba[static_cast<std::size_t>(y) * image.width * 4];
    // Encoded in memory, then written safely: a failure leaves any earlier file whole.
    std::vector<std::uint8_t> bytes;
    // png_init_io is not used: output goes through AppendBytes into the vector, which has to
    // outlive the encoding.
    png_set_write_fn(png, &bytes, &AppendBytes, &NoFlush);
    bool encoded = WritePngRows(png, info, rows.data(), static_cast<png_uint_32>(image.width),
                                static_cast<png_uint_32>(image.height));
    png_destroy_write_struct(&png, &info);
    if (!encoded) throw std::runtime_error("Cannot write PNG file " + path.string() + ": " + error);
    WriteFileSafely(path, bytes);
}

}  // namespace engine
