// What a brain tells a peer that joins the running level. Its orders reach the
// other peers as calls when the owner chooses them, and a walk, a wait or a
// patrol may run for seconds after: a joiner that heard none of those calls
// had its copy stand idle (or run what its own load gave it) until the owner's
// next choice, elsewhere than the owner's and stepping other frames meanwhile
// (a villager that walked while the joiner's stood stayed twenty frames apart
// for the rest of the level). The join sync therefore carries the queue the
// owner's brain runs, each action with what is left of it, its mind, and the
// queues it chose that have not started yet, each with its start on the
// owner's clock; the joiner's copy runs on from there.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "net/connect.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/state_fields.hpp"
#include "net/wire_error.hpp"
#include "rules/statistics_controller.hpp"
#include "units/character_controller.hpp"
#include "units/unit.hpp"

namespace {

// The longest queue and the most waiting queues a joiner takes, as the
// owner's calls are kept to.
constexpr std::size_t kMostActions = 64;
constexpr std::int32_t kMostWaiting = 16;
// A waiting queue starts within the order delay of its choice: one said to
// start later than this after the join sync's own moment is no owner's.
constexpr double kLatestStart = 1.0;

struct BrainQueueState {
    std::vector<ActionObject> queue;
    std::int32_t mind = 0;
    float x = 0.0f, y = 0.0f;
    std::int32_t seen = -10, state = 0;
    template <class F>
    void Fields(F& f) {
        f("queue", queue);
        f("mentalState", mind);
        f("x", x);
        f("y", y);
        f("seenPlayer", seen);
        f("state", state);
    }
};

struct BrainJoinState {
    float levelTime = -1.0f;
    // The level's time on the owner's timer when it packed the state: the
    // queue has run that frame's time (the unit's animation above has
    // counted only to the frame before).
    float ranTo = -1.0f;
    // Where the unit's counter stands with the orders (TestMarvadiAnim's
    // AnimationBack): a walk the owner's unit runs on its orders makes up
    // the time its start carried, which the copy's must too.
    std::int32_t animationBack = 0;
    BrainQueueState running;
    std::int32_t waiting = 0;
    template <class F>
    void Fields(F& f) {
        f("levelTime", levelTime);
        f("ranTo", ranTo);
        f("animationBack", animationBack);
        running.Fields(f);
        f("waiting", waiting);
    }
};

struct WaitingQueueState {
    double startAt = 0.0;
    BrainQueueState orders;
    template <class F>
    void Fields(F& f) {
        f("startAt", startAt);
        orders.Fields(f);
    }
};

constexpr const char* kBrain = "a brain's";

std::vector<ActionObject> Values(const std::vector<ActionPtr>& queue) {
    std::vector<ActionObject> out;
    for (const ActionPtr& a : queue)
        if (a) out.push_back(*a);
    return out;
}

std::vector<ActionPtr> Copied(const std::vector<ActionObject>& queue) {
    std::vector<ActionPtr> out;
    for (const ActionObject& a : queue) out.push_back(std::make_shared<ActionObject>(a));
    return out;
}

// A queue as play can make it: not too long, every action's time a number,
// a mind the game has, places that are numbers.
void CheckQueue(const BrainQueueState& s) {
    if (s.queue.size() > kMostActions) throw WireError("a brain's queue is longer than any think");
    for (const ActionObject& a : s.queue)
        if (!std::isfinite(a.duration)) throw WireError("a brain's action lasts no time");
    if (s.mind < static_cast<std::int32_t>(MentalState::Idle) ||
        s.mind > static_cast<std::int32_t>(MentalState::Hiding))
        throw WireError("a brain's mind is none of the game's");
    if (!std::isfinite(s.x) || !std::isfinite(s.y))
        throw WireError("a brain's owner stands nowhere");
}

}  // namespace

VantorStream& PolymorphicAI::PackState(VantorStream& stream) {
    if (!Registry::InJoinSyncStates() || !unit) return NetworkObject::PackState(stream);
    BrainJoinState s;
    // How far the owner's level has run, by the level time its unit's
    // animation has counted to.
    if (auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get())) {
        s.levelTime = c->animationCountedTo;
        s.animationBack = static_cast<std::int32_t>(c->animationBack);
    }
    if (const LevelStats* stats = StatisticsController::PeekStats()) s.ranTo = stats->elapsedTime;
    // The queue as every peer runs it: on the owner a chosen queue waits in
    // `orders_`, its line meanwhile in `actionQueue`.
    s.running.queue = Values(actionQueue);
    s.running.mind = static_cast<std::int32_t>(mentalState);
    s.running.x = unit->x;
    s.running.y = unit->y;
    s.running.seen = seenEnemyNum;
    s.running.state = static_cast<std::int32_t>(unit->actionState());
    const std::size_t waiting = std::min<std::size_t>(orders_.size(), kMostWaiting);
    s.waiting = static_cast<std::int32_t>(waiting);
    PackStateFields(stream, s);
    for (std::size_t i = orders_.size() - waiting; i < orders_.size(); ++i) {
        const Orders& o = orders_[i];
        PackStateFields(
            stream, WaitingQueueState{o.startAt,
                                      {o.queue, static_cast<std::int32_t>(o.mentalState), o.x, o.y,
                                       o.seenPlayer, o.state}});
    }
    return NetworkObject::PackState(stream);
}

VantorStream& PolymorphicAI::UnpackState(VantorStream& stream) {
    if (!Registry::InJoinSyncStates()) return NetworkObject::UnpackState(stream);
    const BrainJoinState s = UnpackStateFields(stream, BrainJoinState{}, StateRead::Refuse, kBrain);
    CheckQueue(s.running);
    using Back = TestMarvadiAnim::AnimationBack;
    if (s.animationBack < static_cast<std::int32_t>(Back::OnLevelTime) ||
        s.animationBack > static_cast<std::int32_t>(Back::SteppedSinceDone))
        throw WireError("a brain's unit counts its animation on no clock of the game's");
    if (s.waiting < 0 || s.waiting > kMostWaiting)
        throw WireError("a brain holds more waiting queues than it keeps");
    // A waiting queue's start is on the sender's clock, which read the join
    // sync's stamp when it sent it (this peer's own clock for a state not
    // sent).
    const bool fromCall = RPCController::LastSender().present();
    const double stamp =
        fromCall ? RPCController::LastTimeStamp() : static_cast<double>(Connect::Timef());
    std::vector<Orders> waiting;
    for (std::int32_t i = 0; i < s.waiting; ++i) {
        const WaitingQueueState w =
            UnpackStateFields(stream, WaitingQueueState{}, StateRead::Refuse, kBrain);
        CheckQueue(w.orders);
        if (!std::isfinite(w.startAt) || w.startAt > stamp + kLatestStart)
            throw WireError("a brain's waiting queue starts at no moment of the owner's");
        Orders o;
        o.startAt = w.startAt;
        o.from = fromCall ? RPCController::LastSender() : PID();
        o.queue = w.orders.queue;
        o.mentalState = static_cast<MentalState>(w.orders.mind);
        o.x = w.orders.x;
        o.y = w.orders.y;
        o.seenPlayer = w.orders.seen;
        o.state = w.orders.state;
        waiting.push_back(std::move(o));
    }
    // The owner's brain keeps its own, and so does a copy whose unit has
    // counted the level's time as the owner's has (on a peer that joined at
    // the level's start it heard the owner's orders as they came, and started
    // each on its frame). A copy of a unit this peer's load placed, that has
    // not counted the level's time the owner's has, runs on from where the
    // owner's queue stands, and the owner's later calls follow from there.
    auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get());
    if (!IsMine() && c != nullptr && std::isfinite(s.levelTime) &&
        c->MissedTheLevelsTime(s.levelTime)) {
        actionQueue = Copied(s.running.queue);
        KeepOnlyThePathOfTheQueue();
        mentalState = static_cast<MentalState>(s.running.mind);
        seenEnemyNum = s.running.seen;
        ownersX = s.running.x;
        ownersY = s.running.y;
        orders_ = std::move(waiting);
        // The unit's state carried the counter with the orders' shift folded
        // in: it runs on the orders as the owner's does, unshifted.
        c->animationBack = static_cast<Back>(s.animationBack);
        c->animationLate = 0.0f;
        joinStateRanTo_ = std::isfinite(s.ranTo) && s.ranTo >= 0.0f ? std::optional<float>(s.ranTo)
                                                                    : std::nullopt;
    }
    return NetworkObject::UnpackState(stream);
}
