#pragma once
// The suicide soldier: he carries explosives and dies in one blast. Alerted,
// he screams and runs at the heroes with a trail of sparks, and next to one he
// presses fire and blows up. Killed, he flashes for a moment and blows up
// anyway; burning out or being torn apart sets him off too (torn apart, his
// blast spares the heroes). His owner sets the blast off and tells the others,
// so every peer sees one blast, at one place, counted to one player, on one
// frame: in network play the owner deals the blast's hits as it decides and
// holds the blast itself the decision delay, and every peer, the owner too,
// blasts then, on the owner's clock. A head
// shot may take his head off: he runs headless until he drops and blows up;
// falling far he screams, and falling on his face he goes off a moment later.

#include <memory>

#include "enemies/mook.hpp"

namespace engine {
class AudioSource;
class Material;
}  // namespace engine

class MookSuicide : public Mook {
    KAVOX_COMPONENT(MookSuicide, Mook)

  public:
    float range = 40.0f, blastForce = 20.0f;
    bool hasCharged = false;
    float panicCounter = 0.0f;
    bool exploded = false;
    float fallingTime = 0.0f, fallingBabyScreamTime = 0.2f;
    float deathCounter = 1.0f;
    bool dontDamageHeros = false;
    bool explodeOnLand = false, runThroughWalls = false, isHeavyMook = false;
    // Placed in wind: he floats down slowly until he lands.
    bool isWindDebris = false;
    float knockAmountM = 1.0f;
    float warningCounter = 0.0f;
    bool warningOn = false;
    // The flash's tint (the warning look) and the soldier's own.
    engine::Color warningTint{1.0f, 0.25f, 0.2f, 1.0f};
    // The headless look.
    std::shared_ptr<engine::Material> decapitatedMaterial;
    // The running scream, kept so that a fall or a blast can cut it.
    engine::Ref<engine::AudioSource> screamSource;

    // The blast itself (once), here alone.
    void MakeEffects();
    // What a kind of suicide soldier changes in the blast: whether it is held
    // back (it has gone off, or acid covers him), what falls quiet first, how
    // fast it throws units up, and what it looks like (a fireball that sets
    // those near alight).
    virtual bool BlastHeldBack() const { return exploded || hasBeenCoverInAcid; }
    virtual void QuietBeforeBlast() { StopScream(); }
    virtual float BlastLift() const { return 300.0f; }
    virtual void ShowBlast();
    // Sets the blast off: offline at once; in network play on the owner
    // alone, held the decision delay and told to the others.
    void Explode();
    // The owner's blast at its place, counted to its player number, at the
    // moment `at` on the owner's clock.
    void ExplodeRPC(float x_, float y_, int blastPlayerNum, double at);

    void Start() override;
    void Update() override;
    void RunFiring() override;
    void UseFire() override;
    void RunGun() override {}
    void PressSpecial() override {}
    void Gib(DamageType type, float xI_, float yI_) override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void ReduceDeathTimer(int playerNum_, float newTime) override;
    void RunWarning(float t_, float explosionTime) override;
    void Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) override;
    void FallDamage(float yI_) override;
    void PlaySpecialSound(float volume) override;
    engine::AudioSource* PlayFallSound(float v) override;
    void HeadShot(int damage, DamageType type, float xI_, float yI_, int direction, float xHit,
                  float yHit, engine::Behaviour* sender) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void RunFallen() override;
    void AnimateJumping() override;
    void AnimateDeath() override;
    void AnimateRunning() override;
    // The idle fidget with his charges (the brain queues it while he is calm).
    void AnimateSpecial2() override;
    // ---- the ground and the air (mook_suicide_ground.cpp) ----
    // Alerted, he runs on the highest ground his three downward rays find
    // (unless he stands on a platform).
    float GetGroundHeightGround() override;
    // Wind debris falls no faster than 400, gaining 550 a second.
    void ApplyNormalGravity() override;
    void Land() override;
    void SetFriendlyExplosion() override { dontDamageHeros = true; }
    bool IsHeavy() override { return isHeavyMook; }
    MookType GetMookType() override { return MookType::Suicide; }

  private:
    // Explode, the blast counted to `blastPlayerNum`.
    void ExplodeAs(int blastPlayerNum);
    // The blast's hits on the ground, the units and the doodads around him.
    void DealBlast();
    // Its hits on the ground and the units, and on the doodads: the blast made
    // at once deals them apart, the doodads' after he is torn apart.
    void BlastGroundAndUnits();
    void BlastDoodads();
    // The held blast at its moment, at the owner's place and player number.
    void BlastAt(float x_, float y_, int blastPlayerNum);
    void SetWarning(bool on);
    void StopScream();
    // The falling scream, once he drops fast with his running scream mostly over.
    void RunFallingScream();
    bool burning_ = false;
    // The owner's blast waits for its moment; its hits are dealt already.
    bool blastWaits_ = false;
    bool blastDealt_ = false;
};
