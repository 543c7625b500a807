// The hero's voice: grunts, yeahs, flex lines and the death cry, from the
// hero's own voice set. A hero without a set, or one whose set is bypassed,
// sounds like any other character (the controller's generic sounds), except
// that a bypassed hero still says its flex lines. Sounds are local to each
// peer; the volumes' small spread comes from the effects' stream.

#include "core/random/effects_random.hpp"
#include "feedback/sound_feedback.hpp"
#include "heroes/base/vek_base.hpp"
#include "heroes/perks/value_orchestrator.hpp"

namespace {

SoundFeedback* Player() {
    SoundFeedback& sound = SoundFeedback::Get();
    return sound.HasPlayer() ? &sound : nullptr;
}

}  // namespace

bool& VekBase::byPassNewVoices() {
    static engine::EngineLocal<bool> bypass;
    return *bypass;
}

int& VekBase::flexSoundIndex() {
    static engine::EngineLocal<int> index;
    return *index;
}

#define VEK_VOICE(set, volume, pitch)                                                     \
    do {                                                                                  \
        if (SoundFeedback* s = Player())                                                  \
            s->PlaySoundEffectAt(soundHolderVoice->set, (volume), transform().position(), \
                                 (pitch));                                                \
    } while (false)

void VekBase::PlayThrowLightSound(float v) {
    if (!soundHolderVoice || BypassNewVoices()) return TestMarvadiAnim::PlayThrowLightSound(v);
    VEK_VOICE(throwLightGrunt, soundHolderVoice->voiceGruntVolumeM * v, 1.0f);
}

void VekBase::PlayThrowHeavySound(float v) {
    if (!soundHolderVoice || BypassNewVoices()) return TestMarvadiAnim::PlayThrowHeavySound(v);
    VEK_VOICE(throwHeavyGrunt, soundHolderVoice->voiceGruntVolumeM * v, 1.0f);
}

void VekBase::PlayJumpSound() {
    if (soundHolderVoice && !BypassNewVoices()) {
        float v = soundHolderVoice->voiceVolumeM * 0.2f;
        if (Now() - lastJumpSoundTime < 2.5) v *= 0.66f;
        lastJumpSoundTime = Now();
        VEK_VOICE(jumpGrunt, v, 1.0f);
    }
    TestMarvadiAnim::PlayJumpSound();
}

void VekBase::PlayClimbSound() {
    if (soundHolderVoice && !BypassNewVoices()) {
        float v = soundHolderVoice->voiceVolumeM * (0.23f + 0.05f * EffectsRandom::value());
        if (Now() - lastClimbSoundTime < 1.5) v *= 0.66f;
        lastClimbSoundTime = Now();
        VEK_VOICE(climbGrunt, v, 1.0f);
    }
    // The surface's own sound, always.
    TestMarvadiAnim::PlayJumpSound();
}

void VekBase::PlayExitLadderSound() {
    // No grunt leaving a ladder: only the surface.
    TestMarvadiAnim::PlayJumpSound();
}

void VekBase::PlayRollLandSound() {
    const bool due = Now() - lastLandSoundTime > 2.0;
    lastLandSoundTime = Now();
    if (!soundHolderVoice || BypassNewVoices() || !due) return;
    VEK_VOICE(fallGrunt, soundHolderVoice->voiceVolumeM * (0.1f + 0.02f * EffectsRandom::value()),
              1.0f);
}

void VekBase::PlayPushBlockSound() {
    if (!soundHolderVoice || BypassNewVoices()) return;
    float v = soundHolderVoice->voiceGruntVolumeM * (0.14f + 0.02f * EffectsRandom::value());
    if (Now() - lastPushSoundTime < 1.7) v *= 0.6f;
    lastPushSoundTime = Now();
    VEK_VOICE(pushBlockGrunt, v, 1.0f);
}

void VekBase::PlayChimneyFlipSound(float volume) {
    if (soundHolderVoice && !BypassNewVoices())
        VEK_VOICE(backflipGrunt, soundHolderVoice->voiceVolumeM * 0.12f, 1.0f);
    TestMarvadiAnim::PlayChimneyFlipSound(volume);
}

void VekBase::PlayDeathSound() {
    if (!soundHolderVoice || BypassNewVoices()) return TestMarvadiAnim::PlayDeathSound();
    VEK_VOICE(deaths, soundHolderVoice->voiceVolumeM * 0.3f, 1.0f);
}

void VekBase::PlayYeahSound(float volume, float pitch, bool bypassReverb) {
    if (!soundHolderVoice || BypassNewVoices())
        return TestMarvadiAnim::PlayYeahSound(volume, pitch, bypassReverb);
    if (SoundFeedback* s = Player())
        s->PlaySoundEffectAt(soundHolderVoice->yeahs, soundHolderVoice->voiceVolumeYeahM * volume,
                             transform().position(), pitch, bypassReverb);
}

void VekBase::PlayFlexSound(float volume) {
    // The flex lines play even on a bypassed hero; they take turns among all
    // the heroes.
    if (!soundHolderVoice || soundHolderVoice->flex.empty()) return;
    const ClipArray& lines = soundHolderVoice->flex;
    const int n = static_cast<int>(lines.size());
    const int i = ((flexSoundIndex() % n) + n) % n;
    if (SoundFeedback* s = Player())
        s->PlaySoundEffectAt(lines[static_cast<std::size_t>(i)],
                             soundHolderVoice->voiceVolumeM * volume, transform().position(),
                             soundHolderVoice->flextPitchM);
    ++flexSoundIndex();
}

#undef VEK_VOICE

float VekBase::jumpForce() const {
    float f = TestMarvadiAnim::jumpForce();
    if (player)
        f = ValueOrchestrator::ForPlayer(playerNum())
                .GetModifiedFloatValue(ModifiableType::JumpForce, f);
    return performanceEnhanced ? f * 1.1f : f;
}
