// Ulgarth's kit: a horned iron helm over a braided beard, the great sword held
// up over the shoulder, and the slam's crack in the ground on his HUD icon. His
// sheet carries the leap and its slam (row 8, columns 0 to 8), the uppercut
// (row 9, columns 24 to 32) and the diving smash (row 11, columns 24 to 32).

#include "art.hpp"
#include "hero_kit.hpp"
#include "unit_figure.hpp"

namespace artgen {

namespace {
constexpr int kCell = 32;
constexpr Color32 kIron = Hex(0x585860), kIronLight = Hex(0x9898a0), kHorn = Hex(0xe8e0c8);
constexpr Color32 kBlade = Hex(0xe0e8f0), kBladeEdge = Hex(0xa0d8ff), kHilt = Hex(0x6a4a22);
constexpr Color32 kGlow = Hex(0x90d0ff, 170), kDust = Hex(0xa08060, 200);

Cell Clear(Sheet& s, int column, int row) {
    Cell c = s.At(column, row - 1);
    c.Fill(0, 0, kCell, kCell, Hex(0, 0));
    return c;
}

// The great sword from the fist at (x, y), its blade running `length` along
// (dx, dy) (each -1, 0 or 1).
void Sword(Cell c, int x, int y, int dx, int dy, int length) {
    c.Fill(x - 1, y - 1, 3, 3, kHilt);
    c.Line(x - 2 * dy, y + 2 * dx, x + 2 * dy, y - 2 * dx, kIron);
    c.Line(x + dx * 2, y + dy * 2, x + dx * length, y + dy * length, kBlade);
    c.Line(x + dx * 2 + dy, y + dy * 2 - dx, x + dx * length + dy, y + dy * length - dx,
           kBladeEdge);
}
}  // namespace

void UlgarthHeadwear(Cell c, int x, int y, const HeroKit& kit) {
    // An iron helm with two horns curving up, a braided beard under it.
    c.Fill(x - 1, y - 1, 7, 3, kIron);
    c.Fill(x - 1, y + 1, 7, 1, kIronLight);
    c.Dot(x - 2, y - 2, kHorn);
    c.Dot(x - 3, y - 3, kHorn);
    c.Dot(x + 6, y - 2, kHorn);
    c.Dot(x + 7, y - 3, kHorn);
    c.Fill(x + 1, y + 4, 4, 2, kit.hair);
    c.Fill(x + 2, y + 6, 2, 2, kit.hair);
}

void UlgarthWeapon(Cell c, int x, int y, const HeroKit&) {
    // The great sword held up and forward over the shoulder.
    Sword(c, x, y, 1, -1, 11);
}

void UlgarthSpecialInHand(Cell c, int x, int y, const HeroKit&) {
    // The sword pointing down, ready to be driven into the ground.
    Sword(c, x, y, 0, 1, 7);
}

void UlgarthIcon(Cell c, const HeroKit&) {
    // A sword driven into cracked ground.
    c.Fill(1, 12, 14, 3, kDust);
    c.Line(3, 12, 6, 10, Hex(0x302010));
    c.Line(12, 12, 10, 9, Hex(0x302010));
    c.Fill(7, 1, 2, 11, kBlade);
    c.Fill(8, 1, 1, 11, kBladeEdge);
    c.Fill(5, 3, 6, 1, kIron);
    c.Fill(7, 0, 2, 3, kHilt);
}

void UlgarthFaceHeadwear(Cell c, const HeroKit& kit, bool dead) {
    const Color32 iron = dead ? Hex(0x707070) : kIron;
    c.Fill(5, 0, 22, 8, iron);
    c.Fill(5, 6, 22, 2, dead ? Hex(0x808080) : kIronLight);
    c.Fill(1, 0, 4, 3, dead ? Hex(0x909090) : kHorn);
    c.Fill(27, 0, 4, 3, dead ? Hex(0x909090) : kHorn);
    c.Fill(10, 22, 12, 6, dead ? Hex(0x606060) : kit.hair);
}

int UlgarthMuzzleReach() {
    return 11;
}

void UlgarthCells(Sheet& s, const Look& l) {
    // The leap: a crouch (0), rising with the sword raised (1, 2), the slam
    // driving it down (3 to 5) and the rise from it (6 to 8).
    const int bob[9] = {2, -2, -3, 1, 3, 3, 2, 1, 0};
    for (int f = 0; f <= 8; ++f) {
        Cell cell = Clear(s, f, 8);
        Pose p{bob[f],
               2,
               -2,
               f == 1 || f == 2 ? 3 : 0,
               f == 1 || f == 2 ? 2 : 0,
               f >= 3 ? 2 : 0,
               f <= 2 ? Arms::Up : Arms::Down,
               0};
        DrawFigure(cell, p, l);
        if (f <= 2)
            Sword(cell, 8 + 12, 16 + 2 + bob[f], 0, -1, 10);
        else
            Sword(cell, 8 + 14, 16 + 10 + bob[f], 0, 1, 6);
        if (f >= 3 && f <= 5)
            for (int d = 0; d < 4; ++d) {
                cell.Dot(8 + 12 - 3 * d, 16 + 15 - d / 2, kDust);
                cell.Dot(8 + 18 + 3 * d, 16 + 15 - d / 2, kDust);
            }
    }
    // The uppercut: the sword hilt swung up from the hip to over the head.
    for (int f = 0; f <= 8; ++f) {
        Cell cell = Clear(s, 24 + f, 9);
        const int lift = f <= 2 ? 0 : (f <= 5 ? f - 2 : 8 - f);
        DrawFigure(cell,
                   Pose{-lift / 2, f >= 3 && f <= 5 ? 3 : 1, -2, 0, 0, f >= 3 ? 1 : 0,
                        f >= 3 && f <= 5 ? Arms::Up : Arms::Forward, 0},
                   l);
        Sword(cell, 8 + 14, 16 + 8 - 2 * lift, 1, -1, 6 + lift);
        if (f == 4)
            for (int i = 0; i < 3; ++i) cell.Line(8 + 18 + i, 16 + 10, 8 + 18 + i, 16 + 4, kGlow);
    }
    // The smash: tucked in the air, the sword pointing down, then the landing.
    for (int f = 0; f <= 8; ++f) {
        Cell cell = Clear(s, 24 + f, 11);
        const bool landed = f >= 5;
        DrawFigure(cell,
                   Pose{landed ? 3 : -1, 2, -2, landed ? 0 : 3, landed ? 0 : 3, 2, Arms::Down, 0},
                   l);
        Sword(cell, 8 + 13, 16 + 10 + (landed ? 3 : 0), 0, 1, landed ? 3 : 7);
        if (f == 4)
            for (int i = 0; i < 3; ++i)
                cell.Line(8 + 6 + 3 * i, 16 - 2, 8 + 6 + 3 * i, 16 + 6, kGlow);
        if (landed)
            for (int d = 0; d < 3; ++d) cell.Dot(8 + 10 - 4 * d, 16 + 15, kDust);
    }
}

}  // namespace artgen
