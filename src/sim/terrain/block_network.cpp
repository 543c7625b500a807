// Blocks on the network: ids that every peer gives alike without a message,
// the remote calls a block accepts and who may send them, and what a joining
// peer learns of the blocks through the host's join sync.

#include "terrain/block_network.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "ai/decision_time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/time/time.hpp"
#include "map/held_block_hits.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_checks.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "objects/doodad.hpp"
#include "terrain/block.hpp"
#include "terrain/falling_block.hpp"
#include "units/character_controller.hpp"
#include "units/damage_type.hpp"
#include "units/forwarded_hits.hpp"

namespace {

// What play has worn off a block, in the join sync alone: its health (an
// int), whether it burns and whether it broke so lately that what it brings
// down with it is still to come (a byte each). A burning block's fire follows: the
// time it has left, how long it has burnt, its counters towards the next
// spread, burning around and flame (five floats), the time its own clock has
// counted towards its next step in network play (a float), the damage it
// holds (an int), and how many draws its own stream and its burn stream have
// given (two ints), since the flames draw from them and a fire that catches
// again reads on from there; a block broken so lately gives the time since it
// broke (a float). Last come the hits the sender decided on the block before
// the joiner was among its peers and holds still (a count, then for each its
// damage and kind, two ints, its push, two floats, and its moment on the
// level's clock, a double): their word never went to the joiner.
struct BlockWear {
    std::int32_t health = 0;
    bool burning = false, collapsing = false;
    float brokenFor = 0.0f;
    float burnTime = 0.0f, burnDurationCounter = 0.0f, burnCounter = 0.0f, burnUnitsCounter = 0.0f,
          flameCounter = 0.0f, fireClock = 0.0f;
    std::int32_t burnDamage = 0, blockDraws = 0, burnDraws = 0;
    std::vector<held_block_hits::Hit> hits;
    template <class F>
    void Fields(F& f) {
        f("health", health);
        f("burning", burning);
        f("collapsing", collapsing);
        if (burning) {
            f("burnTime", burnTime);
            f("burnDurationCounter", burnDurationCounter);
            f("burnCounter", burnCounter);
            f("burnUnitsCounter", burnUnitsCounter);
            f("flameCounter", flameCounter);
            f("fireClock", fireClock);
            f("burnDamage", burnDamage);
            f("blockDraws", blockDraws);
            f("burnDraws", burnDraws);
        }
        if (collapsing) f("brokenFor", brokenFor);
        held_block_hits::Fields(f, hits, false,
                                "a block's join state holds more hits than a block waits for");
    }
};

// Play only lowers a block's health, never by more than this below nothing.
constexpr std::int32_t kLowestHealth = -1000;
// No fire holds more damage than this either way, and no stream of a block is
// drawn on by more than this in a level (a flame every twentieth of a second
// for most of an hour).
constexpr std::int32_t kMostBurnDamage = 100000, kMostDraws = 1 << 16;

bool Burning(const Block& b) {
    return !b.destroyed && b.extras().burnTime > 0.0f;
}

// Broken so lately that the collapse it starts (the block above falling, the
// one below shaken) is still to come.
bool Collapsing(const Block& b) {
    return b.destroyed && b.collapseBlocksAround &&
           b.destroyCounter() < b.settings().collapseDelayTime;
}

// The joiner's copy came broken in the join sync, which starts no collapse:
// the sender's collapse is still to come, and comes here too when the
// sender's delay has run out.
void TakeCollapseFromJoin(Block& b, float brokenFor) {
    if (!std::isfinite(brokenFor) || brokenFor < 0.0f)
        throw WireError("a block's join state broke it at no moment");
    if (!b.destroyed || b.collapseBlocksAround) return;  // its own comes, or none
    const float delay = b.settings().collapseDelayTime;
    if (b.destroyCounter() >= delay) return;
    b.collapseBlocksAround = true;
    b.SetDestroyCounter(std::clamp(brokenFor, b.destroyCounter(), delay));
    b.DoEnabling();
}

// A block burning on the sender as the joiner comes burns on here from where
// the sender's fire stands (the joiner's copy never caught, or caught later
// from hits held for it and drew its own flames).
void TakeFireFromJoin(Block& b, const BlockWear& wear) {
    const float times[] = {wear.burnTime, wear.burnDurationCounter, wear.burnCounter,
                           wear.burnUnitsCounter, wear.flameCounter};
    for (float t : times)
        if (!std::isfinite(t)) throw WireError("a block's join state burns it for no time");
    if (wear.burnTime <= 0.0f || std::abs(wear.burnDamage) > kMostBurnDamage)
        throw WireError("a block's join state holds no fire a block holds");
    // A fire's clock holds less than a step, or the second a late hit's fire
    // catches up at most.
    if (!std::isfinite(wear.fireClock) || wear.fireClock < 0.0f || wear.fireClock > 1.0f)
        throw WireError("a block's join state times its fire's steps past any fire's");
    BlockExtras& x = b.Extras();
    if (wear.blockDraws - x.random.NoOfCalls() > kMostDraws ||
        wear.burnDraws - x.burnRandom.NoOfCalls() > kMostDraws)
        throw WireError("a block's join state draws on its streams past any level's");
    if (b.destroyed) return;
    // The fire's first moment took the burn stream's first draw on the sender.
    b.TakeBurnStart();
    const int moreDraws = wear.blockDraws - x.random.NoOfCalls();
    const int moreBurnDraws = wear.burnDraws - x.burnRandom.NoOfCalls();
    x.burnTime = wear.burnTime;
    x.burnDurationCounter = wear.burnDurationCounter;
    x.burnCounter = wear.burnCounter;
    x.burnUnitsCounter = wear.burnUnitsCounter;
    x.flameCounter = wear.flameCounter;
    x.burnDamage = wear.burnDamage;
    // The fire's steps fall as the sender's do from here. The sender packed
    // the state before its fire's step of that frame, and the state is as old
    // as its way here: the whole frames of the sender's clock since then are
    // burnt with this frame's step (a second at most), and this frame counts
    // as the sender's did. Counted from here with none of this frame's time,
    // the late copy's fire stood two or three steps behind the others'.
    x.fireCounting = true;
    const PID from = RPCController::LastSender();
    const double past = from.present() && !(from == PID::MyID())
                            ? decision_time::PastMoment(RPCController::LastTimeStamp(), from)
                            : 0.0;
    const double missed = decision_time::WholeFramesPast(past, engine::Time::unscaledDeltaTime());
    x.fireClock = std::clamp(
        static_cast<double>(wear.fireClock) + missed * engine::Time::deltaTime(), 0.0, 1.0);
    x.fireCaughtOnFrame = engine::Time::frameCount() - 1;
    // (A stream already further on here keeps its place.)
    if (moreDraws > 0) x.random.SetNoOfCalls(moreDraws);
    if (moreBurnDraws > 0) x.burnRandom.SetNoOfCalls(moreBurnDraws);
    b.DoEnabling();
}

// The hits the sender held for the joiner's copy land on it at their moments,
// as the sender's do (the sender's copy still shows the health before them).
void TakeHeldHitsFromJoin(Block& b, const BlockWear& wear) {
    for (const held_block_hits::Hit& h : wear.hits)
        if (h.damage < 0 || h.damage > 1000 || h.type < 0 ||
            h.type > static_cast<std::int32_t>(DamageType::Freeze) || !std::isfinite(h.forceX) ||
            !std::isfinite(h.forceY) || !std::isfinite(h.at))
            throw WireError("a block's join state holds a hit no block takes");
    if (b.destroyed) return;
    for (const held_block_hits::Hit& h : wear.hits) held_block_hits::HoldJoined(b, h);
}

// The hits this peer holds on `b` that the joiner it packs the join sync for
// never heard of, at most as many as a state carries.
std::vector<held_block_hits::Hit> UntoldHits(const Block& b) {
    return held_block_hits::UntoldTo(b, Registry::JoinSyncRequestee());
}

// Calls `f` on every component of `go` and below it, active or not, depth
// first: the order the engine's component searches give.
template <class F>
void EachComponentBelow(const engine::GameObject& go, F& f) {
    for (const auto& c : go.components())
        if (c) f(*c);
    for (const engine::Transform* child : go.transform().children())
        EachComponentBelow(child->gameObject(), f);
}

}  // namespace

void Block::RegisterBlockOnNetwork() {
    // The order is the id order on every peer: transform, object, the id kept
    // for a replacement, every positioned object below, then the colliders. The
    // registry keeps them as one record when they are all on the block's own
    // object (an earth block's are).
    engine::GameObject& go = gameObject();
    // One walk lists the positioned objects as it finds them and keeps the
    // colliders for after them (a block has one or two). The lists keep their
    // room from block to block.
    static std::vector<engine::Object*> parts;
    static std::vector<engine::Collider*> colliders;
    parts.assign({&go.transform(), &go, nullptr});
    colliders.clear();
    // A collider is told by the kind it notes in a byte; the rest are asked
    // their class (no component is both).
    static const engine::TypeInfo& positioned = KavoxObject::StaticType();
    auto visit = [&](engine::Component& c) {
        if (c.IsCollider())
            colliders.push_back(static_cast<engine::Collider*>(&c));
        else if (c.GetType().IsA(positioned))
            parts.push_back(&c);
    };
    EachComponentBelow(go, visit);
    for (engine::Collider* c : colliders) {
        if (&c->transform() != &go.transform()) parts.push_back(&c->transform());
        parts.push_back(c);
    }
    // The registry finds a block's record from any of its objects by the first
    // number, which is two before the one kept for a replacement.
    constexpr Registry::GroupFinder firstOf = [](const engine::GameObject& g) -> std::uint32_t {
        const Block* b = g.GetComponent<Block>();
        return b && b->replacementID_ > 2 ? b->replacementID_ - 2 : 0;
    };
    const NID first = Registry::RegisterDeterministicGroup(go, parts, firstOf);
    replacementSid_ = first.Sid();
    replacementID_ = first.GameObjectID() + 2 + 1;
}

// A joiner's copy of a block was placed by its own load at the level's start
// health, and hits taken before the join wore down only the sender's: the join
// sync carries what is left of it. A state asked for in play carries nothing.
VantorStream& Block::PackState(VantorStream& stream) {
    if (Registry::InJoinSyncStates()) {
        BlockWear wear{health};
        if (Burning(*this)) {
            const BlockExtras& x = extras();
            wear.burning = true;
            wear.burnTime = x.burnTime;
            wear.burnDurationCounter = x.burnDurationCounter;
            wear.burnCounter = x.burnCounter;
            wear.burnUnitsCounter = x.burnUnitsCounter;
            wear.flameCounter = x.flameCounter;
            wear.fireClock = x.fireCounting ? static_cast<float>(x.fireClock) : 0.0f;
            wear.burnDamage = x.burnDamage;
            wear.blockDraws = x.random.NoOfCalls();
            wear.burnDraws = x.burnRandom.NoOfCalls();
        }
        if (Collapsing(*this)) {
            wear.collapsing = true;
            wear.brokenFor = destroyCounter();
        }
        wear.hits = UntoldHits(*this);
        PackStateFields(stream, wear);
    }
    return KavoxObject::PackState(stream);
}

VantorStream& Block::UnpackState(VantorStream& stream) {
    if (Registry::InJoinSyncStates()) {
        const BlockWear wear =
            UnpackStateFields(stream, BlockWear{health}, StateRead::Refuse, "a block's");
        // Taken only as a wear: below what is left here, and not past what a
        // hit leaves. A block broken here keeps its own.
        if (wear.burning) TakeFireFromJoin(*this, wear);
        if (wear.collapsing) TakeCollapseFromJoin(*this, wear.brokenFor);
        if (!destroyed && wear.health < health && wear.health >= kLowestHealth) {
            if (hasDoneFirstFrame)
                health = wear.health;
            else
                Extras().wornHealth = wear.health;
        }
        TakeHeldHitsFromJoin(*this, wear);
    }
    return KavoxObject::UnpackState(stream);
}

NID Block::ReplacementNID() const {
    if (replacementID_ == 0) return NID();
    // As the registry made it: the host's, named "base".
    NID id(replacementSid_, PID::TargetServer(), replacementID_ - 1, 0);
    id.SetObjName("base");
    return id;
}

void Block::DisturbNetworked() {
    // A peer whose word the others would refuse (one with no unit near, shaking
    // the block through a collapse or a call that every peer runs alike)
    // disturbs it here alone: each of the others meets the same cause itself.
    if (!Connect::IsOffline() && !MayTellOfDisturbance(PID::MyID(), 0.0f)) {
        Disturb();
        return;
    }
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "Disturb"), false);
}

namespace BlockNetwork {

bool MayTellOfCollapse(const Block& block, const PID& peer) {
    const auto& decider = block.extras().decidedBy;
    if (decider && *decider == peer.AsByte()) return true;
    const bool here = peer == PID::MyID();
    return block.MayTellOfDisturbance(peer, here ? 0.0f : ForwardedHits::Slack(peer));
}

void InstallJoinSyncHooks() {
    JoinSyncHooks h;
    h.blockInfo = [](engine::Object& obj, bool& destroyed, GroundType& replacement,
                     bool& sendsState) {
        auto* b = dynamic_cast<Block*>(&obj);
        if (!b) return false;
        // A block that has lain broken since its first frame, untouched (a
        // background block, which has no box, or earth placed broken), lies so
        // on every peer that loads the level: only what broke in play is sent,
        // or the joiner would break it again and lose its picture.
        const bool asLoaded = b->startDestroyed && b->health == b->startHealth;
        destroyed = b->destroyed && !asLoaded;
        replacement = b->replacementBlockType;
        // A falling block's state says where it lies; another block's only
        // what hits have worn off it, its fire and a collapse still to come,
        // sent when there is some.
        sendsState = b->IsFallingBlock() || (!b->destroyed && b->health < b->startHealth) ||
                     Burning(*b) || Collapsing(*b) ||
                     (!(Registry::JoinSyncRequestee() == PID::NoID()) && !UntoldHits(*b).empty());
        return true;
    };
    h.setReplacement = [](engine::Object& obj, GroundType type) {
        auto* b = dynamic_cast<Block*>(&obj);
        if (!b) return false;
        b->replaceOnCollapse = true;
        b->replacementBlockType = type;
        if (b->destroyed) {
            b->replaceOnCollapse = false;
            b->ReplaceBlockWith(type);
        }
        return true;
    };
    h.destroyBlock = [](engine::Object& obj) {
        if (auto* b = dynamic_cast<Block*>(&obj)) b->DestroyBlockInternal(false);
    };
    h.killDoodad = [](engine::Object& obj) { return Doodad::KillFromJoinSync(obj); };
    h.collapseDoodad = [](engine::Object& obj) { return Doodad::CollapseFromJoinSync(obj); };
    Registry::SetJoinSyncHooks(std::move(h));
}

}  // namespace BlockNetwork

KAVOX_REGISTER(Block) {
    // Remote calls. Whoever decides a hit on or a collapse of a block tells the
    // others (the damage policy and the collapse rule pick that peer); the
    // scripted drops come from the level's owner, the host.
    // A hit on a block travels as the checked message "Damage"
    // (NetworkSendMessage); this call is the level owner's, the host's.
    AllowedRPC(t, "Damage", &Block::Damage, RpcRule::OwnerOnly);
    // The peer on which a collapse starts decides it and its spread: the host,
    // the decider of a hit on the block, or a peer with a unit near enough to
    // have seen it break (checked in the call).
    AllowedRPC(t, "ActuallyCollapse", &Block::ActuallyCollapse, RpcRule::Anyone);
    Networking::RPCChecks::Declare(
        typeid(Block), "ActuallyCollapse", [](const PID& from, engine::Object& target) {
            auto& block = static_cast<Block&>(target);
            if (from == PID::MyID() || BlockNetwork::MayTellOfCollapse(block, from)) return true;
            Networking::RPCSecurity::LogRefusal(
                from, "the collapse of a block",
                block.gameObject().name() +
                    ": the sender neither owns it, nor decided a hit on it, nor has a unit "
                    "within a shot's reach of it.");
            return false;
        });
    // The host, or the peer whose decided hit on the block this peer took
    // (checked in the call).
    AllowedRPC(t, "DestroyBlockInternal", &Block::DestroyBlockFromPeer, RpcRule::Anyone);
    AllowedRPC(t, "StepOnBlockForced", &Block::StepOnBlockForced, RpcRule::OwnerOnly);
    AllowedRPC(t, "SetParachuteActive", &Block::SetParachuteActive, RpcRule::OwnerOnly);
    // The block's decider (its owner, the host for the level's blocks) rolls a
    // pushed falling block on every peer; any peer asks it through the map
    // controller.
    AllowedRPC(t, "RollOverRPC", &Block::RollOverRPC, RpcRule::OwnerOnly);
    // Messages by name from the things around a block.
    t.Method("Burn", &Block::Burn);
    t.Method("ForceBurn", &Block::ForceBurn);
    t.Method("SetAlight_Local", &Block::SetAlight_Local);
    t.Method("CrumbleBridge", static_cast<void (Block::*)(float)>(&Block::CrumbleBridgeMessage));
    t.Method("StepOn", &Block::StepOn);
    t.Method("StepOnBlockImmediate", &Block::StepOnBlockImmediate);
    t.Method("CreateDecal", &Block::CreateDecal);
    t.Method("Collapse", static_cast<void (Block::*)()>(&Block::CollapseForced));
    t.Method("CollapseForced", static_cast<void (Block::*)()>(&Block::CollapseForced));
    t.Method("AttachAboveBlock", &Block::AttachAboveBlock);
}
