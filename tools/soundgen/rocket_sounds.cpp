// The rockets and shells: the bombardment shell's falling whistle, the thump of
// a launch rocket calling in its strike, the straight-boost rocket's ignition,
// the massive rocket's engine hum, the remote-steered rocket's flight loop and
// the heavy shell's boom.

#include <algorithm>
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A thin whistle gliding down a little over two seconds; the shell plays it at
// twice its pitch and lowers that as it falls.
std::shared_ptr<engine::AudioClip> ShellWhistle() {
    auto s = Buffer(2.2f);
    Noise n(0x5E11u);
    float phase = 0.0f, lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        phase += kTau * (900.0f - 120.0f * t) / static_cast<float>(kRate);
        lp += 0.05f * (n.Next() - lp);
        const float swell = std::min(t / 0.3f, 1.0f);
        s[i] = (0.7f * std::sin(phase) + 0.6f * lp) * swell;
    }
    return Finish("shell_whistle", std::move(s), 0.6f);
}

// A hollow pop and a rising hiss: a rocket leaving a tube.
std::shared_ptr<engine::AudioClip> Launch(const std::string& name, std::uint32_t seed, float f) {
    auto s = Buffer(0.5f);
    Noise n(seed);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += (0.1f + 0.5f * t) * (n.Next() - lp);
        s[i] = 0.8f * std::sin(kTau * (f - 0.5f * f * t) * t) * Envelope(t, 0.002f, 0.05f) +
               0.6f * lp * Envelope(t, 0.05f, 0.2f);
    }
    return Finish(name, std::move(s));
}

// An engine's rumble that joins itself: low harmonics over filtered noise.
std::shared_ptr<engine::AudioClip> EngineLoop(const std::string& name, std::uint32_t seed, float f,
                                              float roughness) {
    auto s = Buffer(1.0f);
    Noise n(seed);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.08f * (n.Next() - lp);
        s[i] =
            0.5f * std::sin(kTau * f * t) + 0.25f * std::sin(kTau * 2.0f * f * t) + roughness * lp;
    }
    return FinishLoop(name, std::move(s), 0.6f);
}

// A deep boom with a long tail of rumble.
std::shared_ptr<engine::AudioClip> HeavyBoom() {
    auto s = Buffer(1.4f);
    Noise n(0xB00Bu);
    float lp = 0.0f, lp2 = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.12f * (n.Next() - lp);
        lp2 += 0.015f * (lp - lp2);
        s[i] = (0.6f * lp + 3.0f * lp2) * Envelope(t, 0.002f, 0.45f) +
               0.6f * std::sin(kTau * (55.0f - 20.0f * t) * t) * Envelope(t, 0.004f, 0.35f);
    }
    return Finish("heavy_shell_boom", std::move(s));
}

}  // namespace

std::vector<Recipe> RocketSoundRecipes() {
    return {{"shell_whistle", ShellWhistle},
            {"launch_rocket_call", [] { return Launch("launch_rocket_call", 0x1A0Cu, 320.0f); }},
            {"rocket_ignite", [] { return Launch("rocket_ignite", 0x1671u, 180.0f); }},
            {"massive_rocket_hum",
             [] { return EngineLoop("massive_rocket_hum", 0x4A55u, 60.0f, 0.5f); }},
            {"remote_rocket_loop",
             [] { return EngineLoop("remote_rocket_loop", 0x4E70u, 140.0f, 0.8f); }},
            {"heavy_shell_boom", HeavyBoom}};
}

}  // namespace soundgen
