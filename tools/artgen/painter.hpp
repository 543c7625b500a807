#pragma once
// Drawing into one cell of a sheet: coordinates are pixels inside the cell, x to
// the right and y down from the cell's top-left corner.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite_sheet_index.hpp"

namespace artgen {

using engine::Color32;

constexpr Color32 Hex(std::uint32_t rgb, std::uint8_t a = 255) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), a};
}

class Cell {
  public:
    Cell(engine::Image& image, int x, int y, int w, int h)
        : image_(image), x_(x), y_(y), w_(w), h_(h) {}
    int width() const { return w_; }
    int height() const { return h_; }
    void Dot(int x, int y, Color32 c);
    void Fill(int x, int y, int w, int h, Color32 c);
    void HLine(int x0, int x1, int y, Color32 c) { Fill(x0, y, x1 - x0 + 1, 1, c); }
    void VLine(int x, int y0, int y1, Color32 c) { Fill(x, y0, 1, y1 - y0 + 1, c); }
    void Line(int x0, int y0, int x1, int y1, Color32 c);
    // A filled disc; centre and radius in pixels, centre at the pixel's middle.
    void Disc(float cx, float cy, float r, Color32 c);
    void Ring(float cx, float cy, float r0, float r1, Color32 c);
    Color32 At(int x, int y) const;

  private:
    engine::Image& image_;
    int x_, y_, w_, h_;
};

// A sheet being drawn: a grid of cells and the names given to strips in it.
class Sheet {
  public:
    Sheet(std::string name, int columns, int rows, int cellW = 16, int cellH = 16);
    Cell At(int column, int row) {
        return Cell(image_, column * cellW_, row * cellH_, cellW_, cellH_);
    }
    // Names the strip of `frames` cells that starts at (column, row).
    void Name(std::string cell, int column, int row, int frames = 1);
    const engine::Image& image() const { return image_; }
    engine::SheetInfo Info() const;

  private:
    std::string name_;
    int cellW_, cellH_;
    engine::Image image_;
    std::vector<engine::SheetCell> cells_;
};

}  // namespace artgen
