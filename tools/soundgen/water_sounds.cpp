// Water and the alarm: a loop of pouring water (a hiss of noise with bubbling
// under it) and the alarm's wail, a siren rising and falling twice.
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

std::shared_ptr<engine::AudioClip> WaterPour() {
    auto s = Buffer(2.0f);
    Noise n(0x3a7eu);
    float lp = 0.0f, hp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.3f * (n.Next() - lp);
        hp += 0.05f * (lp - hp);
        // Bubbles: short chirps at a steady, loop-joining rate.
        const float phase = std::fmod(t * 6.0f, 1.0f);
        const float bubble =
            phase < 0.08f ? 0.25f * std::sin(kTau * (500.0f + 3000.0f * phase) * phase) : 0.0f;
        s[i] = 0.8f * (lp - hp) + bubble;
    }
    return FinishLoop("water_pour", std::move(s), 0.5f);
}

std::shared_ptr<engine::AudioClip> AlarmWail() {
    auto s = Buffer(1.6f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float sweep = 0.5f - 0.5f * std::cos(kTau * t / 0.8f);
        phase += kTau * (520.0f + 420.0f * sweep) / static_cast<float>(kRate);
        const float env = std::min(1.0f, t / 0.05f) * std::min(1.0f, (1.6f - t) / 0.1f);
        s[i] = env * (0.7f * std::sin(phase) + 0.2f * std::sin(2.0f * phase));
    }
    return Finish("alarm_wail", std::move(s), 0.6f);
}

}  // namespace

std::vector<Recipe> WaterSoundRecipes() {
    return {{"water_pour", WaterPour}, {"alarm_wail", AlarmWail}};
}

}  // namespace soundgen
