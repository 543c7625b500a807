/*
 * Rasterises simple shapes into one cell of a shared sheet image. Fill, Line and Ring all end in
 * Dot, which clips and then adds the cell's offset, so a shape may overhang its cell without
 * marking its neighbours. Info copies the names recorded so far, so call it after the last Name.
 */
#include "painter.hpp"

#include <cmath>
#include <cstdlib>

namespace artgen {

void Cell::Dot(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    image_.Set(x_ + x, y_ + y, c);
}

void Cell::Fill(int x, int y, int w, int h, Color32 c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) Dot(xx, yy, c);
}

void Cell::Line(int x0, int y0, int x1, int y1, Color32 c) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Dot(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        // Both tests below use this one copy, so a single pass can step in x and y together,
        // giving a diagonal.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Cell::Disc(float cx, float cy, float r, Color32 c) {
    // Ring keeps d > r0, so an inner radius of 0 would drop a pixel centred exactly on (cx, cy).
    Ring(cx, cy, -1.0f, r, c);
}

void Cell::Ring(float cx, float cy, float r0, float r1, Color32 c) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d <= r1 && d > r0) Dot(x, y, c);
        }
}

// Unlike Dot, this does not clip: x and y must lie inside the cell.
Color32 Cell::At(int x, int y) const {
    return image_.At(x_ + x, y_ + y);
}

Sheet::Sheet(std::string name, int columns, int rows, int cellW, int cellH)
    : name_(std::move(name)), cellW_(cellW), cellH_(cellH), image_(columns * cellW, rows * cellH) {}

void Sheet::Name(std::string cell, int column, int row, int frames) {
    engine::SheetCell c;
    c.name = std::move(cell);
    // Lower-left pixel, y counted down from the sheet's top edge.
    c.lowerLeftPixel = {static_cast<float>(column * cellW_),
                        static_cast<float>((row + 1) * cellH_)};
    c.frames = frames;
    cells_.push_back(std::move(c));
}

engine::SheetInfo Sheet::Info() const {
    engine::SheetInfo info;
    info.name = name_;
    info.file = name_ + ".png";
    info.width = image_.width;
    info.height = image_.height;
    info.cellWidth = cellW_;
    info.cellHeight = cellH_;
    info.cells = cells_;
    return info;
}

}  // namespace artgen
