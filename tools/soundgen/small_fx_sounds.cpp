// The small effects: four wet sizzles of slime settling on a block, from a soft
// hiss to a loud bubbling one.
#include <cmath>
#include <string>

#include "synth.hpp"

namespace soundgen {

namespace {

// Filtered noise broken by bubbles; `k` (0..3) makes it longer and louder.
std::shared_ptr<engine::AudioClip> SlimeSizzle(int k) {
    const float length = 0.25f + 0.08f * static_cast<float>(k);
    auto s = Buffer(length);
    Noise n(0x511Eu + static_cast<std::uint32_t>(k)), pops(0x511Fu + static_cast<std::uint32_t>(k));
    float lp = 0.0f, phase = 0.0f, bubble = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.3f * (n.Next() - lp);
        if (pops.Next() > 0.9992f) bubble = 1.0f;
        bubble *= 0.9985f;
        phase += kTau * (300.0f + 500.0f * bubble) / kRate;
        s[i] = (0.5f * lp + 0.6f * bubble * std::sin(phase)) * Envelope(t, 0.01f, length * 0.6f);
    }
    return Finish("slime_cover_" + std::to_string(k), std::move(s),
                  0.45f + 0.1f * static_cast<float>(k));
}

}  // namespace

std::vector<Recipe> SmallFxSoundRecipes() {
    std::vector<Recipe> out;
    for (int k = 0; k < 4; ++k)
        out.push_back({"slime_cover_" + std::to_string(k), [k] { return SlimeSizzle(k); }});
    return out;
}

}  // namespace soundgen
