#pragma once
// The big guy: the heavy enemy gunner. Tall and slow, he shrugs off small hits,
// flinches or stumbles under heavy fire (no shots while he stumbles), turns to
// face a shot, never tumbles, can be beheaded by a head shot and runs headless
// for a moment before he drops, hurts himself when he falls far, and his rapid
// gun throws out a shell with every shot.

#include <memory>

#include "enemies/mook.hpp"

class Shrapnel;
namespace engine {
class Material;
}

class MookBigGuy : public Mook {
    KAVOX_COMPONENT(MookBigGuy, Mook)

  public:
    MookBigGuy();

    engine::Ref<Shrapnel> bulletShell;
    int hurtFrames = 0, hurtStumbleFrames = 0;
    float hurtStumbleFireDelay = 0.0f;
    float fallingTime = 0.0f, fallingBabyScreamTime = 0.2f;
    // The body's look once headless (its head gibs come with the gib sets).
    std::shared_ptr<engine::Material> decapitatedMaterial;
    bool canShowHurt = true;
    int jumpFrame = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    bool IsHeavy() override { return true; }
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void HeadShot(int damage, DamageType type, float xI_, float yI_, int direction, float xHit,
                  float yHit, engine::Behaviour* sender) override;
    void Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) override;
    void FallDamage(float landingYI) override;
    void OpenParachute() override;
    void BurnOthers() override {}
    void PressSpecial() override {}
    void UseFire() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void RunGun() override;
    void RunFiring() override;
    void ChangeFrame() override;
    void AnimateRunning() override;
    void AnimateActualIdleFrames() override;
    void AnimateJumping() override;
    void AnimateAssasinated() override;
    void AnimateDisemboweled() override;
    void AnimateDecapitated() override;
    void SquirtDecapitatedBlood() override;
    void PlayHitSound(float v) override;
    void PlayGreetingSound() override;
    void PlayConfusedSound() override;
    void PlayAttractedSound() override;
    void CreateElectricShockPuff(float yOffset) override;

  protected:
    // A shot from (muzzleX x facing, muzzleY) off his feet at shotSpeed, a little
    // up or down by his own stream; the attack sound; wildlife disturbed.
    void FireFrom(float muzzleX, float muzzleY, float shotSpeed);
    // The gun's firing frame.
    void ShowFiringGun();

  private:
    // The quiet-kill frames of the big sheet (row 6 from column 20).
    void AnimateQuietKill(int& frameField, bool holds);
    float gunStepCounter_ = 0.0f;
    double lastHurtSoundTime_ = -10.0;
};
