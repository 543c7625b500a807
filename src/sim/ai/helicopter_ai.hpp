#pragma once
// The older brain of an enemy helicopter, on the `TankAI` family. It flies a
// fixed pattern in a box measured from the terrain around where it starts:
// across the top to one side, down, up, across, down and up again, hovering
// between legs while it decides whether to look or shoot. An unaware
// helicopter goes right once and then keeps descending and climbing at the
// right edge of its box. Its buttons are offered as a helicopter's
// (`GetKopterMovement`); the templates decide whether it rides along.
//
// The box reaches 160 units either side of the start, less where walls stand
// within 224 units (a wall keeps it 64 away); its heights come from rays down
// at each edge, 28 over the ground there, with the cruise 32 higher again.
//
// The owner sends, before the older brain's state, the height a descent stops
// at, the current leg and whether it fires at the next think; a copy moves its
// helicopter straight to every position it hears.

#include <cstdint>

#include "ai/kopter_pattern.hpp"
#include "ai/tank_ai.hpp"

class MookopterAI : public TankAI {
    KAVOX_COMPONENT(MookopterAI, TankAI)

  public:
    float xMinMinHeight = 0.0f, xMaxMinHeight = 0.0f;
    float xMinMaxHeight = 0.0f, xMaxMaxHeight = 0.0f;
    float descendHeight = 0.0f;
    KopterPattern kopterPattern = KopterPattern::Hovering;
    KopterPattern lastKopterPattern = KopterPattern::Hovering;
    bool fireNextThink = false;
    int notSeenCounter = 3;
    bool checkBlocksAfterEdit = true;
    bool justTurnedAround = false;
    float startX = 0.0f, startY = 0.0f;
    bool recheckHeight = false;
    float groundHeight = 128.0f;

    void Start() override;
    void Update() override;
    void GetKopterMovement(bool& up, bool& down, bool& left, bool& right, bool& fire,
                           bool& fireLeft, bool& fireRight, bool& special) override;
    void Think() override;
    void DoAwareThink() override;
    void DoUnawareThink() override;
    void ThinkAboutShooting() override;
    void ThinkAboutSpecial() override;
    void HitGround() override;
    void CheckNearbyBlocks() override;
    virtual void CheckAndMoveToExtents();
    virtual void CheckKopterExtents();
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

    void PatrolThink();
    void IdlePatrolThink();
    void ThinkDescendHeight();
    void CheckGroundHeight();
    void CheckHeight();

  private:
    // The helicopter at the start of its pattern: the box's right edge at
    // cruising height.
    void PlaceAtPatternStart();
    // If more than 0.1 s remain to the next think, only 0.1 s remain.
    void CapWait();
    bool IsDescending(KopterPattern p) const {
        return p == KopterPattern::DescendingLeft || p == KopterPattern::DescendingRight;
    }
};
