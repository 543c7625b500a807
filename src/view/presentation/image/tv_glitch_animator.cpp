#include "presentation/image/tv_glitch_animator.hpp"

#include <memory>

#include "core/random/effects_random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/template_dressing.hpp"
#include "objects/props.hpp"
#include "terrain/theme_templates.hpp"

KAVOX_REGISTER(TVGlitchAnimator) {}

void TVGlitchAnimator::Start() {
    // The sprite is this engine's mesh renderer: any renderer on the object will do.
    auto* renderer = GetComponent<engine::RenderComponent>();
    std::shared_ptr<engine::Material> shared = renderer ? renderer->sharedMaterial() : nullptr;
    if (!shared || engine::ShaderName(shared->shader()) != tv_glitch::kShaderName) {
        SetEnabled(false);
        return;
    }
    glitchMaterial = shared;
    ticker = EffectsRandom::Range(minWait, maxWait);
}

void TVGlitchAnimator::Update() {
    if (!glitchMaterial) return;
    ticker -= engine::Time::deltaTime();
    if (ticker > 0.0f) return;
    ticker = EffectsRandom::Range(minWait, maxWait);
    glitchMaterial->SetFloat("_Brightness", EffectsRandom::Range(minBrightness, maxBrightness));
    const float x = EffectsRandom::value();
    const float y = EffectsRandom::value();
    glitchMaterial->SetVector("_GlitchOffset", {x, y, 0.0f, 0.0f});
    glitchMaterial->SetFloat("_DistortStrength", EffectsRandom::Range(minStrength, maxStrength));
}

namespace {

// The one glitching material of an engine's televisions, drawn from their sheet:
// they all flare together, as their sets share one picture tube's signal.
engine::EngineLocal<std::shared_ptr<engine::Material>> g_screenMaterial;

// The television's picture is drawn through the glitch shader, and animated.
void TelevisionScreen(engine::GameObject& go, engine::Component* part, float) {
    auto* screen = dynamic_cast<engine::SpriteSM*>(part);
    if (screen == nullptr) return;
    std::shared_ptr<engine::Material>& glitch = *g_screenMaterial;
    if (!glitch) {
        auto sheet = theme_templates::SheetMaterial(go.engine(), "television");
        if (!sheet) return;
        glitch = std::make_shared<engine::Material>(*sheet);
        glitch->SetShader(engine::ShaderByName(tv_glitch::kShaderName));
        glitch->SetName("Television Screen");
        // Steady until the first glitch.
        glitch->SetFloat("_Brightness", 1.0f);
    }
    screen->SetSharedMaterial(glitch);
    go.AddComponent<TVGlitchAnimator>();
}

bool Register() {
    template_dressing::Register(kTelevisionScreenLook, &TelevisionScreen);
    return true;
}

// Every program that shows the game dresses its televisions so.
[[maybe_unused]] const bool kDressed = Register();

}  // namespace
