#include "terrain/jungle_theme.hpp"

#include <functional>
#include <string>

#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "engine/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/template_dressing.hpp"
#include "heroes/rescue_vek.hpp"
#include "map/theme_holder.hpp"
#include "objects/flame_vent.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/level_object_templates.hpp"
#include "objects/petrol_tank.hpp"
#include "objects/pickup_creators.hpp"
#include "objects/safe_area.hpp"
#include "objects/sandstorm_boulder_spawner.hpp"
#include "terrain/backdrop_doodads.hpp"
#include "terrain/barrel_block.hpp"
#include "terrain/block_piece.hpp"
#include "terrain/bridge_block.hpp"
#include "terrain/cage.hpp"
#include "terrain/crate_block.hpp"
#include "terrain/dirt_block.hpp"
#include "terrain/jungle_ground_kinds.hpp"
#include "terrain/jungle_tiles.hpp"
#include "terrain/pocket_crates.hpp"
#include "terrain/propane_block.hpp"
#include "terrain/simple_blocks.hpp"
#include "terrain/theme_templates.hpp"
#include "terrain/village_blocks.hpp"
#include "triggers/doodads/trigger_doodads.hpp"
#include "units/disable_when_off_camera.hpp"
#include "vehicles/big_guns_templates.hpp"
#include "vehicles/big_tank_templates.hpp"
#include "vehicles/blimp_templates.hpp"
#include "vehicles/goliath_mech.hpp"
#include "vehicles/mammoth_kopter.hpp"
#include "vehicles/mech_templates.hpp"
#include "vehicles/motor_bike_templates.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace jungle_theme {

namespace {

using engine::Color;
using engine::GameObject;
using theme_templates::BlockTemplate;
using theme_templates::Look;
using theme_templates::ObjectTemplate;

const Color kBehind{0.45f, 0.45f, 0.5f, 1};

const Color kAmmo{1.0f, 0.85f, 0.3f, 1};

// A two-by-two cage: its picture and box cover the cell and the cells right and
// below; the prisoner stands inside.
template <class C>
void CageTemplate(engine::Engine& e, const std::string& name, GroundType kind, Look look,
                  bool prisoner = true) {
    e.RegisterTemplate(name, [kind, look, prisoner](GameObject& go) {
        auto& cage = go.AddComponent<C>();
        cage.groundType = kind;
        cage.canPersist = false;
        go.SetLayer(engine::LayerMask::NameToLayer("Ground"));
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize({32, 32, 16});
        box.SetCenter({8, -8, 0});
        cage.cageCollider = &box;
        Look bars = look;
        bars.cells = 2;
        theme_templates::AddSprite(go, bars);
        if (prisoner) {
            GameObject& vek = go.CreateChild("Prisoner");
            vek.transform().SetLocalPosition({8, -16, 0.5f});
            auto& rescue = vek.AddComponent<RescueVek>();
            cage.rescueVek = &rescue;
            // His picture stands on a child of his own, dressed with how it
            // moves.
            GameObject& picture = vek.CreateChild("Prisoner Picture");
            theme_templates::AddSprite(
                picture, {"rescue_prisoner", "prisoner_tied", engine::Color::white(), 32}, true);
            if (auto* sprite = picture.GetComponent<engine::SpriteSM>()) rescue.picture = sprite;
            template_dressing::Dress(kPrisonerPictureLook, picture, &rescue);
        }
    });
}

// A brick template: drawn from the brick tile sets, its face chosen by its
// neighbours.
template <class B>
void BrickTemplate(engine::Engine& e, const std::string& name, GroundType kind,
                   const char* layer = "Ground") {
    BlockTemplate<B>(e, name, kind, {nullptr, nullptr}, layer, true, [engine = &e](B& b) {
        b.health = 5;
        b.Settings().soundHolder = "Brick";
        b.Settings().foregroundBrickPrefabs =
            engine->Template(kBrickFaceTiles).GetComponent<BlockBackgroundPrefabs>();
        b.Settings().foregroundPrefabs =
            engine->Template(kBrickEdgeTiles).GetComponent<BlockForegroundPrefabs>();
        b.Settings().backgroundPrefabs =
            engine->Template(kBrickBackTiles).GetComponent<BlockBackgroundPrefabs>();
    });
}

// What the jungle theme names for every kind of block, enemy and object.
void JungleTheme(ThemeHolder& t) {
    NameGroundKinds(t);
    t.blockPrefabEarthTop = "Jungle Earth Top";
    t.blockPrefabEarthMiddle = "Jungle Earth Middle";
    t.blockPrefabEarth = "Jungle Earth";
    t.blockPrefabEarthBehind = "Jungle Earth Behind";
    t.blockPrefabBrickTop = "Jungle Brick Top";
    t.blockPrefabBrickMiddle = "Jungle Brick Middle";
    t.blockPrefabBrick = "Jungle Brick";
    t.blockPrefabBrickBehind = "Jungle Brick Behind";
    t.blockPrefabSteel = "Jungle Steel";
    t.blockPrefabBigBlock = "Jungle Big Block";
    t.blockPrefabBridge = "Jungle Bridge";
    t.ladderPrefabs = {"Jungle Ladder"};
    t.ladderPrefabTopMiddle = t.ladderPrefabTopLeft = t.ladderPrefabTopRight =
        t.ladderPrefabTopAlone = "Jungle Ladder Top";
    t.blockPrefabBarrels = {"Jungle Barrel", "Jungle Oil Barrel", "Jungle Propane Barrel"};
    t.blockPrefabWood = {"Jungle Wood", "Jungle Ammo Crate"};
    t.crateAmmo = "Jungle Ammo Crate";
    t.blockPrefabFalling = "Jungle Falling Block";
    t.blockPrefabCage = "Jungle Cage";
    t.blockPrefabCageEmpty = "Jungle Empty Cage";
    enemy_registry::NameInTheme(t, "Jungle");
    t.helicopterPrefab = "Jungle Helicopter";
    t.heroTransportPrefab = "Jungle Hero Transport";
    t.checkPointPrefab = "Jungle Checkpoint";
    t.checkPointRunHorizontalPrefab = "Jungle Run Checkpoint Horizontal";
    t.checkPointRunVerticalPrefab = "Jungle Run Checkpoint Vertical";
    t.checkPointRunDescentPrefab = "Jungle Run Checkpoint Descent";
    t.horizontalCheckpointPrefab = "Jungle Super Checkpoint";
    t.fenceDoodads = {"Jungle Fence"};
    t.switchPrefab = {"Jungle Switch"};
    t.hangingDoodads = {"Jungle Hanging Body", "Jungle Torture Post"};
    t.ziplineDoodads = {"Jungle Zipline Pole", "Jungle Washing Line Pole"};
    t.mookDoorPrefabs = {"Jungle Mook Door", "City Sliding Mook Door",
                         "City Teleport Entrance Door", "City Teleport Exit Door"};
    // The captive at the torture post, whom a hero sets free. (No alien door
    // has a template yet: a level's alien doors place nothing.)
    t.capturedVillagers = {"Jungle Torture Post"};
    t.crateDoodads = {"Jungle Crate Decoration", village_blocks::kDoodadCrate,
                      village_blocks::kExplosiveAmmunitionCrate};
    t.outdoorDoodads = {"Jungle Sign", village_blocks::kBrazier, village_blocks::kFireBin};
    t.trapDoodads = {
        "Jungle Spikes",        "Jungle Mine Field Sign", "Jungle Barbed Wire",
        "Jungle Wall Spike",    "Jungle Rolling Boulder", "Jungle Rolling Boulder Right",
        "Jungle Crushing Wall", "Jungle Saw Blade",       "Jungle Spring Spike"};
    // The shaft chain, tenth of the traps (the level check knows it by that
    // place), and a crate hung on an anchored chain.
    t.trapDoodads.push_back("Jungle Shaft Chain");
    t.trapDoodads.push_back("Jungle Chained Crate");
    t.doorDoodads = {"City Door", "City Hatch"};
    t.indoorDoodads = {"City Floor Grating"};
    t.elevatorPrefabs = {"City Elevator", "City Giant Elevator"};
    // Palms with coconuts, and bags of rubbish among the outdoor things.
    t.trees = {"Jungle Coconut Tree"};
    t.outdoorDoodads.push_back("Jungle Trash Bag");
    // The villagers and the farm animals a level's cells place.
    t.villager1 = {"Jungle Villager Man", "Jungle Villager Woman", "Jungle Citizen"};
    t.animals = {"Jungle Cow", "Jungle Rotten Cow"};
    // Sacks hanging from the huts' roofs.
    t.hangingDoodads.push_back("Jungle Hanging Sack");
    // The city's props: signs, scaffolds and supports, and the things stepped
    // on or shot among the houses.
    t.signPost = {"City Sign Post"};
    t.indoorDoodads.insert(
        t.indoorDoodads.end(),
        {"City See Saw", "City Chained Platform", "City Mattress", "City Skull Pile",
         "City Car Tire", "City Bamboo Fence", "City Scaffolding", "City Support"});
    // The jungle's plants and wild animals, and the city's pools: grass and
    // vines are the bushes, the bending tree the second tree, gulls alone and
    // in a flock the animals after the cows, the skull pile among the outdoor
    // things and the pools among the indoor ones.
    t.treeBushes = {"Jungle Grass", "Jungle Hanging Vines"};
    // Long grass on the ground, the third of the bushes, which rustles underfoot.
    t.treeBushes.push_back("Jungle Long Grass");
    t.trees.push_back("Jungle Tree");
    t.animals.push_back("Jungle Seagull");
    t.animals.push_back("Jungle Seagull Flock");
    t.outdoorDoodads.push_back("Jungle Skull Pile");
    for (const char* pool : {"City Blood Pool", "City Sewage Pool", "City Acid Pool"})
        t.indoorDoodads.push_back(pool);
    // The alarm, whose wail floods its flash around it.
    t.alarmDoodads.push_back(trigger_doodads::kAlarm);
    // The city's alarm tower, the second alarm, sounded by its lever.
    t.alarmDoodads.push_back("City Alarm Tower");
    // The city's television and junction box, the last of the indoor things.
    t.indoorDoodads.push_back("City Television");
    t.indoorDoodads.push_back("City Junction Box");
    // The shore's smart gull and the critters on the ground, after the flock.
    for (const char* animal : {"Jungle Smart Seagull", "Jungle Fly", "Jungle Bug", "Jungle Worm"})
        t.animals.push_back(animal);
    // The alien corners: the mouth, the wind sack and the earthquake pod; the
    // slime drip, the webs (turned, then framed) and the tendril.
    t.alienTrapDoodads = {"Alien Mouth Trap", "Alien Wind Sack", "Alien Earthquake Trap"};
    t.decorationAlienTerrain = {"Alien Slime Drip", "Alien Cobweb", "Alien Cobweb Framed",
                                "Alien Tendril"};
    // The fronds that wake the aliens around when a hero brushes them: one
    // tuft, and two side by side that curl together.
    t.alienFronds = {"Alien Fronds", "Alien Fronds Pair"};
    // The pod on the cave's back wall that stirs and calls when the wave comes.
    t.alienBackgroundDecorations = {"Alien Background Pod"};
    // The bamboo pole that grows down to the ground, after the skull pile.
    t.outdoorDoodads.push_back("Jungle Pole");
    // Scenery placed as plain pictures: scaffolds, far trees, windows.
    backdrop_doodads::NameInTheme(t);
}

}  // namespace

void Register(engine::Engine& e) {
    // Money is made over the network: in `e`'s list, whichever engine (if any)
    // runs a frame now.
    engine::Engine::Scope scope(e);
    level_object_templates::AddMoneySpawnables();
    sandstorm_boulder_spawner::AddSpawnables();
    if (e.HasTemplate("Theme Jungle")) return;
    World::Doodads::DoodadOilFire::RegisterTemplates(e);
    DoodadPetrolTank::RegisterTemplates(e);
    World::DoodadSafeArea::RegisterTemplates(e);
    trigger_doodads::RegisterTemplates(e);
    using G = GroundType;
    RegisterTiles(e);
    // Blocks. Earth and brick draw themselves from the tile sets; the rest from
    // a cell of the terrain sheet.
    auto earth = [&e](const std::string& name, GroundType kind) {
        BlockTemplate<DirtBlock>(
            e, name, kind, {nullptr, nullptr}, "Ground", true, [&e](DirtBlock& b) {
                b.health = 5;
                b.Settings().soundHolder = "Earth";
                b.Settings().foregroundPrefabs =
                    e.Template(kEarthFaceTiles).GetComponent<BlockForegroundPrefabs>();
                b.Settings().backgroundPrefabs =
                    e.Template(kEarthBackTiles).GetComponent<BlockBackgroundPrefabs>();
            });
    };
    // The top, middle and deep earth of the load are one kind of block: earth
    // (a block whose top is open turns itself into top earth when it draws).
    earth("Jungle Earth Top", G::Earth);
    earth("Jungle Earth Middle", G::Earth);
    earth("Jungle Earth", G::Earth);
    BlockTemplate<Block>(e, "Jungle Earth Behind", G::EarthBehind,
                         {"terrain", "earth", kBehind, 11}, nullptr);
    BrickTemplate<BrickBlock>(e, "Jungle Brick Top", G::Brick);
    BrickTemplate<BrickBlock>(e, "Jungle Brick Middle", G::Brick);
    BrickTemplate<BrickBlock>(e, "Jungle Brick", G::Brick);
    BlockTemplate<Block>(e, "Jungle Brick Behind", G::BrickBehind, {"terrain", "brick", kBehind},
                         nullptr);
    BlockTemplate<SteelBlock>(e, "Jungle Steel", G::Steel, {"terrain", "steel"},
                              "IndestructibleGround");
    // A big block is a quarter of a two-by-two brick: the four fall together.
    BrickTemplate<BrickBlockBig>(e, "Jungle Big Block", G::BigBlock, "LargeObjects");
    BlockTemplate<BridgeBlock>(e, "Jungle Bridge", G::Bridge, {"terrain", "bridge"}, "Platform");
    BlockTemplate<LadderBlock>(e, "Jungle Ladder", G::Ladder, {"terrain", "ladder"}, "Ladders");
    BlockTemplate<LadderBlock>(e, "Jungle Ladder Top", G::Ladder,
                               {"terrain", "ladder", {1, 1, 0.8f, 1}}, "Ladders");
    BlockTemplate<BarrelBlock>(e, "Jungle Barrel", G::Barrel, {"terrain", "barrel"}, "Ground",
                               false, [](BarrelBlock& b) { b.Settings().soundHolder = "Barrel"; });
    BlockTemplate<BarrelBlock>(e, "Jungle Oil Barrel", G::Barrel,
                               {"terrain", "barrel", {0.5f, 0.5f, 0.5f, 1}}, "Ground", false,
                               [](BarrelBlock& b) { b.isOily = true; });
    BlockTemplate<PropaneBlock>(e, "Jungle Propane Barrel", G::PropaneBarrel,
                                {"terrain", "barrel", {0.6f, 0.8f, 1, 1}}, "Ground", false,
                                [](PropaneBlock& b) {
                                    b.range = 80;
                                    b.Settings().soundHolder = "Propane";
                                });
    BlockTemplate<CrateBlock>(e, "Jungle Wood", G::WoodenBlock, {"terrain", "crate"}, "Ground",
                              true, [](CrateBlock& b) {
                                  b.flamable = true;
                                  b.Settings().soundHolder = "Wood";
                              });
    BlockTemplate<CrateBlock>(e, "Jungle Ammo Crate", G::AmmoCrate, {"terrain", "crate", kAmmo},
                              "Ground", false, [](CrateBlock& b) { b.containsPresent = true; });
    BlockTemplate<FallingBlock>(e, "Jungle Falling Block", G::FallingBlock,
                                {"terrain", "brick", {1, 0.8f, 0.6f, 1}}, "Ground", false,
                                [](FallingBlock& b) { b.health = 5; });
    CageTemplate<Cage>(e, "Jungle Cage", G::Cage, {"terrain", "cage"});
    CageTemplate<CageTemporary>(e, "Jungle Empty Cage", G::Cage,
                                {"terrain", "cage", {1, 1, 1, 0.6f}}, false);
    // Shared crates and blocks.
    auto crate = [&e](const char* name, GroundType kind, Color tint, PockettedSpecialAmmoType t) {
        BlockTemplate<CrateBlock>(e, name, kind, {"terrain", "crate", tint}, "Ground", false,
                                  [t](CrateBlock& b) {
                                      b.containsPresent = true;
                                      b.ammoType = t;
                                  });
    };
    crate("Shared Revive Crate", G::WoodenBlock, {0.5f, 1, 0.5f, 1},
          PockettedSpecialAmmoType::Revive);
    crate("Shared Damage Crate", G::WoodenBlock, {1, 0.45f, 0.45f, 1},
          PockettedSpecialAmmoType::Damage);
    crate("Shared Ammo Crate", G::AmmoCrate, kAmmo, PockettedSpecialAmmoType::Standard);
    crate("Shared Perk Crate", G::WoodenBlock, {1, 0.85f, 0.3f, 1}, PockettedSpecialAmmoType::Perk);
    BlockTemplate<BarrelAcidBlock>(e, "Shared Acid Barrel", G::Barrel,
                                   {"terrain", "barrel", {0.5f, 1, 0.3f, 1}}, "Ground", false);
    // Pickups that crates hold, each drawn as what it gives.
    const struct {
        PickupType type;
        const char* cell;
    } pickups[] = {
        {PickupType::Ammo, "ammo"},          {PickupType::Airstrike, "airstrike"},
        {PickupType::TimeSlow, "time_slow"}, {PickupType::RemotecontrolCar, "remote_car"},
        {PickupType::MechDrop, "mech_drop"}, {PickupType::AlienPheromones, "pheromones"},
        {PickupType::Steroids, "steroids"},  {PickupType::Perk, "perk"},
        {PickupType::Dollars, "dollars"},    {PickupType::FlexGoldenLight, "golden_prize"}};
    for (const auto& p : pickups)
        ObjectTemplate<Pickupable>(e, PickupCreators::TemplateName(p.type), {"pickups", p.cell},
                                   nullptr);
    // Enemies: characters on the controller, standing where they are placed
    // until their brains arrive; first the gib sets and the flame wall they
    // carry, then every enemy registered in its own file.
    enemy_templates::RegisterGibSets(e);
    enemy_templates::RegisterFlameWall(e);
    enemy_registry::RegisterTemplates(e);
    vehicle_templates::RegisterHelicopter(e, "Jungle Helicopter");
    vehicle_templates::RegisterHeroTransport(e, "Jungle Hero Transport");
    vehicle_templates::RegisterGroundVehicles(e);
    vehicle_templates::RegisterAirVehicles(e);
    vehicle_templates::RegisterBlimpAndGuns(e);
    vehicle_templates::RegisterMotorBikes(e);
    vehicle_templates::RegisterMech(e);
    vehicle_templates::RegisterGoliathMech(e);
    vehicle_templates::RegisterBigGuns(e);
    vehicle_templates::RegisterMammothKopter(e);
    vehicle_templates::RegisterBigTanks(e);
    // Level objects and decorations: every one registered in its own file.
    level_object_registry::RegisterTemplates(e);

    RegisterGroundKinds(e);
    village_blocks::RegisterDecorations(e);
    pocket_crates::Register(e);
    e.RegisterTemplate("Theme Jungle",
                       [](GameObject& go) { JungleTheme(go.AddComponent<ThemeHolder>()); });
    // The hell levels stand on the jungle's blocks, objects and enemies for now;
    // the hell's own enemies (its big guys are demons) take their fields.
    e.RegisterTemplate("Theme Hell", [](GameObject& go) {
        auto& t = go.AddComponent<ThemeHolder>();
        JungleTheme(t);
        enemy_registry::NameInTheme(t, "Hell");
        backdrop_doodads::NameHellSky(t);
        // The hell's altars are placed as switches of their own kind.
        t.switchPrefab.push_back("Hell Altar");
    });
    e.RegisterTemplate("Shared Level Objects", [](GameObject& go) {
        auto& s = go.AddComponent<SharedLevelObjectsHolder>();
        NameGroundKinds(s);
        s.crateRevive = "Shared Revive Crate";
        s.cratePerk = "Shared Perk Crate";
        s.crateDamage = "Shared Damage Crate";
        s.crateAmmo = "Shared Ammo Crate";
        s.acidBarrel = "Shared Acid Barrel";
        s.heroLevelEnterPortalPrefab = "Hero Level Enter Portal";
        s.checkPointAirdropHighPrefab = "Shared Airdrop Checkpoint High";
        s.checkPointAirdropLowPrefab = "Shared Airdrop Checkpoint Low";
        pocket_crates::Name(s);
        // The effect spots, by the variation a level gives them.
        s.effects = {"Effect Blood Waterfall", "Effect Fire", "Effect Embers", "Effect Tombstone",
                     "Effect Heat Wave"};
        // Drips from the ceiling over the spot.
        s.effects.push_back("Effect Ceiling Drips");
        // The trigger-building doodads, by the variation a level gives them.
        s.triggerObjects.assign(std::begin(trigger_doodads::kTemplates),
                                std::end(trigger_doodads::kTemplates));
        // Of those, the aliens' (a spawn of aliens, a sandworm called up) and
        // hell's (the dead rising as soldiers).
        s.triggerAlienObjects = {"Alien Spawn Doodad", "Call Sandworm Doodad"};
        s.triggerHellObjects = {"Undead Mooks Doodad"};
        // Hell's enemies a level places one by one.
        s.hellEnemies = {
            "Hell Undead Mook", "Hell Undead Suicide Mook", "Hell Dog",          "Hell Boomer",
            "Hell Big Mook",    "Hell Armoured Big Mook",   "Hell Skinned Mook", "Hell Lost Soul",
            "Hell Warlock",     "Hell Soul Catcher"};
        // The unseen alien nests: face huggers, snakes, wall climbers.
        s.alienSpawnerPrefabs = {"Alien Spawner Face Huggers", "Alien Spawner Snakes",
                                 "Alien Spawner Climbers"};
        // The sandstorm's spawners (effect spots 6 to 8: the rock, the drum, the
        // suicide soldier) and the debris they throw.
        for (const char* spawner :
             {sandstorm_boulder_spawner::kRockSpawner, sandstorm_boulder_spawner::kDrumSpawner,
              sandstorm_boulder_spawner::kMookSpawner})
            s.effects.push_back(spawner);
        sandstorm_boulder_spawner::Name(s);
        backdrop_doodads::NameShared(s);
    });
}

}  // namespace jungle_theme
