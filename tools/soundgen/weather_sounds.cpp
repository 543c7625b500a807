// The weather's sounds: a near thunder clap (a sharp crack that rolls into a
// long low rumble) and a far one (the rumble alone, softer and duller).
#include <algorithm>
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// Noise through two low-passes, rolling in swells; `crack` adds the bright
// first snap of a near strike.
std::shared_ptr<engine::AudioClip> Thunder(const char* name, float seconds, std::uint32_t seed,
                                           float crack, float dark) {
    auto s = Buffer(seconds);
    Noise n(seed);
    float lp1 = 0.0f, lp2 = 0.0f, bright = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float x = n.Next();
        lp1 += dark * (x - lp1);
        lp2 += dark * (lp1 - lp2);
        bright += 0.5f * (x - bright);
        // Three swells of the rumble, each weaker than the last.
        float roll = 0.0f;
        for (int k = 0; k < 3; ++k)
            roll += std::pow(0.6f, static_cast<float>(k)) *
                    Envelope(std::max(0.0f, t - 0.35f * k), 0.08f, 0.6f + 0.3f * k);
        s[i] = 3.0f * lp2 * roll + crack * bright * Envelope(t, 0.002f, 0.07f);
    }
    return Finish(name, std::move(s));
}

}  // namespace

std::vector<Recipe> WeatherSoundRecipes() {
    return {
        {"thunder", [] { return Thunder("thunder", 2.6f, 0x7A11u, 0.8f, 0.05f); }},
        {"thunder_far", [] { return Thunder("thunder_far", 3.2f, 0x7A12u, 0.0f, 0.025f); }},
    };
}

}  // namespace soundgen
