/*
 * Two rockets here rewrite their own velocity while the shared Rocket code does the rest. The
 * straight one coasts and drops until its delay runs out, then thrusts along its own axis up to a
 * top speed. The drunk one rebuilds its velocity at each fixed step from a base heading and two
 * coupled sine phases seeded in Start.
 */
#include "projectiles/rockets/rocket_steered.hpp"

#include <algorithm>
#include <cmath>

#include "core/maths/math.hpp"
#include "feedback/effect_feedback.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/rockets/rocket_sounds.hpp"

// ---- the straight-boost rocket ----

engine::Vector3 RocketStraight::RightAxis() const {
    return transform().rotation() * engine::Vector3{1.0f, 0.0f, 0.0f};
}

void RocketStraight::Update() {
    Rocket::Update();
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    const float side = Sigma();
    if (accelerationDelay > 0.0f) {
        // Coasting: it slows and drops.
        xI *= 1.0f - t;
        yI = yI * (1.0f - t) - 500.0f * t;
        accelerationDelay -= t;
        // The kick lasts this one step: with t at 0.02 it adds 3.2 along the axis. Steady thrust
        // begins on the next frame, because of the return below.
        if (accelerationDelay <= 0.0f) {
            // It lights here: the smoke starts from this point, with a kick.
            lastTrailX = x;
            lastTrailY = y;
            const engine::Vector3 k = RightAxis() * (160.0f * side);
            xI = 0.8f * xI + k.x * t;
            yI = 0.8f * yI + k.y * t;
            EffectFeedback::Get().PlaySound("rocket_ignite", 0.4f, {x, y, 0.0f}, 1.0f);
        }
        return;
    }
    // Gravity fades out as the engine takes over: from 1, the factor reaches 0 in a sixth of a
    // second.
    gravityM = std::clamp(gravityM - 6.0f * t, 0.0f, 1.0f);
    // Drag limits speed as well as the cap does: a steady thrust of 900 settles near 900 / 9 =
    // 100.
    const float d = 1.0f - 9.0f * t;
    xI *= d;
    yI = (yI - 500.0f * t * gravityM) * d;
    accelerationIActual =
        std::clamp(accelerationIActual + accelerationI_I * t, 0.0f, accelerationI);
    const engine::Vector3 k = RightAxis() * (accelerationIActual * side);
    xI += k.x * t;
    yI += k.y * t;
    const float s = std::sqrt(xI * xI + yI * yI);
    // Both parts shrink by the same factor, which keeps the heading: with a cap of 300, (300, 400)
    // becomes (180, 240).
    if (s > maxSpeed) {
        xI *= maxSpeed / s;
        yI *= maxSpeed / s;
    }
}

void RocketStraight::RunSmokeTrail(float t_) {
    if (accelerationDelay > 0.0f) return;
    Rocket::RunSmokeTrail(t_);
}

// ---- the drunk rocket ----

void DrunkRocket::Start() {
    Rocket::Start();
    baseLife = life;
    // In this order from the shot's own stream: every peer draws the same.
    sinCounter1 = 8.0f * random->value();
    sinCounter2 = 8.0f * random->value();
    sinCounter2M = 5.0f * random->value() + 2.0f;
    Math::SetupLookupTables();
    // Only the horizontal launch speed is kept; the base heading is exactly right or left.
    speed = std::abs(xI);
    baseAngle = xI > 0.0f ? 1.5707964f : -1.5707964f;
}

void DrunkRocket::ReverseProjectile() {
    // Without this flip the next Weave would steer the rocket back to its old heading.
    baseAngle = -baseAngle;
    Rocket::ReverseProjectile();
}

void DrunkRocket::FixedUpdate() {
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    Weave(engine::Time::fixedDeltaTime());
}

void DrunkRocket::Weave(float dt) {
    // SetSpeed below would overwrite the velocity of a rocket being held, so the weave and its
    // phases pause.
    if (reversing && IsHeldByZone()) return;
    const float a = baseLife > 0.0f ? life / baseLife : 0.0f;
    // The swing widens with age: 0.1 at full life, 0.55 at half, 0.7 at the end.
    const float wobble = std::clamp(0.7f - 0.6f * a * a, 0.0f, 1.0f);
    sinCounter2 += dt * drunkSpeed;
    const float s = Math::Sin(sinCounter2 * sinCounter2M);
    // The rate itself swings, so the weave is uneven and can run backwards: with drunkSpeed 1 and
    // sinCounter2 at 2 it lies between -1.2 and 3.8.
    sinCounter1 += dt * (0.5f * drunkSpeed + 0.4f * sinCounter2 + 2.5f * s * drunkSpeed);
    const engine::Vector2 v =
        Math::Point2OnCircle(baseAngle + wobble * Math::Sin(sinCounter1) * 0.7f, speed);
    SetSpeed(v.x, v.y);
    speed += acceleration * dt;
}

namespace {

template <class R>
void RegisterRocketKind(engine::Engine& e, const char* name, const char* cell, float life) {
    // The lambda captures cell and life by value, since it may run after this function has
    // returned.
    e.RegisterTemplate(name, [cell, life](engine::GameObject& go) {
        auto& r = go.AddComponent<R>();
        r.damage = 5;
        r.life = life;
        rocket_sounds::AddBlastSounds(go, r);
        theme_templates::AddSprite(go.CreateChild("Sprite"), {"rockets", cell});
    });
}

void RegisterStraight(engine::Engine& e, const char* name) {
    RegisterRocketKind<RocketStraight>(e, name, "straight_rocket", 4.0f);
}
void RegisterDrunk(engine::Engine& e, const char* name) {
    RegisterRocketKind<DrunkRocket>(e, name, "drunk_rocket", 1.7f);
}

}  // namespace

KAVOX_PROJECTILE(rocket_templates::kRocketStraight, projectile_registry::Spawn::Networked,
                 RegisterStraight);
KAVOX_PROJECTILE(rocket_templates::kDrunkRocket, projectile_registry::Spawn::Networked,
                 RegisterDrunk);

KAVOX_REGISTER(RocketStraight) {}
KAVOX_REGISTER(DrunkRocket) {}
