#pragma once
// Decoded images. Rows are stored bottom row first, so that (0, 0) is the
// lower-left pixel as sprite-sheet cells and the renderer's uploads expect.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/resources/asset.hpp"

namespace engine {

class Texture2D final : public Asset {
  public:
    // The widest and tallest image the game reads.
    static constexpr int kMaxSize = 8192;

    Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    // Raises AssetError naming the texture when the data is not a readable PNG.
    static std::shared_ptr<Texture2D> FromPng(std::string name, std::span<const std::uint8_t> png);

    int width() const { return width_; }
    int height() const { return height_; }
    // width * height * 4 bytes, RGBA, bottom row first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // The pixel x from the left, y from the bottom, as four bytes.
    std::uint32_t PixelRGBA(int x, int y) const;

    std::vector<std::uint8_t> EncodePng() const;

  private:
    void Release() override { pixels_.clear(); }
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
