// What his heart shows and how it sounds: the HUD's tired, normal and
// frenzied faces, and the aroused and drowsy voices of a poisoned hero.
#include "feedback/hero_faces_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "heroes/hero_looks.hpp"
#include "heroes/roster/tavrello.hpp"

namespace {
SoundHolderVoice* VoiceOnChild(engine::GameObject& go, const char* name) {
    engine::Transform* child = go.transform().Find(name);
    return child ? child->GetComponent<SoundHolderVoice>() : nullptr;
}
}  // namespace

void Tavrello::SetFace(Face f) {
    if (f == face) return;
    face = f;
    if (playerNum() < 0 || playerNum() > 3) return;
    const char* cell = f == Face::Tired    ? hero_looks::kTavrelloTiredAvatar
                       : f == Face::Frenzy ? hero_looks::kTavrelloFrenzyAvatar
                                           : "";
    HeroFacesFeedback::Get().SetAvatarFace(playerNum(), hero_looks::kMoodAvatarSheet, cell);
}

SoundHolderVoice* Tavrello::CurrentVoice() {
    if (!voicesFound_) {
        voicesFound_ = true;
        if (SoundHolderVoice* own = VoiceOnChild(gameObject(), "Hero voice"))
            soundHolderVoice = own;
        ownVoice_ = soundHolderVoice.get();
        if (!arousedVoiceHolder)
            arousedVoiceHolder = VoiceOnChild(gameObject(), "Hero voice aroused");
        if (!drowsyVoiceHolder) drowsyVoiceHolder = VoiceOnChild(gameObject(), "Hero voice drowsy");
    }
    if (!isPoisoned) return ownVoice_.get();
    SoundHolderVoice* v =
        currentLifeTime / baseLifeTime < 0.66f ? drowsyVoiceHolder.get() : arousedVoiceHolder.get();
    // Without the poisoned sets (a run with no sounds) he keeps his own.
    return v != nullptr ? v : ownVoice_.get();
}

void Tavrello::TakeVoice() {
    soundHolderVoice = CurrentVoice();
}
