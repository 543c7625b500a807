#pragma once
// The jet pack soldier: a rifle soldier who stands on the ground until his
// brain grows suspicious or alerted, then lifts off, hovers at his height,
// steers and shoots from the air. A shot in the back or any fire damages the
// pack: after a short sputter it runs wild, spiralling through the air and
// ramming what it passes, and he explodes when he comes down. Killed, he
// explodes a moment after his pack runs wild.

#include <memory>

#include "enemies/mook_trooper.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class MookJetpack : public MookTrooper {
    KAVOX_COMPONENT(MookJetpack, MookTrooper)

  public:
    bool exploded = false;
    float explosionRange = 48.0f, blastForce = 40.0f;
    bool spiralling = false;
    int spiralDirection = 1;
    float spiralCounter = 0.0f;
    float deathCounter = 0.0f;
    bool jetpacksOn = false;
    float jetpacksDelay = 0.55f;
    float jetPackHeight = 0.0f;
    float flameCounter = 0.0f;
    bool firstGroundSetup = false;
    float spiralDelay = 0.0f, spiralDelayDuration = 0.33f, spiralDelayCounter = 0.0f;
    engine::Vector3 spiralOffsetPosition{};
    int spiralDelayCount = 0;
    float startAngle = 0.0f;
    bool lowSpiralCurve = false;
    // The pack's sound and its thrust loop, runaway sound and sputter warning
    // (the generated "jetpack_thrust", "jetpack_crash", "jetpack_warning" unless
    // the template sets others).
    engine::Ref<engine::AudioSource> jetpackAudio;
    std::shared_ptr<engine::AudioClip> jetPackThrusterClip, jetPackCrashingClip, jetPackWarningClip;

    bool UsingJetpack() const override { return jetpacksOn; }
    bool CanDisableOffGround() override { return jetpacksOn; }
    void StopJetpacks();
    void StartSpiralling();
    void StartJetPacks();
    // A warning of `time` seconds before the pack runs wild.
    void StartJetPackWarning(float time);
    // The sputter's sound: the warning clip at pitch 1 and volume 0.06.
    void StartJetPackWarningSound();
    void RunJetPackWarningSound();
    void SetSpiralFrame();
    void Explode();

    void Start() override;
    void Update() override;
    void BackSomersault(bool forced) override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void HeadShot(int damage, DamageType type, float xI_, float yI_, int direction, float xHit,
                  float yHit, engine::Behaviour* sender) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void UseFire() override;
    void ApplyFallingGravity() override;
    void CalculateMovement() override;
    void RunMovement() override;
    void RunDeadGravity() override;
    void SetPosition() override;
    void Land() override;
    void ChangeFrame() override;
    void Gib(DamageType type, float xI_, float yI_) override;

  protected:
    bool WarningRunning() const { return spiralDelay > 0.0f; }

  private:
    // The warning's shake, dips, flickers and sparks.
    void RunWarning();
    void Fly();
    void Spiral();
    void Ram();
};

// The jet pack soldier with a rocket launcher: his owner fires a rocket on
// screen every 1.4 s, aimed ahead at the player his brain sees; every peer
// sees the launcher's smoke and the recoil.
class MookJetpackBazooka : public MookJetpack {
    KAVOX_COMPONENT(MookJetpackBazooka, MookJetpack)

  public:
    engine::Ref<engine::GameObject> rocket;
    // Rockets this peer fired.
    int rocketsFired = 0;

    void UseFire() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void PlayAttackSound() override { TestMarvadiAnim::PlayAttackSound(0.4f); }
};
