/*
 * Registers the block templates of the jungle theme and the shared level objects with the engine,
 * then writes the same template names into the holders that refer to them. Constant tables pair a
 * holder field with a template description, so registration and naming read one source and cannot
 * drift apart. Registration walks the tables and passes each description to one function, which
 * picks the component class and its starting settings. Naming walks the same tables through member
 * pointers and needs no engine. The ladders, boulders and sandstorm barrel don't fit the
 * one-field-per-template pattern, so both sides handle them separately.
 */
#include "terrain/jungle_ground_kinds.hpp"

#include <iterator>
#include <string>

#include "map/theme_holder.hpp"
#include "objects/crate_payout.hpp"
#include "objects/level_object_kinds.hpp"
#include "terrain/alien_ground_kinds.hpp"
#include "terrain/barrel_block.hpp"
#include "terrain/boulder_block.hpp"
#include "terrain/bridge_kinds.hpp"
#include "terrain/buried_rocket.hpp"
#include "terrain/cage.hpp"
#include "terrain/crate_block.hpp"
#include "terrain/desert_oil_barrel.hpp"
#include "terrain/mouth_block.hpp"
#include "terrain/pipe_block.hpp"
#include "terrain/propane_block.hpp"
#include "terrain/sand_blocks.hpp"
#include "terrain/simple_blocks.hpp"
#include "terrain/theme_templates.hpp"
#include "terrain/village_blocks.hpp"
#include "wind/sandstorm_barrel.hpp"

namespace jungle_theme {

namespace {

using G = GroundType;
using theme_templates::BlockTemplate;

// Selects the component class and setup a template gets, separately from its GroundType. Several
// ground types may share one kind: G::Sand and G::DesertSand both use Kind::Sand. Two kinds may
// also share one class with different settings, as Pipe and OilPipe do.
enum class Kind : unsigned char {
    // The default for rows that name no kind. It does not always end as a bare Block, because the
    // specialised registrars are offered such a row first.
    Plain,
    Crate,
    Cage,
    Barrel,
    SmallCage,
    Ladder,
    Boulder,
    BigBoulder,
    Sand,
    Skulls,
    Quicksand,
    Pipe,
    OilPipe,
    OilTank,
    DesertOilBarrel,
    Tube,
    CityTube,
    BuriedRocket
};

// A plain aggregate, so table rows and the temporaries built during registration can list its
// fields in order. Reordering the fields would change the meaning of each of those lists. The
// strings are held as bare pointers, which works because they point at literals that live as long
// as the program.
struct Template {
    const char* name;
    GroundType kind;
    const char* cell;   // of the "ground" sheet
    // Besides "Ground", the tables use "Platform" for bridges and "LargeObjects" for the statue
    // and the sacred big block; ladders are registered on "Ladders".
    const char* layer;  // null: a background block, no box
    // Handed on unchanged to whichever registrar takes the template.
    bool persist;
    // Last and defaulted, so a row with five values is Plain; a block with special behaviour must
    // add the sixth.
    Kind component = Kind::Plain;
};

// A theme template and the holder field that names it.
struct ThemeRow {
    // A pointer to member rather than a name or an offset: the row can be built before a holder
    // exists and applied to whichever ThemeHolder is passed in later.
    TemplateName ThemeHolder::*field;
    Template t;
};
// Needs its own type because a member pointer carries its class: one into SharedLevelObjectsHolder
// cannot be stored in a ThemeRow or applied to a ThemeHolder.
struct SharedRow {
    TemplateName SharedLevelObjectsHolder::*field;
    Template t;
};

// clang-format off
const ThemeRow kTheme[] = {
    {&ThemeHolder::blockPrefabWall, {"Jungle Wall", G::Wall, "wall", "Ground", true}},
    {&ThemeHolder::blockPrefabWallTop, {"Jungle Wall Top", G::WallTop, "wall_top", "Ground", true}},
    {&ThemeHolder::blockPrefabCaveEarth, {"Jungle Cave Earth", G::CaveEarth, "cave_earth", "Ground", true}},
    {&ThemeHolder::blockPrefabCaveRock, {"Jungle Cave Rock", G::CaveRock, "cave_rock", "Ground", true}},
    {&ThemeHolder::blockPrefabSand, {"Jungle Sand", G::Sand, "sand", "Ground", true, Kind::Sand}},
    {&ThemeHolder::blockPrefabBunker, {"Jungle Bunker", G::Bunker, "bunker", "Ground", true}},
    {&ThemeHolder::blockPrefabBunkerBehind, {"Jungle Bunker Behind", G::BunkerBehind, "bunker_behind", nullptr, true}},
    {&ThemeHolder::blockPrefabBathroomBehind, {"Jungle Bathroom Behind", G::BathroomBehind, "bathroom_behind", nullptr, true}},
    {&ThemeHolder::blockPrefabShaftBehind, {"Jungle Shaft Behind", G::ShaftBehind, "shaft_behind", nullptr, true}},
    {&ThemeHolder::blockPrefabFactoryBehind, {"Jungle Factory Behind", G::FactoryBehind, "factory_behind", nullptr, true}},
    {&ThemeHolder::blockPrefabWoodenBackground, {"Jungle Wood Background", G::WoodBackground, "wood_background", nullptr, true}},
    {&ThemeHolder::blockPrefabPipe, {"Jungle Pipe", G::Pipe, "pipe", "Ground", true, Kind::Pipe}},
    {&ThemeHolder::blockPrefabAssMouth, {"Jungle Ass Mouth", G::AssMouth, "ass_mouth", "Ground", true, Kind::Tube}},
    {&ThemeHolder::blockPrefabHutScaffolding, {"Jungle Hut Scaffolding", G::HutScaffolding, "hut_scaffolding", "Ground", true}},
    {&ThemeHolder::blockPrefabThatchRoof, {"Jungle Thatch Roof", G::ThatchRoof, "thatch_roof", "Ground", true}},
    {&ThemeHolder::blockPrefabFactoryRoof, {"Jungle Factory Roof", G::FactoryRoof, "factory_roof", "Ground", true}},
    {&ThemeHolder::blockRoof, {"Jungle Roof", G::Roof, "roof", "Ground", true}},
    {&ThemeHolder::blockTyre, {"Jungle Tyre", G::TyreBlock, "tyre", "Ground", true}},
    {&ThemeHolder::blockWatchTower, {"Jungle Watch Tower", G::WatchTower, "watch_tower", "Ground", true}},
    {&ThemeHolder::blockBeeHive, {"Jungle Bee Hive", G::Beehive, "bee_hive", "Ground", false}},
    {&ThemeHolder::blockPrefabAlienEarth, {"Jungle Alien Earth", G::AlienEarth, "alien_earth", "Ground", true}},
    {&ThemeHolder::blockPrefabAlienDirt, {"Jungle Alien Dirt", G::AlienDirt, "alien_dirt", "Ground", true}},
    {&ThemeHolder::blockPrefabAlienEarthBehind, {"Jungle Alien Earth Behind", G::AlienEarthBehind, "alien_earth_behind", nullptr, true}},
    {&ThemeHolder::blockPrefabAlienFlesh, {"Jungle Alien Flesh", G::AlienFlesh, "alien_flesh", "Ground", false}},
    {&ThemeHolder::blockPrefabAlienExplodingFlesh, {"Jungle Alien Exploding Flesh", G::AlienExplodingFlesh, "alien_exploding_flesh", "Ground", false}},
    {&ThemeHolder::blockPrefabAlienBarbShooter, {"Jungle Alien Barb Shooter", G::AlienBarbShooter, "alien_barb_shooter", "Ground", false}},
    {&ThemeHolder::blockPrefabBridgeAlien, {"Jungle Alien Bridge", G::AlienBridge, "alien_bridge", "Platform", true}},
    {&ThemeHolder::blockAlienEgg, {"Jungle Alien Egg", G::AlienEgg, "alien_egg", "Ground", false}},
    {&ThemeHolder::explosiveAlienEgg, {"Jungle Explosive Alien Egg", G::AlienEggExplosive, "alien_egg_explosive", "Ground", false}},
    {&ThemeHolder::blockPrefabBridge2, {"Jungle Bridge 2", G::Bridge2, "bridge2", "Platform", true}},
    {&ThemeHolder::MetalBridge, {"Jungle Metal Bridge", G::MetalBridge, "metal_bridge", "Platform", true}},
    {&ThemeHolder::MetalBridge2, {"Jungle Metal Bridge 2", G::MetalBridge2, "metal_bridge2", "Platform", true}},
    {&ThemeHolder::SacredBridge, {"Jungle Sacred Bridge", G::SacredBridge, "sacred_bridge", "Platform", true}},
    {&ThemeHolder::blockPrefabStatueBlock, {"Jungle Statue", G::Statue, "statue", "LargeObjects", true}},
    {&ThemeHolder::SacredBigBlock, {"Jungle Sacred Big Block", G::SacredBigBlock, "sacred_big_block", "LargeObjects", true}},
    {&ThemeHolder::smallCage, {"Jungle Small Cage", G::SmallCageBlock, "small_cage", "Ground", false, Kind::SmallCage}},
    {&ThemeHolder::blockBuriedRocket, {"Jungle Buried Rocket", G::BuriedRocket, "buried_rocket", "Ground", false, Kind::BuriedRocket}},
    {&ThemeHolder::DesertEarth, {"Jungle Desert Earth", G::DesertEarth, "desert_earth", "Ground", true}},
    {&ThemeHolder::CityEarth, {"Jungle City Earth", G::CityEarth, "city_earth", "Ground", true}},
    {&ThemeHolder::SacredTemple, {"Jungle Sacred Temple", G::SacredTemple, "sacred_temple", "Ground", true}},
    {&ThemeHolder::CityBrick, {"Jungle City Brick", G::CityBrick, "city_brick", "Ground", true}},
    {&ThemeHolder::DesertBrick, {"Jungle Desert Brick", G::DesertBrick, "desert_brick", "Ground", true}},
    {&ThemeHolder::DesertBackgroundEarth, {"Jungle Desert Background Earth", G::DesertBackgroundEarth, "desert_background_earth", nullptr, true}},
    {&ThemeHolder::DesertBackgroundBrick, {"Jungle Desert Background Brick", G::DesertBackgroundBrick, "desert_background_brick", nullptr, true}},
    {&ThemeHolder::CityBackgroundBrick, {"Jungle City Background Brick", G::CityBackgroundBrick, "city_background_brick", nullptr, true}},
    {&ThemeHolder::CityAssMouth, {"Jungle City Ass Mouth", G::CityAssMouth, "city_ass_mouth", "Ground", true, Kind::CityTube}},
    {&ThemeHolder::DesertRoof, {"Jungle Desert Roof", G::DesertRoof, "desert_roof", "Ground", true}},
    {&ThemeHolder::DesertCaveRock, {"Jungle Desert Cave Rock", G::DesertCaveRock, "desert_cave_rock", "Ground", true}},
    {&ThemeHolder::DesertCaveEarth, {"Jungle Desert Cave Earth", G::DesertCaveEarth, "desert_cave_earth", "Ground", true}},
    {&ThemeHolder::DesertSand, {"Jungle Desert Sand", G::DesertSand, "desert_sand", "Ground", true, Kind::Sand}},
    {&ThemeHolder::Quicksand, {"Jungle Quicksand", G::Quicksand, "quicksand", "Ground", true, Kind::Quicksand}},
    {&ThemeHolder::OilPipe, {"Jungle Oil Pipe", G::OilPipe, "oil_pipe", "Ground", true, Kind::OilPipe}},
    {&ThemeHolder::CityRoad, {"Jungle City Road", G::CityRoad, "city_road", "Ground", true}},
    {&ThemeHolder::DesertOilBarrel, {"Jungle Desert Oil Barrel", G::DesertOilBarrel, "desert_oil_barrel", "Ground", false, Kind::DesertOilBarrel}},
    {&ThemeHolder::OilTank, {"Jungle Oil Tank", G::OilTank, "oil_tank", "Ground", false, Kind::OilTank}},
    {&ThemeHolder::DesertRoofRed, {"Jungle Desert Red Roof", G::DesertRoofRed, "desert_roof_red", "Ground", true}},
    {&ThemeHolder::DesertTent, {"Jungle Desert Tent", G::TentRoof, "desert_tent", "Ground", true}},
    {&ThemeHolder::SandbagBlock, {"Jungle Sandbag", G::Sandbag, "sandbag", "Ground", true}},
    {&ThemeHolder::SandbagBlockTop, {"Jungle Sandbag Top", G::Sandbag, "sandbag_top", "Ground", true}},
};

// The four ladder families beside the jungle's own: one plain piece and one top
// piece each (the top serves all four top positions).
struct LadderFamily {
    // A list field, unlike the tops below, so it is filled with a one-element list instead of a
    // single name.
    TemplateNames ThemeHolder::*plain;
    // Listed in the order middle, left, right, alone. The order has no effect at present, since
    // all four receive the same name.
    TemplateName ThemeHolder::*tops[4];
    // One ground type covers the whole family, whichever position in the ladder a piece takes.
    GroundType kind;
    const char* name;
    const char* cell;
};
// Each row yields one registered template but fills five holder fields. The metal row registers
// "Jungle Metal Ladder" once, then that name goes into the MetalLadderPrefabs list and the four
// metal top fields.
const LadderFamily kLadders[] = {
    {&ThemeHolder::MetalLadderPrefabs, {&ThemeHolder::MetalLadderPrefabTopMiddle, &ThemeHolder::MetalLadderPrefabTopLeft, &ThemeHolder::MetalLadderPrefabTopRight, &ThemeHolder::MetalLadderPrefabTopAlone}, G::MetalLadder, "Jungle Metal Ladder", "metal_ladder"},
    {&ThemeHolder::CityLadderPrefabs, {&ThemeHolder::CityLadderPrefabTopMiddle, &ThemeHolder::CityLadderPrefabTopLeft, &ThemeHolder::CityLadderPrefabTopRight, &ThemeHolder::CityLadderPrefabTopAlone}, G::CityLadder, "Jungle City Ladder", "city_ladder"},
    {&ThemeHolder::DesertLadderPrefabs, {&ThemeHolder::DesertLadderPrefabTopMiddle, &ThemeHolder::DesertLadderPrefabTopLeft, &ThemeHolder::DesertLadderPrefabTopRight, &ThemeHolder::DesertLadderPrefabTopAlone}, G::DesertLadder, "Jungle Desert Ladder", "desert_ladder"},
};

// Same layout as the theme table, applied to the other holder. The two crate rows share
// Kind::Crate, and their ground type decides what they contain.
const SharedRow kShared[] = {
    {&SharedLevelObjectsHolder::skullsBlock, {"Shared Skulls", G::Skulls, "skulls", "Ground", true, Kind::Skulls}},
    {&SharedLevelObjectsHolder::bonesBlock, {"Shared Bones", G::Bones, "bones", "Ground", true}},
    {&SharedLevelObjectsHolder::corpsesBlock, {"Shared Corpses", G::Corpses, "corpses", "Ground", true}},
    {&SharedLevelObjectsHolder::ventBehindBlock, {"Shared Vent Behind", G::VentBehind, "vent_behind", nullptr, true}},
    {&SharedLevelObjectsHolder::vaultBlock, {"Shared Vault", G::Vault, "vault", "Ground", true}},
    {&SharedLevelObjectsHolder::vaultBehindBlock, {"Shared Vault Behind", G::VaultBehind, "vault_behind", nullptr, true}},
    {&SharedLevelObjectsHolder::SacredTempleGold, {"Shared Sacred Temple Gold", G::SacredTempleGold, "sacred_temple_gold", "Ground", true}},
    {&SharedLevelObjectsHolder::metalBlock, {"Shared Metal", G::Metal, "metal", "Ground", true}},
    {&SharedLevelObjectsHolder::hellDirt, {"Shared Hell Dirt", G::HellEarth, "hell_dirt", "Ground", true}},
    {&SharedLevelObjectsHolder::hellRock, {"Shared Hell Rock", G::HellRock, "hell_rock", "Ground", true}},
    {&SharedLevelObjectsHolder::standardCage, {"Shared Standard Cage", G::StandardCage, "standard_cage", "Ground", false, Kind::Cage}},
    {&SharedLevelObjectsHolder::crateDollars, {"Shared Money Crate", G::MoneyCrate, "money_crate", "Ground", false, Kind::Crate}},
    {&SharedLevelObjectsHolder::crateSteroids, {"Shared Pills Crate", G::PillsCrate, "pills_crate", "Ground", false, Kind::Crate}},
};
// clang-format on

const char* const kAlienLadder = "Jungle Alien Ladder";
// Registration and naming both index this array, so entry 0 must stay the small boulder and entry
// 1 the big one.
const char* const kBoulders[2] = {"Jungle Boulder", "Jungle Big Boulder"};

// Turns one description into one registered template. Plain rows are offered to the village, alien
// and bridge registrars in that order; the first to return true has taken the row, and nothing
// further is registered for it here. Rows with another kind skip all three and go straight to the
// switch.
void Register(engine::Engine& e, const Template& t) {
    // The kind is tested first, so short-circuiting keeps a special row from reaching the
    // registrar at all. Without that test a registrar that accepted its ground type could take it,
    // and the setup below would be lost.
    if (t.component == Kind::Plain &&
        village_blocks::RegisterBlock(e, t.name, t.kind, t.cell, t.layer, t.persist))
        return;
    if (t.component == Kind::Plain &&
        alien_ground::RegisterBlock(e, t.name, t.kind, t.cell, t.layer, t.persist))
        return;
    if (t.component == Kind::Plain &&
        bridge_kinds::RegisterBlock(e, t.name, t.kind, t.cell, t.layer, t.persist))
        return;
    // Built only after the registrars have declined, since they take the bare cell name. All
    // templates made below draw from the "ground" sheet and differ only in the cell.
    const theme_templates::Look look{"ground", t.cell};
    // There is no default case, so a kind added to the enum without a case here would register
    // nothing, while its name would still be written into the holder.
    switch (t.component) {
        case Kind::Plain:
            // The fallback for plain rows that none of the three registrars took: an ordinary
            // Block with no extra setup.
            BlockTemplate<Block>(e, t.name, t.kind, look, t.layer, t.persist);
            break;
        case Kind::Crate:
            // The ground type is copied into the lambda, so the setup does not depend on the
            // Template reference still being valid when it runs.
            BlockTemplate<CrateBlock>(
                e, t.name, t.kind, look, t.layer, t.persist, [kind = t.kind](CrateBlock& b) {
                    b.containsPresent = true;
                    // Only MoneyCrate is tested. Any other ground type given Kind::Crate gets
                    // Steroids, so a third sort of crate needs its own branch here.
                    b.ammoType = kind == G::MoneyCrate ? PockettedSpecialAmmoType::Dollars
                                                       : PockettedSpecialAmmoType::Steroids;
                    // The money crate pays out as it is shot (its one picture
                    // has no jiggle frames).
                    if (kind == G::MoneyCrate)
                        b.gameObject().AddComponent<CrateReactionToBeingShot>().jiggleFrames = 0;
                });
            break;
        case Kind::Cage:
            BlockTemplate<Cage>(e, t.name, t.kind, look, t.layer, t.persist);
            break;
        case Kind::Barrel:
            BlockTemplate<BarrelBlock>(e, t.name, t.kind, look, t.layer, t.persist,
                                       [](BarrelBlock& b) { b.isOily = true; });
            break;
        case Kind::SmallCage:
            BlockTemplate<SmallCageBlock>(e, t.name, t.kind, look, t.layer, t.persist);
            break;
        case Kind::Ladder:
            BlockTemplate<LadderBlock>(e, t.name, t.kind, look, t.layer, t.persist);
            break;
        case Kind::Boulder:
            BlockTemplate<BoulderBlock>(e, t.name, t.kind, look, t.layer, t.persist,
                                        [](BoulderBlock& b) { b.health = 8; });
            break;
        case Kind::BigBoulder:
            // The same class as the small boulder with twice the health, 16 against 8. Size, width
            // and height are set together to 2, giving a footprint of two columns by two rows, or
            // four cells; changing one alone would leave them disagreeing.
            BlockTemplate<BoulderBlock>(e, t.name, t.kind, look, t.layer, t.persist,
                                        [](BoulderBlock& b) {
                                            b.health = 16;
                                            b.size = 2;
                                            b.collumnWidth = 2;
                                            b.rowHeight = 2;
                                        });
            break;
        case Kind::Sand:
            BlockTemplate<SandBlock>(e, t.name, t.kind, look, t.layer, t.persist, [](SandBlock& b) {
                // The delay is read from the SandBlock constant, so the jungle and desert sand
                // templates, and the skulls below, follow a single value.
                b.Settings().collapseDelayTime = SandBlock::kDestroyDelay;
                b.Settings().soundHolder = "Sand";
            });
            break;
        case Kind::Skulls:
            BlockTemplate<SkullsBlock>(
                e, t.name, t.kind, look, t.layer, t.persist, [](SkullsBlock& b) {
                    // Skulls borrow sand's collapse delay but, unlike sand, set no sound holder
                    // here.
                    b.Settings().collapseDelayTime = SandBlock::kDestroyDelay;
                    b.greySand = true;
                });
            break;
        case Kind::Quicksand:
            // Only the sound is set; the collapse delay is left as the class has it, not matched
            // to ordinary sand.
            BlockTemplate<QuicksandBlock>(
                e, t.name, t.kind, look, t.layer, t.persist,
                [](QuicksandBlock& b) { b.Settings().soundHolder = "Quicksand"; });
            break;
        case Kind::Pipe:
            // Differs from the oil pipe below by one flag: this one is volatile, while the oil
            // pipe creates oil on damage. Neither case sets the other's flag.
            BlockTemplate<PipeBlock>(e, t.name, t.kind, look, t.layer, t.persist,
                                     [](PipeBlock& b) { b.isVolatile = true; });
            break;
        case Kind::OilPipe:
            BlockTemplate<PipeBlock>(e, t.name, t.kind, look, t.layer, t.persist,
                                     [](PipeBlock& b) { b.shouldCreateOilOnDamage = true; });
            break;
        case Kind::DesertOilBarrel:
            BlockTemplate<World::BarrelDesertOilBlock>(
                e, t.name, t.kind, look, t.layer, t.persist,
                [](World::BarrelDesertOilBlock& b) { b.isOily = true; });
            break;
        case Kind::Tube:
        case Kind::CityTube:
            // Both tube kinds share this setup. The city flag is worked out at registration and
            // captured by value: Kind::Tube gives false and Kind::CityTube gives true, while the
            // volatile flag and the sound are the same for both.
            BlockTemplate<AssMouthBlock>(e, t.name, t.kind, look, t.layer, t.persist,
                                         [city = t.component == Kind::CityTube](AssMouthBlock& b) {
                                             b.isVolatile = true;
                                             b.isCityAssMouth = city;
                                             b.Settings().soundHolder = "Tube";
                                         });
            break;
        case Kind::OilTank:
            // Oily like the desert oil barrel, but it also takes the "Propane" sound holder, which
            // the barrel's case does not set.
            BlockTemplate<World::OilTankBlock>(e, t.name, t.kind, look, t.layer, t.persist,
                                               [](World::OilTankBlock& b) {
                                                   b.isOily = true;
                                                   b.Settings().soundHolder = "Propane";
                                               });
            break;
        case Kind::BuriedRocket:
            BlockTemplate<BlockBuriedRemoteRocket>(e, t.name, t.kind, look, t.layer, t.persist);
            break;
    }
}

}  // namespace

// Registers each template once under the name the naming functions use. Those functions only write
// strings and do not check that a template exists, so anything they name has to be registered here
// or by a registrar called from here.
void RegisterGroundKinds(engine::Engine& e) {
    for (const ThemeRow& row : kTheme) Register(e, row.t);
    // Ladders have no Template in their table, so one is assembled for the call from the family's
    // name, ground type and cell. Layer, persist flag and kind are the same for all families.
    for (const LadderFamily& f : kLadders)
        Register(e, {f.name, f.kind, f.cell, "Ladders", true, Kind::Ladder});
    Register(e, {kAlienLadder, G::AlienLadder, "alien_ladder", "Ladders", true, Kind::Ladder});
    Register(e, {kBoulders[0], G::Boulder, "boulder", "Ground", false, Kind::Boulder});
    Register(e, {kBoulders[1], G::BoulderBig, "boulder_big", "Ground", false, Kind::BigBoulder});
    // Brings its own template name, which the boulder list below refers to by the same constant.
    sandstorm_barrel::RegisterTemplate(e);
    for (const SharedRow& row : kShared) Register(e, row.t);
    alien_ground::RegisterObjects(e);
}

// Fills only the fields that have a row or are set explicitly below; other fields of the holder
// keep their values. Running it again assigns the same names, so a repeat call changes nothing.
void NameGroundKinds(ThemeHolder& theme) {
    // The dot binds tighter than the member-pointer operator, so this reads as theme.*(row.field):
    // the row supplies the member and the theme supplies the object.
    for (const ThemeRow& row : kTheme) theme.*row.field = row.t.name;
    for (const LadderFamily& f : kLadders) {
        theme.*f.plain = {f.name};
        // The top fields get the same name as the plain list, so a family's top pieces and middle
        // pieces come from one template.
        for (TemplateName ThemeHolder::*top : f.tops) theme.*top = f.name;
    }
    theme.alienLadderPrefabs = {kAlienLadder};
    // The sandstorm barrel is the third entry of the boulder list, so code that picks from this
    // list can get a barrel as well as a boulder.
    theme.boulders = {kBoulders[0], kBoulders[1], sandstorm_barrel::kTemplate};
}

// The shared counterpart of the overload above. It needs no special cases, because every name it
// writes comes from a row of the shared table.
void NameGroundKinds(SharedLevelObjectsHolder& shared) {
    for (const SharedRow& row : kShared) shared.*row.field = row.t.name;
}

}  // namespace jungle_theme
