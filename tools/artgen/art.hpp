#pragma once
// The sheets the art tool draws. Each function returns one finished sheet.

#include <cstdint>
#include <vector>

#include "painter.hpp"

namespace artgen {

// The grass top of an earth block, which the screenshot test looks for.
constexpr std::uint32_t kGrassGreen = 0x4caf3a;

struct HeroPalette {
    const char* name;
    std::uint32_t main;  // bandana and shirt
    std::uint32_t dark;  // its shade
};
// The colour variants of the hero, one sheet row each.
std::vector<HeroPalette> HeroPalettes();

Sheet MakeTerrain();
// Switches, hanging things and the villager's torture post (objects_art.cpp).
Sheet MakeObjects();
// One cell for each further block kind (desert, city, alien, hell, ...).
Sheet MakeGroundKinds();
// The pieces earth and brick blocks are drawn with, chosen from their neighbours.
Sheet MakeTiles();
Sheet MakeHeroes();
Sheet MakeEnemies();
// The animated sheets of the heroes (one a palette), the soldier and the dog.
std::vector<Sheet> MakeUnitSheets();
// A soldier's colours, for the body pieces drawn on his sheet.
struct GibLook {
    Color32 shirt, shade, pants, head, skin, boots;
    bool headless;
};
// Draws the soldier's body pieces past the `frameColumns` frame cells of his
// sheet (soldier_gibs.cpp).
void SoldierGibStrips(Sheet& s, int frameColumns, const GibLook& l);
Sheet MakeEffects();
Sheet MakeInterface();
// The "!" and "?" bubbles over enemies (bubbles_art.cpp).
Sheet MakeBubbles();
// The menus: the highlight bar, the backdrop and a panel (menu_art.cpp).
Sheet MakeMenu();
// The HUD's flex-power and perk icons (hud_icons.cpp).
Sheet MakeHudIcons();
// The HUD's hero faces in their four moods (avatars.cpp).
Sheet MakeAvatars();
// The effect sheets (fx_sheets.cpp).
Sheet MakeFx32();
Sheet MakeFx64();
Sheet MakeFlicks();
Sheet MakeParticles();
Sheet MakeParticles16();
Sheet MakeRangeRings();
Sheet MakeColourTables();
// The zipline pole and the portals (exit_art.cpp).
Sheet MakeZipline();
Sheet MakePortals();
// The oil works: spilt oil and the flame vent (oil_art.cpp).
Sheet MakeOilWorks();
Sheet MakeDoors();
// The chains across a paid teleport door, unwinding (doors_art.cpp).
Sheet MakeDoorChains();
// The tiles of blowing sand and a drifting grain (storm_art.cpp).
Sheet MakeBlowingSand();
// The haze a sandstorm lays behind the level (sandstorm_haze_art.cpp).
Sheet MakeSandstormHaze();
// The wind's streaks, eight frames the shared streak material steps through.
Sheet MakeWindStreaks();
// The helicopter, its parts and pieces, the truck and the car (vehicles_art.cpp).
std::vector<Sheet> MakeVehicles();
// The village's thatch, statue, sandbags and crates (village_art.cpp).
Sheet MakeThatch();
Sheet MakeStatue();
Sheet MakeSandbags();
Sheet MakeDoodadCrates();
// The traps: mines, the mine-field sign, spikes and barbed wire.
Sheet MakeTraps();
Sheet MakeBoulder();
Sheet MakeSaw();
// The backdrops' pieces: sky, clouds, hills, trees, skylines, spires, dunes,
// bushes, a lamp and its glow (backdrop_art.cpp).
Sheet MakeBackdrop();
// Every hero's own sheets, one a player's colour (hero_sheets.cpp), their HUD
// faces (hero_avatars.cpp) and their special icons (hero_icons.cpp).
std::vector<Sheet> MakeHeroSheets();
Sheet MakeHeroAvatars();
Sheet MakeHeroIcons();
// The heroes' drones and the flex powers' glows (flex_drones_art.cpp).
Sheet MakeFlexDrones();

// The grenades that burn, gas, flash or split, and the things thrown that only
// break (grenade_art.cpp).
Sheet MakeGrenades();
Sheet MakeCoconutTree();

// Satchel charges and sticky grenades, the blinking sticky charge, and the
// hologram's light and figure (satchel_art.cpp).
Sheet MakeSatchels();
Sheet MakeStickyPrimary();
Sheet MakeHologramLight();
Sheet MakeHologramFigure();

// The hell's creatures (hell_art.cpp): the undead soldier's rising and
// summoning rows, the hell dog's eating, spitting and hatching cells, drawn
// over their sheets; and the hell dog's egg.
void UndeadRows(Sheet& s);
void HellDogRows(Sheet& s);
Sheet MakeHellBits();
// The devil's sheet (hell_art.cpp).
Sheet MakeSatan();
// The serum's revive wave: a ring growing over 16 cells (time_heroes_art.cpp).
Sheet MakeReviveBlast();
// The caged prisoner tied up and breaking free (prisoner_art.cpp).
Sheet MakeRescuePrisoner();

// The rockets and shells and the bombardment's cross (rocket_art.cpp).
Sheet MakeRockets();
// The heroes' special bullets and the mini-gun's bullet (bullet_art.cpp).
Sheet MakeBullets();
// The warlock's sheet, his orb, the portal and the hell boomer's sheet
// (warlock_art.cpp).
Sheet MakeWarlock();
Sheet MakeWarlockOrb();
Sheet MakeWarlockPortal();
Sheet MakeBoomer();
Sheet MakeMaggot();
// Malvorn's sheet, with his special move's poses (malvorn_art.cpp).
Sheet MakeMalvorn();
// The petrol tanker's compartments, three cells high (oil_art.cpp).
Sheet MakePetrolTanker();
Sheet MakePetrolTankerWheel();
// The links of the anchored and the shaft chains (chains_art.cpp).
Sheet MakeChains();
// The small effects: the blood waterfall's strip, slime covers and the
// tombstone (small_fx_art.cpp).
Sheet MakeBloodfall();
Sheet MakeSmallFx();
// A poisoned heart's tired and frenzied faces (hero_mood_avatars.cpp).
Sheet MakeHeroMoodAvatars();
// The hell's altar and its skull with the drip (altar_art.cpp).
Sheet MakeAltar();
Sheet MakeAltarSkull();
// The village's long grass, hanging sack and hive rope (grass_art.cpp).
Sheet MakeLongGrass();
Sheet MakeHangingSack();
Sheet MakeHiveRope();
Sheet MakeFrayedRopeEnd();
// The city's props: signs, scaffolds, see-saw, chained platform (city_props_art.cpp).
Sheet MakeCityProps();
// Scenery placed as plain pictures: scaffolds, far trees, windows (doodad_kinds_art.cpp).
Sheet MakeDoodadKinds();
Sheet MakeTelevision();

// The jungle's plants and animals and the city's pools (nature_art.cpp).
Sheet MakePlants();
Sheet MakeJungleTrunk();
Sheet MakeJungleCrown();
Sheet MakePools();
Sheet MakeWildlife();
// The heavy beam's body: a white-hot core in a red glow (laser_art.cpp).
Sheet MakeLaserBeam();
// The thrown blades, the fire shots, the flare and the arrow (thrown_weapons_art.cpp).
Sheet MakeThrownWeapons();
// The chakram, the boomerang and their throwing posts (ring_weapons_art.cpp).
Sheet MakeRingWeapons();
// The thrown knife in flight and its hilt stuck in a soldier (blade_art.cpp).
Sheet MakeThrownKnife();
// The aliens' sheets: climber, face-hugger, xenomorph with and without its
// brain box (aliens_art.cpp).
std::vector<Sheet> MakeAlienSheets();

// The mosquito and the lost soul (alien_flyers_art.cpp).
Sheet MakeAlienMosquito();
Sheet MakeLostSoul();
// The alien ground: the flesh's regrowth strips and the explosive earth's
// glow (alien_ground_art.cpp).
Sheet MakeAlienGround();
Sheet MakeAlienEgg();
Sheet MakeAlienFronds();
// The pod on the alien cave's back wall, pulsing over six frames.
Sheet MakeAlienDecoration();
Sheet MakeTubeMouth();
// Water: pouring, standing, its surface and its overlay (water_art.cpp).
Sheet MakeWater();
Sheet MakeAlarm();
// The HUD's special frames of every hero and plain face (chat_art.cpp).
Sheet MakeHeroSpecialAvatars();
// The Vektality meter's fist and level icon (chat_art.cpp).
Sheet MakeVektalityArt();
// The versus modes' head HUD: numbers, pip, crown and plums (chat_art.cpp).
Sheet MakeHeadHudArt();

// The tank's hull, its weapons, barrel, hatch and flame (ground_vehicles_art.cpp).
Sheet MakeGroundVehicles();
// The troop truck, the carrier, the artillery truck and the dump truck (trucks_art.cpp).
Sheet MakeTrucks();
// The off-screen arrows: rescue, boss and the boss's fall (sky_art.cpp).
Sheet MakeSky();

// The alien brute and the melter (alien_heavies_art.cpp).
Sheet MakeAlienBrute();
Sheet MakeAlienMelter();
// The enemy's aircraft: the troop helicopter's body, rotors, rack, bomb and
// door (air_vehicles_art.cpp).
Sheet MakeAirVehicles();
// The airship, its bits and the fixed gun (blimp_art.cpp).
Sheet MakeBlimp();
Sheet MakeBlimpBits();
Sheet MakeGunPlacement();

// The alien traps, the nest marker, the slime drips and the webs (alien_traps_art.cpp).
std::vector<Sheet> MakeAlienTrapSheets();
// The enemy's motorbike, its driver, passenger and bomb (motorbike_art.cpp).
Sheet MakeMotorBikes();
// The backdrops' moving decorations: falling figures, fireflies, hell's ruins
// and a far forest (backdrop_decor_art.cpp).
Sheet MakeBackdropDecor();
Sheet MakeHellRuins();
Sheet MakeFarForest();
// The city's backdrop buildings in pieces, and their lit window (city_backdrop_art.cpp).
Sheet MakeCityBuildings();
Sheet MakeCityWindow();
// The walking mech and its four weapons (mech_art.cpp).
Sheet MakeMech();
Sheet MakeMechWeapons();
// The goliath's eye, calm and angry (goliath_art.cpp).
Sheet MakeGoliathEye();
Sheet MakeGoliathEyeAngry();
// The giant tank, its gun's bits and the drill carrier (big_guns_art.cpp).
Sheet MakeBigTank();
Sheet MakeBigTankBits();
Sheet MakeDrillCarrier();
// The pod of cloned soldiers (clone_pod_art.cpp).
Sheet MakeClonePod();
// What crates drop, each drawn as what it gives (pickups_art.cpp).
Sheet MakePickups();
// The shore's smart gull and the critters (shore_animals_art.cpp).
std::vector<Sheet> MakeShoreAnimalSheets();
// The spit ball, the slime drops and the ball's target cross (slime_shots_art.cpp).
Sheet MakeSlimeShots();
// The helicopter boss: its hull (intact, smoking, torn), rotor, bay doors
// and guns (mammoth_kopter_art.cpp).
std::vector<Sheet> MakeMammothKopterSheets();
// The trap village's bridges and hut scaffolding pieces (trap_village_art.cpp).
std::vector<Sheet> MakeTrapVillageSheets();
// The jungle's bamboo pole: top, middle and foot (pole_art.cpp).
Sheet MakeJunglePole();
// A unit's parachute (open, half and fully squashed) and a blessed hero's
// twelve-frame halo (unit_gear_art.cpp).
Sheet MakeParachute();
Sheet MakeHalo();

}  // namespace artgen
