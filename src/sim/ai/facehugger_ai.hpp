#pragma once
// The face-hugger's brain: a xenomorph's brain that waits on ceilings. On spawn
// it sticks to a ceiling just above it; hanging, it looks straight down and
// drops on an enemy passing below, holding fire and down until it lands; on
// the ground it turns to an enemy within 90 units and leaps (the unit's
// special), at most once every 1.5 s. Any player, 0 to 3, is leapt at. Idle on
// a ceiling it patrols a strip of the ceiling cells about it.

#include "ai/decision_time.hpp"
#include "ai/xenomorph_ai.hpp"

class FacehuggerAI : public XenomorphAI {
    KAVOX_COMPONENT(FacehuggerAI, XenomorphAI)

  public:
    // How far to the side a leap is aimed, and at most how far the enemy is.
    static constexpr float kLeapRange = 90.0f, kLeapInterval = 1.5f;

    bool isOnRoof = false;
    bool dontStickToRoof = false;
    bool dropDownHoldFire = false;
    int hangingSightRangeWideY = 64;
    int hangingSightRangeAboveY = 100;
    int hangingSightRangeAboveX = 8;
    float tryInitialStickToRoofTime = 0.33f;
    bool alwaysWindup = false;
    // Whether the unit has a leap to use (the plain climber bites instead).
    bool leaps = true;
    // Drops begun (on the owner).
    int dropsStarted = 0;

    void DontStickToRoofOnSpawn() override {
        isOnRoof = false;
        dontStickToRoof = true;
    }
    bool IsAboveAnEnemy();
    virtual void GetInputDropDownHoldFire(UnitBrainButtons& b);
    int CurrentSightRangeY() const override;
    bool PerformMediumRangeAttack(engine::Vector2 heroPos, engine::Vector2 npcPos) override;
    void StartAttackingInput(bool& jump, bool& fire, bool& special) override;
    void JumpOutOfHiding() override;
    void DoHidingThink() override;
    // Idle: a move, then between 3 and 14 short passes, each a pause, half the
    // time a move to a far cell of its patrol, and a look.
    void DoIdleThink() override;
    // On a ceiling, its patrol cells are a strip of ceiling cells on its row,
    // up to five to each side (no further than the patrol radius allows); off
    // a ceiling, a walker's.
    void SetupAvailableGridPoints() override;
    void InitialSetup() override;
    void Update() override;
    void RunQueue() override;
    void GetInput(UnitBrainButtons& buttons) override;
    void LookForEnemy() override;
    // On a copy: a leap its owner chose starts where the owner's hugger stood.
    void Synced() override;

    // From the owner: it drops from the ceiling.
    void StartDropRPC();

  private:
    // The owner's drop, started on every peer at one moment.
    void StartDrop();
    void StartDueDrop();
    decision_time::Pending drop_;
    bool wasOnGround_ = false;
};
