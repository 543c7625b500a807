#include "units/forwarded_hits.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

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

// Runs `hit` on the unit `victim` names, unless it is gone by then.
std::function<void()> OnTheUnit(Unit& victim, std::function<void(Unit&)> hit) {
    return [unit = engine::Ref<Unit>(&victim), hit = std::move(hit)] {
        if (Unit* u = unit.get()) hit(*u);
    };
}

}  // namespace

ForwardedHits::Moment ForwardedHits::HoldDecided(Unit& victim, engine::Behaviour* shooter,
                                                 std::function<void(Unit&)> hit) {
    const MapController::UnitHitMoment m = MapController::HoldDecidedUnitHit(
        shooter, ClockOf(victim), OnTheUnit(victim, std::move(hit)));
    return {m.at, m.onArrival};
}

PID ForwardedHits::ClockOf(const Unit& victim) {
    if (victim.IsMine()) return PID();
    const PID owner = victim.Owner() == PID::TargetServer() ? Connect::HostID() : victim.Owner();
    if (!owner.present() || owner == PID::MyID() || !(PingController::GetLocalTime(owner) > 0.0f))
        return PID();
    return owner;
}

double ForwardedHits::MomentFromNow(const Unit& victim) {
    const PID clock = ClockOf(victim);
    const double now = clock.present() ? static_cast<double>(PingController::GetLocalTime(clock))
                                       : static_cast<double>(Connect::Timef());
    return now + decision_time::kDelay;
}

void ForwardedHits::LandForwarded(Unit& victim, double at, std::function<void(Unit&)> hit) {
    PID from;
    if (!HeldToOneMoment(victim) || !FromAnotherPeer(from)) return hit(victim);
    MapController::HoldForwardedUnitHit(ClockOf(victim), at, OnTheUnit(victim, std::move(hit)));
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
