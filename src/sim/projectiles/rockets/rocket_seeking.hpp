#pragma once
// The seeking rocket: it turns towards a target point, or follows a player's
// hero, re-aiming five times a second and wobbling more as it flies. Angles
// read from straight up towards +x (pi/2 is right, -pi/2 left), so a heading a
// flies along (sin a, cos a).
//
// The wobble's phase comes from the shot's seeded stream, so a rocket spawned
// on every peer flies the same path everywhere.

#include "projectiles/rockets/rocket.hpp"

class RocketSeeking : public Rocket {
    KAVOX_COMPONENT(RocketSeeking, Rocket)

  public:
    float angle = 0.0f;
    float avoidWidth = 0.0f, avoidHeight = 32.0f;
    engine::Ref<engine::Transform> avoidTransform;
    float sinCounter = 0.0f;
    float targetX = 0.0f, targetY = 0.0f;
    // The player whose hero is followed; -1 for a fixed point.
    int targettingPlayerNum = -1;
    float seekCounter = 0.0f;
    float targetAngle = 0.0f;
    float speed = 100.0f;
    float sinM = 0.0f;
    float seekTurningSpeedM = 1.0f;
    float seekSpeedCurrent = 0.0f;
    float seekTurningSpeedLerpM = 4.0f;
    float sinCounterSpeed = 6.0f;
    float sinWobbleRadian = 0.5f;
    float sinWobbleMGrow = 0.25f;
    float originalSpeed = 0.0f;
    // A target has been given; until then the rocket keeps its launch heading.
    bool hasTarget = false;

    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    void Start() override;
    // A step of flight and then of steering, so that a copy made late that
    // runs its flight on at once (Projectile::Advance) steers on the way as
    // the rocket it copies did.
    void RunProjectile(float t_) override;
    void ReverseProjectile() override;
    // Recorded only: the steering does not look at it.
    void AvoidRect(engine::Transform* t_, float width, float height) override;
    // Remote call (the owner): steer at (x, y), or at the player's hero when
    // playerNum is 0 or more.
    void Target(float x_, float y_, int playerNum_) override;

  private:
    // The wobble's phase, drawn once from the shot's seeded stream: at the
    // first frame, or at the first step of a copy run on before it.
    bool wobbleDrawn = false;
    // A copy whose first step only closes up to its owner's place (Fire).
    bool closingUp = false;
    void DrawWobble();
    void Steer();
};
