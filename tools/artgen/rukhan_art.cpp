// Rukhan's own art: the sword in his hand, the blade held out as his special,
// its HUD icon, and his sheet's sword cells (rows counted from 1 at the top):
// the upward leap-slash (row 7, columns 0 to 9), the downward dive-slash (row
// 8, columns 23 to 31), the forward lunge (row 6, columns 24 to 31), the two
// cells of the impaling dash (row 1, columns 23 and 24) and the contact
// sheet's slash (row 16, column 33).
#include <cmath>

#include "art.hpp"
#include "hero_kit.hpp"
#include "unit_figure.hpp"

namespace artgen {

namespace {
constexpr Color32 kBlade = Hex(0xe0e4ec), kBladeEdge = Hex(0xffffff);
constexpr Color32 kHilt = Hex(0x6a3a1a), kGuard = Hex(0xc8a040);
constexpr Color32 kArc = Hex(0xffffff, 150);

Cell Cleared(Sheet& s, int column, int row) {
    Cell c = s.At(column, row - 1);
    c.Fill(0, 0, 32, 32, Hex(0, 0));
    return c;
}

// The fist of Arms::Forward in cell pixels.
void Hand(const Pose& p, int& hx, int& hy) {
    hx = 8 + 16;
    hy = 16 + 7 + p.bob - 2 - p.armFrame;
}

// A blade from (x, y) along (dx, dy) for `length` pixels, the hilt behind.
void Blade(Cell c, int x, int y, int dx, int dy, int length) {
    c.Dot(x - dx, y - dy, kHilt);
    c.Dot(x - dx * 2, y - dy * 2, kHilt);
    c.Dot(x + dy, y - dx, kGuard);
    c.Dot(x - dy, y + dx, kGuard);
    for (int i = 1; i <= length; ++i)
        c.Dot(x + dx * i, y + dy * i, i == length ? kBladeEdge : kBlade);
}

// A sweep of speed marks along an arc about (cx, cy).
void Arc(Cell c, float cx, float cy, float r, float from, float to) {
    for (float a = from; a <= to; a += 0.25f)
        c.Dot(static_cast<int>(cx + r * std::cos(a)), static_cast<int>(cy + r * std::sin(a)), kArc);
}
}  // namespace

void RukhanSword(Cell c, int x, int y) {
    // A long straight sword carried up over the shoulder.
    c.Fill(x - 1, y + 1, 2, 1, kHilt);
    c.Dot(x + 1, y, kGuard);
    c.Dot(x + 1, y + 2, kGuard);
    for (int i = 0; i < 9; ++i) c.Dot(x + 2 + i, y + 1 - i / 3, i == 8 ? kBladeEdge : kBlade);
}

void RukhanSpecialInHand(Cell c, int x, int y) {
    // The blade thrust straight ahead.
    Blade(c, x - 2, y, 1, 0, 6);
}

void RukhanIcon(Cell c) {
    // A sword on the slant with a body on its point.
    c.Line(2, 13, 13, 2, Hex(0x141418));
    c.Line(3, 13, 13, 3, kBlade);
    c.Fill(2, 11, 3, 3, kHilt);
    c.Line(1, 10, 5, 14, kGuard);
    c.Disc(10.0f, 6.0f, 2.2f, Hex(0xa02020));
}

void RukhanCells(Sheet& s, const Look& l) {
    // The upward leap-slash: a crouch, the spring, the blade swept up overhead.
    for (int f = 0; f <= 9; ++f) {
        Cell cell = Cleared(s, f, 7);
        Pose p;
        p.arms = Arms::Up;
        p.bob = f < 2 ? 2 - f : (f < 5 ? -1 : 0);
        p.frontLift = f >= 2 && f <= 6 ? 3 : 0;
        p.backLift = f >= 2 && f <= 6 ? 2 : 0;
        DrawFigure(cell, p, l);
        const int hx = 8 + 10, hy = 16 + 14 + p.bob;
        const int dx = f < 2 ? 1 : 0, dy = 1;
        Blade(cell, hx, hy, dx, dy, 7);
        if (f >= 2 && f <= 4) Arc(cell, 16.0f, 22.0f, 10.0f, -0.6f, 1.8f);
    }
    // The downward dive-slash: the hop, the blade raised, then driven down.
    for (int f = 0; f <= 8; ++f) {
        Cell cell = Cleared(s, 23 + f, 8);
        Pose p;
        p.arms = f < 3 ? Arms::Up : Arms::Down;
        p.lean = f >= 3 ? 2 : 0;
        p.frontLift = 3;
        p.backLift = 2;
        DrawFigure(cell, p, l);
        if (f < 3)
            Blade(cell, 8 + 10, 16 + 14, 0, 1, 7);
        else
            Blade(cell, 8 + 12, 16 + 4, 1, -1, 6);
        if (f >= 3 && f <= 5) Arc(cell, 16.0f, 14.0f, 10.0f, -1.6f, 0.4f);
    }
    // The forward lunge: low and long, the blade straight ahead.
    for (int f = 0; f <= 7; ++f) {
        Cell cell = Cleared(s, 24 + f, 6);
        Pose p;
        p.arms = Arms::Forward;
        p.lean = f >= 2 && f <= 5 ? 2 : 1;
        p.front = f >= 2 && f <= 5 ? 4 : 2;
        p.back = -3;
        DrawFigure(cell, p, l);
        int hx = 0, hy = 0;
        Hand(p, hx, hy);
        Blade(cell, hx - 1, hy, 1, 0, f >= 3 && f <= 4 ? 8 : 5);
        if (f == 3 || f == 4)
            for (int i = 0; i < 3; ++i) cell.Line(4, 16 + 6 + 2 * i, 10, 16 + 6 + 2 * i, kArc);
    }
    // The dash: leaning into the run with the blade level ahead, two cells.
    for (int f = 0; f < 2; ++f) {
        Cell cell = Cleared(s, 23 + f, 1);
        Pose p;
        p.arms = Arms::Forward;
        p.lean = 2;
        p.front = f == 0 ? 4 : 2;
        p.back = f == 0 ? -3 : -1;
        p.frontLift = f;
        DrawFigure(cell, p, l);
        int hx = 0, hy = 0;
        Hand(p, hx, hy);
        Blade(cell, hx - 1, hy, 1, 0, 7);
        for (int i = 0; i < 3; ++i) cell.Line(1, 16 + 4 + 3 * i, 6 - f, 16 + 4 + 3 * i, kArc);
    }
    // The contact sheet's slash.
    Cell slash = Cleared(s, 33, 16);
    Pose p;
    p.arms = Arms::Forward;
    p.lean = 1;
    p.front = 3;
    DrawFigure(slash, p, l);
    int hx = 0, hy = 0;
    Hand(p, hx, hy);
    Blade(slash, hx - 1, hy, 1, 0, 6);
    Arc(slash, 20.0f, 22.0f, 8.0f, -1.2f, 1.2f);
}

}  // namespace artgen
