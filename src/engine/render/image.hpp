#pragma once
// A picture in memory: 8-bit RGBA pixels, rows stored top row first.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/math/color.hpp"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h, Color32 fill = Color32(0, 0, 0, 0));

    bool empty() const { return width <= 0 || height <= 0; }
    // (x, y) counted from the top-left pixel; raises std::out_of_range outside.
    Color32 At(int x, int y) const;
    void Set(int x, int y, Color32 c);
    // Fills the rectangle clipped to the picture.
    void FillRect(int x, int y, int w, int h, Color32 c);
    // Copies `src` with its top-left corner at (x, y), clipped.
    void Blit(const Image& src, int x, int y);
    // The same picture upside down (GL read-back gives the bottom row first).
    void FlipRows();
};

// PNG files through libpng. Reading raises std::runtime_error naming the file;
// writing goes through WriteFileSafely, so a failed write leaves the old file.
Image ReadPng(const std::filesystem::path& path);
void WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace engine
