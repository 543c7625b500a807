#pragma once
// The unit a player steers in the suicide horde: a hero-flagged runner with a
// bomb strapped on. The first fire press primes it (a scream, a trail of
// sparks, a sprint); it blows up three seconds later, or 0.1 s after a second
// press but never sooner than 0.6 s after priming. Killed, it primes with 0.6
// to 0.8 s left; torn apart, its blast breaks only the ground and doodads.
//
// Its owner (the steering player's peer) decides the blast and tells the
// others where it went off.

#include "units/character_controller.hpp"

class SuicideVek : public TestMarvadiAnim {
    KAVOX_COMPONENT(SuicideVek, TestMarvadiAnim)

  public:
    bool primed = false;
    bool exploded = false;
    float range = 40.0f;
    float blastForce = 20.0f;
    float panicCounter = 0.0f;
    std::string triggerClip = "click";
    float primeCounter = 3.0f;
    float primeDelay = 0.25f;
    float minimumPrimeDelay = 0.5f;
    bool wasGibbed = false;

    void Awake() override;
    void Update() override;
    void CheckInput() override;
    void ActivateGun() override {}
    void PressSpecial() override {}
    void PressHighFiveMelee(bool) override {}
    void RunFiring() override {}
    void AnimateRunning() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Gib(DamageType type, float xI_, float yI_) override;
    MookType GetMookType() override { return MookType::Suicide; }
    // The blast, on this peer; the owner's tells the others.
    void Explode();
    // The others' side of the owner's blast: taken from the unit's owner only.
    void ExplodeRPC(float x_, float y_);

  private:
    void MakeEffects(bool tellOthers);
    void Prime();
    int lastDirection_ = 0;
};
