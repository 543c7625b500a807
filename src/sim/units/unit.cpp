#include "units/unit.hpp"

#include <algorithm>
#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/damage_policy.hpp"
#include "units/forwarded_hits.hpp"
#include "units/hero_rules.hpp"

namespace {

// Whether a throw another peer tells of is one a blow could give: a number,
// and no faster than the fastest a corpse flies.
constexpr float kFastestThrow = 1000.0f;
bool WithinAThrow(float xI_, float yI_) {
    return std::isfinite(xI_) && std::isfinite(yI_) && std::abs(xI_) <= kFastestThrow &&
           std::abs(yI_) <= kFastestThrow;
}

}  // namespace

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

bool Unit::invulnerable() const {
    if (Invulnerable || !gameObject().activeInHierarchy()) return true;
    return HeroRules::ForceInvulnerability() && IsHero();
}

bool Unit::IsSubmergedInPool() {
    const Block* under = blockCurrentlyStandingOn.get();
    return under != nullptr && under->hasBloodPoolAbove;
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
        if (ForwardedHits::AnnouncesEndOf(*this) && !DiesQuietlyFrom(damage))
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "DeathRPC"), false, xI_, yI_,
                            x, y, xI, yI, health);
        deathNotificationSent = true;
    }
    SetActionState(ActionState::Dead);
}

bool Unit::MayAnnounceMyEnd() const {
    PID sender = RPCController::LastSender();
    if (!sender.present() || sender == PID::MyID() || !IsHero()) return true;
    if (Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, sender, this)) return true;
    Networking::RPCSecurity::LogRefusal(sender, "the end of a hero",
                                        gameObject().name() + ": only its owner ends a hero.");
    return false;
}

void Unit::DeathRPC(float xI_, float yI_, float x_, float y_, float corpseXI, float corpseYI,
                    int corpseHealth) {
    if (actionState() == ActionState::Dead || !MayAnnounceMyEnd()) return;
    if (!IsHero()) {
        if (!ForwardedHits::TakeEnd(*this)) return;
        // The death came after the hits its sender landed: one held here
        // still lands first, and may itself be the death the word tells of.
        ForwardedHits::DieAfterHeldHits(*this, [=](Unit& u) {
            if (u.actionState() == ActionState::Dead) return;
            u.SetXY(x_, y_);
            u.deathNotificationSent = true;
            u.Death(xI_, yI_, nullptr);
        });
        return;
    }
    SetXY(x_, y_);
    deathNotificationSent = true;
    Death(xI_, yI_, nullptr);
    // A hero's copies die by its owner's word alone, without the killing
    // hit: they fly as the hit threw the owner's corpse and keep the health
    // it left. Without them a copy's corpse fell where the hero stood, cells
    // from the owner's, and kept no health below nothing.
    if (WithinAThrow(corpseXI, corpseYI)) {
        xI = corpseXI;
        yI = corpseYI;
    }
    if (corpseHealth <= 0 && corpseHealth >= -1000) health = corpseHealth;
}

void Unit::QuietDeath() {
    health = 0;
    SetActionState(ActionState::Dead);
    if (!deathNotificationSent) {
        if (ForwardedHits::AnnouncesEndOf(*this))
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "QuietDeathRPC"), false, x, y);
        deathNotificationSent = true;
    }
}

void Unit::QuietDeathRPC(float x_, float y_) {
    if (actionState() == ActionState::Dead || !MayAnnounceMyEnd()) return;
    auto die = [=](Unit& u) {
        if (u.actionState() == ActionState::Dead) return;
        u.SetXY(x_, y_);
        u.deathNotificationSent = true;
        u.QuietDeath();
    };
    if (IsHero()) return die(*this);
    if (ForwardedHits::TakeEnd(*this)) ForwardedHits::DieAfterHeldHits(*this, die);
}

bool Unit::ReviveRPC(int playerNum_, bool underControl, TestMarvadiAnim* source) {
    PID sender = RPCController::LastSender();
    if (sender.present() && !(sender == PID::MyID())) {
        const engine::Object* reviver = static_cast<const engine::Object*>(source);
        bool allowed =
            source != nullptr
                ? Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, sender, reviver)
                : Networking::RPCSecurity::SenderPasses(RpcRule::HostOnly, sender, nullptr);
        if (!allowed) {
            engine::Console::LogWarning("Refused a revival from peer " + sender.ToString() +
                                        ": it does not own the reviver.");
            return false;
        }
    }
    return Revive(playerNum_, underControl, source);
}

namespace {

// Runs another peer's hit on `u`. The death such a hit deals a unit other than
// a hero is the hit's decider's to tell: its own copy died of the hit, and it
// told every peer of the hit and then of the death. Told again from here, a
// peer whose word of the hit came later died where this corpse already lay
// after its throw, then ran the hit and was thrown again. A hero's death is
// its owner's word, told by the owner whoever decided the hit.
template <class F>
void RunForwardedHit(Unit& u, F&& hit) {
    if (u.IsHero()) return hit();
    const bool told = u.deathNotificationSent;
    u.deathNotificationSent = true;
    hit();
    if (u.actionState() != ActionState::Dead) u.deathNotificationSent = told;
}

}  // namespace

void Unit::DamageFromPeer(int damage, DamageType type, float xI_, float yI_, int direction,
                          engine::Behaviour* sender, float hitX, float hitY, double at,
                          bool knock) {
    if (!ForwardedHits::TakeHit(*this, sender, "hit", at)) return;
    knock = knock && WithinAThrow(xI_, yI_);
    ForwardedHits::LandForwarded(
        *this, at, [=, by = engine::Ref<engine::Behaviour>(sender)](Unit& u) {
            RunForwardedHit(u, [&] {
                if (knock) u.Knock(type, xI_, yI_, false);
                u.Damage(damage, type, xI_, yI_, direction, by.get(), hitX, hitY);
            });
        });
}

void Unit::HeadShotFromPeer(int damage, DamageType type, float xI_, float yI_, int direction,
                            float xHit, float yHit, engine::Behaviour* sender, double at,
                            bool knock) {
    if (!ForwardedHits::TakeHit(*this, sender, "head shot", at)) return;
    knock = knock && WithinAThrow(xI_, yI_);
    ForwardedHits::LandForwarded(
        *this, at, [=, by = engine::Ref<engine::Behaviour>(sender)](Unit& u) {
            RunForwardedHit(u, [&] {
                if (knock) u.Knock(type, xI_, yI_, false);
                u.HeadShot(damage, type, xI_, yI_, direction, xHit, yHit, by.get());
            });
        });
}

void Unit::KnockFromPeer(DamageType type, float xI_, float yI_, bool forceTumble) {
    if (!ForwardedHits::TakeKnock(*this) || !WithinAThrow(xI_, yI_)) return;
    Knock(type, xI_, yI_, forceTumble);
}

void Unit::SetPositionAndVelocityFromPeer(float newX, float newY, float xi, float yi) {
    if (!ForwardedHits::TakeMove(*this, newX, newY)) return;
    SetPositionAndVelocity(newX, newY, xi, yi);
}

void Unit::PilotUnit(Unit* pilotUnit) {
    if (pilotUnit != nullptr && pilotUnit->IsMine())
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "PilotUnitRPC"), false,
                        static_cast<engine::Object*>(pilotUnit));
}

void Unit::PilotUnitFromPeer(engine::Object* pilot) {
    const PID sender = RPCController::LastSender();
    if (sender.present() && !(sender == PID::MyID()) &&
        !Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, sender, pilot)) {
        Networking::RPCSecurity::LogRefusal(sender, "a pilot for a unit",
                                            gameObject().name() + ": it does not own the pilot.");
        return;
    }
    PilotUnitRPC(pilot);
}

void Unit::DestroyCharacter() {
    engine::Engine::Current().Destroy(gameObject());
}

void Unit::ForceFaceDirection(int direction) {
    auto s = transform().localScale();
    if (direction < 0) transform().SetLocalScale({-1.0f, s.y, 1.0f});
    if (direction > 0) transform().SetLocalScale({1.0f, s.y, 1.0f});
}
