/*
 * Remembers the holder that woke last and mixes random shades from its colour pairs.
 */
#include "effects/effects_holder_theme.hpp"

#include "core/random/effects_random.hpp"

KAVOX_REGISTER(EffectsHolderTheme) {}

namespace {
engine::EngineLocal<engine::Ref<EffectsHolderTheme>> g_instance;
}

EffectsHolderTheme* EffectsHolderTheme::Instance() {
    return g_instance->get();
}

void EffectsHolderTheme::Awake() {
    g_instance.get() = this;
}

engine::Color EffectsHolderTheme::Pick(Color EffectsHolderTheme::*a, Color EffectsHolderTheme::*b) {
    EffectsHolderTheme* h = Instance();
    if (!h) return engine::Color::black();
    // One draw serves all four channels, so the shade stays on the line between both ends: at 0.5,
    // dirt red becomes 0.425.
    const float t = EffectsRandom::value();
    const Color c1 = h->*a, c2 = h->*b;
    return {c1.r + (c2.r - c1.r) * t, c1.g + (c2.g - c1.g) * t, c1.b + (c2.b - c1.b) * t,
            c1.a + (c2.a - c1.a) * t};
}
