// The game camera's shake: a pair of sine swings whose strength dies away, scaled
// by the player's shake option.
#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "players/hero_hud_forwarders.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "presentation/camera/view_options.hpp"

namespace {
float Amount() {
    return ViewOptions::Current().cameraShakeAmount;
}
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Full strength within near units of the camera on each axis, none at twice that.
float Falloff(engine::Vector3 at, float nearX, float nearY) {
    const SortOfFollow::Statics& s = SortOfFollow::S();
    return Clamp01(Clamp01(2.0f - std::abs(at.x - s.x) / nearX) *
                   Clamp01(2.0f - std::abs(at.y - s.y) / nearY));
}
}  // namespace

// Strong shakes rumble every local player's pad and ask the keyboard lights
// for a flash.
void SortOfFollow::FlashAndRumble(float m) {
    S().flashes++;
    if (flashListener) flashListener();
    S().lastRumble = m;
    HeroHudForwarders::SetAllControllerRumble(m);
}

void SortOfFollow::Shake(float m) {
    const float amount = Amount();
    const float mm = amount * m;
    if (mm > 0.3f) FlashAndRumble(mm);
    Statics& s = S();
    if (mm > s.shakeM) {
        s.shakeM = mm;
        s.sinXRate = 52.0f * amount + 64.0f * EffectsRandom::value();
        s.sinYRate = 30.0f * amount + 64.0f * EffectsRandom::value();
    }
}

void SortOfFollow::Shake(float m, float speedM) {
    if (m > 0.3f) FlashAndRumble(m);
    const float amount = Amount();
    const float mm = amount * m;
    Statics& s = S();
    if (s.shakeM < mm) {
        s.shakeM = mm;
        s.sinXRate = amount * speedM * (52.0f + 64.0f * EffectsRandom::value());
        s.sinYRate = amount * speedM * (30.0f + 64.0f * EffectsRandom::value());
    }
}

void SortOfFollow::Shake(float m, engine::Vector3 position) {
    if (m > 0.3f) FlashAndRumble(m);
    Shake(m * Falloff(position, 180.0f, 140.0f));
}

void SortOfFollow::Shake(float m, float speedM, engine::Vector3 position) {
    Shake(m * Falloff(position, 250.0f, 160.0f), speedM);
}

void SortOfFollow::DecayShake() {
    Statics& s = S();
    s.sinXCounter += s.sinXRate * t;
    s.sinYCounter += s.sinYRate * t;
    s.sinXRate *= 1.0f - 4.0f * t;
    s.sinYRate *= 1.0f - 4.0f * t;
    // On a strong setting a big shake ends in a slow, heavy sway.
    if (Amount() >= 2.0f && s.shakeM > 1.0f && s.sinXRate <= 10.0f) {
        s.sinXRate = 10.0f;
        s.sinYRate = 14.0f;
        s.shakeM -= t;
    }
    if (s.shakeM > 0.0f) {
        s.shakeM -= t;
        if (s.shakeM <= 0.0f) s.shakeM = 0.0f;
    }
}
