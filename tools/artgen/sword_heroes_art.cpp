// The sword heroes' own art: the straight blade in the hand, their special
// icons and, on their sheets, the cells their attacks ask for (rows counted
// from 1 at the top, as the animation names them):
//
//   Shenvar  forward lunges in two rows (8 and 9), the upward strike (row 10),
//            in the flurry from column 0 and otherwise from column 24; the
//            downward strike (row 11, columns 24 to 31); the air dashes (row 6,
//            columns 0, 1, 2 and 18);
//   Sivane   the forward, upward and downward attacks of the sword (row 6 from
//            column 24, row 7 from column 0, row 8 from column 23), the palm
//            strike (row 7, columns 25 to 31) and the knife throw (row 9,
//            columns 25 to 31).
#include <string>

#include "unit_figure.hpp"

namespace artgen {

namespace {

constexpr int kCell = 32;
constexpr Color32 kBlade = Hex(0xe0e4f0), kBladeEdge = Hex(0xffffff);
constexpr Color32 kHilt = Hex(0x2a1a10), kGuard = Hex(0xc8a040);
constexpr Color32 kInk = Hex(0x141418);
constexpr Color32 kSpeed = Hex(0xffffff, 140);
constexpr Color32 kPalm = Hex(0xff5070), kPalmCore = Hex(0xffd0e0);

Cell Clear(Sheet& s, int column, int row) {
    Cell c = s.At(column, row - 1);
    c.Fill(0, 0, kCell, kCell, Hex(0, 0));
    return c;
}

// The hand of a forward arm, in cell pixels.
struct Point {
    int x, y;
};
Point Hand(const Pose& p) {
    return {8 + 16, 16 + 7 + p.bob - 2 - p.armFrame};
}

// A blade from (x, y) along (dx, dy), `len` pixels, with its guard.
void Blade(Cell c, int x, int y, int dx, int dy, int len) {
    c.Dot(x - dx, y - dy, kHilt);
    c.Dot(x, y, kGuard);
    c.Line(x + dx, y + dy, x + dx * len, y + dy * len, kBlade);
    c.Dot(x + dx * len, y + dy * len, kBladeEdge);
}

void SpeedLines(Cell c, int y, int from) {
    for (int i = 0; i < 3; ++i) c.Line(from - 6, y + 2 * i, from - 2, y + 2 * i, kSpeed);
}

// A forward strike of eight frames: wound up, lunging out on the strike and
// drawn back in; `row` 1 swings the blade high, 0 straight.
void ForwardCells(Sheet& s, const Look& l, int column, int row, int high) {
    const int reach[8] = {2, 4, 8, 9, 8, 6, 4, 3};
    for (int f = 0; f < 8; ++f) {
        Pose p;
        p.arms = Arms::Forward;
        p.armFrame = high ? 2 : 0;
        p.lean = f >= 1 && f <= 4 ? 2 : 0;
        p.front = f >= 1 && f <= 4 ? 4 : 1;
        p.back = f >= 1 && f <= 4 ? -4 : -2;
        Cell cell = Clear(s, column + f, row);
        DrawFigure(cell, p, l);
        const Point h = Hand(p);
        Blade(cell, h.x - 2, h.y, 1, high && f >= 2 ? -1 : 0, reach[f]);
        if (f >= 1 && f <= 3) SpeedLines(cell, 16 + 4, 8 + 4);
    }
}

// The upward strike: crouched, leaping with the blade straight up, coming down.
void UpwardCells(Sheet& s, const Look& l, int column, int row, int frames) {
    for (int f = 0; f < frames; ++f) {
        Pose p;
        p.arms = Arms::Up;
        p.bob = f == 0 ? 2 : (f < 4 ? -2 : 0);
        p.frontLift = f >= 1 && f <= 4 ? 3 : 0;
        p.backLift = f >= 1 && f <= 4 ? 2 : 0;
        Cell cell = Clear(s, column + f, row);
        DrawFigure(cell, p, l);
        Blade(cell, 8 + 10, 16 + 1 + p.bob, 0, -1, f >= 1 && f <= 4 ? 9 : 6);
    }
}

// The downward strike: the blade held point down under the body as it dives.
void DownwardCells(Sheet& s, const Look& l, int column, int row, int frames) {
    for (int f = 0; f < frames; ++f) {
        Pose p;
        p.arms = Arms::Down;
        p.bob = -1;
        p.frontLift = 3;
        p.backLift = 3;
        Cell cell = Clear(s, column + f, row);
        DrawFigure(cell, p, l);
        Blade(cell, 8 + 11, 16 + 12, 0, 1, f >= 2 && f <= 5 ? 4 : 3);
        if (f >= 3 && f <= 5)
            for (int i = 0; i < 3; ++i) cell.Line(8 + 5 + 3 * i, 16 - 4, 8 + 5 + 3 * i, 16, kSpeed);
    }
}

}  // namespace

void SwordHeroWeapon(Cell c, int x, int y, const HeroKit&) {
    // Held at the shoulder, pointing forward and a little up.
    c.Dot(x - 1, y + 1, kHilt);
    c.Fill(x, y, 1, 2, kGuard);
    c.Line(x + 1, y, x + 8, y - 2, kBlade);
    c.Dot(x + 9, y - 2, kBladeEdge);
}

void SwordHeroSpecialInHand(Cell c, int x, int y, const HeroKit& kit) {
    if (kit.special == SpecialLook::PalmStrike) {
        // An open palm glowing with the heart's blow.
        c.Disc(static_cast<float>(x), static_cast<float>(y), 2.5f, kPalm);
        c.Disc(static_cast<float>(x), static_cast<float>(y), 1.2f, kPalmCore);
        return;
    }
    // The flurry: three blades' flashes in a fan.
    for (int i = -1; i <= 1; ++i) c.Line(x, y, x + 4, y + 2 * i, kBladeEdge);
}

void SwordHeroIcon(Cell c, const HeroKit& kit) {
    if (kit.special == SpecialLook::PalmStrike) {
        // An open hand over a bursting heart.
        c.Disc(8.0f, 9.0f, 6.5f, kInk);
        c.Disc(8.0f, 9.0f, 5.5f, kPalm);
        c.Disc(8.0f, 9.0f, 2.5f, kPalmCore);
        for (int i = 0; i < 4; ++i) c.Fill(4 + 2 * i, 1, 1, 5, Hex(0xf0c090));
        return;
    }
    // Three crossed blades: the chained strikes.
    for (int i = 0; i < 3; ++i) {
        c.Line(1 + 2 * i, 14, 13 + i, 2, kInk);
        c.Line(2 + 2 * i, 14, 14 + i, 2, kBlade);
    }
    c.Disc(8.0f, 8.0f, 2.0f, Hex(0xffd040));
}

void SwordHeroCells(Sheet& s, const Look& l, const HeroKit& kit) {
    if (kit.special == SpecialLook::Flurry) {
        for (int column : {0, 24}) {
            ForwardCells(s, l, column, 8, 0);
            ForwardCells(s, l, column, 9, 1);
            UpwardCells(s, l, column, 10, 8);
        }
        DownwardCells(s, l, 24, 11, 8);
        // The air dashes: up, down, and sideways (charging, then flying).
        const struct {
            int column, bob, lean;
            Arms arms;
        } dashes[] = {{1, -2, 0, Arms::Up},
                      {2, -1, 1, Arms::Down},
                      {18, 2, -1, Arms::Gun},
                      {0, 0, 3, Arms::Forward}};
        for (const auto& d : dashes) {
            Cell cell = Clear(s, d.column, 6);
            Pose p;
            p.bob = d.bob;
            p.lean = d.lean;
            p.arms = d.arms;
            DrawFigure(cell, p, l);
            if (d.column == 0) SpeedLines(cell, 16 + 5, 8 + 4);
        }
        return;
    }
    ForwardCells(s, l, 24, 6, 0);
    UpwardCells(s, l, 0, 7, 10);
    DownwardCells(s, l, 23, 8, 9);
    // The palm strike: the lunge, the open palm thrust out, its glow.
    for (int f = 0; f < 7; ++f) {
        Pose p;
        p.arms = Arms::Forward;
        p.lean = f >= 2 && f <= 4 ? 2 : 0;
        p.front = f >= 2 && f <= 4 ? 4 : 1;
        p.back = -3;
        Cell cell = Clear(s, 25 + f, 7);
        DrawFigure(cell, p, l);
        const Point h = Hand(p);
        cell.Fill(h.x, h.y - 2, 2, 4, Hex(0xf0c090));
        if (f >= 3 && f <= 4) {
            cell.Disc(static_cast<float>(h.x + 3), static_cast<float>(h.y), 3.0f, kPalm);
            cell.Disc(static_cast<float>(h.x + 3), static_cast<float>(h.y), 1.5f, kPalmCore);
        }
    }
    // The knife throw: the arm drawn back, the knife leaving it on frame 3.
    for (int f = 0; f < 7; ++f) {
        Pose p;
        p.arms = f < 3 ? Arms::OneUp : Arms::Forward;
        p.armFrame = f < 3 ? 0 : 1;
        p.lean = f == 3 ? 2 : 0;
        Cell cell = Clear(s, 25 + f, 9);
        DrawFigure(cell, p, l);
        const Point h = Hand(p);
        if (f < 3) Blade(cell, 8 + 8, 16 + 2, 0, -1, 3);
        if (f == 3) cell.Line(h.x + 2, h.y, h.x + 6, h.y, kBlade);
    }
}

}  // namespace artgen
