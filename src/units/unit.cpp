/*
 * Carries the behaviour units share: the time step, invulnerability, placing the transform, and
 * above all dying. A death is classified by SetDeathType, then Death or QuietDeath sets the Dead
 * state and tells the other peers once, guarded by deathNotificationSent. The matching RPC
 * handlers replay it on the receiving side at the sender's position. A unit that is already Dead
 * ignores a late or repeated message.
 */
#include "units/unit.hpp"

#include <algorithm>

#include "ai/polymorphic_ai.hpp"
#include "net/networking.hpp"
#include "terrain/block.hpp"
#include "units/hero_rules.hpp"

// A zero t means no step has been set, so the frame time stands in, capped at 0.03334: a frame of
// 0.05 s yields 0.03334.
float Unit::T() const {
    if (t != 0.0f) return t;
    return std::clamp(engine::Time::deltaTime(), 0.0f, 0.03334f);
}

void Unit::Awake() {
    NetworkedUnit::Awake();
    enemyAI = gameObject().GetComponent<PolymorphicAI>();
    engine::Transform* root = &transform();
    while (root->parent() != nullptr) root = root->parent();
    enemyAIOnChildOrParent = root->gameObject().GetComponentInChildren<PolymorphicAI>(true);
}

// An inactive object counts as invulnerable, so the blast passes skip it as well.
bool Unit::invulnerable() const {
    if (Invulnerable || !gameObject().activeInHierarchy()) return true;
    return HeroRules::ForceInvulnerability() && IsHero();
}

bool Unit::IsSubmergedInPool() {
    // Blood pools over blocks come with the doodads; no block carries one yet.
    return false;
}

void Unit::SetPosition() {
    float depth = zOffset + (IsSubmergedInPool() ? 8.0f : 0.0f);
    transform().SetPosition({x, y, depth});
}

void Unit::Unimpale(int damage, DamageType type, float xI_, float yI_, engine::Behaviour* firedBy) {
    int direction = xI_ > 0.0f ? 1 : (xI_ < 0.0f ? -1 : 0);
    Damage(damage, type, 0.8f * xI_, 0.8f * yI_, direction, firedBy, x, y + 8.0f);
}

void Unit::SetDeathType(DamageType damageType, int health_) {
    _diedFromOOB = damageType == DamageType::OutOfBounds;
    // Health far below zero overrides the kind of damage: Fire at -15 gives Gibbed and Explosion
    // at -15 gives Explode. Exactly -10 still goes to the switch, where Fire gives Fire.
    if (health_ < -10) {
        deathType = (damageType == DamageType::Unholy || damageType == DamageType::Explosion)
                        ? DeathType::Explode
                        : DeathType::Gibbed;
        return;
    }
    switch (damageType) {
        case DamageType::Fire:
            deathType = DeathType::Fire;
            break;
        case DamageType::Crush:
        case DamageType::OutOfBounds:
        case DamageType::InstaGib:
            deathType = DeathType::Gibbed;
            break;
        case DamageType::Melee:
        case DamageType::Knifed:
        case DamageType::Bite:
            deathType = DeathType::Knife;
            break;
        case DamageType::Fall:
        case DamageType::Knock:
            deathType = DeathType::Fall;
            break;
        default:
            deathType = DeathType::Bullet;
            break;
    }
}

void Unit::Death(float xI_, float yI_, const DamageObject* damage) {
    HideOtherAttachments();
    if (!deathNotificationSent) {
        if (IsNotReplicantHero() && !DiesQuietlyFrom(damage))
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "DeathRPC"), false, xI_, yI_,
                            x, y);
        // Set even when nothing was sent, so a later call cannot announce the same death.
        deathNotificationSent = true;
    }
    SetActionState(ActionState::Dead);
}

void Unit::DeathRPC(float xI_, float yI_, float x_, float y_) {
    if (actionState() == ActionState::Dead) return;
    SetXY(x_, y_);
    // Must be set before Death runs, or the receiver would send the message out again.
    deathNotificationSent = true;
    Death(xI_, yI_, nullptr);
}

void Unit::QuietDeath() {
    health = 0;
    SetActionState(ActionState::Dead);
    if (!deathNotificationSent) {
        if (IsNotReplicantHero())
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "QuietDeathRPC"), false, x, y);
        deathNotificationSent = true;
    }
}

void Unit::QuietDeathRPC(float x_, float y_) {
    if (actionState() == ActionState::Dead) return;
    SetXY(x_, y_);
    deathNotificationSent = true;
    QuietDeath();
}

void Unit::PilotUnit(Unit* pilotUnit) {
    // Only the peer that owns the pilot sends this, so the order goes out once; a null pilot does
    // nothing.
    if (pilotUnit != nullptr && pilotUnit->IsMine())
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "PilotUnitRPC"), false,
                        static_cast<engine::Object*>(pilotUnit));
}

void Unit::DestroyCharacter() {
    engine::Engine::Current().Destroy(gameObject());
}

// Mirrors the unit through the sign of its x scale; a direction of 0 leaves the facing as it is.
void Unit::ForceFaceDirection(int direction) {
    auto s = transform().localScale();
    if (direction < 0) transform().SetLocalScale({-1.0f, s.y, 1.0f});
    if (direction > 0) transform().SetLocalScale({1.0f, s.y, 1.0f});
}
