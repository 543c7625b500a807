#pragma once
// Kordath: the machine gunner, and the base of the jetpack heroes (Cindrow and
// Zephrin). Every shot throws a brass shell out of the gun; under the roguelike
// rules the shots fly faster with the player's primary-fire level. Otherwise
// his firing is the controller's.
//
// The jetpack's hover is shared by the two jetpack heroes: a lift-off gives a
// burst of upward speed and a second and a half of hover while a button is
// held, thrust coming in pulses that fade as the hover runs out, and the
// exhaust turning with left and right so the hero drifts the other way.

#include "engine/engine.hpp"
#include "heroes/base/vek_base.hpp"
#include "projectiles/shrapnel.hpp"

class Kordath : public VekBase {
    KAVOX_COMPONENT(Kordath, VekBase)

  public:
    // Thrown out at each shot.
    engine::Ref<Shrapnel> bulletShell;

    void Awake() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
};

namespace jetpack_heroes {

// The hover of one jetpack, with its defaults.
struct JetpackHover {
    float hoverSinCounter = 0.0f;
    float hoverSinSpeed = 5.0f;
    float hoverSinStart = 4.8f;
    float hoverSinForce = 0.15f;
    float defaultHoverForce = 0.25f;
    float hoverTime = 0.0f;
    float hoverDuration = 1.5f;
    engine::Vector3 jetpackSideDirection{160.0f, -330.0f, 0.0f};
    engine::Vector3 jetpackDownDirection{0.0f, -370.0f, 0.0f};
    engine::Vector3 currentJetpackDirection{0.0f, -370.0f, 0.0f};
    float jetPackCounter = 0.0f;
    float jetPackRate = 0.04f;

    // A lift-off or a wall jump's hover: the full hover time, the wobble from its start.
    void Start() {
        hoverTime = hoverDuration;
        hoverSinCounter = hoverSinStart;
    }
    // The exhaust a jump starts with: to the side when steering, else as it was.
    void TurnForJump(const TestMarvadiAnim& hero);
    // The exhaust the hero's steering asks for: the side one mirrored for right.
    engine::Vector3 TargetDirection(const TestMarvadiAnim& hero) const;
    // One frame step of a held hover: the hover time runs down, the wobble's
    // phase with it, and when the pulse timer has filled, one thrust pulse turns
    // the exhaust and lifts and pushes the hero. `dashPush` is the sideways
    // push's factor while dashing.
    enum class Step { RunOut, Hovering, Pulsed };
    Step Run(TestMarvadiAnim& hero, float t, float dashPush);
    // One pulse's lift and push, after the exhaust has turned.
    void Pulse(TestMarvadiAnim& hero, float dashPush) const;
};

// The factor that speeds the pulses: 1.2, 0.9 and 0.6 over the three half
// seconds of a full hover.
float PulseRateFactor(float hoverTime);
// Turns `from` toward `to` by at most `maxRadians` in angle and `maxLength` in
// length.
engine::Vector3 RotateTowards(engine::Vector3 from, engine::Vector3 to, float maxRadians,
                              float maxLength);

}  // namespace jetpack_heroes
