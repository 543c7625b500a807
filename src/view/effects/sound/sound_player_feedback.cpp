/*
 * Passes the simulation's sound requests on to whatever plays sound at that moment. The player and
 * the tube looper are looked up anew on every call and never stored, so a request made before they
 * exist or after they are gone is dropped. Announcer requests and a few global effects go straight
 * to static functions. Boss tracks and pulses arrive as plain numbers and are turned into the
 * sound's own enums here.
 */
#include "effects/sound/sound_player_feedback.hpp"

#include "core/assets/generated_sounds.hpp"
#include "effects/sound/announcer.hpp"
#include "effects/sound/sound.hpp"
#include "effects/sound/sound_holders.hpp"

// Built on the first call and kept until the program ends, so the reference may be held for as
// long as the program runs.
SoundPlayerFeedback& SoundPlayerFeedback::Shared() {
    static SoundPlayerFeedback sink;
    return sink;
}

bool SoundPlayerFeedback::HasPlayer() {
    return Sound::GetInstance() != nullptr;
}

// Null without a player, so a caller that wants to adjust the source must test the result first.
engine::AudioSource* SoundPlayerFeedback::PlaySoundEffectAt(const ClipArray& clips, float volume,
                                                            engine::Vector3 position, float pitch,
                                                            bool bypassReverb, bool bypassEffects,
                                                            bool neverPool, float delay) {
    Sound* s = Sound::GetInstance();
    return s ? s->PlaySoundEffectAt(clips, volume, position, pitch, bypassReverb, bypassEffects,
                                    neverPool, delay)
             : nullptr;
}

engine::AudioSource* SoundPlayerFeedback::PlaySoundEffectAt(const AudioClipRef& clip, float volume,
                                                            engine::Vector3 position, float pitch,
                                                            bool bypassReverb, bool bypassEffects,
                                                            bool neverPool, float delay) {
    Sound* s = Sound::GetInstance();
    return s ? s->PlaySoundEffectAt(clip, volume, position, pitch, bypassReverb, bypassEffects,
                                    neverPool, delay)
             : nullptr;
}

void SoundPlayerFeedback::PlayNamedClipAt(const std::string& name, float volume,
                                          engine::Vector3 position, float pitch) {
    // Two conditions must hold: a player exists and the name gives a clip. Otherwise the request
    // is dropped without a sound.
    if (Sound* s = Sound::GetInstance())
        if (auto clip = generated_sounds::Clip(name))
            s->PlaySoundEffectAt(clip, volume, position, pitch);
}

void SoundPlayerFeedback::PlaySoundEffectSpecial(const ClipArray& clips, float volume) {
    if (Sound* s = Sound::GetInstance()) s->PlaySoundEffectSpecial(clips, volume);
}

void SoundPlayerFeedback::PlayAnnouncer(const ClipArray& clips, float volume, float pitch,
                                        float delay) {
    if (Sound* s = Sound::GetInstance()) s->PlayAnnouncer(clips, volume, pitch, delay);
}

// ---- the announcer ----

bool SoundPlayerFeedback::HasAnnouncer() {
    return Announcer::HasInstance();
}

void SoundPlayerFeedback::AnnounceCount(int count, float volume, float pitch) {
    // Only 3, 2 and 1 are spoken, so a countdown may pass its other numbers, such as 5 or 0,
    // without testing them.
    switch (count) {
        case 3:
            Announcer::Announce3(volume, pitch);
            break;
        case 2:
            Announcer::Announce2(volume, pitch);
            break;
        case 1:
            Announcer::Announce1(volume, pitch);
            break;
        default:
            break;
    }
}

void SoundPlayerFeedback::AnnounceGo(float volume, float pitch, float delay) {
    Announcer::AnnounceGo(volume, pitch, delay);
}

void SoundPlayerFeedback::AnnounceEncouragement() {
    Announcer::AnnounceEncouragement();
}

void SoundPlayerFeedback::CancelCurrentDelayedGo() {
    Announcer::CancelCurrentDelayedGo();
}

void SoundPlayerFeedback::AnnounceCelebration() {
    Announcer::AnnounceCelebration();
}

void SoundPlayerFeedback::SatanLaugh(float volume, float pitch, float delay) {
    Announcer::SatanLaugh(volume, pitch, delay);
}

std::string SoundPlayerFeedback::CurrentAnnouncement() {
    return Announcer::currentAnouncement();
}

// ---- the music ----

void SoundPlayerFeedback::BossFightMusic(int bossMusicType) {
    // The number must be that of a BossMusicType; one without a case of its own ends in the jungle
    // track.
    if (Sound* s = Sound::GetInstance())
        s->PlayBossFightMusic(static_cast<BossMusicType>(bossMusicType));
}

void SoundPlayerFeedback::BossPulse(int bossPulseType, bool fadeIn) {
    // The number must be that of a BossPulseType; one without a case of its own plays
    // bossPulseKarsk.
    if (Sound* s = Sound::GetInstance())
        s->PlayBossPulse(static_cast<BossPulseType>(bossPulseType), fadeIn);
}

void SoundPlayerFeedback::FadeInMusic() {
    if (Sound* s = Sound::GetInstance()) s->FadeInMusic();
}

void SoundPlayerFeedback::FadeInLevelMusic() {
    // Stops what plays and starts again from the map's choice, whereas FadeInMusic keeps a track
    // that is already running.
    if (Sound* s = Sound::GetInstance()) s->FadeInLevelMusic();
}

void SoundPlayerFeedback::FadeOutMusic() {
    if (Sound* s = Sound::GetInstance()) s->FadeOutMusic();
}

void SoundPlayerFeedback::DeathMusic() {
    // PlayDeathMusic is static and looks for the player itself, so no test is needed here.
    Sound::PlayDeathMusic();
}

void SoundPlayerFeedback::SetGlobalPitch(float pitch) {
    Sound::SetPitch(pitch);
}

void SoundPlayerFeedback::SuddenLowPass(float m, engine::Vector3 position) {
    Sound::SuddenLowPass(m, position);
}

void SoundPlayerFeedback::LowPassFilter(float m, float duration) {
    Sound::LowPassFilter(m, duration);
}

void SoundPlayerFeedback::TubeStepSound(bool cityClips) {
    // The looper is found on its own and not through the player, so it needs its own null test.
    if (SoundLooper* looper = SoundLooper::instance()) looper->TryPlay(cityClips);
}
