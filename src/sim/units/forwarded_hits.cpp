#include "units/forwarded_hits.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ai/decision_delay.hpp"
#include "ai/decision_time.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/ping_controller.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/damage_policy.hpp"
#include "units/unit.hpp"
#include "units/unit_hits.hpp"

namespace {

// The sender of the call being run, when it is another peer.
bool FromAnotherPeer(PID& from) {
    from = RPCController::LastSender();
    return from.present() && !(from == PID::MyID());
}

float Distance(const Unit& a, const Unit& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool Refuse(const PID& from, const char* kind, const Unit& victim, const std::string& why) {
    Networking::RPCSecurity::LogRefusal(from, std::string("a forwarded ") + kind + " on a unit",
                                        victim.gameObject().name() + ": " + why);
    return false;
}

// Whether the peer that classifies what it owns so would own `n`.
bool OwnedBy(const NetworkObject& n, const PID& peer) {
    return Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, peer, &n);
}

}  // namespace

float ForwardedHits::Slack(const PID& from) {
    double late = Connect::GetInterpTime(from) - RPCController::LastTimeStamp();
    if (!std::isfinite(late)) late = 0.0;
    late = std::clamp(late, 0.0, 5.0);
    return kFastestUnit * (static_cast<float>(late) + kLatestCall);
}

bool ForwardedHits::MayHurt(Unit& shooter, Unit& victim) {
    // A unit of no side (an unarmed villager, player 5) is reached by every
    // side's blasts.
    constexpr int kNeutral = 5;
    return GameModeController::DoesPlayerNumDamage(shooter.playerNum(), victim.playerNum()) ||
           (victim.playerNum() < 0 && victim.CatchFriendlyBullets()) ||
           victim.playerNum() == kNeutral;
}

bool ForwardedHits::TakeHit(Unit& victim, engine::Behaviour* shooter, const char* kind, double at) {
    PID from;
    if (!FromAnotherPeer(from)) return true;
    if (!std::isfinite(at)) return Refuse(from, kind, victim, "its moment is not a number.");
    // The victim's owner decides every hit on it, whatever dealt it: what dealt
    // the hit may be gone here before its word arrives (a melter is torn apart
    // by its own burst on the frame it hurts), and a blast of its own side's
    // that the owner let hurt it (a troop truck's end among its soldiers) is
    // the owner's to let, not this peer's game mode's.
    if (OwnedBy(victim, from)) return true;
    if (!DamagePolicy::IsForwardedFromDecider(&victim, shooter))
        return Refuse(from, kind, victim, "the damage policy names another peer as its decider.");
    auto* unit = dynamic_cast<Unit*>(shooter);
    if (unit == nullptr || unit == &victim) return true;
    if (!MayHurt(*unit, victim))
        return Refuse(from, kind, victim,
                      "the game mode does not let " + unit->gameObject().name() + " hurt it.");
    if (Distance(*unit, victim) > kShotReach + Slack(from))
        return Refuse(from, kind, victim,
                      "it is out of the reach of " + unit->gameObject().name() + ".");
    return true;
}

bool ForwardedHits::HeldToOneMoment(const Unit& victim) {
    return decision_time::Waits() && !victim.IsHero();
}

namespace {

// The hits this peer holds on a unit: how many wait, the latest moment one
// waits for and the clock it is read on, and whether a death word waits
// behind them. One entry per unit with a hit held on it.
struct HeldOnUnit {
    engine::Ref<Unit> unit;
    int waiting = 0;
    double latest = 0.0;
    PID clock;
    bool deathWaits = false;
};
engine::EngineLocal<std::vector<HeldOnUnit>> g_heldOnUnits;

HeldOnUnit* HeldOn(const Unit& victim) {
    for (HeldOnUnit& h : *g_heldOnUnits)
        if (h.unit.get() == &victim) return &h;
    return nullptr;
}

void Forget(const Unit* victim) {
    std::erase_if(*g_heldOnUnits, [victim](const HeldOnUnit& h) {
        return h.unit.get() == nullptr || h.unit.get() == victim;
    });
}

// Counts a hit held on `victim` to the moment `at` on `clock` until it lands.
void CountHeld(Unit& victim, double at, const PID& clock) {
    HeldOnUnit* h = HeldOn(victim);
    if (h == nullptr) {
        Forget(nullptr);
        h = &g_heldOnUnits->emplace_back(HeldOnUnit{engine::Ref<Unit>(&victim), 0, at, clock});
    }
    ++h->waiting;
    h->latest = std::max(h->latest, at);
    h->clock = clock;
}

void CountLanded(Unit& victim) {
    HeldOnUnit* h = HeldOn(victim);
    if (h != nullptr && --h->waiting <= 0 && !h->deathWaits) Forget(&victim);
}

// Runs `hit` on the unit `victim` names, unless it is gone by then, and
// counts it landed.
std::function<void()> OnTheUnit(Unit& victim, std::function<void(Unit&)> hit) {
    return [unit = engine::Ref<Unit>(&victim), hit = std::move(hit)] {
        if (Unit* u = unit.get()) {
            CountLanded(*u);
            hit(*u);
        }
    };
}

}  // namespace

ForwardedHits::Moment ForwardedHits::HoldDecided(Unit& victim, engine::Behaviour* shooter,
                                                 std::function<void(Unit&)> hit) {
    const PID clock = ClockOf(victim);
    const MapController::UnitHitMoment m =
        MapController::HoldDecidedUnitHit(shooter, clock, OnTheUnit(victim, std::move(hit)));
    CountHeld(victim, m.at, clock);
    return {m.at, m.onArrival};
}

PID ForwardedHits::ClockOf(const Unit& victim) {
    if (victim.IsMine()) return PID();
    return PingController::ClockToRead(victim.Owner() == PID::TargetServer() ? Connect::HostID()
                                                                             : victim.Owner());
}

double ForwardedHits::MomentFromNow(const Unit& victim) {
    const PID clock = ClockOf(victim);
    const double now = clock.present() ? static_cast<double>(PingController::GetLocalTime(clock))
                                       : static_cast<double>(Connect::Timef());
    return now + decision_time::Delay();
}

void ForwardedHits::LandForwarded(Unit& victim, double at, std::function<void(Unit&)> hit) {
    PID from;
    if (!HeldToOneMoment(victim) || !FromAnotherPeer(from)) return hit(victim);
    const PID clock = ClockOf(victim);
    CountHeld(victim, at, clock);
    MapController::HoldForwardedUnitHit(clock, at, OnTheUnit(victim, std::move(hit)));
}

void ForwardedHits::DieAfterHeldHits(Unit& victim, std::function<void(Unit&)> die) {
    HeldOnUnit* h = HeldOn(victim);
    if (h == nullptr || h->waiting <= 0) return die(victim);
    if (h->deathWaits) return;
    h->deathWaits = true;
    // Held with the latest of the hits, on its clock and bound as it is: it
    // lands behind them, those of one moment landing in the order held.
    MapController::HoldForwardedUnitHit(h->clock, h->latest,
                                        [unit = engine::Ref<Unit>(&victim), die = std::move(die)] {
                                            Unit* u = unit.get();
                                            if (u == nullptr) return;
                                            if (HeldOnUnit* held = HeldOn(*u)) {
                                                held->deathWaits = false;
                                                if (held->waiting <= 0) Forget(u);
                                            }
                                            die(*u);
                                        });
}

bool ForwardedHits::WaitsOn(const Unit& victim) {
    const HeldOnUnit* h = HeldOn(victim);
    return h != nullptr && (h->waiting > 0 || h->deathWaits);
}

void ForwardedHits::OwnersHarm(Unit& victim, int damage, DamageType type,
                               engine::Behaviour* sender) {
    if (!HeldToOneMoment(victim))
        return victim.Damage(damage, type, 0.0f, 0.0f, 0, sender, victim.x, victim.y);
    if (!victim.IsMine() || WaitsOn(victim)) return;
    // Dealt by the scene, whose hits on a unit its owner decides and tells.
    MapUnitHits::KnockAndDamageUnit(MapController::Instance(), &victim, damage, type, 0.0f, 0.0f, 0,
                                    false, victim.x, victim.y, false);
}

namespace {

bool HasADeciderWithin(Unit& victim, const PID& from, float reach) {
    auto& units = Map::State().units;
    if (!units.Exists()) return false;
    const PolicyType victimAsSeen = DamagePolicy::GetPolicyTypeAs(&victim, from);
    for (std::size_t i = 0; i < units.Count(); ++i) {
        Unit* u = units[i].get();
        if (u == nullptr || u == &victim || !OwnedBy(*u, from)) continue;
        if (!DamagePolicy::IsDecider(victimAsSeen, DamagePolicy::GetPolicyTypeAs(u, from)))
            continue;
        if (ForwardedHits::MayHurt(*u, victim) && Distance(*u, victim) <= reach) return true;
    }
    return false;
}

}  // namespace

bool ForwardedHits::MayHaveDecidedAHitOn(Unit& victim, const PID& from) {
    return HasADeciderWithin(victim, from, kShotReach + Slack(from));
}

bool ForwardedHits::AnnouncesEndOf(Unit& victim) {
    if (victim.IsMine()) return true;
    return !victim.IsHero() && HasADeciderWithin(victim, PID::MyID(), kShotReach);
}

bool ForwardedHits::TakeEnd(Unit& victim) {
    return FromOwnerOrDecider(victim, "death", "have killed it");
}

// A call that only the unit's owner, or a peer that could have decided a hit on
// it there, sends.
bool ForwardedHits::FromOwnerOrDecider(Unit& victim, const char* kind, const char* what) {
    PID from;
    if (!FromAnotherPeer(from) || OwnedBy(victim, from)) return true;
    if (MayHaveDecidedAHitOn(victim, from)) return true;
    return Refuse(
        from, kind, victim,
        std::string("the sender neither owns it nor has a unit there that may ") + what + ".");
}

bool ForwardedHits::TakeObjectEnd(const NetworkObject& n, float x, float y,
                                  const std::string& name) {
    PID from;
    if (!FromAnotherPeer(from) || OwnedBy(n, from)) return true;
    auto& units = Map::State().units;
    const float reach = kShotReach + Slack(from);
    if (units.Exists())
        for (std::size_t i = 0; i < units.Count(); ++i) {
            const Unit* u = units[i].get();
            if (u == nullptr || !OwnedBy(*u, from)) continue;
            const float dx = u->x - x, dy = u->y - y;
            if (std::sqrt(dx * dx + dy * dy) <= reach) return true;
        }
    Networking::RPCSecurity::LogRefusal(
        from, "a forwarded death of an object",
        name + ": the sender neither owns it nor has a unit within a shot's reach of it.");
    return false;
}

bool ForwardedHits::TakeKnock(Unit& victim) {
    return FromOwnerOrDecider(victim, "knock", "hit it");
}

bool ForwardedHits::TakeMove(Unit& victim, float x, float y) {
    PID from;
    if (!FromAnotherPeer(from) || OwnedBy(victim, from)) return true;
    if (!std::isfinite(x) || !std::isfinite(y))
        return Refuse(from, "position", victim, "the position is not a number.");
    if (!MayHaveDecidedAHitOn(victim, from))
        return Refuse(from, "position", victim,
                      "the sender neither owns it nor has a unit there that may hit it.");
    const float dx = x - victim.x, dy = y - victim.y;
    if (std::sqrt(dx * dx + dy * dy) > kLongestShove + Slack(from))
        return Refuse(from, "position", victim, "a knock does not move a unit that far.");
    return true;
}
