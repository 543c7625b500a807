#pragma once
// The older brain of an enemy unit, for the units whose templates carry it in
// place of the action-queue brain (the mortar soldier's `MortarAI`). It has no
// queue: the owner thinks now and then, picking one think state at a time and
// the time to its next think; every peer turns the state, the walk direction
// and a few one-frame requests into the unit's buttons each frame. After each
// think the owner sends its whole state to the others (`SetState`, from the
// owner only), and a replica that drifts is put back where the owner has it.
//
// Its patrol extent comes from a look at the blocks on either side of the unit:
// with n open steps (floor below, no wall) it reaches d(n) = 4, 20, 36, 48, 64
// or 80 units to that side.
//
// Every random draw comes from the brain's own stream, seeded by its network
// id; only the owner thinks, so only it draws.
//
// What it shows and says comes from the owner's word too: the owner's greeting
// (the "!" over the unit and the greeting call) and its puzzled question (the
// "?" and the confused call) are restarted on the other peers by the owner
// alone, and a copy that counts its own puzzlement down keeps quiet. The
// statistics hear once per brain that it heard something, saw a hero and tried
// to shoot; a copy counts the first two from the state the owner sends.

#include "engine/math/seeded_stream.hpp"
#include "net/network_object.hpp"
#include "units/unit_brain.hpp"

class Unit;
class Mook;
class PathAgent;
struct NavPath;

enum class EnemyActionState : int {
    Idle = 0,
    Moving = 1,
    Searching = 2,
    Shooting = 3,
    Panic = 4,
    FollowingPath = 5,
    ExitingPath = 6,
    EatingCorpse = 7,
    HuntingCorpse = 8,
    Sleeping = 9,
    Taunting = 10,
    UsingSpecial = 11,
    Minion = 12,
    UsingSpecial2 = 13,
    UsingSpecial3 = 14,
    UsingSpecial4 = 15,
};

class EnemyAI : public NetworkObject, public UnitBrain {
    KAVOX_COMPONENT(EnemyAI, NetworkObject)

  public:
    float targetX = 0.0f, targetY = 0.0f;
    engine::Ref<PathAgent> pathAgent;
    bool isAlerted = false, isSearching = false;
    float alertTime = -4.0f, confusionCounter = 0.0f, alertedCounter = 0.0f;
    float alertedX = 0.0f, alertedY = 0.0f;
    bool isAwareOfPlayer = false, isBlind = false, isAttracted = false;
    float isAttractedTime = 0.0f;
    EnemyActionState thinkState = EnemyActionState::Idle;
    int sightRangeX = 300, sightRangeY = 20;
    float thinkCounter = 0.0f;
    int thinkCount = 0;
    int walkDirection = 1;
    float attackTime = 0.06f, sightDelay = 0.55f, walkTime = 0.5f;
    int maxPatrolBlockRange = 3;
    engine::Ref<Mook> mook;
    engine::Ref<Unit> unit;
    float xMin = 0.0f, xMax = 0.0f, xLength = 0.0f;
    int panicDirection = 1;
    int maxOutOfSyncUpdates = 2, outOfSyncUpdatesCounter = 0;
    float outOfSyncTimer = 0.0f;
    float forgetPlayerCounter = 0.0f;
    int seenPlayerNum = -1;
    bool moveLeft1Frame = false, moveRight1Frame = false, shoot1Frame = false,
         special1Frame = false;
    float forceHoldLeftTime = 0.0f;
    float t = 0.01f;
    float panicDirectionCounter = 0.0f;
    // The "!" and "?" bubbles over the unit (a look, given by the template).
    engine::Ref<engine::Behaviour> exclamationMark, questionMark;
    bool hasNotifiedStatisticsOfShooting = false, hasNotifiedStatisticsOfIsAware = false,
         hasNotifiedStatisticsOfHeardSound = false;

    // How far the patrol reaches to one side for n open steps.
    static float PatrolReach(int openSteps);

    void Awake() override;
    void Start() override;
    void Update() override;
    void GetInput(UnitBrainButtons& buttons) override;

    // ---- thinking (the owner) ----
    bool ReadyToThink() const { return thinkCounter > 1.0f; }
    void Think_Networked();
    virtual void Think();
    virtual void DoIdleThink();
    virtual void DoSuspiciousThink();
    virtual void DoAlertedThink();
    virtual void DoPanicThink();
    virtual void DoBlindThink();
    void DoFirstAwareThink();
    void DoAttractedThink();
    void DoFollowingPathThink();
    void DoExitingPathThink();
    virtual void LookForPlayer(int direction);
    void CheckGreetPlayer();
    bool IsPlayerThisWay(int direction) const;

    // ---- stimuli ----
    void Alert(float x, float y, bool showAlertaInstantly = false);
    void FullyAlert(float x, float y, int playerNum);
    void HearSound(float alertX, float alertY);
    void Attract(float xTarget, float yTarget);
    bool Blind();
    void StopBeingBlind();
    bool Panic(int direction);
    void StopPanicking();
    void ForgetPlayer();
    void TryForgetPlayer(int deadPayerNum);
    void FollowPath(const NavPath& path);
    void ForceHoldLeft(float time) { forceHoldLeftTime = time; }
    void SetPatrolRange(int range) { maxPatrolBlockRange = range; }
    bool IsAlerted() const { return isAlerted; }
    bool IsUnawares() const;
    bool IsAwareOfPlayer() const { return isAwareOfPlayer; }
    EnemyActionState GetThinkState() const { return thinkState; }

    // ---- state setters ----
    void SetThinkState(EnemyActionState s);
    void SetThinkCounter(float time);
    virtual void StartMoving() { thinkState = EnemyActionState::Moving; }
    void TurnAround();
    void SetTurnAroundDelay();
    // The patrol extent from the blocks beside the unit (blind: [-1000, 5000]).
    void CheckNearbyBlocks();
    // Every peer, from the owner: turned about at (x, y).
    void TurnAround_Local(float x, float y, int walkDirection_);

    // ---- what it shows and says ----
    // The confused call and the "?" on every peer, while the unit lives.
    virtual void ShowQuestionBubble();
    // The "!" here; the owner also restarts it, with the greeting call, on the
    // other peers.
    virtual void RestartExclamationBubble_Networked();
    // The "?" here while the unit lives; the owner also restarts it, with the
    // confused call, on the other peers.
    void RestartQuestionBubble_Networked();
    // Another peer, from the owner: the greeting call and the "!", or the
    // confused call and the "?" (while the unit lives).
    void RestartExclamationBubbleRPC();
    void RestartQuestionBubbleRPC();

    // ---- statistics, once each ----
    virtual void CheckNotifyStatisticsShooting();
    virtual void CheckNotifyStatisticsAlerted();
    virtual void CheckNotifyStatisticsHeardSound();

    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

  protected:
    // A value in [0, 1) from the brain's own stream.
    float V();
    // The unit's position, or the object's without one.
    float X() const;
    float Y() const;
    void Wait(float d) { SetThinkCounter(d); }
    void Shoot();

  private:
    engine::SeededStream random_{0};
    bool randomSeeded_ = false;
};
