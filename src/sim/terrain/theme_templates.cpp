/*
 * Gives blocks and objects their sprites, colliders, homing targets and footstep tags as their
 * templates are copied. The sprite and material functions go through LoadArt, which tries to load
 * the art's index once per engine, and MaterialOf, which loads a sheet's texture at its first use
 * and shares the material afterwards. Without a renderer, an index or the wanted cell no sprite is
 * added, so callers must cope with an object that has none.
 */
#include "terrain/theme_templates.hpp"

#include <map>
#include <memory>

#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/ground_kinds.hpp"
#include "objects/level_object_kinds.hpp"
#include "terrain/block.hpp"

namespace theme_templates {

namespace {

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
    // This check comes before the attempt is marked as made, so a call without a renderer does not
    // use up the one try.
    if (!renderer) return nullptr;
    if (!art.tried) {
        // Marked before loading, so a failed load is neither repeated nor warned about again; the
        // empty index then stands for the failure.
        art.tried = true;
        try {
            art.index = std::make_unique<engine::SpriteSheetIndex>(
                engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json"));
        } catch (const std::exception& ex) {
            engine::Console::LogWarning(std::string("Level art not loaded: ") + ex.what());
            art.index.reset();
        }
    }
    return art.index ? &art : nullptr;
}

// A sheet's material, its texture read the first time the sheet is used (a
// level reads only the sheets it draws with); null for a sheet not in the art.
std::shared_ptr<engine::Material> MaterialOf(engine::Engine& e, Art& art, const std::string& name) {
    if (auto it = art.materials.find(name); it != art.materials.end()) return it->second;
    const engine::SheetInfo* sheet = art.index->FindSheet(name);
    auto* renderer = e.FindService<engine::Renderer>();
    if (!sheet || !renderer) return nullptr;
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture, sheet->name);
    try {
        m->SetMainTexture(&renderer->LoadTexture(art.index->SheetPath(*sheet)));
    } catch (const std::exception& ex) {
        engine::Console::LogWarning(std::string("Level art not loaded: ") + ex.what());
        m = nullptr;
    }
    // A null material is stored too, so a texture that failed to load is not tried again for every
    // copy. A sheet name missing from the index returns earlier and is not stored.
    art.materials[name] = m;
    return m;
}

}  // namespace

void AddSprite(engine::GameObject& go, const Look& look, bool anchorAtFeet) {
    if (!look.sheet) return;
    Art* art = LoadArt(go.engine());
    if (!art) return;
    const engine::SheetInfo* sheet = art->index->FindSheet(look.sheet);
    const engine::SheetCell* cell = sheet ? sheet->FindCell(look.cell) : nullptr;
    if (!cell) return;
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    const float w = static_cast<float>(sheet->cellWidth);
    const float h = anchorAtFeet ? static_cast<float>(sheet->cellHeight) : 16.0f;
    const float scale = static_cast<float>(look.cells);
    // The component exists by now, so a texture that fails to load leaves a sprite with a null
    // material rather than no sprite.
    sprite.Setup(w * scale, h * scale, cell->lowerLeftPixel,
                 {w, static_cast<float>(look.rowsShown)},
                 MaterialOf(go.engine(), *art, look.sheet));
    sprite.SetAnchor(anchorAtFeet ? engine::SpriteAnchor::LowerCenter
                                  : engine::SpriteAnchor::MiddleCenter);
    // Over its square: the middle of the square, half a cell right and down.
    const float shift = 8.0f * (scale - 1.0f);
    sprite.SetOffset({shift, -shift, 0});
    sprite.SetColor(look.tint);
}

std::string FootstepTag(GroundType kind) {
    // The tag comes from parts of the kind's name, matched with their capitals, and the first
    // matching line wins. A name with both "Alien" and "Earth" gives "Slime", not "Dirt", so the
    // order of the tests matters.
    const std::string name = GroundTypeName(kind);
    auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
    if (has("Metal") || has("Steel") || has("Barrel") || has("Pipe")) return "Metal";
    if (has("Wood") || has("Bridge") || has("Crate") || has("Tree")) return "Wood";
    if (has("Alien") || has("Flesh") || has("Hell")) return "Slime";
    if (has("Grass") || has("Bush")) return "Grass";
    if (has("Earth") || has("Sand") || has("Dirt") || has("Jungle")) return "Dirt";
    if (has("Brick") || has("Bunker") || has("Wall") || has("Stone") || has("Concrete") ||
        has("City") || has("Temple"))
        return "Stone";
    return "Untagged";
}

std::shared_ptr<engine::Material> SheetMaterial(engine::Engine& e, const std::string& sheet) {
    Art* art = LoadArt(e);
    if (!art) return nullptr;
    return MaterialOf(e, *art, sheet);
}

void AddCellSprite(engine::GameObject& go, const char* sheetName, const std::string& cellName) {
    Art* art = LoadArt(go.engine());
    if (!art) return;
    const engine::SheetInfo* sheet = art->index->FindSheet(sheetName);
    const engine::SheetCell* cell = sheet ? sheet->FindCell(cellName) : nullptr;
    if (!cell) return;
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    const float w = static_cast<float>(sheet->cellWidth), h = static_cast<float>(sheet->cellHeight);
    sprite.Setup(w, h, cell->lowerLeftPixel, {w, h}, MaterialOf(go.engine(), *art, sheetName));
    sprite.SetAnchor(engine::SpriteAnchor::MiddleCenter);
}

void Solid(engine::GameObject& go, const char* layer, bool trigger) {
    go.SetLayer(engine::LayerMask::NameToLayer(layer));
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize({16, 16, 16});
    box.SetTrigger(trigger);
}

void AddHomingTarget(engine::GameObject& go) {
    go.AddComponent<TargetableObject>();
}

void KeepOwnSprite(Block& block) {
    // A sprite the block already points at is kept. BlockTemplate calls this after its setup
    // function, so a choice made there stands; with no sprite at all, the settings are left alone.
    if (!block.sprite)
        if (auto* s = block.gameObject().GetComponent<engine::SpriteSM>()) block.sprite = s;
    if (engine::SpriteSM* s = block.sprite.get()) block.TakeSpriteSettings(*s);
}

}  // namespace theme_templates
