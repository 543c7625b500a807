#pragma once
// The game's first sound effects, synthesised from noise, tones and envelopes.
// Every sound comes from fixed seeds and integer noise, so each build writes the
// same samples.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace soundgen {

constexpr int kRate = 22050;

struct Recipe {
    std::string name;
    std::function<std::shared_ptr<engine::AudioClip>()> make;
};

// Every sound: the first effects (shot, explosion, jump, hurt, pickup, click),
// then the effect, music, ambience, announcer, unit and menu sets.
const std::vector<Recipe>& Recipes();
std::vector<Recipe> EffectRecipes();        // effect_sounds.cpp
std::vector<Recipe> MusicRecipes();         // music.cpp
std::vector<Recipe> AmbienceRecipes();      // ambience.cpp
std::vector<Recipe> VoiceRecipes();         // voice.cpp
std::vector<Recipe> UnitSoundRecipes();     // unit_sounds.cpp
std::vector<Recipe> VillageSoundRecipes();  // village_sounds.cpp
std::vector<Recipe> MenuSoundRecipes();     // menu_sounds.cpp
std::vector<Recipe> SoldierSoundRecipes();  // soldier_sounds.cpp
std::vector<Recipe> TrapSoundRecipes();     // trap_sounds.cpp
std::vector<Recipe> OilSoundRecipes();      // oil_sounds.cpp
std::vector<Recipe> StormSoundRecipes();    // storm_sounds.cpp
std::vector<Recipe> WeatherSoundRecipes();  // weather_sounds.cpp
std::vector<Recipe> DoorSoundRecipes();     // door_sounds.cpp
std::vector<Recipe> HeroSoundRecipes();     // hero_sounds.cpp

// The flex powers', hero perks' and drones' sounds (flex_perk_sounds.cpp).
std::vector<Recipe> FlexPerkSoundRecipes();
std::vector<Recipe> LauncherSoundRecipes();  // launcher_sounds.cpp
std::vector<Recipe> PocketSoundRecipes();    // pocket_sounds.cpp
std::vector<Recipe> GrenadeSoundRecipes();   // grenade_sounds.cpp
std::vector<Recipe> SatchelSoundRecipes();   // satchel_sounds.cpp
std::vector<Recipe> HellSoundRecipes();      // hell_sounds.cpp
std::vector<Recipe> TimeHeroSoundRecipes();  // time_heroes_sounds.cpp
std::vector<Recipe> VillagerSoundRecipes();  // villager_sounds.cpp
std::vector<Recipe> RocketSoundRecipes();    // rocket_sounds.cpp
std::vector<Recipe> BulletSoundRecipes();    // bullet_sounds.cpp
std::vector<Recipe> WarlockSoundRecipes();   // warlock_sounds.cpp
std::vector<Recipe> ChainSoundRecipes();     // chain_sounds.cpp
std::vector<Recipe> SmallFxSoundRecipes();   // small_fx_sounds.cpp
std::vector<Recipe> PoisonedVoiceRecipes();  // poisoned_voices.cpp
std::vector<Recipe> CityPropSoundRecipes();  // city_prop_sounds.cpp
std::vector<Recipe> NatureSoundRecipes();    // nature_sounds.cpp
std::vector<Recipe> LaserSoundRecipes();     // laser_sounds.cpp
// The chakram's and the boomerang's (ring_weapon_sounds.cpp).
std::vector<Recipe> RingWeaponSoundRecipes();

// The thrown blades' and the flare's sounds (thrown_weapon_sounds.cpp).
std::vector<Recipe> ThrownWeaponSoundRecipes();
std::vector<Recipe> FistHeroSoundRecipes();  // fist_heroes_sounds.cpp
std::vector<Recipe> AlienSoundRecipes();     // alien_sounds.cpp
// The mosquito's and the lost soul's (alien_flyer_sounds.cpp).
std::vector<Recipe> AlienFlyerSoundRecipes();
// The alien ground's bursts and flesh (alien_ground_sounds.cpp).
std::vector<Recipe> AlienGroundSoundRecipes();
std::vector<Recipe> WaterSoundRecipes();  // water_sounds.cpp

// The tank's engine, tracks and weapons (ground_vehicle_sounds.cpp).
std::vector<Recipe> GroundVehicleSoundRecipes();
// The alien brute's and the melter's (alien_heavy_sounds.cpp).
std::vector<Recipe> AlienHeavySoundRecipes();
// The trucks' engines, drops, gun and bed (truck_sounds.cpp).
std::vector<Recipe> TruckSoundRecipes();
// The motorbike's engine, horn, landing, crash and bomb (motorbike_sounds.cpp).
std::vector<Recipe> MotorBikeSoundRecipes();
// The walking mech's walk, turn, jets, stomp and weapons (mech_sounds.cpp).
std::vector<Recipe> MechSoundRecipes();
std::vector<Recipe> AirVehicleSoundRecipes();
// The airship's, the fixed gun's and the leaf cover's (blimp_sounds.cpp).
std::vector<Recipe> BlimpSoundRecipes();
// The alien traps' snap, suck, rumble and the nest's pop (alien_trap_sounds.cpp).
std::vector<Recipe> AlienTrapSoundRecipes();
// The giant tank's and the drill carrier's (big_guns_sounds.cpp).
std::vector<Recipe> BigGunsSoundRecipes();
// The clone pod's throw (clone_pod_sounds.cpp).
std::vector<Recipe> ClonePodSoundRecipes();
std::vector<Recipe> ShoreBirdSoundRecipes();  // shore_bird_sounds.cpp
// The spit ball's burst, the slime drops' pops and the egg's drip (slime_shot_sounds.cpp).
std::vector<Recipe> SlimeShotSoundRecipes();
std::vector<Recipe> MammothKopterSoundRecipes();
std::vector<Recipe> TrapVillageSoundRecipes();  // trap_village_sounds.cpp
std::vector<Recipe> GridBlastSoundRecipes();    // grid_blast_sounds.cpp
std::vector<Recipe> SlowTimeSoundRecipes();     // slow_time_sounds.cpp
std::vector<Recipe> UnitGearSoundRecipes();     // unit_gear_sounds.cpp

// The pieces every recipe is made of.
constexpr float kTau = 6.2831855f;

// xorshift32: white noise in [-1, 1] from a fixed seed.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

  private:
    std::uint32_t state_;
};

std::vector<float> Buffer(float seconds);
float T(std::size_t i);
// Attack then exponential decay.
float Envelope(float t, float attack, float decay);
// Normalised to 0.9 peak (or to `peak`), the last 5 ms faded.
std::shared_ptr<engine::AudioClip> Finish(const std::string& name, std::vector<float> s,
                                          float peak = 0.9f);
// One syllable of a spoken line.
struct Syllable {
    char consonant;  // 's' hiss, 'k' burst, 'w' glide, 'n' hum, ' ' none
    float f1, f2;    // vowel resonances in Hz
    float pitch;     // voice pitch at the start; it falls a little over the syllable
    float seconds;
};
// A buzzing voice through two vowel resonances, one syllable after another
// (voice.cpp).
std::shared_ptr<engine::AudioClip> Phrase(const std::string& name, std::vector<Syllable> syllables,
                                          std::uint32_t seed);
// The recipe of a spoken line made by `Phrase`.
Recipe SpokenLine(std::string name, std::vector<Syllable> syllables, std::uint32_t seed);
// The resonances of the vowels, in Hz: "ee", "oo", "uh", "oh", "ah", "eh".
constexpr float kEE1 = 280, kEE2 = 2250, kOO1 = 310, kOO2 = 870, kUH1 = 640, kUH2 = 1190,
                kOH1 = 500, kOH2 = 900, kAH1 = 750, kAH2 = 1200, kEH1 = 530, kEH2 = 1840;
// A loop: normalised without the end fade, so it joins itself without a gap.
std::shared_ptr<engine::AudioClip> FinishLoop(const std::string& name, std::vector<float> s,
                                              float peak = 0.8f);

}  // namespace soundgen
