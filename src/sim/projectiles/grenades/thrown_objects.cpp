#include "projectiles/grenades/thrown_objects.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "ai/decision_time.hpp"
#include "engine/object/component_cast.hpp"
#include "engine/time/time.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/projectile.hpp"
#include "units/shared_view.hpp"
#include "units/unit.hpp"

#include "core/random/effects_random.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/peers_now.hpp"
#include "net/state_fields.hpp"
#include "net/wire_error.hpp"
#include "projectiles/grenades/grenade_looks.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/theme_templates.hpp"

bool thrown_objects::HardBounce(Grenade& g, int& bounces, int limit, bool bounceX, bool bounceY) {
    if (bounceY && g.yI < -60.0f)
        EffectFeedback::Get().LandPoof(g.x, g.y - g.size, EffectsRandom::value() < 0.5f ? -1 : 1,
                                       BloodColor::None);
    const bool offAUnit = !bounceX && !bounceY && g.yI < -50.0f;
    if (std::abs(g.xI) + std::abs(g.yI) <= 150.0f && !offAUnit) return false;
    ++bounces;
    if (bounces > limit) g.life = -0.1f;
    Map::DisturbWildLife(g.x, g.y, 32.0f, g.playerNum);
    return true;
}

void thrown_objects::TellItsEnd(Grenade& g) {
    // Every peer breaks its own copy from the same knocks and bounces; the
    // word that it is gone (for a copy that strayed) is its owner's or the
    // host's to send, never a joiner's about the level's object.
    g.SyncDestroy = g.IsMine() || Connect::IsHost();
}

// ---- a shot's knock ----

namespace {
// The coconuts and bags whose knocks wait for their moment here, an entry a
// knock.
engine::EngineLocal<std::vector<engine::Ref<Grenade>>> g_heldKnocks;

// The count of the knocks this peer decided and holds, naming each.
engine::EngineLocal<std::uint32_t> g_knockSerials;

// A coconut that leaves its tree by a held word lands whole frames past the
// word's moment here when the word came late or this peer's reading of the
// level's clock ran past it in one frame: it flies those frames at its next
// step, so that it stands where the decider's stands, and from then on keeps
// to that moment (Coconut::FlightMoment). One already loose flew those frames
// without the knock and is left as it is.
void FlyTheFramesPast(Grenade& g) {
    const std::optional<double> past = MapController::LandingHitPast();
    if (!past) return;
    if (auto* c = dynamic_cast<Coconut*>(&g)) c->FlightMoment(*past);
}

// The knock as it lands, on a coconut or bag still whole then (`serial`: the
// host's own knock kept for joiners, 0 for none).
std::function<void()> KnockWhenDue(Grenade& g, float xDiff, float yDiff, float xI, float yI,
                                   std::uint32_t serial = 0) {
    g_heldKnocks.get().emplace_back(&g);
    return [to = engine::Ref<Grenade>(&g), xDiff, yDiff, xI, yI, serial] {
        Grenade* g = to.get();
        if (g == nullptr) return;  // its entry goes with it
        std::vector<engine::Ref<Grenade>>& held = g_heldKnocks.get();
        const auto at = std::find_if(held.begin(), held.end(),
                                     [g](const engine::Ref<Grenade>& r) { return r.get() == g; });
        if (at != held.end()) held.erase(at);
        if (serial != 0)
            if (auto* c = dynamic_cast<Coconut*>(g)) c->HeldKnockLanded(serial);
        if (g->isDead) return;
        const bool hung =
            dynamic_cast<Coconut*>(g) != nullptr && g->transform().parent() != nullptr;
        g->Knock(xDiff, yDiff, xI, yI);
        if (hung) FlyTheFramesPast(*g);
    };
}
}  // namespace

int thrown_objects::HeldKnocks(const Grenade& g) {
    std::vector<engine::Ref<Grenade>>& held = g_heldKnocks.get();
    std::erase_if(held, [](const engine::Ref<Grenade>& r) { return r.get() == nullptr; });
    return static_cast<int>(std::count_if(
        held.begin(), held.end(), [&](const engine::Ref<Grenade>& r) { return r.get() == &g; }));
}

void thrown_objects::ShotKnock(engine::Behaviour* sender, Grenade& g, float xDiff, float yDiff,
                               float xI, float yI) {
    const auto* shot = engine::detail::ComponentAs<Projectile>(sender);
    auto* firer = shot != nullptr ? dynamic_cast<Unit*>(shot->wordFirer.get()) : nullptr;
    if (!decision_time::Waits() || shot == nullptr || shot->wordHero == 0 || firer == nullptr ||
        Registry::GetNID(g) == NID::NoID()) {
        g.Knock(xDiff, yDiff, xI, yI);
        return;
    }
    if (shot->wordOwner != PID::MyID().AsByte()) return;
    if (HeldKnocks(g) >= kMostHeldKnocks) return;
    // The host keeps its knocks on a coconut for a peer that joins before they land.
    auto* coconut = Connect::IsHost() ? dynamic_cast<Coconut*>(&g) : nullptr;
    const std::uint32_t serial = coconut != nullptr ? ++g_knockSerials.get() : 0;
    const MapController::UnitHitMoment moment =
        MapController::HoldDecidedGroundHit(firer, KnockWhenDue(g, xDiff, yDiff, xI, yI, serial));
    Networking::RPC(PID::TargetOthers(), RpcSignature::Static<Coconut>("ShotKnockRPC"),
                    moment.onArrival, firer, &g, xDiff, yDiff, xI, yI, moment.at);
    if (coconut != nullptr) coconut->NoteHeldKnock(serial, xDiff, yDiff, xI, yI, moment.at);
}

void Coconut::NoteHeldKnock(std::uint32_t serial, float xDiff, float yDiff, float xI_, float yI_,
                            double at) {
    heldKnocks_.push_back(HeldKnock{serial, {xDiff, yDiff, xI_, yI_, at}, net_peers::OthersNow()});
}

void Coconut::HeldKnockLanded(std::uint32_t serial) {
    std::erase_if(heldKnocks_, [serial](const HeldKnock& k) { return k.serial == serial; });
}

void Coconut::ShotKnockRPC(Unit* firer, Grenade* grenade, float xDiff, float yDiff, float xI_,
                           float yI_, double at) {
    const PID from = RPCController::LastSender();
    const auto refuse = [&](const std::string& why) {
        Networking::RPCSecurity::LogRefusal(from, "a shot's knock", why);
    };
    if (grenade == nullptr) return;  // gone here already
    // Its sender owns the firer (the call's rule); a firer gone here has no owner to ask.
    if (firer == nullptr) return refuse("the shot's firer is gone here.");
    if (!grenade->shootable) return refuse("nothing a shot knocks.");
    const auto within = [](float v, float most) { return std::isfinite(v) && std::abs(v) <= most; };
    if (!within(xI_, 2000.0f) || !within(yI_, 2000.0f) || !within(xDiff, 64.0f) ||
        !within(yDiff, 64.0f) || !std::isfinite(at))
        return refuse("the knock is out of bounds.");
    if (thrown_objects::HeldKnocks(*grenade) >= thrown_objects::kMostHeldKnocks)
        return refuse("too many knocks wait on it.");
    // A coconut that asked for its state as it grew may have had this knock there.
    if (auto* c = dynamic_cast<Coconut*>(grenade);
        c && c->KnockCameBefore({xDiff, yDiff, xI_, yI_, at}, true))
        return;
    MapController::HoldForwardedGroundHit(at, KnockWhenDue(*grenade, xDiff, yDiff, xI_, yI_));
}

bool Coconut::KnockCameBefore(const Loose::Knock& knock, bool byWord) {
    std::vector<Loose::Knock>& other = byWord ? askedKnocks_ : wordKnocks_;
    const auto same = std::find_if(other.begin(), other.end(), [&](const Loose::Knock& k) {
        return k.at == knock.at && k.xDiff == knock.xDiff && k.yDiff == knock.yDiff &&
               k.xI == knock.xI && k.yI == knock.yI;
    });
    if (same != other.end()) {
        other.erase(same);
        return true;
    }
    std::vector<Loose::Knock>& mine = byWord ? wordKnocks_ : askedKnocks_;
    if (mine.size() >= static_cast<std::size_t>(thrown_objects::kMostHeldKnocks))
        mine.erase(mine.begin());
    mine.push_back(knock);
    return false;
}

// ---- coconut ----

namespace {
// The most a loose coconut's join state or the host's word of its bounce may
// say: a place within the level's reach, speeds past any knock, and counts
// past any it reaches (it splits at its sixth hit or its seventh hard bounce,
// and draws its life once).
constexpr float kMostJoinedPlace = 100000.0f;
constexpr float kMostJoinedSpeed = 4000.0f;
constexpr float kMostJoinedLife = 60.0f;
constexpr std::int32_t kMostJoinedCount = 64;

// The most speed a shake gives a coconut it drops, either way.
constexpr float kMostFallSpeed = 100.0f;

// The fall, on a coconut still hanging whole: knocked out of its tree, or let
// go to drop.
void Fall(Coconut& c, float xI, float yI, bool knock) {
    if (c.isDead || c.transform().parent() == nullptr) return;
    if (knock) {
        c.Knock(0.0f, 0.0f, xI, yI);
    } else {
        const engine::Vector3 p = c.transform().position();
        c.SetEnabled(true);
        c.Launch(p.x, p.y, xI, yI);
    }
    FlyTheFramesPast(c);
}

// The fall as it lands.
std::function<void()> FallWhenDue(Coconut& c, float xI, float yI, bool knock) {
    c.fallWaiting = true;
    return [to = engine::Ref<Coconut>(&c), xI, yI, knock] {
        Coconut* c = to.get();
        if (c == nullptr) return;
        c->fallWaiting = false;
        c->FallLanded();
        Fall(*c, xI, yI, knock);
    };
}
}  // namespace

void Coconut::ShakeDown(float xI_, float yI_, bool knock) {
    if (!decision_time::Waits() || Registry::GetNID(*this) == NID::NoID()) {
        Fall(*this, xI_, yI_, knock);
        return;
    }
    // The level's coconuts are the host's: its own shake of the tree decides.
    if (!Connect::IsHost() || fallWaiting) return;
    const MapController::UnitHitMoment moment =
        MapController::HoldDecidedGroundHit(nullptr, FallWhenDue(*this, xI_, yI_, knock));
    Networking::RPC(PID::TargetOthers(), RpcSignature::Static<Coconut>("FallRPC"), moment.onArrival,
                    this, xI_, yI_, knock, moment.at);
    heldFall_ = HeldFall{xI_, yI_, knock, moment.at, net_peers::OthersNow()};
}

void Coconut::FallRPC(Coconut* coconut, float xI_, float yI_, bool knock, double at) {
    const PID from = RPCController::LastSender();
    const auto refuse = [&](const std::string& why) {
        Networking::RPCSecurity::LogRefusal(from, "a coconut's fall", why);
    };
    if (coconut == nullptr) return;  // gone here already
    const auto within = [](float v) { return std::isfinite(v) && std::abs(v) <= kMostFallSpeed; };
    if (!within(xI_) || !within(yI_) || !std::isfinite(at))
        return refuse("the fall is out of bounds.");
    if (coconut->fallWaiting) return refuse("a fall already waits on it.");
    MapController::HoldForwardedGroundHit(at, FallWhenDue(*coconut, xI_, yI_, knock));
}

void Coconut::WakeStep() {
    Grenade::WakeStep();
    thrown_objects::TellItsEnd(*this);
}

// ---- a coconut's bounces off units ----

bool Coconut::UnitBouncesByWord() {
    // A hero's throw flies on its owner's word, turns and all.
    return decision_time::Waits() && wordHero == 0 && Registry::GetNID(*this) != NID::NoID();
}

void Coconut::BounceOffEnemies() {
    if (!UnitBouncesByWord()) {
        Grenade::BounceOffEnemies();
        return;
    }
    // The level's coconuts are the host's: its copies of the units decide.
    if (!Connect::IsHost()) return;
    const float before = yI;
    Grenade::BounceOffEnemies();
    // A bounce off a unit turns it upwards from a fall.
    if (yI != before) unitBounceToTell_ = true;
}

// ---- a coconut's flight on the level's clock ----

namespace {
// This peer's reading of the level's clock (the host's); none while it has none.
std::optional<double> LevelClockNow() {
    const PID host = Connect::HostID();
    const double now = decision_time::PastMoment(0.0, host);
    if (!host.IsMine() && !(now > 0.0)) return std::nullopt;
    return now;
}
}  // namespace

void Coconut::FlightMoment(double past) {
    const float frame = FrameStep();
    if (!(frame > 0.0f)) return;
    catchUpSteps = static_cast<int>(decision_time::WholeFramesPast(past, frame));
    const std::optional<double> now = LevelClockNow();
    flightAt_.reset();
    if (!now) return;
    flightAt_ = *now - std::max(0.0, past);
    flightSteps_ = wordSteps;
    flightFrame_ = engine::Time::frameCount();
}

void Coconut::MakeUpLostFrames() {
    const std::uint64_t frameNow = engine::Time::frameCount();
    const bool steppedOn = lastFrame_ + 1 == frameNow || flightFrame_ == frameNow;
    lastFrame_ = frameNow;
    if (!flightAt_) return;
    const std::optional<double> now = LevelClockNow();
    const float frame = FrameStep();
    // One that stood still a frame (put to sleep) keeps no count of its own.
    if (!steppedOn || !now || !(frame > 0.0f)) {
        flightAt_.reset();
        return;
    }
    const double due = decision_time::WholeFramesPast(*now - *flightAt_, frame);
    const double owed = due - static_cast<double>(wordSteps - flightSteps_);
    if (owed > static_cast<double>(kMostStepsBack)) {
        flightAt_.reset();
        return;
    }
    if (owed >= 1.0 && catchUpSteps >= 0)
        catchUpSteps = std::max(catchUpSteps, static_cast<int>(owed));
}

bool Coconut::Step() {
    // The frame's own step, not one flown again or caught up inside it.
    const bool framesOwn = !stepping_;
    if (framesOwn) MakeUpLostFrames();
    stepping_ = true;
    const bool flying = Grenade::Step();
    if (framesOwn) stepping_ = false;
    // The host's bounces of the steps flown so far.
    while (!unitBounces_.empty() && unitBounces_.front().step <= wordSteps && !isDead) {
        const UnitBounce b = unitBounces_.front();
        unitBounces_.erase(unitBounces_.begin());
        ApplyUnitBounce(b);
    }
    if (std::exchange(unitBounceToTell_, false))
        Networking::RPC(PID::TargetOthers(), RpcSignature::Static<Coconut>("UnitBounceRPC"), true,
                        this, static_cast<std::int32_t>(wordSteps), x, y, xI, yI, r, rI, life,
                        static_cast<std::int32_t>(bounces));
    return flying && !isDead;
}

void Coconut::UnitBounceRPC(Coconut* coconut, std::int32_t step, float x_, float y_, float xI_,
                            float yI_, float r_, float rI_, float life_, std::int32_t bounces_) {
    const PID from = RPCController::LastSender();
    const auto refuse = [&](const std::string& why) {
        Networking::RPCSecurity::LogRefusal(from, "a coconut's bounce off a unit", why);
    };
    if (coconut == nullptr || coconut->isDead) return;  // gone here already
    const auto within = [](float v, float most) { return std::isfinite(v) && std::abs(v) <= most; };
    if (!within(x_, kMostJoinedPlace) || !within(y_, kMostJoinedPlace) ||
        !within(xI_, kMostJoinedSpeed) || !within(yI_, kMostJoinedSpeed) || !std::isfinite(r_) ||
        !within(rI_, kMostJoinedSpeed) || !within(life_, kMostJoinedLife) || bounces_ < 0 ||
        bounces_ > kMostJoinedCount || step < 0)
        return refuse("the bounce is out of bounds.");
    if (coconut->wordSteps - step > kMostStepsBack) return refuse("the bounce is too far back.");
    if (step > coconut->wordSteps && coconut->UnitBouncesWaiting() >= kMostUnitBounces)
        return refuse("too many bounces wait on it.");
    coconut->TakeUnitBounce({step, x_, y_, xI_, yI_, r_, rI_, life_, bounces_});
}

void Coconut::TakeUnitBounce(const UnitBounce& b) {
    if (b.step > wordSteps) {
        const auto at = std::find_if(unitBounces_.begin(), unitBounces_.end(),
                                     [&](const UnitBounce& o) { return o.step > b.step; });
        unitBounces_.insert(at, b);
        return;
    }
    // Flown past it already: from the host's place of that step, the steps
    // since are flown again.
    const int since = wordSteps - b.step;
    wordSteps = b.step;
    ApplyUnitBounce(b);
    const bool wasStepping = std::exchange(stepping_, true);
    for (int k = 0; k < since && !isDead; ++k) Step();
    stepping_ = wasStepping;
}

void Coconut::TakeFlight(const UnitBounce& b) {
    SetXY(b.x, b.y);
    xI = b.xI;
    yI = b.yI;
    r = b.r;
    rI = b.rI;
    life = b.life;
    bounces = b.bounces;
}

void Coconut::ApplyUnitBounce(const UnitBounce& b) {
    TakeFlight(b);
    SetPositionFromXY();
    // Split there on the host's copy: it splits here at the same step.
    if (life <= 0.0f) Death();
}

void Coconut::Bounce(bool bounceX, bool bounceY) {
    thrown_objects::HardBounce(*this, bounces, maxBounces, bounceX, bounceY);
    Grenade::Bounce(bounceX, bounceY);
}

void Coconut::Knock(float xDiff, float yDiff, float xI_, float yI_) {
    Grenade::Knock(xDiff, yDiff, xI_, yI_);
    loose_ = true;
    transform().SetParent(nullptr, true);
    playerNum = -15;
    ++bulletHits;
    // Shot often it is cracked: its next hard bounce splits it; shot more it splits at once.
    if (bulletHits > 2) bounces = static_cast<int>(1.667f * static_cast<float>(maxBounces));
    if (bulletHits > maxBulletHits) life = -0.1f;
}

void Coconut::Launch(float x_, float y_, float xI_, float yI_) {
    Grenade::Launch(x_, y_, xI_, yI_);
    loose_ = true;
    transform().SetParent(nullptr, true);
}

// ---- a coconut's join state ----

template <class F>
void Coconut::Loose::Fields(F& f) {
    f("loose", loose);
    f("flying", flying);
    f("x", x);
    f("y", y);
    f("xI", xI);
    f("yI", yI);
    f("r", r);
    f("rI", rI);
    f("life", life);
    f("bounces", bounces);
    f("bulletHits", bulletHits);
    f("playerNum", playerNum);
    f("draws", draws);
    f("steps", steps);
    f("fall", fall);
    f("fallKnock", fallKnock);
    f("fallXI", fallXI);
    f("fallYI", fallYI);
    f("fallAt", fallAt);
    auto count = static_cast<std::int32_t>(knocks.size());
    f("knocks", count);
    if (count < 0 || count > thrown_objects::kMostHeldKnocks)
        throw WireError("a coconut's join state holds more knocks than wait on one");
    knocks.resize(static_cast<std::size_t>(count));
    for (Knock& k : knocks) {
        f("knockXDiff", k.xDiff);
        f("knockYDiff", k.yDiff);
        f("knockXI", k.xI);
        f("knockYI", k.yI);
        f("knockAt", k.at);
    }
}

void Coconut::Start() {
    Grenade::Start();
    started_ = true;
    if (joinedLoose_) {
        const Loose loose = *joinedLoose_;
        joinedLoose_.reset();
        TakeLoose(loose);
    }
    AskForStateIfMadeAfterTheSync();
}

std::optional<Coconut::AsItWillHang> Coconut::BeforeItsStart() const {
    if (started_ || !disabledAtStart || !random) return std::nullopt;
    // As its start puts it: at its place, its life drawn from its stream.
    Randomf stream = *random;
    const engine::Vector3 p = transform().position();
    return AsItWillHang{p.x, p.y, (2.0f + stream.value()) * lifeM, playerNum};
}

void Coconut::AskForStateIfMadeAfterTheSync() {
    // A palm grows its coconuts as it starts, which on a joiner may come after
    // the owner's join sync has been taken: the sync's state for this one then
    // named nothing here and was dropped, as were the owner's words of a fall
    // or a knock sent before it grew. So it asks the owner for its state now.
    if (Connect::IsOffline() || Registry::GetNID(*this) == NID::NoID()) return;
    const PID owner = Owner() == PID::TargetServer() ? Connect::HostID() : Owner();
    if (owner.IsMine()) return;
    const std::vector<PID>& synced = Registry::PlayersThatIHaveSyncedWith();
    if (std::find(synced.begin(), synced.end(), owner) == synced.end()) return;
    Networking::AdminRPC(owner, false, RpcSignature(*this, "RequestStateSync"), PID::MyID());
}

VantorStream& Coconut::PackState(VantorStream& stream) {
    const PID joiner = Registry::JoinSyncRequestee();
    const bool fallUntold = heldFall_ && std::find(heldFall_->told.begin(), heldFall_->told.end(),
                                                   joiner.AsByte()) == heldFall_->told.end();
    std::vector<Loose::Knock> knocksUntold;
    for (const HeldKnock& k : heldKnocks_)
        if (std::find(k.told.begin(), k.told.end(), joiner.AsByte()) == k.told.end() &&
            knocksUntold.size() < static_cast<std::size_t>(thrown_objects::kMostHeldKnocks))
            knocksUntold.push_back(k.knock);
    // Before its start it is as it grew, whatever its flag says.
    const bool loose = started_ && (loose_ || enabled());
    if (!isDead && (loose || fallUntold || !knocksUntold.empty())) {
        Loose l;
        l.loose = loose;
        l.flying = enabled();
        l.x = x;
        l.y = y;
        l.xI = xI;
        l.yI = yI;
        l.r = r;
        l.rI = rI;
        l.life = life;
        l.bounces = bounces;
        l.bulletHits = bulletHits;
        l.playerNum = playerNum;
        l.draws = random ? random->NoOfCalls() : 0;
        l.steps = wordSteps;
        if (fallUntold) {
            l.fall = true;
            l.fallKnock = heldFall_->knock;
            l.fallXI = heldFall_->xI;
            l.fallYI = heldFall_->yI;
            l.fallAt = heldFall_->at;
        }
        l.knocks = std::move(knocksUntold);
        PackStateFields(stream, l);
    }
    return Grenade::PackState(stream);
}

VantorStream& Coconut::UnpackState(VantorStream& stream) {
    // A coconut that still hangs as it grew wrote nothing.
    if (stream.Finished()) return Grenade::UnpackState(stream);
    const Loose l = UnpackStateFields(stream, Loose{}, StateRead::Refuse, "a coconut's");
    const auto within = [](float v, float most) { return std::isfinite(v) && std::abs(v) <= most; };
    const auto count = [](std::int32_t n) { return n >= 0 && n <= kMostJoinedCount; };
    if (!within(l.x, kMostJoinedPlace) || !within(l.y, kMostJoinedPlace) ||
        !within(l.xI, kMostJoinedSpeed) || !within(l.yI, kMostJoinedSpeed) || !std::isfinite(l.r) ||
        !within(l.rI, kMostJoinedSpeed) || !within(l.life, kMostJoinedLife) || !count(l.bounces) ||
        !count(l.bulletHits) || !count(l.draws) || l.steps < 0 || l.playerNum < -15 ||
        l.playerNum > 3 || !within(l.fallXI, kMostFallSpeed) || !within(l.fallYI, kMostFallSpeed) ||
        !std::isfinite(l.fallAt))
        throw WireError("a coconut's join state is out of bounds");
    for (const Loose::Knock& k : l.knocks)
        if (!within(k.xI, 2000.0f) || !within(k.yI, 2000.0f) || !within(k.xDiff, 64.0f) ||
            !within(k.yDiff, 64.0f) || !std::isfinite(k.at))
            throw WireError("a coconut's join state holds a knock out of bounds");
    // A state this copy asked for as it grew carries every knock and fall the
    // owner still holds, those whose word reaches it after it grew too (before
    // the state or after it): each such knock is held once, and a copy knocked
    // or let go by a word is on the owner's frames already.
    const bool asked = !Registry::InJoinSyncStates();
    // The host's knocks that wait, held here to their moments.
    for (const Loose::Knock& k : l.knocks)
        if (!(asked && KnockCameBefore(k, false)) &&
            thrown_objects::HeldKnocks(*this) < thrown_objects::kMostHeldKnocks)
            MapController::HoldForwardedGroundHit(
                k.at, KnockWhenDue(*this, k.xDiff, k.yDiff, k.xI, k.yI));
    // The host's fall that waits, held here to its moment (a fall already held
    // here came in its word).
    if (l.fall && !l.loose && !fallWaiting)
        MapController::HoldForwardedGroundHit(l.fallAt,
                                              FallWhenDue(*this, l.fallXI, l.fallYI, l.fallKnock));
    if (!l.loose || (asked && loose_)) return Grenade::UnpackState(stream);
    if (started_)
        TakeLoose(l);
    else
        joinedLoose_ = l;
    return Grenade::UnpackState(stream);
}

void Coconut::TakeLoose(const Loose& l) {
    if (isDead) return;
    loose_ = true;
    transform().SetParent(nullptr, true);
    TakeFlight({l.steps, l.x, l.y, l.xI, l.yI, l.r, l.rI, l.life, l.bounces});
    bulletHits = l.bulletHits;
    playerNum = l.playerNum;
    wordSteps = l.steps;
    if (random && l.draws > random->NoOfCalls())
        random->SetNoOfCalls(l.draws - random->NoOfCalls());
    SetEnabled(l.flying);
}

bool Coconut::ShouldKillIfNotVisible() const {
    // In network play it asks the shared view itself, as it runs its life.
    return shouldKillIfNotVisible && !decision_time::Waits();
}

void Coconut::RunLife() {
    // No fuse: it lives until it is worn out or leaves the view.
    if (shouldKillIfNotVisible && decision_time::Waits() && life > 0.0f &&
        !shared_view::IsItSortOfVisible(x, y, 48.0f, 48.0f))
        life = -0.1f;
    if (life <= 0.0f && !isDead) Death();
}

void Coconut::Death() {
    if (isDead) return;
    isDead = true;
    grenade_looks::Play(deathClip, 0.5f, x, y);
    auto& fx = EffectFeedback::Get();
    fx.DirtParticles(x, y, 12, 2.0f, 150.0f, 0.5f * xI, yI + 100.0f);
    fx.WhiteSplash(BloodColor::Red, x, y, 0.0f, 20, 2.0f, 2.0f, 150.0f, 0.5f * xI, 100.0f);
    DestroyGrenade();
}

// ---- martini glass ----

void MartiniGlass::WakeStep() {
    Grenade::WakeStep();
    giveMartiniAchievement = true;
}

void MartiniGlass::Bounce(bool bounceX, bool bounceY) {
    // A bounce with neither flag is the bounce off a unit.
    if (!bounceX && !bounceY && giveMartiniAchievement && martiniAwardedTo < 0 && playerNum >= 0)
        martiniAwardedTo = playerNum;
    Death();
}

void MartiniGlass::Death() {
    if (isDead) return;
    isDead = true;
    MakeEffects();
    DestroyGrenade();
}

void MartiniGlass::MakeEffects() {
    EffectFeedback::Get().GlassShards(x, y, 20, 4.0f, 4.0f, 80.0f, 60.0f, 0.2f * xI, 50.0f, 0.2f,
                                      1.0f, 0.3f, 0.5f);
}

// ---- trash bag ----

void TrashBag::WakeStep() {
    Grenade::WakeStep();
    thrown_objects::TellItsEnd(*this);
}

void TrashBag::Start() {
    // It sits a little into the floor it stands on.
    const engine::Vector3 p = transform().position();
    transform().SetPosition({p.x, p.y - 3.0f, p.z});
    Grenade::Start();
}

bool TrashBag::Step() {
    if (Map::State().isEditing) return false;
    return Grenade::Step();
}

void TrashBag::Bounce(bool bounceX, bool bounceY) {
    thrown_objects::HardBounce(*this, bounces, 6, bounceX, bounceY);
    Grenade::Bounce(bounceX, bounceY);
    if (bounces > 0) Death();
}

void TrashBag::Knock(float xDiff, float yDiff, float xI_, float yI_) {
    Grenade::Knock(xDiff, yDiff, xI_, yI_);
    transform().SetParent(nullptr, true);
    playerNum = -15;
    ++bulletHits;
    if (bulletHits > 2) bounces = 10;
    if (bulletHits > 5) life = -0.1f;
    Death();
}

void TrashBag::Launch(float x_, float y_, float xI_, float yI_) {
    Grenade::Launch(x_, y_, xI_, yI_);
    transform().SetParent(nullptr, true);
}

void TrashBag::ThrowGrenade(float XI, float YI, float newX, float newY, int playerNum_) {
    Grenade::ThrowGrenade(XI, YI, newX, newY, playerNum_);
    rI = -rM * XI;
}

void TrashBag::PlayDeathSound(float volume) {
    grenade_looks::Play(trashSound, volume, x, y);
}

void TrashBag::Death() {
    if (isDead) return;
    isDead = true;
    PlayDeathSound(0.5f);
    auto& fx = EffectFeedback::Get();
    if (dropCustomParticleColor)
        fx.DirtWhiteParticles(x, y, 12, 2.0f, 150.0f, 0.5f * xI, yI + 100.0f, particleColor1,
                              particleColor2);
    else
        fx.DirtParticles(x, y, 12, 2.0f, 150.0f, 0.5f * xI, yI + 100.0f);
    // The rubbish: scraps of paper and tins flung with the bag's speed.
    fx.DirtWhiteParticles(x, y, 10, 3.0f, 120.0f, xI, yI + 60.0f, {0.85f, 0.82f, 0.7f, 1.0f},
                          {0.55f, 0.6f, 0.62f, 1.0f});
    DestroyGrenade();
}

namespace {

void Dress(engine::GameObject& go, const char* cell, float scale) {
    auto& art = go.CreateChild("Sprite");
    art.transform().SetLocalScale({scale, scale, 1.0f});
    theme_templates::AddSprite(art, {"grenades", cell});
}

}  // namespace

// A coconut: shootable, at rest until it is knocked or thrown.
KAVOX_PROJECTILE(projectile_templates::kCoconut, projectile_registry::Spawn::Networked,
                 [](engine::Engine& e, const char* name) {
                     e.RegisterTemplate(name, [](engine::GameObject& go) {
                         auto& c = go.AddComponent<Coconut>();
                         c.damage = 0;  // no blast: it only breaks
                         c.range = 0.0f;
                         c.shootable = true;
                         c.bounceOffEnemies = true;
                         c.size = 4.0f;
                         c.weight = 1.5f;
                         Dress(go, "coconut", 0.75f);
                     });
                 });

KAVOX_PROJECTILE(projectile_templates::kMartiniGlass, projectile_registry::Spawn::Networked,
                 [](engine::Engine& e, const char* name) {
                     e.RegisterTemplate(name, [](engine::GameObject& go) {
                         auto& m = go.AddComponent<MartiniGlass>();
                         m.damage = 0;
                         m.range = 0.0f;
                         m.bounceOffEnemies = true;
                         m.size = 3.0f;
                         Dress(go, "martini_glass", 0.75f);
                     });
                 });

void thrown_objects::DressTrashBag(engine::GameObject& go) {
    auto& b = go.AddComponent<TrashBag>();
    b.damage = 0;
    b.range = 0.0f;
    b.shootable = true;
    b.size = 5.0f;
    b.weight = 2.0f;
    Dress(go, "trash_bag", 1.0f);
}

KAVOX_PROJECTILE(projectile_templates::kTrashBag, projectile_registry::Spawn::Networked,
                 [](engine::Engine& e, const char* name) {
                     e.RegisterTemplate(name, thrown_objects::DressTrashBag);
                 });

KAVOX_REGISTER(Coconut) {
    // From the owner of the shot's firer, its first argument (the map's
    // coconuts and bags are the host's, the shot a joiner's own).
    AllowedRPC(t, "ShotKnockRPC", &Coconut::ShotKnockRPC, RpcRule::OwnerOnly);
    // The level's coconuts drop from their trees on the host's word.
    AllowedRPC(t, "FallRPC", &Coconut::FallRPC, RpcRule::HostOnly);
    // And bounce off units on the host's word.
    AllowedRPC(t, "UnitBounceRPC", &Coconut::UnitBounceRPC, RpcRule::HostOnly);
}
KAVOX_REGISTER(MartiniGlass) {}
KAVOX_REGISTER(TrashBag) {}
