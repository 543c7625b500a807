// The arrow's flight: level, then slowing and dropping; and its ride in a unit.

#include "projectiles/arrow.hpp"

#include <cmath>

#include "units/unit.hpp"
#include "units/unit_hits.hpp"

namespace {
// How long the arrow flies level, and how it slows and drops afterwards.
constexpr float kLevelFlight = 0.25f;
constexpr float kSlowing = 100.0f;
constexpr float kGravity = 500.0f;

float MoveTowards(float from, float to, float step) {
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}
}  // namespace

void Arrow::Awake() {
    Projectile::Awake();
    startingLife = life;
}

bool Arrow::Attached() const {
    return attachedToUnit.get() != nullptr;
}

void Arrow::Update() {
    Unit* unit = attachedToUnit.get();
    if (!unit) {
        Projectile::Update();
        return;
    }
    t = ClampedFrameTime();
    const engine::Vector3 p =
        unit->transform().TransformPoint({attachLocalPosition.x, attachLocalPosition.y, 0.0f});
    SetXY(p.x, p.y);
    xI = unit->xI;
    yI = unit->yI;
    if (attachEnableRotationTimer > 0.0f) {
        attachEnableRotationTimer -= t;
        if (xI * xI + yI * yI > 25.0f) attachEnableRotationTimer = 0.0f;
    }
    if (attachEnableRotationTimer <= 0.0f) {
        attachEnableRotationTimer = 0.0f;
        SetRotation();
        attachLocalPosition.x = 0.0f;
    }
    SetPosition();
}

void Arrow::RunProjectile(float t_) {
    if (Attached()) return;
    Projectile::RunProjectile(t_);
    if (gameObject().IsDestroyRequested()) return;
    if (life <= startingLife - kLevelFlight) {
        // Towards a fifth of the launch speed, forwards on screen whichever way
        // the arrow flies.
        xI = MoveTowards(xI, 0.2f * startProjectileSpeed, kSlowing * t_);
        yI -= kGravity * t_;
    }
    SetRotation();
}

void Arrow::SetRotation() {
    if (!Attached()) {
        Projectile::SetRotation();
        return;
    }
    engine::Transform& tr = transform();
    tr.SetLocalScale({1.0f, 1.0f, 1.0f});
    const float angle = std::atan2(-xI, yI) * 180.0f / static_cast<float>(M_PI) + 90.0f;
    tr.SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

void Arrow::HitUnits() {
    if (Attached()) return;
    // The pass removes the arrow itself and makes no effects of the arrow's.
    MapUnitHits::HitUnitsWithArrow(firedBy.get(), this, playerNum, damageInternal, damageType,
                                   projectileSize, projectileSize / 2.0f, x, y, xI, yI, false);
}

void Arrow::AttachToUnit(Unit* unit) {
    if (!unit) return;
    attachedToUnit = unit;
    const engine::Vector3 local = unit->transform().InverseTransformPoint(transform().position());
    attachLocalPosition = {local.x, local.y};
    damage = 0;
    attachEnableRotationTimer = 0.7f;
}

KAVOX_REGISTER(Arrow) {}
