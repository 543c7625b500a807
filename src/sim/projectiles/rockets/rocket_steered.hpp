#pragma once
// Two rockets that steer themselves. The straight-boost rocket drops and slows
// for a moment after launch, then ignites and thrusts along its heading up to a
// top speed, its smoke starting where it lit. The drunk rocket wobbles along a
// meandering path while speeding up, the wobble small at launch and growing as
// its life runs out; its wobble phases come from the shot's seeded stream, so
// every peer's copy weaves alike.
//
// Angles read from straight up towards +x (pi/2 is right, -pi/2 left).

#include "projectiles/rockets/rocket.hpp"

class RocketStraight : public Rocket {
    KAVOX_COMPONENT(RocketStraight, Rocket)

  public:
    float accelerationI = 800.0f;
    float accelerationI_I = 1400.0f;
    float accelerationIActual = 200.0f;
    // Seconds of coasting before it lights.
    float accelerationDelay = 1.2f;
    float maxSpeed = 400.0f;
    // The share of gravity still pulling once lit.
    float gravityM = 1.0f;

    void Update() override;
    // No smoke while coasting.
    void RunSmokeTrail(float t_) override;

  private:
    // The heading: the sprite's local right axis (the boost does not turn it).
    engine::Vector3 RightAxis() const;
};

class DrunkRocket : public Rocket {
    KAVOX_COMPONENT(DrunkRocket, Rocket)

  public:
    float sinCounter1 = 0.0f;
    float sinCounter2 = 0.0f;
    float sinCounter2M = 1.0f;
    float speed = 80.0f;
    float baseAngle = 0.0f;
    float drunkSpeed = 3.0f;
    float acceleration = 100.0f;
    float baseLife = 1.7f;

    void Start() override;
    void FixedUpdate() override;
    void ReverseProjectile() override;
    // One physics step of `dt` seconds of the weaving.
    void Weave(float dt);
};

namespace rocket_templates {
inline constexpr const char* kRocketStraight = "Rocket Straight";
inline constexpr const char* kDrunkRocket = "Rocket Drunk";
}  // namespace rocket_templates
