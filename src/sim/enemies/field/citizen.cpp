/*
 * Gunfire, a high five and death each move the citizen into a state that the frame methods then
 * play out. HearSound leads to TurnHostile, at once offline or through a held moment on each peer,
 * and Update counts the hostile time down and hands the citizen back to the neutral side. A high
 * five sets hasHighFived, which GetEnemyMovement reads to send it running right. Flags keep the
 * map registration, the high five and the payout to one time each.
 */
#include "enemies/field/citizen.hpp"

#include <cmath>

#include "ai/civilian_ai.hpp"
#include "ai/decision_time.hpp"
#include "ai/follower_minion.hpp"
#include "ai/path_agent.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "feedback/template_dressing.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "objects/pickup_creators.hpp"
#include "units/forwarded_hits.hpp"

KAVOX_REGISTER(Citizen) {
    // The citizen's owner heard the gunfire: every peer turns it at the
    // owner's moment.
    AllowedRPC(t, "TurnHostileRPC", &Citizen::TurnHostileRPC, RpcRule::OwnerOnly);
}

void Citizen::HearSound(float x_, float y_) {
    if (becomeTerroristOnGunfire && health > 0) HearGunfire();
    Villager::HearSound(x_, y_);
}

void Citizen::HearGunfire() {
    // Offline the citizen turns as it hears. In network play a sound reaches
    // every copy at its own moment, so only the owner hears it, and every
    // peer, the owner too, turns the citizen the decision delay after.
    if (!decision_time::Waits()) return TurnHostile();
    // While a turn is pending, further shots are dropped; otherwise a burst of gunfire would queue
    // a turn for each sound.
    if (!IsMine() || hostileWaits_) return;
    hostileWaits_ = true;
    const MapController::UnitHitMoment m =
        MapController::HoldDecidedUnitHit(this, PID(), [c = engine::Ref<Citizen>(this)] {
            // The held call keeps only a reference, which yields null if the citizen was destroyed
            // during the wait.
            if (Citizen* u = c.get()) u->TurnHostile();
        });
    Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "TurnHostileRPC"), true, m.at);
}

void Citizen::TurnHostileRPC(double at) {
    // One turn waits at a time, held a second at most.
    if (!std::isfinite(at) || hostileWaits_) return;
    hostileWaits_ = true;
    MapController::HoldForwardedUnitHit(ForwardedHits::ClockOf(*this), at,
                                        [c = engine::Ref<Citizen>(this)] {
                                            if (Citizen* u = c.get()) u->TurnHostile();
                                        });
}

void Citizen::TurnHostile() {
    // The wait ends before the health test, so a citizen that died meanwhile does not keep the
    // flag set.
    hostileWaits_ = false;
    if (health <= 0) return;
    if (holdingHighFive) {
        ReleaseHighFive();
        holdingHighFive = false;
        yI = 100.0f;
    }
    SetPlayerNum(-1);
    firingPlayerNum = -1;
    // Set, not added: gunfire heard with 1 s left brings the time back to 3 s, not to 4.
    terroristTime = kHostileTime;
    gunAlertFrames = 6;
    hasGun = true;
    ActivateGun();
}

bool Citizen::TryConnectHighFive() {
    if (hasHighFived || health <= 0) return false;
    hasHighFived = true;
    holdingHighFive = false;
    releasingHighFive = true;
    ReleaseHighFive();
    if (runRightAfterHighFive) {
        // Held inputs are cleared and the brain switched off, so that neither competes with the
        // run to the right.
        left = right = up = down = buttonJump = fire = false;
        if (enemyAI) {
            enemyAI->ClearActionQueue(false);
            enemyAI->SetEnabled(false);
        }
    }
    yI = 140.0f;
    return true;
}

void Citizen::PressSpecial2() {
    if (holdingHighFive || hasHighFived) return;
    SetFrame(0);
    holdingHighFive = true;
}

void Citizen::Update() {
    Villager::Update();
    if (Map::State().isEditing) return;
    if (!registeredCitizen) {
        registeredCitizen = true;
        if (registerAsCitizen) Map::RegisterCitizen(this);
    }
    // Counted in updates, not seconds: the 6 set on turning hostile lasts six updates.
    if (gunAlertFrames > 0) --gunAlertFrames;
    if (terroristTime > 0.0f) {
        terroristTime -= t;
        if (terroristTime <= 0.0f && health > 0) {
            SetPlayerNum(kNeutral);
            hasGun = false;
            DeactivateGun();
        }
    }
}

void Citizen::GetEnemyMovement() {
    Villager::GetEnemyMovement();
    // Runs after the villager's own movement so that its left and right win. The delay shrinks
    // only on the ground: 0.07 s at 60 frames a second is used up on the fifth grounded frame, and
    // it is not refilled, so the run goes on.
    if (hasHighFived && runRightAfterHighFive && IsOnGround()) {
        walkRightDelay -= t;
        if (walkRightDelay <= 0.0f) {
            left = false;
            right = true;
            SetActionState(ActionState::Running);
        }
    }
}

void Citizen::Death(float xI_, float yI_, const DamageObject* damage) {
    // The owner throws the money for every peer.
    if (!paidOut_ && (IsMine() || Connect::IsOffline())) {
        paidOut_ = true;
        PickupCreators::CreateCashSpray(x, y + 11.0f, moneyCount);
    }
    // With the time at zero, Update's countdown no longer runs, so the corpse does not change
    // sides.
    terroristTime = 0.0f;
    Villager::Death(xI_, yI_, damage);
}

void Citizen::OnDestroy() {
    if (registeredCitizen) Map::RemoveCitizen(this);
    Villager::OnDestroy();
}

namespace {
void DressCitizen(engine::Engine& e, engine::GameObject& go) {
    if (auto* c = go.GetComponent<Citizen>()) {
        enemy_templates::SoldierSwitches(*c);
        if (e.HasTemplate(enemy_templates::kBodyGibs))
            c->gibs = template_dressing::FirstPart(e.Template(enemy_templates::kBodyGibs));
        c->speed = 50.0f;
        c->health = c->maxHealth = 1;
        c->mookType = MookType::None;
        c->becomeTerroristOnGunfire = true;
        enemy_templates::DressSoldierVoice(*c);
        GiveCivilianVoice(*c, "scream_villager", "hurt_villager", "death_villager", "");
    }
    auto& agent = go.AddComponent<PathAgent>();
    agent.agentSize = 8.0f;
    go.AddComponent<CitizenAI>();
    go.AddComponent<FollowerMinion>();
}
}  // namespace

KAVOX_ENEMY(Citizen, "Jungle Citizen", "Jungle", nullptr, {"citizen", "idle"}, DressCitizen);
