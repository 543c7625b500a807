/*
 * Runs an enemy's brain as a timed state machine. Update raises thinkCounter, and when
 * ReadyToThink agrees the owner thinks: Think picks a branch from the flags and thinkState, and
 * thinkCount is the step within that branch's cycle. A think mostly ends by choosing a thinkState
 * and a wait, and GetInput turns that state into buttons until the next one. The one-frame flags
 * carry a turn or a shot from a think to the next GetInput. Copies do not think; they take the
 * owner's state through UnpackState and its bubbles through calls.
 */
#include "ai/enemy_ai.hpp"

#include <algorithm>
#include <cstdint>

#include "ai/path_agent.hpp"
#include "enemies/mook.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/set_resolution_camera.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "players/player_queries.hpp"
#include "rules/statistics_controller.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(EnemyAI) {
    // The owner's turn about: only the brain's owner decides it.
    AllowedRPC(t, "TurnAround_Local", &EnemyAI::TurnAround_Local, RpcRule::OwnerOnly);
    // The "!" and "?" over the unit, with their calls: the owner's brain noticed.
    AllowedRPC(t, "RestartExclamationBubbleRPC", &EnemyAI::RestartExclamationBubbleRPC,
               RpcRule::OwnerOnly);
    AllowedRPC(t, "RestartQuestionBubbleRPC", &EnemyAI::RestartQuestionBubbleRPC,
               RpcRule::OwnerOnly);
}

namespace {
using S = EnemyActionState;
// Zero counts as right, so the answer is usable as a direction without a further test.
int Sign(float a) {
    return a >= 0.0f ? 1 : -1;
}
// The brain's whole state, in the order the peers exchange it.
struct OlderBrainState {
    // Bit 0 is isAlerted and bit 7 isAwareOfPlayer. The order is that of the bits arrays in
    // PackState and UnpackState, which must change together.
    std::uint8_t flags = 0;
    float alertTime = 0, confusionCounter = 0, alertedCounter = 0, alertedX = 0, alertedY = 0,
          isAttractedTime = 0;
    std::int32_t thinkState = 0;
    float thinkCounter = 0;
    std::int32_t thinkCount = 0, walkDirection = 1;
    float attackTime = 0, sightDelay = 0, targetX = 0, xMin = 0, xMax = 0, xLength = 0;
    std::int32_t panicDirection = 1;
    float forgetPlayerCounter = 0;
    std::int32_t seenPlayerNum = -1;
    engine::Vector3 position{}, scale{1, 1, 1};
    template <class F>
    void Fields(F& f) {
        f("flags", flags);
        f("alertTime", alertTime);
        f("confusionCounter", confusionCounter);
        f("alertedCounter", alertedCounter);
        f("alertedX", alertedX);
        f("alertedY", alertedY);
        f("isAttractedTime", isAttractedTime);
        f("thinkState", thinkState);
        f("thinkCounter", thinkCounter);
        f("thinkCount", thinkCount);
        f("walkDirection", walkDirection);
        f("attackTime", attackTime);
        f("sightDelay", sightDelay);
        f("targetX", targetX);
        f("xMin", xMin);
        f("xMax", xMax);
        f("xLength", xLength);
        f("panicDirection", panicDirection);
        f("forgetPlayerCounter", forgetPlayerCounter);
        f("seenPlayerNum", seenPlayerNum);
        f("position", position);
        f("scale", scale);
    }
};
}  // namespace

// Turns a count of open cells into a patrol distance. No open cell still leaves 4 units, three
// give 48, and the clamp makes seven give the same 80 as five.
float EnemyAI::PatrolReach(int openSteps) {
    static constexpr float kReach[6] = {4, 20, 36, 48, 64, 80};
    return kReach[std::clamp(openSteps, 0, 5)];
}

// The stream is seeded once, at the first draw, from the key of the object's network id, so equal
// keys give equal sequences. Without an id a fixed key stands in, and an id given later changes
// nothing. The shift and mask keep the seed within the positive 32-bit range.
float EnemyAI::V() {
    if (!randomSeeded_) {
        const NID id = Registry::GetNID(*this);
        std::uint64_t key = id != NID::NoID() ? Registry::KeyOf(id) : 0x51u;
        const std::uint64_t h = (key ^ 0x2545f4914f6cdd1dull) * 0xbf58476d1ce4e5b9ull;
        random_ = engine::SeededStream(static_cast<std::int32_t>((h >> 33) & 0x7fffffff));
        randomSeeded_ = true;
    }
    return static_cast<float>(random_.NextDouble());
}

float EnemyAI::X() const {
    return unit ? unit->x : transform().position().x;
}
float EnemyAI::Y() const {
    return unit ? unit->y : transform().position().y;
}

void EnemyAI::Awake() {
    NetworkObject::Awake();
    // Start replaces this side with the one the transform faces, but the draw still moves V's
    // stream on, so dropping it would shift the numbers that follow.
    walkDirection = V() < 0.5f ? -1 : 1;
    panicDirection = V() < 0.5f ? -1 : 1;
    // Think raises the count before it is read, so an idle brain begins at step 5 (walk) or 6
    // (stand and look).
    thinkCount = V() < 0.5f ? 4 : 5;
    mook = GetComponent<Mook>();
    unit = GetComponent<Unit>();
    pathAgent = GetComponent<PathAgent>();
}

void EnemyAI::Start() {
    NetworkObject::Start();
    // Must come before xLength, which is measured from the range this sets.
    if (unit) CheckNearbyBlocks();
    xLength = xMax - xMin;
    // A template that faces left starts walking left.
    walkDirection = transform().localScale().x < 0.0f ? -1 : 1;
}

void EnemyAI::Update() {
    if (Map::State().isEditing) return;
    t = engine::Time::deltaTime();
    outOfSyncTimer += t;
    thinkCounter += t;
    if (IsMine() && ReadyToThink()) {
        // Reset before the think, so that a wait chosen during the think is not wiped out. The
        // start between -0.1 and 0 spreads the thinks of enemies that woke together.
        thinkCounter = -0.1f * V();
        Think_Networked();
    }
    if (isAttractedTime > 0.0f) {
        isAttractedTime -= t;
        if (isAttractedTime <= 0.0f) isAttracted = false;
    }
    if (confusionCounter > 0.0f) {
        confusionCounter -= t;
        // The owner's puzzlement: a copy's counter only keeps time, and the
        // question reaches it from the owner.
        if (confusionCounter <= 0.0f && !isAwareOfPlayer && unit && unit->health > 0 && IsMine()) {
            if (mook) mook->PlayConfusedSound();
            RestartQuestionBubble_Networked();
        }
    }
    if (panicDirectionCounter > 0.0f) panicDirectionCounter -= t;
    if (forgetPlayerCounter > 0.0f) {
        forgetPlayerCounter -= t;
        if (forgetPlayerCounter <= 0.0f) ForgetPlayer();
    }
    // Asked on every peer, since a copy does not think and learns of the shooting state from the
    // owner.
    CheckNotifyStatisticsShooting();
}

// ---- thinking ----

void EnemyAI::Think_Networked() {
    // A minion keeps its state but decides nothing here.
    if (!IsMine() || thinkState == S::Minion) return;
    Think();
    // When Syncronize answers false, the state is sent at once as a call, so the copies get what
    // this think has just decided.
    if (!Syncronize()) {
        VantorStream stream;
        PackState(stream);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "SetState"), true,
                        stream.ByteArray());
    }
}

// The first branch that fits wins: a path comes before being attracted, that before blindness, and
// that before panic. The count rises before the branches read it, so a greeting's -2 is -1 at the
// next think, which DoAlertedThink takes as the first moment of awareness.
void EnemyAI::Think() {
    if (!unit || unit->health <= 0) return;
    ++thinkCount;
    if (thinkState == S::ExitingPath)
        DoExitingPathThink();
    else if (thinkState == S::FollowingPath)
        DoFollowingPathThink();
    else if (isAttracted)
        DoAttractedThink();
    else if (isBlind)
        DoBlindThink();
    else if (thinkState == S::Panic)
        DoPanicThink();
    else if (isAlerted && !isAwareOfPlayer)
        DoSuspiciousThink();
    else if (isAwareOfPlayer)
        DoAlertedThink();
    else
        DoIdleThink();
}

// The wait is also the length of the burst, because GetInput holds fire on the ground until the
// next think is due.
void EnemyAI::Shoot() {
    SetThinkState(S::Shooting);
    Wait(attackTime);
}

void EnemyAI::DoIdleThink() {
    // The remainder of a negative count would be negative in C++ and match no step by intent, so
    // such counts are sent to the standing step.
    const int r = thinkCount < 0 ? 6 : thinkCount % 7;
    auto lookAndGreet = [this] {
        LookForPlayer(walkDirection);
        CheckGreetPlayer();
    };
    switch (r) {
        // This step sets no state itself, so unless the look finds a player the enemy goes on with
        // what it was doing.
        case 0:
            if (V() < 0.3f) TurnAround();
            lookAndGreet();
            break;
        case 1:
            if (V() < 0.3f) {
                StartMoving();
                Wait(walkTime * (0.6f + 0.4f * V()));
            } else {
                lookAndGreet();
            }
            break;
        case 4:
            SetThinkState(S::Idle);
            TurnAround();
            Wait(0.1f + 0.1f * V());
            break;
        case 5:
            StartMoving();
            Wait(walkTime * (0.6f + 0.3f * V()));
            break;
        default:  // 2, 3, 6 and negative counts
            SetThinkState(S::Idle);
            Wait(0.9f + 0.5f * V());
            lookAndGreet();
            break;
    }
}

void EnemyAI::DoSuspiciousThink() {
    CheckNotifyStatisticsHeardSound();
    const double now = engine::Time::time();
    // For 8 seconds after alertTime the enemy mostly stands and looks. After that it alternates
    // between pausing and walking towards the middle of its range.
    if (isAlerted && now - alertTime < 8.0) {
        if (thinkCount % 6 == 0) {
            SetThinkState(S::Moving);
            Wait(walkTime + 0.06f * V());
        } else {
            SetThinkState(S::Idle);
            Wait(0.9f - 0.5f * V());
            LookForPlayer(walkDirection);
            CheckGreetPlayer();
        }
        // The count then runs 2, 3, 4 and back to 1, which keeps it out of the walking step for as
        // long as the alert is fresh.
        if (thinkCount > 3) thinkCount = 1;
        return;
    }
    // Compared with 0 and not 1, because -1 % 2 is -1 in C++. A negative odd count passes without
    // any action.
    const bool odd = thinkCount % 2 != 0;
    if (odd && thinkCount < 0) return;
    if (odd) {
        SetThinkState(S::Idle);
        Wait(0.16f + 2.4f * V());
    } else {
        // Heads for the middle of the patrol range: between 100 and 200, an enemy at 170 goes
        // left.
        walkDirection = X() > (xMin + xMax) / 2.0f ? -1 : 1;
        StartMoving();
        // A longer range gives a longer walk: an xLength of 96 adds up to 0.6 s.
        Wait(walkTime + 0.3f * V() * xLength / 48.0f);
    }
    LookForPlayer(walkDirection);
    // walkDirection was assigned above without TurnAround, so the facing has to be brought into
    // line here.
    transform().SetLocalScale({static_cast<float>(walkDirection), 1.0f, 1.0f});
    if (isAwareOfPlayer) {
        thinkCount = -2;
        if (mook) mook->PlayGreetingSound();
        RestartExclamationBubble_Networked();
        SetThinkState(S::Idle);
        Wait(sightDelay * (1.0f + 0.33f * V()));
    }
}

void EnemyAI::DoAlertedThink() {
    CheckNotifyStatisticsAlerted();
    // Negative counts mean the enemy has only just noticed someone, and they must not reach the
    // remainder below.
    if (thinkCount < 0) return DoFirstAwareThink();
    const int r = thinkCount % 4;
    const double age = engine::Time::time() - alertTime;
    const float px = transform().position().x, py = transform().position().y;
    auto seenDead = [this] {
        return seenPlayerNum >= 0 && seenPlayerNum <= 3 &&
               !PlayerQueries::PlayerIsAlive(seenPlayerNum);
    };
    // For 6 seconds the enemy trusts the side it faces. Later the steps also check whether the
    // player is still on that side and turn when he is not.
    if (age <= 6.0) {
        switch (r) {
            case 0:
                Shoot();
                break;
            case 1:
                SetThinkState(S::Idle);
                Wait(2.0f);
                // The draw stands first, so it is used up whether or not the seen player is dead,
                // and the sequence does not depend on that.
                if (V() < 0.7f && seenDead()) isAwareOfPlayer = false;
                break;
            case 2:
                // Asked from 30 units behind the unit, so at x 100 facing right the question
                // starts at 70 and a player standing right on the enemy still counts as ahead.
                if (V() < 0.7f &&
                    PlayerQueries::IsPlayerNearby(px - 30.0f * walkDirection, py + 10.0f,
                                                  walkDirection, 300.0f, 50.0f))
                    Shoot();
                else {
                    SetThinkState(S::Idle);
                    Wait(0.1f * V());
                }
                break;
            default:
                SetThinkState(S::Idle);
                Wait(0.26f);
                break;
        }
        return;
    }
    switch (r) {
        case 0:
            Shoot();
            break;
        case 1:
            SetThinkState(S::Idle);
            Wait(2.8f + 0.55f * V());
            if (V() < 0.2f && seenDead()) isAwareOfPlayer = false;
            if (!IsPlayerThisWay(walkDirection)) TurnAround();
            break;
        case 2:
            // With the player behind, the enemy turns instead of shooting, so its next shot goes
            // the right way.
            if (!IsPlayerThisWay(walkDirection)) {
                StartMoving();
                Wait(0.16f + 0.05f * V());
                TurnAround();
            } else if (V() < 0.75f &&
                       PlayerQueries::IsPlayerNearby(px - 30.0f * walkDirection, py + 10.0f,
                                                     walkDirection, 400.0f, 50.0f)) {
                Shoot();
            } else if (V() < 0.7f) {
                SetThinkState(S::Idle);
            } else {
                StartMoving();
                Wait(0.16f + 0.05f * V());
                if (V() < 0.66f) TurnAround();
            }
            break;
        default:
            SetThinkState(S::Idle);
            Wait(0.26f);
            if (!IsPlayerThisWay(walkDirection)) {
                Wait(0.76f);
                TurnAround();
            }
            break;
    }
}

// With the player ahead it shoots and zeroes the count, so the next think is step 1, the pause.
// Otherwise it turns and leaves the count at -1, which becomes 0 at the next think, and step 0 is
// the shot.
void EnemyAI::DoFirstAwareThink() {
    if (IsPlayerThisWay(walkDirection)) {
        Shoot();
        thinkCount = 0;
        return;
    }
    StartMoving();
    Wait(sightDelay * (0.5f + 0.1f * V()));
    TurnAround();
    transform().SetLocalScale({static_cast<float>(walkDirection), 1.0f, 1.0f});
}

// Takes two thinks when the lure lies behind: the first turns and stands, the next finds the
// facing right and walks.
void EnemyAI::DoAttractedThink() {
    const int toward = Sign(alertedX - X());
    if (Sign(static_cast<float>(walkDirection)) == toward) {
        walkDirection = toward;
        SetThinkState(S::Moving);
        Wait(0.3f + 0.2f * V());
    } else {
        TurnAround();
        SetThinkState(S::Idle);
        const float w = 0.4f + 0.5f * V();
        Wait(w);
        // Runs as long as the pause, so Update raises the question mark about when the enemy is
        // ready to move.
        confusionCounter = w;
    }
}

void EnemyAI::DoFollowingPathThink() {
    // The side comes from the scale and not walkDirection, because on a path the agent presses the
    // buttons and walkDirection may be out of date.
    LookForPlayer(transform().localScale().x < 0.0f ? -1 : 1);
    CheckGreetPlayer();
}

void EnemyAI::DoExitingPathThink() {
    DoFollowingPathThink();
    // GetInput zeroes the count when the path ends, so the first think here sees 1 and keeps
    // walking, and the second sees 2 and goes idle.
    if (thinkCount > 1) SetThinkState(S::Idle);
}

void EnemyAI::DoPanicThink() {
    // Holds the chosen side for the time given to SetThinkCounter. Without it a panicking enemy
    // could turn back at its very next think.
    if (panicDirectionCounter > 0.0f) return;
    const bool wall = Map::Collision()
                          .Raycast({X() - 5.0f * walkDirection, Y() + 6.0f, 0.0f},
                                   {static_cast<float>(walkDirection), 0.0f, 0.0f}, 24.0f,
                                   Map::State().groundLayer)
                          .has_value();
    if (wall || V() < 0.15f) TurnAround();
}

void EnemyAI::DoBlindThink() {
    // A negative count skips the cycle and leaves only the wall test at the end.
    if (thinkCount >= 0) {
        int seen = -1;
        const int r = thinkCount % 4;
        const bool sees =
            PlayerQueries::CanSeePlayer(X(), Y(), walkDirection, static_cast<float>(sightRangeX),
                                        static_cast<float>(sightRangeY), seen);
        if (r == 1) {
            TurnAround();
            SetThinkState(S::Idle);
            Wait(0.06f + 0.3f * V());
        } else if (r == 2 && sees) {
            SetThinkState(S::Moving);
            Wait(0.1f + 0.9f * V());
        } else if (r == 3) {
            TurnAround();
            SetThinkState(S::Moving);
            Wait(0.1f + 0.9f * V());
        } else {
            // Seeing a player at step 0 turns the enemy away from him before it fires, so its
            // shots go wild.
            if (r == 0 && sees) TurnAround();
            SetThinkState(S::Shooting);
            // A short burst: an attackTime of 1 gives 0.15 s.
            Wait(0.2f * attackTime - 0.05f);
        }
    }
    // A shooting enemy stays as it faces, even against a wall; only the other states turn round
    // there.
    if (thinkState == S::Shooting) return;
    if (Map::Collision()
            .Raycast({X() - 5.0f * walkDirection, Y() + 6.0f, 0.0f},
                     {static_cast<float>(walkDirection), 0.0f, 0.0f}, 24.0f,
                     Map::State().groundLayer)
            .has_value())
        TurnAround();
}

void EnemyAI::LookForPlayer(int direction) {
    // Off screen the look is skipped and awareness stays as it was, so an enemy that leaves the
    // view does not forget through this.
    if (!SetResolutionCamera::IsItVisible(transform().position().x, transform().position().y))
        return;
    int seen = -1;
    // Overwrites the flag either way, so a look that finds nobody also ends an earlier awareness.
    isAwareOfPlayer =
        PlayerQueries::CanSeePlayer(X(), Y(), direction, static_cast<float>(sightRangeX),
                                    static_cast<float>(sightRangeY), seen);
    if (isAwareOfPlayer) {
        seenPlayerNum = seen;
        Wait(sightDelay * (1.0f + 0.33f * V()));
        // Facing him already, the enemy gets a one-frame nudge that stops its walk; otherwise
        // TurnAround sets the nudge for the new side.
        if (IsPlayerThisWay(walkDirection)) {
            if (walkDirection < 0)
                moveLeft1Frame = true;
            else
                moveRight1Frame = true;
        } else {
            TurnAround();
        }
    }
    const double now = engine::Time::time();
    // The time is renewed on the first notice or after more than 10 seconds, so repeated looks do
    // not keep the alert fresh by themselves.
    if (isAwareOfPlayer && (!isAlerted || now - alertTime > 10.0)) {
        alertTime = static_cast<float>(now);
        isAlerted = true;
    }
}

void EnemyAI::CheckGreetPlayer() {
    // Relies on the flag that LookForPlayer or FullyAlert has just set, so it must be called after
    // them.
    if (!isAwareOfPlayer || thinkState == S::Panic) return;
    alertTime = static_cast<float>(engine::Time::time());
    thinkCount = -2;
    if (mook) mook->PlayGreetingSound();
    RestartExclamationBubble_Networked();
    SetThinkState(S::Idle);
    Wait(sightDelay * (1.0f + 0.33f * V()));
}

// Once someone has been seen only that player counts; before that any player on the side will do.
bool EnemyAI::IsPlayerThisWay(int direction) const {
    const auto p = transform().position();
    if (seenPlayerNum >= 0)
        return PlayerQueries::IsPlayerThisWay(seenPlayerNum, p.x, p.y + 10.0f, direction);
    return PlayerQueries::IsPlayerThisWay(p.x, p.y + 10.0f, direction);
}

// ---- stimuli ----

void EnemyAI::Alert(float x, float y, bool showAlertaInstantly) {
    if (isBlind || thinkState == S::Panic || isAwareOfPlayer) return;
    if (unit && unit->IsIncapacitated()) return;
    const double now = engine::Time::time();
    // Further noises within 3 seconds of alertTime are ignored, which keeps a run of them from
    // restarting the pause each time.
    if (now - alertTime <= 3.0) return;
    if (!isAlerted) {
        // Sets when the question mark appears: after 0.1 to 0.3 s when wanted at once, otherwise
        // after 1 to 2 s.
        confusionCounter = showAlertaInstantly ? 0.1f + 0.2f * V() : 1.0f + V();
        alertedCounter = 13.0f - 6.0f * V();
        alertedX = x;
        alertedY = y;
        isAlerted = true;
        CheckNotifyStatisticsHeardSound();
    } else {
        isSearching = true;
    }
    Wait(0.6f - 0.2f * V());
    thinkCount = 0;
    // Set back by 1.5 to 2 seconds, so together with the 3 second test the next alert is accepted
    // 1 to 1.5 seconds from now.
    alertTime = static_cast<float>(now - 2.0 + 0.5 * V());
    if ((x < X() && walkDirection > 0) || (x > X() && walkDirection < 0)) TurnAround();
}

void EnemyAI::FullyAlert(float x, float, int playerNum) {
    if (thinkState == S::Panic || isBlind || isAttracted) return;
    if (unit && unit->IsIncapacitated()) return;
    if (!isAwareOfPlayer) {
        isAwareOfPlayer = isAlerted = true;
        seenPlayerNum = playerNum;
        CheckGreetPlayer();
    }
    int seen = -1;
    // Only an enemy that was aware beforehand gets through, since the greeting above leaves the
    // count at -2.
    if (Sign(x - X()) != Sign(static_cast<float>(walkDirection)) && thinkCount >= 2 &&
        PlayerQueries::CanSeePlayer(X(), Y(), walkDirection, static_cast<float>(sightRangeX),
                                    static_cast<float>(sightRangeY), seen)) {
        thinkCount = -2;
        SetThinkState(S::Idle);
        TurnAround();
        Wait(sightDelay * (1.0f + 0.33f * V()));
    }
}

void EnemyAI::HearSound(float alertX, float alertY) {
    if (isBlind || thinkState == S::Panic) return;
    const int s = Sign(alertX - X());
    int seen = -1;
    // Looks towards the sound, not along the facing, and 80 units further vertically than a normal
    // look.
    auto hear = [&] {
        return PlayerQueries::CanSeePlayer(X(), Y(), s, static_cast<float>(sightRangeX),
                                           static_cast<float>(sightRangeY + 80), seen);
    };
    const float now = static_cast<float>(engine::Time::time());
    const bool facing = Sign(static_cast<float>(walkDirection)) == s;
    // An aware enemy that is shooting or already faces the sound only has its alert renewed, and
    // only if a player is in sight there.
    if (isAwareOfPlayer && (thinkState == S::Shooting || facing)) {
        if (hear()) alertTime = now;
    } else if (isAwareOfPlayer) {
        if (hear()) {
            TurnAround();
            SetTurnAroundDelay();
            alertTime = now;
        }
    } else if (isAlerted && now - alertTime > 1.5f && !facing) {
        // An enemy that is merely alerted turns whether or not it sees anyone. The pause is
        // shorter when it does see someone on the side it was already suspicious of; otherwise a
        // question follows.
        const bool sees = hear();
        TurnAround();
        SetThinkState(S::Idle);
        if (sees && Sign(alertedX - X()) == s) {
            Wait(0.87f);
        } else {
            Wait(1.37f);
            confusionCounter = 0.5f + 0.5f * V();
        }
        alertTime = now;
        alertedX = alertX;
        alertedY = alertY;
    }
}

void EnemyAI::Attract(float xTarget, float yTarget) {
    alertedX = xTarget;
    alertedY = yTarget;
    isAttracted = true;
    // Wears off after 0.4 s, so a lasting lure has to call this again and again.
    isAttractedTime = 0.4f;
    isAlerted = isAwareOfPlayer = false;
    // Brings the next think closer so the lure is answered soon, but never pushes back one that is
    // nearer already.
    if (thinkCounter < 0.2f) thinkCounter = 0.2f;
}

bool EnemyAI::Blind() {
    isBlind = true;
    SetThinkState(S::Idle);
    // A range this wide keeps the walk in GetInput from turning at patrol ends. CheckNearbyBlocks
    // sets the same one while the enemy is blind.
    xMin = -1000.0f;
    xMax = 5000.0f;
    isAwareOfPlayer = isAlerted = false;
    Wait(1.85f + V());
    return true;
}

void EnemyAI::StopBeingBlind() {
    const bool was = isBlind;
    isBlind = false;
    // Needs isBlind cleared beforehand, or it would hand back the wide range of a blind enemy.
    if (was) CheckNearbyBlocks();
    SetThinkState(S::Idle);
    Wait(1.5f);
    ForgetPlayer();
}

bool EnemyAI::Panic(int direction) {
    // Without a given side the enemy runs back the way it came nine times in ten.
    if (direction == 0) direction = V() < 0.9f ? -walkDirection : walkDirection;
    panicDirection = walkDirection = direction;
    transform().SetLocalScale({static_cast<float>(direction), 1.0f, 1.0f});
    // A blind enemy is turned but does not enter the panic state, and the caller learns this from
    // the false.
    if (isBlind) return false;
    if (thinkState != S::Panic && mook) mook->PlayPanicSound();
    thinkState = S::Panic;
    thinkCounter = 0.7f;
    return true;
}

void EnemyAI::StopPanicking() {
    CheckNearbyBlocks();
    isBlind = false;
    SetThinkState(S::Idle);
    Wait(1.5f);
}

// Also forces the idle state, so a caller that wants another must set it afterwards. alertTime is
// kept, so Alert may still ignore noises for up to 3 seconds.
void EnemyAI::ForgetPlayer() {
    isAlerted = isAwareOfPlayer = false;
    thinkState = S::Idle;
    seenPlayerNum = -1;
}

void EnemyAI::TryForgetPlayer(int deadPayerNum) {
    // The enemy forgets its dead target only after 0.5 to 1.5 s, when Update sees the counter run
    // out.
    if (deadPayerNum == seenPlayerNum) forgetPlayerCounter = 0.5f + V();
}

void EnemyAI::FollowPath(const NavPath& path) {
    if (pathAgent) pathAgent->SetCurrentPath(path);
    thinkState = S::FollowingPath;
}

// ---- what it shows and says ----

namespace {
// Health alone is not enough for an animated unit, which may be in its dead state already; other
// units are judged by health only.
bool Lives(const Unit* u) {
    if (u == nullptr || u->health <= 0) return false;
    const auto* anim = dynamic_cast<const TestMarvadiAnim*>(u);
    return anim == nullptr || anim->actionState() != ActionState::Dead;
}
}  // namespace

bool EnemyAI::IsUnawares() const {
    if (isAwareOfPlayer) return false;
    // An alerted enemy still counts as unaware while its question is pending, unless it has
    // already been counted as having seen a player.
    return !isAlerted || (!hasNotifiedStatisticsOfIsAware && confusionCounter > 0.0f);
}

void EnemyAI::ShowQuestionBubble() {
    if (!unit || unit->health <= 0 || !mook) return;
    mook->PlayConfusedSound();
    RestartQuestionBubble_Networked();
}

// Shows the bubble without a sound, since callers such as CheckGreetPlayer play it themselves. The
// copies get both from RestartExclamationBubbleRPC.
void EnemyAI::RestartExclamationBubble_Networked() {
    if (IsMine())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "RestartExclamationBubbleRPC"),
                        true);
    if (engine::Behaviour* b = exclamationMark.get()) EffectFeedback::Get().BubbleRestarted(*b);
}

void EnemyAI::RestartQuestionBubble_Networked() {
    if (IsMine())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "RestartQuestionBubbleRPC"), true);
    // Tested after the call has gone out, because each copy makes the same test on its own unit.
    if (!Lives(unit.get())) return;
    if (engine::Behaviour* b = questionMark.get()) EffectFeedback::Get().BubbleRestarted(*b);
}

void EnemyAI::RestartExclamationBubbleRPC() {
    if (mook) mook->PlayGreetingSound();
    if (engine::Behaviour* b = exclamationMark.get()) EffectFeedback::Get().BubbleRestarted(*b);
}

void EnemyAI::RestartQuestionBubbleRPC() {
    if (!Lives(unit.get())) return;
    if (mook) mook->PlayConfusedSound();
    if (engine::Behaviour* b = questionMark.get()) EffectFeedback::Get().BubbleRestarted(*b);
}

void EnemyAI::CheckNotifyStatisticsShooting() {
    if (hasNotifiedStatisticsOfShooting || thinkState != S::Shooting) return;
    // Marked before asking whether the mook counts, so this is tried once. The two checks below
    // stay open until the mook can be counted.
    hasNotifiedStatisticsOfShooting = true;
    if (mook && mook->CanAddToStatistics())
        StatisticsController::NotifyMookTryShootAtBVek(mook.get());
}

void EnemyAI::CheckNotifyStatisticsAlerted() {
    if (hasNotifiedStatisticsOfIsAware || !mook || !mook->CanAddToStatistics()) return;
    hasNotifiedStatisticsOfIsAware = true;
    StatisticsController::NotifyMookSeenVek(mook.get());
}

void EnemyAI::CheckNotifyStatisticsHeardSound() {
    if (hasNotifiedStatisticsOfHeardSound || !mook || !mook->CanAddToStatistics()) return;
    hasNotifiedStatisticsOfHeardSound = true;
    StatisticsController::NotifyMookHeardSound(mook.get());
}

// ---- state setters ----

void EnemyAI::SetThinkState(EnemyActionState s) {
    thinkState = s;
    auto* anim = dynamic_cast<TestMarvadiAnim*>(unit.get());
    // A falling or jumping unit gets no opening shot unless it hangs on a parachute.
    if (s == S::Shooting && anim &&
        (anim->actionState() != ActionState::Jumping || anim->IsParachuteActive()))
        shoot1Frame = true;
    // The scale shows where the unit faces and walkDirection where it means to go; when they
    // disagree, a one-frame nudge brings it round.
    const float scale = transform().localScale().x;
    if (scale < 0.0f && walkDirection > 0) moveRight1Frame = true;
    if (scale > 0.0f && walkDirection < 0) moveLeft1Frame = true;
}

// Leaves the counter the given time short of 1: 0.4 sets it to 0.6. A panicking enemy also keeps
// its side for that long.
void EnemyAI::SetThinkCounter(float time) {
    thinkCounter = 1.0f - time;
    panicDirectionCounter = time;
}

void EnemyAI::TurnAround() {
    walkDirection = -walkDirection;
    transform().SetLocalScale({static_cast<float>(walkDirection), 1.0f, 1.0f});
    // Both flags are written, so a nudge left over from the other side cannot survive the turn.
    moveRight1Frame = walkDirection >= 0;
    moveLeft1Frame = walkDirection < 0;
}

void EnemyAI::SetTurnAroundDelay() {
    // The minimum means this can delay the next think but not hasten it. With a sightDelay of 0.3
    // the counter ends at 0.2 or less.
    thinkCounter = std::min(0.5f - sightDelay - 0.12f * V(), thinkCounter);
}

void EnemyAI::TurnAround_Local(float x, float y, int) {
    if (!mook || mook->health <= 0) return;
    TurnAround();
    SetThinkCounter(0.4f);
    // Also sets the idle state, so the unit stands after the turn whatever it was doing before.
    ForgetPlayer();
    if (x < xMin || x > xMax) CheckNearbyBlocks();
    mook->SetXY(x, y);
}

void EnemyAI::CheckNearbyBlocks() {
    if (isBlind) {
        xMin = -1000.0f;
        xMax = 5000.0f;
        return;
    }
    const float X0 = X(), Y0 = Y();
    // With no ground within 64 units below, there are no cells to count, so a plain 32 units to
    // each side serve as the range.
    if (!Map::Collision()
             .Raycast({X0, Y0 + 6.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 64.0f, Map::State().groundLayer)
             .has_value()) {
        xMin = X0 - 32.0f;
        xMax = X0 + 32.0f;
        return;
    }
    int r = 0, c = 0;
    Map::GetRowCollumn(X0, Y0, r, c);
    const int reach = std::clamp(maxPatrolBlockRange, 2, 5);
    auto open = [&](int side) {
        int n = 0;
        for (int i = 1; i <= reach; ++i) {
            const int cc = c + side * i;
            // A cell is open when it is free and has solid floor beneath it. The count ends at the
            // first that is not, so ground beyond a gap or wall is never added.
            if (!Map::IsBlockSolid(cc, r - 1) || Map::IsBlockSolid(cc, r)) break;
            ++n;
        }
        return n;
    };
    // Three open cells on the left put xMin 48 units from here; a wall right beside the unit
    // leaves 4.
    xMin = X0 - PatrolReach(open(-1));
    xMax = X0 + PatrolReach(open(1));
}

// ---- buttons ----

void EnemyAI::GetInput(UnitBrainButtons& b) {
    b.usingSpecial2 = b.usingSpecial3 = b.usingSpecial4 = false;
    forceHoldLeftTime -= engine::Time::deltaTime();
    // Overrides the whole brain while it lasts, and the early return also leaves the one-frame
    // flags waiting for later.
    if (forceHoldLeftTime > 0.0f) {
        b.left = true;
        return;
    }
    auto idle = [&] {
        b.left = b.right = b.up = b.down = b.buttonJump = b.fire = b.usingSpecial = false;
    };
    auto moving = [&] {
        b.left = b.right = b.up = b.fire = b.usingSpecial = false;
        // When the wait is over the unit stands still until the next think chooses, so a copy does
        // not walk on past the owner's decision.
        if (ReadyToThink()) return;
        const float ux = X();
        // Turns only when heading outwards, so an enemy already outside its range can walk back
        // in. An attracted or aware one may leave the range.
        if (!isAttracted && !isAwareOfPlayer &&
            ((walkDirection < 0 && ux < xMin) || (walkDirection > 0 && ux > xMax)))
            TurnAround();
        if (walkDirection < 0)
            b.left = true;
        else
            b.right = true;
    };
    auto* anim = dynamic_cast<TestMarvadiAnim*>(unit.get());
    switch (thinkState) {
        case S::Idle:
            idle();
            break;
        case S::Moving:
        case S::ExitingPath:
            moving();
            break;
        case S::Shooting: {
            b.left = b.right = b.up = false;
            const bool grounded = anim == nullptr || anim->actionState() != ActionState::Jumping ||
                                  anim->IsParachuteActive();
            // The armed shot fires even if the wait has run out or the unit is in the air. After
            // it, fire is held only on the ground or under a parachute, until the next think is
            // due.
            b.fire = shoot1Frame || (grounded && !ReadyToThink());
            if (b.fire) shoot1Frame = false;
            b.usingSpecial = false;
            break;
        }
        case S::Panic:
            if (walkDirection < 0) {
                b.left = true;
                b.right = false;
            } else if (walkDirection > 0) {
                b.right = true;
                b.left = false;
            }
            b.up = b.fire = b.usingSpecial = false;
            break;
        case S::FollowingPath:
            if (pathAgent) {
                if (pathAgent->CurrentPath() != nullptr) {
                    bool climb = false;
                    pathAgent->GetMove(b.left, b.right, b.up, b.down, b.buttonJump, climb);
                } else {
                    // The agent has no path left, so patrol takes over where it ended, with a
                    // random side and a range measured afresh.
                    thinkState = S::ExitingPath;
                    walkDirection = V() < 0.5f ? -1 : 1;
                    SetPatrolRange(5);
                    CheckNearbyBlocks();
                    thinkCount = 0;
                    Wait(1.0f - 0.8f * V());
                }
            }
            break;
        case S::UsingSpecial:
            b.left = b.right = b.up = b.fire = false;
            b.usingSpecial = true;
            break;
        case S::UsingSpecial2:
        case S::UsingSpecial3:
        case S::UsingSpecial4:
            b.left = b.right = b.up = b.fire = b.usingSpecial = false;
            (thinkState == S::UsingSpecial2   ? b.usingSpecial2
             : thinkState == S::UsingSpecial3 ? b.usingSpecial3
                                              : b.usingSpecial4) = true;
            break;
        default:
            break;
    }
    // Applied last so that it beats the state's own buttons: for one frame both sides are released
    // and only a tiny speed remains. If both flags are set, the right one wins.
    if (moveLeft1Frame) {
        moveLeft1Frame = false;
        b.left = b.right = false;
        if (unit) unit->xI = -0.1f;
    }
    if (moveRight1Frame) {
        moveRight1Frame = false;
        b.left = b.right = false;
        if (unit) unit->xI = 0.1f;
    }
}

// ---- the state for the other peers ----

VantorStream& EnemyAI::PackState(VantorStream& stream) {
    OlderBrainState s;
    const bool bits[8] = {isAlerted,      isSearching,     isBlind,     isAttracted,
                          moveLeft1Frame, moveRight1Frame, shoot1Frame, isAwareOfPlayer};
    for (int i = 0; i < 8; ++i)
        if (bits[i]) s.flags = static_cast<std::uint8_t>(s.flags | (1u << i));
    s.alertTime = alertTime;
    s.confusionCounter = confusionCounter;
    s.alertedCounter = alertedCounter;
    s.alertedX = alertedX;
    s.alertedY = alertedY;
    s.isAttractedTime = isAttractedTime;
    s.thinkState = static_cast<std::int32_t>(thinkState);
    s.thinkCounter = thinkCounter;
    s.thinkCount = thinkCount;
    s.walkDirection = walkDirection;
    s.attackTime = attackTime;
    s.sightDelay = sightDelay;
    s.targetX = targetX;
    s.xMin = xMin;
    s.xMax = xMax;
    s.xLength = xLength;
    s.panicDirection = panicDirection;
    s.forgetPlayerCounter = forgetPlayerCounter;
    s.seenPlayerNum = seenPlayerNum;
    s.position = transform().position();
    s.scale = transform().localScale();
    // These fields go before the base's, and UnpackState reads them back in that order.
    PackStateFields(stream, s);
    return NetworkObject::PackState(stream);
}

VantorStream& EnemyAI::UnpackState(VantorStream& stream) {
    const OlderBrainState s =
        UnpackStateFields(stream, OlderBrainState{}, StateRead::Refuse, "an older brain's");
    bool* bits[8] = {&isAlerted,      &isSearching,     &isBlind,     &isAttracted,
                     &moveLeft1Frame, &moveRight1Frame, &shoot1Frame, &isAwareOfPlayer};
    // Must be set before the statistics checks below, which go by the new flags.
    for (int i = 0; i < 8; ++i) *bits[i] = (s.flags >> i) & 1u;
    // What the owner's brain has come to, counted here as the owner counted it.
    if (isAwareOfPlayer)
        CheckNotifyStatisticsAlerted();
    else if (isAlerted)
        CheckNotifyStatisticsHeardSound();
    alertTime = s.alertTime;
    confusionCounter = s.confusionCounter;
    alertedCounter = s.alertedCounter;
    alertedX = s.alertedX;
    alertedY = s.alertedY;
    isAttractedTime = s.isAttractedTime;
    // A think state the game does not have stays idle.
    thinkState = s.thinkState >= 0 && s.thinkState <= 15 ? static_cast<S>(s.thinkState) : S::Idle;
    thinkCounter = s.thinkCounter;
    thinkCount = s.thinkCount;
    attackTime = s.attackTime;
    sightDelay = s.sightDelay;
    targetX = s.targetX;
    xMin = s.xMin;
    xMax = s.xMax;
    xLength = s.xLength;
    panicDirection = s.panicDirection;
    forgetPlayerCounter = s.forgetPlayerCounter;
    // Held to -1 to 3, since the number is later used to ask about a player.
    seenPlayerNum = std::clamp(s.seenPlayerNum, -1, 3);
    // Only the sign is taken from the peer, so facing stays at plain -1 or 1 whatever scale
    // arrives.
    transform().SetLocalScale({s.scale.x < 0.0f ? -1.0f : 1.0f, 1.0f, 1.0f});
    walkDirection = s.walkDirection < 0 ? -1 : 1;
    const float rx = s.position.x, ry = s.position.y;
    const auto c = transform().position();
    if (unit) {
        auto* anim = dynamic_cast<TestMarvadiAnim*>(unit.get());
        // A body follows the owner sideways at once but is only ever raised, so a copy that lies
        // lower is not left under the floor.
        if (anim && anim->actionState() == ActionState::Dead) {
            unit->x = rx;
            if (ry > unit->y) unit->y = ry;
        }
        // A unit rising or falling is not corrected, because its height differs from the owner's
        // from moment to moment.
        if (unit->yI != 0.0f) return NetworkObject::UnpackState(stream);
    }
    // Agreement means within 8 units sideways and exactly the same height, as both stand still
    // vertically here.
    if (std::abs(rx - c.x) <= 8.0f && ry == c.y) {
        outOfSyncUpdatesCounter = 0;
        outOfSyncTimer = 0.0f;
    } else {
        // A copy lower than the owner's report does not add to the count, so only the timer can
        // bring it up.
        if (ry <= c.y) ++outOfSyncUpdatesCounter;
        // Small differences are left to settle, and the unit is moved only after too many of them
        // or 10 seconds without agreement. Update runs that timer.
        if (outOfSyncUpdatesCounter > maxOutOfSyncUpdates || outOfSyncTimer > 10.0f) {
            outOfSyncUpdatesCounter = 0;
            outOfSyncTimer = 0.0f;
            if (unit)
                unit->SetXY(rx, ry);
            else
                transform().SetPosition({rx, ry, c.z});
        }
    }
    return NetworkObject::UnpackState(stream);
}
