// The fist heroes' kits and their own cells. Kaltran: a shaved head under a
// red headband, bare wrapped fists, the return zone's shimmering square; his
// punches (row 16: the zone held up in front in column 0, then the standing
// left and right arm and the ducking left and right arm, five frames each from
// column 1), the return zone's raising of the hands (row 1, columns 16 to 20)
// and the landing pose after a downward dash (row 8, columns 6 to 9). Kestova:
// a top-knot and a scarred brow, a curved sword, a bolt of lightning; his
// sword's cut on the stab cells (row 1, columns 25 to 31), his punch (row 9,
// columns 25 to 33) and the lightning special, arms raised as the bolts fly
// (row 11, columns 0 to 9).

#include <algorithm>

#include "art.hpp"
#include "face_parts.hpp"
#include "hero_kit.hpp"
#include "unit_figure.hpp"

namespace artgen {

namespace {
constexpr int kCell = 32;
constexpr Color32 kInk = Hex(0x141418);
constexpr Color32 kSkin = Hex(0xf0c090), kSkinShade = Hex(0xc89060);
constexpr Color32 kWrap = Hex(0xd0dce8), kBand = Hex(0xc02020);
constexpr Color32 kBlade = Hex(0xd8d8e0), kHilt = Hex(0x3a2a1a);
constexpr Color32 kBolt = Hex(0xa0e0ff), kBoltCore = Hex(0xffffff);
constexpr Color32 kZone = Hex(0x60c0ff, 150), kZoneEdge = Hex(0xc0f0ff, 220);

Cell Clear(Sheet& s, int column, int row) {
    Cell c = s.At(column, row - 1);
    c.Fill(0, 0, kCell, kCell, Hex(0, 0));
    return c;
}

struct Point {
    int x, y;
};
Point ForwardHand(const Pose& p) {
    return {8 + 16, 16 + 7 + p.bob - 2 - p.armFrame};
}

// A wrapped fist at (x, y).
void Fist(Cell c, int x, int y) {
    c.Fill(x - 1, y - 1, 3, 3, kSkin);
    c.Fill(x - 2, y - 1, 1, 3, kWrap);
    c.Dot(x + 1, y - 1, kSkinShade);
}

// A short jagged bolt from (x0, y0) to (x1, y1).
void Bolt(Cell c, int x0, int y0, int x1, int y1) {
    const int mx = (x0 + x1) / 2 + 2, my = (y0 + y1) / 2;
    c.Line(x0, y0, mx, my, kBolt);
    c.Line(mx, my, x1, y1, kBolt);
    c.Dot(mx, my, kBoltCore);
}

// The square the return zone shimmers in, centred on (x, y).
void ZoneSquare(Cell c, int x, int y, int r) {
    c.Fill(x - r, y - r, 2 * r + 1, 2 * r + 1, kZone);
    c.HLine(x - r, x + r, y - r, kZoneEdge);
    c.HLine(x - r, x + r, y + r, kZoneEdge);
    c.VLine(x - r, y - r, y + r, kZoneEdge);
    c.VLine(x + r, y - r, y + r, kZoneEdge);
}

// Kaltran's punches: the arm drawn back on frame 1, out at full length on
// frames 2 and 3, coming home on 4 and 5; the second arm punches from lower
// down, and ducking both come from a crouch.
void KaltranPunchCells(Sheet& s, const Look& l) {
    const int reach[6] = {0, 1, 6, 5, 3, 1};
    for (int strip = 0; strip < 4; ++strip) {
        const bool ducking = strip >= 2, second = strip % 2 == 1;
        for (int f = 1; f <= 5; ++f) {
            Pose p;
            p.arms = Arms::Forward;
            p.bob = ducking ? 4 : 0;
            p.armFrame = second ? 0 : 1;
            p.lean = f == 2 || f == 3 ? 2 : 1;
            p.front = f >= 2 && f <= 3 ? 3 : 2;
            p.back = -2;
            Cell cell = Clear(s, f + 5 * strip, 16);
            DrawFigure(cell, p, l);
            const Point hand = ForwardHand(p);
            const int hx = hand.x - 3 + reach[f];
            cell.Fill(hand.x - 4, hand.y, reach[f] + 1, 1, kSkinShade);
            Fist(cell, hx, hand.y);
            if (f == 2)
                for (int i = 0; i < 3; ++i)
                    cell.HLine(hx - 6 - i, hx - 3 - i, hand.y - 2 + 2 * i, Hex(0xffffff, 140));
        }
    }
    // Holding the zone up in front, both fists open.
    Cell hold = Clear(s, 0, 16);
    DrawFigure(hold, Pose{0, 2, -2, 0, 0, 1, Arms::Forward, 2}, l);
    const Point hand = ForwardHand(Pose{0, 2, -2, 0, 0, 1, Arms::Forward, 2});
    ZoneSquare(hold, hand.x + 4, hand.y, 4);
    Fist(hold, hand.x, hand.y);
}

// The special: both arms thrown up and out as the zone is set (row 1,
// columns 16 to 20), the square growing in front.
void KaltranSpecialCells(Sheet& s, const Look& l) {
    for (int f = 0; f < 5; ++f) {
        Cell cell = Clear(s, 16 + f, 1);
        Pose p{0, 2, -2, 0, 0, 1, f < 2 ? Arms::Up : Arms::Forward, f};
        DrawFigure(cell, p, l);
        if (f >= 2) ZoneSquare(cell, 8 + 20, 16 + 6, 2 + f);
    }
}

// Crouched low after a downward dash, a fist in the ground (row 8, columns 6 to 9).
void StampCells(Sheet& s, const Look& l) {
    for (int f = 0; f < 4; ++f) {
        Cell cell = Clear(s, 6 + f, 8);
        DrawFigure(cell, Pose{3 - f / 2, 3, -3, 0, 0, 2, Arms::Down, 0}, l);
        Fist(cell, 8 + 13, 16 + 13 - f / 2);
        for (int d = 0; d < 3 - f / 2; ++d) {
            cell.Dot(8 + 2 - 3 * d - f, 16 + 14 - d, Hex(0xa08060, 200));
            cell.Dot(8 + 16 + 3 * d + f, 16 + 14 - d, Hex(0xa08060, 200));
        }
    }
}

// Kestova's sword cut on the stab cells: drawn back high, swept down through
// the fourth frame and followed through low.
void SwordCells(Sheet& s, const Look& l) {
    for (int c = 0; c <= 6; ++c) {
        Pose p;
        p.arms = Arms::Forward;
        p.armFrame = std::max(0, 3 - c);
        p.lean = c >= 2 && c <= 4 ? 2 : 0;
        p.front = c >= 2 && c <= 4 ? 3 : 1;
        p.back = -2;
        Cell cell = Clear(s, 25 + c, 1);
        DrawFigure(cell, p, l);
        const Point hand = ForwardHand(p);
        cell.Fill(hand.x - 1, hand.y, 2, 1, kHilt);
        const int tipY = hand.y - 6 + 3 * c;
        cell.Line(hand.x + 1, hand.y, hand.x + 7, std::min(tipY, hand.y + 5), kBlade);
        if (c == 3)
            for (int i = 0; i < 3; ++i)
                cell.Line(hand.x + 2 + 2 * i, hand.y - 6 + i, hand.x + 6 + 2 * i, hand.y - 2 + i,
                          Hex(0xffffff, 140));
    }
}

// The punch (row 9, columns 25 to 33): the fist out on the fourth frame,
// sparking blue from the electric charge.
void PunchCells(Sheet& s, const Look& l) {
    const int reach[9] = {0, 1, 3, 6, 6, 4, 2, 1, 0};
    for (int f = 0; f < 9; ++f) {
        Pose p;
        p.arms = Arms::Forward;
        p.armFrame = 1;
        p.lean = f >= 2 && f <= 5 ? 2 : 0;
        p.front = f >= 2 && f <= 5 ? 3 : 1;
        p.back = -2;
        Cell cell = Clear(s, 25 + f, 9);
        DrawFigure(cell, p, l);
        const Point hand = ForwardHand(p);
        cell.Fill(hand.x - 4, hand.y, reach[f] + 1, 1, kSkinShade);
        Fist(cell, hand.x - 3 + reach[f], hand.y);
        if (f == 3 || f == 4)
            Bolt(cell, hand.x + reach[f], hand.y - 3, hand.x + reach[f] + 4, hand.y + 3);
    }
}

// The lightning special (row 11, columns 0 to 9): the sword raised in both
// hands, then bolts flying from it up and out.
void LightningCells(Sheet& s, const Look& l) {
    for (int f = 0; f < 10; ++f) {
        Cell cell = Clear(s, f, 11);
        DrawFigure(cell, Pose{f < 3 ? 1 : 0, 2, -2, 0, 0, 0, Arms::Up, std::min(f, 3)}, l);
        const int hx = 8 + 8, hy = 16 + 1;
        cell.Line(hx, hy, hx, hy - 7, kBlade);
        if (f >= 6) {
            const int spread = 3 + (f - 6) * 2;
            Bolt(cell, hx, hy - 8, hx - spread, 2);
            Bolt(cell, hx, hy - 8, hx + spread, 2);
        }
    }
}
}  // namespace

void FistHeroHeadwear(Cell c, int x, int y, const HeroKit& kit) {
    if (kit.headwear == Headwear::Headband) {
        // A shaved head, a red band round it, its tails flying behind.
        c.Fill(x, y, 5, 1, kSkinShade);
        c.Fill(x, y + 1, 5, 1, kBand);
        c.Fill(x - 2, y + 1, 2, 1, kBand);
        c.Dot(x - 3, y + 2, kBand);
        return;
    }
    // A tall top-knot, the hair drawn back tight, a scar across the brow.
    c.Fill(x, y - 1, 5, 2, kit.hair);
    c.Fill(x + 1, y - 4, 2, 3, kit.hair);
    c.Dot(x + 2, y - 5, kit.hair);
    c.Dot(x + 3, y + 1, Hex(0xa04040));
}

void FistHeroWeapon(Cell c, int x, int y, const HeroKit& kit) {
    if (kit.weapon == Weapon::Fists) {
        Fist(c, x + 2, y + 1);
        return;
    }
    // A curved sword held up at the shoulder.
    c.Fill(x, y + 1, 2, 1, kHilt);
    c.Line(x + 2, y, x + 9, y - 3, kBlade);
    c.Dot(x + 2, y + 1, Hex(0xd0b030));
}

void FistHeroSpecialInHand(Cell c, int x, int y, const HeroKit& kit) {
    if (kit.special == SpecialLook::ReturnZone) {
        ZoneSquare(c, x, y, 3);
        return;
    }
    Bolt(c, x - 2, y - 3, x + 2, y + 3);
}

void FistHeroIcon(Cell c, const HeroKit& kit) {
    if (kit.special == SpecialLook::ReturnZone) {
        // The shimmering square with a shot turned back in it.
        c.Fill(2, 2, 12, 12, Hex(0x60c0ff, 160));
        c.HLine(2, 13, 2, kInk);
        c.HLine(2, 13, 13, kInk);
        c.VLine(2, 2, 13, kInk);
        c.VLine(13, 2, 13, kInk);
        c.HLine(5, 10, 8, Hex(0xffd040));
        c.Line(5, 8, 7, 6, Hex(0xffd040));
        c.Line(5, 8, 7, 10, Hex(0xffd040));
        return;
    }
    // A lightning bolt.
    c.Line(10, 1, 5, 8, kInk);
    c.Line(5, 8, 10, 8, kInk);
    c.Line(10, 8, 5, 15, kInk);
    c.Line(9, 1, 4, 8, kBolt);
    c.Line(4, 8, 9, 8, kBoltCore);
    c.Line(9, 8, 4, 14, kBolt);
}

void FistHeroFaceHeadwear(Cell c, const HeroKit& kit, bool dead) {
    const Color32 shade = dead ? face_parts::kDeadShade : kSkinShade;
    if (kit.headwear == Headwear::Headband) {
        c.Fill(5, 2, 22, 4, shade);
        c.Fill(5, 6, 22, 3, dead ? face_parts::kDeadShade : kBand);
        c.Fill(0, 7, 5, 2, dead ? face_parts::kDeadShade : kBand);
        return;
    }
    const Color32 hair = dead ? face_parts::kDeadShade : kit.hair;
    c.Fill(5, 2, 22, 5, hair);
    c.Fill(13, 0, 6, 3, hair);
    c.Line(18, 9, 23, 11, dead ? face_parts::kDeadShade : Hex(0xa04040));
}

void FistHeroCells(Sheet& s, const Look& l, const HeroKit& kit) {
    if (kit.weapon == Weapon::Fists) {
        KaltranPunchCells(s, l);
        KaltranSpecialCells(s, l);
        StampCells(s, l);
        return;
    }
    SwordCells(s, l);
    PunchCells(s, l);
    LightningCells(s, l);
}

}  // namespace artgen
