/*
 * Sprays a brass shell and scales the shot's speed before handing it to the base's firing, and
 * runs the hover the jetpack heroes share. A hover begins with Start, which fills the hover time;
 * Run then takes one step at a time and answers RunOut once that time is spent. Run also fills a
 * pulse timer, and each pulse first turns the exhaust and then has Pulse change the hero's speeds
 * from its new direction.
 */
#include "heroes/roster/kordath.hpp"

#include <algorithm>
#include <cmath>

#include "feedback/effect_feedback.hpp"
#include "map/level_rules.hpp"
#include "players/hero_controller.hpp"

void Kordath::Awake() {
    isHero = true;
    VekBase::Awake();
}

void Kordath::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    const float f = FacingSign();
    EffectFeedback::Get().ShrapnelSpray(bulletShell.get(), x - 15.0f * f, y + 3.0f, 1.0f, 30.0f,
                                        1.0f, -80.0f * f, 170.0f);
    // The roguelike runs' fire level speeds the shots up: 0.9 times at level 0,
    // 1.35 times at level 3.
    if (LevelRules::Current().useProcGenRules)
        xSpeed *=
            0.9f + 0.15f * static_cast<float>(HeroController::GetPrimaryFireLevel(playerNum()));
    VekBase::FireWeapon(x_, y_, xSpeed, ySpeed);
    if (attachedToZipline) SetGunSprite(3, 0);
}

namespace jetpack_heroes {

// At the default jetPackRate of 0.04 the pulses come about 0.033 s apart at first, then 0.044 s,
// then 0.067 s.
float PulseRateFactor(float hoverTime) {
    float factor = hoverTime > 1.0f ? 0.7f : 0.4f;
    if (hoverTime > 0.5f) factor += 0.3f;
    if (hoverTime > 0.0f) factor += 0.2f;
    return factor;
}

engine::Vector3 RotateTowards(engine::Vector3 from, engine::Vector3 to, float maxRadians,
                              float maxLength) {
    const float fromLength = std::hypot(from.x, from.y), toLength = std::hypot(to.x, to.y);
    const float fromAngle = std::atan2(from.y, from.x), toAngle = std::atan2(to.y, to.x);
    float turn = toAngle - fromAngle;
    // The short way round.
    constexpr float kPi = 3.14159265f;
    while (turn > kPi) turn -= 2.0f * kPi;
    while (turn < -kPi) turn += 2.0f * kPi;
    // Angle and length are limited separately. From straight down to the default side exhaust is
    // about 0.45 rad, so at 0.133 a pulse the turn takes four pulses.
    const float angle = fromAngle + std::clamp(turn, -maxRadians, maxRadians);
    const float length = fromLength + std::clamp(toLength - fromLength, -maxLength, maxLength);
    return {std::cos(angle) * length, std::sin(angle) * length, 0.0f};
}

engine::Vector3 JetpackHover::TargetDirection(const TestMarvadiAnim& hero) const {
    if (hero.left && !hero.right) return jetpackSideDirection;
    if (hero.right && !hero.left) return {-jetpackSideDirection.x, jetpackSideDirection.y, 0.0f};
    return jetpackDownDirection;
}

void JetpackHover::TurnForJump(const TestMarvadiAnim& hero) {
    // This snaps instead of turning. With both buttons held left wins here, while TargetDirection
    // answers down.
    if (hero.left)
        currentJetpackDirection = jetpackSideDirection;
    else if (hero.right)
        currentJetpackDirection = {-jetpackSideDirection.x, jetpackSideDirection.y, 0.0f};
}

JetpackHover::Step JetpackHover::Run(TestMarvadiAnim& hero, float t, float dashPush) {
    hoverTime -= t;
    if (hoverTime <= 0.0f) return Step::RunOut;
    if (hero.y > hero.groundHeight + 1.0f && hero.yI < 70.0f)
        hoverSinCounter = std::clamp(hoverSinCounter - t * hoverSinSpeed, 0.0f, 50.0f);
    jetPackCounter += t * PulseRateFactor(hoverTime);
    if (jetPackCounter <= jetPackRate) return Step::Hovering;
    // The surplus stays in the timer, so the pulse rate holds over uneven steps; one call gives at
    // most one pulse.
    jetPackCounter -= jetPackRate;
    // The exhaust turns toward where the steering points it, a little a pulse.
    currentJetpackDirection =
        RotateTowards(currentJetpackDirection, TargetDirection(hero), 0.133f, 45.0f);
    Pulse(hero, dashPush);
    return Step::Pulsed;
}

void JetpackHover::Pulse(TestMarvadiAnim& hero, float dashPush) const {
    // The exhaust points down, so its y is negative and the thrust lifts.
    const float d = currentJetpackDirection.y;
    // With the exhaust straight down (-370), a pulse adds about 37 at the wobble's start phase of
    // 4.8 and 148 at its crest. From a speed of 30 it adds 18.5 and from 80 about 6, which keeps
    // the climb in check.
    if (hero.yI < 30.0f)
        hero.yI -= d * (defaultHoverForce + hoverSinForce * std::sin(hoverSinCounter));
    else
        hero.yI += d * (hero.yI < 80.0f ? -0.05f : -0.016f);
    // The first half second of a hover lifts harder.
    if (hoverTime > hoverDuration - 0.5f) hero.yI += d * -0.03f;
    const float dx = currentJetpackDirection.x;
    const bool steering = hero.left || hero.right;
    // Steering pushes once the exhaust has swung to the side opposite the button; with no button
    // held, a leftover slant goes on pushing while the exhaust turns back down.
    if ((dx < 0.0f && hero.right) || (dx > 0.0f && hero.left) || !steering)
        hero.xIBlast += dx * (hero.dashing ? dashPush : -0.016f);
}

}  // namespace jetpack_heroes

KAVOX_REGISTER(Kordath) {}
