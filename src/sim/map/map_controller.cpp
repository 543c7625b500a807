// The level's map controller: ground damage under the damage policy, burning
// ground, the rolling-block protocol and networked spawns.

#include "map/map_controller.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "ai/decision_delay.hpp"
#include "ai/decision_time.hpp"
#include "core/extensions/hierarchy_top.hpp"
#include "enemies/field/villager.hpp"
#include "enemies/mook.hpp"
#include "engine/object/component_cast.hpp"
#include "heroes/base/vek_base.hpp"
#include "heroes/drones/drone.hpp"
#include "map/held_block_hits.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/network_send_message.hpp"
#include "net/connect.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/peers_now.hpp"
#include "net/ping_controller.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "objects/doodad.hpp"
#include "projectiles/projectile.hpp"
#include "terrain/block.hpp"
#include "terrain/falling_block.hpp"
#include "units/character_controller.hpp"
#include "units/damage_object.hpp"
#include "units/damage_policy.hpp"
#include "units/kind_names.hpp"
#include "units/unit.hpp"
#include "units/unit_blasts.hpp"
#include "vehicles/tank.hpp"

namespace {

bool IsIgnored(engine::GameObject* go, MapController::Ignored ignore) {
    return std::find(ignore.begin(), ignore.end(), go) != ignore.end();
}

// A rocket pushes what it hits away from itself with a force of 40.
void PushFrom(engine::Behaviour* sender, engine::GameObject& hit, float& fx, float& fy) {
    fx = fy = 0.0f;
    if (sender == nullptr || !IsKindNamed(*sender, "Rocket")) return;
    engine::Vector3 d = hit.transform().position() - sender->transform().position();
    float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length <= 0.0f) return;
    fx = d.x / length * 40.0f;
    fy = d.y / length * 40.0f;
}

// Senders whose ground damage is delivered whatever the policy says.
bool ForcedLocally(const engine::Behaviour* s) {
    return s != nullptr && IsAnyKindNamed(*s, {"Mookopter", "TankMassiveGun", "MookSuicide",
                                               "TankrocketBattery", "Tank"});
}
bool ForcedNetworked(const engine::Behaviour* s) {
    return s != nullptr && IsAnyKindNamed(*s, {"Mookopter", "TankMassiveGun", "TankrocketBattery"});
}

void Deliver(engine::GameObject* receiver, const DamageObject& record) {
    if (receiver != nullptr) receiver->SendMessage("Damage", record);
}

// In network play a block or a doodad takes a decided hit the decision delay
// after its decider decided it, on the decider and on every other peer alike:
// the decider reads its own clock, the others their estimate of the decider's.
// A hit run as it arrived would land on the others by the decider's clock less
// their interpolation delay, a fifth of a second or more after the decider's
// own, and at any second of the level some block would show another health on
// each peer.
//
// The moment of a hit on a block or a doodad is read on the level's clock, the
// host's, which every peer's level timer follows (the host its own, the others
// their reading of it), so that every peer lands it at the same time of the
// level. Read on the decider's clock, a hit a joiner decided landed by each
// peer's own reading of that joiner's clock, which stood a frame or two apart
// from peer to peer against the level's: a hit within that of a whole second
// of the level fell in one second on some peers and in the next on others.
//
// A decided hit on a unit other than a hero waits the same way, so that every
// peer's copy of a walking soldier takes it at the same step of his walk (his
// orders start on his owner's moments on every peer): run as it arrived, it
// threw each peer's corpse from where that peer's copy stood when the word
// came, a few units apart. Its moment is read on the clock of the unit's
// owner, which its orders run on, and comes with the decider's word.
struct HeldHit {
    std::function<void()> land;
    double at = 0.0;
    PID clock;           // whose clock `at` is read on (none: this peer's own)
    PID by;              // the decider when another peer, whose call it resumes
    double stamp = 0.0;  // the time stamp of the decider's call
    // For a hit this peer decided on a block or a doodad: the receiver, the
    // hit and the peers its word went to (see NoteTold).
    engine::Ref<engine::GameObject> block;
    std::optional<DamageObject> record;
    std::vector<std::uint8_t> told;
    bool shot = false;  // a shot's hit on a doodad
    // The moment its decider's word named, which a copy of the word or of a
    // join state matches it by; whether it came in a join state, and whether
    // a copy by the other road has been matched to it already.
    double wordAt = 0.0;
    bool joined = false, matched = false;
    bool burn = false;  // the host's burn of the ground, not a hit
};
struct HeldHits {
    std::vector<HeldHit> hits;  // in the order they were decided or arrived
    bool draining = false;
    // While one lands: how far past its moment.
    std::optional<double> landing;
    // Lands them each frame while the scene has no map controller. (A member:
    // a free coroutine does not build with the fuzzing build's sanitizers.)
    engine::Routine Drain();
};
engine::EngineLocal<HeldHits> g_held;

// For a hit this peer decided and holds on a block or a doodad: the receiver,
// the hit and the peers its word went to, so that a peer that joins before it
// lands, and heard none of it, is given it with the receiver's join state.
void NoteTold(HeldHit& h, engine::GameObject& receiver, const DamageObject& record, bool shot) {
    h.block = engine::Ref<engine::GameObject>(&receiver);
    h.record = record;
    h.shot = shot;
    h.told = net_peers::OthersNow();
    h.wordAt = h.at;
}

// For a hit on a doodad the peer `by` decided, held here to its moment: the
// same record, so that a peer that joins before it lands is given it with the
// doodad's join state. Whom the decider told is not known here (a peer that
// connected as its word was on the way heard none of it), so only the decider
// counts as told; a peer the word reached too holds it once (see HeldAlready).
void NoteForwarded(HeldHit& h, engine::GameObject& receiver, const DamageObject& record, bool shot,
                   double wordAt, const PID& by) {
    NoteTold(h, receiver, record, shot);
    h.wordAt = wordAt;
    h.told.assign(1, by.AsByte());
}

// Whether the same hit on `receiver` (the decider's moment, damage, kind and
// whether a shot dealt it) waits here already by the other road: for one in a
// join state (`joined`), by its word, and the other way round. Each held hit
// matches one copy at most, so two alike hits of one frame stay two.
bool HeldAlready(const engine::GameObject& receiver, const DamageObject& record, bool shot,
                 double wordAt, bool joined) {
    for (HeldHit& h : g_held->hits)
        if (h.record && !h.matched && h.joined != joined && h.block.get() == &receiver &&
            h.shot == shot && h.wordAt == wordAt && h.record->damage == record.damage &&
            h.record->damageType == record.damageType) {
            h.matched = true;
            return true;
        }
    return false;
}

engine::EngineLocal<MapController::HeldHitWatch> g_heldWatch;

// A clock read as a float carries some error by the level's end; a moment that
// close is reached.
constexpr double kClockGrain = 1e-3;

// Lands the held hits that are due, earliest moment first; one not due yet
// holds back none behind it (another decider's clock may be ahead). A hit is
// due on the first frame at or past its moment: one landed on the frame
// nearest to it, up to half a frame early, fell before a whole second of the
// level on some peers and after it on others.
void DeliverDueHits() {
    std::vector<HeldHit>& hits = g_held->hits;
    std::vector<std::pair<double, HeldHit>> due;
    std::erase_if(hits, [&](HeldHit& h) {
        const double past = decision_time::PastMoment(h.at, h.clock);
        if (past < -kClockGrain) return false;
        due.emplace_back(std::max(0.0, past), std::move(h));
        return true;
    });
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [past, h] : due) {
        if (const MapController::HeldHitWatch& watch = *g_heldWatch) watch(past);
        g_held->landing = past;
        if (!h.by.present()) {
            h.land();
        } else {
            // What the hit reaches still knows it as the decider's.
            RPCController::ResumedCall asCalled(h.by, h.stamp);
            h.land();
        }
        g_held->landing.reset();
    }
}

// Without a map controller in the scene (a bare test level) the routine step
// lands them instead. Neither lands a hit inside the call that brings it, so
// every peer lands it at the same point of its frame.
engine::Routine HeldHits::Drain() {
    do {
        co_await engine::NextFrame();
        if (MapController::Instance() == nullptr) DeliverDueHits();
    } while (!hits.empty() && MapController::Instance() == nullptr);
    draining = false;
}

// Whether a decided hit on `receiver` (a block or a doodad) waits the decision
// delay here.
bool HoldsHits(const engine::GameObject* receiver) {
    return receiver != nullptr && decision_time::Waits() &&
           (receiver->GetComponent<Block>() != nullptr ||
            receiver->GetComponent<Doodad>() != nullptr);
}

// A copy checks a forwarded hit against the shooter as it has it, and its copy
// of a unit another peer made comes to be by that peer's clock less the
// interpolation delay (at most 0.75 s) after a batch's travel. A hit this peer
// decides is therefore sent to be run on arrival only once its shooter has
// been deciding hits here for longer than that; before, it is run, as any call,
// when its stamp is due, and lands there at once, a little after this peer's.
constexpr double kCopiesHaveTheShooter = 1.0;
// Such a hit waits longer than a later one, so that it lands on every peer at
// once though the others run its call only when their delayed reading of the
// shooter's clock reaches its stamp (0.1 to 0.3 s after the decision on the
// local network): half a second after the decision, on the shooter's clock,
// on every peer alike. A peer whose reading of that clock is further behind
// lands it when it runs the call.
constexpr double kFirstHitsWait = 0.5;
// Only a player's hero's first hits wait so: a peer that has no copy of what
// dealt a hit when it runs the call (a shot, a blast, a melter torn apart by
// its own burst) cannot tell its first second, and lands it the decision
// delay after its stamp, so a hit dealt by anything else lands so on the
// decider too.
bool FirstHitsWaitLong(engine::Behaviour* sender) {
    const auto* hero = dynamic_cast<TestMarvadiAnim*>(sender);
    return hero != nullptr && hero->IsHero();
}
struct Shooter {
    engine::Ref<engine::Behaviour> unit;
    double firstHitAt = 0.0;
};
struct Shooters {
    // The shooters of hits this peer decided, with the time of the first.
    std::vector<Shooter> decided;
};
// Hits on blocks and doodads count a shooter's first second apart from hits
// on units, each from its own first hit, so that neither moves the other's.
engine::EngineLocal<Shooters> g_groundShooters;
engine::EngineLocal<Shooters> g_unitShooters;

bool EveryPeerHasTheShooter(engine::Behaviour* sender, Shooters& shooters) {
    if (sender == nullptr) return false;
    std::vector<Shooter>& list = shooters.decided;
    std::erase_if(list, [](const Shooter& s) { return s.unit.get() == nullptr; });
    const engine::Ref<engine::Behaviour> ref(sender);
    const double now = static_cast<double>(Connect::Timef());
    for (const Shooter& s : list)
        if (s.unit == ref) return now - s.firstHitAt > kCopiesHaveTheShooter;
    list.push_back(Shooter{ref, now});
    return false;
}

void Hold(std::function<void()> land, double at, const PID& clock, const PID& by, double stamp) {
    g_held->hits.push_back(HeldHit{std::move(land), at, clock, by, stamp});
    if (g_held->draining || MapController::Instance() != nullptr) return;
    g_held->draining = true;
    engine::Engine::Current().routines().Start(g_held->Drain(), nullptr);
}

void Hold(engine::GameObject* receiver, const DamageObject& record, double at, const PID& clock,
          const PID& by, double stamp) {
    Hold([to = engine::Ref<engine::GameObject>(receiver), record] { Deliver(to.get(), record); },
         at, clock, by, stamp);
}

// The level's clock: the host's, read as the level timer reads it (this
// peer's own while it has no reading of the host's yet).
PID LevelClock() {
    const PID host = Connect::HostID();
    return PingController::FindSampler(host) != nullptr ? host : PID();
}
double LevelClockNow() {
    return static_cast<double>(PingController::HostTime());
}
// The latest a forwarded hit on a block or a doodad is held to, past this
// peer's reading of the level's clock: the longest wait a decider gives a hit
// (its shooter's first second) with room to spare.
constexpr double kLatestHitMoment = 1.0;
// A forwarded moment on the level's clock, held no further off than that.
double WithinLatestHitMoment(double at) {
    const double past = decision_time::PastMoment(at, Connect::HostID());
    return past < -kLatestHitMoment ? at + past + kLatestHitMoment : at;
}

// When a hit this peer decides now at the hands of `sender` lands here, and
// whether the call telling the others of it runs on arrival.
struct DecidedMoment {
    double at = 0.0;
    bool onArrival = false;
};
DecidedMoment DecidedHitMoment(engine::Behaviour* sender, Shooters& shooters) {
    if (EveryPeerHasTheShooter(sender, shooters)) return {decision_time::FromNow(), true};
    return {static_cast<double>(Connect::Timef()) +
                (FirstHitsWaitLong(sender) ? kFirstHitsWait : decision_time::Delay()),
            false};
}
// The same on the level's clock, for a hit on a block or a doodad.
DecidedMoment DecidedGroundHitMoment(engine::Behaviour* sender, Shooters& shooters) {
    const DecidedMoment own = DecidedHitMoment(sender, shooters);
    return {own.at - static_cast<double>(Connect::Timef()) + LevelClockNow(), own.onArrival};
}

}  // namespace

// ---- ground damage ----

namespace {

// Everything solid within range / 2 of the point, each delivered by `deliver`.
template <class Deliver>
bool DamageAround(engine::Behaviour* sender, float range, float x, float y,
                  MapController::Ignored ignore, bool strictlyGround, Deliver deliver) {
    const MapState& s = Map::State();
    auto hits = Map::Collision().OverlapSphere(
        {x, y, 0.0f}, range / 2.0f,
        strictlyGround ? s.groundLayerStrict : s.groundAndDamageableObjects);
    if (hits.empty()) return false;
    for (engine::GameObject* go : hits) {
        if (IsIgnored(go, ignore)) continue;
        float fx, fy;
        PushFrom(sender, *go, fx, fy);
        deliver(go, fx, fy);
    }
    return true;
}

}  // namespace

bool MapController::DamageGroundLocal(engine::Behaviour* sender, int damage, DamageType type,
                                      float range, float x, float y, Ignored ignore,
                                      bool strictlyGround) {
    return DamageAround(sender, range, x, y, ignore, strictlyGround,
                        [&](engine::GameObject* go, float fx, float fy) {
                            Damage_Local(sender, go, damage, type, fx, fy, x, y);
                        });
}

bool MapController::DamageGround(engine::Behaviour* sender, int damage, DamageType type,
                                 float range, float x, float y, Ignored ignore,
                                 bool groundLayerStrict) {
    return DamageAround(sender, range, x, y, ignore, groundLayerStrict,
                        [&](engine::GameObject* go, float fx, float fy) {
                            Damage_Networked(sender, go, damage, type, fx, fy, x, y);
                        });
}

bool MapController::DamageGround(engine::Behaviour* sender, int damage, DamageType type,
                                 float width, float height, float x, float y, bool,
                                 Ignored ignore) {
    const float w = width + 8.0f, h = height + 8.0f;
    auto hits = Map::Collision().OverlapSphere({x, y, 0.0f}, std::max(2.0f * w, 2.0f * h) / 2.0f,
                                               Map::State().groundAndDamageableObjects);
    if (hits.empty()) return false;
    for (engine::GameObject* go : hits) {
        if (IsIgnored(go, ignore)) continue;
        engine::Vector3 p = go->transform().position();
        if (p.x < x - w / 2.0f || p.x > x + w / 2.0f || p.y < y - h / 2.0f || p.y > y + h / 2.0f)
            continue;
        float fx, fy;
        PushFrom(sender, *go, fx, fy);
        Damage_Networked(sender, go, damage, type, fx, fy, x, y);
    }
    return true;
}

void MapController::Damage_Local(engine::Behaviour* sender, engine::GameObject* receiver,
                                 int damage, DamageType type, float forceX, float forceY, float x,
                                 float y) {
    DamageObject record(damage, type, forceX, forceY, x, y, sender);
    if (ForcedLocally(sender) || DamagePolicy::AcceptDamage(DamagePolicy::GetPolicyType(receiver),
                                                            DamagePolicy::GetPolicyType(sender)))
        Deliver(receiver, record);
}

void MapController::Damage_Networked(engine::Behaviour* sender, engine::GameObject* receiver,
                                     int damage, DamageType type, float forceX, float forceY,
                                     float x, float y) {
    DamageObject record(damage, type, forceX, forceY, x, y, sender);
    const PolicyType r = DamagePolicy::GetPolicyType(receiver);
    const PolicyType s = DamagePolicy::GetPolicyType(sender);
    const bool forced = ForcedNetworked(sender);
    const bool tells = receiver != nullptr && (forced || DamagePolicy::NetworkDamage(r, s));
    // A hit this peer decides and tells of lands here when it lands on the
    // others; the others run the message as it arrives and hold it as long.
    // The others are told its moment on the level's clock.
    const bool held = tells && HoldsHits(receiver);
    const DecidedMoment moment =
        held ? DecidedGroundHitMoment(sender, *g_groundShooters) : DecidedMoment{};
    bool heldHere = false;
    if (forced || DamagePolicy::AcceptDamage(r, s)) {
        heldHere = held;
        if (held)
            Hold(receiver, record, moment.at, LevelClock(), PID(), 0.0);
        else
            Deliver(receiver, record);
    }
    if (tells)
        Networking::RPC(PID::TargetOthers(), RpcSignature::Static<NetworkSendMessage>("Damage"),
                        moment.onArrival, receiver, record, moment.at);
    if (heldHere &&
        (receiver->GetComponent<Block>() != nullptr || receiver->GetComponent<Doodad>() != nullptr))
        NoteTold(g_held->hits.back(), *receiver, record, false);
}

namespace {
std::vector<held_block_hits::Hit> Untold(const engine::GameObject& receiver, const PID& peer) {
    std::vector<held_block_hits::Hit> out;
    for (const HeldHit& h : g_held->hits) {
        if (!h.record || h.block.get() != &receiver ||
            std::find(h.told.begin(), h.told.end(), peer.AsByte()) != h.told.end())
            continue;
        const DamageObject& d = *h.record;
        out.push_back({d.damage, static_cast<std::int32_t>(d.damageType), d.xForce, d.yForce,
                       h.wordAt, h.shot});
        if (out.size() == static_cast<std::size_t>(held_block_hits::kMostJoined)) break;
    }
    return out;
}
}  // namespace

std::vector<held_block_hits::Hit> held_block_hits::UntoldTo(const Block& block, const PID& peer) {
    return Untold(block.gameObject(), peer);
}

std::vector<held_block_hits::Hit> held_block_hits::UntoldTo(const Doodad& doodad, const PID& peer) {
    return Untold(doodad.gameObject(), peer);
}

void held_block_hits::HoldJoined(Block& block, const Hit& hit) {
    const DamageObject record(hit.damage, static_cast<DamageType>(hit.type), hit.forceX, hit.forceY,
                              block.x, block.y, nullptr);
    Hold(&block.gameObject(), record, WithinLatestHitMoment(hit.at), Connect::HostID(),
         RPCController::LastSender(), RPCController::LastTimeStamp());
}

namespace {
double ClockNow(const PID& clock) {
    return clock.present() ? static_cast<double>(PingController::GetLocalTime(clock))
                           : static_cast<double>(Connect::Timef());
}
}  // namespace

MapController::UnitHitMoment MapController::HoldDecidedUnitHit(engine::Behaviour* sender,
                                                               const PID& clock,
                                                               std::function<void()> land) {
    // The others take the word of the unit's owner whatever dealt the hit, so
    // they need no copy of what dealt it and it can run on arrival at once.
    const bool ownsTheUnit = !clock.present();
    const DecidedMoment own = ownsTheUnit ? DecidedMoment{decision_time::FromNow(), true}
                                          : DecidedHitMoment(sender, *g_unitShooters);
    // Read on the owner's clock, the hit lands on every peer at the same step
    // of the unit's orders. Read on the decider's, the owner landed a joiner's
    // hit by its own reading of the joiner's clock, which stood a frame apart
    // from the joiner's, so the killing hit and the corpse's flight began a
    // frame apart on the two.
    const double at = own.at - static_cast<double>(Connect::Timef()) + ClockNow(clock);
    Hold(std::move(land), at, clock, PID(), 0.0);
    return {at, own.onArrival};
}

void MapController::HoldForwardedUnitHit(const PID& clock, double at, std::function<void()> land) {
    const double past = decision_time::PastMoment(at, clock);
    if (past < -kLatestHitMoment) at += past + kLatestHitMoment;
    Hold(std::move(land), at, clock, RPCController::LastSender(), RPCController::LastTimeStamp());
}

MapController::UnitHitMoment MapController::HoldDecidedGroundHit(engine::Behaviour* sender,
                                                                 std::function<void()> land) {
    DecidedMoment moment = DecidedGroundHitMoment(sender, *g_groundShooters);
    // The others run the call that tells of a hit of the shooter's first
    // second as its stamp comes due on their delayed reading of this peer's
    // clock, whatever dealt it: a soldier's waited the decision delay alone
    // and landed on them a frame or two after this peer's.
    if (!moment.onArrival) moment.at = std::max(moment.at, LevelClockNow() + kFirstHitsWait);
    Hold(std::move(land), moment.at, LevelClock(), PID(), 0.0);
    return {moment.at, moment.onArrival};
}

void MapController::HoldForwardedGroundHit(double at, std::function<void()> land) {
    Hold(std::move(land), WithinLatestHitMoment(at), Connect::HostID(), RPCController::LastSender(),
         RPCController::LastTimeStamp());
}

void MapController::Update() {
    if (!g_held->hits.empty()) DeliverDueHits();
}

void MapController::WatchHeldHits(HeldHitWatch watch) {
    *g_heldWatch = std::move(watch);
}

std::optional<double> MapController::LandingHitPast() {
    return g_held->landing;
}

namespace {
// A shot's hit on a doodad lands as the map's damage query deals it, on a
// doodad still standing then.
void HoldShotHit(Doodad& doodad, const DamageObject& record, double at, const PID& clock,
                 const PID& by, double stamp) {
    Hold(
        [to = engine::Ref<Doodad>(&doodad), record] {
            Doodad* d = to.get();
            if (d == nullptr || d->destroyed || d->collapsed) return;
            bool showBulletHit = false;
            d->DamageOptional(record, showBulletHit);
        },
        at, clock, by, stamp);
}
}  // namespace

std::optional<bool> MapController::ShotHitOnDoodad(engine::Behaviour* sender, Doodad& doodad,
                                                   const DamageObject& hit) {
    // Offline, and in any play that does not hold hits, nothing is asked of
    // the shot: every doodad in reach of every shot comes here.
    if (!decision_time::Waits()) return std::nullopt;
    const auto* shot = engine::detail::ComponentAs<Projectile>(sender);
    const std::optional<bool> shows = doodad.ShotHitShows();
    if (shot == nullptr || shot->wordHero == 0 || !shows || !HoldsHits(&doodad.gameObject()))
        return std::nullopt;
    auto* firer = dynamic_cast<Unit*>(shot->wordFirer.get());
    if (firer == nullptr) return std::nullopt;
    if (shot->wordOwner != PID::MyID().AsByte()) return shows;
    DamageObject record = hit;
    record.damageSender = engine::Ref<engine::Behaviour>(firer);
    const DecidedMoment moment = DecidedGroundHitMoment(firer, *g_groundShooters);
    HoldShotHit(doodad, record, moment.at, LevelClock(), PID(), 0.0);
    NoteTold(g_held->hits.back(), doodad.gameObject(), record, true);
    Networking::RPC(PID::TargetOthers(), RpcSignature::Static<MapController>("ShotHitDoodadRPC"),
                    moment.onArrival, &doodad, record, moment.at);
    return shows;
}

void held_block_hits::HoldJoined(Doodad& doodad, const Hit& hit) {
    const DamageObject record(hit.damage, static_cast<DamageType>(hit.type), hit.forceX, hit.forceY,
                              doodad.centerX(), doodad.centerY(), nullptr);
    if (HeldAlready(doodad.gameObject(), record, hit.shot, hit.at, true)) return;
    const double at = WithinLatestHitMoment(hit.at);
    if (hit.shot)
        HoldShotHit(doodad, record, at, Connect::HostID(), RPCController::LastSender(),
                    RPCController::LastTimeStamp());
    else
        Hold(&doodad.gameObject(), record, at, Connect::HostID(), RPCController::LastSender(),
             RPCController::LastTimeStamp());
    NoteForwarded(g_held->hits.back(), doodad.gameObject(), record, hit.shot, hit.at,
                  RPCController::LastSender());
    g_held->hits.back().joined = true;
}

void MapController::ShotHitDoodadRPC(Doodad* doodad, DamageObject record, double at) {
    if (doodad == nullptr) return;
    const PID from = RPCController::LastSender();
    engine::Behaviour* firer = record.damageSender.get();
    const auto refuse = [&](const std::string& why) {
        Networking::RPCSecurity::LogRefusal(from, "a shot's hit on a doodad",
                                            doodad->gameObject().name() + ": " + why);
    };
    if (firer == nullptr || !Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, from, firer))
        return refuse("the sender does not own the shot's firer.");
    const int type = static_cast<int>(record.damageType);
    if (record.damage < 0 || record.damage > 1000 || type < 0 ||
        type > static_cast<int>(DamageType::Freeze) || !std::isfinite(record.xForce) ||
        !std::isfinite(record.yForce) || !std::isfinite(record.x) || !std::isfinite(record.y) ||
        !std::isfinite(at))
        return refuse("the hit is out of bounds.");
    if (!HoldsHits(&doodad->gameObject())) return;
    if (HeldAlready(doodad->gameObject(), record, true, at, false)) return;
    HoldShotHit(*doodad, record, WithinLatestHitMoment(at), Connect::HostID(), from,
                RPCController::LastTimeStamp());
    NoteForwarded(g_held->hits.back(), doodad->gameObject(), record, true, at, from);
}

void MapController::DamageBlock(engine::Behaviour* sender, Block* block, int damage,
                                DamageType type, float forceX, float forceY) {
    if (block == nullptr) return;
    Damage_Networked(sender, &block->gameObject(), damage, type, forceX, forceY, block->x,
                     block->y);
}

bool MapController::IsIndestructibleGround(float range, float x, float y, Ignored ignore,
                                           bool groundLayerStrict) {
    const MapState& s = Map::State();
    for (engine::GameObject* go : Map::Collision().OverlapSphere(
             {x, y, 0.0f}, range / 2.0f,
             groundLayerStrict ? s.groundLayerStrict : s.groundAndDamageableObjects)) {
        if (IsIgnored(go, ignore)) continue;
        if (Block* b = go->GetComponent<Block>(); b != nullptr && b->health > 200) return true;
    }
    return false;
}

void NetworkSendMessage::Damage(engine::GameObject* receiver, DamageObject record, double at) {
    if (receiver == nullptr) return;
    engine::Behaviour* sender = record.damageSender.get();
    PID from = RPCController::LastSender();
    bool fromForcedOwner = ForcedNetworked(sender) &&
                           Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, from, sender);
    // What dealt the hit may be gone here before its word arrives (a melter is
    // torn apart by its own burst): a block's owner decides every hit on it.
    Block* hitBlock = receiver->GetComponent<Block>();
    const bool goneSenderFromOwner =
        sender == nullptr && hitBlock != nullptr &&
        Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, from, hitBlock);
    if (!fromForcedOwner && !goneSenderFromOwner &&
        !DamagePolicy::IsForwardedFromDecider(receiver, sender)) {
        engine::Console::LogWarning("Refused a forwarded hit on " + receiver->name() +
                                    " from peer " + from.ToString() +
                                    ": the damage policy names another peer as its decider.");
        return;
    }
    if (hitBlock != nullptr && from.present()) hitBlock->NoteDecider(from);
    if (HoldsHits(receiver)) {
        // The decider's moment on the level's clock (a moment gone by lands
        // on the next frame); one that is no number is refused, and one
        // further off than any decider waits is held no longer than that.
        if (!std::isfinite(at)) {
            engine::Console::LogWarning("Refused a forwarded hit on " + receiver->name() +
                                        " from peer " + from.ToString() +
                                        ": its moment is not a number.");
            return;
        }
        const bool onDoodad = receiver->GetComponent<Doodad>() != nullptr;
        if (onDoodad && HeldAlready(*receiver, record, false, at, false)) return;
        Hold(receiver, record, WithinLatestHitMoment(at), Connect::HostID(), from,
             RPCController::LastTimeStamp());
        if (onDoodad) NoteForwarded(g_held->hits.back(), *receiver, record, false, at, from);
        return;
    }
    Deliver(receiver, record);
}

void NetworkSendMessage::StepOnBlockImmediate(engine::GameObject* object) {
    if (object != nullptr) object->SendMessage("StepOnBlockImmediate");
}

// ---- fire ----

void MapController::BurnUnitsAround_NotNetworked(engine::Behaviour* firedBy, int playerNum,
                                                 int damage, float range, float x, float y,
                                                 bool penetrates, bool setGroundAlight) {
    MapUnitBlasts::BurnUnitsAround_Local(firedBy, playerNum, damage, range, x, y, penetrates,
                                         setGroundAlight);
}

void MapController::BurnGround_Local(float range, float x, float y, int) {
    // A peer's request never reaches further than ten cells (nor backwards).
    if (!std::isfinite(range) || range <= 0.0f) return;
    range = std::min(range, kMaxBurnRange);
    const float cx = 16.0f * std::nearbyint(x / 16.0f), cy = 16.0f * std::nearbyint(y / 16.0f);
    std::vector<engine::GameObject*> burnt;
    for (int i = 0; i < 24; ++i) {
        const double a = i * 15.0 * std::numbers::pi / 180.0;
        // The up direction turned by i x 15 degrees about the viewing axis.
        engine::Vector3 d{static_cast<float>(-std::sin(a)), static_cast<float>(std::cos(a)), 0.0f};
        auto hit = Map::Collision().Raycast({cx, cy, 0.0f}, d, range, Map::State().groundLayer);
        if (!hit || hit->object == nullptr) continue;
        if (std::find(burnt.begin(), burnt.end(), hit->object) != burnt.end()) continue;
        burnt.push_back(hit->object);
        hit->object->SendMessage("ForceBurn");
    }
}

namespace {
// The most burns of the ground that wait at once: a burst of burning debris
// bouncing within the decision delay stays well under it.
constexpr std::size_t kMostHeldBurns = 64;

bool TooManyBurnsWait() {
    const auto burns = std::count_if(g_held->hits.begin(), g_held->hits.end(),
                                     [](const HeldHit& h) { return h.burn; });
    return static_cast<std::size_t>(burns) >= kMostHeldBurns;
}

void HoldBurn(float range, float x, float y, int groundLayer, double at, const PID& clock,
              const PID& by, double stamp) {
    Hold([range, x, y, groundLayer] { MapController::BurnGround_Local(range, x, y, groundLayer); },
         at, clock, by, stamp);
    g_held->hits.back().burn = true;
}
}  // namespace

void MapController::BurnGroundEverywhere(float range, float x, float y, int groundLayer) {
    if (!decision_time::Waits()) {
        BurnGround_Local(range, x, y, groundLayer);
        return;
    }
    if (!Connect::IsHost() || TooManyBurnsWait()) return;
    // Run as its call came, the burn landed on the host at once and on the
    // others by their delayed reading of the host's clock, a tenth of a second
    // or more later, and every ground cell it lit burnt that much longer on
    // the host. Held as a hit on a block, it lands on every peer on the first
    // frame at or past its moment, and a fire lit a whole frame late burns
    // the frames it missed.
    const double at = LevelClockNow() + decision_time::Delay();
    HoldBurn(range, x, y, groundLayer, at, LevelClock(), PID(), 0.0);
    Networking::RPC(PID::TargetOthers(), RpcSignature::Static<MapController>("BurnGroundRPC"), true,
                    range, x, y, groundLayer, at);
}

void MapController::BurnGroundRPC(float range, float x, float y, int groundLayer, double at) {
    const auto refuse = [](const char* why) {
        Networking::RPCSecurity::LogRefusal(RPCController::LastSender(), "a ground burn", why);
    };
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(at))
        return refuse("its place or moment is not a number.");
    if (TooManyBurnsWait()) return refuse("too many burns wait already.");
    HoldBurn(range, x, y, groundLayer, WithinLatestHitMoment(at), Connect::HostID(),
             RPCController::LastSender(), RPCController::LastTimeStamp());
}

// ---- rolling blocks ----

void MapController::SendRollBlockRPC(Block* block, int direction) {
    if (block == nullptr) return;
    // This peer pushed it and rolls it.
    block->Extras().beingPushedByPlayer = PID::MyID();
    block->Extras().beingPushedByPlayerTimeStamp = Connect::Timef();
    block->RollOverRPC(direction);
}

void MapController::AskToRollBlock(Block* block, int direction) {
    MapController* instance = Instance();
    if (block == nullptr || instance == nullptr) return;
    Networking::RPC(block->Owner(), RpcSignature(*instance, "RequestBlockRollRPC"), false, block,
                    direction);
}

namespace {
// How far the decider's copy of a pusher may stand from where its owner pushed:
// the decider runs the ask when its reading of the sender's clock reaches the
// ask's stamp, and its copy of the pusher then shows the states of that same
// moment, drawn between states sent a twelfth of a second apart. A state's
// interval and two frames of a clock's reading (0.12 s) at a hero's run of 110
// a second come to 13: a cell covers it. A push refused for a copy that lags
// further (a lost state) is pushed again a tenth of a second later.
constexpr float kPusherLag = 16.0f;

// Whether `from` owns a unit that pushes blocks standing beside `block` on
// the side a push `direction` comes from, in this peer's world: its waist
// level with the block and the block's face within the unit's reach, as its
// own push finds the block.
bool PushedBy(const FallingBlock& block, const PID& from, int direction) {
    auto& units = Map::State().units;
    if (!units.Exists()) return false;
    const float halfHeight = 8.0f + 16.0f * static_cast<float>(block.height - 1);
    for (std::size_t i = 0; i < units.Count(); ++i) {
        auto* pusher = dynamic_cast<TestMarvadiAnim*>(units[i].get());
        if (pusher == nullptr || !pusher->canPushBlocks || pusher->health <= 0 ||
            !Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, from, pusher))
            continue;
        // From the unit's middle to the block's, the way it pushes, and from
        // its waist to the block's middle.
        const float along = static_cast<float>(direction) * (block.x - pusher->x);
        const float up = pusher->y + pusher->waistHeight - block.y;
        // Its push reaches past its middle by its width and two.
        const float reach = 8.0f + pusher->width + 2.0f;
        if (along > 0.0f && along <= reach + kPusherLag && std::abs(up) <= halfHeight + kPusherLag)
            return true;
    }
    return false;
}
}  // namespace

void MapController::RequestBlockRollRPC(Block* block, int direction) {
    auto* falling = dynamic_cast<FallingBlock*>(block);
    if (falling == nullptr || !falling->IsMine()) return;
    // Any peer's unit may push, but only where it stands in the decider's world.
    const PID from = RPCController::LastSender();
    if (from.present() && !(from == PID::MyID()) && (direction == 1 || direction == -1) &&
        !falling->RollingOrHeld() && !PushedBy(*falling, from, direction)) {
        Networking::RPCSecurity::LogRefusal(
            from, "the roll of a block",
            block->gameObject().name() +
                ": no unit of the sender that pushes stands beside it "
                "on the push's side here.");
        return;
    }
    falling->DecideRoll(direction);
}

void MapController::SettleBlockRPC(Block* block, float X, float Y, int colOffset,
                                   float final_zAngle) {
    if (block == nullptr || !block->IsFallingBlock()) return;
    PID sender = RPCController::LastSender();
    const PID& pusher = block->extras().beingPushedByPlayer;
    if (!(pusher == PID::NoID()) && !(sender == pusher)) return;
    if (colOffset != -1 && colOffset != 1) return;
    block->SettleBlockAfterRoll(X, Y, colOffset, final_zAngle, RPCController::LastTimeStamp(),
                                sender);
}

// ---- spawning ----

namespace {
// A copy of the prefab at (x, y) that the scene owns on every peer, and its unit
// of the kind asked (null when it has none).
template <class T>
T* SceneOwnedUnit(engine::GameObject& prefab, float x, float y) {
    engine::GameObject* go = Networking::InstantiateSceneOwned(
        prefab, {x, y, 0.0f}, engine::Quaternion::identity(), {}, true);
    return go == nullptr ? nullptr : go->GetComponent<T>();
}

// Such a unit, set up on every peer by its immediate spawn state (`call`).
template <class T>
T* SpawnSetUp(engine::GameObject& prefab, float x, float y, float xI, float yI, bool tumble,
              bool useParachuteDelay, bool useParachute, bool onFire, bool isAlert,
              const char* call = "SetSpawnState") {
    T* unit = SceneOwnedUnit<T>(prefab, x, y);
    if (unit == nullptr) return nullptr;
    Networking::RPC(PID::TargetAll(), RpcSignature(*unit, call), true, xI, yI, tumble,
                    useParachuteDelay, useParachute, onFire, isAlert);
    return unit;
}
}  // namespace

TestMarvadiAnim* MapController::SpawnTestMarvadi_Networked(engine::GameObject& prefab, float x,
                                                           float y, float xI, float yI, bool tumble,
                                                           bool useParachuteDelay,
                                                           bool useParachute, bool onFire,
                                                           bool isAlert) {
    return SpawnSetUp<TestMarvadiAnim>(prefab, x, y, xI, yI, tumble, useParachuteDelay,
                                       useParachute, onFire, isAlert);
}

Mook* MapController::SpawnMook_Networked(engine::GameObject& prefab, float x, float y, float xI,
                                         float yI, bool tumble, bool useParachuteDelay,
                                         bool useParachute, bool onFire, bool isAlert) {
    return SpawnSetUp<Mook>(prefab, x, y, xI, yI, tumble, useParachuteDelay, useParachute, onFire,
                            isAlert);
}

Mook* MapController::SpawnMookAtOwnersMoment_Networked(engine::GameObject& prefab, float x, float y,
                                                       float xI, float yI, bool tumble,
                                                       bool useParachuteDelay, bool useParachute,
                                                       bool onFire, bool isAlert) {
    return SpawnSetUp<Mook>(prefab, x, y, xI, yI, tumble, useParachuteDelay, useParachute, onFire,
                            isAlert, "SetSpawnStateAtOwnersMoment");
}

Mook* MapController::SpawnMookJumping_Networked(engine::GameObject& prefab, float x, float y,
                                                float xI, float yI, bool forceJump, bool tumble,
                                                bool onFire, bool isAlert, bool panicSound,
                                                bool laughSound) {
    auto* mook = SceneOwnedUnit<Mook>(prefab, x, y);
    if (mook == nullptr) return nullptr;
    Networking::RPC(PID::TargetAll(), RpcSignature(*mook, "SetSpawnStateJumping"), true, xI, yI,
                    forceJump, tumble, onFire, isAlert, panicSound, laughSound);
    return mook;
}

Mook* MapController::SpawnMook_Local(engine::GameObject& prefab, float x, float y, float xI,
                                     float yI, bool tumble, bool useParachuteDelay,
                                     bool useParachute, bool onFire, bool isAlert) {
    engine::GameObject& go =
        engine::Engine::Current().Instantiate(prefab, {x, y, 0.0f}, engine::Quaternion::identity());
    auto* mook = go.GetComponent<Mook>();
    if (mook == nullptr) return nullptr;
    mook->SetSpawnState(xI, yI, tumble, useParachuteDelay, useParachute, onFire, isAlert);
    return mook;
}

Tank* MapController::SpawnVehicle_Networked(engine::GameObject& prefab, float x, float y, float xI,
                                            float yI, bool isAlert) {
    auto* vehicle = SceneOwnedUnit<Tank>(prefab, x, y);
    if (vehicle == nullptr) return nullptr;
    Networking::RPC(PID::TargetAll(), RpcSignature(*vehicle, "SetSpawnState"), true, xI, yI,
                    isAlert);
    return vehicle;
}

Drone* MapController::SpawnDrone_Networked(engine::GameObject& prefab, VekBase* followVek, float x,
                                           float y, float xI, float yI) {
    if (followVek == nullptr || !followVek->IsMine()) return nullptr;
    engine::GameObject* go =
        Networking::Instantiate(prefab, {x, y, 0.0f}, engine::Quaternion::identity());
    if (go == nullptr) return nullptr;
    auto* drone = go->GetComponent<Drone>();
    if (drone == nullptr) return nullptr;
    Networking::RPC(PID::TargetAll(), RpcSignature(*drone, "SetupDrone"), false, xI, yI,
                    static_cast<TestMarvadiAnim*>(followVek));
    return drone;
}

Villager* MapController::SpawnVillager_Networked(engine::GameObject& prefab, float x, float y,
                                                 float xI, float yI, bool tumble,
                                                 bool useParachuteDelay, bool useParachute,
                                                 bool onFire, bool isAlert, int armedPlayerNum) {
    engine::GameObject* go = Networking::InstantiateSceneOwned(
        prefab, {x, y, 0.0f}, engine::Quaternion::identity(), {}, true);
    if (go == nullptr) return nullptr;
    auto* villager = go->GetComponent<Villager>();
    if (villager == nullptr) return nullptr;
    Networking::RPC(PID::TargetAll(), RpcSignature(*villager, "SetSpawnState"), true, xI, yI,
                    tumble, useParachuteDelay, useParachute, onFire, isAlert, armedPlayerNum);
    return villager;
}

void MapController::SpawnResource_Networked_Block(engine::GameObject* prefab, float x, float y,
                                                  const std::string& tag) {
    if (prefab == nullptr) return;
    engine::GameObject* go = Networking::InstantiateSceneOwned(
        *prefab, {x, y, 0.0f}, engine::Quaternion::identity(), {}, false);
    if (go == nullptr) return;
    if (Block* b = go->GetComponent<Block>()) b->OnSpawned();
    Networking::RPC(PID::TargetAll(),
                    RpcSignature::Static<NetworkSendMessage>("StepOnBlockImmediate"), false, go);
    if (!tag.empty())
        Networking::RPC(PID::TargetAll(), RpcSignature::Static<Map>("AddTaggedObject"), false, go,
                        Map::UpperTag(tag));
}

void MapController::SpawnResource_Networked(const std::string& resourceName, float x, float y,
                                            const std::string& tag) {
    engine::GameObject* prefab =
        InstantiationController::GetPrefabFromLegacyResourceName(resourceName);
    if (prefab == nullptr) return;
    engine::GameObject* go = Networking::InstantiateSceneOwned(
        *prefab, {x, y, 0.0f}, engine::Quaternion::identity(), {}, false);
    if (go != nullptr && !tag.empty())
        Networking::RPC(PID::TargetAll(), RpcSignature::Static<Map>("AddTaggedObject"), false, go,
                        Map::UpperTag(tag));
}

namespace {

// The hierarchy searches of the core stop below the running level's map object.
[[maybe_unused]] const bool kHierarchyTopIsTheMap = [] {
    HierarchyTop::SetFinder([]() -> engine::Transform* {
        MapController* map = MapController::Instance();
        return map != nullptr ? &map->transform() : nullptr;
    });
    return true;
}();

}  // namespace

KAVOX_REGISTER(MapController) {
    // Any peer's player may push a block; the block's decider takes the push
    // as the sender's (checked in the call: only the decider acts on it).
    AllowedRPC(t, "RequestBlockRollRPC", &MapController::RequestBlockRollRPC, RpcRule::Anyone);
    // From the peer whose word rolled the block only (checked in the call).
    AllowedRPC(t, "SettleBlockRPC", &MapController::SettleBlockRPC, RpcRule::Anyone);
    // The host decides where a brazier or burning debris lights the ground
    // and every peer burns its own copy (each peer's debris lands in its own
    // place).
    AllowedRPC(t, "BurnGroundRPC", &MapController::BurnGroundRPC, RpcRule::HostOnly);
    // From the owner of the hit's sender, the shot's firer (checked in the call).
    AllowedRPC(t, "ShotHitDoodadRPC", &MapController::ShotHitDoodadRPC, RpcRule::Anyone);
}

KAVOX_REGISTER(NetworkSendMessage) {
    // Checked in the call against the damage policy.
    AllowedRPC(t, "Damage", &NetworkSendMessage::Damage, RpcRule::Anyone);
    // Resources are made by the host.
    AllowedRPC(t, "StepOnBlockImmediate", &NetworkSendMessage::StepOnBlockImmediate,
               RpcRule::HostOnly);
}
