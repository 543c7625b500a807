// The clone pod: the hiss and thump of a soldier thrown out of its doors.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A pneumatic hiss with a hollow thump under it.
std::shared_ptr<engine::AudioClip> ClonePodThrow() {
    auto s = Buffer(0.45f);
    Noise n(0xC10Du);
    float lp = 0.0f, hp = 0.0f, prev = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float x = n.Next();
        lp += 0.35f * (x - lp);
        hp = 0.8f * (hp + lp - prev);
        prev = lp;
        s[i] = 0.7f * hp * Envelope(t, 0.005f, 0.25f) +
               0.9f * std::sin(kTau * (120.0f - 90.0f * t) * t) * Envelope(t, 0.002f, 0.12f);
    }
    return Finish("clone_pod_throw", std::move(s));
}

}  // namespace

std::vector<Recipe> ClonePodSoundRecipes() {
    return {{"clone_pod_throw", ClonePodThrow}};
}

}  // namespace soundgen
