// The gear a unit wears: a parachute's canopy pressed flat by a boot, a soft,
// dull flap of cloth.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

std::shared_ptr<engine::AudioClip> ParachuteSquash() {
    auto s = Buffer(0.25f);
    Noise n(0xC10Fu);
    float lp1 = 0.0f, lp2 = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        // Cloth: noise darkened quickly after the first touch.
        const float k = 0.05f + 0.3f * std::exp(-t / 0.02f);
        lp1 += k * (n.Next() - lp1);
        lp2 += k * (lp1 - lp2);
        s[i] = 3.0f * lp2 * Envelope(t, 0.004f, 0.08f);
    }
    return Finish("parachute_squash", std::move(s), 0.8f);
}

}  // namespace

std::vector<Recipe> UnitGearSoundRecipes() {
    return {{"parachute_squash", ParachuteSquash}};
}

}  // namespace soundgen
