/*
 * Renders sounds sample by sample as floats and gathers the recipes of every set into one list. A
 * recipe sizes its samples with Buffer, fills them using T(i) as the time in seconds and Envelope
 * for the volume, then hands them to Finish, or to FinishLoop for a loop, which scales them and
 * moves them into a clip. The raw mix may therefore go past 1. Filter and phase state lives in
 * each recipe's locals and its noise starts from a fixed seed, so recipes can run in any order
 * with the same result.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace soundgen {

// The samples start at zero and a fractional count is cut off: 0.25 s gives 5512 samples, not
// 5512.5.
std::vector<float> Buffer(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kRate));
}
float T(std::size_t i) {
    return static_cast<float>(i) / kRate;
}
// Climbs in a straight line from 0 to 1 over `attack` seconds, then falls by a factor of e every
// `decay` seconds. `decay` is thus a time constant, not a length: with 0.04 the level is about
// 0.37 at 40 ms after the attack and 0.14 at 80 ms.
float Envelope(float t, float attack, float decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

std::shared_ptr<engine::AudioClip> Finish(const std::string& name, std::vector<float> s,
                                          float peakLevel) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    // A silent or empty buffer has no peak to divide by and is left as it is. Otherwise one gain
    // fits all samples: a peak of 0.45 with a level of 0.9 doubles them.
    if (peak > 0.0f)
        for (float& v : s) v *= peakLevel / peak;
    // Fade the last 5 ms so no sound ends in a click.
    std::size_t fade = std::min<std::size_t>(s.size(), kRate / 200);
    // Counts back from the end: i = 0 silences the very last sample, and i = 109 keeps 109/110 of
    // its own. A buffer shorter than the 110 samples is faded over its whole length.
    for (std::size_t i = 0; i < fade; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return engine::AudioClip::Create(name, std::move(s), 1, kRate);
}

// Skips Finish's fade because it would leave a dip at every repeat. The recipe itself must make
// the end meet the start, as StormWind does with gusts that complete whole cycles in its 4 s.
std::shared_ptr<engine::AudioClip> FinishLoop(const std::string& name, std::vector<float> s,
                                              float peakLevel) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    if (peak > 0.0f)
        for (float& v : s) v *= peakLevel / peak;
    return engine::AudioClip::Create(name, std::move(s), 1, kRate);
}

namespace {

std::shared_ptr<engine::AudioClip> Shot() {
    auto s = Buffer(0.25f);
    Noise n(0x5107u);
    float lp = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = T(i);
        lp += 0.45f * (n.Next() - lp);
        // Adding up the phase step by step keeps the pitch at exactly the stated frequency while
        // it slides, here from 160 Hz down to 85 Hz at 0.25 s.
        phase += kTau * (160.0f - 300.0f * t) / kRate;
        s[i] =
            lp * Envelope(t, 0.001f, 0.04f) + 0.6f * std::sin(phase) * Envelope(t, 0.002f, 0.06f);
    }
    return Finish("shot", std::move(s));
}

std::shared_ptr<engine::AudioClip> Explosion() {
    auto s = Buffer(1.2f);
    Noise n(0xB00Du);
    float lp1 = 0.0f, lp2 = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = T(i);
        // Both filters share this factor, which falls from 0.27 towards 0.02; the smaller it is,
        // the less treble gets through.
        float k = 0.02f + 0.25f * std::exp(-t / 0.15f);  // bright crack settling into rumble
        lp1 += k * (n.Next() - lp1);
        lp2 += k * (lp1 - lp2);
        s[i] = lp2 * Envelope(t, 0.005f, 0.35f);
    }
    return Finish("explosion", std::move(s));
}

std::shared_ptr<engine::AudioClip> Jump() {
    auto s = Buffer(0.2f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = T(i);
        phase += kTau * (300.0f + 2000.0f * t) / kRate;
        // The sign of the sine gives a square wave in step with it, so the two blend at one pitch,
        // rising from 300 to 700 Hz.
        float square = std::sin(phase) >= 0.0f ? 0.5f : -0.5f;
        s[i] = (0.6f * square + 0.4f * std::sin(phase)) * Envelope(t, 0.005f, 0.08f);
    }
    return Finish("jump", std::move(s));
}

std::shared_ptr<engine::AudioClip> Hurt() {
    auto s = Buffer(0.3f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = T(i);
        // Falls from 500 to 200 Hz over the 0.3 s, with a 5% wobble 30 times a second.
        float hz = (500.0f - 1000.0f * t) * (1.0f + 0.05f * std::sin(kTau * 30.0f * t));
        phase += kTau * hz / kRate;
        // The fraction of the current cycle, 0 up to 1, stretched to -1 up to 1: a quarter of the
        // way through gives -0.5.
        float saw = 2.0f * (phase / kTau - std::floor(phase / kTau)) - 1.0f;
        s[i] = saw * Envelope(t, 0.004f, 0.12f);
    }
    return Finish("hurt", std::move(s));
}

std::shared_ptr<engine::AudioClip> Pickup() {
    auto s = Buffer(0.25f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = T(i);
        float hz = t < 0.08f ? 880.0f : 1320.0f;
        // Time since the current note began, so the envelope starts again from zero for the second
        // note.
        float local = t < 0.08f ? t : t - 0.08f;
        s[i] = std::sin(kTau * hz * t) * Envelope(local, 0.003f, 0.06f);
    }
    return Finish("pickup", std::move(s));
}

std::shared_ptr<engine::AudioClip> Click() {
    auto s = Buffer(0.03f);
    Noise n(0xC11Cu);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = T(i);
        s[i] =
            (0.7f * std::sin(kTau * 2000.0f * t) + 0.3f * n.Next()) * Envelope(t, 0.0005f, 0.004f);
    }
    return Finish("click", std::move(s));
}

}  // namespace

// The list is built on the first call and kept for the rest of the program, so the reference stays
// valid. Building it only stores functions; a sound is rendered when its `make` is called.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = [] {
        std::vector<Recipe> all = {
            {"shot", Shot}, {"explosion", Explosion}, {"jump", Jump},
            {"hurt", Hurt}, {"pickup", Pickup},       {"click", Click},
        };
        // Each set returns a fresh vector, so its entries can be moved out. They are appended in
        // the order written, with no check for names that occur twice.
        for (auto* more : {&EffectRecipes,        &MusicRecipes,        &AmbienceRecipes,
                           &VoiceRecipes,         &UnitSoundRecipes,    &MenuSoundRecipes,
                           &SoldierSoundRecipes,  &VillageSoundRecipes, &TrapSoundRecipes,
                           &OilSoundRecipes,      &StormSoundRecipes,   &WeatherSoundRecipes,
                           &DoorSoundRecipes,     &HeroSoundRecipes,    &FlexPerkSoundRecipes,
                           &LauncherSoundRecipes, &PocketSoundRecipes,  &GrenadeSoundRecipes,
                           &SatchelSoundRecipes,  &HellSoundRecipes,    &TimeHeroSoundRecipes,
                           &RocketSoundRecipes,   &BulletSoundRecipes,  &WarlockSoundRecipes})
            for (Recipe& r : more()) all.push_back(std::move(r));
        for (Recipe& r : VillagerSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : ChainSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : SmallFxSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : PoisonedVoiceRecipes()) all.push_back(std::move(r));
        for (Recipe& r : CityPropSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : NatureSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : LaserSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : ThrownWeaponSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : RingWeaponSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : FistHeroSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : AlienSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : AlienFlyerSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : AlienGroundSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : WaterSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : GroundVehicleSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : AlienHeavySoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : TruckSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : AirVehicleSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : BlimpSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : AlienTrapSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : MotorBikeSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : MechSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : BigGunsSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : ClonePodSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : ShoreBirdSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : SlimeShotSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : MammothKopterSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : TrapVillageSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : GridBlastSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : SlowTimeSoundRecipes()) all.push_back(std::move(r));
        for (Recipe& r : UnitGearSoundRecipes()) all.push_back(std::move(r));
        return all;
    }();
    return recipes;
}

}  // namespace soundgen
