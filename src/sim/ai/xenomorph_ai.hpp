#pragma once
// The brain of the climbing aliens: a dog's brain that hunts differently. Once
// alerted it follows a path to where it last safely saw its enemy and only
// leaps and claws when the enemy is close; it hunts enemy units as well as
// heroes, the nearer of the two it sees; a sound makes it suspicious and sends
// it to the sound, a sound close by alerts it; it never eats or fetches.

#include "ai/dog_ai.hpp"

class XenomorphAI : public DogAI {
    KAVOX_COMPONENT(XenomorphAI, DogAI)

  public:
    XenomorphAI() { sightRangeY = 48; }

    bool followingPath = false;
    float lastSafeHeroX = 0.0f, lastSafeHeroY = 0.0f;
    bool useAlertRangeWhenAlert = false;
    int alertSightRangeY = 64;
    float forcedClimbingTime = -1.0f;
    float forceGoOverLedgeTime = 0.0f;
    float forcedLeftClimbingTime = 0.0f, forcedRightClimbingTime = 0.0f,
          forcedUpClimbingTime = 0.0f;
    float nearDistance = 9.0f;
    float searchDelay = 0.0f;
    float lastSuspiciousSoundHearTime = -10.0f;
    float lastForcedAttackTime = -10.0f;
    // Hearing: half these ranges alert fully.
    float hearingRangeX = 200.0f, hearingRangeY = 100.0f;

    virtual float HangingOffset() const;
    virtual int CurrentSightRangeY() const;
    // A subclass's attack from a distance; true when it took over the think.
    virtual bool PerformMediumRangeAttack(engine::Vector2 heroPos, engine::Vector2 npcPos);
    virtual void AdjustForCeilingPreference(float& targetX, float& targetY);

    // What it sees of the nearest hero and the nearest enemy unit; with
    // `dropFarther` only the nearer of the two stays seen.
    struct Sight {
        bool canSeeHero = false, canSeeNPC = false;
        float heroDist = 1e9f, npcDist = 1e9f;
        engine::Vector2 heroPos{}, npcPos{};
        int seenEnemyNum = -10;
    };
    Sight GetEnemyDistanceInfo(bool dropFarther);

    // The climber forces its own climb: the climb button stays held 0.4 s.
    virtual void ForceClimbing(bool left, bool right, bool top);
    // Only the face-hugger's brain keeps off the ceiling on spawn.
    virtual void DontStickToRoofOnSpawn() {}
    void DoAttractedThink() override;
    void DoAlertedThink() override;
    void Update() override;
    void RunQueue() override;
    void GetInput(UnitBrainButtons& buttons) override;
    void HearSound(float alertX, float alertY) override;
    void FullyAlert(float x, float y, int playerNum) override;
    bool Panic(int direction, bool forgetPlayer) override;
    void LookForEnemy() override;
    void JumpOverStep() override;
    bool DogWillCheckForCorpses() override { return false; }
    // It never fetches what is thrown near it.
    void FetchObject(engine::Transform*) override {}
    void Attract(float xTarget, float yTarget) override;
    void GreetPlayer() override;

  protected:
    float Now() const;
    bool UnitClinging() const;
    // Follows a path to the cell of (x, y).
    void FollowPathTo(float tx, float ty);
};
