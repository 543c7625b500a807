/*
 * Builds the dog's behaviour as a layer over PolymorphicAI: the thinks put actions in the queue,
 * and GetInput turns the current action into buttons. A Fire action arms two timers in
 * StartAttackingInput, and RunJumpAttackingInput spends them in turn, the delay first and the bite
 * after it. Corpses and thrown things share fetchObject, with attractedToCorpse telling them
 * apart, and while fetchObject is set the leap goes without a bite. Leaps over walls and gaps rest
 * on short rays cast relative to walkDirection.
 */
#include "ai/dog_ai.hpp"

#include <cmath>

#include "enemies/mook_dog.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "net/state_fields.hpp"
#include "players/player_queries.hpp"
#include "units/character_controller.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_searches.hpp"
#include "wind/wind_controller.hpp"

KAVOX_REGISTER(DogAI) {}

namespace {
using T = EnemyActionType;
int Sign(float v) {
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}
}  // namespace

void DogAI::Awake() {
    PolymorphicAI::Awake();
    ladderLayer = Map::State().ladderLayer;
}

bool DogAI::Ray(float x, float y, float dx, float dy, float length, int mask) const {
    return Map::Collision().Raycast({x, y, 0.0f}, {dx, dy, 0.0f}, length, mask).has_value();
}

namespace {
// The corpse the dog goes for and how long it has eaten; a missing record keeps
// what the dog had.
struct DogState {
    float nearestCorpseX = 0.0f, eatCorpseTime = 0.0f;
    template <class F>
    void Fields(F& f) {
        f("nearestCorpseX", nearestCorpseX);
        f("eatCorpseTime", eatCorpseTime);
    }
};
}  // namespace

VantorStream& DogAI::PackState(VantorStream& stream) {
    // The dog's own fields go ahead of the base's, and UnpackState must read them in the same
    // order.
    PackStateFields(stream, DogState{nearestCorpseX, eatCorpseTime});
    return PolymorphicAI::PackState(stream);
}

VantorStream& DogAI::UnpackState(VantorStream& stream) {
    const DogState s = UnpackStateFields(stream, DogState{nearestCorpseX, eatCorpseTime},
                                         StateRead::KeepOnMismatch, "a dog's");
    nearestCorpseX = s.nearestCorpseX;
    eatCorpseTime = s.eatCorpseTime;
    return PolymorphicAI::UnpackState(stream);
}

// ---- the leap ----

void DogAI::GetInput(UnitBrainButtons& b) {
    // The base fills the buttons first and its fire is then dropped, so the bite comes from the
    // leap's timers alone. RunJumpAttackingInput is called outside the Fire test because the bite
    // must go on once the dog is off the ground.
    PolymorphicAI::GetInput(b);
    b.fire = false;
    if (GetActionType() == T::Fire && unit->IsOnGround())
        StartAttackingInput(b.buttonJump, b.fire, b.usingSpecial);
    RunJumpAttackingInput(b.left, b.right, b.fire);
    auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get());
    // A strong sideways blast, above 20 either way, takes the steering away so the dog cannot run
    // against it. In a cell with wind the steering stays.
    if (c != nullptr && std::abs(c->xIBlast) > 20.0f &&
        !WindController::PositionHasWind(c->collumn, c->row))
        b.left = b.right = false;
}

void DogAI::StartAttackingInput(bool& jump, bool& fire, bool&) {
    auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get());
    if (c != nullptr && c->attackJumpForce > 0.0f)
        c->UseAttackJumpForceForSeconds(attackHoldFireDuration);
    if (jumpWhileAttacking) jump = true;
    fire = false;
    // While the Fire action lasts and the dog stands, this runs on every GetInput, so both timers
    // start over until it leaves the ground or the action ends.
    fireDelay = attackHoldFireDelay;
    holdFireTime = attackHoldFireDuration;
}

// The hold time is not spent while the delay runs. With the default 0.13 and 0.14 the dog presses
// forward for about 0.27 s and bites during the last 0.14 s. Facing is read from the scale, so a
// turn in mid-leap also turns the buttons.
void DogAI::RunJumpAttackingInput(bool& left, bool& right, bool& fire) {
    if (holdFireTime <= 0.0f) {
        fire = false;
        return;
    }
    const bool facesLeft = transform().localScale().x < 0.0f;
    left = facesLeft;
    right = !facesLeft;
    if (fireDelay > 0.0f) {
        fireDelay -= t;
        return;
    }
    // A dog fetching a thrown thing leaps for it but does not bite.
    if (!fetchObject) fire = true;
    holdFireTime -= t;
}

void DogAI::StopAllActions() {
    PolymorphicAI::StopAllActions();
    // Without this the bite would run on after the queue was stopped, since its timer lives
    // outside the queue.
    holdFireTime = 0.0f;
}

// ---- alerted thinking ----

void DogAI::DoAlertedThink() {
    int d;
    const bool jumping = unit->actionState() == ActionState::Jumping;
    float px = 0.0f, py = 0.0f;
    const bool seen = seenEnemyNum >= 0 && PlayerPosition(seenEnemyNum, px, py);
    if (jumping) {
        // In the air the dog keeps its course, because a new side picked now would turn it in
        // mid-leap.
        d = walkDirection;
    } else if (!jumpAtEdges && seen && IsBlockedForward()) {
        // A dog that does not leap at edges keeps facing its enemy even at a wall. One that does
        // leap picks a random side there, which gets it away from the wall half the time.
        d = Sign(px - unit->x);
    } else if (seen) {
        d = IsBlockedForward() ? EitherWay() : Sign(px - unit->x);
    } else {
        const int facing = FacingDirection();
        d = MapUnitSearches::CanSeeNPCEnemyUnit(unit->x, unit->y, facing, sightRangeX, sightRangeY,
                                                unit->playerNum())
                ? facing
                : EitherWay();
    }
    // Sign gives 0 when the enemy stands at exactly the same x, and a zero here would make every
    // target the dog's own cell.
    if (d == 0) d = FacingDirection();
    const int c = unit->collumn, r = unit->row;
    if ((randomJumpsWhenAlert && RandomValue() < 0.3f) ||
        (jumpAtEdges && !unit->IsInQuicksand() && CheckJump())) {
        AddAction(T::Fire, attackTime);
        AddAction(T::Move, GridPoint(c + d * OneOrTwo(), r));
    } else if (!randomJumpsWhenAlert && IsEnemyNearbyInAttackRange()) {
        AddAction(T::Fire, attackTime);
        AddAction(T::Move, GridPoint(c + 6 * d, r), 1.0f);
        QueueWait(0.1f);
    } else {
        AddAction(T::Move, GridPoint(c + d * OneOrTwo(), r));
    }
}

bool DogAI::IsEnemyNearbyInAttackRange() {
    if (!unit->IsOnGround() || unit->actionState() == ActionState::Hanging) return false;
    const float facing = static_cast<float>(FacingDirection());
    // The middle of the search box lies half the range ahead, less 6 so that it also covers an
    // enemy touching the dog. With a range of 32, facing right at x 100, the middle is at 110.
    const float cx = unit->x - facing * 6.0f + facing * attackRangeX * 0.5f;
    const float cy = unit->y + 16.0f;
    const int p = PlayerQueries::GetActualNearestPlayer(cx, cy, attackRangeX, attackRangeY);
    float px = 0.0f, py = 0.0f;
    if (p >= 0 && PlayerPosition(p, px, py)) {
        int seen = -1;
        // A player in the box settles the answer: when sight to him is blocked, the enemy units
        // below are not tried.
        if (checkLineOfSightForAttackRange &&
            !PlayerQueries::CanSeePlayer(unit->x, unit->y, Sign(px - unit->x),
                                         static_cast<float>(sightRangeX),
                                         static_cast<float>(sightRangeY), seen))
            return false;
        return true;  // the queries see living heroes only
    }
    if (!MapUnitSearches::IsEnemyUnitNearby(unit->playerNum(), cx, cy, attackRangeX, attackRangeY,
                                            false))
        return false;
    if (!checkLineOfSightForAttackRange) return true;
    return MapUnitSearches::CanSeeNPCEnemyUnit(unit->x, unit->y, FacingDirection(), sightRangeX,
                                               sightRangeY, unit->playerNum());
}

// ---- steps and gaps ----

void DogAI::CheckJumpOverStep() {
    // The queue runs on every peer; only the owner rewrites it (the others
    // receive the new queue).
    if (!jumpAtEdges || !IsMine()) return;
    const float wd = static_cast<float>(walkDirection);
    const int mask = Map::State().groundLayer | Map::State().fragileLayer;
    // A free ray 17 above the unit's y means the obstacle is low enough to leap. It starts 3
    // behind the middle so that a wall touching the dog is still crossed.
    if (!Ray(unit->x - wd * 3.0f, unit->y + 17.0f, wd, 0.0f, UnitHalfWidth() + 8.0f, mask))
        JumpOverStep();
}

void DogAI::JumpOverStep() {
    // The old actions go first, or the leap would wait behind the move that ran into the step.
    ClearActionQueue(true);
    AddAction(T::Fire, 0.1f);
    AddAction(T::Move, GridPoint(unit->collumn + FacingDirection() * OneOrTwo(), unit->row));
}

bool DogAI::CheckJump() {
    if (unit->actionState() == ActionState::Jumping) return false;
    const float wd = static_cast<float>(walkDirection);
    const int ground = Map::State().groundLayer;
    // Looks for footing 12 ahead, from 6 above the unit's y down to 6 below it. Ladders count as
    // footing, so a ladder top is not taken for a gap.
    if (Ray(unit->x + wd * 12.0f, unit->y + 6.0f, 0.0f, -1.0f, 12.0f, ground | ladderLayer)) {
        // Ground ahead: leap a one-block step.
        const float reach = UnitHalfWidth() + 6.0f;
        // A step needs both answers: something solid at height 6 and nothing at height 17. A
        // taller wall fails the second ray and is not leapt from here.
        if (!Ray(unit->x - wd * 3.0f, unit->y + 6.0f, wd, 0.0f, reach, ground)) return false;
        return !Ray(unit->x - wd * 3.0f, unit->y + 17.0f, wd, 0.0f, reach, ground);
    }
    // A gap ahead: leap it only with a player near.
    return PlayerQueries::IsPlayerNearby(unit->x, unit->y, 150.0f, 64.0f);
}

bool DogAI::IsAtActionGridpoint(const ActionObject& action) const {
    if (!action.gridPoint) return false;
    // Arrival is counted within half the unit's width, since a running dog would seldom stop
    // exactly on the target.
    return std::abs(unit->x - GetTargetX(*action.gridPoint)) < UnitHalfWidth();
}

// ---- corpses and fetching ----

bool DogAI::DogWillCheckForCorpses() {
    return unit->maxHealth <= 2 && mentalState != MentalState::Attracted;
}

bool DogAI::CheckForCorpse() {
    if (!DogWillCheckForCorpses()) return false;
    Unit* corpse = MapUnitHits::CheckForCorpse(unit->x, unit->y, 128.0f, 15.0f, nearestCorpseX);
    if (corpse == nullptr) return false;
    fetchObject = &corpse->transform();
    attractedToCorpse = true;
    StartEatingCorpse();
    return true;
}

void DogAI::StartEatingCorpse() {
    if (auto* dog = dynamic_cast<MookDog*>(unit.get())) dog->StartEatingCorpse();
}

void DogAI::FetchObject(engine::Transform* object) {
    fetchObject = object;
    mentalState = MentalState::Attracted;
    // Marks the target as a thrown thing, so DoAttractedThink runs past it in short dashes instead
    // of stopping at its cell to eat.
    attractedToCorpse = false;
    fetchProximity = RandomRange(8.0f, 16.0f);
}

void DogAI::Think() {
    if (mentalState != MentalState::Attracted && CheckForCorpse()) {
        SetMentalState(MentalState::Attracted);
        return;
    }
    PolymorphicAI::Think();
}

void DogAI::DoAttractedThink() {
    if (!fetchObject) {
        AddAction(T::BecomeIdle);
        return;
    }
    const engine::Vector3 at = fetchObject->position();
    const GridPoint cell(Map::GetCollumn(at.x), Map::GetRow(at.y));
    attractPoint = cell;
    walkDirection = Sign(static_cast<float>(cell.collumn - unit->collumn));
    // Eating needs the same column and the same row. A corpse on another floor of this column
    // falls through, and the random side below keeps walkDirection from being zero.
    if (attractedToCorpse && cell.collumn == unit->collumn && cell.row == unit->row) {
        AddAction(T::UseSpecial, specialAfterEatingTime);
        return;
    }
    if (walkDirection == 0) walkDirection = RandomValue() > 0.5f ? 1 : -1;
    if (IsBlockedForward()) AddAction(T::Fire, attackTime);
    if (attractedToCorpse)
        AddAction(T::Move, cell);
    else
        AddAction(T::Move, GridPoint(unit->collumn + walkDirection * OneOrTwo(), unit->row));
}

// ---- hearing and sight ----

void DogAI::HearSound(float alertX, float alertY) {
    if (!unit || unit->health <= 0 || !HearsHere()) return;
    const Choice choice(*this, true);
    if (!alertOnHearingSound) {
        if (!suspiciousOnHearingSound) PolymorphicAI::HearSound(alertX, alertY);
        return;
    }
    if (mentalState == MentalState::Alerted || mentalState == MentalState::Panicking ||
        mentalState == MentalState::Attracted)
        return;
    RestartExclamationBubble_Networked();
    // With -10 held, the lowest-numbered player who has a position becomes the enemy. Other values
    // are handed to FullyAlert as they are.
    if (seenEnemyNum == -10) {
        float px = 0.0f, py = 0.0f;
        for (int p = 0; p < 4; ++p)
            if (PlayerPosition(p, px, py)) {
                seenEnemyNum = p;
                break;
            }
    }
    FullyAlert(alertX, alertY, seenEnemyNum);
}

void DogAI::LookForEnemy() {
    PolymorphicAI::LookForEnemy();
    if (mentalState == MentalState::Alerted && seenEnemyNum >= 0)
        PlayerPosition(seenEnemyNum, targetAlertX, targetAlertY);
}
