#pragma once
// The brute's brain: a dog's brain whose Fire is a charge, not a leap. It
// charges for as long as its enemy stays in the box ahead of it, waits, turns
// to where the enemy was, and patrols three cells at a time. It never panics,
// never fetches and never leaps at steps or gaps.

#include <vector>

#include "ai/decision_time.hpp"
#include "ai/dog_ai.hpp"

class AlienBruteAI : public DogAI {
    KAVOX_COMPONENT(AlienBruteAI, DogAI)

  public:
    // The x of the enemy the attack-range test found.
    float seenX = 0.0f;

    bool Panic(int, bool) override { return false; }
    bool CheckJump() override { return false; }
    void FullyAlert(float x, float y, int playerNum) override;
    void StartAttackingInput(bool& jump, bool& fire, bool& special) override;
    void RunJumpAttackingInput(bool& left, bool& right, bool& fire) override;
    void GetInput(UnitBrainButtons& buttons) override;
    bool IsEnemyNearbyInAttackRange() override;
    void DoAlertedThink() override;
    void DoIdleThink() override;
    GridPoint GetNewGridPoint() override;
    // From the owner: its enemy stands in the box ahead, so the charge goes on.
    void HoldChargeRPC();

  private:
    // The charge lasts at least this long more while the enemy is in the box.
    static constexpr float kChargeHeld = 0.125f;
    // The owner's words that the charge goes on, each waiting for its moment
    // (no more than a few: one is sent at a time).
    static constexpr std::size_t kMostHolds = 4;
    std::vector<decision_time::Pending> holds_;
    void HoldCharge();
    void HoldDueCharges();
};
