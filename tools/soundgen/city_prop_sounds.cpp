// The sounds of the city's props: a chain's jangle as a platform bounces on it,
// the creak of a sign board swinging as a hero passes, and the clatter of
// skulls knocked off a pile, and a television's burst of static.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// Links knocking together: bright metallic pings at uneven times over a rattle.
std::shared_ptr<engine::AudioClip> ChainJangle() {
    auto s = Buffer(0.5f);
    Noise n(0xC4A1u);
    const float pings[] = {0.0f, 0.06f, 0.11f, 0.19f, 0.26f, 0.35f};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        float v = 0.25f * n.Next() * Envelope(t, 0.002f, 0.25f);
        for (int k = 0; k < 6; ++k) {
            const float dt = t - pings[k];
            if (dt < 0.0f) continue;
            const float f = 1800.0f + 420.0f * static_cast<float>(k % 3);
            v += 0.35f * std::sin(kTau * f * dt) * std::exp(-dt * 40.0f);
        }
        s[i] = v;
    }
    return Finish("chain_jangle", std::move(s));
}

// A sign board swinging on its post: a short, soft creak rising and falling.
std::shared_ptr<engine::AudioClip> SignCreak() {
    auto s = Buffer(0.35f);
    Noise n(0x5167u);
    float phase = 0.0f, lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.25f * (n.Next() - lp);
        phase += kTau * (330.0f + 120.0f * std::sin(kTau * 3.0f * t)) / kRate;
        const float rasp = std::sin(phase) > 0.2f ? 0.8f : -0.3f;
        s[i] = (0.4f * rasp + 0.3f * lp) * Envelope(t, 0.03f, 0.15f);
    }
    return Finish("sign_creak", std::move(s));
}

// Bone on bone: hollow dry knocks.
std::shared_ptr<engine::AudioClip> BoneClatter() {
    auto s = Buffer(0.4f);
    Noise n(0xB0E5u);
    const float knocks[] = {0.0f, 0.05f, 0.12f, 0.2f};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        float v = 0.0f;
        for (int k = 0; k < 4; ++k) {
            const float dt = t - knocks[k];
            if (dt < 0.0f) continue;
            v += (0.5f * std::sin(kTau * (620.0f - 60.0f * k) * dt) + 0.4f * n.Next()) *
                 std::exp(-dt * 60.0f);
        }
        s[i] = v;
    }
    return Finish("bone_clatter", std::move(s));
}

// A television losing its picture: a short burst of hiss with a mains hum.
std::shared_ptr<engine::AudioClip> TvStatic() {
    auto s = Buffer(0.3f);
    Noise n(0x7E1Eu);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = (0.45f * n.Next() + 0.2f * std::sin(kTau * 100.0f * t)) * Envelope(t, 0.01f, 0.12f);
    }
    return Finish("tv_static", std::move(s));
}

}  // namespace

std::vector<Recipe> CityPropSoundRecipes() {
    return {
        {"chain_jangle", ChainJangle},
        {"sign_creak", SignCreak},
        {"bone_clatter", BoneClatter},
        {"tv_static", TvStatic},
    };
}

}  // namespace soundgen
