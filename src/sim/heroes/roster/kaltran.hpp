#pragma once
// Kaltran, the brawler of the sword family: he punches where the swordsmen
// swing, left and right fist in turn, breaking what he hits; his special sets a
// return zone in front of him that travels with him and sends enemy shots back;
// and he air-dashes in four directions (melee or the dash button with a
// direction), striking what he passes and blowing up where the dash runs into
// a wall, the ceiling or, going down, the ground.
//
// He is one of Quennix's family: the swing state, the slice and wall sounds
// and the frontal guard are Quennix's own. His punches open no deflection
// window, so his fists never turn shots, and none of Quennix's dash, knife
// melee, speed burst, drone or grab guard carries over to him.

#include "heroes/roster/quennix.hpp"

class ProjectileReturnZone;

class Kaltran : public Quennix {
    KAVOX_COMPONENT(Kaltran, Quennix)

  public:
    // The zone his special places, made from this template.
    static constexpr const char* kReturnZoneTemplate = "Kaltran Return Zone";
    // Registers the zone's template (once per engine).
    static void RegisterTemplates(engine::Engine& e);

    int punchingIndex = 0;
    float stampDelay = 0.0f;
    float airdashFadeCounter = 0.0f;
    float airdashFadeRate = 0.1f;
    double lastReturnZoneTime = -10.0;
    engine::Ref<ProjectileReturnZone> currentZone;
    float downSlamInvulnerabilityTime = 0.33f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Jump(bool wallJump) override;
    void AnimateIdle() override;
    void UseFire() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void RunGun() override;
    void SetGunPosition(float xOffset, float yOffset) override;
    void PlayAidDashSound() override { PlaySpecialAttackSound(1.0f); }
    void PlayAirDashChargeUpSound() override;
    void UseSpecial() override;
    void ReleaseSpecial() override;
    void AnimateSpecial() override;
    void PressDashButton() override;
    void PressHighFiveMelee(bool forceHighFive) override;
    void RunLeftAirDash() override;
    void RunRightAirDash() override;
    void RunUpwardDash() override;
    void RunDownwardDash() override;
    void HitCeiling(const GridProbe::Hit& ceilingHit) override;
    void HitRightWall() override;
    void HitLeftWall() override;
    void Land() override;

    // What Quennix changes and the fists leave as every hero has it.
    void PlayAttackSound() override { VekBase::PlayAttackSound(); }
    float GetSpeed() override { return VekBase::GetSpeed(); }
    void AddSpeedLeft() override { VekBase::AddSpeedLeft(); }
    void AddSpeedRight() override { VekBase::AddSpeedRight(); }
    void RunFiring() override { VekBase::RunFiring(); }
    void RunMovement() override { VekBase::RunMovement(); }
    void ApplyFallingGravity() override { VekBase::ApplyFallingGravity(); }
    void ChangeFrame() override { VekBase::ChangeFrame(); }
    void AnimateZipline() override { VekBase::AnimateZipline(); }
    void StartCustomMelee() override { VekBase::StartCustomMelee(); }
    void AnimateCustomMelee() override { VekBase::AnimateCustomMelee(); }
    void SpawnDrone() override { VekBase::SpawnDrone(); }
    bool CanInseminate(float xI_, float yI_) override { return VekBase::CanInseminate(xI_, yI_); }
    bool Inseminate(AlienFaceHugger* hugger, float xForce, float yForce) override {
        return VekBase::Inseminate(hugger, xForce, yForce);
    }

    // The arm of the punch on the gun sprite and the body's punch pose.
    void SetGunFrame();
    void MakeDashBlast(float xPoint, float yPoint, bool groundWave);
    void MakeEffects(float x_, float y_) override;
    // The zone he placed is still catching shots.
    bool ZoneActive() const;

  private:
    // One of the four held directions that may start an air dash now.
    bool HeldDirectionCanDash();
    // The crush of a dash every 0.0333 s, and its afterimages.
    void DashStrike(int damage, float cx, float cy, float pushX, float pushY);
    void DashAfterimages();
    float zoneTemplateLife_ = 3.0f;
};
