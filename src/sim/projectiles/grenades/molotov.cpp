/*
 * Shatters a thrown bottle at its first touch of a block or a unit and throws four burning blobs,
 * which burn what they pass and burst where they land. Both kinds funnel their touches into Death,
 * whose work `isDead` lets run once. Looks and sounds play on every peer that runs Death, while
 * the ground burn, the bottle's blast on units and the spawning of the blobs belong to the peer
 * that threw it. That peer burns its own ground at once and sends the same burn to the others by
 * remote call.
 */
#include "projectiles/grenades/molotov.hpp"

#include <cmath>

#include "core/maths/math.hpp"
#include "engine/console/console.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/grenades/grenade_looks.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/theme_templates.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

using grenade_looks::InCircle;
using grenade_looks::InSphere;
using grenade_looks::Value;

// ---- the bottle ----

void GrenadeMolotov::Bounce(bool, bool) {
    Death();
}

// The unit test comes before the flight, so a hit at reach 24 shatters the bottle where it is and
// skips the rest of this movement. Death then strikes again at the shorter reach of 12.
void GrenadeMolotov::RunMovement() {
    // A copy of the word shatters on no unit of this peer's: the owner tells
    // where its own shattered, before the flames it throws there.
    if (MeetsUnitsHere() &&
        MapUnitHits::HitLivingUnits(firedBy.get(), playerNum, 1, DamageType::Fire, 24.0f, x, y, xI,
                                    yI, true, false, true, false)) {
        Death();
        return;
    }
    Grenade::RunMovement();
}

void GrenadeMolotov::Death() {
    if (isDead) return;
    NoteWordEnd();
    isDead = true;
    const bool mine = FiredLocally();
    if (mine) {
        BurnGroundEverywhere(firedBy.get(), range, x, y);
        MapUnitHits::HitLivingUnits(firedBy.get(), playerNum, 3, DamageType::Fire, 12.0f, x, y, xI,
                                    yI, true, false, true, false);
    }
    // Runs before the fan below draws from `random`. The smoke and flames scatter from the
    // effects' stream, so their draws do not shift the fan.
    MakeEffects();
    if (mine) {
        if (!smallGrenadePrefab) {
            engine::Console::LogWarning(gameObject().name() + ": a molotov without its flame");
        } else {
            // A fan from about the right-hand horizontal to nearly the left-hand one,
            // drawn from the bottle's seed on the peer that threw it, which sends the
            // flames to every peer.
            const float a = 0.3f - 0.5f * random->value();
            for (int k = 0; k < 4; ++k) {
                // `a` lies between -0.2 and 0.3, and each later flame is about 0.8 rad further
                // round. With every draw at 0.5 the angles are 0.05, 0.95, 1.75 and 2.55, each at
                // a speed of 235.
                const float angle = k == 0 ? a : a + 0.8f * k + 0.2f * random->value();
                const engine::Vector3 v =
                    Math::Point3OnCircle(angle, 210.0f + 50.0f * random->value());
                if (ProjectileController::SpawnGrenadeOverNetwork(*smallGrenadePrefab,
                                                                  firedBy.get(), x, y + 2.0f, 0.0f,
                                                                  0.0f, v.x, v.y, playerNum, 1.0f))
                    ++flamesThrown;
            }
        }
    }
    DestroyGrenade();
}

void GrenadeMolotov::MakeEffects() {
    auto& fx = EffectFeedback::Get();
    fx.GrenadeShrapnel(x, y, 3.0f, 120.0f, 12, 0.0f, 250.0f);
    grenade_looks::SmokePuffs(nullptr, x, y, range);
    // Nine flames, the first three at once, the others a little late.
    for (int i = 0; i < 9; ++i) {
        // One `u` gives both place and drift, so flames fly outward from the burst: at range 48,
        // up to 12 away and at up to 72. The kinds cycle, so the three immediate flames are one of
        // each.
        const engine::Vector2 u = InCircle(nullptr);
        const float delay = i < 3 ? 0.0f : 0.1f + 0.2f * Value(nullptr);
        fx.GrenadeFlame(1 + i % 3, x + u.x * range / 4.0f, y + u.y * range / 4.0f, delay,
                        {1.5f * range * u.x, 1.5f * range * u.y, 0.0f});
    }
    CameraFeedback::Get().Shake(0.2f, engine::Vector3{x, y, 0.0f});
    grenade_looks::Play(deathClip, 0.6f, x, y);
    Map::DisturbWildLife(x, y, 120.0f, 5);
}

void GrenadeMolotov::BurnGroundEverywhere(engine::Behaviour* firedBy, float range, float x,
                                          float y) {
    // Each peer burns with its own ground layer, so only the firer, the reach and the place are
    // sent. Call it on one peer only, as both Deaths do behind FiredLocally; otherwise the same
    // burn would be repeated on the others.
    MapController::BurnGround_Local(range, x, y, Map::State().groundLayer);
    Networking::RPC(PID::TargetOthers(), RpcSignature::Static<GrenadeMolotov>("BurnGroundRPC"),
                    false, firedBy, range, x, y);
}

void GrenadeMolotov::BurnGroundRPC(engine::Behaviour* firedBy, float range, float x, float y) {
    const PID sender = RPCController::LastSender();
    if (sender.present() && sender != PID::MyID()) {
        // Another peer's burn counts if that peer passes the owner's rule for the firer, or the
        // host's rule when there is no firer. A call of this peer's own, or one with no sender,
        // skips the test.
        const bool decides =
            firedBy ? Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, sender, firedBy)
                    : Networking::RPCSecurity::SenderPasses(RpcRule::HostOnly, sender, nullptr);
        if (!decides) {
            engine::Console::LogWarning("a molotov's ground burn from peer " +
                                        std::to_string(sender.AsByte()) +
                                        ", who threw nothing of the kind, was refused");
            return;
        }
    }
    MapController::BurnGround_Local(range, x, y, Map::State().groundLayer);
}

// ---- the burning blob ----

void GrenadeMolotovFire::Start() {
    Grenade::Start();
    groundLayer = Map::State().groundLayerStrict;
}

void GrenadeMolotovFire::CheckWallCollisions(bool& bounceY, bool& bounceX, float& yIT, float& xIT) {
    if (Map::ConstrainToBlocks(this, x, y, size, xIT, yIT, bounceX, bounceY, true))
        Bounce(bounceX, bounceY);
}

void GrenadeMolotovFire::Bounce(bool, bool) {
    Death();
}

bool GrenadeMolotovFire::Step() {
    // The base step can end the blob through Bounce, so `isDead` is tested again: a blob that has
    // burst must not go on burning from here.
    if (!Grenade::Step() || isDead) return false;
    flameCounter += t;
    // At 1/60 s a step, the third step brings the counter to 0.05 and leaves about 0.033, so from
    // then on each step ticks. One step makes at most one tick.
    if (flameCounter > 0.0334f) {
        flameCounter -= 0.01667f;
        ++flameCount;
        // Over four ticks the second burns large objects and the fourth burns units as well, so in
        // flight units are struck once in four ticks.
        if (flameCount % 4 == 0) {
            Burn(16.0f);
            MapUnitBlasts::BurnLargeObjects(4, x, y);
        } else if (flameCount % 4 == 2) {
            MapUnitBlasts::BurnLargeObjects(2, x, y);
        }
        const engine::Vector2 u = InCircle(nullptr);
        static constexpr int kKinds[] = {1, 3, 2};
        EffectFeedback::Get().GrenadeFlame(kKinds[static_cast<int>(Value(nullptr) * 3.0f) % 3],
                                           x + 0.001f * range * u.x, y + 0.001f * range * u.y, 0.0f,
                                           {range * u.x, range * u.y, 0.0f});
    }
    return true;
}

void GrenadeMolotovFire::Death() {
    if (isDead) return;
    NoteWordEnd();
    isDead = true;
    MakeEffects();
    Burn(24.0f);
    // Every peer's blob lands in the same place; the thrower's peer lights the
    // ground there for all of them.
    if (FiredLocally()) GrenadeMolotov::BurnGroundEverywhere(firedBy.get(), 15.0f, x, y);
    grenade_looks::Play(fireSound, 0.1f, x, y);
    DestroyGrenade();
}

void GrenadeMolotovFire::Burn(float range) {
    // `range` here is the argument, not the blob's field. On a copy, units are left to the owner's
    // peer, and this peer hits heroes alone, in a deathmatch only.
    if (MeetsUnitsHere())
        MapUnitHits::HitLivingUnits(firedBy.get(), playerNum, 1, DamageType::Fire, range, x, y, xI,
                                    yI, true, false, true, false);
    else if (GameModeController::IsDeathMatchMode())
        MapUnitHits::HitLivingHeroes(firedBy.get(), playerNum, 1, DamageType::Fire, range, range, x,
                                     y, xI, yI, true, false, true);
}

void GrenadeMolotovFire::MakeEffects() {
    for (int kind = 1; kind <= 3; ++kind) {
        const engine::Vector2 u = InCircle(nullptr);
        const float delay = (kind < 3 ? 0.5f : 0.2f) * Value(nullptr);
        engine::Vector3 v{3.0f * range * u.x, 3.0f * range * u.y, 0.0f};
        if (kind == 3) v = InSphere(nullptr) * (3.0f * range);
        EffectFeedback::Get().GrenadeFlame(kind, x + u.x * range / 4.0f, y + u.y * range / 4.0f,
                                           delay, v);
    }
}

void GrenadeMolotovFire::DestroyGrenade() {
    Map::RemoveGrenade(this);
    engine::Engine::Current().Destroy(gameObject());
}

namespace {

void GrenadeSprite(engine::GameObject& go, const char* cell, float scale = 1.0f) {
    auto& art = go.CreateChild("Sprite");
    art.transform().SetLocalScale({scale, scale, 1.0f});
    theme_templates::AddSprite(art, {"grenades", cell});
}

}  // namespace

// The bottle: shatters where it lands, burning the ground within 48.
KAVOX_PROJECTILE(projectile_templates::kMolotov, projectile_registry::Spawn::Networked,
                 [](engine::Engine& e, const char* name) {
                     e.RegisterTemplate(name, [&e](engine::GameObject& go) {
                         auto& m = go.AddComponent<GrenadeMolotov>();
                         m.trailType = TrailType::FireTrail;
                         m.damageType = DamageType::Explosion;
                         m.useAngularFriction = true;
                         // If this finds no template, the bottle still burns the ground and the
                         // units near it; Death logs a warning and throws no flames.
                         m.smallGrenadePrefab = e.FindTemplate(projectile_templates::kMolotovFire);
                         GrenadeSprite(go, "molotov", 0.75f);
                     });
                 });

// One burning blob: about a second of flight.
KAVOX_PROJECTILE(projectile_templates::kMolotovFire, projectile_registry::Spawn::Networked,
                 [](engine::Engine& e, const char* name) {
                     e.RegisterTemplate(name, [](engine::GameObject& go) {
                         auto& f = go.AddComponent<GrenadeMolotovFire>();
                         f.lifeM = 0.4f;
                         f.randomLifeM = 0.5f;
                         f.size = 2.0f;
                         // In the blob's own methods this only spreads its flames; the burns pass
                         // their own reach: 16 in flight, then 24 for units and 15 for the ground
                         // at the burst.
                         f.range = 16.0f;
                         GrenadeSprite(go, "fire_blob", 0.5f);
                     });
                 });

KAVOX_REGISTER(GrenadeMolotov) {
    // Checked in the call: the thrower's owner (the host for a throw with no
    // thrower); the reach is bounded by the map controller's burn.
    AllowedRPC(t, "BurnGroundRPC", &GrenadeMolotov::BurnGroundRPC, RpcRule::Anyone);
}
KAVOX_REGISTER(GrenadeMolotovFire) {}
