#include "enemies/mook_trooper.hpp"

#include <algorithm>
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
    if (health > 0 && std::abs(yI) < 12.0f && std::abs(xIBlast) < 25.0f && stumbles) {
        hurtStumbleFrames = 7;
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
    if (decapitated) return Damage(damage, type, xI_, yI_, direction, sender, xHit, yHit);
    const bool beheads = type == DamageType::Bullet || type == DamageType::Normal ||
                         type == DamageType::Melee || type == DamageType::Knifed ||
                         type == DamageType::SilencedBullet || type == DamageType::Blade;
    if (!beheads || health <= 0 || 3 * damage < health)
        return Mook::HeadShot(damage, type, xI_, yI_, direction, xHit, yHit, sender);
    decapitated = true;
    assasinated = disemboweled = canBeAssasinated = false;
    health = 1;
    ShowBeheading(10, xI_, yI_, direction, decapitatedMaterial, 0.5f);
    // Every peer draws alike from the soldier's own stream.
    const float r = OwnRandomValue();
    if (r > 0.0f) {
        Panic(OwnRandomValue() < 0.5f ? -1 : 1, 2.5f, true);
        decapitationCounter = OwnRandomValue() + 0.4f;
    } else {
        Damage(health, type, xI_, yI_, direction, sender, xHit, yHit);
    }
    if (yI_ > 400.0f) {
        Knock(DamageType::Knock, xI_, yI_, false);
        yI = std::max(yI, yI_ * 0.5f);
        BackSomersault(true);
    }
    TryAssignHeroThatKilledMe(sender);
}

void MookTrooper::Update() {
    Mook::Update();
    if (!decapitated || health <= 0) return;
    decapitationCounter -= t;
    if (decapitationCounter <= 0.0f) {
        y += 2.0f;
        Damage(health + 1, DamageType::Bullet, 0.0f, 12.0f, -static_cast<int>(FacingSign()), this,
               x, y + 8.0f);
    }
}

void MookTrooper::RunFiring() {
    if (hurtStumbleFrames > 0) return;
    Mook::RunFiring();
}

void MookTrooper::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    const float now = static_cast<float>(engine::Time::time());
    if (now - lastFireTime < 0.4f) fireDelay = 0.6f;
    lastFireTime = now;
    Mook::FireWeapon(x_, y_, xSpeed, ySpeed);
}

void MookTrooper::CheckFacingDirection() {
    if (hurtStumbleFrames > 0 && actionState() == ActionState::Idle && !left && !right) {
        if (xIBlast != 0.0f) {
            auto s = transform().localScale();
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
        if (hurtStumbleFrames == 0 && std::abs(xIBlast) < 15.0f) xIBlast = 0.0f;
    }
}
