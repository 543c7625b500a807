/*
 * Turns the dog's brain into a brute that stays on the ground and charges. The think methods queue
 * actions; GetInput turns the current one into buttons each time and, during a Fire action,
 * prolongs it while an enemy stays in the box ahead. IsEnemyNearbyInAttackRange leaves the enemy's
 * position in seenX, which the charge length, the turn after it and the 300 limit all read. In
 * network play the owner's sighting goes through holds_, so that each peer prolongs the charge
 * after the decision delay.
 */
#include "ai/alien_brute_ai.hpp"

#include <algorithm>
#include <cmath>

#include "enemies/aliens/alien.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "players/player_queries.hpp"
#include "units/character_controller.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(AlienBruteAI) {
    // The owner sees its enemy in the box ahead; every peer holds the charge.
    AllowedRPC(t, "HoldChargeRPC", &AlienBruteAI::HoldChargeRPC, RpcRule::OwnerOnly);
}

namespace {
using T = EnemyActionType;
int Sign(float v) {
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}
}  // namespace

void AlienBruteAI::StartAttackingInput(bool& jump, bool& fire, bool& special) {
    DogAI::StartAttackingInput(jump, fire, special);
    // Whatever the dog's input chose, the brute fires and does not jump; special stays as the base
    // left it.
    jump = false;
    fire = true;
}

void AlienBruteAI::RunJumpAttackingInput(bool& left, bool& right, bool& fire) {
    // Without fire, left and right stay as the caller set them.
    if (!fire) {
        fire = false;
        return;
    }
    DogAI::RunJumpAttackingInput(left, right, fire);
}

void AlienBruteAI::GetInput(UnitBrainButtons& b) {
    DogAI::GetInput(b);
    // The base's fire button is discarded; only a current Fire action may press it.
    b.fire = false;
    if (GetActionType() == T::Fire) StartAttackingInput(b.buttonJump, b.fire, b.usingSpecial);
    // The charge lasts while the enemy stays in the box ahead. In network play
    // that is the owner's view (a copy sees the enemy a frame or two late):
    // its word holds the charge on every peer, the owner's too, at the delay.
    const bool seen = b.fire && (!decision_time::Waits() || IsMine()) &&
                      IsEnemyNearbyInAttackRange() && std::abs(seenX - unit->x) < 300.0f;
    if (!decision_time::Waits()) {
        if (seen) HoldCharge();
    } else {
        // The owner queues a new hold only once the previous one is taken, so a lasting sighting
        // does not send a call every frame. Its own entry is added here because the call goes to
        // the others only.
        if (seen && holds_.empty()) {
            holds_.emplace_back().DecideNow();
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "HoldChargeRPC"), true);
        }
        HoldDueCharges();
    }
    auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get());
    // While xIBlast is beyond 20 either way, the brute does not walk against or along with it.
    if (c != nullptr && std::abs(c->xIBlast) > 20.0f) b.left = b.right = false;
}

void AlienBruteAI::HoldCharge() {
    ActionObject* head = CurrentAction();
    // Raises the remaining duration and never shortens it: a charge with more than kChargeHeld
    // left is untouched, and any other current action is left alone.
    if (head != nullptr && head->type == T::Fire && head->duration < kChargeHeld)
        head->duration = kChargeHeld;
}

void AlienBruteAI::HoldChargeRPC() {
    // Calls beyond the limit are dropped, which bounds the queue.
    if (holds_.size() >= kMostHolds) return;
    holds_.emplace_back().DecideFromCall();
}

void AlienBruteAI::HoldDueCharges() {
    // Taken in the brain's buttons on every peer; a word whose charge is over
    // holds nothing.
    while (!holds_.empty() && holds_.front().TakeDue()) {
        // Removed from the front, so holds are taken in the order they came; the loop stops at the
        // first one not yet due.
        holds_.erase(holds_.begin());
        HoldCharge();
    }
}

// Looks for a player first, then for the nearest enemy unit. seenX is fresh only when this returns
// true, so callers must test the result before reading it.
bool AlienBruteAI::IsEnemyNearbyInAttackRange() {
    if (!unit->IsOnGround() || unit->actionState() == ActionState::Hanging) return false;
    const int facing = FacingDirection();
    // The box starts just behind the brute and reaches ahead only.
    const float bx = unit->x - facing * 6.0f, by = unit->y + 16.0f;
    int seen = -1;
    if (PlayerQueries::IsPlayerNearby(bx, by, facing, attackRangeX, attackRangeY, seen) &&
        seen >= 0) {
        float px = 0.0f, py = 0.0f;
        if (PlayerPosition(seen, px, py)) {
            seenX = px;
            return true;
        }
    }
    if (Unit* u = MapUnitSearches::GetNearestEnemyUnit(
            unit->playerNum(), static_cast<int>(attackRangeX), static_cast<int>(attackRangeY), bx,
            by, false, facing, unit.get())) {
        seenX = u->x;
        return true;
    }
    return false;
}

void AlienBruteAI::DoAlertedThink() {
    // In mid-jump the direction is kept. A seen player is walked towards, unless the way is
    // blocked; otherwise a unit in sight ahead keeps the brute going forward.
    int d;
    float px = 0.0f, py = 0.0f;
    const bool seen = seenEnemyNum >= 0 && PlayerPosition(seenEnemyNum, px, py);
    if (unit->actionState() == ActionState::Jumping) {
        d = walkDirection;
    } else if (seen) {
        d = IsBlockedForward() ? EitherWay() : Sign(px - unit->x);
    } else {
        const int facing = FacingDirection();
        d = MapUnitSearches::CanSeeNPCEnemyUnit(unit->x, unit->y, facing, sightRangeX, sightRangeY,
                                                unit->playerNum())
                ? facing
                : EitherWay();
    }
    // Sign gives 0 when the player stands at exactly the same x; a zero step would queue a move to
    // the brute's own cell.
    if (d == 0) d = FacingDirection();
    const int c = unit->collumn, r = unit->row;
    if (IsEnemyNearbyInAttackRange()) {
        // The further the enemy, the longer the charge: 80 away with a draw of 1.0 gives (80 + 60)
        // / 160 = 0.875. The clamp keeps a close enemy at 0.3 or more and a far one at 1.5 or
        // less.
        const float charge = std::clamp(
            (std::abs(seenX - unit->x) + RandomRange(0.5f, 1.5f) * 60.0f) / 160.0f, 0.3f, 1.5f);
        AddAction(T::Fire, charge);
        QueueWait(RandomRange(0.75f, 1.5f));
        // After the charge and the pause it turns to where the enemy was when this was queued, not
        // to where it is by then; an x of 200 gives column 13.
        QueueFace(static_cast<int>(std::lround(seenX / 16.0f)), r);
        return;
    }
    // From column 10 facing left this aims at column 7 of the same row.
    AddAction(T::Move, GridPoint(c + 3 * d, r));
}

void AlienBruteAI::DoIdleThink() {
    for (int pass = 0; pass < RandomInt(3, 5); ++pass) {
        // Moves and waits are equally likely. Each move's goal is picked from the cell the brute
        // stands in now, not from the goal queued before it.
        if (RandomValue() > 0.5f)
            AddAction(T::Move, GetNewGridPoint(), maxIdleWaitDuration);
        else
            QueueWait(RandomRange(minIdleWaitDuration, maxIdleWaitDuration));
        LookForEnemy();
    }
}

GridPoint AlienBruteAI::GetNewGridPoint() {
    const GridPoint own(unit->collumn, unit->row);
    const auto& pts = availableGridPoints;
    const int n = static_cast<int>(pts.size());
    // With fewer than two points there is nowhere else to go.
    if (n < 2) return own;
    auto near = [&](const GridPoint& p, int cols) {
        return p.row == own.row && std::abs(p.collumn - own.collumn) <= cols;
    };
    for (int k = 0; k < 3 * n; ++k) {
        const GridPoint& p = pts[static_cast<std::size_t>(RandomInt(0, n - 1))];
        if (near(p, 2)) continue;
        // The first 2n draws accept only a point exactly three columns away; the last n accept
        // whatever is not near. With 5 points that is 10 strict draws, then 5 loose ones.
        if (k < 2 * n && std::abs(p.collumn - own.collumn) != 3) continue;
        return p;
    }
    // If the draws all missed, the list is searched in order, first for a point outside two
    // columns in this row, then outside one.
    for (const GridPoint& p : pts)
        if (!near(p, 2)) return p;
    for (const GridPoint& p : pts)
        if (!near(p, 1)) return p;
    return own;
}

void AlienBruteAI::FullyAlert(float x, float y, int playerNum) {
    // Read before the base call, which may change the state, so that a brute already alerted does
    // not disturb the others again.
    const bool wasAlerted = mentalState == MentalState::Alerted;
    DogAI::FullyAlert(x, y, playerNum);
    // Seeing a hero, it wakes the aliens around it.
    if (!wasAlerted && playerNum >= 0)
        if (auto* alien = dynamic_cast<Alien*>(unit.get())) alien->DisturbAliensAround();
}
