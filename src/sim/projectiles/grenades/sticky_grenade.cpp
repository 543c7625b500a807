/*
 * Flies a grenade that clings to blocks or rides on a unit, and a variant that also lures aliens
 * and puffs smoke. Each step runs the base grenade first, then looks for a unit to hold, then
 * moves the grenade to its spot on that unit. Only the peer that owns the grenade picks the unit;
 * the others take the hold through StickToUnit, or through TakeOwnersHold for a hero's grenade.
 * The hold on blocks (stuck) and the hold on a body (stuckToUnit) are kept apart, and either one
 * makes RunMovement stop the flight.
 */
#include "projectiles/grenades/sticky_grenade.hpp"

#include <algorithm>
#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "core/random/randomf.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/grenades/grenade_sounds.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/theme_templates.hpp"
#include "units/unit.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_searches.hpp"

bool GrenadeSticky::Step() {
    if (!Grenade::Step()) return false;
    TryStickToUnit();
    Unit* unit = stuckToUnit.get();
    if (!unit) return true;
    // The stored point is in the unit's own space, so turning it into a world point each step
    // keeps the grenade on the same spot of the body as it moves or turns.
    const engine::Vector3 p = unit->transform().TransformPoint(stuckTolocalPos);
    SetXY(p.x, p.y);
    // This is also the speed the grenade is left with if it lets go below.
    xI = unit->xI;
    yI = unit->yI;
    SetPositionFromXY();
    // Both speeds count together: a dead body at 60 and -30 sums to 90 and is let go, one at 80
    // and 40 sums to 120 and is ridden on.
    if (unit->health < 1 && std::abs(unit->xI) + std::abs(unit->yI) < 100.0f) {
        // A copy of a hero's grenade lets go where the owner's did, by its word.
        if (wordCopy) return true;
        // The owner lets go at once and tells the others; the others let go of a
        // body lying still without waiting for the owner's word.
        if (wordHero != 0)
            ProjectileController::SendGrenadeHold(*this, *unit, stuckTolocalPos, false);
        else if (IsMine())
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "DetachFromUnit"), false);
        DetachFromUnit();
    }
    return true;
}

void GrenadeSticky::TryStickToUnit() {
    // A grenade that already rides keeps its unit, and one that has let go fails on stickyToUnits.
    if (!stickyToUnits || stuckToUnit || !IsMine() || !MeetsUnitsHere()) return;
    Unit* unit = MapUnitSearches::GeLivingtUnit(playerNum, 0.0f, 0.0f, x, y);
    if (!unit) return;
    stuckToUnit = unit;
    PlayStuckSound(0.7f);
    stopRunningTrailAfterStuck = true;
    // The shorter time wins, so a hold never lengthens the fuse: at swarm index 2 the limit is 1.5
    // s, which cuts 3 s to 1.5 but leaves 0.4 alone. It must come before StickToUnit, which hands
    // the fuse left to Panic.
    life = std::min(life, FuseOnceStuck());
    // The owner rides at once from where it touched; the call brings the others.
    const engine::Vector3 local = unit->transform().InverseTransformPoint({x, y, 0.0f});
    StickToUnit(unit, local);
    // A hero's grenade has no network id: its copies take the hold by the
    // hero's word, after the same step of their flight.
    if (wordHero != 0)
        ProjectileController::SendGrenadeHold(*this, *unit, local, true);
    else
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "StickToUnit"), false, unit,
                        local);
}

// StickToUnit neither plays the sound nor stops the trail, so both are done here, as
// TryStickToUnit does for the owner. Letting go needs no unit and is handled first; a hold whose
// unit is null changes nothing.
void GrenadeSticky::TakeOwnersHold(const Turn& turn) {
    if (turn.hold == Turn::Hold::LetsGo) {
        DetachFromUnit();
        return;
    }
    if (!turn.unit) return;
    PlayStuckSound(0.7f);
    stopRunningTrailAfterStuck = true;
    StickToUnit(turn.unit.get(), turn.local);
}

void GrenadeSticky::StickToUnit(Unit* unit, engine::Vector3 stucklocalPos) {
    if (!unit) return;
    stuckToUnit = unit;
    stuckTolocalPos = stucklocalPos;
    PolymorphicAI* ai = unit->enemyAI.get();
    if (!ai) return;
    // On the owner xI is still the grenade's flight speed, since Step copies the unit's speed only
    // after TryStickToUnit returns. An xI of zero counts as rightward, and a fuse of 1 s passes
    // 1.2.
    if (ai->IsAlerted())
        unit->Panic(xI >= 0.0f ? 1 : -1, life + 0.2f, false);
    else
        ai->ShowQuestionBubble();
}

// Running it twice changes nothing more, which matters because a peer may let go by itself and
// then receive the owner's call. Clearing stickyToUnits keeps the next step from grabbing the same
// body again.
void GrenadeSticky::DetachFromUnit() {
    stuckToUnit = nullptr;
    stickyToUnits = false;
}

void GrenadeSticky::PlayStuckSound(float v) {
    EffectFeedback::Get().PlaySound(stuckSound, 0.6f * v, transform().position(), 1.0f);
}

void GrenadeSticky::Bounce(bool bounceX, bool bounceY) {
    Grenade::Bounce(bounceX, bounceY);
    // This has to follow the base bounce, so that whatever speed the bounce leaves is dropped.
    xI = yI = 0.0f;
    if (stuck) return;
    stuck = true;
    life = std::min(life, FuseOnceStuck());
}

void GrenadeSticky::RunMovement() {
    if (!stuck && !stuckToUnit) {
        Grenade::RunMovement();
        return;
    }
    // Tested on every move while holding, so losing the blocks frees the grenade to fall from rest
    // on the next move. It also runs during a ride: beside blocks stuck becomes true, and the
    // grenade then stays there when the body is let go.
    CheckStuck();
    rI = 0.0f;
    xI = yI = 0.0f;
}

void GrenadeSticky::CheckStuck() {
    const float s = size;
    // The four corners and four side middles of a square around the grenade: at (100, 50) with
    // size 4 the first point is (96, 46). One hit is enough.
    const float points[8][2] = {{-s, -s},   {s, s},    {s, -s},    {-s, s},
                                {-s, 0.0f}, {s, 0.0f}, {0.0f, -s}, {0.0f, s}};
    for (const auto& p : points)
        if (Map::ConstrainToBlocks(x + p[0], y + p[1], size)) {
            stuck = true;
            return;
        }
    stuck = false;
}

void GrenadeSticky::RunTrail() {
    // Letting go does not clear the flag, so the trail stays off after the first hold on a unit.
    if (!stopRunningTrailAfterStuck) Grenade::RunTrail();
}

bool GrenaderAlienPheromones::Step() {
    if (!GrenadeSticky::Step()) return false;
    if (pheromoneDelay > 0.0f) {
        pheromoneDelay -= t;
    } else {
        pheromoneCounter += t;
        // At most one pulse a step, with the remainder carried over: 0.09 plus a step of 0.03
        // makes 0.12, which pulses and leaves 0.02.
        if (pheromoneCounter > pheromoneRate) {
            pheromoneCounter -= pheromoneRate;
            ++lures;
            MapUnitEffects::AttractAliens(x, y + pheromoneYOffset, pheromoneXRange,
                                          pheromoneYRange);
        }
    }
    const bool holding = stuck || stuckToUnit;
    const float rate = holding ? smokeRateStuck : smokeRateAirborn;
    smokeCounter += t;
    if (smokeCounter > rate) {
        smokeCounter -= rate;
        ++smokes;
        // Only seen: the local stream.
        using R = NonDeterministicRandom;
        const engine::Vector2 u = R::insideUnitCircle();
        const engine::Vector3 at = transform().position();
        const float r = R::value(), r2 = R::value();
        // The absolute value keeps the upward part from turning negative: u.y of -0.4 gives 20,
        // just as 0.4 does.
        EffectFeedback::Get().PurplePlumeParticle(
            at.x + u.x * size, at.y + u.y * size + (holding ? 0.0f : 4.0f), smokeZ, 2.0f,
            10.0f * u.x, 50.0f * std::abs(u.y), 3.0f + r,
            holding ? 0.8f + 0.2f * r2 : 0.5f + 0.3f * r2);
    }
    return true;
}

// The sticky grenade and the alien lure: the grenade's blast (5 damage within 48).
KAVOX_PROJECTILE(
    projectile_templates::kStickyGrenade, projectile_registry::Spawn::Networked,
    [](engine::Engine& e, const char* name) {
        e.RegisterTemplate(name, [](engine::GameObject& go) {
            auto& g = go.AddComponent<GrenadeSticky>();
            g.trailType = TrailType::ColorTrail;
            g.damageType = DamageType::Explosion;
            grenade_sounds::AddTo(go);
            theme_templates::AddSprite(go.CreateChild("Sprite"), {"satchels", "sticky_grenade"});
        });
    });
KAVOX_PROJECTILE(
    projectile_templates::kAlienPheromoneGrenade, projectile_registry::Spawn::Networked,
    [](engine::Engine& e, const char* name) {
        e.RegisterTemplate(name, [](engine::GameObject& go) {
            auto& g = go.AddComponent<GrenaderAlienPheromones>();
            g.damageType = DamageType::Explosion;
            grenade_sounds::AddTo(go);
            theme_templates::AddSprite(go.CreateChild("Sprite"), {"satchels", "pheromone_grenade"});
        });
    });

KAVOX_REGISTER(GrenadeSticky) {
    // Only the grenade's owner says whom it rides on and when it lets go.
    AllowedRPC(t, "StickToUnit", &GrenadeSticky::StickToUnit, RpcRule::OwnerOnly);
    AllowedRPC(t, "DetachFromUnit", &GrenadeSticky::DetachFromUnit, RpcRule::OwnerOnly);
}

KAVOX_REGISTER(GrenaderAlienPheromones) {}
