#pragma once
// The enemy's attack helicopter. It keeps the tank's cycle (damage, death,
// turning, the weapon on its child and the wreck) but flies: the brain's
// direction buttons move a target point in the air and a damped spring pulls
// the helicopter to it, never lower than 8 above the ground under it. Its
// rotor cuts the units above it, its rack drops four bombs while the brain
// holds its special, and its weapon fires on the fire button. Shot down, it
// falls like a tank, crashes into the blocks and smokes.
//
// Every peer flies its own copy from the brain's shared queue; the bombs are
// made on every peer from the same ticks.

#include <string>

#include "vehicles/tank.hpp"

class UnitBrain;

namespace engine {
class AudioSource;
}

class Mookopter : public Tank {
    KAVOX_COMPONENT(Mookopter, Tank)

  public:
    Mookopter();

    bool crashed = false;
    float crashTime = 1.0f;
    float smokeCounter = 0.0f;
    float verticalSpeed = 90.0f;
    float specialCounter = 0.0f;
    float kopterTargetX = 0.0f, kopterTargetY = 0.0f;
    int bombDropCount = 0;
    bool bombDropLooping = false;
    int bombDropLoopFrame = 0;
    float bombDropLoopFrameCounter = 0.0f;
    bool wasUp = false, wasLeft = false, wasRight = false, wasDown = false;
    // The bomb templates of the rack's front and back rows.
    std::string bombProjectile, bombProjectileBackground;
    // The rotors and the rack (hidden during a turn and after death).
    engine::Ref<engine::GameObject> rotorMain, rotorSide;
    engine::Ref<engine::SpriteSM> missiles;
    // Its rotor's loop.
    engine::Ref<engine::AudioSource> engineAudio;
    bool startedAudio = false;
    int damageVektalityCount = 0;
    // The bombs dropped so far and the rack cell shown (the tests read them).
    int bombsDropped = 0;
    int RackFrame() const { return rackFrame_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    // Every peer flies its copy from the brain's synced cycle and the host's
    // drops, as before the tanks were driven by their owner.
    bool DrivenByOwner() const override { return false; }
    void SetToGroundHeight() override {}
    void RunInput() override;
    void StopEngineSound() override;
    void PlayRollingClip() override {}
    void PlayTurningClip() override {}
    void PlaySettleClip() override {}
    void SetStopSpeed() override {}
    void SetLeftSpeed() override {}
    void SetRightSpeed() override {}
    bool IsMoveable() override;
    void CheckAboveGround() override {}
    void RunMovement() override;
    void RunAI() override;
    void UseSpecial() override;
    void AnimateTurning() override;
    void SetSpriteTurn(int frame) override;
    void RunStanding() override;
    void Land() override;
    void CheckCrushGroundWhenStanding() override {}
    void SetDeathFrame() override;
    void HearSound(float, float) override {}
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    virtual void RotorHitUnits();
    virtual void RunSmoke();

  protected:
    // The start of the brain's turn: the direction buttons are remembered and
    // cleared; false when the weapon or the helicopter is dead (the turn ends).
    bool BeginBrainTurn();
    // The brain fills the buttons.
    void ReadBrainButtons(UnitBrain& brain);
    // The fire button fires the weapon and the special drops bombs; without
    // the special the run of bombs ends and the rack is back at its first cell.
    void FireAndBombOnButtons();
    // One step by the velocity: shortened by the blocks ahead, never lower
    // than 8 above the ground (a tank brain hears it hit the ground); then the
    // cell follows.
    void StepByVelocity();
    // The cell follows the position, and the object is placed there.
    void FollowWithCell();
    // The wreck's two black plumes, either side of its middle.
    void WreckPlumes();
    // One bomb of `templateName` dropped locally on every peer at (bx, by),
    // thrown at (vx, 0), with its sound.
    void DropBomb(const std::string& templateName, float bx, float by, float vx);
    // The release after a group of four, every 0.0667 s; each frame is shown
    // on the rack when `showRack` (its last cell when the release ends).
    void RunBombDropLoop(bool showRack);

  private:
    void ShowRack(int frame);
    int rackFrame_ = 0;
    engine::Vector2 rackFirstCell_{};
    bool rackFirstCellKnown_ = false;
};
