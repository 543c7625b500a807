// The sandstorm's wind: a loop of howling, gusting noise with a low moan under
// it, pitched down by the game as it plays.
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

std::shared_ptr<engine::AudioClip> StormWind() {
    auto s = Buffer(4.0f);
    Noise n(0x5a5du);
    float lp = 0.0f, band = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        // Gusts in step with the loop's length, so it joins itself.
        const float gust = 0.6f + 0.4f * std::sin(kTau * t / 4.0f) * std::sin(kTau * t / 2.0f);
        const float bright = 0.04f + 0.06f * gust;
        lp += bright * (n.Next() - lp);
        band += 0.2f * (lp - band);
        const float moan = 0.15f * std::sin(kTau * (70.0f + 12.0f * gust) * t);
        s[i] = gust * (3.0f * (lp - band) + 2.0f * band) + moan * gust;
    }
    return FinishLoop("sandstorm_wind", std::move(s), 0.7f);
}

}  // namespace

std::vector<Recipe> StormSoundRecipes() {
    return {{"sandstorm_wind", StormWind}};
}

}  // namespace soundgen
