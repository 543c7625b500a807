#pragma once
// The brain of an enemy unit, on the unit's object. Thinking fills a queue of
// small timed actions; each frame, after every update, the head action runs on
// every peer and decides the buttons the unit presses. Only the owner of the
// unit thinks (the host for the level's enemies); it sends its queue to the
// other peers whenever the queue changes, and they run the same queue. In
// network play a queue starts a fixed delay after its owner chose it, on the
// owner and the copies alike (the call's time stamp plus the delay, read on
// each peer's estimate of the owner's clock), so every peer starts it on the
// same frame.
//
// The queue lives in polymorphic_ai_queue.cpp, the greetings, laughs and
// bubbles in polymorphic_ai_reactions.cpp, the mind (states, sight,
// hearing, patrol cells) in polymorphic_ai_think.cpp, the frame loop, the
// buttons and the sync in polymorphic_ai_frame.cpp.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ai/action_object.hpp"
#include "ai/mental_state.hpp"
#include "core/singletons/engine_setting.hpp"
#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"
#include "net/network_object.hpp"
#include "units/unit_brain.hpp"

class Unit;
class TestMarvadiAnim;
class Mook;
class PathAgent;
struct NavPath;

class PolymorphicAI : public NetworkObject, public UnitBrain {
    KAVOX_COMPONENT(PolymorphicAI, NetworkObject)

  public:
    PolymorphicAI();

    // ---- fields (editor values first set here as their defaults) ----
    MentalState mentalState = MentalState::Idle;
    float blockOffset = 0.0f;
    bool firstFrame = true;
    std::vector<ActionPtr> actionQueue;
    // The signs over the unit: "!" when it notices an enemy or laughs, "?"
    // when it is puzzled (either may be absent). They are the effects'
    // reaction bubbles, raised through the effect feedback.
    engine::Ref<engine::Behaviour> exclamationMark, questionMark;
    engine::Ref<PathAgent> pathAgent;
    float t = 0.0f;
    engine::Ref<Unit> unit;
    engine::Ref<Mook> mook;
    int seenEnemyNum = -10;
    std::vector<GridPoint> availableGridPoints;
    int sightRangeX = 300, sightRangeY = 20;
    float attackTime = 0.06f, sightDelay = 0.55f, delayBetweenFiring = 0.55f;
    bool willClimbThroughVents = false;
    int patrolBlocksRadius = 2;
    float lastAlertedTime = 0.0f;
    int hidingLookXRange = 64;
    int walkDirection = -1;
    int thoughtsSincePlayerSeen = 0, suspciousThinkCount = 0;
    float minIdleWaitDuration = 0.3f, maxIdleWaitDuration = 1.0f;
    bool alwaysLookAround = false;
    float timeStuckAgainstWall = 0.0f, timeOnSameSpot = 0.0f;
    int lastCollumn = 0, lastRow = 0;
    int repathCount = 0;
    int framesSinceSync = 100;
    bool hasActionQueueChanged = false;
    std::optional<GridPoint> attractPoint;
    // Whether brains think at all (the scripted network run switches them off:
    // its checks are of the heroes alone).
    static inline EngineSetting<bool> thinkingEnabled{true};
    // Shared by every brain of this world: spreads the laughs of several enemies.
    static inline engine::EngineLocal<int> laughIndex;

    // ---- adding to the queue ----
    void AddAction(EnemyActionType type);
    void AddAction(EnemyActionType type, QueueMode mode);
    void AddAction(EnemyActionType type, float duration);
    void AddAction(EnemyActionType type, float duration, QueueMode mode);
    virtual void AddAction(EnemyActionType type, GridPoint point);
    void AddAction(EnemyActionType type, GridPoint point, QueueMode mode);
    void AddAction(EnemyActionType type, GridPoint point, float duration);
    void AddAction(ActionPtr action);
    void AddAction(ActionPtr action, QueueMode mode);

    // ---- queue queries and commands ----
    virtual bool ReadyToThink() const { return actionQueue.empty(); }
    ActionObject* CurrentAction() const {
        return actionQueue.empty() ? nullptr : actionQueue.front().get();
    }
    virtual EnemyActionType GetActionType() const;
    virtual GridPoint GetActionGridPoint() const;
    virtual bool ActionsContains(EnemyActionType type) const;
    bool ActionQueueDoesntContainQuestionMark() const {
        return !ActionsContains(EnemyActionType::QuestionMark);
    }
    void ClearActionQueue(bool syncAfterwards) override;
    virtual void StopAllActions() { ClearActionQueue(true); }
    void FollowPath(const NavPath& path);
    float GetTargetX(const GridPoint& target) const {
        return BlockOffset() + 16.0f * target.collumn;
    }
    // Where in a cell the unit walks to: offline the next of the map's
    // offsets as the brain woke; in network play one of them chosen by the
    // unit's network id, the same on every peer whatever brains each peer
    // woke before.
    float BlockOffset() const;
    float GetTargetY(const GridPoint& target) const { return 16.0f * target.row + 12.0f; }
    float UnitHalfWidth() const;
    bool HasPathAgent() const { return static_cast<bool>(pathAgent); }
    void ForceFacingDirection(int direction);
    // +1 right, -1 left (the sign of the unit's scale; a vehicle whose art faces
    // the other way answers for itself).
    virtual int FacingDirection() const;

    // ---- the queue runner (every peer) ----
    virtual void RunQueue();
    virtual void RunNormalAction(ActionObject& action);
    virtual void BecomeAlert(ActionObject& action);
    virtual bool IsAtActionGridpoint(const ActionObject& action) const;
    bool IsBlockedForward() const;
    virtual void CheckJumpOverStep() {}

    // ---- reactions (polymorphic_ai_reactions.cpp) ----
    virtual void GreetPlayer();
    virtual void LaughAtPlayer();
    virtual void ShowQuestionBubble();
    virtual void HideSpeachBubbles();
    // The bubble restarts here, and the owner tells the other peers to
    // restart theirs.
    virtual void RestartExclamationBubble_Networked();
    virtual void RestartQuestionBubble_Networked();
    // The other peers' side of the above: taken from the brain's owner only.
    void RestartExclamationBubbleRPC();
    void RestartQuestionBubbleRPC();

    // ---- thinking (the owner) ----
    virtual void Think();
    virtual void DoIdleThink();
    virtual void DoSuspiciousThink();
    virtual void DoAlertedThink();
    virtual void DoPanicThink();
    virtual void DoAttractedThink();
    virtual void DoHidingThink();
    void Think_Networked();

    // ---- events ----
    virtual void HearSound(float alertX, float alertY);
    virtual void HearSilencedSound();
    virtual void Attract(float xTarget, float yTarget);
    virtual void FullyAlert(float x, float y, int playerNum);
    virtual void ForceFullyAlert();
    virtual void Blind();
    virtual void Blind(float time);
    virtual void StopBeingBlind();
    virtual bool Panic(int direction, bool forgetPlayer);
    void StopPanicking();
    virtual void HideInGrass();
    virtual void JumpOutOfHiding();
    virtual void SetRevealed(bool revealed, float fromX, float fromY);
    virtual bool IsRevealed() const { return mentalState != MentalState::Hiding; }
    virtual void ForgetPlayer();
    virtual void TryForgetPlayer(int deadPayerNum);
    virtual void TryLaughAtDeadPlayer(int deadPayerNum);
    virtual void AddLaughAction();
    virtual void TryLooseSightOfPlayer(int hiddenPayerNum);
    virtual void SetMentalState(MentalState newMentalState);
    virtual void Reassess();
    virtual void FinishResurrecting() {}
    virtual void FaceDirectionWhileAlerted(float alertX, float alertY);

    // ---- sight ----
    virtual void LookForEnemy();
    virtual bool CanSeeEnemyThisWay(int direction);
    virtual bool GetPlayerRange(float& xRange, float& yRange);

    // ---- patrol cells ----
    virtual void SetupAvailableGridPoints();
    virtual GridPoint GetNewGridPoint();
    GridPoint RandomFurthestGridPoint(const GridPoint& current);
    bool IsGridPointAvailable(int c, int r) const;

    // ---- queries ----
    MentalState GetThinkState() const { return mentalState; }
    bool IsAlerted() const { return mentalState == MentalState::Alerted; }
    bool IsSuspicious() const { return mentalState == MentalState::Suspicious; }
    int GetSeenPlayerNum() const { return seenEnemyNum; }
    double LastAlertedTime() const { return lastAlertedTime; }
    bool HasEverBeenAlerted() const { return lastAlertedTime > 0.0f; }
    void IncrementLastAlertedTime() {
        if (lastAlertedTime < 1.0f) lastAlertedTime = 1.0f;
    }

    // ---- frame loop, buttons and sync ----
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    virtual void InitialSetup();
    virtual bool UnitCanSetup();
    virtual void SetDeltaTime();
    void GetInput(UnitBrainButtons& buttons) override;
    virtual void RunMovementInput(bool& left, bool& right, bool& up, bool& down,
                                  const ActionObject& action);
    virtual void RunHoverInput(bool&, bool&, bool&, bool&, const ActionObject&) {}
    virtual void RunJumpingInput(UnitBrainButtons& buttons);
    void RunStompingInput(UnitBrainButtons& buttons);
    // In the join sync alone: the queue the brain runs, each action with what
    // is left of it, its mind, and the queues waiting to start (see
    // polymorphic_ai_join.cpp). A state asked for in play carries none of it.
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;
    // On a copy that took its owner's queue from a join state: the level's
    // time on the owner's timer up to which that queue had run (none: no
    // queue taken, or its owner had no level timer).
    std::optional<float> JoinStateRanTo() const { return joinStateRanTo_; }
    // The owner's queue arrives: taken only from the owner of the brain.
    void Sync(std::vector<ActionObject> queue, MentalState newMentalState, float newX, float newY,
              int seenPlayer, int state);
    // After a received queue and state: what a kind of brain learns from them.
    virtual void Synced() {}
    // In network play, on every peer (the owner too), on the frame a queue the
    // owner chose starts: what a kind of brain counts from the queue's start.
    virtual void OrdersStarted() {}
    // Queues chosen or received that have not started yet.
    std::size_t OrdersWaiting() const { return orders_.size(); }
    // While one lasts, what the owner's code does to the queue is the brain's
    // choice, as a thought is: in network play it waits the delay on the owner
    // too. Thinking makes one; so does an owner-only choice made elsewhere (an
    // attack seen in the update, a drop from the ceiling).
    // A change of mind that comes with a chosen queue waits with it: the
    // owner's unit runs as alerted or idle (its speed, its stride) from the
    // frame the copies' do.
    // A choice made `apart` from the brain's own frame (a sound heard while
    // other objects run) is sent and starts waiting as it ends: kept to the
    // brain's late update, the owner's unit took its buttons from the chosen
    // queue for a frame its copies never ran.
    class Choice {
      public:
        explicit Choice(PolymorphicAI& brain, bool apart = false)
            : brain_(brain), mind_(brain.mentalState), apart_(apart) {
            ++brain_.choosing_;
        }
        ~Choice() {
            if (--brain_.choosing_ != 0) return;
            brain_.MindWaits(mind_);
            if (apart_) brain_.ChoiceWaitsNow();
        }
        Choice(const Choice&) = delete;
        Choice& operator=(const Choice&) = delete;

      private:
        PolymorphicAI& brain_;
        MentalState mind_;
        bool apart_;
    };
    // Drops the route of the walk under way. In a choice that waits, the route
    // goes when the choice starts, on the owner as on the copies (a copy keeps
    // a route only to where the new queue's walk ends).
    void DropRoute();
    // On a copy: where the owner's unit stood when its owner sent the last
    // queue.
    float ownersX = 0.0f, ownersY = 0.0f;
    // The brain's own random stream: a value in [0, 1), an integer a..b with
    // both ends, a float in [a, b]. Only the owner thinks, so only it draws;
    // the level's shared stream never moves for a thought.
    float RandomValue();
    int RandomInt(int lo, int hiInclusive);
    float RandomRange(float lo, float hi) { return lo + (hi - lo) * RandomValue(); }

  protected:
    // Whether this peer's brain makes something of a sound (a shot, a blast,
    // a hit). A sound reaches every peer, each at its own moment (a hero's
    // shot is fired on its owner's frame and on each copy's a few frames
    // later), so in network play only the unit's owner hears, and what it
    // makes of it is a choice: it starts at the delay on every peer alike.
    bool HearsHere() const;
    // A queued Wait of d seconds; a LookForEnemy of d; a FacePoint at a cell.
    void QueueWait(float d) { AddAction(EnemyActionType::Wait, d); }
    void QueueLook(float d = 0.0f) { AddAction(EnemyActionType::LookForEnemy, d); }
    void QueueFace(int c, int r, float d = 0.0f) {
        AddAction(EnemyActionType::FacePoint, GridPoint(c, r), d);
    }
    // The reaction time, for the perks that change it.
    float ReactionTime() const { return sightDelay; }
    // Whether the tracked player lies along `direction` from the unit (and
    // within `yRange` of its height when yRange is above 0).
    bool PlayerThisWay(int direction, float yRange) const;
    bool SeePlayerAlong(int direction);
    // Where player n's hero stands, when it lives and is not hidden.
    static bool PlayerPosition(int playerNum, float& x, float& y);
    // Three passes of the alerted thought: a step to the next cell along the
    // walk direction (with a wait before it when asked), or a pause.
    void QueueAlertedSteps(bool mayStepBlind, bool waitBeforeStep);
    // Found in hiding: the unit turns toward x and starts that way.
    void SpringToward(float x);
    // Above 0 while the owner's brain chooses (see Choice): a queue it chooses
    // waits on the owner too, which runs on meanwhile as the copies do. What
    // happens to the unit on every peer alike (a landing, a hit) changes the
    // queue at once everywhere, and the owner's queue then starts again on
    // every peer at the delay.
    int choosing_ = 0;

  private:
    // A queue and the owner's state beside it, waiting for the frame it starts.
    struct Orders {
        double startAt = 0.0;
        PID from;  // the peer that sent it (none: chosen here)
        std::vector<ActionObject> queue;
        MentalState mentalState = MentalState::Idle;
        float x = 0.0f, y = 0.0f;
        int seenPlayer = -10, state = 0;
        // The owner: its own change of mind starts with this queue.
        bool mindWaits = false;
    };
    // The owner, in network play, after a choice that changed both its mind
    // and its queue: the mind it chose goes back to `before` until the queue
    // starts.
    void MindWaits(MentalState before);
    // The owner, in network play, outside the run of its queue: a choice just
    // made is sent now, and the queue it had runs on meanwhile.
    void ChoiceWaitsNow();
    bool mindWaiting_ = false;
    MentalState waitingMind_ = MentalState::Idle;
    // Whether this peer waits the delay before a queue starts (network play).
    bool DelaysOrders() const;
    // The owner: sends the queue it chose, keeps it until it starts, and puts
    // back `line`, the queue every peer runs meanwhile.
    void SendOrders(std::vector<ActionPtr> line);
    // Every peer: starts the waiting queues whose frame has come.
    void StartDueOrders();
    // Starts `orders`; in network play `late` is how far past their moment
    // this peer's frame started them (see TestMarvadiAnim::OrdersStartedLate).
    void StartOrders(Orders& orders, float late = 0.0f);
    // In network play: the unit's animation follows the orders' shift while
    // they run, and the level's time once they are done and it stands.
    void KeepAnimationOnOrders(float late);
    void AnimationBackOnLevelTime();
    // The clock a queue from `from` (none: chosen here) starts on: the
    // owner's own, or this peer's reading of the sender's; 0 while there is
    // none.
    double OrdersClock(const PID& from) const;
    // In network play, since the last frame, in the world's seconds: how far
    // this peer's clock moved beyond the frame's own time (the time its frames
    // lost, which the clock keeps), and how far its reading of the running
    // queue's clock moved beyond its own (the reading put right).
    struct ClockBeyondFrame {
        float lost = 0.0f, putRight = 0.0f;
    };
    ClockBeyondFrame OrdersClockBeyondFrame();
    PID ordersClockOf_;
    double ordersClockRead_ = 0.0, ownClockRead_ = 0.0;
    std::vector<Orders> orders_;
    // The owner, in network play: the queue as every peer runs it, as it stood
    // after the last run; and what a run removed (a choice made while running
    // waits, the run's own removals do not).
    std::vector<ActionObject> line_;
    std::vector<const ActionObject*> runRemoved_;
    bool recordingRun_ = false, runCleared_ = false, chosen_ = false;
    void RemoveAction(const ActionObject* action);
    // In network play an order that ends before the frame does (part of a
    // frame, or a lump of lost time, past its moment) leaves what is left of
    // the frame's time to the order after it, which counts that time as its
    // own, so each order after it starts and ends at the owner's moment on
    // every copy whatever its frames. A walk takes what it is left as ground
    // to make up once it runs at its full speed, and leaves the time since it
    // came within half the unit's width of its target; an order done within
    // one frame takes one frame's own time. In the brain's clock, as `t`.
    float carried_ = 0.0f, walkMakeUp_ = 0.0f;
    // The walk that ended this frame: how long ago it reached its target (or
    // below zero: it stood there when it began, or never reached it).
    float walkReachedAgo_ = -1.0f;
    static constexpr float kNoWalkEnd = -2.0f;
    // Where the unit stood when the last frame's run ended (none yet).
    float xAtLastRun_ = std::numeric_limits<float>::quiet_NaN();
    // In network play, the unit's animation as each of the last frames' runs
    // left it, the newest last, and whether it was running then: a walk from
    // standing that begins some frames late plays the run's animation steps
    // of the frames it missed from where it stood then, as the copies that
    // began it on time played them (their steps stood on the idle ones here).
    struct AnimationSeen {
        int frame = 0;
        float counter = 0.0f, late = 0.0f, frameRate = 0.0f;
        // The level's time its counter had counted to.
        float at = 0.0f;
    };
    static constexpr std::size_t kAnimationsSeen = 32;
    std::array<AnimationSeen, kAnimationsSeen> animationsSeen_{};
    std::size_t animationsSeenCount_ = 0;
    bool ranAtLastRun_ = false;
    void MakeUpWalkGettingUpSpeed(TestMarvadiAnim& c, const ActionObject& head);
    // One frame's step of the animation, as the unit's own counts it.
    static void StepAnimationMadeUp(TestMarvadiAnim& c, float frame);
    // The whole frames of a made-up walk missed after it reached its target,
    // and whether the animation steps them too (it was taken back).
    int standingFramesOwed_ = 0;
    bool standingStepsOwed_ = false;
    void MakeUpStandingAfterWalk();
    // In network play a unit the level's load placed lands on the ground in
    // its first frames. A copy whose level began after its first orders'
    // moment (a joiner whose level began late) starts them while it still
    // lands, where the owner's unit has long stood: held down through the
    // landing, the walk's way gave the landing's run boost, and the walk made
    // up its missed frames at that speed. Until the unit has landed once, a
    // walk presses no way: its frames are missed frames, made up from
    // standing once it runs, as the other copies ran them.
    bool PressesNoWayYet() const;
    bool placedByLoad_ = false, landedOnce_ = false;
    // The walk whose way this frame's buttons held back.
    ActionPtr wayHeldFor_;
    void KeepAnimationSeen();
    // The animation as it stood `framesAgo` frames ago (one: the last run's),
    // counted back run by run, a run after frames this peer lost counting
    // those too (the animation it kept then stepped on at its rate as the
    // unit stood); before this brain's first run, the animation it kept
    // first, taken back by those frames at its rate, as the level's time
    // counted it then.
    std::optional<AnimationSeen> AnimationSeenAgo(std::size_t framesAgo, float frame) const;
    // A turn is held this long past its time.
    static constexpr float kFaceHeldPast = 0.05f;
    // Before the run: what the head order is given of the time carried; after
    // it: what it leaves to the next (`given` the time it had this frame,
    // `frameT` the frame's own).
    void CarryInto(ActionObject* head);
    void CarryOut(const ActionPtr& head, float given, float frameT);
    // A walk reaching its target: the unit goes back to where it came within
    // half its width of it, and the answer is how long before the frame's
    // end that was (below zero when no crossing within this frame's move).
    float WalkReachedAgo(const ActionObject& head);
    void RunMove(ActionObject& head);
    void RunHover(ActionObject& head);
    void RunFollowPath(ActionObject& head);
    void RunSameSpot(ActionObject& head, bool removed);
    void SendSync();
    void SendSync(MentalState mind);
    // On a copy, after the owner's queue came: drops the agent's route unless
    // the queue's head walks to where it ends.
    void KeepOnlyThePathOfTheQueue();
    std::optional<float> joinStateRanTo_;
    engine::SeededStream random_{1};
    bool randomSeeded_ = false;
    mutable std::optional<float> sharedBlockOffset_;
    // A key of this brain's unit the same on every peer: its network id, or
    // its cell without one.
    std::uint64_t SharedKey() const;
};
