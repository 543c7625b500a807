// The alien cave's back-wall pod: a growth that lies still until the aliens'
// wave of telepathy reaches it, then pulses, calls and pops.

#include "engine/render/sprite_sm.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/static_decorations.hpp"
#include "terrain/theme_templates.hpp"

KAVOX_LEVEL_OBJECT("Alien Background Pod", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        theme_templates::AddSprite(go, {"alien_decoration", "pod"});
        auto& pulse = go.AddComponent<engine::SpriteAnimator>();
        pulse.frames = 6;
        pulse.framesPerSecond = 10.0f;
        pulse.playOnStart = false;
        auto& pod = go.AddComponent<DoodadAlienBackgroundDecoration>();
        pod.animatedTexture = &pulse;
        pod.soundHolder = "AlienPod";
        // It wakes with the aliens around it and passes the wave on no further.
        go.AddComponent<AlienTelepathyTrigger>();
    });
});
