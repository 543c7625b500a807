#pragma once
// The sound player: one scene object that plays every sound effect of the level
// from a bank of 64 reusable one-shot sources, with its own distance fall-off and
// pan worked out once when a sound starts, a global pitch that slow motion bends
// and a low-pass filter that muffles everything after a nearby blast. It also
// plays the level's music (two layers that follow the fighting, boss tracks,
// stings, the defeat track) and the ambient loops (sound_music.cpp, sound_ambience.cpp).
//
// It stands where the camera is (the camera moves it), with the scene's listener
// and the muffling filter on its own object. Every peer plays the sounds of the
// events it simulates; nothing here goes over the network.

#include <memory>
#include <vector>

#include "effects/sound/sound_holders.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "map/level_kinds.hpp"

enum class BossMusicType : int {
    Default = 0,
    Jungle = 1,
    Forest = 4,
    Charlie = 5,
    Delta = 6,
    Alien = 10,
    Hell = 20,
    Final = 25,
    Desert = 30
};

enum class BossPulseType : int {
    Soldier = 0,
    Mech = 1,
    Helicockter = 2,
    Tank = 3,
    Miltary = 4,
    Machine = 5,
    BattleStation = 6,
    War = 7,
    Alien = 8,
    Hell = 9,
    SatanicChant = 10,
    StarSpangledBanner = 11,
    AlienCreepy = 12,
    ChasedInHell = 13,
    VictorySting = 14,
    ShopMusicElevatorJingle = 15,
    MuscleTemple = 16
};

// One pooled source: parked in the bank, lent to a sound, and back after it ends.
class ReusableOneShotSound : public engine::Behaviour {
    KAVOX_COMPONENT(ReusableOneShotSound, engine::Behaviour)

  public:
    ReusableOneShotSound() = default;
    engine::Ref<engine::AudioSource> Source;

    // Back to the bank after `time` seconds of game time.
    void DestroyAfter(float time);
    void Repool();

    void Awake() override;
};

class Sound : public engine::Behaviour {
    KAVOX_COMPONENT(Sound, engine::Behaviour)

  public:
    static constexpr int OneShotPoolSize = 64;
    using Clip = AudioClipRef;

    Sound() = default;
    Sound(const Sound&) = default;

    // ---- template data ----
    bool playAutomatically = true;
    bool isInMenuScreen = false;
    float playDelay = 0.0f;
    Clip musicClip;
    Clip bossFightClipJungle, bossVictoryClipJungle, bossFightClipForest, bossVictoryClipForest,
        bossFightClipAlien, bossVictoryClipAlien, bossFightClipHell, bossVictoryClipHell,
        bossFightClipFinal, bossFightClipCharlie, bossVictoryClipCharlie, bossFightClipDelta,
        bossVictoryClipDelta, bossFightClipDesert, bossVictoryClipDesert;
    Clip vekdownMusic, deathClip, victorySting;
    Clip lowOriginalMusicClip, highOriginalMusicClip, lowJungleBlueSkyClip, highJungleBlueSkyClip,
        lowJungleRedSkyClip, highJungleRedSkyClip, lowHellClip, highHellClip, lowFactoryClip,
        highFactoryClip, lowAlienClip, highAlienClip, lowDesertClip, highDesertClip;
    Clip lowIntensityMusicClip, highIntensityMusicClip;
    float musicVolumeCaseSpecificMultiplier = 1.0f;
    Clip bossPulseKarsk, bossPulseGoliath, bossPulseHelicockter, bossPulseMammoth, bossPulseSatan,
        bossPulseTerrorkockter, bossPulseSuperSatan, bossPulseElevator, bossPulseSwissArmy,
        bossPulseHeavy, bossPulseAlien, starSpangledBanner, bossPulseAlienEpic, bossPulseChaseHell,
        bossPulseMuscleTemple, shopMusicElevatorJingle;
    Clip resurrectHoly, giveHalo;
    ClipArray chainJangles;
    Clip chainSnap;
    bool playingBossPulse = false, playingMusicLoud = false;
    float alertnessCounter = 0.0f;
    bool isVictoryStingPlaying = false;
    Clip achievementSoundClip, zandrelBombardmentSiren;
    engine::Ref<SoundHolderAmbient> soundholderAmbientCity, soundholderAmbientJungle,
        soundholderAmbientRainy, soundholderAmbientHeavyRain, soundholderAmbientCave,
        soundholderAmbientCaveAlien, soundholderAmbientHell, soundholderAmbientHellFirey,
        soundholderAmbientJungleBurning, soundholderAmbientDesert;
    engine::Ref<SoundHolderAmbient> soundHolderAmbient;
    float ambienceStartDelay = 0.1f;
    float dippingMusicVolumeM = 1.0f;
    engine::Ref<engine::AudioSource> music, highIntensityMusic, lowIntensityMusic,
        ambientBackground, ambientEffects;
    float ambienceVolume = 0.6f;
    bool useMusicIntensity = false;
    float currentIntensityMusicVolume = 0.13f;
    float highIntensityTime = 1.2f;
    bool playingIntensityIntro = false;
    bool hasPlayedExplosionSound = false, hasPlayedEffectSound = false,
         hasPlayedCreatureSound = false, hasPlayedHeroSound = false, hasPlayedSpeechSound = false,
         hasPlayedChargeSound = false;
    float musicDimTime = 0.0f;
    float wordTime = 0.4f;
    float musicStartTime = 0.0f;
    float overrideVolumeLevel = -1.0f;
    bool fadingOutMusic = false, fadingInMusic = false;
    float fadeSpeed = 0.1f;
    bool playingAmbient = false;
    std::vector<engine::Ref<ReusableOneShotSound>> _oneShotBank;
    float ambientEffectDelay = 0.0f;
    engine::Ref<engine::AudioLowPassFilter> audioLowPass;
    float lowPassFreqTarget = 10000.0f;
    float lowPassFreqCurrent = 10000.0f;
    float lowPassFreqLoss = 0.0f;
    bool lowPassFading = false;
    float lowPassFrequencyJitterDampening = 12.0f;
    float desiredPitch = 1.0f;
    float currentPitch = 1.0f;
    bool shiftingPitch = false;
    float lowPassTimeOut = 0.0f;
    float lowPassM = 1.0f;
    bool useSuddenLowPass = true;
    float lowPassMinRange = 160.0f;
    float lowPassMaxRange = 300.0f;

    // ---- the player ----
    static Sound* GetInstance();
    // Music is switched on (F2 switches it); true by default.
    static bool musicOn();
    static void SetMusicOn(bool on);
    // The single-track fade the intro uses; stays on for the rest of the scene.
    static bool fading();
    static void SetFading(bool on);

    // The one core operation. Null when the sound was dropped (no free source).
    engine::AudioSource* PlayAudioClip(const Clip& clip, engine::Vector3 position, float volume,
                                       float pitch, bool bypassReverb, bool bypassEffects,
                                       float delay, bool announcerSound, bool neverPool);
    // Positioned one-shots; refused once a two-dimensional effect sound played this frame.
    engine::AudioSource* PlaySoundEffectAt(const Clip& clip, float v, engine::Vector3 pos,
                                           float pitch = 1.0f, bool bypassReverb = true,
                                           bool bypassEffects = false, bool neverPool = false,
                                           float delay = 0.0f);
    engine::AudioSource* PlaySoundEffectAt(const ClipArray& clips, float v, engine::Vector3 pos,
                                           float pitch = 1.0f, bool bypassReverb = true,
                                           bool bypassEffects = false, bool neverPool = false,
                                           float delay = 0.0f);
    // Two-dimensional effect sounds at the player: at most one a frame.
    void PlaySoundEffect(const Clip& clip, float v, float p = 1.0f);
    void PlaySoundEffect(const ClipArray& clips, float v, float p = 1.0f);
    // Not limited, sets no flag.
    void PlaySoundEffectSpecial(const Clip& clip, float v);
    // A random element, then exactly as PlaySoundEffect (limited).
    void PlaySoundEffectSpecial(const ClipArray& clips, float v);
    // Announcer lines: two-dimensional, on objects of their own that survive scene loads.
    engine::AudioSource* PlayAnnouncer(const Clip& clip, float v, float pitch, float delay);
    engine::AudioSource* PlayAnnouncer(const ClipArray& clips, float v, float pitch, float delay);

    ReusableOneShotSound* GetPoolClip();
    static void Repool(ReusableOneShotSound& sound);
    int BankCount() const { return static_cast<int>(_oneShotBank.size()); }

    static void SetPosition(engine::Vector3 position);
    static void SetPitch(float p);
    static void SetPitchNearInstant(float p);
    static void LowPassFilter(float m, float duration);
    static void SuddenLowPass(float m);
    static void SuddenLowPass(float m, engine::Vector3 pos);
    void RunLowPassFilter(float m);
    static void DisableLowPass();
    static void Pause();
    static void Resume();

    // ---- music and ambience (sound_music.cpp, sound_ambience.cpp) ----
    // The music volume option is above 0.01.
    static bool MusicEnabled();
    void PlayMusic();
    void SetMusicVolume(float val);
    void PlayBossFightMusic(BossMusicType bossMusicType);
    void PlayBossPulse(BossPulseType type, bool fadeIn);
    void PlayMainMusic();
    static void PlayDeathMusic();
    static void PlayVictorySting();
    static bool IsVictoryStingPlaying();
    void FadeInMusic();
    void FadeInLevelMusic();
    void FadeOutMusic();
    void FadeMusic();
    void Dimmusic(float p) { musicDimTime = p; }
    void StartDippingMusicVolume(float m) { dippingMusicVolumeM = m; }
    void StopDippingMusicVolume() { dippingMusicVolumeM = 1.0f; }
    void SwitchAmbienceTo(AmbienceType type);
    void PlayAutomaticAmbient();
    void StopAmbience();
    void StopRainAmbience();
    void CheckInitialAmbience();
    void PlayAmbientSource();
    void SetAmbientToJungle();
    void SetAmbientToCity();
    void SetAmbientToBurningJungle();
    void SetAmbientToCave();
    void SetAmbientToAlienCave();
    void SetAmbientToHell();
    void SetAmbientToLightRain();
    void SetAmbientToHeavyRain();
    void SetAmbientToHellFirey();
    void SetAmbientToDesert();
    Clip GetVictorySting();
    float GetBossMusicVolumeM(const Clip& clip);
    void SetBossMusicVolume();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void RunPitch();
    void RunLowPassFade();
    void RunAmbience();
    void RunAutomaticStart();
    void RunMusicToggleKey();
    void RunLayeredMusic();
    void RunSingleTrackMusic();
    void RunVictoryStingCheck();
    void PlayVictoryStingNow();
    void SetAmbientTo(const engine::Ref<SoundHolderAmbient>& holder);
    // The music volume option.
    static float Option();
};
