#include "terrain/jungle_theme.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/theme_holder.hpp"
#include "objects/level_object_kinds.hpp"
#include "terrain/block.hpp"
#include "units/unit.hpp"

namespace jungle_theme {

namespace {

using engine::Color;
using engine::GameObject;

// The generated art, loaded once per engine when there is a renderer.
struct Art {
    bool tried = false;
    std::unique_ptr<engine::SpriteSheetIndex> index;
    std::map<std::string, std::shared_ptr<engine::Material>> materials;
};
engine::EngineLocal<Art> g_art;

Art* LoadArt(engine::Engine& e) {
    Art& art = g_art.get();
    auto* renderer = e.FindService<engine::Renderer>();
    if (!renderer) return nullptr;
    if (!art.tried) {
        art.tried = true;
        try {
            art.index = std::make_unique<engine::SpriteSheetIndex>(
                engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json"));
            for (const auto& sheet : art.index->sheets()) {
                auto m = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture,
                                                            sheet.name);
                m->SetMainTexture(&renderer->LoadTexture(art.index->SheetPath(sheet)));
                art.materials[sheet.name] = m;
            }
        } catch (const std::exception& ex) {
            engine::Console::LogWarning(std::string("Level art not loaded: ") + ex.what());
            art.index.reset();
        }
    }
    return art.index ? &art : nullptr;
}

// How one template looks: a cell of a sheet, the part of it shown (rows from
// the bottom of the cell; 16 is the whole cell), a tint, and how many grid cells
// wide and high it is drawn. Something drawn over two cells covers the square
// right of and below its own cell, as the grid holds it. No sheet: not drawn.
struct Look {
    const char* sheet = nullptr;
    const char* cell = nullptr;
    Color tint = Color::white();
    int rowsShown = 16;
    int cells = 1;
};

void AddSprite(GameObject& go, const Look& look) {
    if (!look.sheet) return;
    Art* art = LoadArt(go.engine());
    if (!art) return;
    const engine::SheetInfo* sheet = art->index->FindSheet(look.sheet);
    const engine::SheetCell* cell = sheet ? sheet->FindCell(look.cell) : nullptr;
    if (!cell) return;
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    const float size = 16.0f * static_cast<float>(look.cells);
    sprite.Setup(size, size, cell->lowerLeftPixel,
                 {static_cast<float>(sheet->cellWidth), static_cast<float>(look.rowsShown)},
                 art->materials[look.sheet]);
    sprite.SetAnchor(engine::SpriteAnchor::MiddleCenter);
    const float shift = 8.0f * static_cast<float>(look.cells - 1);
    sprite.SetOffset({shift, -shift, 0});
    sprite.SetColor(look.tint);
}

void Solid(GameObject& go, const char* layer, bool trigger = false) {
    go.SetLayer(engine::LayerMask::NameToLayer(layer));
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize({16, 16, 16});
    box.isTrigger = trigger;
}

// A block template: its kind, its look and the layer its box lies on (none for
// background blocks).
template <class B = Block>
void BlockTemplate(engine::Engine& e, const std::string& name, GroundType kind, Look look,
                   const char* layer, bool persist = true) {
    e.RegisterTemplate(name, [kind, look, layer, persist](GameObject& go) {
        auto& block = go.AddComponent<B>();
        block.groundType = kind;
        block.canPersist = persist;
        AddSprite(go, look);
        if (layer) Solid(go, layer, std::string(layer) == "Ladders");
    });
}

template <class C>
void ObjectTemplate(engine::Engine& e, const std::string& name, Look look, const char* layer,
                    std::function<void(C&)> setup = {}) {
    e.RegisterTemplate(name, [look, layer, setup](GameObject& go) {
        auto& c = go.AddComponent<C>();
        if (setup) setup(c);
        AddSprite(go, look);
        if (layer) go.SetLayer(engine::LayerMask::NameToLayer(layer));
    });
}

const Color kBehind{0.45f, 0.45f, 0.5f, 1};
const Color kAmmo{1.0f, 0.85f, 0.3f, 1};

}  // namespace

void Register(engine::Engine& e) {
    if (e.HasTemplate("Theme Jungle")) return;
    using G = GroundType;
    // Blocks.
    BlockTemplate(e, "Jungle Earth Top", G::EarthTop, {"terrain", "earth"}, "Ground");
    BlockTemplate(e, "Jungle Earth Middle", G::EarthMiddle,
                  {"terrain", "earth", Color::white(), 11}, "Ground");
    BlockTemplate(e, "Jungle Earth", G::Earth, {"terrain", "earth", {0.85f, 0.85f, 0.85f, 1}, 11},
                  "Ground");
    BlockTemplate(e, "Jungle Earth Behind", G::EarthBehind, {"terrain", "earth", kBehind, 11},
                  nullptr);
    BlockTemplate(e, "Jungle Brick Top", G::BrickTop, {"terrain", "brick"}, "Ground");
    BlockTemplate(e, "Jungle Brick Middle", G::BrickMiddle, {"terrain", "brick"}, "Ground");
    BlockTemplate(e, "Jungle Brick", G::Brick, {"terrain", "brick", {0.9f, 0.9f, 0.9f, 1}},
                  "Ground");
    BlockTemplate(e, "Jungle Brick Behind", G::BrickBehind, {"terrain", "brick", kBehind}, nullptr);
    BlockTemplate(e, "Jungle Steel", G::Steel, {"terrain", "steel"}, "IndestructibleGround");
    BlockTemplate(e, "Jungle Big Block", G::BigBlock, {"terrain", "steel", {0.8f, 0.9f, 1, 1}},
                  "LargeObjects");
    BlockTemplate(e, "Jungle Bridge", G::Bridge, {"terrain", "bridge"}, "Platform");
    BlockTemplate(e, "Jungle Ladder", G::Ladder, {"terrain", "ladder"}, "Ladders");
    BlockTemplate(e, "Jungle Ladder Top", G::Ladder, {"terrain", "ladder", {1, 1, 0.8f, 1}},
                  "Ladders");
    BlockTemplate(e, "Jungle Barrel", G::Barrel, {"terrain", "barrel"}, "Ground", false);
    BlockTemplate(e, "Jungle Oil Barrel", G::Barrel, {"terrain", "barrel", {0.5f, 0.5f, 0.5f, 1}},
                  "Ground", false);
    BlockTemplate(e, "Jungle Propane Barrel", G::PropaneBarrel,
                  {"terrain", "barrel", {0.6f, 0.8f, 1, 1}}, "Ground", false);
    BlockTemplate(e, "Jungle Wood", G::WoodenBlock, {"terrain", "crate"}, "Ground");
    BlockTemplate<CrateBlock>(e, "Jungle Ammo Crate", G::AmmoCrate, {"terrain", "crate", kAmmo},
                              "Ground", false);
    BlockTemplate(e, "Jungle Falling Block", G::FallingBlock,
                  {"terrain", "brick", {1, 0.8f, 0.6f, 1}}, "Ground", false);
    BlockTemplate<Cage>(e, "Jungle Cage", G::Cage, {"terrain", "cage"}, "Ground", false);
    BlockTemplate<CageTemporary>(e, "Jungle Empty Cage", G::Cage,
                                 {"terrain", "cage", {1, 1, 1, 0.6f}, 16, 2}, "Ground", false);
    // Shared crates and blocks.
    BlockTemplate<CrateBlock>(e, "Shared Revive Crate", G::WoodenBlock,
                              {"terrain", "crate", {0.5f, 1, 0.5f, 1}}, "Ground", false);
    BlockTemplate<CrateBlock>(e, "Shared Damage Crate", G::WoodenBlock,
                              {"terrain", "crate", {1, 0.45f, 0.45f, 1}}, "Ground", false);
    BlockTemplate<CrateBlock>(e, "Shared Ammo Crate", G::AmmoCrate, {"terrain", "crate", kAmmo},
                              "Ground", false);
    BlockTemplate(e, "Shared Acid Barrel", G::Barrel, {"terrain", "barrel", {0.5f, 1, 0.3f, 1}},
                  "Ground", false);
    // Enemies.
    ObjectTemplate<Unit>(e, "Jungle Mook", {"enemies", "soldier_idle"}, "Units");
    ObjectTemplate<Unit>(e, "Jungle Suicide Mook", {"enemies", "soldier_idle", {1, 0.6f, 0.6f, 1}},
                         "Units");
    ObjectTemplate<Unit>(e, "Jungle Riot Shield Mook",
                         {"enemies", "soldier_idle", {0.7f, 0.7f, 1, 1}}, "Units");
    ObjectTemplate<Unit>(e, "Jungle Big Mook", {"enemies", "soldier_idle", {0.8f, 1, 0.8f, 1}},
                         "Units");
    ObjectTemplate<Unit>(e, "Jungle Dog", {"enemies", "dog_run"}, "Units");
    // Level objects and decorations.
    ObjectTemplate<CheckPoint>(e, "Jungle Checkpoint", {"terrain", "flag"}, nullptr);
    ObjectTemplate<MookDoor>(e, "Jungle Mook Door", {"terrain", "steel", {1, 0.5f, 0.4f, 1}},
                             nullptr);
    ObjectTemplate<Doodad>(e, "Jungle Crate Decoration", {"terrain", "crate", kBehind}, nullptr);
    ObjectTemplate<Doodad>(e, "Jungle Sign", {"interface", "panel"}, nullptr);
    // A spawn point is a place, not a thing: the hero shows where it is.
    ObjectTemplate<SpawnPoint>(e, "Spawn Point", {}, nullptr);
    ObjectTemplate<SpawnPoint>(e, "Spawn Point Invisible", {}, nullptr);

    e.RegisterTemplate("Theme Jungle", [](GameObject& go) {
        auto& t = go.AddComponent<ThemeHolder>();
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
    e.RegisterTemplate("Shared Level Objects", [](GameObject& go) {
        auto& s = go.AddComponent<SharedLevelObjectsHolder>();
        s.crateRevive = "Shared Revive Crate";
        s.crateDamage = "Shared Damage Crate";
        s.crateAmmo = "Shared Ammo Crate";
        s.acidBarrel = "Shared Acid Barrel";
    });
}

}  // namespace jungle_theme
