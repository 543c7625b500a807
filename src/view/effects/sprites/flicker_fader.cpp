/*
 * Steps through a list of textures on a timer and puts the current one on the object's material.
 * Flicker wraps round without end, while FlickerFader runs from startIndex to the end of its list
 * and then dies, optionally after a hidden delay and while drifting. Both take at most one texture
 * step per update and carry the leftover time in counter.
 */
#include "effects/sprites/flicker_fader.hpp"

#include <algorithm>

#include "core/random/effects_random.hpp"
#include "engine/render/render_component.hpp"

KAVOX_REGISTER(Flicker) {}
KAVOX_REGISTER(FlickerFader) {
    t.Method("Delay", &FlickerFader::Delay);
    t.Method("Restart", &FlickerFader::Restart);
}

void ShowFlickerTexture(engine::Component& self, const std::vector<engine::Texture*>& textures,
                        int index) {
    if (textures.empty()) return;
    auto* r = self.GetComponent<engine::RenderComponent>();
    if (!r) return;
    const int n = static_cast<int>(textures.size());
    // The double modulo also wraps negative indices: -1 of 4 textures gives 3.
    r->material().SetMainTexture(textures[static_cast<std::size_t>(((index % n) + n) % n)]);
}

void Flicker::Start() {
    index = EffectsRandom::Range(0, static_cast<int>(flickerTextures.size()));
}

void Flicker::Update() {
    const float scale = engine::Time::timeScale();
    // Dividing by the time scale gives unscaled time; at scale zero a fixed step keeps the flicker
    // going.
    const float step =
        scale > 0.0f ? std::clamp(engine::Time::deltaTime() / scale, 0.0f, 0.033f) : 0.02f;
    t = step;
    counter += step;
    if (counter > frameRate) {
        counter -= frameRate;
        index += 1;
        ShowFlickerTexture(*this, flickerTextures, index);
    }
}

void FlickerFader::CreationStep() {
    index = startIndex;
    Show(index);
}

void FlickerFader::Show(int i) {
    ShowFlickerTexture(*this, flickerTextures, i);
}

void FlickerFader::SetRendererOn(bool on) {
    if (auto* r = GetComponent<engine::RenderComponent>()) r->SetEnabled(on);
}

void FlickerFader::Delay(float d) {
    delay = d;
    SetRendererOn(false);
}

void FlickerFader::Restart() {
    index = startIndex;
    Show(index);
    gameObject().SetActive(true);
    counter = 0.0f;
}

void FlickerFader::EffectResurrect() {
    velocity = {};
    delay = 0.0f;
    counter = 0.0f;
    SetRendererOn(true);
    CreationStep();
}

void FlickerFader::EffectDie() {
    Effects::IPoolableEffectExtensions::ReturnOrDestroy(*this);
}

void FlickerFader::Update() {
    float step = engine::Time::deltaTime();
    const float scale = engine::Time::timeScale();
    if (ignoreTimeScale && scale > 0.0f) step /= scale;
    step = std::clamp(step, 0.0f, 0.033f);
    if (delay > 0.0f) {
        delay -= step;
        if (delay <= 0.0f) SetRendererOn(true);
        // Nothing moves or animates while the delay runs.
        return;
    }
    transform().SetPosition(transform().position() + velocity * step);
    // The step's cap keeps this factor positive: at 0.033 it is 0.505.
    velocity *= 1.0f - 15.0f * step;
    counter += step;
    if (counter > frameRate) {
        counter -= frameRate;
        index += 1;
        // Reached only after the last texture has had its full frameRate on screen.
        if (index >= static_cast<int>(flickerTextures.size())) {
            EffectDie();
            return;
        }
        Show(index);
    }
}
