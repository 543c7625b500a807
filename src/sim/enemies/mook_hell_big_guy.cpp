/*
 * Gives the demon his flame wall and the armoured demon his guard against frontal hits.
 * StartFiring on the owner's peer leads, at once or through StartFiringRPC, to RollFlameWall,
 * which places the wall through FireWeapon and sets the delay before the next shot. The armoured
 * one filters Damage first, adding hits up in fireAmount and shieldDamage, and passes to the
 * demon's own Damage what comes from behind or gets through the armour.
 */
#include "enemies/mook_hell_big_guy.hpp"

#include <cmath>

#include "ai/decision_time.hpp"
#include "core/random/effects_random.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/flame_wall_explosion.hpp"
#include "units/damage_object.hpp"
#include "units/forwarded_hits.hpp"
#include "units/owners_word.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(MookHellBigGuy) {
    // Each press is one wall on every peer: the owner, whose brain pressed it,
    // says so, and every peer rolls it at the owner's moment.
    AllowedRPC(t, "StartFiringRPC", &MookHellBigGuy::StartFiringRPC, RpcRule::OwnerOnly);
}
KAVOX_REGISTER(MookHellArmouredBigGuy) {}
// The hell theme's big guys: the demon with his flame wall, and the same demon
// in armour.
KAVOX_ENEMY(MookHellBigGuy, "Hell Big Mook", "Hell", &ThemeHolder::mookBigGuy,
            {"soldier_big_hell", "idle"}, [](engine::Engine& e, engine::GameObject& go) {
                enemy_templates::DressHellBigGuy(e, go, "soldier_big_hell_headless");
            });
KAVOX_ENEMY(MookHellArmouredBigGuy, "Hell Armoured Big Mook", "Hell", &ThemeHolder::mookBigGuyElite,
            {"soldier_big_hell_armoured", "idle"}, [](engine::Engine& e, engine::GameObject& go) {
                enemy_templates::DressHellBigGuy(e, go, "soldier_big_hell_armoured_headless");
            });

// ---- the demon big guy ----

void MookHellBigGuy::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                            engine::Behaviour* damageSender, float hitX, float hitY) {
    MookBigGuy::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
    // Tested after the base has applied the hit, so only a survivor is stunned: 8 points stun him
    // for 3 seconds, 7 do not.
    if (damage > 7 && health > 0) Stun(3.0f);
}

void MookHellBigGuy::StartFiring() {
    MookBigGuy::StartFiring();
    // The base firing runs on each peer that gets here, but the decision to roll a wall belongs to
    // the owner alone.
    if (!IsMine()) return;
    if (!decision_time::Waits() || Nid() == NID::NoID()) return RollFlameWall();
    // One press waits at a time.
    owners_word::Decide(*this, &MookHellBigGuy::wallWaits_, "StartFiringRPC",
                        &MookHellBigGuy::RollFlameWall);
}

void MookHellBigGuy::StartFiringRPC(double at) {
    owners_word::Take(*this, &MookHellBigGuy::wallWaits_, at, "a demon's flame wall",
                      &MookHellBigGuy::RollFlameWall);
}

void MookHellBigGuy::RollFlameWall() {
    // Blindness and facing are read when the wall rolls, not when fire was pressed, so a demon
    // blinded while the press waits rolls nothing.
    if (IsBlind()) return;
    const float facing = FacingSign();
    FireWeapon(x + 17.0f * facing, y + 9.0f, 400.0f * facing, 0.0f);
    fireDelay = 2.0f;
    gunFrame = 6;
    SetGunSprite(6, 0);
}

void MookHellBigGuy::FireWeapon(float x_, float y_, float, float) {
    if (flameWavePrefab == nullptr) return;
    const float facing = FacingSign();
    engine::GameObject& go =
        engine::Instantiate(*flameWavePrefab, {x_ - 12.0f * facing, y_, 0.0f}, {});
    auto* wall = go.GetComponent<FlameWallExplosion>();
    if (wall == nullptr) return;
    // Held direction beats facing: right wins if pressed, left alone sends the wall left, and with
    // neither it goes the way he faces.
    const bool rolls = right || (!left && facing > 0.0f);
    wall->Setup(-15, this, rolls ? DirectionEnum::Right : DirectionEnum::Left);
}

void MookHellBigGuy::BurnInternal(int damage, int direction) {
    if (damage != 0) MookBigGuy::BurnInternal(damage, direction);
}

// The base fall damage is not called. A landing at -300 only resets the gun sprite, -400 deals 41
// and -600 deals 65.
void MookHellBigGuy::FallDamage(float landingYI) {
    SetGunSprite(0, 0);
    if (landingYI < -350.0f)
        MapUnitHits::KnockAndDamageUnit(MapController::Instance(), this,
                                        landingYI < -550.0f ? 65 : 41, DamageType::Bullet, -1.0f,
                                        450.0f, 0, false);
}

// ---- the armoured one ----

void MookHellArmouredBigGuy::Damage(int damage, DamageType damageType, float xI_, float yI_,
                                    int direction, engine::Behaviour* damageSender, float hitX,
                                    float hitY) {
    // Converted before the totals are added up, so acid wears the armour down as fire does, and
    // the base sees it as fire too.
    if (damageType == DamageType::Acid) damageType = DamageType::Fire;
    if (damageType == DamageType::Fire)
        fireAmount += damage;
    else
        shieldDamage += damage;
    // Captures by reference, so it hands on the converted damage type and not the one first
    // received.
    auto through = [&] {
        MookHellBigGuy::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
    };
    // A hit travelling the way he faces comes from behind.
    if (direction != 0 && SignOf(static_cast<float>(direction)) == static_cast<int>(FacingSign()))
        return through();
    if (health > 0) {
        // The current hit is already in the totals, so the one that crosses a limit goes through
        // itself: three fire hits of 12 make 36, above 35, and the third hurts him. Nothing here
        // lowers the totals, so later frontal hits get through as well.
        const bool broken = damageType == DamageType::Crush ||
                            actionState() == ActionState::Panicking || fireAmount > 35 ||
                            shieldDamage >= 61;
        if (broken)
            through();
        else
            PlayDefendSound();
        return;
    }
    // A frontal hit on the dead body does no damage and only knocks it about, with every fourth
    // count lifting it 2 units.
    if (++knockCount % 4 == 0) y += 2.0f;
    Knock(damageType, xI_, 0.0f, false);
}

void MookHellArmouredBigGuy::Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) {
    if (health <= 0) return MookBigGuy::Knock(damageType, xI_, yI_, forceTumble);
    // While he lives, seven knocks in eight are swallowed. The eighth pushes him with a
    // zero-damage hit at half the sideways and 0.3 of the upward speed: 200 and 100 become 100 and
    // 30.
    if (++knockCount % 8 == 0)
        KnockSimple(DamageObject(0, DamageType::Bullet, xI_ * 0.5f, yI_ * 0.3f, x, y, nullptr));
}

void MookHellArmouredBigGuy::PlayDefendSound() {
    if (soundHolder)
        PlayClips(EffectFeedback::UnitSound::Defend, 0.7f + 0.4f * EffectsRandom::value(),
                  0.8f + 0.34f * EffectsRandom::value());
}
