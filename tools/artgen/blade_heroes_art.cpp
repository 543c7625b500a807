// The sword heroes' kits: the short sword held level, its dash in the hand and
// on the HUD (a blade streaking ahead), and the cells only the sword asks for:
// the dash's two lunging cells (row 1, columns 23 and 24), the knife throw's
// seven (row 7, columns 25 to 31) and the contact sheet's dash (column 33,
// row 15). Rows are counted from 1 at the top, as the animation names them.

#include "art.hpp"
#include "hero_kit.hpp"
#include "unit_figure.hpp"

namespace artgen {

namespace {
constexpr Color32 kInk = Hex(0x141418);
constexpr Color32 kBlade = Hex(0xd8dce8), kEdge = Hex(0xffffff);
constexpr Color32 kGuard = Hex(0xc8a040), kGrip = Hex(0x3a2a20);
constexpr Color32 kStreak = Hex(0xb0d0ff, 150);
constexpr int kCell = 32;

Cell Clear(Sheet& s, int column, int row) {
    Cell c = s.At(column, row - 1);
    c.Fill(0, 0, kCell, kCell, Hex(0, 0));
    return c;
}

// The sword level from the fist at (x, y): grip, guard and a long blade.
void Sword(Cell c, int x, int y, int length) {
    c.Fill(x - 2, y, 2, 1, kGrip);
    c.VLine(x, y - 1, y + 1, kGuard);
    c.Fill(x + 1, y, length, 1, kBlade);
    c.HLine(x + 1, x + length - 1, y - 1, kEdge);
}

// The figure's forward fist, as the sheets hold it.
int HandX() {
    return 8 + 16;
}
int HandY(const Pose& p) {
    return 16 + 7 + p.bob - 2 - p.armFrame;
}
}  // namespace

void BladeHeroWeapon(Cell c, int x, int y, const HeroKit&) {
    Sword(c, x + 1, y + 1, 8);
}

void BladeHeroSpecialInHand(Cell c, int x, int y, const HeroKit&) {
    // A blade with the streak of its rush behind it.
    c.HLine(x - 5, x - 1, y, kStreak);
    Sword(c, x, y, 5);
}

void BladeHeroIcon(Cell c, const HeroKit&) {
    // A sword flying level to the right, three streaks of wind behind it.
    c.Fill(1, 4, 5, 1, kStreak);
    c.Fill(0, 8, 6, 1, kStreak);
    c.Fill(2, 12, 4, 1, kStreak);
    c.Fill(6, 7, 2, 3, kInk);
    c.Fill(6, 8, 2, 1, kGrip);
    c.VLine(8, 5, 11, kGuard);
    c.Fill(9, 7, 6, 3, kInk);
    c.Fill(9, 8, 6, 1, kBlade);
    c.Dot(15, 8, kEdge);
}

void BladeHeroCells(Sheet& s, const Look& l, const HeroKit&) {
    // The dash: leaning far forward, the blade thrust ahead, feet off the
    // ground, streaks behind.
    for (int f = 0; f < 2; ++f) {
        Cell cell = Clear(s, 23 + f, 1);
        Pose p{-1, 3, -3, 2 + f, 2 - f, 2, Arms::Forward, 0};
        DrawFigure(cell, p, l);
        Sword(cell, HandX(), HandY(p), 7);
        for (int i = 0; i < 3; ++i) cell.HLine(2 + f, 7 + f, 16 + 4 + 4 * i, kStreak);
    }
    // The knife throw: the arm drawn back, swung through on the fourth frame
    // (the knife leaving the hand), then the follow-through.
    const int reach[7] = {-2, -3, -1, 2, 3, 2, 0};
    for (int f = 0; f <= 6; ++f) {
        Cell cell = Clear(s, 25 + f, 7);
        Pose p{0,
               f >= 3 && f <= 4 ? 3 : 1,
               -2,
               0,
               0,
               f == 3 ? 2 : (f == 4 ? 1 : 0),
               Arms::Forward,
               f < 3 ? 2 : 0};
        DrawFigure(cell, p, l);
        const int hx = HandX() + reach[f], hy = HandY(p);
        if (f < 3) cell.Fill(hx - 1, hy - 1, 3, 1, kBlade);  // the knife in the fist
        if (f == 3) {
            cell.Fill(hx + 2, hy, 4, 1, kBlade);
            cell.HLine(hx - 2, hx + 1, hy, kStreak);
        }
    }
    // The contact sheet's dash.
    Cell dash = Clear(s, 33, 15);
    Pose p{-1, 3, -3, 2, 2, 2, Arms::Forward, 0};
    DrawFigure(dash, p, l);
    Sword(dash, HandX(), HandY(p), 7);
    for (int i = 0; i < 3; ++i) dash.HLine(1, 7, 16 + 4 + 4 * i, kStreak);
}

}  // namespace artgen
