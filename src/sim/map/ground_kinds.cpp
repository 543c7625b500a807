/*
 * Holds a constant table giving each ground kind its name, the source of its block, its layer and
 * one further number, and answers two lookups on it. A kind's own number is its row index, so a
 * lookup is a range test and one array read, with no search. Two compile-time checks keep the
 * table in step with the enumeration, and a spare row serves numbers outside it. The rows hold
 * pointers to members, not objects, so a reader must bring the ThemeHolder or
 * SharedLevelObjectsHolder to apply them to.
 */
#include "map/ground_kinds.hpp"

#include <iterator>

namespace {

using G = GroundType;
using S = GroundKind::Source;
using L = GroundKind::Layer;

// One row per kind, in the order of the enumeration.
// clang-format off
constexpr GroundKind kKinds[] = {
    {G::EarthTop, "EarthTop", S::Theme, &ThemeHolder::blockPrefabEarthTop, nullptr, L::Front, 4.8f},
    {G::EarthMiddle, "EarthMiddle", S::Theme, &ThemeHolder::blockPrefabEarthMiddle, nullptr, L::Front, 4.8f},
    {G::Earth, "Earth", S::Theme, &ThemeHolder::blockPrefabEarth, nullptr, L::Front, 4.8f},
    {G::EarthBehind, "EarthBehind", S::Theme, &ThemeHolder::blockPrefabEarthBehind, nullptr, L::Behind, 5.0f},
    {G::Empty, "Empty", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::BrickTop, "BrickTop", S::Theme, &ThemeHolder::blockPrefabBrickTop, nullptr, L::Front, 5.0f},
    {G::BrickMiddle, "BrickMiddle", S::Theme, &ThemeHolder::blockPrefabBrickMiddle, nullptr, L::Front, 5.0f},
    {G::Brick, "Brick", S::Theme, &ThemeHolder::blockPrefabBrick, nullptr, L::Front, 5.0f},
    {G::BrickBehind, "BrickBehind", S::Theme, &ThemeHolder::blockPrefabBrickBehind, nullptr, L::Behind, 5.0f},
    {G::BridgeTop, "BridgeTop", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::Wall, "Wall", S::Theme, &ThemeHolder::blockPrefabWall, nullptr, L::Front, 5.0f},
    {G::WallTop, "WallTop", S::Theme, &ThemeHolder::blockPrefabWallTop, nullptr, L::Front, 5.0f},
    {G::Bridge, "Bridge", S::Theme, &ThemeHolder::blockPrefabBridge, nullptr, L::Front, 5.0f},
    {G::Tree, "Tree", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::Chest, "Chest", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::Doodad, "Doodad", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::Ladder, "Ladder", S::Rule, nullptr, nullptr, L::Front, 5.0f},
    {G::SingleBlock, "SingleBlock", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::BigBlock, "BigBlock", S::Theme, &ThemeHolder::blockPrefabBigBlock, nullptr, L::Front, 5.0f},
    {G::Mook, "Mook", S::Rule, nullptr, nullptr, L::None, 5.0f},
    {G::TreeBushes, "TreeBushes", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::Parallax3, "Parallax3", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::Parallax2, "Parallax2", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::Parallax1, "Parallax1", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::OutdoorDoodad, "OutdoorDoodad", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::IndoorDoodad, "IndoorDoodad", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::Barrel, "Barrel", S::Rule, nullptr, nullptr, L::Front, 5.0f},
    {G::PropaneBarrel, "PropaneBarrel", S::Rule, nullptr, nullptr, L::Front, 5.0f},
    {G::CheckPoint, "CheckPoint", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::Cage, "Cage", S::Rule, nullptr, nullptr, L::Front, 5.0f},
    {G::PureEvil, "PureEvil", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::HiddenExplosives, "HiddenExplosives", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::FallingBlock, "FallingBlock", S::Rule, nullptr, nullptr, L::Both, 5.0f},
    {G::WoodenBlock, "WoodenBlock", S::Rule, nullptr, nullptr, L::Front, 5.0f},
    {G::WoodenBehind, "WoodenBehind", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::WoodenWall1, "WoodenWall1", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::WoodenWall2, "WoodenWall2", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::MookDoor, "MookDoor", S::Nothing, nullptr, nullptr, L::None, 5.0f},
    {G::Bunker, "Bunker", S::Theme, &ThemeHolder::blockPrefabBunker, nullptr, L::Front, 5.0f},
    {G::BunkerBehind, "BunkerBehind", S::Theme, &ThemeHolder::blockPrefabBunkerBehind, nullptr, L::Behind, 5.0f},
    {G::Steel, "Steel", S::Theme, &ThemeHolder::blockPrefabSteel, nullptr, L::Front, 5.0f},
    {G::Roof, "Roof", S::ThemeIfAny, &ThemeHolder::blockRoof, nullptr, L::Front, 5.0f},
    {G::CaveRock, "CaveRock", S::Theme, &ThemeHolder::blockPrefabCaveRock, nullptr, L::Front, 4.9f},
    {G::WatchTower, "WatchTower", S::ThemeIfAny, &ThemeHolder::blockWatchTower, nullptr, L::Front, 5.0f},
    {G::Beehive, "Beehive", S::Theme, &ThemeHolder::blockBeeHive, nullptr, L::Front, 5.0f},
    {G::BathroomBehind, "BathroomBehind", S::Theme, &ThemeHolder::blockPrefabBathroomBehind, nullptr, L::Behind, 5.0f},
    {G::ShaftBehind, "ShaftBehind", S::Theme, &ThemeHolder::blockPrefabShaftBehind, nullptr, L::Behind, 5.0f},
    {G::AlienEgg, "AlienEgg", S::Theme, &ThemeHolder::blockAlienEgg, nullptr, L::Front, 5.0f},
    {G::Sand, "Sand", S::Theme, &ThemeHolder::blockPrefabSand, nullptr, L::Front, 5.0f},
    {G::Pipe, "Pipe", S::Theme, &ThemeHolder::blockPrefabPipe, nullptr, L::Front, 5.0f},
    {G::BrickBehindDoodads, "BrickBehindDoodads", S::Rule, nullptr, nullptr, L::Behind, 5.0f},
    {G::HutScaffolding, "HutScaffolding", S::Theme, &ThemeHolder::blockPrefabHutScaffolding, nullptr, L::Front, 5.0f},
    {G::ThatchRoof, "ThatchRoof", S::Theme, &ThemeHolder::blockPrefabThatchRoof, nullptr, L::Front, 5.0f},
    {G::WoodBackground, "WoodBackground", S::Theme, &ThemeHolder::blockPrefabWoodenBackground, nullptr, L::Behind, 5.0f},
    {G::Statue, "Statue", S::Theme, &ThemeHolder::blockPrefabStatueBlock, nullptr, L::Front, 5.0f},
    {G::AlienEarth, "AlienEarth", S::Theme, &ThemeHolder::blockPrefabAlienEarth, nullptr, L::Front, 5.0f},
    {G::AssMouth, "AssMouth", S::Theme, &ThemeHolder::blockPrefabAssMouth, nullptr, L::Front, 5.0f},
    {G::BuriedRocket, "BuriedRocket", S::Theme, &ThemeHolder::blockBuriedRocket, nullptr, L::Front, 5.0f},
    {G::TyreBlock, "TyreBlock", S::Theme, &ThemeHolder::blockTyre, nullptr, L::Front, 5.0f},
    {G::FactoryBehind, "FactoryBehind", S::Theme, &ThemeHolder::blockPrefabFactoryBehind, nullptr, L::Behind, 5.0f},
    {G::FactoryRoof, "FactoryRoof", S::Theme, &ThemeHolder::blockPrefabFactoryRoof, nullptr, L::Front, 5.0f},
    {G::Bridge2, "Bridge2", S::Theme, &ThemeHolder::blockPrefabBridge2, nullptr, L::Front, 5.0f},
    {G::AlienFlesh, "AlienFlesh", S::Theme, &ThemeHolder::blockPrefabAlienFlesh, nullptr, L::Front, 5.0f},
    {G::AlienExplodingFlesh, "AlienExplodingFlesh", S::Theme, &ThemeHolder::blockPrefabAlienExplodingFlesh, nullptr, L::Front, 5.0f},
    {G::AlienBarbShooter, "AlienBarbShooter", S::Theme, &ThemeHolder::blockPrefabAlienBarbShooter, nullptr, L::Front, 5.0f},
    {G::AlienLadder, "AlienLadder", S::Rule, nullptr, nullptr, L::Front, 5.0f},
    {G::AlienBridge, "AlienBridge", S::Theme, &ThemeHolder::blockPrefabBridgeAlien, nullptr, L::Front, 5.0f},
    {G::AlienEarthBehind, "AlienEarthBehind", S::Theme, &ThemeHolder::blockPrefabAlienEarthBehind, nullptr, L::Behind, 5.0f},
    {G::AlienEggExplosive, "AlienEggExplosive", S::Theme, &ThemeHolder::explosiveAlienEgg, nullptr, L::Front, 5.0f},
    {G::CaveEarth, "CaveEarth", S::Theme, &ThemeHolder::blockPrefabCaveEarth, nullptr, L::Front, 4.8f},
    {G::Skulls, "Skulls", S::Shared, nullptr, &SharedLevelObjectsHolder::skullsBlock, L::Front, 5.0f},
    {G::Bones, "Bones", S::Shared, nullptr, &SharedLevelObjectsHolder::bonesBlock, L::Front, 5.0f},
    {G::Corpses, "Corpses", S::Shared, nullptr, &SharedLevelObjectsHolder::corpsesBlock, L::Front, 5.0f},
    {G::AmmoCrate, "AmmoCrate", S::Rule, nullptr, nullptr, L::Front, 5.0f},
    {G::HellEarth, "HellEarth", S::Shared, nullptr, &SharedLevelObjectsHolder::hellDirt, L::Front, 5.0f},
    {G::HellRock, "HellRock", S::Shared, nullptr, &SharedLevelObjectsHolder::hellRock, L::Front, 4.9f},
    {G::VentBehind, "VentBehind", S::Shared, nullptr, &SharedLevelObjectsHolder::ventBehindBlock, L::Behind, 5.0f},
    {G::Vault, "Vault", S::Shared, nullptr, &SharedLevelObjectsHolder::vaultBlock, L::Front, 5.0f},
    {G::VaultBehind, "VaultBehind", S::Shared, nullptr, &SharedLevelObjectsHolder::vaultBehindBlock, L::Behind, 5.0f},
    {G::AlienDirt, "AlienDirt", S::Theme, &ThemeHolder::blockPrefabAlienDirt, nullptr, L::Front, 5.0f},
    {G::SmallCageBlock, "SmallCageBlock", S::Theme, &ThemeHolder::smallCage, nullptr, L::Front, 5.0f},
    {G::StandardCage, "StandardCage", S::Rule, nullptr, nullptr, L::Front, 5.0f},
    {G::DesertEarth, "DesertEarth", S::Theme, &ThemeHolder::DesertEarth, nullptr, L::Front, 4.9f},
    {G::CityEarth, "CityEarth", S::Theme, &ThemeHolder::CityEarth, nullptr, L::Front, 4.9f},
    {G::SacredTemple, "SacredTemple", S::Theme, &ThemeHolder::SacredTemple, nullptr, L::Front, 4.9f},
    {G::CityBrick, "CityBrick", S::Theme, &ThemeHolder::CityBrick, nullptr, L::Front, 4.9f},
    {G::DesertBrick, "DesertBrick", S::Theme, &ThemeHolder::DesertBrick, nullptr, L::Front, 4.9f},
    {G::MetalBridge, "MetalBridge", S::Theme, &ThemeHolder::MetalBridge, nullptr, L::Front, 4.9f},
    {G::SacredBridge, "SacredBridge", S::Theme, &ThemeHolder::SacredBridge, nullptr, L::Front, 4.9f},
    {G::MetalLadder, "MetalLadder", S::Rule, nullptr, nullptr, L::Front, 5.0f},
    {G::CityLadder, "CityLadder", S::Rule, nullptr, nullptr, L::Front, 5.0f},
    {G::DesertLadder, "DesertLadder", S::Rule, nullptr, nullptr, L::Front, 5.0f},
    {G::DesertBackgroundEarth, "DesertBackgroundEarth", S::Theme, &ThemeHolder::DesertBackgroundEarth, nullptr, L::Behind, 5.0f},
    {G::SacredBigBlock, "SacredBigBlock", S::Theme, &ThemeHolder::SacredBigBlock, nullptr, L::Front, 4.9f},
    {G::DesertBackgroundBrick, "DesertBackgroundBrick", S::Theme, &ThemeHolder::DesertBackgroundBrick, nullptr, L::Behind, 5.0f},
    {G::CityBackgroundBrick, "CityBackgroundBrick", S::Theme, &ThemeHolder::CityBackgroundBrick, nullptr, L::Behind, 5.0f},
    {G::CityAssMouth, "CityAssMouth", S::Theme, &ThemeHolder::CityAssMouth, nullptr, L::Front, 4.9f},
    {G::DesertRoof, "DesertRoof", S::Theme, &ThemeHolder::DesertRoof, nullptr, L::Front, 4.9f},
    {G::DesertCaveRock, "DesertCaveRock", S::Theme, &ThemeHolder::DesertCaveRock, nullptr, L::Front, 4.9f},
    {G::DesertCaveEarth, "DesertCaveEarth", S::Theme, &ThemeHolder::DesertCaveEarth, nullptr, L::Front, 4.9f},
    {G::MetalBridge2, "MetalBridge2", S::Theme, &ThemeHolder::MetalBridge2, nullptr, L::Front, 4.9f},
    {G::DesertSand, "DesertSand", S::Theme, &ThemeHolder::DesertSand, nullptr, L::Front, 4.9f},
    {G::Quicksand, "Quicksand", S::Theme, &ThemeHolder::Quicksand, nullptr, L::Front, 4.9f},
    {G::OilPipe, "OilPipe", S::Theme, &ThemeHolder::OilPipe, nullptr, L::Front, 4.9f},
    {G::CityRoad, "CityRoad", S::Theme, &ThemeHolder::CityRoad, nullptr, L::Front, 4.9f},
    {G::DesertOilBarrel, "DesertOilBarrel", S::Theme, &ThemeHolder::DesertOilBarrel, nullptr, L::Front, 4.9f},
    {G::OilTank, "OilTank", S::Theme, &ThemeHolder::OilTank, nullptr, L::Front, 4.9f},
    {G::DesertRoofRed, "DesertRoofRed", S::Theme, &ThemeHolder::DesertRoofRed, nullptr, L::Front, 4.9f},
    {G::TentRoof, "TentRoof", S::Theme, &ThemeHolder::DesertTent, nullptr, L::Front, 4.9f},
    {G::Sandbag, "Sandbag", S::Rule, nullptr, nullptr, L::Front, 4.9f},
    {G::MoneyCrate, "MoneyCrate", S::Shared, nullptr, &SharedLevelObjectsHolder::crateDollars, L::Front, 5.0f},
    {G::PillsCrate, "PillsCrate", S::Shared, nullptr, &SharedLevelObjectsHolder::crateSteroids, L::Front, 5.0f},
    {G::SacredTempleGold, "SacredTempleGold", S::Shared, nullptr, &SharedLevelObjectsHolder::SacredTempleGold, L::Front, 4.9f},
    {G::Boulder, "Boulder", S::Rule, nullptr, nullptr, L::Front, 4.9f},
    {G::BoulderBig, "BoulderBig", S::Rule, nullptr, nullptr, L::Front, 4.9f},
    {G::Metal, "Metal", S::Shared, nullptr, &SharedLevelObjectsHolder::metalBlock, L::Front, 4.9f},
};
// clang-format on
static_assert(std::size(kKinds) == kGroundTypeCount);

// Compares the kind stored in each row with the row's index. If the rows of Earth and EarthBehind
// were swapped, the count would still be right, but at i = 2 the row would hold EarthBehind, which
// is 3, and the result would be false. A row entered twice in place of another is caught the same
// way. It is constexpr so that the assertion below can run it while compiling; nothing calls it at
// run time.
constexpr bool InOrder() {
    // The size check above has already tied the number of rows to kGroundTypeCount, so the index
    // stays inside the table.
    for (int i = 0; i < kGroundTypeCount; ++i)
        if (static_cast<int>(kKinds[i].kind) != i) return false;
    return true;
}
// A new kind needs its row at the same position as its enumerator; a row added at the end for an
// enumerator in the middle stops the build here. The rest of a row is kept right by hand: Theme
// and ThemeIfAny rows set the first member pointer, Shared rows set the second, and Rule and
// Nothing rows leave both null. The member's name need not follow the kind's, as TentRoof with
// DesertTent shows.
static_assert(InOrder(), "rows follow the enumeration");

// Stands in for a number that has no row. Source, null pointers, layer and last number are the
// same as in the Empty row, so code that goes by those fields treats both alike. Its kind reads
// Empty as well, so the kind alone cannot tell a caller that the number was out of range; a caller
// that cares must test the number itself.
const GroundKind kOutside{G::Empty, "", S::Nothing, nullptr, nullptr, L::None, 5.0f};

}  // namespace

// Returns the row itself, not a copy. The table and kOutside both last as long as the program, so
// the reference can be kept. Empty is 4 and gives row 4, while -1 and kGroundTypeCount both give
// kOutside. Look at the source before using a member pointer: Skulls is Shared and has only the
// second one, Ladder is Rule and has neither, and applying a null member pointer is undefined
// behaviour.
const GroundKind& GroundKindOf(GroundType kind) {
    // An enum variable can hold a number that has no enumerator, and a plain array read does not
    // check its index, so both ends of the range are tested on the int.
    const int i = static_cast<int>(kind);
    // Both arms are lasting objects of the same const type, so the reference binds to one of them
    // directly. A temporary built here in place of kOutside would leave the caller with a dangling
    // reference.
    return i >= 0 && i < kGroundTypeCount ? kKinds[i] : kOutside;
}

// Gives the name from the table, or the number in decimal when there is no row. Unlike
// GroundKindOf it does not fall back on kOutside, so an unknown value stays recognisable in the
// text: Empty gives "Empty", but -1 gives "-1". The name is the text in the row, not something
// derived from the enumerator, so renaming an enumerator leaves this result as it was until the
// row's text is changed too.
std::string GroundTypeName(GroundType kind) {
    const int i = static_cast<int>(kind);
    // The upper test is strict because the last row is at kGroundTypeCount - 1; the count itself
    // already comes out as a number.
    return i >= 0 && i < kGroundTypeCount ? kKinds[i].name : std::to_string(i);
}
