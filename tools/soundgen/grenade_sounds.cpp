// The grenades that burn, gas, flash or split, and the things thrown that only
// break: a bottle shattering into a whoosh of fire, a burning blob going out,
// the cluster's pops and blast, the small grenade's crack, the hiss of gas, the
// flash bang's bang, holy water's chime and splash, a coconut cracking and a bag
// of rubbish bursting.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// Glass breaking (bright clicks over a high rasp) into a low roar of flame.
std::shared_ptr<engine::AudioClip> MolotovShatter() {
    auto s = Buffer(0.9f);
    Noise n(0x3A70u);
    float lp = 0.0f, hp = 0.0f, prev = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float w = n.Next();
        hp = 0.85f * (hp + w - prev);
        prev = w;
        lp += 0.05f * (w - lp);
        const float glass = 0.6f * hp * Envelope(t, 0.0005f, 0.06f) +
                            0.25f * std::sin(kTau * 3100.0f * t) * Envelope(t, 0.001f, 0.05f);
        const float roar = 2.2f * lp * (t > 0.03f ? Envelope(t - 0.03f, 0.08f, 0.35f) : 0.0f);
        s[i] = glass + roar;
    }
    return Finish("molotov_shatter", std::move(s));
}

// A soft fluttering puff: a blob of fire going out.
std::shared_ptr<engine::AudioClip> MolotovFireOut() {
    auto s = Buffer(0.35f);
    Noise n(0xF1A3u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.08f * (n.Next() - lp);
        s[i] = 1.8f * lp * (0.7f + 0.3f * std::sin(kTau * 23.0f * t)) * Envelope(t, 0.01f, 0.12f);
    }
    return Finish("molotov_fire_out", std::move(s));
}

// A short hollow pop: an early burst of the cluster.
std::shared_ptr<engine::AudioClip> ClusterPop() {
    auto s = Buffer(0.18f);
    Noise n(0xC105u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.6f * std::sin(kTau * (420.0f - 900.0f * t) * t) * Envelope(t, 0.001f, 0.04f) +
               0.3f * n.Next() * Envelope(t, 0.0005f, 0.015f);
    }
    return Finish("cluster_pop", std::move(s));
}

// A deep blast with a rattle of pieces after it.
std::shared_ptr<engine::AudioClip> ClusterBlast() {
    auto s = Buffer(1.0f);
    Noise n(0xB1A5u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.06f * (n.Next() - lp);
        const float boom =
            2.6f * lp * Envelope(t, 0.002f, 0.3f) +
            0.5f * std::sin(kTau * (70.0f - 30.0f * t) * t) * Envelope(t, 0.002f, 0.25f);
        const float rattle = t > 0.15f ? 0.2f * n.Next() * Envelope(t - 0.15f, 0.01f, 0.08f) *
                                             (0.5f + 0.5f * std::sin(kTau * 31.0f * t))
                                       : 0.0f;
        s[i] = boom + rattle;
    }
    return Finish("cluster_blast", std::move(s));
}

// A sharp, short crack.
std::shared_ptr<engine::AudioClip> SmallGrenadeBlast() {
    auto s = Buffer(0.4f);
    Noise n(0x5A11u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.15f * (n.Next() - lp);
        s[i] =
            1.8f * lp * Envelope(t, 0.001f, 0.09f) + 0.4f * n.Next() * Envelope(t, 0.0005f, 0.01f);
    }
    return Finish("small_grenade_blast", std::move(s));
}

// A pop and a long hiss of gas escaping.
std::shared_ptr<engine::AudioClip> TearGasHiss() {
    auto s = Buffer(1.4f);
    Noise n(0x7EA6u);
    float hp = 0.0f, prev = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float w = n.Next();
        hp = 0.95f * (hp + w - prev);
        prev = w;
        const float hiss = 0.35f * hp * std::min(1.0f, t / 0.05f) * std::exp(-t / 0.7f);
        s[i] = hiss + 0.5f * std::sin(kTau * 240.0f * t) * Envelope(t, 0.001f, 0.02f);
    }
    return Finish("tear_gas_hiss", std::move(s));
}

// A very loud, bright bang with a ringing tail.
std::shared_ptr<engine::AudioClip> FlashBangBang() {
    auto s = Buffer(1.2f);
    Noise n(0xF1A5u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float w = n.Next();
        lp += 0.3f * (w - lp);
        s[i] = 1.6f * lp * Envelope(t, 0.0005f, 0.12f) +
               0.12f * std::sin(kTau * 3500.0f * t) * Envelope(t, 0.01f, 0.6f);
    }
    return Finish("flash_bang", std::move(s));
}

// Two clear bell tones.
std::shared_ptr<engine::AudioClip> HolyWaterChime() {
    auto s = Buffer(1.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = 0.4f * std::sin(kTau * 1046.5f * t) * Envelope(t, 0.003f, 0.4f) +
               0.3f * std::sin(kTau * 1568.0f * t) * Envelope(t, 0.003f, 0.3f);
    }
    return Finish("holy_water_chime", std::move(s));
}

// Water splashing.
std::shared_ptr<engine::AudioClip> HolyWaterSplash() {
    auto s = Buffer(0.5f);
    Noise n(0x5B1Au);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.3f * (n.Next() - lp);
        s[i] = 0.9f * lp * Envelope(t, 0.005f, 0.12f) *
               (0.6f + 0.4f * std::sin(kTau * (600.0f + 900.0f * t) * t));
    }
    return Finish("holy_water_splash", std::move(s));
}

// A woody knock and a wet split.
std::shared_ptr<engine::AudioClip> CoconutCrack() {
    auto s = Buffer(0.35f);
    Noise n(0xC0C0u);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.25f * (n.Next() - lp);
        s[i] = 0.7f * std::sin(kTau * 330.0f * t) * Envelope(t, 0.0008f, 0.03f) +
               0.9f * lp * (t > 0.02f ? Envelope(t - 0.02f, 0.004f, 0.07f) : 0.0f);
    }
    return Finish("coconut_crack", std::move(s));
}

// Plastic tearing and rubbish clattering out.
std::shared_ptr<engine::AudioClip> TrashBagBurst() {
    auto s = Buffer(0.6f);
    Noise n(0x7A5Bu);
    float hp = 0.0f, prev = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float w = n.Next();
        hp = 0.7f * (hp + w - prev);
        prev = w;
        const float tear = 0.6f * hp * Envelope(t, 0.002f, 0.06f);
        const float clatter =
            t > 0.08f
                ? 0.35f * std::sin(kTau * (900.0f + 400.0f * std::sin(kTau * 13.0f * t)) * t) *
                      Envelope(std::fmod(t - 0.08f, 0.09f), 0.001f, 0.02f) *
                      std::exp(-(t - 0.08f) / 0.25f)
                : 0.0f;
        s[i] = tear + clatter;
    }
    return Finish("trash_bag_burst", std::move(s));
}

}  // namespace

std::vector<Recipe> GrenadeSoundRecipes() {
    return {{"molotov_shatter", MolotovShatter},
            {"molotov_fire_out", MolotovFireOut},
            {"cluster_pop", ClusterPop},
            {"cluster_blast", ClusterBlast},
            {"small_grenade_blast", SmallGrenadeBlast},
            {"tear_gas_hiss", TearGasHiss},
            {"flash_bang", FlashBangBang},
            {"holy_water_chime", HolyWaterChime},
            {"holy_water_splash", HolyWaterSplash},
            {"coconut_crack", CoconutCrack},
            {"trash_bag_burst", TrashBagBurst}};
}

}  // namespace soundgen
