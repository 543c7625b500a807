/*
 * Registers the templates a jungle level is built from, then two holder templates that refer to
 * them by name. Register adds the blocks, enemies and level objects through small helpers, lets
 * RegisterGroundKinds add its own, and ends with "Theme Jungle" and "Shared Level Objects". The
 * holders are filled with strings, so a template renamed in one place has to be renamed in the
 * other as well; the compiler won't notice a mismatch. The builders run when a template is built,
 * not while Register runs.
 */
#include "terrain/jungle_theme.hpp"

#include <string>

#include "engine/engine.hpp"
#include "map/theme_holder.hpp"
#include "objects/level_object_kinds.hpp"
#include "terrain/block.hpp"
#include "terrain/jungle_ground_kinds.hpp"
#include "terrain/theme_templates.hpp"
#include "units/character_controller.hpp"

namespace jungle_theme {

namespace {

using engine::Color;
using engine::GameObject;
using theme_templates::BlockTemplate;
using theme_templates::Look;
using theme_templates::ObjectTemplate;

// One dark tint for the background earth, the background brick and the crate decoration; a change
// here shows on all three.
const Color kBehind{0.45f, 0.45f, 0.5f, 1};

// An enemy template: a character on the "Units" layer, its sprite on a child
// with its feet at the character's feet (the facing mirrors the object).
void CharacterTemplate(engine::Engine& e, const std::string& name, Look look) {
    // The look is captured by copy because the builder can run after this function has returned,
    // when a reference to the parameter would dangle.
    e.RegisterTemplate(name, [look](GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("Units"));
        go.AddComponent<TestMarvadiAnim>();
        theme_templates::AddSprite(go.CreateChild("Sprite"), look, true);
    });
}
// Used by both the jungle and the shared ammo crate, whose templates differ in nothing but their
// name.
const Color kAmmo{1.0f, 0.85f, 0.3f, 1};

}  // namespace

void Register(engine::Engine& e) {
    // Makes a repeated call do nothing. The theme is registered after the templates it names, so
    // finding it means that those are in place too.
    if (e.HasTemplate("Theme Jungle")) return;
    using G = GroundType;
    // Blocks.
    BlockTemplate<Block>(e, "Jungle Earth Top", G::EarthTop, {"terrain", "earth"}, "Ground");
    BlockTemplate<Block>(e, "Jungle Earth Middle", G::EarthMiddle,
                         {"terrain", "earth", Color::white(), 11}, "Ground");
    BlockTemplate<Block>(e, "Jungle Earth", G::Earth,
                         {"terrain", "earth", {0.85f, 0.85f, 0.85f, 1}, 11}, "Ground");
    // The two Behind kinds pass nullptr where the other blocks pass a layer name.
    BlockTemplate<Block>(e, "Jungle Earth Behind", G::EarthBehind,
                         {"terrain", "earth", kBehind, 11}, nullptr);
    BlockTemplate<Block>(e, "Jungle Brick Top", G::BrickTop, {"terrain", "brick"}, "Ground");
    BlockTemplate<Block>(e, "Jungle Brick Middle", G::BrickMiddle, {"terrain", "brick"}, "Ground");
    BlockTemplate<Block>(e, "Jungle Brick", G::Brick, {"terrain", "brick", {0.9f, 0.9f, 0.9f, 1}},
                         "Ground");
    BlockTemplate<Block>(e, "Jungle Brick Behind", G::BrickBehind, {"terrain", "brick", kBehind},
                         nullptr);
    BlockTemplate<Block>(e, "Jungle Steel", G::Steel, {"terrain", "steel"}, "IndestructibleGround");
    BlockTemplate<Block>(e, "Jungle Big Block", G::BigBlock,
                         {"terrain", "steel", {0.8f, 0.9f, 1, 1}}, "LargeObjects");
    BlockTemplate<Block>(e, "Jungle Bridge", G::Bridge, {"terrain", "bridge"}, "Platform");
    BlockTemplate<Block>(e, "Jungle Ladder", G::Ladder, {"terrain", "ladder"}, "Ladders");
    // Has the same ground type as the plain ladder, so only the template name and the tint tell a
    // top piece from the rest.
    BlockTemplate<Block>(e, "Jungle Ladder Top", G::Ladder, {"terrain", "ladder", {1, 1, 0.8f, 1}},
                         "Ladders");
    BlockTemplate<Block>(e, "Jungle Barrel", G::Barrel, {"terrain", "barrel"}, "Ground", false);
    // Still a G::Barrel, like the plain one; the propane barrel below has a ground type of its
    // own.
    BlockTemplate<Block>(e, "Jungle Oil Barrel", G::Barrel,
                         {"terrain", "barrel", {0.5f, 0.5f, 0.5f, 1}}, "Ground", false);
    BlockTemplate<Block>(e, "Jungle Propane Barrel", G::PropaneBarrel,
                         {"terrain", "barrel", {0.6f, 0.8f, 1, 1}}, "Ground", false);
    BlockTemplate<Block>(e, "Jungle Wood", G::WoodenBlock, {"terrain", "crate"}, "Ground");
    BlockTemplate<CrateBlock>(e, "Jungle Ammo Crate", G::AmmoCrate, {"terrain", "crate", kAmmo},
                              "Ground", false);
    BlockTemplate<Block>(e, "Jungle Falling Block", G::FallingBlock,
                         {"terrain", "brick", {1, 0.8f, 0.6f, 1}}, "Ground", false);
    BlockTemplate<Cage>(e, "Jungle Cage", G::Cage, {"terrain", "cage"}, "Ground", false);
    // Both cages carry G::Cage, so a check of the ground type alone can't tell them apart. The
    // component does: Cage above, CageTemporary here.
    BlockTemplate<CageTemporary>(e, "Jungle Empty Cage", G::Cage,
                                 {"terrain", "cage", {1, 1, 1, 0.6f}, 16, 2}, "Ground", false);
    // Shared crates and blocks.
    BlockTemplate<CrateBlock>(e, "Shared Revive Crate", G::WoodenBlock,
                              {"terrain", "crate", {0.5f, 1, 0.5f, 1}}, "Ground", false);
    // A wooden block by ground type, just like the revive crate; the name and the tint set the two
    // apart.
    BlockTemplate<CrateBlock>(e, "Shared Damage Crate", G::WoodenBlock,
                              {"terrain", "crate", {1, 0.45f, 0.45f, 1}}, "Ground", false);
    BlockTemplate<CrateBlock>(e, "Shared Ammo Crate", G::AmmoCrate, {"terrain", "crate", kAmmo},
                              "Ground", false);
    BlockTemplate<Block>(e, "Shared Acid Barrel", G::Barrel,
                         {"terrain", "barrel", {0.5f, 1, 0.3f, 1}}, "Ground", false);
    // Enemies: characters on the controller, standing where they are placed
    // until their brains arrive.
    CharacterTemplate(e, "Jungle Mook", {"enemies", "soldier_idle"});
    // The four mooks share one sprite and one component and differ here only in name and tint.
    CharacterTemplate(e, "Jungle Suicide Mook", {"enemies", "soldier_idle", {1, 0.6f, 0.6f, 1}});
    CharacterTemplate(e, "Jungle Riot Shield Mook",
                      {"enemies", "soldier_idle", {0.7f, 0.7f, 1, 1}});
    CharacterTemplate(e, "Jungle Big Mook", {"enemies", "soldier_idle", {0.8f, 1, 0.8f, 1}});
    CharacterTemplate(e, "Jungle Dog", {"enemies", "dog_run"});
    // Level objects and decorations.
    ObjectTemplate<CheckPoint>(e, "Jungle Checkpoint", {"terrain", "flag"}, nullptr);
    ObjectTemplate<MookDoor>(e, "Jungle Mook Door", {"terrain", "steel", {1, 0.5f, 0.4f, 1}},
                             nullptr);
    ObjectTemplate<Doodad>(e, "Jungle Crate Decoration", {"terrain", "crate", kBehind}, nullptr);
    ObjectTemplate<Doodad>(e, "Jungle Sign", {"interface", "panel"}, nullptr);
    // A spawn point is a place, not a thing: the hero shows where it is.
    ObjectTemplate<SpawnPoint>(e, "Spawn Point", {}, nullptr);
    // Built exactly like the plain spawn point. Neither holder below names these two.
    ObjectTemplate<SpawnPoint>(e, "Spawn Point Invisible", {}, nullptr);

    // Has to stay ahead of "Theme Jungle", or the check at the top could find the theme while the
    // ground kinds are still absent.
    RegisterGroundKinds(e);
    e.RegisterTemplate("Theme Jungle", [](GameObject& go) {
        // The reference keeps the writes on the component itself; a copy would take the names and
        // then be dropped.
        auto& t = go.AddComponent<ThemeHolder>();
        NameGroundKinds(t);
        // These names are written after NameGroundKinds has run, so for a field that both set, the
        // one given here stands.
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
        // The chain assigns from right to left, so all four top positions end up with the same
        // template.
        t.ladderPrefabTopMiddle = t.ladderPrefabTopLeft = t.ladderPrefabTopRight =
            t.ladderPrefabTopAlone = "Jungle Ladder Top";
        // The list mixes ground types: the first two are G::Barrel, the third is G::PropaneBarrel.
        t.blockPrefabBarrels = {"Jungle Barrel", "Jungle Oil Barrel", "Jungle Propane Barrel"};
        // The ammo crate is listed among the wooden blocks and also named alone as crateAmmo just
        // below, so renaming it means changing both.
        t.blockPrefabWood = {"Jungle Wood", "Jungle Ammo Crate"};
        t.crateAmmo = "Jungle Ammo Crate";
        t.blockPrefabFalling = "Jungle Falling Block";
        t.blockPrefabCage = "Jungle Cage";
        t.blockPrefabCageEmpty = "Jungle Empty Cage";
        t.mook = "Jungle Mook";
        t.mookSuicide = "Jungle Suicide Mook";
        t.mookRiotShield = "Jungle Riot Shield Mook";
        t.mookBigGuy = "Jungle Big Mook";
        t.mookDog = "Jungle Dog";
        t.checkPointPrefab = "Jungle Checkpoint";
        t.mookDoorPrefabs = {"Jungle Mook Door"};
        t.crateDoodads = {"Jungle Crate Decoration"};
        t.outdoorDoodads = {"Jungle Sign"};
    });
    // A second holder, with its own component, for the crates and the barrel whose names start
    // with "Shared". It also gets the ground kinds, so NameGroundKinds has to accept both holder
    // types.
    e.RegisterTemplate("Shared Level Objects", [](GameObject& go) {
        auto& s = go.AddComponent<SharedLevelObjectsHolder>();
        NameGroundKinds(s);
        s.crateRevive = "Shared Revive Crate";
        s.crateDamage = "Shared Damage Crate";
        // The theme has a crateAmmo too, but that one names the jungle crate.
        s.crateAmmo = "Shared Ammo Crate";
        s.acidBarrel = "Shared Acid Barrel";
    });
}

}  // namespace jungle_theme
