/*
 * Runs the grenadier's throw and the grenade his corpse gives up. A fresh press of fire goes
 * through RunFiring to UseFire, which starts a throw; Update then steps its frames and calls
 * Throw, where the owner aims with TossSpeed and spawns the grenade. After death, Damage and
 * CreateGibEffects share the record of the last drop, so one body does not shed two grenades at
 * nearly the same spot and moment.
 */
#include "enemies/mook_grenadier.hpp"

#include <algorithm>

#include "ai/polymorphic_ai.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile_controller.hpp"

KAVOX_REGISTER(MookGrenadier) {}
KAVOX_ENEMY(MookGrenadier, "Jungle Grenadier", "Jungle", &ThemeHolder::mookGrenadier,
            {"soldier", "idle", {0.9f, 0.75f, 0.5f, 1}}, enemy_templates::DressGrenadier);

namespace {
constexpr float kThrowFrameTime = 0.045f;
}

void MookGrenadier::RunFiring() {
    if (health < 1) return;
    if (fire && !wasFire && !usingGrenade) UseFire();
}

void MookGrenadier::UseFire() {
    // A throw starts only with his feet within one unit of the ground; Update applies the same
    // limit to a throw under way.
    if (y > groundHeight + 1.0f) return;
    usingGrenade = true;
    throwFrame_ = 0;
    throwTime_ = 0.0f;
}

void MookGrenadier::RunMovement() {
    Mook::RunMovement();
    if (usingGrenade) xI = 0.0f;
}

// ---- the body's grenade and the head ----

void MookGrenadier::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                           engine::Behaviour* damageSender, float hitX, float hitY) {
    // Health is read before the base changes it, so the killing blow, which finds him alive, is
    // told apart from a later hit on the corpse.
    const int before = health;
    if (damageType == DamageType::Knifed) damage = health;
    Mook::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
    // A hit on the corpse drops its grenade, once.
    if (before <= 0 && !destroyed && health <= 0 && deathGrenadeDropCount == 0) DropDeathGrenade();
}

void MookGrenadier::DropDeathGrenade() {
    if (IsMine() && specialGrenade) {
        const auto* g = specialGrenade->GetComponent<Grenade>();
        // A missing, zero or negative weight counts as 1, which keeps the divisions below valid.
        // With weight 2 and a body moving at xI 100, yI 80, the grenade leaves at 15 sideways and
        // 80 * 0.5 / 2 + 110 = 130 up.
        const float w = g && g->weight > 0.0f ? g->weight : 1.0f;
        ProjectileController::SpawnGrenadeOverNetwork(*specialGrenade, this, x, y + 4.0f, 0.001f,
                                                      0.011f, xI * 0.3f / w, yI * 0.5f / w + 110.0f,
                                                      playerNum(), 1.0f);
    }
    ++deathGrenadeDropCount;
    deathGrenadeDropPos = {x, y, 0.0f};
    deathGrenadeDropTime = static_cast<float>(Now());
}

void MookGrenadier::CreateGibEffects(DamageType damageType, float xI_, float yI_) {
    if (!destroyed) {
        const float dx = x - deathGrenadeDropPos.x, dy = y - deathGrenadeDropPos.y;
        // A bursting body drops a grenade unless it did so within the last second and within 16
        // units (256 is 16 squared). A drop 0.4 s ago at an offset of 10 and 5 gives 125, so no
        // second one; an offset of 12 and 12 gives 288, so another falls.
        if (deathGrenadeDropCount == 0 || Now() - deathGrenadeDropTime > 1.0 ||
            dx * dx + dy * dy > 256.0f)
            DropDeathGrenade();
    }
    Mook::CreateGibEffects(damageType, xI_, yI_);
}

void MookGrenadier::OnDestroy() {
    ProjectileController::NoteThrowerGone(*this);
    Mook::OnDestroy();
}

void MookGrenadier::HeadShot(int damage, DamageType type, float xI_, float yI_, int direction,
                             float xHit, float yHit, engine::Behaviour* sender) {
    // There is no head left to take, so the hit counts as an ordinary one. Otherwise Behead is
    // tried first, and the base head shot runs only when it declines.
    if (decapitated) return Damage(damage, type, xI_, yI_, direction, sender, xHit, yHit);
    BeheadingRule rule;
    rule.counterMin = rule.counterSpread = 0.7f;
    rule.liftM = 0.3f;
    if (!Behead(damage, type, xI_, yI_, direction, xHit, yHit, sender, rule, decapitatedMaterial))
        Mook::HeadShot(damage, type, xI_, yI_, direction, xHit, yHit, sender);
}

void MookGrenadier::Update() {
    Mook::Update();
    RunHeadlessCountdown(4);
    if (!usingGrenade) return;
    // Leaving the ground or dying ends the throw; before frame 5 that means no grenade is made.
    if (y > groundHeight + 1.0f || health < 1) {
        usingGrenade = false;
        return;
    }
    throwTime_ += t;
    // A loop, so a long tick runs through all the frames it covers and cannot skip the throw. At
    // 0.045 s a frame, the grenade leaves at 0.225 s and he is free again at 0.315 s.
    while (usingGrenade && throwTime_ >= kThrowFrameTime) {
        throwTime_ -= kThrowFrameTime;
        ++throwFrame_;
        if (throwFrame_ == 5) Throw();
        if (throwFrame_ > 6) usingGrenade = false;
    }
}

engine::Vector2 MookGrenadier::TossSpeed(bool tracked, float xRange, float yRange,
                                         float random) const {
    if (!tracked) return {130.0f, 130.0f};
    // With the default settings, a player 128 away and 32 above gives 0.008 * (70 + 76.8 + 12.8) =
    // 1.277, inside the limits. A random value of 0.5 makes f = 0.15 + 1.277 * 0.85 = 1.235, about
    // 161 on each axis.
    const float s = std::clamp(
        grenadeTossDistanceSpeedM * (grenadeTossDistanceSpeedMinValue +
                                     xRange * grenadeTossXRangeM + yRange * grenadeTossYRangeM),
        0.5f, 1.5f);
    const float f = grenadeTossV * random + s * (1.0f - grenadeTossV * 0.5f);
    return {f * 130.0f, f * 130.0f};
}

void MookGrenadier::Throw() {
    ++throws;
    PlayThrowLightSound(0.25f);
    if (!IsMine() || !longFuseGrenade) return;
    float xRange = 128.0f, yRange = 32.0f;
    const bool tracked = enemyAI && enemyAI->GetPlayerRange(xRange, yRange);
    const float facing = FacingSign();
    // The brain's stream: only the owner draws, so the unit's own stream (which
    // every peer draws from alike) stays in step.
    const float random = enemyAI ? enemyAI->RandomValue() : 0.5f;
    engine::Vector2 v = TossSpeed(tracked, xRange, yRange, random);
    // Under a low ceiling the lob goes flatter and further (three rays stand in
    // for the sphere).
    bool low = false;
    for (float dx : {-4.0f, 0.0f, 4.0f})
        low = low || Map::Collision()
                         .Raycast({x + facing * 8.0f + dx, y + 14.0f, 0.0f}, {0.0f, 1.0f, 0.0f},
                                  24.0f, Map::State().groundLayer)
                         .has_value();
    // Scales a tracked toss by 1.4 across and 0.4 up, so 130 and 130 become 182 and 52. An
    // untracked lob keeps its shape even under a low ceiling.
    if (tracked && low) v = {v.x / 130.0f * 182.0f, v.y / 130.0f * 52.0f};
    ProjectileController::SpawnGrenadeOverNetwork(*longFuseGrenade, this, x + facing * 8.0f,
                                                  y + 24.0f, 0.001f, 0.011f, v.x * facing, v.y,
                                                  playerNum(), 1.0f);
}
