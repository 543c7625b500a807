// The city's props: a sign post with its text box, scaffolding and a support
// under the blocks they hold, a see-saw, a platform hung on chains, a mattress
// that gives under the first step, a pile of skulls, a car tyre and a row of
// bamboo fence, drawn from the city props sheet.

#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_mesh.hpp"
#include "feedback/template_dressing.hpp"
#include "objects/chain_anchor.hpp"
#include "objects/doodad_destroyable.hpp"
#include "objects/doodad_gibs_type.hpp"
#include "objects/doodad_piece_look.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/static_decorations.hpp"
#include "objects/step_on_surfaces.hpp"
#include "terrain/theme_templates.hpp"

namespace {

// A sprite of the props sheet: `w` x `h` pixels from the lower-left pixel
// (`llx`, `lly`), as large in the world, raised by `rise`.
engine::SpriteSM& PropSprite(engine::GameObject& go, float llx, float lly, float w, float h,
                             float rise) {
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    sprite.Setup(w, h, {llx, lly}, {w, h},
                 theme_templates::SheetMaterial(go.engine(), "city_props"));
    sprite.SetOffset({0.0f, rise, 0.0f});
    return sprite;
}

engine::BoxCollider& Box(engine::GameObject& go, engine::Vector3 size, engine::Vector3 centre) {
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetCenter(centre);
    return box;
}

void SignPostTemplate(engine::Engine& e, const std::string& name) {
    auto font = std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 16);
    e.RegisterTemplate(name, [font](engine::GameObject& go) {
        auto& sign = go.AddComponent<DoodadSignPost>();
        sign.attatchToTerrain = true;
        PropSprite(go, 0.0f, 32.0f, 16.0f, 32.0f, 8.0f);
        auto& boxGo = go.CreateChild("Sign Box");
        auto& box = PropSprite(boxGo, 176.0f, 48.0f, 16.0f, 16.0f, 0.0f);
        box.SetAnchor(engine::SpriteAnchor::MiddleCenter);
        sign.box = &box;
        auto& textGo = go.CreateChild("Sign Text");
        auto& text = textGo.AddComponent<engine::TextMesh>();
        text.SetFont(font);
        text.SetCharacterSize(0.4f);
        text.SetAnchor(engine::TextAnchor::MiddleCenter);
        text.SetAlignment(engine::TextAlignment::Center);
        text.SetColor({0, 0, 0, 0});
        sign.text = &text;
    });
}

// A scaffold of poles and planks holding up the block above it.
void ScaffoldingTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("DirtyHippie"));
        auto& s = go.AddComponent<DoodadScaffolding>();
        s.offerRoofSupport = true;
        s.roofSupportCollapseDelay = 0.25f;
        // A shot or a blow brings it down.
        s.isDamageable = true;
        s.health = 1;
        s.flipXRandom = true;
        s.soundHolder = "Wood";
        PropSprite(go, 0.0f, 64.0f, 16.0f, 16.0f, 0.0f);
        // Its plank hangs hidden inside it: shot down, it bursts the plank where
        // it stood; knocked off its feet, it drops the plank to burst below.
        s.autoSetGibSprite = true;
        template_dressing::Dress(kDoodadPieceLook, go, &s,
                                 static_cast<float>(DoodadGibsType::Wood));
    });
}

// A steel prop under a ceiling block.
void SupportTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("DirtyHippie"));
        auto& s = go.AddComponent<DoodadSupport>();
        s.soundHolder = "Wood";
        s.isDamageable = true;
        s.health = 1;
        PropSprite(go, 16.0f, 64.0f, 16.0f, 16.0f, 0.0f);
    });
}

void SeeSawTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("Platform"));
        go.AddComponent<SeeSawTop>();
        PropSprite(go, 0.0f, 48.0f, 48.0f, 16.0f, 0.0f);
        Box(go, {48.0f, 4.0f, 16.0f}, {0.0f, 2.0f, 0.0f});
    });
}

// A plank platform hung from the ceiling by two anchored chains, one near each
// end. A step bounces it and strains both; when a chain breaks its links run
// down to the platform, which is disturbed and drops. Shots pass it by.
void ChainedPlatformTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("Platform"));
        auto& d = go.AddComponent<DoodadDestroyable>();
        d.attatchToTerrain = false;
        d.width = 48.0f;
        d.height = 8.0f;
        d.acceptDamageCalls = false;
        d.waitForDamageToFall = true;
        d.fallOnDisturb = true;
        d.soundHolder = "Wood";
        for (float side : {-20.0f, 20.0f}) {
            auto& anchor = go.AddComponent<ChainAnchor>();
            anchor.chainOffset = {side, 4.0f, 0.5f};
        }
        go.AddComponent<Bouncy>();
        PropSprite(go, 48.0f, 48.0f, 48.0f, 16.0f, 0.0f);
        Box(go, {48.0f, 4.0f, 16.0f}, {0.0f, 2.0f, 0.0f});
    });
}

// An old mattress on the pavement: it gives a little under the first step.
void MattressTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("Platform"));
        go.AddComponent<SlideDownOnStep>();
        PropSprite(go, 112.0f, 48.0f, 32.0f, 16.0f, 0.0f);
        Box(go, {32.0f, 4.0f, 16.0f}, {0.0f, -2.0f, 0.0f});
    });
}

void SkullPileTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("DirtyHippie"));
        auto& pile = go.AddComponent<DoodadSkullPile>();
        pile.isDamageable = true;
        pile.width = 16.0f;
        pile.height = 12.0f;
        pile.soundHolder = "Skulls";
        PropSprite(go, 96.0f, 64.0f, 16.0f, 16.0f, 0.0f);
        // Four skulls stacked on the bones, the highest last off.
        const engine::Vector3 places[] = {
            {-4, -3, -0.1f}, {4, -3, -0.1f}, {0, 1, -0.2f}, {0, 5, -0.3f}};
        for (const engine::Vector3& p : places) {
            auto& skull = go.CreateChild("Skull");
            skull.transform().SetLocalPosition(p);
            PropSprite(skull, 160.0f, 48.0f, 8.0f, 8.0f, 0.0f);
            skull.AddComponent<LooseSkull>();
        }
    });
}

void CarTireTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& d = go.AddComponent<Doodad>();
        d.soundHolder = "Wood";
        go.AddComponent<CarTire>();
        PropSprite(go, 144.0f, 48.0f, 16.0f, 16.0f, 0.0f);
    });
}

void BambooFenceTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& fence = go.AddComponent<BambooFence>();
        fence.soundHolder = "Wood";
        PropSprite(go, 32.0f, 64.0f, 16.0f, 16.0f, 0.0f);
        // Its length of fence falls as one piece showing the fence's own picture.
        template_dressing::Dress(kDoodadPieceLook, go, &fence,
                                 static_cast<float>(DoodadGibsType::Wood));
    });
}

}  // namespace

KAVOX_LEVEL_OBJECT("City Sign Post", SignPostTemplate);
KAVOX_LEVEL_OBJECT("City Scaffolding", ScaffoldingTemplate);
KAVOX_LEVEL_OBJECT("City Support", SupportTemplate);
KAVOX_LEVEL_OBJECT("City See Saw", SeeSawTemplate);
KAVOX_LEVEL_OBJECT("City Chained Platform", ChainedPlatformTemplate);
KAVOX_LEVEL_OBJECT("City Mattress", MattressTemplate);
KAVOX_LEVEL_OBJECT("City Skull Pile", SkullPileTemplate);
KAVOX_LEVEL_OBJECT("City Car Tire", CarTireTemplate);
KAVOX_LEVEL_OBJECT("City Bamboo Fence", BambooFenceTemplate);
