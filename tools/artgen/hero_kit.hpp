#pragma once
// What sets one hero apart from the others on its sheet, its HUD face and its
// special icon: the headwear over its face, the weapon in its hands, its
// clothes, its melee move's cells, and the player's colour it wears as a band
// (its belt). The heroes' sheets, faces and icons are drawn from these kits
// (hero_sheets.cpp, hero_avatars.cpp, hero_icons.cpp).

#include <cstdint>
#include <string>
#include <vector>

#include "painter.hpp"

namespace artgen {

enum class Headwear {
    FlatTop,
    CowboyHat,
    Goggles,
    Ponytail,
    Mohawk,
    Beret,
    // The machine gunners: a bandana; a flight helmet and a welder's mask, both
    // over a jetpack on the back.
    Bandana,
    FlightHelmet,
    WeldingMask,
    MedicCap,
    Visor,
    // Ulgarth's horned iron helm.
    HornedHelm,
    // The fist heroes: a headband on a shaved head; a top-knot.
    Headband,
    Topknot,
};
enum class Weapon {
    ScopedRifle,
    LeverRifle,
    Blaster,
    TwinPistols,
    SawnOff,
    Launcher,
    MachineGun,
    BurstRifle,
    TimePistol,
    // Ulgarth's great sword.
    GreatSword,
    // Rukhan's sword.
    Sword,
    // The fist heroes: bare wrapped fists; a curved sword.
    Fists,
    CurvedSword,
    // Shenvar's and Sivane's sword, a straight blade held out forward.
    Katana,
    // The sword heroes' blades.
    ShortSword,
};
// The melee move whose cells the sheet carries: the knife route (standing
// and jumping stabs) or the roundhouse kick with its somersault.
enum class MeleeCells { Knife, Kick, Whip, Punch };
// What the special looks like in the hand and on the HUD.
enum class SpecialLook {
    Grenade,
    Barrage,
    TripleGrenade,
    Molotov,
    ClusterGrenade,
    // The jetpack specials: the lift-off's flame and the rocket dive.
    LiftOff,
    RocketDive,
    Serum,
    TimeSlow,
    Gunman,
    Heart,
    // Ulgarth's leaping slam.
    Slam,
    // Rukhan's impaling dash: the blade thrust ahead.
    ImpalingDash,
    // The fist heroes: the return zone's square; a bolt of lightning.
    ReturnZone,
    Lightning,
    // The sword heroes' specials: the chained strikes and the palm strike.
    Flurry,
    PalmStrike,
    // The sword's dash.
    SwordDash,
};

struct HeroKit {
    const char* name;  // the sheet's, face's and icon's name ("vintrell")
    Color32 shirt, pants, pantsShade, hair;
    Headwear headwear;
    Weapon weapon;
    MeleeCells melee;
    SpecialLook special;
    Color32 band{};  // the player's colour, set per sheet
};

// The heroes, in the order of their faces and icons.
std::vector<HeroKit> HeroKits();

// The headwear over a 5 by 5 head whose top-left pixel is (x, y) of the cell.
void HeroHeadwear(Cell c, int x, int y, const HeroKit& kit);
// The weapon held at the shoulder: the hand's pixel is (x, y + 1) of the cell
// and the weapon runs forward (to the right) from it.
void HeroWeapon(Cell c, int x, int y, const HeroKit& kit);
// The special in the hand, centred on (x, y) of the cell.
void HeroSpecialInHand(Cell c, int x, int y, const HeroKit& kit);

// The time heroes' headwear, weapons, specials and icons (time_heroes_art.cpp),
// and the muzzle's reach from the hand for their weapons.
void TimeHeroHeadwear(Cell c, int x, int y, const HeroKit& kit);
void TimeHeroWeapon(Cell c, int x, int y, const HeroKit& kit);
void TimeHeroSpecialInHand(Cell c, int x, int y, const HeroKit& kit);
void TimeHeroIcon(Cell c, const HeroKit& kit);
int TimeHeroMuzzleReach(const HeroKit& kit);

// Ulgarth's helm, sword, slam and icon, and his own cells (ulgarth_art.cpp).
void UlgarthHeadwear(Cell c, int x, int y, const HeroKit& kit);
void UlgarthWeapon(Cell c, int x, int y, const HeroKit& kit);
void UlgarthSpecialInHand(Cell c, int x, int y, const HeroKit& kit);
void UlgarthIcon(Cell c, const HeroKit& kit);
void UlgarthFaceHeadwear(Cell c, const HeroKit& kit, bool dead);
int UlgarthMuzzleReach();
// Their headwear on the 32-pixel HUD face, greyed on the dead face.
void TimeHeroFaceHeadwear(Cell c, const HeroKit& kit, bool dead);

// Rukhan's sword, his special's blade in the hand and its icon, and his
// sheet's sword cells (rukhan_art.cpp).
void RukhanSword(Cell c, int x, int y);
void RukhanSpecialInHand(Cell c, int x, int y);
void RukhanIcon(Cell c);
struct Look;
void RukhanCells(Sheet& s, const Look& l);
// The fist heroes' headwear, weapons, specials, icons and faces, and the cells
// of their own moves (fist_heroes_art.cpp).
void FistHeroHeadwear(Cell c, int x, int y, const HeroKit& kit);
void FistHeroWeapon(Cell c, int x, int y, const HeroKit& kit);
void FistHeroSpecialInHand(Cell c, int x, int y, const HeroKit& kit);
void FistHeroIcon(Cell c, const HeroKit& kit);
void FistHeroFaceHeadwear(Cell c, const HeroKit& kit, bool dead);
struct Look;
void FistHeroCells(Sheet& s, const Look& l, const HeroKit& kit);
// The sword heroes' blade, specials, icons and their own sheet cells (the
// strikes, lunges, air dashes, palm strike and knife throw; sword_heroes_art.cpp).
void SwordHeroWeapon(Cell c, int x, int y, const HeroKit& kit);
void SwordHeroSpecialInHand(Cell c, int x, int y, const HeroKit& kit);
void SwordHeroIcon(Cell c, const HeroKit& kit);
struct Look;
class Sheet;
void SwordHeroCells(Sheet& s, const Look& l, const HeroKit& kit);
// The sword heroes' blades, their dash in the hand and on the HUD, and the
// cells only they ask for (blade_heroes_art.cpp).
struct Look;
void BladeHeroWeapon(Cell c, int x, int y, const HeroKit& kit);
void BladeHeroSpecialInHand(Cell c, int x, int y, const HeroKit& kit);
void BladeHeroIcon(Cell c, const HeroKit& kit);
void BladeHeroCells(Sheet& s, const Look& l, const HeroKit& kit);

}  // namespace artgen
