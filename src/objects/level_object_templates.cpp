#include "objects/level_object_templates.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "objects/check_point.hpp"
#include "objects/doodad_destroyable.hpp"
#include "objects/switches.hpp"
#include "terrain/theme_templates.hpp"
#include "units/disable_when_off_camera.hpp"

namespace level_object_templates {

namespace {

template <class C>
void FlagPost(engine::Engine& e, const std::string& name, engine::Color tint) {
    e.RegisterTemplate(name, [tint](engine::GameObject& go) {
        auto& cp = go.AddComponent<C>();
        // The bare post shows where it stands; the bright flag rises over it.
        theme_templates::AddSprite(go, {"terrain", "flag", {0.45f, 0.45f, 0.5f, 0.6f}});
        auto& flagGo = go.CreateChild("Flag");
        theme_templates::AddSprite(flagGo, {"terrain", "flag", tint});
        auto& flag = flagGo.AddComponent<FlagFlap>();
        // The generated flag has one picture: it rises without flapping.
        flag.sprite = nullptr;
        flag.frameCount = 1;
        cp.flag = &flag;
        cp.flagRaiseSound = "Wood";
    });
}

}  // namespace

void CheckPointTemplate(engine::Engine& e, const std::string& name) {
    FlagPost<CheckPoint>(e, name, engine::Color::white());
}

void SuperCheckpointTemplate(engine::Engine& e, const std::string& name) {
    FlagPost<SuperCheckpoint>(e, name, {1.0f, 0.85f, 0.3f, 1.0f});
}

void FenceTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("DirtyHippie"));
        auto& fence = go.AddComponent<DoodadDestroyable>();
        fence.health = 2;
        fence.willExplode = false;
        fence.createWoodParticlesOnDeath = true;
        fence.createGlassFragmentsOnDeath = false;
        fence.destroyOnDeath = true;
        fence.soundHolder = "Wood";
        fence.width = 14.0f;
        go.AddComponent<engine::BoxCollider>().SetSize({14.0f, 16.0f, 16.0f});
        theme_templates::AddSprite(go, {"terrain", "bridge", {0.75f, 0.55f, 0.35f, 1.0f}, 12});
        go.AddComponent<DisableWhenOffCamera>();
    });
}

void SwitchTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& sw = go.AddComponent<Switch>();
        sw.soundEffect = "Brick";
        // The lever up; a press shows it pulled (the next cell) until it re-arms.
        // Awake off screen too: every peer's switch re-arms at the same moment.
        theme_templates::AddSprite(go, {"objects", "switch"});
    });
}

}  // namespace level_object_templates
