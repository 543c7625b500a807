// The time heroes' kits: the serum medic's white cap with its red cross, his
// burst rifle with its long magazine and his syringe; the time pistol hero's
// dark visor, his slim pistol with its glowing coil and his hourglass; and the
// serum's revive wave, a pale green ring growing over sixteen cells.

#include <algorithm>
#include <string>

#include "art.hpp"
#include "face_parts.hpp"
#include "hero_kit.hpp"

namespace artgen {

namespace {
constexpr Color32 kInk = Hex(0x141418);
constexpr Color32 kSteel = Hex(0x303038), kSteelLight = Hex(0x707078);
constexpr Color32 kSkinShade = Hex(0xc89060);
constexpr Color32 kRed = Hex(0xd02020), kSerum = Hex(0x60f0a0), kGlass = Hex(0xc0e0ff);
constexpr Color32 kTimeBlue = Hex(0x40c0ff), kSand = Hex(0xe0c060);
}  // namespace

void TimeHeroHeadwear(Cell c, int x, int y, const HeroKit& kit) {
    if (kit.headwear == Headwear::MedicCap) {
        // A white cap with a red cross, a short beard under it.
        c.Fill(x - 1, y - 2, 7, 3, Hex(0xf0f0f0));
        c.Fill(x + 4, y, 3, 1, Hex(0xd0d0d0));
        c.Fill(x + 2, y - 2, 1, 3, kRed);
        c.Fill(x + 1, y - 1, 3, 1, kRed);
        c.Fill(x + 1, y + 4, 4, 1, kit.hair);
        return;
    }
    // A dark wrap-around visor glinting blue, slicked-back hair.
    c.Fill(x - 1, y - 1, 6, 2, kit.hair);
    c.Fill(x, y + 1, 6, 2, kInk);
    c.Fill(x + 3, y + 1, 3, 1, kTimeBlue);
    c.Dot(x - 1, y + 2, kSkinShade);
}

void TimeHeroWeapon(Cell c, int x, int y, const HeroKit& kit) {
    if (kit.weapon == Weapon::BurstRifle) {
        // A compact rifle, its long curved magazine and a carry handle.
        c.Fill(x - 2, y + 1, 3, 2, kSteel);
        c.Fill(x + 1, y, 9, 1, kSteel);
        c.Fill(x + 1, y + 1, 6, 1, kSteelLight);
        c.Fill(x + 3, y - 1, 3, 1, kInk);
        c.Fill(x + 4, y + 2, 2, 2, kSteel);
        c.Dot(x + 5, y + 4, kSteel);
        return;
    }
    // A slim pistol with a glowing coil along its slide.
    c.Fill(x + 1, y, 6, 1, kSteel);
    c.Fill(x + 2, y, 3, 1, kTimeBlue);
    c.Fill(x + 1, y + 1, 2, 2, kSteel);
}

void TimeHeroSpecialInHand(Cell c, int x, int y, const HeroKit& kit) {
    if (kit.special == SpecialLook::Serum) {
        // A syringe of green serum.
        c.Fill(x - 2, y, 4, 2, kGlass);
        c.Fill(x - 1, y, 2, 2, kSerum);
        c.Fill(x + 2, y, 2, 1, kSteelLight);
        c.Fill(x - 4, y - 1, 2, 4, kSteel);
        return;
    }
    // A small hourglass.
    c.Fill(x - 2, y - 3, 5, 1, kInk);
    c.Fill(x - 2, y + 3, 5, 1, kInk);
    c.Fill(x - 1, y - 2, 3, 2, kGlass);
    c.Dot(x, y, kSand);
    c.Fill(x - 1, y + 1, 3, 2, kSand);
}

void TimeHeroIcon(Cell c, const HeroKit& kit) {
    if (kit.special == SpecialLook::Serum) {
        // The syringe, large, with its drop.
        c.Line(2, 13, 11, 4, kInk);
        c.Fill(4, 8, 6, 4, kInk);
        c.Line(4, 11, 9, 6, kSerum);
        c.Line(5, 11, 9, 7, kSerum);
        c.Line(11, 4, 14, 1, kSteelLight);
        c.Disc(13.0f, 6.0f, 1.2f, kSerum);
        return;
    }
    // The hourglass (the time slow picked up from a crate shows it too).
    c.Fill(3, 1, 10, 2, kInk);
    c.Fill(3, 13, 10, 2, kInk);
    for (int y = 3; y < 13; ++y) {
        const int half = y < 8 ? 5 - (y - 3) : (y - 8) + 1;
        c.HLine(8 - half, 7 + half, y, kGlass);
    }
    c.Fill(6, 10, 4, 3, kSand);
}

int TimeHeroMuzzleReach(const HeroKit& kit) {
    return kit.weapon == Weapon::BurstRifle ? 10 : 7;
}

void TimeHeroFaceHeadwear(Cell c, const HeroKit& kit, bool dead) {
    const Color32 grey = face_parts::kDeadShade;
    if (kit.headwear == Headwear::MedicCap) {
        // The white cap, its red cross and the short beard.
        c.Fill(5, 0, 22, 8, dead ? grey : Hex(0xf0f0f0));
        c.Fill(20, 7, 10, 2, dead ? grey : Hex(0xd0d0d0));
        c.Fill(14, 1, 4, 6, dead ? kInk : kRed);
        c.Fill(12, 2, 8, 4, dead ? kInk : kRed);
        c.Fill(9, 25, 14, 4, dead ? grey : kit.hair);
        return;
    }
    // The slicked hair and the dark visor, its blue glint.
    c.Fill(7, 1, 18, 6, dead ? grey : kit.hair);
    c.Fill(6, 10, 20, 6, kInk);
    if (!dead) c.Fill(17, 11, 7, 2, kTimeBlue);
}

Sheet MakeReviveBlast() {
    Sheet s("revive_blast", 16, 1, 32, 32);
    for (int col = 0; col < 16; ++col) {
        Cell c = s.At(col, 0);
        const float r = 3.0f + 0.8f * static_cast<float>(col);
        const auto fade = static_cast<std::uint8_t>(std::max(40, 230 - 12 * col));
        c.Ring(15.5f, 15.5f, r, r + 1.6f, Hex(0x60f0a0, fade));
        c.Ring(15.5f, 15.5f, std::max(0.0f, r - 2.5f), r - 1.5f, Hex(0xd0ffe0, fade / 2));
        s.Name("revive_blast_" + std::to_string(col), col, 0);
    }
    return s;
}

}  // namespace artgen
