// The heroes' own sheets: one sheet a hero and a player's colour
// ("hero_vintrell_blue", ...), each on the walking units' layout (unit_sheets.cpp)
// with one column more, and with the cells only heroes ask for: the knife's
// standing stabs (row 1, columns 25 to 31) and its jumping and dashing stabs
// (row 6, columns 17 to 23), or the roundhouse kick (rows 9 and 10, columns 24
// to 31) with the forward somersault (row 11, columns 10 to 21); the throws with
// the special in the hand (row 5, columns 17 to 24); the flex's last frames
// (row 12, columns 24 to 26); the air flex, the elbow slam and the get-up (rows
// 13, 14 and 15 from column 18). Column 33 holds the contact sheet's firing
// pose (row 16) and a special that is no throw (row 15); the rocket dive's
// landing pose is row 8, columns 6 to 9. Rows are counted from
// 1 at the top, as the animation names them.
//
// Every hero wears its own clothes, headwear and weapon, so the figures tell
// apart at a glance; the belt is the player's colour.
#include <string>

#include "art.hpp"
#include "unit_figure.hpp"

namespace artgen {

// Ulgarth's leap, uppercut and smash cells (ulgarth_art.cpp).
void UlgarthCells(Sheet& s, const Look& l);

namespace {

constexpr int kColumns = 34, kRows = 16, kCell = 32;
constexpr Color32 kSkinShade = Hex(0xc89060);
constexpr Color32 kBlade = Hex(0xd8d8e0);
constexpr Color32 kFlash = Hex(0xffd040), kFlashCore = Hex(0xfff8d0);

Look LookOf(const HeroKit& kit) {
    Look l{kit.shirt, kit.band, kit.pants, kit.hair, false};
    l.kit = &kit;
    return l;
}

// A cell wiped clear before its own pose is drawn over the idle one.
Cell Clear(Sheet& s, int column, int row) {
    Cell c = s.At(column, row - 1);
    c.Fill(0, 0, kCell, kCell, Hex(0, 0));
    return c;
}

// The tip of the forward arm of Arms::Forward, in cell pixels.
struct Point {
    int x, y;
};
Point ForwardHand(const Pose& p) {
    return {8 + 16, 16 + 7 + p.bob - 2 - p.armFrame};
}

void Flash(Cell c, int x, int y, float r) {
    c.Disc(static_cast<float>(x), static_cast<float>(y), r, kFlash);
    c.Disc(static_cast<float>(x), static_cast<float>(y), r * 0.5f, kFlashCore);
}

// Where the weapon's muzzle is for each kit, from the hand at (x, y + 1).
int MuzzleReach(const HeroKit& kit) {
    switch (kit.weapon) {
        case Weapon::ScopedRifle:
            return 10;
        case Weapon::LeverRifle:
            return 9;
        case Weapon::Blaster:
            return 9;
        case Weapon::TwinPistols:
            return 5;
        case Weapon::SawnOff:
            return 6;
        case Weapon::Launcher:
            return 9;
        case Weapon::MachineGun:
            return 11;
        case Weapon::BurstRifle:
        case Weapon::TimePistol:
            return TimeHeroMuzzleReach(kit);
        case Weapon::GreatSword:
            return UlgarthMuzzleReach();
        case Weapon::Sword:
            return 8;
        case Weapon::Fists:
            return 3;
        case Weapon::CurvedSword:
            return 9;
        case Weapon::Katana:
            return 9;  // the blade's tip
        case Weapon::ShortSword:
            return 9;
    }
    return 7;
}

// Knife stabs: the arm drawn back, thrust out on the fourth frame and
// brought home again; the jumping stab with the knees tucked.
void KnifeCells(Sheet& s, const Look& l) {
    const int reach[7] = {0, 1, 3, 5, 4, 2, 1};
    for (int c = 0; c <= 6; ++c) {
        for (int jumping = 0; jumping < 2; ++jumping) {
            Pose p;
            p.arms = Arms::Forward;
            p.armFrame = 0;
            p.lean = c == 3 ? 2 : (c >= 2 && c <= 4 ? 1 : 0);
            if (jumping) {
                p.bob = -1;
                p.frontLift = 3;
                p.backLift = 2;
                p.front = 2;
                p.back = -2;
            } else {
                p.front = c >= 2 && c <= 4 ? 3 : 1;
                p.back = -2;
            }
            Cell cell = jumping ? Clear(s, 17 + c, 6) : Clear(s, 25 + c, 1);
            DrawFigure(cell, p, l);
            const Point hand = ForwardHand(p);
            // The blade runs on from the fist; it is longest at the thrust.
            cell.Fill(hand.x - 4 + reach[c], hand.y, 1 + reach[c], 1, kBlade);
            cell.Dot(hand.x - 3 + 2 * reach[c], hand.y, kBlade);
            if (c == 3) cell.Line(hand.x + 4, hand.y - 3, hand.x + 6, hand.y - 4, kBlade);
        }
    }
}

// The roundhouse: a crouch, the hop, the knee chambered in the pause, the leg
// swung out high for two frames, then the recovery. Row 10 is the follow-up's
// lower kick with the other leg.
void KickCells(Sheet& s, const Look& l) {
    struct KickPose {
        int bob, front, frontLift, back, backLift, lean;
    };
    const KickPose high[8] = {{2, 1, 0, -2, 0, 0},  {3, 2, 0, -3, 0, -1}, {-1, 2, 3, -2, 2, 0},
                              {0, 3, 5, -1, 0, -1}, {0, 9, 7, -2, 0, -2}, {0, 8, 6, -2, 0, -2},
                              {0, 4, 3, -1, 0, -1}, {1, 2, 0, -2, 0, 0}};
    for (int f = 0; f < 8; ++f)
        for (int row : {9, 10}) {
            const KickPose& k = high[f];
            Pose p;
            p.bob = k.bob;
            p.front = k.front;
            p.frontLift = row == 9 ? k.frontLift : k.frontLift / 2;
            p.back = k.back;
            p.backLift = k.backLift;
            p.lean = k.lean;
            p.arms = f >= 3 && f <= 5 ? Arms::Forward : Arms::Gun;
            p.armFrame = 2;
            Cell cell = Clear(s, 24 + f, row);
            DrawFigure(cell, p, l);
            // Speed lines behind the swinging leg.
            if (f == 4 || f == 5)
                for (int i = 0; i < 3; ++i)
                    cell.Line(8 + 8 + 3 + i * 2, 16 + 15 - (row == 9 ? 9 : 5) + i,
                              8 + 8 + 6 + i * 2, 16 + 15 - (row == 9 ? 9 : 5) + i,
                              Hex(0xffffff, 140));
        }
    // The forward somersault: twelve turns of a ball.
    for (int f = 0; f < 12; ++f) DrawBall(Clear(s, 10 + f, 11), f, l);
}

// The pistol whip: the pistol raised, brought down across the fourth frame and
// swung through (row 9, columns 27 to 33).
void WhipCells(Sheet& s, const Look& l) {
    const int lean[7] = {0, 0, 1, 2, 2, 1, 0};
    for (int f = 0; f < 7; ++f) {
        Pose p;
        p.arms = Arms::Forward;
        p.armFrame = f <= 2 ? 4 - f : 0;
        p.lean = lean[f];
        p.front = f >= 2 && f <= 4 ? 3 : 1;
        p.back = -2;
        Cell cell = Clear(s, 27 + f, 9);
        DrawFigure(cell, p, l);
        const Point hand = ForwardHand(p);
        // The pistol in the fist, its butt leading the blow.
        cell.Fill(hand.x - 1, hand.y - 1, 4, 2, Hex(0x303038));
        if (f == 3)
            for (int i = 0; i < 3; ++i)
                cell.Line(hand.x - 4 + i, hand.y - 6 + 2 * i, hand.x - 1 + i, hand.y - 4 + 2 * i,
                          Hex(0xffffff, 140));
    }
}

// The flex's last frames, and the air flex, the elbow slam and the get-up.
void FlexCells(Sheet& s, const Look& l) {
    for (int c = 24; c <= 26; ++c)
        DrawFigure(Clear(s, c, 12), Pose{0, 2, -2, 0, 0, 0, Arms::Flex, c}, l);
    for (int f = 0; f < 5; ++f)
        DrawFigure(Clear(s, 18 + f, 13), Pose{-1, 2, -2, 3 + f % 2, 3, 0, Arms::Flex, f}, l);
    for (int f = 0; f < 4; ++f) {
        // Coming down elbow first, the legs trailing up behind.
        Cell cell = Clear(s, 18 + f, 14);
        DrawFigure(cell, Pose{f, 2, -4, 0, 4 + f, 2, Arms::Down, 0}, l);
        cell.Fill(8 + 10, 16 + 11 + f, 3, 2, kSkinShade);
        if (f == 3) cell.Fill(8 + 6, 16 + 15, 10, 1, Hex(0xa08060, 200));
    }
    for (int f = 0; f < 4; ++f)
        DrawFigure(Clear(s, 18 + f, 15), Pose{4 - f, 2, -2, 0, 0, 0, Arms::Down, 0}, l);
}

// Throws: the arm comes forward and up with the special in the hand, which
// leaves it on the fifth frame. A barrage is fired from the weapon instead.
void ThrowCells(Sheet& s, const Look& l, const HeroKit& kit) {
    for (int c = 17; c <= 24; ++c) {
        Cell cell = Clear(s, c, 5);
        if (kit.special == SpecialLook::Barrage) {
            Pose p{c >= 20 && c <= 22 ? 1 : 0, 3, -3, 0, 0, -1, Arms::Gun, 0};
            DrawFigure(cell, p, l);
            if (c >= 20 && c <= 23)
                Flash(cell, 8 + 9 + MuzzleReach(kit) + 1, 16 + 7 + p.bob, 3.5f - 0.5f * (c - 20));
            continue;
        }
        Pose p{0, 2, -2, 0, 0, 1, Arms::Forward, (c - 17) % 5};
        DrawFigure(cell, p, l);
        if (c < 21) {
            const Point hand = ForwardHand(p);
            HeroSpecialInHand(cell, hand.x, hand.y - 1, kit);
        }
    }
}

// The contact sheet's poses: firing, with the muzzle's flash, and a special
// that is no throw (the launcher's cluster grenade leaving it).
void ContactCells(Sheet& s, const Look& l, const HeroKit& kit) {
    Cell fire = Clear(s, 33, 16);
    DrawFigure(fire, Pose{}, l);
    const int mx = 8 + 9 + MuzzleReach(kit) + 1, my = 16 + 7;
    Flash(fire, mx, my, 3.0f);
    if (kit.weapon == Weapon::TwinPistols) Flash(fire, 8 + 8 + 5, 16 + 10, 2.0f);
    Cell special = Clear(s, 33, 15);
    DrawFigure(special, Pose{1, 3, -3, 0, 0, -1, Arms::Gun, 0}, l);
    Flash(special, mx, my + 1, 2.5f);
    HeroSpecialInHand(special, mx + 3, my - 2, kit);
}

// The jetpack heroes' contact pose for their special: lifted off the ground
// on the jetpack's flames, or plunging in the rocket dive with its trail.
void JetpackSpecialCell(Sheet& s, const Look& l, const HeroKit& kit) {
    Cell cell = Clear(s, 33, 15);
    const bool dive = kit.special == SpecialLook::RocketDive;
    DrawFigure(cell, Pose{dive ? 1 : -4, 2, -2, 3, 2, dive ? 2 : 0, Arms::Gun, 0}, l);
    if (dive) {
        for (int i = 0; i < 4; ++i)
            cell.Disc(static_cast<float>(8 + 2 - 2 * i), static_cast<float>(16 - 2 - 2 * i),
                      2.0f - 0.4f * static_cast<float>(i), i < 2 ? kFlash : Hex(0xff8020));
    } else {
        for (int i = 0; i < 3; ++i)
            cell.Disc(static_cast<float>(8 + 5), static_cast<float>(16 + 12 + 2 * i),
                      2.2f - 0.5f * static_cast<float>(i), i == 0 ? kFlashCore : kFlash);
    }
}

// The landing pose after the rocket dive (row 8, columns 6 to 9): crouched
// low, a fist to the ground, dust thrown up and settling.
void DiveLandingCells(Sheet& s, const Look& l) {
    for (int f = 0; f < 4; ++f) {
        Cell cell = Clear(s, 6 + f, 8);
        DrawFigure(cell, Pose{3 - f / 2, 3, -3, 0, 0, 2, Arms::Down, 0}, l);
        cell.Fill(8 + 12, 16 + 12 - f / 2, 2, 2, Hex(0xf0c090));
        for (int d = 0; d < 3 - f / 2; ++d) {
            cell.Dot(8 + 2 - 3 * d - f, 16 + 14 - d, Hex(0xa08060, 200));
            cell.Dot(8 + 16 + 3 * d + f, 16 + 14 - d, Hex(0xa08060, 200));
        }
    }
}

}  // namespace

std::vector<Sheet> MakeHeroSheets() {
    std::vector<Sheet> out;
    for (HeroKit kit : HeroKits())
        for (const HeroPalette& pal : HeroPalettes()) {
            kit.band = Hex(pal.main);
            const Look l = LookOf(kit);
            Sheet s(std::string("hero_") + kit.name + "_" + pal.name, kColumns, kRows, kCell,
                    kCell);
            for (int k = 0; k < kRows; ++k) DrawFigure(s.At(kColumns - 1, k), Pose{}, l);
            DrawHumanSheet(s, l);
            if (kit.melee == MeleeCells::Knife)
                KnifeCells(s, l);
            else if (kit.melee == MeleeCells::Kick)
                KickCells(s, l);
            else
                WhipCells(s, l);
            ThrowCells(s, l, kit);
            FlexCells(s, l);
            ContactCells(s, l, kit);
            const bool jetpackSpecial =
                kit.special == SpecialLook::LiftOff || kit.special == SpecialLook::RocketDive;
            if (jetpackSpecial) JetpackSpecialCell(s, l, kit);
            if (kit.special == SpecialLook::RocketDive) DiveLandingCells(s, l);
            // The great sword's leap and slam, uppercut and smash.
            if (kit.special == SpecialLook::Slam) UlgarthCells(s, l);
            if (kit.weapon == Weapon::Sword) RukhanCells(s, l);
            // The fist heroes' own moves; Kestova's punch is his melee.
            const bool fistHero = kit.weapon == Weapon::Fists || kit.weapon == Weapon::CurvedSword;
            if (fistHero) FistHeroCells(s, l, kit);
            // The sword heroes' strikes, lunges, air dashes, palm strike and throw.
            if (kit.weapon == Weapon::Katana) SwordHeroCells(s, l, kit);
            if (kit.weapon == Weapon::ShortSword) BladeHeroCells(s, l, kit);
            // The cells the contact sheet names (the walking units' layout names
            // the idle).
            s.Name("fire", 33, 15);
            if (kit.weapon == Weapon::ShortSword)
                s.Name("melee", 28, 6);  // the knife leaving the hand
            else if (kit.melee == MeleeCells::Knife)
                s.Name("melee", 28, 0);
            else if (kit.melee == MeleeCells::Kick)
                s.Name("melee", 28, 8);
            else if (kit.melee == MeleeCells::Punch)
                s.Name("melee", 28, 8);
            else
                s.Name("melee", 30, 8);
            if (kit.special == SpecialLook::ClusterGrenade || jetpackSpecial ||
                kit.weapon == Weapon::ShortSword)
                s.Name("special", 33, 14);
            else
                s.Name("special", 20, 4);
            out.push_back(std::move(s));
        }
    return out;
}

}  // namespace artgen
