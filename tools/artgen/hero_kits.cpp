// The heroes' kits: the clothes, headwear, weapon and special of each one, and
// how they are drawn at figure size.
#include "hero_kit.hpp"

namespace artgen {

namespace {
constexpr Color32 kSkin = Hex(0xf0c090);
constexpr Color32 kSkinShade = Hex(0xc89060);
constexpr Color32 kInk = Hex(0x141418);
constexpr Color32 kSteel = Hex(0x303038), kSteelLight = Hex(0x707078);
constexpr Color32 kWood = Hex(0x7a4a22), kOlive = Hex(0x55642a), kOliveDark = Hex(0x38441a);
// A jetpack on the back of a figure whose 5 by 5 head's top-left pixel is
// (x, y): two tanks behind the shoulders, their nozzles under them.
void JetpackOnBack(Cell c, int x, int y, Color32 tank) {
    c.Fill(x - 3, y + 5, 3, 5, tank);
    c.Fill(x - 3, y + 5, 1, 5, kSteel);
    c.Fill(x - 3, y + 10, 2, 1, kInk);
}
}  // namespace

std::vector<HeroKit> HeroKits() {
    // name, shirt, trousers, their shade, hair
    return {
        {"vintrell", Hex(0x9a8a58), Hex(0x3a3a30), Hex(0x262620), Hex(0x1a1410), Headwear::FlatTop,
         Weapon::ScopedRifle, MeleeCells::Knife, SpecialLook::Grenade},
        {"wystrel", Hex(0x7a4a26), Hex(0x2a3a5a), Hex(0x1a2640), Hex(0x8a5a2a), Headwear::CowboyHat,
         Weapon::LeverRifle, MeleeCells::Knife, SpecialLook::Grenade},
        {"velkis", Hex(0x566070), Hex(0x2a2a2e), Hex(0x18181c), Hex(0xb07030), Headwear::Goggles,
         Weapon::Blaster, MeleeCells::Knife, SpecialLook::Barrage},
        {"gethwick", Hex(0xd8d8d0), Hex(0x4a3020), Hex(0x321e12), Hex(0xe0c060), Headwear::Ponytail,
         Weapon::TwinPistols, MeleeCells::Knife, SpecialLook::TripleGrenade},
        {"hesparo", Hex(0x2c2c30), Hex(0x5a2a2a), Hex(0x3c1818), Hex(0xd03020), Headwear::Mohawk,
         Weapon::SawnOff, MeleeCells::Kick, SpecialLook::Molotov},
        {"hurlane", Hex(0x6a7a34), Hex(0x6a5a40), Hex(0x4a3e2a), Hex(0x202020), Headwear::Beret,
         Weapon::Launcher, MeleeCells::Kick, SpecialLook::ClusterGrenade},
        {"kordath", Hex(0x3a4a2a), Hex(0x5a5448), Hex(0x3e3a30), Hex(0xb02828), Headwear::Bandana,
         Weapon::MachineGun, MeleeCells::Knife, SpecialLook::Grenade},
        {"zephrin", Hex(0x8a5a8a), Hex(0x3a3450), Hex(0x262238), Hex(0xc0c4cc),
         Headwear::FlightHelmet, Weapon::MachineGun, MeleeCells::Knife, SpecialLook::RocketDive},
        {"cindrow", Hex(0xb05a20), Hex(0x2a2a2a), Hex(0x181818), Hex(0x404850),
         Headwear::WeldingMask, Weapon::MachineGun, MeleeCells::Knife, SpecialLook::LiftOff},
        {"andrevo", Hex(0xe8e8e0), Hex(0x3a4a3a), Hex(0x263226), Hex(0x3a2a1a), Headwear::MedicCap,
         Weapon::BurstRifle, MeleeCells::Kick, SpecialLook::Serum},
        {"daskove", Hex(0x2a3a6a), Hex(0x20202a), Hex(0x141418), Hex(0x101014), Headwear::Visor,
         Weapon::TimePistol, MeleeCells::Kick, SpecialLook::TimeSlow},
        // The pistol heroes, who whip with their pistols.
        {"parrox", Hex(0x304a70), Hex(0x2a2a2a), Hex(0x1a1a1a), Hex(0x101010), Headwear::FlatTop,
         Weapon::TwinPistols, MeleeCells::Whip, SpecialLook::Grenade},
        {"sarrowin", Hex(0x8a2a2a), Hex(0x3a3028), Hex(0x28201a), Hex(0x2a1a10),
         Headwear::CowboyHat, Weapon::TwinPistols, MeleeCells::Whip, SpecialLook::Gunman},
        {"tavrello", Hex(0xe8e0d0), Hex(0x202028), Hex(0x141418), Hex(0x3a2a1a), Headwear::Ponytail,
         Weapon::TwinPistols, MeleeCells::Whip, SpecialLook::Heart},
        // The pair's partner: the same gunman's cut in a slate coat under a
        // pale hat, so the two can be told apart in a fight.
        {"sarrowin_partner", Hex(0x3a5468), Hex(0x3a3028), Hex(0x28201a), Hex(0xb89868),
         Headwear::CowboyHat, Weapon::TwinPistols, MeleeCells::Whip, SpecialLook::Gunman},
        // Ulgarth, the great sword, in a fur-trimmed jerkin.
        {"ulgarth", Hex(0x6a4a30), Hex(0x3a3430), Hex(0x26221e), Hex(0xc87a30),
         Headwear::HornedHelm, Weapon::GreatSword, MeleeCells::Kick, SpecialLook::Slam},
        // The swordsman: a deep indigo coat, a black tail of hair, the sword.
        {"rukhan", Hex(0x2a2a5a), Hex(0x3a2a22), Hex(0x281c16), Hex(0x0c0c10), Headwear::Ponytail,
         Weapon::Sword, MeleeCells::Knife, SpecialLook::ImpalingDash},
        // The fist heroes: the brawler in a red gi, the swordsman in indigo.
        {"kaltran", Hex(0xa02a20), Hex(0x2a2420), Hex(0x1a1612), Hex(0x201810), Headwear::Headband,
         Weapon::Fists, MeleeCells::Knife, SpecialLook::ReturnZone},
        {"kestova", Hex(0x2a3a78), Hex(0xd8d0c0), Hex(0xa8a090), Hex(0x181818), Headwear::Topknot,
         Weapon::CurvedSword, MeleeCells::Punch, SpecialLook::Lightning},
        // The sword heroes: Shenvar in a black gi under a red headband, Sivane
        // in a white one with her long dark plait.
        {"shenvar", Hex(0x202024), Hex(0x202024), Hex(0x101012), Hex(0xc02020), Headwear::Bandana,
         Weapon::Katana, MeleeCells::Knife, SpecialLook::Flurry},
        {"sivane", Hex(0xe8e4dc), Hex(0x7a1a28), Hex(0x561018), Hex(0x1a1010), Headwear::Ponytail,
         Weapon::Katana, MeleeCells::Knife, SpecialLook::PalmStrike},
        // The short sword: a crimson coat, a black topknot.
        {"quennix", Hex(0x9a2030), Hex(0x2a2420), Hex(0x1a1612), Hex(0x141010), Headwear::Ponytail,
         Weapon::ShortSword, MeleeCells::Knife, SpecialLook::SwordDash},
    };
}

void HeroHeadwear(Cell c, int x, int y, const HeroKit& kit) {
    const Color32 hair = kit.hair;
    switch (kit.headwear) {
        case Headwear::FlatTop:
            // A tall flat-top and dark glasses.
            c.Fill(x, y - 3, 5, 4, hair);
            c.Fill(x + 2, y + 2, 3, 1, kInk);
            c.Dot(x + 4, y + 2, Hex(0x6080a0));
            break;
        case Headwear::CowboyHat:
            // A wide brim over the eyes and a tall crown with its band.
            c.Fill(x - 2, y, 9, 1, hair);
            c.Fill(x, y - 3, 5, 3, hair);
            c.Fill(x, y - 1, 5, 1, Hex(0x3a2410));
            c.Dot(x - 3, y + 1, hair);
            break;
        case Headwear::Goggles:
            // Bald, a goggle strap round the head and a long beard.
            c.Fill(x, y, 5, 1, kSkinShade);
            c.Fill(x, y + 1, 5, 1, kInk);
            c.Fill(x + 3, y + 1, 2, 2, Hex(0xe0a020));
            c.Fill(x + 1, y + 4, 4, 3, hair);
            c.Fill(x + 2, y + 7, 2, 1, hair);
            break;
        case Headwear::Ponytail:
            // Long fair hair tied back, the tail hanging down the back.
            c.Fill(x, y - 1, 5, 2, hair);
            c.Fill(x - 1, y, 2, 3, hair);
            c.Fill(x - 3, y + 1, 2, 1, hair);
            c.Fill(x - 4, y + 2, 2, 5, hair);
            break;
        case Headwear::Mohawk:
            // A tall red crest on a shaved head.
            c.Fill(x, y, 5, 1, kSkinShade);
            c.Fill(x + 1, y - 5, 3, 5, hair);
            c.Fill(x + 2, y - 6, 1, 1, hair);
            c.Dot(x + 1, y + 3, kSteelLight);  // an earring
            break;
        case Headwear::Beret:
            // A beret slouched to the back and a cigar.
            c.Fill(x - 2, y - 2, 7, 3, hair);
            c.Fill(x - 3, y - 1, 2, 2, hair);
            c.Dot(x + 4, y - 1, Hex(0xd0b030));
            c.Fill(x + 5, y + 3, 3, 1, kWood);
            c.Dot(x + 8, y + 3, Hex(0xff6020));
            break;
        case Headwear::Bandana:
            // A red bandana knotted at the back, its tails flying, and stubble.
            c.Fill(x, y, 5, 2, hair);
            c.Fill(x - 2, y + 1, 2, 1, hair);
            c.Dot(x - 3, y + 2, hair);
            c.Fill(x + 1, y + 4, 4, 1, kSkinShade);
            break;
        case Headwear::FlightHelmet:
            // A round silver helmet with a visor, over a rocket pack.
            c.Fill(x - 1, y - 1, 7, 3, hair);
            c.Fill(x + 2, y + 2, 4, 1, Hex(0x40a0e0));
            JetpackOnBack(c, x, y, Hex(0x808890));
            break;
        case Headwear::WeldingMask:
            // A welder's mask pushed up, its dark glass, over a jetpack.
            c.Fill(x - 1, y - 2, 6, 3, hair);
            c.Fill(x + 1, y - 1, 3, 1, kInk);
            c.Fill(x + 2, y + 2, 3, 1, kInk);
            JetpackOnBack(c, x, y, Hex(0xa04818));
            break;
        case Headwear::MedicCap:
        case Headwear::Visor:
            TimeHeroHeadwear(c, x, y, kit);
            break;
        case Headwear::HornedHelm:
            UlgarthHeadwear(c, x, y, kit);
            break;
        case Headwear::Headband:
        case Headwear::Topknot:
            FistHeroHeadwear(c, x, y, kit);
            break;
    }
}

void HeroWeapon(Cell c, int x, int y, const HeroKit& kit) {
    c.Fill(x, y + 1, 3, 1, kSkin);
    switch (kit.weapon) {
        case Weapon::ScopedRifle:
            // A long rifle with a scope on top.
            c.Fill(x - 1, y + 1, 2, 2, kWood);
            c.Fill(x + 1, y, 10, 1, kSteel);
            c.Fill(x + 1, y + 1, 5, 1, kSteel);
            c.Fill(x + 3, y - 2, 4, 2, kInk);
            c.Dot(x + 6, y - 2, Hex(0x80c0ff));
            break;
        case Weapon::LeverRifle:
            // A wooden lever rifle, the lever's loop under it.
            c.Fill(x - 2, y + 1, 4, 2, kWood);
            c.Fill(x + 1, y, 9, 1, kSteel);
            c.Fill(x + 1, y + 1, 3, 1, kWood);
            c.Dot(x + 2, y + 2, kSteel);
            c.Dot(x + 3, y + 3, kSteel);
            break;
        case Weapon::Blaster:
            // A chunky blaster with a drum under it.
            c.Fill(x + 1, y - 2, 7, 4, kSteelLight);
            c.Fill(x + 1, y - 2, 7, 1, kSteel);
            c.Fill(x + 8, y - 1, 2, 2, kSteel);
            c.Disc(static_cast<float>(x + 3), static_cast<float>(y + 3), 2.0f, kSteel);
            c.Dot(x + 5, y - 1, Hex(0xff4040));
            break;
        case Weapon::TwinPistols:
            // A pistol in each hand, the second one held low behind.
            c.Fill(x + 1, y, 5, 1, kSteel);
            c.Dot(x + 2, y + 1, kSteel);
            c.Fill(x - 3, y + 2, 3, 1, kSkin);
            c.Fill(x - 1, y + 2, 5, 1, kSteelLight);
            c.Dot(x, y + 3, kSteelLight);
            break;
        case Weapon::SawnOff:
            // A short, thick double barrel on a stubby stock.
            c.Fill(x - 2, y + 1, 3, 3, kWood);
            c.Fill(x + 1, y - 1, 6, 3, kSteel);
            c.Fill(x + 1, y, 6, 1, kSteelLight);
            c.Dot(x + 7, y - 1, kInk);
            c.Dot(x + 7, y + 1, kInk);
            break;
        case Weapon::Launcher:
            // A fat olive tube with a drum, its muzzle ringed.
            c.Fill(x - 1, y - 2, 9, 4, kOlive);
            c.Fill(x - 1, y + 1, 9, 1, kOliveDark);
            c.Fill(x + 8, y - 3, 2, 6, kSteel);
            c.Disc(static_cast<float>(x + 2), static_cast<float>(y + 3), 2.2f, kOliveDark);
            break;
        case Weapon::MachineGun:
            // A long, heavy gun with a ribbed barrel and a belt of brass hanging under it.
            c.Fill(x - 2, y, 4, 2, kSteel);
            c.Fill(x + 1, y - 1, 7, 3, kSteel);
            c.Fill(x + 8, y, 4, 1, kSteelLight);
            for (int i = 0; i < 3; ++i) c.Dot(x + 2 + 2 * i, y - 1, kSteelLight);
            for (int i = 0; i < 3; ++i) c.Dot(x + 1 + i, y + 2 + i, Hex(0xd0a040));
            break;
        case Weapon::BurstRifle:
        case Weapon::TimePistol:
            TimeHeroWeapon(c, x, y, kit);
            break;
        case Weapon::GreatSword:
            UlgarthWeapon(c, x, y, kit);
            break;
        case Weapon::Sword:
            RukhanSword(c, x, y);
            break;
        case Weapon::Fists:
        case Weapon::CurvedSword:
            FistHeroWeapon(c, x, y, kit);
            break;
        case Weapon::Katana:
            SwordHeroWeapon(c, x, y, kit);
            break;
        case Weapon::ShortSword:
            BladeHeroWeapon(c, x, y, kit);
            break;
    }
}

void HeroSpecialInHand(Cell c, int x, int y, const HeroKit& kit) {
    switch (kit.special) {
        case SpecialLook::Grenade:
        case SpecialLook::TripleGrenade:
            c.Disc(static_cast<float>(x), static_cast<float>(y), 2.0f, kOlive);
            c.Fill(x - 1, y - 3, 2, 1, kSteelLight);
            break;
        case SpecialLook::Barrage:
            c.Fill(x - 2, y - 1, 5, 2, kSteelLight);
            c.Dot(x + 3, y - 1, Hex(0xff4040));
            break;
        case SpecialLook::Molotov:
            // A bottle with its burning rag.
            c.Fill(x - 1, y - 1, 3, 4, Hex(0x3a8a3a));
            c.Fill(x, y - 3, 1, 2, Hex(0x3a8a3a));
            c.Fill(x, y - 5, 1, 2, Hex(0xf0f0e0));
            c.Disc(static_cast<float>(x), static_cast<float>(y - 6), 1.5f, Hex(0xff8020));
            break;
        case SpecialLook::ClusterGrenade:
            c.Disc(static_cast<float>(x), static_cast<float>(y), 2.5f, Hex(0xa02020));
            c.Dot(x - 1, y - 1, Hex(0xffd040));
            c.Dot(x + 1, y + 1, Hex(0xffd040));
            break;
        case SpecialLook::LiftOff:
            // A tongue of flame.
            c.Disc(static_cast<float>(x), static_cast<float>(y), 2.5f, Hex(0xff8020));
            c.Disc(static_cast<float>(x), static_cast<float>(y + 1), 1.2f, Hex(0xffe060));
            break;
        case SpecialLook::RocketDive:
            // A small rocket pointing down and ahead.
            c.Line(x - 2, y - 2, x + 2, y + 2, Hex(0xc0c4cc));
            c.Dot(x + 3, y + 3, Hex(0xd02020));
            c.Dot(x - 3, y - 3, Hex(0xff8020));
            break;
        case SpecialLook::Serum:
        case SpecialLook::TimeSlow:
            TimeHeroSpecialInHand(c, x, y, kit);
            break;
        case SpecialLook::Gunman:
            // A raised hand calling the third gunman.
            c.Fill(x - 1, y - 3, 3, 3, kSkin);
            c.Fill(x - 1, y - 5, 1, 2, kSkin);
            c.Fill(x + 1, y - 5, 1, 2, kSkin);
            break;
        case SpecialLook::Heart:
            // The poison's syringe.
            c.Fill(x - 1, y - 1, 4, 2, Hex(0x60d060));
            c.Fill(x + 3, y, 2, 1, kSteelLight);
            c.Dot(x - 2, y, kSteel);
            break;
        case SpecialLook::Slam:
            UlgarthSpecialInHand(c, x, y, kit);
            break;
        case SpecialLook::ImpalingDash:
            RukhanSpecialInHand(c, x, y);
            break;
        case SpecialLook::ReturnZone:
        case SpecialLook::Lightning:
            FistHeroSpecialInHand(c, x, y, kit);
            break;
        case SpecialLook::Flurry:
        case SpecialLook::PalmStrike:
            SwordHeroSpecialInHand(c, x, y, kit);
            break;
        case SpecialLook::SwordDash:
            BladeHeroSpecialInHand(c, x, y, kit);
            break;
    }
}

}  // namespace artgen
