// The brain's frame loop: set-up on its first active frame, thinking on the
// owner when the queue is empty, the queue run on every peer after all
// updates, the buttons of the head action, and the queue's sync to the peers.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "ai/decision_delay.hpp"
#include "ai/decision_time.hpp"
#include "ai/path_agent.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/mook.hpp"
#include "engine/object/component_cast.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "rules/game_state.hpp"
#include "triggers/character_action.hpp"
#include "units/character_controller.hpp"
#include "units/disable_when_off_camera.hpp"
#include "units/unit.hpp"

namespace {
constexpr float kMaxT = 0.033334f;
constexpr float kHardModeFactor = 2.5f;
}  // namespace

PolymorphicAI::PolymorphicAI() = default;

KAVOX_REGISTER(PolymorphicAI) {
    // The queue and state come only from the brain's owner (the host for the
    // level's enemies); a mental state is set remotely by the owner alone too.
    AllowedRPC(t, "Sync", &PolymorphicAI::Sync, RpcRule::OwnerOnly);
    AllowedRPC(t, "SetMentalState", &PolymorphicAI::SetMentalState, RpcRule::OwnerOnly);
    // The "!" and "?" over the unit: the owner's brain decided it.
    AllowedRPC(t, "RestartExclamationBubbleRPC", &PolymorphicAI::RestartExclamationBubbleRPC,
               RpcRule::OwnerOnly);
    AllowedRPC(t, "RestartQuestionBubbleRPC", &PolymorphicAI::RestartQuestionBubbleRPC,
               RpcRule::OwnerOnly);
}

void PolymorphicAI::Awake() {
    NetworkObject::Awake();
    unit = GetComponent<Unit>();
    // The templates add the brain after the unit has woken: the unit learns of
    // its brain here.
    if (unit && !unit->enemyAI) unit->enemyAI = this;
    mook = GetComponent<Mook>();
    pathAgent = GetComponent<PathAgent>();
    blockOffset = Map::GetUnitXOffset();
    const Map* map = Map::Instance();
    placedByLoad_ = map != nullptr && !map->HasBeenSetup();
}

bool PolymorphicAI::PressesNoWayYet() const {
    return placedByLoad_ && !landedOnce_ && DelaysOrders();
}

std::uint64_t PolymorphicAI::SharedKey() const {
    // The registry's look-up changes nothing of the object.
    const NID id = Registry::GetNID(const_cast<PolymorphicAI&>(*this));
    if (id != NID::NoID()) return Registry::KeyOf(id);
    if (!unit) return 0;
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(unit->collumn)) << 32) |
           static_cast<std::uint32_t>(unit->row);
}

float PolymorphicAI::BlockOffset() const {
    // Each peer's map hands its offsets out in the order that peer's brains
    // woke, which a joiner's load, a unit made on one peer alone or an earlier
    // level changes: the same unit then walked to other places on two peers
    // (and turned to a place a pixel off its own on one of them alone). In
    // network play the unit's id picks the offset, once it has one.
    if (!sharedBlockOffset_ && !Connect::IsOffline() &&
        Registry::GetNID(const_cast<PolymorphicAI&>(*this)) != NID::NoID()) {
        const std::uint64_t h = (SharedKey() ^ 0x2545f4914f6cdd1dull) * 0xbf58476d1ce4e5b9ull;
        sharedBlockOffset_ = Map::UnitXOffset(static_cast<int>((h >> 33) % 700u));
    }
    return sharedBlockOffset_.value_or(blockOffset);
}

float PolymorphicAI::RandomValue() {
    if (!randomSeeded_) {
        // Seeded from the unit's network id (its first cell without one): never
        // from the level's shared stream, which every peer must keep in step.
        const std::uint64_t h = (SharedKey() ^ 0x9e3779b97f4a7c15ull) * 0xbf58476d1ce4e5b9ull;
        random_ = engine::SeededStream(static_cast<std::int32_t>((h >> 33) & 0x7fffffff));
        randomSeeded_ = true;
    }
    return static_cast<float>(random_.NextDouble());
}

int PolymorphicAI::RandomInt(int lo, int hiInclusive) {
    RandomValue();  // seeds on first use
    return random_.Next(lo, hiInclusive + 1);
}

void PolymorphicAI::InitialSetup() {
    SetupAvailableGridPoints();
    // A soldier who can hide and is set in grass starts out hidden in it.
    if (mook && unit && mook->canHideInGrass && Map::IsInSubstance(unit->x, unit->y, 3.0f))
        HideInGrass();
}

bool PolymorphicAI::UnitCanSetup() {
    return unit && unit->IsOnGround();
}

void PolymorphicAI::SetDeltaTime() {
    // Hard mode quickens the brain's clock by the same factor as the frame
    // loop's (the other way round would make hard-mode enemies slower).
    t = engine::Time::deltaTime() * (GameState::HardMode() ? kHardModeFactor : 1.0f);
}

void PolymorphicAI::Think_Networked() {
    if (unit && unit->health > 0) Think();
}

void PolymorphicAI::Update() {
    // The unit is looked up once for the checks below, which destroy nothing.
    const Unit* const u = unit.get();
    if (u == nullptr || Map::State().isEditing || u->health < 1) return;
    // An idle brain far from view sleeps. Offline this peer's camera decides
    // and the whole frame waits. In network play every peer runs the unit's
    // set-up and clock alike, and only the owner, the one peer that thinks,
    // asks whether the unit lies in any player's view.
    const bool waits = decision_time::Waits();
    const bool offView =
        mentalState == MentalState::Idle &&
        (waits ? IsMine() && !DisableWhenOffCamera::SeenFromAnyView(u->x, u->y, 128.0f, 128.0f)
               : !CameraFeedback::Get().IsItSortOfVisible(u->x, u->y, 128.0f, 128.0f));
    if (offView && !waits) return;
    if (firstFrame) {
        firstFrame = false;
        InitialSetup();
    }
    t = std::clamp(engine::Time::deltaTime(), 0.0f, kMaxT);
    if (GameState::HardMode()) t *= kHardModeFactor;
    // A chosen queue that has not started yet is thought enough.
    if (offView || !IsMine() || !ReadyToThink() || !orders_.empty() || !thinkingEnabled) return;
    if (!unit->controllingTriggerAction) {
        const Choice choice(*this);
        Think_Networked();
        return;
    }
    auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get());
    CharacterCommand* command = c ? unit->controllingTriggerAction->GetCurrentCommand(c) : nullptr;
    if (command != nullptr && command->type == CharacterCommandType::AICommand)
        unit->controllingTriggerAction->CompleteCurrentCommand(c);
}

namespace {
std::vector<ActionPtr> Copied(const std::vector<ActionObject>& queue) {
    std::vector<ActionPtr> out;
    out.reserve(queue.size());
    for (const ActionObject& a : queue) out.push_back(std::make_shared<ActionObject>(a));
    return out;
}
std::vector<ActionObject> Values(const std::vector<ActionPtr>& queue) {
    std::vector<ActionObject> out;
    out.reserve(queue.size());
    for (const ActionPtr& a : queue)
        if (a) out.push_back(*a);
    return out;
}
}  // namespace

namespace {
// A unit running on the ground on its brain's orders is moved on by what it
// would have run in `seconds`, as a late start of the orders moves it (a cell
// at most: further could cross a wall), so its walk stops where the other
// copies' stop, at the same moment.
void MakeUpRun(TestMarvadiAnim& c, float seconds) {
    if (c.animationBack == TestMarvadiAnim::AnimationBack::OnOrders &&
        c.actionState() == ActionState::Running && c.IsOnGround() && std::isfinite(c.xI) &&
        std::abs(c.xI * seconds) <= 16.0f)
        c.x += c.xI * seconds;
}
// A reading of the orders' clock put right by up to this shifts the orders;
// beyond it (a long stall on the sender) the unit counts the level's time.
constexpr float kLongestShift = 0.1f;
// While the orders run (or until the counter takes their shift back), the
// counter, which counts the level's time, counts a reading put right as the
// orders' shift, so it steps with what the orders play.
void ShiftWithOrders(TestMarvadiAnim& c, float seconds) {
    using Back = TestMarvadiAnim::AnimationBack;
    if (seconds == 0.0f || std::abs(seconds) > kLongestShift ||
        (c.animationBack != Back::OnOrders && c.animationBack != Back::OrdersDone))
        return;
    c.animationLate += seconds;
    c.counter -= seconds;
}
}  // namespace

bool PolymorphicAI::DelaysOrders() const {
    // Every brain in network play: a copy that started a queue on its arrival
    // would run it one to three frames behind its owner, a different number
    // each time, and a gait that pauses on its animation step (the brute), a
    // leap from where the unit stands (the hugger) or a pass's bombs (the
    // helicopter) would then fall elsewhere.
    return !Connect::IsOffline();
}

bool PolymorphicAI::HearsHere() const {
    return IsMine() || !DelaysOrders();
}

void PolymorphicAI::LateUpdate() {
    NetworkObject::LateUpdate();
    if (!unit) return;
    // Whether the orders wait is the session's answer, the same all frame.
    const bool network = DelaysOrders();
    const bool owner = IsMine(), delays = owner && network;
    // What the owner chose since the last run (thinking, or something it
    // heard or suffered) waits like every peer's copy of it; meanwhile the
    // queue runs on as the others have it.
    if (delays && hasActionQueueChanged && unit->health > 0)
        SendOrders(chosen_ ? Copied(line_) : actionQueue);
    chosen_ = false;
    StartDueOrders();
    const std::vector<ActionPtr> before = delays ? actionQueue : std::vector<ActionPtr>{};
    recordingRun_ = delays;
    runRemoved_.clear();
    runCleared_ = false;
    // In network play the queue runs on the clock that started it, which
    // keeps the time this peer's frames lost: the orders count that time, so
    // each ends at one moment of that clock on every peer, and the unit makes
    // up the walk its frames did not step. A reading of the sender's clock
    // put right shifts the orders instead (their animation with them): a
    // walk from standing shifted whole stops where the others' stop, where a
    // walk made up part of the way, its speed still rising, would not.
    const float frameT = t;
    ActionPtr head;
    if (network) {
        const ClockBeyondFrame beyond = OrdersClockBeyondFrame();
        auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get());
        if (beyond.lost != 0.0f && !actionQueue.empty() && unit->health > 0) {
            const float lost = beyond.lost * (GameState::HardMode() ? kHardModeFactor : 1.0f);
            t += lost;
            // A walk's unit stepped one frame's run of it: it is behind by the
            // lost time, made up once it runs at its full speed (made up at a
            // speed still changing, it would land off).
            if (actionQueue.front() && actionQueue.front()->type == EnemyActionType::Move)
                walkMakeUp_ += lost;
            else if (c != nullptr)
                MakeUpRun(*c, beyond.lost);
        }
        if (c != nullptr) ShiftWithOrders(*c, beyond.putRight);
        if (!actionQueue.empty()) head = actionQueue.front();
        // A walk whose way was held back this frame missed the frame.
        if (head && head == wayHeldFor_) walkMakeUp_ += t;
        CarryInto(head.get());
    }
    const float given = t;
    RunQueue();
    t = frameT;
    recordingRun_ = false;
    if (owner && hasActionQueueChanged && unit->health > 0) {
        if (delays) {
            // A choice made while running: the run goes on as a copy's does
            // (what it removed is gone), and the choice waits.
            std::vector<ActionPtr> ran;
            if (!runCleared_)
                for (const ActionPtr& a : before)
                    if (std::find(runRemoved_.begin(), runRemoved_.end(), a.get()) ==
                        runRemoved_.end())
                        ran.push_back(a);
            SendOrders(std::move(ran));
        } else {
            SendSync();
        }
    } else {
        ++framesSinceSync;
    }
    if (network) CarryOut(head, given, frameT);
    if (delays) line_ = Values(actionQueue);
    AnimationBackOnLevelTime();
    if (network) KeepAnimationSeen();
    wayHeldFor_.reset();
    if (Unit& u = *unit; u.IsOnGround() && u.actionState() != ActionState::Jumping)
        landedOnce_ = true;
}

namespace {
// How an order spends the queue's time: counted down (a wait, a shot, a
// turn), walked, done within its frame, or none of these (a route, a hover,
// the end of the queue), which carries nothing on.
enum class OrderTime : std::uint8_t { CountedDown, Walked, OneFrame, Other };
OrderTime TimeOf(EnemyActionType type) {
    using T = EnemyActionType;
    switch (type) {
        case T::Wait:
        case T::Fire:
        case T::UseSpecial:
        case T::UseSpecial2:
        case T::UseSpecial3:
        case T::UseSpecial4:
        case T::Stomp:
        case T::Jump:
        case T::FacePoint:
            return OrderTime::CountedDown;
        case T::Move:
            return OrderTime::Walked;
        case T::FollowPath:
        case T::Hover:
        case T::BecomeIdle:
            return OrderTime::Other;
        default:
            return OrderTime::OneFrame;
    }
}
}  // namespace

void PolymorphicAI::CarryInto(ActionObject* head) {
    walkReachedAgo_ = kNoWalkEnd;
    if (head == nullptr) return;
    switch (TimeOf(head->type)) {
        case OrderTime::CountedDown:
            t += carried_;
            carried_ = 0.0f;
            break;
        case OrderTime::Walked: {
            walkMakeUp_ += carried_;
            carried_ = 0.0f;
            // The walk began that long before this copy's frame: the whole
            // frames of it it missed while getting up speed are run now, and
            // once it runs at its full speed the unit is moved on by what is
            // left.
            auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get());
            if (c != nullptr) MakeUpWalkGettingUpSpeed(*c, *head);
            if (walkMakeUp_ > 0.0f && c != nullptr && c->actionState() == ActionState::Running &&
                c->IsOnGround() && std::abs(c->xI) >= c->GetSpeed() - 0.01f) {
                MakeUpRun(*c, walkMakeUp_ / (GameState::HardMode() ? kHardModeFactor : 1.0f));
                walkMakeUp_ = 0.0f;
            }
            break;
        }
        case OrderTime::OneFrame:
            break;
        case OrderTime::Other:
            carried_ = walkMakeUp_ = 0.0f;
            break;
    }
}

void PolymorphicAI::MakeUpWalkGettingUpSpeed(TestMarvadiAnim& c, const ActionObject& head) {
    // The unit runs on the ground on the walk's orders, its speed still
    // rising: a walk made up at the speed it has now would land short of the
    // copies that ran those frames, so each frame missed is run as the run
    // runs a frame (its speed added, then its move), a cell at most.
    const float hard = GameState::HardMode() ? kHardModeFactor : 1.0f;
    const float frame = engine::Time::unscaledDeltaTime() * engine::Time::timeScale();
    if (!(walkMakeUp_ > 0.0f) || !(frame > 0.0f) ||
        c.animationBack != TestMarvadiAnim::AnimationBack::OnOrders ||
        c.actionState() != ActionState::Running || !c.IsOnGround() || !std::isfinite(c.xI) ||
        std::abs(c.xI) < 1.0f || std::abs(c.xI) >= c.GetSpeed() - 0.01f ||
        IsAtActionGridpoint(head))
        return;
    // Whole frames only: a part of a frame left is made up at full speed.
    constexpr int kMostFrames = static_cast<int>(kAnimationsSeen);
    const int frames =
        std::min(kMostFrames, static_cast<int>(std::floor(walkMakeUp_ / hard / frame + 0.001f)));
    if (frames < 1) return;
    const bool left = c.xI < 0.0f;
    float moved = 0.0f;
    int made = 0;
    while (made < frames && !IsAtActionGridpoint(head)) {
        const float speedBefore = c.xI;
        if (left)
            c.AddSpeedLeft();
        else
            c.AddSpeedRight();
        const float step = (c.xI + c.xIBlast + c.xIAttackExtra + c.specialAttackXIBoost) * c.t;
        if (!std::isfinite(step) || std::abs(moved + step) > 16.0f) {
            c.xI = speedBefore;
            break;
        }
        c.x += step;
        moved += step;
        ++made;
    }
    walkMakeUp_ = std::max(0.0f, walkMakeUp_ - static_cast<float>(made) * frame * hard);
    // A walk from standing: the copies that began it on time stepped the
    // run's animation in the frames it ran, where this one stepped the idle
    // one (the frames after its end, if it reached its target in fewer, are
    // made up as the unit stands: see MakeUpStandingAfterWalk). They ran
    // every frame it missed short of its target, those whose way the cell's
    // bound leaves to be made up later (here on a later frame, or at its full
    // speed) too: stepped only for the frames made up here, its animation
    // stood those frames behind the others' for the rest of the walk and as
    // it stood after.
    const std::optional<AnimationSeen> seen =
        ranAtLastRun_ ? std::nullopt : AnimationSeenAgo(static_cast<std::size_t>(frames), frame);
    standingFramesOwed_ = made < frames && IsAtActionGridpoint(head) ? frames - made : 0;
    standingStepsOwed_ = seen.has_value();
    if (!seen) return;
    const AnimationSeen& then = *seen;
    c.SetFrame(then.frame);
    c.counter = then.counter - (c.animationLate - then.late);
    const int ran = standingFramesOwed_ > 0 ? made : frames;
    for (int f = 0; f < ran; ++f) StepAnimationMadeUp(c, frame);
}

void PolymorphicAI::StepAnimationMadeUp(TestMarvadiAnim& c, float frame) {
    constexpr int kMostSteps = 256;
    c.counter += frame;
    for (int steps = 0; steps < kMostSteps && c.frameRate > 0.0f && c.counter > c.frameRate;
         ++steps) {
        c.counter -= c.frameRate;
        c.IncreaseFrame();
        c.ChangeFrame();
    }
}

void PolymorphicAI::MakeUpStandingAfterWalk() {
    // The walk reached its target in frames it made up, and the frames after
    // that were missed too: the copies that ran them on time stood there,
    // sliding to a stop, and stepped the animation as it stood.
    auto* c = engine::detail::ComponentAs<TestMarvadiAnim>(unit.get());
    const int frames = std::exchange(standingFramesOwed_, 0);
    // Its animation was taken back to the walk's start (a walk from
    // standing): the frames after the walk's end step it on.
    const bool steps = std::exchange(standingStepsOwed_, false);
    const float frame = engine::Time::unscaledDeltaTime() * engine::Time::timeScale();
    if (c == nullptr || frames < 1 || !(frame > 0.0f) || !c->IsOnGround() ||
        c->actionState() != ActionState::Running)
        return;
    // Each frame as the unit's own runs it: the animation steps on what the
    // last frame left, the unit stands, moves on and slows.
    for (int f = 0; f < frames; ++f) {
        if (steps) StepAnimationMadeUp(*c, frame);
        c->SetActionstateToIdle();
        const float step = (c->xI + c->xIBlast + c->xIAttackExtra + c->specialAttackXIBoost) * c->t;
        if (std::isfinite(step)) c->x += step;
        c->RunGroundFriction();
    }
}

std::optional<PolymorphicAI::AnimationSeen> PolymorphicAI::AnimationSeenAgo(std::size_t framesAgo,
                                                                            float frame) const {
    const auto* c = engine::detail::ComponentAs<TestMarvadiAnim>(unit.get());
    if (c == nullptr || framesAgo == 0 || animationsSeenCount_ == 0 || !(frame > 0.0f))
        return std::nullopt;
    // Back run by run, each a frame or, one that came after frames this peer
    // lost, as many as the level's time moved since the run before.
    const std::size_t kept = std::min(animationsSeenCount_, kAnimationsSeen);
    constexpr int kMostSteps = 256;
    long left = static_cast<long>(framesAgo);
    float after = c->animationCountedTo;
    for (std::size_t back = 1; back <= kept; ++back) {
        AnimationSeen then = animationsSeen_[(animationsSeenCount_ - back) % kAnimationsSeen];
        const long span = std::max(1L, std::lround((after - then.at) / frame));
        if (span < left) {
            left -= span;
            after = then.at;
            continue;
        }
        // The unit stood from that run to the moment: its animation stepped
        // on at its rate.
        for (long f = 0, steps = 0; f < span - left; ++f) {
            then.counter += frame;
            for (; steps < kMostSteps && then.frameRate > 0.0f && then.counter > then.frameRate;
                 ++steps) {
                then.counter -= then.frameRate;
                ++then.frame;
            }
        }
        return then;
    }
    // Older than what is kept: only before the first run kept (a copy whose
    // level began after the walk's moment), when the unit stood and counted
    // the level's time.
    if (animationsSeenCount_ > kAnimationsSeen) return std::nullopt;
    AnimationSeen then = animationsSeen_[0];
    if (!(then.frameRate > 0.0f)) return std::nullopt;
    for (long f = 0, steps = 0; f < left; ++f) {
        then.counter -= frame;
        for (; steps < kMostSteps && then.counter <= 0.0f; ++steps) {
            then.counter += then.frameRate;
            --then.frame;
        }
    }
    return then;
}

void PolymorphicAI::KeepAnimationSeen() {
    // Every frame of network play, for every brain: the class's kept answer.
    const auto* c = engine::detail::ComponentAs<TestMarvadiAnim>(unit.get());
    if (c == nullptr) return;
    animationsSeen_[animationsSeenCount_ % kAnimationsSeen] = {
        c->frame(), c->counter, c->animationLate, c->frameRate, c->animationCountedTo};
    ++animationsSeenCount_;
    ranAtLastRun_ = c->actionState() == ActionState::Running;
}

void PolymorphicAI::CarryOut(const ActionPtr& head, float given, float frameT) {
    xAtLastRun_ = unit->x;
    if (!head || actionQueue.empty()) {
        carried_ = walkMakeUp_ = 0.0f;
        return;
    }
    // An order still running keeps what it was given.
    if (std::find(actionQueue.begin(), actionQueue.end(), head) != actionQueue.end()) return;
    switch (TimeOf(head->type)) {
        case OrderTime::CountedDown:
            carried_ =
                std::max(0.0f, (head->type == EnemyActionType::FacePoint ? -kFaceHeldPast : 0.0f) -
                                   head->duration);
            break;
        case OrderTime::Walked:
            // The missed frames it reached its target before making up
            // carry on with the time since it reached it.
            if (walkReachedAgo_ >= 0.0f) {
                carried_ = walkReachedAgo_ * (GameState::HardMode() ? kHardModeFactor : 1.0f) +
                           walkMakeUp_;
                MakeUpStandingAfterWalk();
            } else if (walkReachedAgo_ == kNoWalkEnd)
                carried_ = 0.0f;  // given up against a wall or on one spot
            else
                carried_ = walkMakeUp_ + (given - frameT);  // there from the start
            walkMakeUp_ = 0.0f;
            standingFramesOwed_ = 0;
            standingStepsOwed_ = false;
            break;
        case OrderTime::OneFrame:
            carried_ += given - frameT;
            break;
        case OrderTime::Other:
            carried_ = walkMakeUp_ = 0.0f;
            break;
    }
}

void PolymorphicAI::SendSync() {
    SendSync(mentalState);
}

void PolymorphicAI::SendSync(MentalState mind) {
    framesSinceSync = 0;
    hasActionQueueChanged = false;
    Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "Sync"), true, Values(actionQueue),
                    mind, unit->x, unit->y, seenEnemyNum, static_cast<int>(unit->actionState()));
}

void PolymorphicAI::MindWaits(MentalState before) {
    if (!chosen_ || mentalState == before || !IsMine() || !DelaysOrders()) return;
    waitingMind_ = mentalState;
    mindWaiting_ = true;
    mentalState = before;
}

void PolymorphicAI::ChoiceWaitsNow() {
    if (!chosen_ || recordingRun_ || !IsMine() || !DelaysOrders() || !hasActionQueueChanged ||
        !unit || unit->health <= 0)
        return;
    chosen_ = false;
    SendOrders(Copied(line_));
}

void PolymorphicAI::SendOrders(std::vector<ActionPtr> line) {
    Orders orders;
    orders.startAt = static_cast<double>(Connect::Timef()) + decision_time::Delay();
    orders.queue = Values(actionQueue);
    orders.mentalState = mindWaiting_ ? waitingMind_ : mentalState;
    orders.mindWaits = mindWaiting_;
    mindWaiting_ = false;
    orders.x = unit->x;
    orders.y = unit->y;
    orders.seenPlayer = seenEnemyNum;
    orders.state = static_cast<int>(unit->actionState());
    SendSync(orders.mentalState);
    orders_.push_back(std::move(orders));
    actionQueue = std::move(line);
}

void PolymorphicAI::StartDueOrders() {
    if (orders_.empty()) return;
    // A queue is due on the frame whose time, on the clock of the peer that
    // chose it, reaches its start within half a frame, so peers whose clocks
    // agree to a few milliseconds pick the same frame. The owner reads its own
    // clock, a copy its estimate of the sender's (none yet: at once).
    const double slack = 0.5 * static_cast<double>(engine::Time::unscaledDeltaTime());
    auto clockOf = [this](const Orders& o) {
        const double t = OrdersClock(o.from);
        return t > 0.0 ? t : 1e30;
    };
    std::size_t due = 0;
    while (due < orders_.size() && orders_[due].startAt <= clockOf(orders_[due]) + slack) ++due;
    if (due == 0) return;
    // Only the newest due queue counts: each replaces the one before.
    Orders last = std::move(orders_[due - 1]);
    orders_.erase(orders_.begin(), orders_.begin() + static_cast<std::ptrdiff_t>(due));
    // How far past its moment this frame starts it. A queue that came later
    // than its moment (a copy whose level began some frames after the host's
    // zero, or whose batch came late) makes up the whole frames it missed,
    // counted to the nearest, as lost time is made up: its waits count them
    // and its walk is moved on by them once it runs at full speed, so it
    // plays on the frames the on-time copies play it on; the part of a frame
    // left (half a frame at most either way) shifts it as it shifts one on
    // time. Counted to the nearest, a queue a frame late by one copy's reading
    // of the clock and a hair under a frame by another's misses one frame on
    // both: taken for a part of a frame, the second copy's whole walk and
    // animation ran a frame behind the others'. Later than half a second it
    // was held up, not begun late (a stall on the sender, a resent batch):
    // made up at once it would run through that much of its waits and turns
    // in one frame, so it starts unshifted and the next orders put it right.
    constexpr double kLongestCatchUp = 0.5;
    const double frame = 2.0 * slack, late = clockOf(last) - last.startAt;
    if (late > kLongestCatchUp || frame <= 0.0) {
        StartOrders(last, 0.0f);
        return;
    }
    const double missed = std::floor(late / frame + 0.5) * frame;
    StartOrders(last, static_cast<float>(late - missed));
    if (missed > 0.0)
        carried_ = static_cast<float>(missed) * engine::Time::timeScale() *
                   (GameState::HardMode() ? kHardModeFactor : 1.0f);
}

double PolymorphicAI::OrdersClock(const PID& from) const {
    if (IsMine() || !from.present() || from == PID::MyID())
        return static_cast<double>(Connect::Timef());
    return static_cast<double>(PingController::GetLocalTime(from));
}

PolymorphicAI::ClockBeyondFrame PolymorphicAI::OrdersClockBeyondFrame() {
    // Longer than any time a peer keeps in one go is no move of a clock the
    // orders could have run over (a reading of another peer's clock begun);
    // shorter than half a millisecond is the clocks' rounding.
    constexpr double kLongest = 1.0, kShortest = 0.0005;
    const double own = static_cast<double>(Connect::Timef());
    const double reading = OrdersClock(ordersClockOf_);
    const double ownBefore = std::exchange(ownClockRead_, own);
    const double readBefore = std::exchange(ordersClockRead_, reading);
    ClockBeyondFrame out;
    const double ownMove = own - ownBefore;
    const double lost = ownMove - static_cast<double>(engine::Time::unscaledDeltaTime());
    if (readBefore > 0.0 && ownBefore > 0.0 && std::abs(lost) <= kLongest &&
        std::abs(lost) >= kShortest)
        out.lost = static_cast<float>(lost) * engine::Time::timeScale();
    const double putRight = (reading - readBefore) - ownMove;
    if (reading > 0.0 && readBefore > 0.0 && ownBefore > 0.0 && std::abs(putRight) <= kLongest &&
        std::abs(putRight) >= kShortest)
        out.putRight = static_cast<float>(putRight) * engine::Time::timeScale();
    return out;
}

void PolymorphicAI::Sync(std::vector<ActionObject> queue, MentalState newMentalState, float newX,
                         float newY, int seenPlayer, int state) {
    // A peer sends at most what a brain queues in one think; a longer list is
    // cut rather than kept. At most a few queues wait at once (one each
    // frame of the delay); beyond that the oldest starts at once.
    constexpr std::size_t kMaxQueue = 64, kMaxWaiting = 16;
    if (queue.size() > kMaxQueue) queue.resize(kMaxQueue);
    Orders orders;
    orders.queue = std::move(queue);
    orders.mentalState = newMentalState;
    orders.x = newX;
    orders.y = newY;
    orders.seenPlayer = seenPlayer;
    orders.state = state;
    if (!RPCController::LastSender().present() || !DelaysOrders()) {
        // Not a call from another peer, or a brain whose queues do not wait:
        // the queue starts now.
        StartOrders(orders);
        return;
    }
    orders.from = RPCController::LastSender();
    orders.startAt = RPCController::LastTimeStamp() + decision_time::Delay();
    orders_.push_back(std::move(orders));
    if (orders_.size() > kMaxWaiting) {
        Orders oldest = std::move(orders_.front());
        orders_.erase(orders_.begin());
        StartOrders(oldest);
    }
}

void PolymorphicAI::StartOrders(Orders& orders, float late) {
    actionQueue = Copied(orders.queue);
    // A new queue starts on the clock: nothing of the last one carries on.
    carried_ = walkMakeUp_ = 0.0f;
    // The queue counts from here on the clock that started it.
    // (None read yet: what the clock moved before this frame was not theirs.)
    ordersClockOf_ = IsMine() ? PID() : orders.from;
    ordersClockRead_ = 0.0;
    KeepOnlyThePathOfTheQueue();
    KeepAnimationOnOrders(late);
    // The owner keeps its own mind, but for a change of mind that came with
    // this queue, which starts with it.
    if (IsMine()) {
        if (orders.mindWaits) mentalState = orders.mentalState;
        OrdersStarted();
        return;
    }
    mentalState = orders.mentalState;
    if (!unit) return;
    const auto as = unit->actionState();
    if ((as == ActionState::Idle || as == ActionState::Hanging) && unit->health > 0) {
        const auto newState = static_cast<ActionState>(orders.state);
        if (std::abs(unit->x - orders.x) > 32.0f) {
            unit->x = orders.x;
            unit->SetActionState(newState);
        }
        if (!unit->IsParachuteActive() && std::abs(unit->y - orders.y) > 32.0f &&
            unit->actionState() != ActionState::Jumping) {
            unit->y = orders.y;
            unit->SetActionState(newState);
        }
    }
    seenEnemyNum = orders.seenPlayer;
    ownersX = orders.x;
    ownersY = orders.y;
    Synced();
    OrdersStarted();
}

void PolymorphicAI::KeepAnimationOnOrders(float late) {
    if (!DelaysOrders()) return;
    if (auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get())) c->OrdersStartedLate(late);
}

void PolymorphicAI::AnimationBackOnLevelTime() {
    // Done when the queue every peer runs is empty and the unit stands: what
    // comes next is new orders, on a shift of their own.
    if (!DelaysOrders() || !actionQueue.empty() || unit->health < 1 ||
        unit->actionState() != ActionState::Idle)
        return;
    if (auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get())) c->AnimationBackOnLevelTime();
}

void PolymorphicAI::DropRoute() {
    if (choosing_ > 0 && DelaysOrders()) return;
    if (pathAgent) pathAgent->ClearCurrentPath();
}

void PolymorphicAI::KeepOnlyThePathOfTheQueue() {
    // A copy walks a queued path by the route its own agent finds, and keeps
    // that route until the walk ends. A route left from an earlier queue, which
    // the owner has since dropped, would take it elsewhere: only a route to
    // where the new queue's walk ends is kept.
    const NavPath* path = pathAgent ? pathAgent->CurrentPath() : nullptr;
    if (path == nullptr) return;
    const ActionObject* head = actionQueue.empty() ? nullptr : actionQueue.front().get();
    if (head != nullptr && head->type == EnemyActionType::FollowPath && head->gridPoint &&
        *head->gridPoint == path->TargetPoint)
        return;
    pathAgent->ClearCurrentPath();
}

// ---- buttons ----

void PolymorphicAI::GetInput(UnitBrainButtons& b) {
    b.left = b.right = b.up = b.down = b.buttonJump = b.fire = false;
    b.usingSpecial = b.usingSpecial2 = b.usingSpecial3 = b.usingSpecial4 = false;
    const bool hiding = mentalState == MentalState::Hiding;
    if (actionQueue.empty()) {
        b.down = hiding;
        return;
    }
    const ActionObject& head = *actionQueue.front();
    const bool grounded =
        unit->IsOnGround() || (mook && mook->UsingJetpack()) || unit->UsingJetpack();
    using T = EnemyActionType;
    switch (head.type) {
        case T::Wait:
        case T::LookForEnemy:
            b.down = hiding;
            break;
        case T::Fire:
            b.fire = grounded;
            break;
        case T::Move:
            if (PressesNoWayYet()) {
                wayHeldFor_ = actionQueue.front();
                break;
            }
            RunMovementInput(b.left, b.right, b.up, b.down, head);
            break;
        case T::FacePoint: {
            if (!grounded || !head.gridPoint) break;
            const int target = head.gridPoint->collumn, facing = FacingDirection();
            if (hiding) {
                b.down = true;
                if (target < unit->collumn && facing > 0) ForceFacingDirection(-1);
                if (target > unit->collumn && facing < 0) ForceFacingDirection(1);
            } else {
                b.left = target < unit->collumn && facing > 0;
                b.right = target > unit->collumn && facing < 0;
            }
            break;
        }
        case T::UseSpecial:
            b.usingSpecial = true;
            break;
        case T::UseSpecial2:
            b.usingSpecial2 = true;
            break;
        case T::UseSpecial3:
            b.usingSpecial3 = true;
            break;
        case T::UseSpecial4:
            b.usingSpecial4 = true;
            break;
        case T::FollowPath:
            if (pathAgent && pathAgent->CurrentPath() != nullptr)
                pathAgent->GetMove(b.left, b.right, b.up, b.down, b.buttonJump, b.climbButton);
            break;
        case T::Hover:
            RunHoverInput(b.left, b.right, b.up, b.down, head);
            break;
        case T::Stomp:
            RunStompingInput(b);
            break;
        case T::Jump:
            RunJumpingInput(b);
            break;
        default:
            break;
    }
}

void PolymorphicAI::RunMovementInput(bool& left, bool& right, bool&, bool&,
                                     const ActionObject& action) {
    if (!action.gridPoint) return;
    const auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get());
    const bool can = unit->IsOnGround() || unit->IsInQuicksand() ||
                     unit->actionState() == ActionState::Hanging ||
                     (c != nullptr && c->wallClimbing) || (mook && mook->UsingJetpack());
    if (!can) return;
    const float target = GetTargetX(*action.gridPoint);
    if (std::abs(unit->x - target) > 1.0f) {
        left = unit->x > target;
        right = unit->x < target;
    }
}

void PolymorphicAI::RunJumpingInput(UnitBrainButtons& b) {
    (transform().localScale().x < 0.0f ? b.left : b.right) = true;
    b.buttonJump = true;
}

void PolymorphicAI::RunStompingInput(UnitBrainButtons& b) {
    (transform().localScale().x < 0.0f ? b.left : b.right) = true;
    b.down = true;
}
