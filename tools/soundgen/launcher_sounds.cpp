// The launcher grenade's beep before it blows (the heroes' melee blows and the
// launcher's cooking are the heroes' own sounds, hero_sounds.cpp).

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// The launcher grenade's beep in its last half second: a short bright blip.
std::shared_ptr<engine::AudioClip> GrenadeBeep() {
    auto s = Buffer(0.07f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.6f * std::sin(kTau * 1760.0f * t) * Envelope(t, 0.002f, 0.03f);
    }
    return Finish("grenade_beep", std::move(s));
}

}  // namespace

std::vector<Recipe> LauncherSoundRecipes() {
    return {{"grenade_beep", GrenadeBeep}};
}

}  // namespace soundgen
