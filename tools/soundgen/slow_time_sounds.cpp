// The bass drop that slows the world: a deep boom whose tone falls from a low
// growl to a sub rumble while it rings out, heard when a high five connects, a
// time-slow special goes off or the run slows for a moment.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

std::shared_ptr<engine::AudioClip> BassDrop() {
    const float seconds = 1.8f;
    auto s = Buffer(seconds);
    Noise n(0xBA55u);
    float phase = 0.0f, lp1 = 0.0f, lp2 = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        // 120 Hz at the hit, falling towards 32 Hz.
        phase += kTau * (32.0f + 88.0f * std::exp(-t / 0.4f)) / kRate;
        const float tone = std::tanh(2.2f * std::sin(phase)) + 0.35f * std::sin(2.0f * phase);
        // The hit's thud: noise through a low-pass that darkens quickly.
        const float k = 0.02f + 0.3f * std::exp(-t / 0.05f);
        lp1 += k * (n.Next() - lp1);
        lp2 += k * (lp1 - lp2);
        s[i] = tone * Envelope(t, 0.006f, 0.7f) + 1.5f * lp2 * Envelope(t, 0.002f, 0.12f);
    }
    return Finish("bass_drop", std::move(s), 0.9f);
}

}  // namespace

std::vector<Recipe> SlowTimeSoundRecipes() {
    return {{"bass_drop", BassDrop}};
}

}  // namespace soundgen
