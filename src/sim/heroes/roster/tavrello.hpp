#pragma once
// Tavrello: a pistol hero whose special poisons him for the rest of his life.
// Poisoned he carries three hearts and runs on a life timer that only kills
// fill; the timer sets his heartbeat, and the heartbeat the pace of his world:
// his frame time runs from 0.4 times the real one (timer low) up to 1.33 times
// (timer high), and a racing heart fires up to twice as fast. The timer run
// out, or killed, he gets back up half a second later while a heart is left.
//
// His gun fires single heavy shots with recoil; his whip swings longer.

#include "heroes/roster/pistol_whip_heroes.hpp"

class Tavrello : public PistolWhipVek {
    KAVOX_COMPONENT(Tavrello, PistolWhipVek)

  public:
    bool isPoisoned = false;
    float heartBeatSpeedM = 1.0f;
    float currentLifeTime = 5.0f;
    float baseLifeTime = 5.0f;
    float maxLifeTime = 10.0f;
    float maxDeltaM = 1.33f;
    float minDeltaM = 0.4f;
    float lifeTimePerKill = 1.0f;
    float deathGracePeriod = 0.5f;
    float heartBeatCounter = 0.0f;
    // Beats heard and sweat drops made while poisoned (they are only heard and seen).
    int heartBeats = 0;

    // The frame-time factor of a life timer of `lifeTime` seconds.
    float HeartBeatFactor(float lifeTime) const;

    void Awake() override;
    void Update() override;
    // His frame time follows his heartbeat while he is poisoned.
    void SetHighFiveBoostDeltaTime() override;
    void ApplyFallingGravity() override;
    bool IsAlive() override;
    bool CanReduceLives() override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void Gib(DamageType type, float xI_, float yI_) override;
    void ResetSpecialAmmo() override;
    void PlaySpecial4Sound(float v) override;
    void UseFire() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void UseSpecial() override;
    bool GetSprintValue() override;
    void RunFiring() override;
    void ReceiveHeroKillReport(KillData kill) override;
    void AnimateCustomMelee() override;

    // The faces his HUD shows by his heartbeat (his own face is the normal one).
    enum class Face { Own, Tired, Normal, Frenzy };
    Face face = Face::Own;
    // His voice sets while poisoned: aroused with a full-enough timer, drowsy
    // with a low one; unpoisoned his own. Found on the children "Hero voice
    // aroused" and "Hero voice drowsy" that his dressing adds.
    engine::Ref<SoundHolderVoice> arousedVoiceHolder, drowsyVoiceHolder;
    // The voice set he speaks with now.
    SoundHolderVoice* CurrentVoice();

  protected:
    // Shows the face and takes the voice his heart calls for
    // (tavrello_looks.cpp).
    void SetFace(Face f);
    void TakeVoice();
    engine::Ref<SoundHolderVoice> ownVoice_;
    bool voicesFound_ = false;
    // The frame step takes the paced frame time (see the .cpp).
    bool pacing_ = false;
    float heldBoostTime_ = 0.0f;
    // His gun settles one cell at a time.
    int NextGunCell(int cell) const override { return cell - 1; }
};
