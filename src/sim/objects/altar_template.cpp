// The hell's altar: two cells by two on the large objects' layer, its skull on
// top and the drip that runs into it while blood comes.

#include "engine/physics/collider.hpp"
#include "engine/render/sprite_sm.hpp"
#include "objects/level_object_registry.hpp"
#include "terrain/altar_block.hpp"
#include "terrain/theme_templates.hpp"

namespace {

// A picture of the altar's sheets over the altar's square, up and right of its
// cell; `z` brings it toward the viewer.
engine::SpriteSM* SquareSprite(engine::GameObject& go, const char* sheet, const char* cell,
                               float z) {
    theme_templates::AddSprite(go, {sheet, cell, engine::Color::white(), 32, 1}, true);
    auto* sprite = go.GetComponent<engine::SpriteSM>();
    if (sprite) sprite->SetOffset({8.0f, -8.0f, z});
    return sprite;
}

}  // namespace

KAVOX_LEVEL_OBJECT("Hell Altar", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& altar = go.AddComponent<AltarBase>();
        altar.groundType = GroundType::BigBlock;
        altar.canPersist = false;
        altar.health = 80;
        go.SetTag("Stone");
        go.SetLayer(engine::LayerMask::NameToLayer("LargeObjects"));
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize({32.0f, 32.0f, 16.0f});
        box.SetCenter({8.0f, 8.0f, 0.0f});
        SquareSprite(go, "altar", "altar", 0.0f);
        auto& skull = go.CreateChild("Skull");
        altar.skullSprite = SquareSprite(skull, "altar_skull", "skull", -0.1f);
        auto& drip = go.CreateChild("Drip");
        SquareSprite(drip, "altar_skull", "drip", -0.2f);
        drip.SetActive(false);
        altar.dripObject = &drip;
        theme_templates::KeepOwnSprite(altar);
    });
});
