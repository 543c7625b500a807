#pragma once
// The clip sets of ambiences, by role (a unit's own voice, a hero's voice lines
// and footsteps are the simulation's: feedback/sound_holders.hpp); the code that
// plays a role picks its array and hands it to the sound player, which plays a
// random element. Holders hold no logic. Four small components play sounds of
// their own: a looping source whose volume follows the nearest hero, a
// scene-wide squelch player of at most three voices, a source that starts
// part-way into its clip, and a random clip played through the sound player
// when an object is made.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "feedback/sound_holders.hpp"

class SoundHolderAmbient : public engine::Behaviour {
    KAVOX_COMPONENT(SoundHolderAmbient, engine::Behaviour)

  public:
    SoundHolderAmbient() = default;
    // The first element is the loop that plays.
    ClipArray background;
    // One-off sounds played at random over it.
    ClipArray effects;
};

// A looping source whose volume falls with the distance to the nearest hero.
class SpatialSound : public engine::Behaviour {
    KAVOX_COMPONENT(SpatialSound, engine::Behaviour)

  public:
    SpatialSound() = default;
    AudioClipRef sound;
    engine::Ref<engine::AudioSource> SoundSource;
    float maxDistance = 128.0f;
    float volume = 1.0f;
    bool autoPlay = false;

    void Play();
    void Start() override;
    void Update() override;
};

// Squelches of the tunnels, at most `maxSimultaneousClips` at once.
class SoundLooper : public engine::Behaviour {
    KAVOX_COMPONENT(SoundLooper, engine::Behaviour)

  public:
    SoundLooper() = default;
    static SoundLooper* instance();
    ClipArray clips, cityAssMouthClips;
    int maxSimultaneousClips = 3;
    std::vector<engine::Ref<engine::AudioSource>> audioSources;

    void TryPlay(bool useCityClips);
    void Awake() override;
};

class SoundStartSkip : public engine::Behaviour {
    KAVOX_COMPONENT(SoundStartSkip, engine::Behaviour)

  public:
    SoundStartSkip() = default;
    float startTime = 0.0f;
    bool playOnStart = true;
    engine::Ref<engine::AudioSource> audioSource;
    void Start() override;
};

class PlaySoundOnAwake : public engine::Behaviour {
    KAVOX_COMPONENT(PlaySoundOnAwake, engine::Behaviour)

  public:
    PlaySoundOnAwake() = default;
    ClipArray sounds;
    float volume = 1.0f;
    float pitch = 1.0f;
    float ThreeDAmount = 1.0f;
    void Awake() override;
};

// Placed in a scene whose start must fade the music that plays out.
class FadeMusicOnStart : public engine::Behaviour {
    KAVOX_COMPONENT(FadeMusicOnStart, engine::Behaviour)

  public:
    FadeMusicOnStart() = default;
    void Start() override;
};
