#include "presentation/lighting_camera.hpp"

#include "engine/engine.hpp"

namespace {
struct Lighting {
    float intensity = 0.0f;
    engine::Color background = engine::Color::black();
};
engine::EngineLocal<Lighting> g_lighting;
}  // namespace

float LightingCamera::GetLightingMultiplier() {
    return g_lighting->intensity;
}

engine::Color LightingCamera::GetLightingColor() {
    const Lighting& l = g_lighting.get();
    if (l.intensity <= 0.0f) return engine::Color::white();
    return engine::Color::white() * (1.0f - l.intensity) + l.background * l.intensity;
}

void LightingCamera::SetLighting(float intensity, engine::Color background) {
    g_lighting.get() = {intensity, background};
}
