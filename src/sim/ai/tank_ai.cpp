/*
 * Runs a tank as a cycle of timed steps. Update counts thinkCounter down and lets the owner think;
 * StartThink advances thinkCount, which selects the step in DoUnawareThink or DoAwareThink, and a
 * step ends by setting thinkState and a wait. GetTankMovement turns that state, the limits xMin
 * and xMax and the one-frame flags into buttons. Setting thinkCount to -1 anywhere makes the next
 * counted think step 0. The big tank replaces the limits, the looking and the firing but keeps the
 * cycle.
 */
#include "ai/tank_ai.hpp"

#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/set_resolution_camera.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "players/player_queries.hpp"
#include "vehicles/tank.hpp"
#include "vehicles/tank_weapons.hpp"

KAVOX_REGISTER(TankAI) {}
KAVOX_REGISTER(TankAIBig) {}

namespace {
using S = EnemyActionState;
}  // namespace

// Start looks the tank up, so before that these three answer from the brain's own position and
// walkDirection.
float TankAI::TankX() const {
    return tank ? tank->x : X();
}
float TankAI::TankY() const {
    return tank ? tank->y : Y();
}
int TankAI::Facing() const {
    return tank ? tank->facingDirection : walkDirection;
}

void TankAI::Awake() {
    EnemyAI::Awake();
    TurnAround();
}

void TankAI::Start() {
    NetworkObject::Start();
    // Must come before the two calls below, which read the tank's position.
    tank = GetComponent<Tank>();
    targetX = TankX();
    CheckNearbyBlocks();
}

void TankAI::Update() {
    t = engine::Time::deltaTime();
    thinkCounter -= t;
    // The counter runs on every machine, but only the owner thinks.
    if (IsMine() && ReadyToThink()) Think_Networked();
}

bool TankAI::StartThink() {
    if (!tank) return false;
    if (tank->health < 1) {
        SetEnabled(false);
        return false;
    }
    // A firing tank tries again a little later, and the step is not counted, so the cycle goes on
    // where it was.
    if (tank->weapon && tank->weapon->IsFiring()) {
        thinkState = S::Idle;
        thinkCounter += 0.2f;
        return false;
    }
    ++thinkCount;
    thinkCounter += 1.0f;
    return true;
}

// Each flag is used up when read, so a turn is pressed for one call only. It only ever sets left
// and right, so it can follow Drive without undoing it.
void TankAI::TakeOneFramePresses(bool& left, bool& right) {
    if (moveLeft1Frame) {
        moveLeft1Frame = false;
        left = true;
    }
    if (moveRight1Frame) {
        moveRight1Frame = false;
        right = true;
    }
}

void TankAI::Think() {
    if (!StartThink()) return;
    // While the tank still faces the other way, this think only presses the turn; the step
    // StartThink counted is spent on it.
    if (tank->facingDirection == walkDirection) {
        if (isAwareOfPlayer)
            DoAwareThink();
        else
            DoUnawareThink();
        return;
    }
    // Turn the tank toward the way it means to go first.
    if (walkDirection < 0)
        moveLeft1Frame = true;
    else if (walkDirection > 0)
        moveRight1Frame = true;
}

void TankAI::DoUnawareThink() {
    // One round is a look with a turn, three short looks, a patrol move and the reset.
    switch (thinkCount) {
        case 0:
            ThinkLookForPlayer(1.0f, true);
            break;
        case 1:
        case 2:
        case 3:
            ThinkLookForPlayer(0.4f, false);
            break;
        case 4:
            ThinkPatrolMove(1.0f);
            break;
        default:
            Wait(0.01f);
            thinkCount = -1;
            break;
    }
}

void TankAI::DoAwareThink() {
    switch (thinkCount) {
        case 0:
            ThinkAboutShooting();
            break;
        case 1:
            Wait(2.0f);
            thinkState = S::Idle;
            ThinkAboutSpecial();
            break;
        default:
            Wait(0.01f);
            thinkCount = -1;
            break;
    }
}

// A hit changes the state as well: the tank becomes aware and the cycle restarts, so callers
// return at once. The box reaches 100 units beyond the range ThinkAboutShooting uses, so a hero
// can be noticed before he is close enough to shoot at.
bool TankAI::LookWithSightBox(int direction) {
    int seen = -1;
    if (!PlayerQueries::CanSeePlayer(TankX(), TankY() + 40.0f, direction, tankSightXRange + 100.0f,
                                     tankSightYRange, seen))
        return false;
    seenPlayerNum = seen;
    BecomeAwareAfterSighting();
    return true;
}

void TankAI::BecomeAwareAfterSighting() {
    isAlerted = true;
    Wait(1.0f);
    thinkCount = -1;
    isAwareOfPlayer = true;
    RestartExclamationBubble_Networked();
}

void TankAI::ThinkLookForPlayer(float timeM, bool turnAround) {
    if (LookWithSightBox(walkDirection)) return;
    thinkState = S::Idle;
    if (turnAround) TurnAround();
    float f = isAlerted ? 0.4f : 0.7f;
    // Equal limits mean the tank has no room to move, and it looks about more slowly. A 0.4 look
    // lasts 0.28 s normally, 0.16 s once alerted, and 0.4 s when hemmed in and not alerted.
    if (xMin == xMax) f = isAlerted ? 0.7f : 1.0f;
    Wait(timeM * f);
}

void TankAI::ThinkPatrolMove(float timeM) {
    if (LookWithSightBox(walkDirection)) return;
    Wait(2.5f * timeM);
    thinkState = S::Moving;
}

void TankAI::ThinkAboutShooting() {
    if (!IsPlayerThisWay(walkDirection)) {
        TurnAround();
        thinkCount = -1;
        Wait(turnThinkDelay + 0.5f);
        // The third turn without finding the hero since he was last forgotten makes the tank
        // forget him.
        if (++notFoundCount > 2) {
            ForgetPlayer();
            notFoundCount = 0;
        }
        ThinkAboutSpecial();
        return;
    }
    if (!PlayerQueries::IsPlayerNearby(TankX(), TankY(), Facing(), tankSightXRange, tankSightYRange,
                                       seenPlayerNum)) {
        Wait(turnThinkDelay);
        thinkCount = -1;
        return;
    }
    // A point 600 units ahead puts the target on the side the tank faces, which the big tank's
    // GetTankMovement compares: at x 1000 facing left it is 400.
    targetX = TankX() + 600.0f * static_cast<float>(Facing());
    float px = 0.0f, py = 0.0f;
    PlayerQueries::GetPlayerPos(seenPlayerNum, px, py);
    if (tank)
        Networking::RPC(PID::TargetAll(), RpcSignature(*tank, "SetTargetPlayerNum"), false,
                        seenPlayerNum, engine::Vector3{px, py, 0.0f});
    thinkState = S::Shooting;
    Wait(attackTime);
}

void TankAI::GetKopterMovement(bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&) {}

// Puts the tank exactly on the limit, then restarts the cycle; an unaware tank then begins with
// the look that turns it round.
void TankAI::StopAtEdge(float edge) {
    if (tank) {
        tank->SetXY(edge, tank->y);
        tank->Stop();
    }
    Wait(0.01f);
    thinkCount = -1;
}

void TankAI::GetTankMovement(bool& left, bool& right, bool& fire, bool& fireLeft, bool& fireRight,
                             bool& special) {
    left = right = fire = fireLeft = fireRight = special = false;
    Drive(left, right);
    if (thinkState == S::Shooting) fire = true;
    // Comes last, so a turn gets through even when the tank is idle and Drive presses nothing.
    TakeOneFramePresses(left, right);
}

void TankAI::Land() {
    // The old limits belonged to the ground it left, so they are measured again.
    CheckNearbyBlocks();
    thinkState = S::Idle;
}

bool TankAI::IsPlayerThisWay(int direction) const {
    const auto p = transform().position();
    // Once a hero has been seen, only that one is asked about.
    if (seenPlayerNum >= 0)
        return PlayerQueries::IsPlayerThisWay(seenPlayerNum, p.x, p.y + 10.0f, direction);
    return PlayerQueries::IsPlayerThisWay(p.x, p.y + 10.0f, direction);
}

void TankAI::TurnAround() {
    walkDirection = -walkDirection;
    // The press makes the tank's facing follow walkDirection, which Think requires before it takes
    // a step.
    if (walkDirection < 0)
        moveLeft1Frame = true;
    else
        moveRight1Frame = true;
}

void TankAI::ForgetPlayer() {
    isAwareOfPlayer = false;
    Wait(0.1f);
    thinkCount = -1;
    RestartQuestionBubble_Networked();
    CheckNearbyBlocks();
    seenPlayerNum = -1;
    notFoundCount = 0;
}

// Finds the cell the tank stands in and sets it down on the ground. The ray starts 6 units above
// the tank and is 64 long, so from y 100 it covers 106 to 42. Without ground the brain switches
// itself off, the limits become 32 units either way, and r and c are not set, so the caller must
// stop on false.
bool TankAI::GroundCell(int& r, int& c) {
    xMin = -1000.0f;
    xMax = 5000.0f;
    const float x = TankX();
    const auto hit = Map::Collision().Raycast({x, TankY() + 6.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 64.0f,
                                              Map::State().groundLayer);
    if (!hit) {
        SetEnabled(false);
        xMin = x - 32.0f;
        xMax = x + 32.0f;
        return false;
    }
    if (tank) tank->y = hit->point.y;
    // Read 4 units above the ground, so that r is the row above the floor blocks and r - 1 the
    // floor.
    Map::GetRowCollumn(x, TankY() + 4.0f, r, c);
    return true;
}

void TankAI::Drive(bool& left, bool& right) {
    if (thinkState != S::Moving) return;
    const float x = TankX();
    if (walkDirection > 0) {
        if (x >= xMax)
            StopAtEdge(xMax);
        else
            right = true;
    } else if (walkDirection < 0) {
        if (x <= xMin)
            StopAtEdge(xMin);
        else
            left = true;
    }
}

void TankAI::CheckNearbyBlocks() {
    int r = 0, c = 0;
    if (!GroundCell(r, c)) return;
    const float x = TankX();
    // A cell can be driven on when it is free and has solid floor beneath it.
    auto open = [&](int side, int i) {
        return Map::IsBlockSolid(c + side * i, r - 1) && !Map::IsBlockSolid(c + side * i, r);
    };
    // The reach stops one cell short of the last open one, looking at most five cells out. Cells 1
    // to 4 open give n = 2 and 48 units, so from x 200 the left limit is 152; fewer than two open
    // cells give 0.
    auto reach = [&](int side) {
        if (!open(side, 1) || !open(side, 2)) return 0.0f;
        int n = 0;
        for (int i = 3; i <= 5 && open(side, i); ++i) ++n;
        return 16.0f * static_cast<float>(n + 1);
    };
    xMin = x - reach(-1);
    xMax = x + reach(1);
}

// ---- the big tank ----

void TankAIBig::Awake() {
    // Set to 1 so that TurnAround makes it -1 and the big tank starts out heading left.
    walkDirection = 1;
    WakeAsEnemy();
    TurnAround();
    moveLeft1Frame = true;
}

void TankAIBig::CheckNearbyBlocks() {
    // The first position is kept, so later calls after a landing or a lost hero give the same
    // limits instead of letting them drift. A start at 1000 gives 850 to 1460.
    if (!hasStartX) {
        startX = TankX();
        hasStartX = true;
    }
    xMin = startX - 150.0f;
    xMax = startX + 460.0f;
}

void TankAIBig::ThinkAboutSpecial() {
    float px = 0.0f, py = 0.0f;
    if (PlayerQueries::IsPlayerNearby(TankX(), TankY() + 20.0f, 90.0f, 120.0f, px, py,
                                      seenPlayerNum)) {
        targetX = px;
        targetY = py;
        special1Frame = true;
        // Only lengthens a short wait; a longer one is left alone.
        if (thinkCounter < 3.0f) Wait(3.0f);
    }
}

void TankAIBig::AwarePause(float a) {
    // The long pause is given once, at the first sighting.
    Wait(firstSighting ? 6.7f : a);
    firstSighting = false;
}

void TankAIBig::ThinkLookForPlayer(float timeM, bool turnAround) {
    const auto p = transform().position();
    // Off camera it does not look for heroes at all, so it cannot become aware there.
    if (SetResolutionCamera::IsItSortOfVisible(p.x, p.y)) {
        if (LookWithSightBox(walkDirection)) {
            AwarePause(1.0f);
            return;
        }
        if (LookWithSightBox(-walkDirection)) {
            TurnAround();
            AwarePause(1.5f);
            return;
        }
    }
    thinkState = S::Idle;
    // Turns only from right to left, so an unaware big tank keeps facing left.
    if (turnAround && walkDirection > 0) TurnAround();
    Wait(timeM * (isAlerted ? 0.4f : 0.7f));
}

void TankAIBig::BecomeAware(bool turnAround) {
    BecomeAwareAfterSighting();
    if (turnAround) TurnAround();
    AwarePause(turnAround ? 1.5f : 1.0f);
}

void TankAIBig::GetTankMovement(bool& left, bool& right, bool& fire, bool& fireLeft,
                                bool& fireRight, bool& special) {
    left = right = fireLeft = fireRight = special = false;
    const float x = TankX();
    const int facing = Facing();
    Drive(left, right);
    if (thinkState == S::Shooting) {
        // The side guns need the target on the side the tank faces; in other cases the plain fire
        // button is pressed. Firing right, it backs left only when past xMax.
        if (targetX > x && facing > 0) {
            fireRight = true;
            if (x > xMax) left = true;
        } else if (targetX < x && facing < 0) {
            fireLeft = true;
            // It backs off to the right while it fires to the left.
            if (x < xMax) right = true;
        } else {
            fire = true;
        }
    }
    TakeOneFramePresses(left, right);
    // Cleared when read, so one decision in ThinkAboutSpecial gives one press.
    if (special1Frame) {
        special1Frame = false;
        special = true;
    }
}
