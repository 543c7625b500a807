#include "projectiles/rockets/rocket_seeking.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/maths/math.hpp"
#include "players/player_queries.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/rockets/rocket_sounds.hpp"

namespace {
// The clamped blend: a + (b - a) x k, k kept in 0..1.
float Lerp(float a, float b, float k) {
    return a + (b - a) * std::clamp(k, 0.0f, 1.0f);
}
constexpr float kPi = 3.14159265f;
}  // namespace

void RocketSeeking::Fire(float newX, float newY, float xI_, float yI_, float zOffset_,
                         int playerNum_, engine::Behaviour* firedBy_) {
    Rocket::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    angle = targetAngle = kPi / 2.0f - std::atan2(yI, xI);
    speed = std::sqrt(xI * xI + yI * yI);
    // A copy of another peer's rocket made less than a frame past the owner's
    // moment of firing is made short of the owner's place, and its first step
    // only brings it there. By then the owner's rocket has not yet steered, so
    // the copy does not steer on that step either. It closes up to where the
    // owner's stood at the moment of firing, not past it: the owner's frames
    // are then its frames, and both re-aim and wobble at the same moments and
    // places of the flight.
    closingUp = wordHero != 0 && !wordToSend && madeFor - firedAt < ClampedFrameTime();
    if (closingUp && madeFor > firedAt) {
        SetXY(x - xI * (madeFor - firedAt), y - yI * (madeFor - firedAt));
        madeFor = firedAt;
    }
}

void RocketSeeking::Start() {
    Rocket::Start();
    DrawWobble();
    originalSpeed = speed;
}

void RocketSeeking::DrawWobble() {
    if (wobbleDrawn) return;
    wobbleDrawn = true;
    Math::SetupLookupTables();
    // The seed has arrived by now (it follows Fire): every peer draws alike.
    sinCounter = 12.0f * random->value();
}

void RocketSeeking::Target(float x_, float y_, int playerNum_) {
    targetX = x_;
    targetY = y_;
    targettingPlayerNum = playerNum_;
    hasTarget = true;
}

void RocketSeeking::AvoidRect(engine::Transform* t_, float width, float height) {
    avoidTransform = t_;
    avoidWidth = width;
    avoidHeight = height;
}

void RocketSeeking::ReverseProjectile() {
    Rocket::ReverseProjectile();
    if (playerNum < 0) return;
    // Turned back by a hero: away from the old target, far off on its other side
    // (a rocket that had none steers away from where it was heading).
    targettingPlayerNum = -1;
    if (!hasTarget) {
        targetX = x + xI;
        targetY = y + yI;
        hasTarget = true;
    }
    const float dx = targetX - x, dy = targetY - y;
    const float c = std::abs(dx) + std::abs(dy);
    if (c > 0.0f) {
        targetX = x - dx / c * 300.0f * 100.0f;
        targetY = y - dy / c * 300.0f * 100.0f;
    }
}

void RocketSeeking::RunProjectile(float t_) {
    Rocket::RunProjectile(t_);
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    if (std::exchange(closingUp, false)) return;
    Steer();
}

void RocketSeeking::Steer() {
    // A copy run on before its first frame steers from the wobble it will have.
    DrawWobble();
    const bool held = IsHeldByZone();
    if (!held) {
        seekCounter += t;
        if (seekCounter > 0.2f) {
            seekCounter -= 0.25f;
            if (targettingPlayerNum >= 0)
                PlayerQueries::GetPlayerPos(targettingPlayerNum, targetX, targetY);
            if (hasTarget) targetAngle = Math::GetAngle(targetY - y, targetX - x);
        }
    }
    sinCounter += t * sinCounterSpeed;
    sinM = std::min(sinM + t * sinWobbleMGrow, 1.0f);
    // The short way round.
    if (targetAngle > angle + kPi)
        angle += 2.0f * kPi;
    else if (targetAngle < angle - kPi)
        angle -= 2.0f * kPi;
    if (reversing) speed = held ? speed * (1.0f - 8.0f * t) : Lerp(speed, originalSpeed, 8.0f * t);
    seekSpeedCurrent = Lerp(seekSpeedCurrent, seekTurningSpeedM, seekTurningSpeedLerpM * t);
    angle = Lerp(angle, targetAngle, seekSpeedCurrent * t);
    const engine::Vector2 v =
        Math::Point2OnCircle(angle + Math::Sin(sinCounter) * sinWobbleRadian * sinM, speed);
    SetSpeed(v.x, v.y);
}

namespace {

void RegisterSeeking(engine::Engine& e, const char* name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& r = go.AddComponent<RocketSeeking>();
        r.damage = 5;
        r.life = 2.0f;
        r.projectileSize = 8.0f;
        rocket_sounds::AddBlastSounds(go, r);
        theme_templates::AddSprite(go.CreateChild("Sprite"), {"rockets", "seeking_rocket"});
    });
}

}  // namespace

KAVOX_PROJECTILE(projectile_templates::kRocketSeeking, projectile_registry::Spawn::Networked,
                 RegisterSeeking);

KAVOX_REGISTER(RocketSeeking) {}
