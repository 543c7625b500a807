// The HUD's special icons ("hero_icons"), one 16-pixel cell each, shown once
// for each special use left: each hero's own special ("icon_vintrell", ...),
// the plain grenade every other hero throws ("icon_kordath"), and the pocketed
// specials picked up from crates: the time slow's hourglass ("icon_daskove"),
// the remote-control car ("icon_skelvin"), the mech drop's beacon, the alien
// pheromones and the steroids. The airstrike shows Hesparo's icon, as the
// HUD's table has it.
#include <string>

#include "art.hpp"
#include "hero_kit.hpp"

namespace artgen {

namespace {
constexpr Color32 kInk = Hex(0x141418);
constexpr Color32 kOlive = Hex(0x55642a), kSteelLight = Hex(0x9090a0);

void Grenade(Cell c, Color32 body) {
    c.Disc(7.5f, 9.5f, 5.5f, kInk);
    c.Disc(7.5f, 9.5f, 4.5f, body);
    c.Fill(6, 2, 4, 3, kInk);
    c.Fill(7, 3, 2, 2, kSteelLight);
    c.Line(10, 3, 13, 6, kSteelLight);
    c.Dot(6, 8, Hex(0xffffff, 160));
}

void Icon(Cell c, const HeroKit& kit) {
    switch (kit.special) {
        case SpecialLook::Grenade:
            // Each grenade thrower's grenade in a shade of its own.
            Grenade(c, kit.weapon == Weapon::LeverRifle    ? Hex(0x7a5a2a)
                       : kit.weapon == Weapon::MachineGun  ? Hex(0x4a5a2a)
                       : kit.weapon == Weapon::TwinPistols ? Hex(0x5a5e66)
                                                           : kOlive);
            break;
        case SpecialLook::TripleGrenade:
            for (int i = 0; i < 3; ++i) {
                c.Disc(3.5f + 4.5f * static_cast<float>(i), 10.5f - static_cast<float>(i), 3.0f,
                       kInk);
                c.Disc(3.5f + 4.5f * static_cast<float>(i), 10.5f - static_cast<float>(i), 2.2f,
                       Hex(0xc0a040));
            }
            break;
        case SpecialLook::Barrage:
            // Five rounds in a row.
            for (int i = 0; i < 5; ++i) {
                c.Fill(1 + 3 * i, 4, 2, 9, kInk);
                c.Fill(1 + 3 * i, 5, 2, 7, Hex(0xd0a040));
                c.Fill(1 + 3 * i, 4, 2, 2, Hex(0xff5040));
            }
            break;
        case SpecialLook::Molotov:
            c.Fill(5, 6, 6, 9, kInk);
            c.Fill(6, 7, 4, 7, Hex(0x3a8a3a));
            c.Fill(7, 3, 2, 4, Hex(0x3a8a3a));
            c.Fill(7, 1, 2, 2, Hex(0xf0f0e0));
            c.Disc(8.0f, 1.5f, 1.6f, Hex(0xff8020));
            c.Fill(6, 10, 4, 1, Hex(0xa0e0a0, 160));
            break;
        case SpecialLook::ClusterGrenade:
            Grenade(c, Hex(0xa02020));
            c.Dot(6, 10, Hex(0xffd040));
            c.Dot(9, 11, Hex(0xffd040));
            c.Dot(8, 8, Hex(0xffd040));
            break;
        case SpecialLook::LiftOff:
            // A flame bursting up from the ground.
            c.Fill(1, 13, 14, 2, kInk);
            c.Disc(7.5f, 9.0f, 4.5f, Hex(0xff6010));
            c.Disc(7.5f, 10.0f, 2.8f, Hex(0xffc030));
            c.Fill(6, 2, 3, 4, Hex(0xff6010));
            c.Dot(7, 1, Hex(0xffc030));
            break;
        case SpecialLook::RocketDive:
            // An arrow plunging down and ahead, a burst where it lands.
            c.Line(2, 2, 10, 10, kInk);
            c.Line(3, 2, 11, 10, Hex(0xc0c4cc));
            c.Fill(9, 11, 4, 2, Hex(0xc0c4cc));
            c.Fill(11, 9, 2, 4, Hex(0xc0c4cc));
            c.Disc(12.5f, 13.0f, 2.5f, Hex(0xff8020));
            break;
        case SpecialLook::Serum:
        case SpecialLook::TimeSlow:
            TimeHeroIcon(c, kit);
            break;
        case SpecialLook::Gunman:
            // The third gunman's hat and face.
            c.Fill(2, 5, 12, 2, kInk);
            c.Fill(4, 1, 8, 5, kInk);
            c.Fill(5, 2, 6, 3, Hex(0x5a3a20));
            c.Fill(5, 7, 6, 6, kInk);
            c.Fill(6, 7, 4, 5, Hex(0xf0c090));
            break;
        case SpecialLook::Heart:
            // A heart, the poisoned hero's life.
            c.Disc(5.0f, 6.0f, 3.5f, kInk);
            c.Disc(11.0f, 6.0f, 3.5f, kInk);
            c.Disc(5.0f, 6.0f, 2.6f, Hex(0xd02030));
            c.Disc(11.0f, 6.0f, 2.6f, Hex(0xd02030));
            for (int r = 0; r < 6; ++r) {
                c.Fill(2 + r, 7 + r, 12 - 2 * r, 1, Hex(0xd02030));
                c.Dot(1 + r, 7 + r, kInk);
                c.Dot(14 - r, 7 + r, kInk);
            }
            break;
        case SpecialLook::Slam:
            UlgarthIcon(c, kit);
            break;
        case SpecialLook::ImpalingDash:
            RukhanIcon(c);
            break;
        case SpecialLook::ReturnZone:
        case SpecialLook::Lightning:
            FistHeroIcon(c, kit);
            break;
        case SpecialLook::Flurry:
        case SpecialLook::PalmStrike:
            SwordHeroIcon(c, kit);
            break;
        case SpecialLook::SwordDash:
            BladeHeroIcon(c, kit);
            break;
    }
}
}  // namespace

Sheet MakeHeroIcons() {
    const auto kits = HeroKits();
    Sheet s("hero_icons", static_cast<int>(kits.size()) + 4, 1, 16, 16);
    int col = 0;
    for (const HeroKit& kit : kits) {
        // The pair's partner carries the pair's special: no icon of its own.
        if (std::string(kit.name) == "sarrowin_partner") continue;
        Icon(s.At(col, 0), kit);
        s.Name(std::string("icon_") + kit.name, col++, 0);
    }
    // Kordath's plain grenade and Daskove's hourglass (the time slow's icon
    // too) are drawn with their kits.
    {  // the remote-control car
        Cell c = s.At(col, 0);
        c.Fill(1, 7, 14, 5, kInk);
        c.Fill(2, 8, 12, 3, Hex(0xd03020));
        c.Fill(5, 5, 6, 3, Hex(0xd03020));
        c.Disc(4.5f, 12.5f, 2.0f, kInk);
        c.Disc(11.5f, 12.5f, 2.0f, kInk);
        c.VLine(12, 1, 6, kSteelLight);
        s.Name("icon_skelvin", col++, 0);
    }
    {  // the mech drop's beacon
        Cell c = s.At(col, 0);
        c.Fill(5, 4, 6, 11, kInk);
        c.Fill(6, 5, 4, 9, Hex(0x808890));
        c.Disc(8.0f, 3.0f, 2.5f, Hex(0xff3020));
        c.Ring(8.0f, 3.0f, 4.0f, 4.8f, Hex(0xff8060, 180));
        s.Name("icon_mech_drop", col++, 0);
    }
    {  // the alien pheromones: a green flask
        Cell c = s.At(col, 0);
        c.Disc(8.0f, 10.0f, 5.0f, kInk);
        c.Disc(8.0f, 10.0f, 4.0f, Hex(0x60e040));
        c.Fill(6, 2, 4, 4, kInk);
        c.Fill(7, 3, 2, 3, Hex(0xa0a0a0));
        c.Dot(6, 9, Hex(0xe0ffd0));
        s.Name("icon_alien_pheromones", col++, 0);
    }
    {  // the steroids: a syringe
        Cell c = s.At(col, 0);
        c.Line(2, 13, 12, 3, kInk);
        c.Fill(4, 8, 5, 5, kInk);
        c.Line(4, 11, 9, 6, Hex(0x80e0ff));
        c.Line(5, 11, 9, 7, Hex(0x80e0ff));
        c.Line(12, 3, 14, 1, kSteelLight);
        c.Line(1, 12, 3, 14, Hex(0xe0e0e0));
        s.Name("icon_steroids", col++, 0);
    }
    return s;
}

}  // namespace artgen
