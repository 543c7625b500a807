#pragma once
// The miniboss soldier's brain. It keeps the fight inside an arena whose centre
// starts where he stands and only ever moves on (to greater x), where there is
// ground. Alerted, each time its queue empties it picks a super jump away from
// a hero who comes too close, a turn, a grenade, a burst of rockets, or a move
// about the centre; after each revive it jumps him to safety at the new centre
// or calls a bombardment of eleven shells around a hero. It never panics and
// never forgets. While it is alerted near the screen the camera frames him.
//
// The bombardment's shells are the rocket the game has (spawned on every peer
// from the owner's queue, which every peer runs): the bombardment shell comes
// with the heroes' weapons.

#include <vector>

#include "ai/polymorphic_ai.hpp"

class KarskevSoldier;

class KarskovAI : public PolymorphicAI {
    KAVOX_COMPONENT(KarskovAI, PolymorphicAI)

  public:
    float specialActionTime = 1.0f;
    float centerX = 0.0f;
    float jumpHeldTime = 0.0f;
    int moveCount = 0;
    bool superJumping = false;
    int damagePressure = 0;
    float jumpChargeCounter = 0.0f;
    float followRangeBuffer = 128.0f;
    float targetX = 0.0f;
    int reviveCount = 0;
    bool wantToJumpToSafety = false;
    std::vector<engine::Vector3> bombardmentPositions;
    float bombardmentCounter = 0.0f;
    int possibleMoveBackCount = 0;
    bool hasReachApex = false;
    float crouchTime = 0.0f;
    // Shells fired so far (on this peer).
    int shellsFired = 0;

    void Start() override;
    void Update() override;
    void RunQueue() override;
    void DoIdleThink() override;
    void LookForEnemy() override;
    void FullyAlert(float x, float y, int playerNum) override;
    void DoAlertedThink() override;
    void GetInput(UnitBrainButtons& buttons) override;
    void Blind() override;
    using PolymorphicAI::Blind;
    bool Panic(int, bool) override { return false; }
    void Attract(float, float) override {}
    void ForgetPlayer() override {}
    void HearSound(float, float) override {}
    void HearSilencedSound() override {}
    // After each revive of the soldier.
    void Revived();
    void StartBombardment();
    void RunBombardment();
    bool CanGoTo(float x) const;
    void MoveCenterXBack();
    bool IsPlayerTooClose() const;
    void AddDamagePressure(int damage) { damagePressure += damage; }

  private:
    KarskevSoldier* Soldier() const;
    bool GroundRay(float x, float y, float dx, float dy, float length) const;
    void CrushAbove(float x, float y, int wd);
};
