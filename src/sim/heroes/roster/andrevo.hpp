#pragma once
// Andrevo: the flying kicker with a burst rifle and a serum. A burst is three
// shots 0.07 s apart. The serum releases a revive wave and starts a 2 s
// frenzy: the dead about him rise as his followers, he cannot lose a life, and
// a death during it has him back up 0.66 s later. Outside the frenzy he still
// counts as alive for those 0.66 s, and a serum taken then gets him up too.
// His followers fire from a history of his trigger, each a few steps late, and
// keep their places about him.

#include <vector>

#include "heroes/roster/kick_heroes.hpp"
#include "projectiles/shrapnel.hpp"

class ReviveBlast;

class Andrevo : public MarvadiVek {
    KAVOX_COMPONENT(Andrevo, MarvadiVek)

  public:
    engine::Ref<Shrapnel> bulletShell;
    float originalSpeed = 110.0f;
    float serumTime = 0.0f, serumDuration = 2.0f;
    bool serumFrenzy = false;
    float serumCounter = 0.0f;
    int overkillDamage = 0;
    bool fullyDead = false;
    float deathGracePeriod = 0.66f;
    // The trigger, newest first, one entry a frame step (at most 56 kept).
    std::vector<bool> firingInputs;
    engine::GameObject* reviveBlastPrefab = nullptr;
    ClipArray reviveClips;
    int burstShotsLeft = 0;
    float burstFireCounter = 0.0f;
    float extraFireDelay = 0.24f;
    std::vector<engine::Ref<ReviveBlast>> reviveQueue;

    void Awake() override;
    void Update() override;
    bool IsAlive() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void Gib(DamageType type, float xI_, float yI_) override;
    bool Revive(int playerNum_, bool isUnderPlayerControl, TestMarvadiAnim* reviveSource_) override;
    void CheckNotifyDeathType() override;
    void UseFire() override;
    void PlayAttackSound() override;
    void PlayAttackSound(float v) override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void UseSpecial() override;
    void PressSpecial() override;
    void Land() override;
    bool CanReduceLives() override;
    void CopyInput(TestMarvadiAnim* zombie, float& zombieDelay_, bool& up_, bool& down_,
                   bool& left_, bool& right_, bool& fire_, bool& buttonJump_, bool& special_,
                   bool& highFive_) override;
    void PerformanceEnhancedGrunt() override;
    void UseSteroids() override;
    float CalculateKickForce() override;
    void StopSerumFrenzy();

  private:
    // One shot of a burst from the muzzle.
    void BurstShot();
    void RunRevivePulse();
    // The serum's wisps over him and the tint of his gun while the frenzy
    // runs (andrevo_looks.cpp); looks only, drawn from the effects' stream.
    void ShowSerum();
    float serumParticleCounter_ = 0.0f;
    bool gunTinted_ = false;
};
