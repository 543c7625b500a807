// The motorbike's sounds: its two-stroke engine's loop (a high rasp that
// joins itself), the engine dropping to idle, the driver's horn, the bump of
// a landing, the crash of the wreck and the nuclear bomb's long roar.

#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

// A rasping two-stroke at `hz`: a pulse with its harmonics and a little noise.
float Rasp(float t, float hz, Noise& n) {
    const float phase = std::fmod(hz * t, 1.0f);
    const float pulse = phase < 0.3f ? 1.0f : -0.4f;
    return 0.45f * pulse + 0.25f * std::sin(kTau * 2.0f * hz * t) + 0.1f * n.Next();
}

std::shared_ptr<engine::AudioClip> EngineLoop() {
    // Whole cycles of the engine and of its wobble, so the loop joins itself.
    const float seconds = 0.5f;
    auto s = Buffer(seconds);
    Noise n(2201);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float wobble = 1.0f + 0.04f * std::sin(kTau * 4.0f * t);
        s[i] = Rasp(t, 110.0f, n) * wobble;
    }
    return FinishLoop("motorbike_engine", std::move(s), 0.6f);
}

std::shared_ptr<engine::AudioClip> Settle() {
    auto s = Buffer(0.45f);
    Noise n(2202);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = Rasp(t, 110.0f - 90.0f * t, n) * Envelope(t, 0.005f, 0.2f);
    }
    return Finish("motorbike_settle", std::move(s), 0.5f);
}

std::shared_ptr<engine::AudioClip> Hoot() {
    // Two reedy tones a minor third apart, held.
    auto s = Buffer(0.5f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        const float a = std::sin(kTau * 440.0f * t) + 0.4f * std::sin(kTau * 880.0f * t);
        const float b = std::sin(kTau * 523.0f * t) + 0.4f * std::sin(kTau * 1046.0f * t);
        const float gate = t < 0.45f ? std::min(1.0f, t / 0.01f) : (0.5f - t) / 0.05f;
        s[i] = 0.5f * (a + b) * gate;
    }
    return Finish("motorbike_hoot", std::move(s), 0.7f);
}

std::shared_ptr<engine::AudioClip> Land() {
    auto s = Buffer(0.25f);
    Noise n(2203);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        s[i] = (0.6f * std::sin(kTau * (90.0f - 120.0f * t) * t) + 0.4f * n.Next()) *
               Envelope(t, 0.002f, 0.06f);
    }
    return Finish("motorbike_land", std::move(s), 0.7f);
}

std::shared_ptr<engine::AudioClip> Crash() {
    // A bang, then metal scraping and bits falling.
    auto s = Buffer(0.9f);
    Noise n(2204);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.2f * (n.Next() - lp);
        const float bang = 2.5f * lp * Envelope(t, 0.001f, 0.12f);
        const float scrape = 0.3f *
                             std::sin(kTau * (1400.0f + 300.0f * std::sin(kTau * 9.0f * t)) * t) *
                             Envelope(t, 0.05f, 0.3f);
        const float bits =
            (std::fmod(t * 13.0f, 1.0f) < 0.05f ? 0.5f * n.Next() : 0.0f) * Envelope(t, 0.1f, 0.4f);
        s[i] = bang + scrape + bits;
    }
    return Finish("motorbike_crash", std::move(s));
}

std::shared_ptr<engine::AudioClip> NuclearBlast() {
    // A deep crack, then a long falling roar.
    auto s = Buffer(2.5f);
    Noise n(2205);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.04f * (n.Next() - lp);
        const float crack = n.Next() * Envelope(t, 0.001f, 0.05f);
        const float boom = std::sin(kTau * (45.0f - 12.0f * t) * t) * Envelope(t, 0.01f, 0.9f);
        s[i] = 0.6f * crack + 0.8f * boom + 5.0f * lp * Envelope(t, 0.2f, 1.0f);
    }
    return Finish("nuclear_blast", std::move(s));
}

}  // namespace

std::vector<Recipe> MotorBikeSoundRecipes() {
    return {{"motorbike_engine", EngineLoop}, {"motorbike_settle", Settle},
            {"motorbike_hoot", Hoot},         {"motorbike_land", Land},
            {"motorbike_crash", Crash},       {"nuclear_blast", NuclearBlast}};
}

}  // namespace soundgen
