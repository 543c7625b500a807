#pragma once
// The sound's side of the simulation's sound feedback: every call goes to the
// level's sound player, announcer and tube looper, and does nothing without them. Installed
// on its engine when a sound player or an announcer wakes; it keeps no state, so
// it may stay installed after they are gone.

#include "feedback/sound_feedback.hpp"

class SoundPlayerFeedback final : public SoundFeedback {
  public:
    // The one sink of the sound; it keeps no state, so every engine shares it.
    static SoundPlayerFeedback& Shared();

    bool HasPlayer() override;
    engine::AudioSource* PlaySoundEffectAt(const ClipArray& clips, float volume,
                                           engine::Vector3 position, float pitch, bool bypassReverb,
                                           bool bypassEffects, bool neverPool,
                                           float delay) override;
    engine::AudioSource* PlaySoundEffectAt(const AudioClipRef& clip, float volume,
                                           engine::Vector3 position, float pitch, bool bypassReverb,
                                           bool bypassEffects, bool neverPool,
                                           float delay) override;
    void PlayNamedClipAt(const std::string& name, float volume, engine::Vector3 position,
                         float pitch) override;
    void PlaySoundEffectSpecial(const ClipArray& clips, float volume) override;
    void PlayAnnouncer(const ClipArray& clips, float volume, float pitch, float delay) override;

    bool HasAnnouncer() override;
    void AnnounceCount(int count, float volume, float pitch) override;
    void AnnounceGo(float volume, float pitch, float delay) override;
    void AnnounceEncouragement() override;
    void CancelCurrentDelayedGo() override;
    void AnnounceCelebration() override;
    void SatanLaugh(float volume, float pitch, float delay) override;
    std::string CurrentAnnouncement() override;

    void BossFightMusic(int bossMusicType) override;
    void BossPulse(int bossPulseType, bool fadeIn) override;
    void FadeInMusic() override;
    void FadeInLevelMusic() override;
    void FadeOutMusic() override;
    void DeathMusic() override;
    void TubeStepSound(bool cityClips) override;
    void SetGlobalPitch(float pitch) override;
    void SuddenLowPass(float m, engine::Vector3 position) override;
    void LowPassFilter(float m, float duration) override;
};
