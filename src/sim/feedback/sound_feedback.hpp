#pragma once
// What the simulation asks the sound to play: a unit's clips at its place, the
// announcer's lines, the level's music and the tubes' squelches. Every function does nothing until
// the sound installs its sink (view/effects/sound/sound_player_feedback.hpp). A sound is local to
// each peer: nothing here feeds back into the world, except that the simulation asks whether
// anything is heard before it draws a sound's pitch from the looks' stream, so a run with no sound
// draws as it always did.

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "feedback/feedback_sink.hpp"
#include "feedback/sound_holders.hpp"

namespace engine {
class AudioSource;
}

class SoundFeedback : public FeedbackSink<SoundFeedback> {
  public:
    using V3 = engine::Vector3;
    // The default sink plays nothing, so it names parameters it never reads.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

    // Whether the level has a sound player to hear anything at all.
    virtual bool HasPlayer() {
        return false;
    }
    // A random clip of a set, or one clip, played at a place in the world.
    virtual engine::AudioSource* PlaySoundEffectAt(const ClipArray& clips, float volume,
                                                   V3 position, float pitch = 1.0f,
                                                   bool bypassReverb = true,
                                                   bool bypassEffects = false,
                                                   bool neverPool = false, float delay = 0.0f) {
        return nullptr;
    }
    virtual engine::AudioSource* PlaySoundEffectAt(const AudioClipRef& clip, float volume,
                                                   V3 position, float pitch = 1.0f,
                                                   bool bypassReverb = true,
                                                   bool bypassEffects = false,
                                                   bool neverPool = false, float delay = 0.0f) {
        return nullptr;
    }
    // One of the sound bundle's clips, by name, played at a place.
    virtual void PlayNamedClipAt(const std::string& name, float volume, V3 position,
                                 float pitch = 1.0f) {}
    // A random clip of a set, heard everywhere (at most one such a frame).
    virtual void PlaySoundEffectSpecial(const ClipArray& clips, float volume) {}
    // A random clip of a set on the announcer's voice.
    virtual void PlayAnnouncer(const ClipArray& clips, float volume, float pitch, float delay) {}

    // ---- the announcer ----
    // Whether the level has an announcer.
    virtual bool HasAnnouncer() {
        return false;
    }
    // The countdown: 3, 2, 1, then go.
    virtual void AnnounceCount(int count, float volume, float pitch) {}
    virtual void AnnounceGo(float volume, float pitch, float delay) {}
    virtual void AnnounceEncouragement() {}
    // A countdown that starts drops a go line still waiting to be called.
    virtual void CancelCurrentDelayedGo() {}
    // The cheer of a campaign level won after many failed attempts.
    virtual void AnnounceCelebration() {}
    virtual void SatanLaugh(float volume, float pitch, float delay) {}
    // The words of the announcer's last call ("GO!", "LET'S GO!", ...), empty
    // when none was made.
    virtual std::string CurrentAnnouncement() {
        return {};
    }

    // ---- the music ----
    // Switches to a boss's fight music, or to an ominous pulse (the level's kinds by number).
    virtual void BossFightMusic(int bossMusicType) {}
    virtual void BossPulse(int bossPulseType, bool fadeIn) {}
    virtual void FadeInMusic() {}
    virtual void FadeInLevelMusic() {}
    virtual void FadeOutMusic() {}
    // The death clip once on the music, at the music's volume (a deathmatch
    // is won).
    virtual void DeathMusic() {}

    // ---- the tubes ----
    // Something carried through an alien tube moved on a cell: one squelch of
    // the level's tube looper, from the city pipes' set when `cityClips`.
    virtual void TubeStepSound(bool cityClips) {}

    // ---- the whole mix ----
    // Every sound's pitch (1: normal; slow motion lowers it).
    virtual void SetGlobalPitch(float pitch) {}
    // The whole mix muffled for a moment by `m` (a heavy blast at `position`;
    // the farther from the listener, the less).
    virtual void SuddenLowPass(float m, V3 position) {}
    // The whole mix muffled by `m` for `duration` seconds, then let back (a
    // laser beam coming on).
    virtual void LowPassFilter(float m, float duration) {}
#pragma GCC diagnostic pop
};
