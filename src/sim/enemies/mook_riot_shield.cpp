/*
 * Decides which hits pass the shield, when it is lost, and how the soldier behaves without it.
 * Damage adds up what he absorbs and calls DisarmShield once a hit is strong enough; panic, death,
 * gibbing and somersaults drop it too. From then on hasShield steers alerts, barriers and the gun,
 * while Update runs down shieldTime until frontal hits pass.
 */
#include "enemies/mook_riot_shield.hpp"

#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/shrapnel.hpp"

KAVOX_REGISTER(MookRiotShield) {}
KAVOX_ENEMY(MookRiotShield, "Jungle Riot Shield Mook", "Jungle", &ThemeHolder::mookRiotShield,
            {"soldier_shield", "idle"}, enemy_templates::DressRiotShield);

void MookRiotShield::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                            engine::Behaviour* damageSender, float hitX, float hitY) {
    if (damageType == DamageType::Fire)
        fireAmount += damage;
    else
        shieldDamage += damage;
    // A hit travelling the way he faces comes from behind.
    const bool getsThrough = damageType == DamageType::Crush ||
                             actionState() == ActionState::Panicking ||
                             (!hasShield && shieldTime < 0.0f) || health < 1 || direction == 0 ||
                             fireAmount > 35 || direction == static_cast<int>(FacingSign());
    // Facing right (1), he stops a hit with direction -1, while 1 or 0 goes through. This is
    // judged before the shield can fall, so a frontal explosion that tears it away is itself still
    // blocked.
    if (getsThrough)
        Mook::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
    else if (damageType != DamageType::Fire)
        Knock(damageType, xI_ * 0.05f, 15.0f, false);
    const bool breaksShield = damageType == DamageType::Explosion ||
                              damageType == DamageType::Melee || damageType == DamageType::Knifed ||
                              shieldDamage > 35;
    if (health > 0 && hasShield && breaksShield) DisarmShield(xI_);
}

void MookRiotShield::Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) {
    // A push along his facing comes from behind and takes the full knock. Any other becomes a
    // harmless shove with three tenths of the lift: the 15 passed by Damage becomes 4.5.
    if (SignOf(xI_) == static_cast<int>(FacingSign())) {
        Mook::Knock(damageType, xI_, yI_, forceTumble);
        return;
    }
    KnockSimple(DamageObject(0, DamageType::Bullet, xI_, yI_ * 0.3f, x, y, nullptr));
}

void MookRiotShield::BurnInternal(int damage, int direction) {
    fireAmount += damage;
    // Burns share their total with fire hits in Damage. With burns of 10, the first three are
    // absorbed and the fourth, reaching 40, is the first to hurt.
    if (fireAmount > 35) Mook::BurnInternal(damage, direction);
}

bool MookRiotShield::PanicAI(int direction, bool forgetPlayer) {
    // The shield goes before the base class decides, so he loses it even if the panic is then
    // refused.
    if (hasShield) DisarmShield(xI);
    return Mook::PanicAI(direction, forgetPlayer);
}

void MookRiotShield::Alert(float alertX, float alertY) {
    if (hasShield) {
        Mook::Alert(alertX, alertY);
        return;
    }
    // Unarmed, he runs from it.
    Panic(SignOf(x - alertX), 0.9f, false);
}

void MookRiotShield::HearSound(float alertX, float alertY) {
    if (!IsBlind()) Mook::HearSound(alertX, alertY);
}

void MookRiotShield::Update() {
    Mook::Update();
    if (!hasShield) shieldTime -= t;
}

void MookRiotShield::ConstrainToMookBarriers(float& xIT_, float radius) {
    if (!hasShield) Mook::ConstrainToMookBarriers(xIT_, radius);
}

void MookRiotShield::Death(float xI_, float yI_, const DamageObject* damage) {
    if (hasShield) DisarmShield(xI_);
    Mook::Death(xI_, yI_, damage);
}

void MookRiotShield::Gib(DamageType type, float xI_, float yI_) {
    if (hasShield) DisarmShield(0.0f);
    Mook::Gib(type, xI_, yI_);
}

void MookRiotShield::BackSomersault(bool forceTumble) {
    if (hasShield) DisarmShield(xI);
    Mook::BackSomersault(forceTumble);
}

void MookRiotShield::ActivateGun() {
    // Once the shield is gone this does nothing, so the DeactivateGun call in DisarmShield is not
    // undone through here.
    if (hasShield) Mook::ActivateGun();
}

void MookRiotShield::DisarmShield(float xForce) {
    gameObject().SetLayer(engine::LayerMask::NameToLayer("Units"));
    if (health > 0) {
        xI += xForce * 0.3f;
        yI += 70.0f;
    }
    // The body is swapped while hasShield is still true; clearing the flag first would skip the
    // new material.
    if (hasShield && unarmedMaterial)
        if (engine::SpriteSM* body = Sprite()) body->SetSharedMaterial(unarmedMaterial);
    // Replaces the starting 0.2 with a shorter grace. At 0.02 an update it is used up in about
    // four, and Damage then lets frontal hits in.
    shieldTime = 0.08f;
    hasShield = false;
    EffectFeedback::Get().Shrapnel(shieldShrapnel.get(), x + FacingSign() * 8.0f, y + 8.0f, 0.1f,
                                   96.0f, 1.0f, xI * 0.4f, yI * 0.3f + 200.0f);
    DeactivateGun();
}
