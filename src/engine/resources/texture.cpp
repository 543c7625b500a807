/*
 * Decodes PNG data into RGBA pixels and encodes them back, through libpng's simplified API.
 * FromPng hands its buffer to the constructor, which checks the byte count against the size. Both
 * directions pass a negative row stride, which turns PNG's top-first rows into the stored
 * bottom-first order and back.
 */
#include "engine/resources/texture.hpp"

#include <png.h>

#include <cstring>

namespace engine {

Texture2D::Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : Asset(std::move(name), AssetType::Texture),
      width_(width),
      height_(height),
      pixels_(std::move(rgba)) {
    // Signs are tested first, because a negative int cast to size_t becomes a huge number. A 2 x 3
    // texture needs exactly 24 bytes.
    if (width < 0 || height < 0 ||
        pixels_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw AssetError("Texture " + this->name() + ": pixel data does not match its size");
}

std::shared_ptr<Texture2D> Texture2D::FromPng(std::string name, std::span<const std::uint8_t> png) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        throw AssetError("Texture " + name + " is not a readable PNG: " + image.message);
    // The stride and size macros below read this format, so it has to be set before them.
    image.format = PNG_FORMAT_RGBA;
    const std::size_t stride = PNG_IMAGE_ROW_STRIDE(image);
    // Tested before the pixel buffer is allocated. The begun read holds libpng state, which must
    // be freed before throwing.
    if (image.width > kMaxSize || image.height > kMaxSize) {
        png_image_free(&image);
        throw AssetError("Texture " + name + " is too large");
    }
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A negative stride stores the bottom row first.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), -static_cast<png_int_32>(stride),
                               nullptr))
        throw AssetError("Texture " + name + " is a damaged PNG: " + image.message);
    return std::make_shared<Texture2D>(std::move(name), static_cast<int>(image.width),
                                       static_cast<int>(image.height), std::move(pixels));
}

std::uint32_t Texture2D::PixelRGBA(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("Texture " + name() + ": pixel outside");
    // With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // Red lands in the top byte: 11, 22, 33, 44 in hex give 0x11223344.
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

std::vector<std::uint8_t> Texture2D::EncodePng() const {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_int_32 stride = -static_cast<png_int_32>(width_ * 4);
    // With a null buffer libpng only works out the size; the second call writes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels_.data(), stride, nullptr))
        throw AssetError("Texture " + name() + ": cannot encode PNG");
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels_.data(), stride, nullptr))
        throw AssetError("Texture " + name() + ": cannot encode PNG");
    out.resize(size);
    return out;
}

}  // namespace engine
