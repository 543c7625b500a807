/*
 * Adds a stumble, a beheading and a firing rhythm to the shared soldier. Damage starts the stumble
 * by setting hurtStumbleFrames and xIBlast; while the count lasts, RunFiring holds his fire and
 * CheckFacingDirection turns him by the push. ChangeFrame counts it down.
 */
#include "enemies/mook_trooper.hpp"

#include <cmath>

#include "engine/time/time.hpp"

KAVOX_REGISTER(MookTrooper) {}

namespace {
float Sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}
}  // namespace

void MookTrooper::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                         engine::Behaviour* damageSender, float hitX, float hitY) {
    Mook::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
    const bool stumbles = damageType == DamageType::Bullet || damageType == DamageType::Explosion ||
                          damageType == DamageType::Blade;
    // Health and speeds are read after the base damage has changed them, so a killing hit starts
    // no stumble.
    if (health > 0 && std::abs(yI) < 12.0f && std::abs(xIBlast) < 25.0f && stumbles) {
        hurtStumbleFrames = 7;
        // The push has a fixed size: an xI of 50 becomes an xIBlast of 30 and an xI of -0.01. With
        // xI at zero there is no push.
        xIBlast = Sign(xI) * 30.0f;
        if (xI > 0.0f)
            xI = -0.01f;
        else if (xI < 0.0f)
            xI = 0.01f;
        CheckFacingDirection();
        ChangeFrame();
    }
}

void MookTrooper::HeadShot(int damage, DamageType type, float xI_, float yI_, int direction,
                           float xHit, float yHit, engine::Behaviour* sender) {
    // A head can come off only once; later head shots count as plain damage.
    if (decapitated) return Damage(damage, type, xI_, yI_, direction, sender, xHit, yHit);
    BeheadingRule rule;
    rule.normalBeheads = rule.randomSide = true;
    rule.blood = 10;
    rule.counterSpread = 1.0f;
    if (!Behead(damage, type, xI_, yI_, direction, xHit, yHit, sender, rule, decapitatedMaterial))
        Mook::HeadShot(damage, type, xI_, yI_, direction, xHit, yHit, sender);
}

void MookTrooper::Update() {
    Mook::Update();
    RunHeadlessCountdown(1);
}

void MookTrooper::RunFiring() {
    if (hurtStumbleFrames > 0) return;
    Mook::RunFiring();
}

void MookTrooper::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    const float now = static_cast<float>(engine::Time::time());
    // Shots at 1.0 s and 1.3 s are 0.3 s apart, so the second sets the long delay.
    if (now - lastFireTime < 0.4f) fireDelay = 0.6f;
    lastFireTime = now;
    Mook::FireWeapon(x_, y_, xSpeed, ySpeed);
}

void MookTrooper::CheckFacingDirection() {
    if (hurtStumbleFrames > 0 && actionState() == ActionState::Idle && !left && !right) {
        if (xIBlast != 0.0f) {
            auto s = transform().localScale();
            // The scale takes the opposite sign to the push: -30 gives 1.
            s.x = xIBlast < 0.0f ? 1.0f : -1.0f;
            transform().SetLocalScale(s);
        }
        return;
    }
    Mook::CheckFacingDirection();
}

void MookTrooper::ChangeFrame() {
    Mook::ChangeFrame();
    if (hurtStumbleFrames > 0) {
        --hurtStumbleFrames;
        // A weak leftover push ends with the stumble; one of 15 or more stays.
        if (hurtStumbleFrames == 0 && std::abs(xIBlast) < 15.0f) xIBlast = 0.0f;
    }
}
