// The sandstorm's wind: a loop of howling, gusting noise with a low moan under
// it, pitched down by the game as it plays; and the sand drum's knock and burst.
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

// The sand drum as it bounces: a hollow, low knock and a hiss of sand inside.
std::shared_ptr<engine::AudioClip> BarrelBounce() {
    auto s = Buffer(0.45f);
    Noise n(0xd0b5u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.08f * (n.Next() - lp);
        const float knock = std::sin(kTau * (110.0f - 40.0f * t) * t) * Envelope(t, 0.003f, 0.12f);
        const float hiss = 2.0f * lp * Envelope(t, 0.02f, 0.35f);
        s[i] = 0.7f * knock + 0.3f * hiss;
    }
    return Finish("sandstorm_barrel_bounce", std::move(s));
}

// The drum bursting: a dull crack and sand pouring out.
std::shared_ptr<engine::AudioClip> BarrelBurst() {
    auto s = Buffer(0.9f);
    Noise n(0xb425u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.15f * (n.Next() - lp);
        const float crack = n.Next() * Envelope(t, 0.002f, 0.05f);
        const float pour = 1.5f * lp * Envelope(t, 0.05f, 0.8f);
        s[i] = 0.5f * crack + 0.5f * pour;
    }
    return Finish("sandstorm_barrel_burst", std::move(s));
}

}  // namespace

std::vector<Recipe> StormSoundRecipes() {
    return {{"sandstorm_wind", StormWind},
            {"sandstorm_barrel_bounce", BarrelBounce},
            {"sandstorm_barrel_burst", BarrelBurst}};
}

}  // namespace soundgen
