#pragma once
// The melter's brain: a face-hugger's brain without the leap. Unalerted it
// hunts as the climbers do; alerted and running on the ground it lights its
// fuse, stands still while it rolls up, rolls at its enemy and presses fire
// (the burst) when the fuse runs out or an enemy comes close. Lighting it is
// the owner's choice: in network play every peer lights it on one frame, the
// delay after the owner chose, so every peer rolls up alike. The fuse itself
// is the owner's: it burns once a frame, on the peer that owns the melter, and
// the owner tells the burst.

#include "ai/facehugger_ai.hpp"

class AlienMelterAI : public FacehuggerAI {
    KAVOX_COMPONENT(AlienMelterAI, FacehuggerAI)

  public:
    AlienMelterAI() { leaps = false; }

    float suicideTimer = 4.0f;
    float suicideDelay = 0.5f;
    bool hasLitFuse = false;
    engine::Vector3 lastSeenPlayerPosition{};

    // The unit dies slowly (thrown, or killed by acid): the fuse burns `time`.
    void DelayedDeath(float time);
    // The owner's choice to light the fuse: it stands still, rolls up and rolls
    // on. In network play it is lit the delay later, on every peer alike.
    void LightFuse();
    // The owner lit the fuse: this copy lights it on the owner's frame.
    void LightFuseRPC();

    void DoAlertedThink() override;
    void Update() override;
    void GetInput(UnitBrainButtons& buttons) override;
    void FullyAlert(float x, float y, int playerNum) override;
    bool PerformMediumRangeAttack(engine::Vector2, engine::Vector2) override { return false; }
    void RunJumpAttackingInput(bool& left, bool& right, bool& fire) override;
    void JumpOverStep() override;
    void GetInputDropDownHoldFire(UnitBrainButtons& b) override;

  private:
    // Lights a chosen fuse once its moment has come on this peer.
    void LightDueFuse();
    bool fusePending_ = false;
    double fuseAt_ = 0.0;
    // Whose clock the moment is read on (none: this peer's own).
    PID fuseClock_;
};
