#pragma once
// What the lobbed shots share: a shot that leaves the barrel and arcs under its
// own flight clock, with a ghost of itself run ahead to show where it will land
// (a prediction trail and, when the template gives it one, a cross at the point
// where the ghost first meets a wall). Each kind has its own arc, trail and
// burst; the shot's own flight and the ghost's share the wall test.

#include "engine/engine.hpp"
#include "projectiles/projectile.hpp"

class BombardmentCross;

class LobbedShot : public Projectile {
    KAVOX_COMPONENT(LobbedShot, Projectile)

  public:
    float hurtCounter = 0.0f;
    float range = 28.0f;
    float dipCounter = 0.0f;
    // Where both flight clocks start (below 0 for a delay).
    float dipCounterStart = 0.0f;
    bool isHeavy = true;
    bool foundPredictedTarget = false;
    engine::Ref<BombardmentCross> cross;
    bool showPredictionTrail = true;
    float lastTrailX = 0.0f, lastTrailY = 0.0f;
    float lastTrailAlphaM = 1.0f;
    float predictedTrailX = 0.0f, predictedTrailY = 0.0f;
    float predictedLastTrailX = 0.0f, predictedLastTrailY = 0.0f;
    float predictedTrailDipCounter = 0.0f;
    float predictedTrailXI = 0.0f, predictedTrailYI = 0.0f;

    // A ray along (xV, yV) from behind the point; on a hit closer than a
    // step and the shot's size, true with (xPos, yPos) moved to the hit point.
    bool CheckWalls(float& xPos, float& yPos, float xV, float yV, float t_);

  protected:
    // After the base firing: the trail and the ghost start at (fromX, fromY)
    // with the speed (xI_, yI_), both clocks at `dipCounterStart`, and the
    // cross hidden.
    void StartFlight(float fromX, float fromY, float xI_, float yI_);
    // The start of one step of the ghost: false when it takes none (it has
    // found its target, or the shot is still in its starting delay and the
    // ghost waits with it, starting from the shot again); else its clock moves
    // on by the frame, and the kind's arc changes its speed next.
    bool GhostSteps();
    // The ghost moves on by its speed, or to the wall it meets, where the cross
    // shows and its search ends. Below the level (y -32) it does not move and
    // the result is false; `belowLevelEndsIt` says whether its search ends there.
    bool MoveGhost(bool belowLevelEndsIt);
    // A hit: when damageable it loses `damage_`; below 1 it dies (after
    // `damageDelay`, when there is one) on its killer's side.
    void LoseHealth(int damage_, float damageDelay, int newPlayerNum);
    // The hit shows: the sprite red for a moment.
    void ShowHurt();
};
