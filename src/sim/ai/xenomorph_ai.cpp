/*
 * Hunts players and hostile units along paths, on top of the dog's brain. Sightings update the
 * enemy's last known place, an alerted think turns that place into a path, and RunQueue drops the
 * path when the place has moved too far from its end. At close range the dog's own alerted think
 * takes over. The value of seenEnemyNum steers this: 0 to 3 is a player, -1 a non-player enemy,
 * and anything lower means that the nearest player is still to be picked. Update also counts down
 * the forced climbing timers, which GetInput turns into held buttons.
 */
#include "ai/xenomorph_ai.hpp"

#include <cmath>
#include <optional>

#include "ai/decision_time.hpp"
#include "ai/path_agent.hpp"
#include "enemies/mook.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "players/player_queries.hpp"
#include "units/character_controller.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(XenomorphAI) {}

namespace {
using T = EnemyActionType;
float Dist(engine::Vector2 a, float x, float y) {
    return std::hypot(a.x - x, a.y - y);
}
// Both -1 and the -10 that HearSound passes on fail this test, which keeps them out of the checks
// on a living player.
bool IsPlayer(int n) {
    return n >= 0 && n <= 3;
}
}  // namespace

float XenomorphAI::Now() const {
    return static_cast<float>(engine::Time::time());
}

bool XenomorphAI::UnitClinging() const {
    return unit && unit->wallAttachDirection != DirectionEnum::None;
}

// While it hangs, the search for non-player enemies starts 24 units lower; the player queries do
// not use this offset.
float XenomorphAI::HangingOffset() const {
    return unit && unit->actionState() == ActionState::Hanging ? -24.0f : 0.0f;
}

// The alert range applies only against a player; an alerted hunt for a non-player enemy keeps the
// ordinary range.
int XenomorphAI::CurrentSightRangeY() const {
    if (mentalState == MentalState::Alerted && useAlertRangeWhenAlert && IsPlayer(seenEnemyNum))
        return alertSightRangeY;
    return sightRangeY;
}

// False tells the callers that no attack was chosen, so they go on to their own; a true result
// would end the alerted think and replace the forced attack in Update.
bool XenomorphAI::PerformMediumRangeAttack(engine::Vector2, engine::Vector2) {
    return false;
}

void XenomorphAI::AdjustForCeilingPreference(float& targetX, float& targetY) {
    // The highest open cell below a ceiling above the target, within sight.
    const int c = Map::GetCollumn(targetX), r = Map::GetRow(targetY);
    // Later hits overwrite earlier ones, so the highest wins, and with no hit the target stays as
    // it was. From row 4, with row 7 open and row 8 solid, i = 3 matches and targetY becomes 16 *
    // 7 = 112. A sight range of 96 tries i = 1 to 5.
    for (int i = 1; i < sightRangeY / 16; ++i)
        if (!Map::IsBlockSolid(c, r + i) && Map::IsBlockSolid(c, r + i + 1))
            targetY = 16.0f * static_cast<float>(r + i);
}

// Both searches use a vertical range of 16, much like looking along a corridor, and only the
// non-player one is given the facing. With dropFarther at most one sighting keeps its flag, and a
// tie goes to the hero. The loser's position and distance stay filled in, so callers can still
// compare the two distances.
XenomorphAI::Sight XenomorphAI::GetEnemyDistanceInfo(bool dropFarther) {
    Sight s;
    s.seenEnemyNum = seenEnemyNum;
    const float x = unit->x, y = unit->y;
    if (PlayerQueries::CanSeePlayer(x, y, static_cast<float>(sightRangeX), 16.0f, s.seenEnemyNum)) {
        s.canSeeHero = true;
        const engine::Vector3 p = PlayerQueries::GetPlayerPos(s.seenEnemyNum);
        s.heroPos = {p.x, p.y};
        s.heroDist = Dist(s.heroPos, x, y);
    }
    int npcNum = -1;
    float ex = 0.0f, ey = 0.0f;
    if (MapUnitSearches::CanSeeNPCEnemyUnit(x, y + HangingOffset(), FacingDirection(), sightRangeX,
                                            16, unit->playerNum(), npcNum, ex, ey)) {
        s.canSeeNPC = true;
        s.npcPos = {ex, ey};
        s.npcDist = Dist(s.npcPos, x, y);
    }
    if (dropFarther && s.canSeeHero && s.canSeeNPC) {
        if (s.heroDist <= s.npcDist)
            s.canSeeNPC = false;
        else
            s.canSeeHero = false;
    }
    return s;
}

// The arguments play no part: any call holds the climb button for 0.4 s, counted down in Update.
void XenomorphAI::ForceClimbing(bool, bool, bool) {
    forcedClimbingTime = 0.4f;
}

void XenomorphAI::FullyAlert(float x, float y, int playerNum) {
    lastSafeHeroX = x;
    lastSafeHeroY = y;
    DogAI::FullyAlert(x, y, playerNum);
}

bool XenomorphAI::Panic(int direction, bool) {
    return DogAI::Panic(direction, false);
}

void XenomorphAI::FollowPathTo(float tx, float ty) {
    AddAction(T::FollowPath, GridPoint(Map::GetCollumn(tx), Map::GetRow(ty)));
}

// ---- looking and thinking ----

void XenomorphAI::LookForEnemy() {
    // A hiding unit has its own horizontal range. The player look comes first and the non-player
    // look second, so when both succeed the second alert has the last word on the remembered
    // place.
    const int xRange = mentalState == MentalState::Hiding ? hidingLookXRange : sightRangeX;
    const int yRange = CurrentSightRangeY();
    const float x = unit->x, y = unit->y;
    int seen = seenEnemyNum;
    if (PlayerQueries::CanSeePlayer(x, y, FacingDirection(), static_cast<float>(xRange),
                                    static_cast<float>(yRange), seen) &&
        PlayerQueries::PlayerIsAlive(seen)) {
        const engine::Vector3 p = PlayerQueries::GetPlayerPos(seen);
        FullyAlert(p.x, p.y, seen);
    }
    int npcNum = -1;
    float ex = 0.0f, ey = 0.0f;
    if (MapUnitSearches::CanSeeNPCEnemyUnit(x, y + HangingOffset(), FacingDirection(), xRange,
                                            yRange, unit->playerNum(), npcNum, ex, ey))
        FullyAlert(ex, ey, seenEnemyNum);
    const Sight s = GetEnemyDistanceInfo(true);
    // An enemy within 9 units is practically touching, so no path is planned and the dog's alerted
    // think runs at once, with the remembered place already set for it.
    if ((s.canSeeHero && s.heroDist < 9.0f) || (s.canSeeNPC && s.npcDist < 9.0f)) {
        const bool npc = s.npcDist < s.heroDist;
        seenEnemyNum = npc ? -1 : s.seenEnemyNum;
        const engine::Vector2 p = npc ? s.npcPos : s.heroPos;
        lastSafeHeroX = p.x;
        lastSafeHeroY = p.y;
        followingPath = false;
        DogAI::DoAlertedThink();
        return;
    }
    if (!s.canSeeHero && !s.canSeeNPC) return;
    const engine::Vector2 p = s.canSeeNPC ? s.npcPos : s.heroPos;
    lastSafeHeroX = targetAlertX = p.x;
    lastSafeHeroY = targetAlertY = p.y;
    AdjustForCeilingPreference(targetAlertX, targetAlertY);
}

void XenomorphAI::DoAlertedThink() {
    // A number below -1 names nobody, so the nearest player is picked before the dog's think runs.
    if (seenEnemyNum < -1) {
        seenEnemyNum = PlayerQueries::GetNearestPlayer(unit->x, unit->y, 9999.0f, 9999.0f);
        DogAI::DoAlertedThink();
        return;
    }
    const Sight s = GetEnemyDistanceInfo(true);
    auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get());
    // A blind unit counts as seeing the hero, yet the remembered place changes only on a real
    // sighting, so it keeps heading for the last one.
    const bool heroVisible = s.canSeeHero || (c != nullptr && c->IsBlind());
    const bool close =
        (s.canSeeNPC && s.npcDist < nearDistance) || (s.canSeeHero && s.heroDist < nearDistance);
    if (close) {
        const bool npc = s.npcDist < s.heroDist;
        seenEnemyNum = npc ? -1 : s.seenEnemyNum;
        followingPath = false;
        DogAI::DoAlertedThink();
        return;
    }
    if ((s.canSeeNPC || heroVisible) && PerformMediumRangeAttack(s.heroPos, s.npcPos)) return;
    if (s.canSeeNPC) {
        seenEnemyNum = -1;
        lastSafeHeroX = s.npcPos.x;
        lastSafeHeroY = s.npcPos.y;
    } else if (heroVisible || IsPlayer(seenEnemyNum)) {
        if (heroVisible) seenEnemyNum = s.seenEnemyNum;
        if (s.canSeeHero) {
            lastSafeHeroX = s.heroPos.x;
            lastSafeHeroY = s.heroPos.y;
        }
        // A dead player ends the hunt: the queue is cleared and no path is added.
        if (IsPlayer(seenEnemyNum) && !PlayerQueries::PlayerIsAlive(seenEnemyNum)) {
            AddAction(T::BecomeIdle, QueueMode::Clear);
            return;
        }
    }
    const bool seen = s.canSeeNPC || heroVisible;
    targetAlertX = lastSafeHeroX;
    targetAlertY = lastSafeHeroY;
    // Only an enemy in view gets the ceiling adjustment; a remembered place is used as it stands.
    if (seen) AdjustForCeilingPreference(targetAlertX, targetAlertY);
    // The path is skipped only when both coordinates are negative.
    if (targetAlertX >= 0.0f || targetAlertY >= 0.0f) FollowPathTo(targetAlertX, targetAlertY);
    if (seen) {
        // Six thoughts in a row without a sight still add a path; the seventh also queues the
        // return to idle behind it.
        thoughtsSincePlayerSeen = 0;
    } else if (++thoughtsSincePlayerSeen >= 7) {
        AddAction(T::BecomeIdle);
    }
}

void XenomorphAI::Attract(float xTarget, float yTarget) {
    // The point is stored before the early return, so a unit already attracted picks up the newer
    // one when it next plans its walk.
    attractPoint = GridPoint(Map::GetCollumn(xTarget), Map::GetRow(yTarget));
    if (mentalState == MentalState::Attracted) return;
    ForgetPlayer();
    ClearActionQueue(false);
    AddAction(T::Wait, RandomRange(0.4f, 0.7f));
    SetMentalState(MentalState::Attracted);
    if (pathAgent) pathAgent->ClearCurrentPath();
}

void XenomorphAI::GreetPlayer() {
    if (mook) mook->PlayGreetingSound();
    DogAI::GreetPlayer();
}

void XenomorphAI::DoAttractedThink() {
    // Off the ground it only waits half a second, and the walk is planned by a later thought.
    if (!unit->IsOnGround()) {
        AddAction(T::Wait, 0.5f);
        return;
    }
    if (attractPoint) {
        if (RandomValue() > 0.5f) AddAction(T::QuestionMark);
        AddAction(T::Wait, 0.3f);
        // Half the time the walk ends one column to the left of the point, otherwise on it.
        const int dc = RandomValue() > 0.5f ? -1 : 0;
        AddAction(T::FollowPath, GridPoint(attractPoint->collumn + dc, attractPoint->row),
                  RandomRange(0.5f, 1.2f));
    }
    AddAction(T::BecomeIdle);
}

void XenomorphAI::Update() {
    DogAI::Update();
    // The timers run down before the checks below, so they also expire on copies and outside the
    // alerted state.
    forcedClimbingTime -= t;
    forcedLeftClimbingTime -= t;
    forcedRightClimbingTime -= t;
    forcedUpClimbingTime -= t;
    if (!unit || unit->health < 1 || !IsMine() || mentalState != MentalState::Alerted) return;
    auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get());
    if (c == nullptr || c->IsBlind()) return;
    const Sight s = GetEnemyDistanceInfo(true);
    // An attack chosen here is the owner's choice like a thought: in network
    // play it waits the delay on the owner too.
    std::optional<Choice> choice(std::in_place, *this);
    // At least 0.4 s must pass between forced attacks. Fire clears the queue, and the move three
    // columns ahead and the short wait line up behind it.
    if (IsEnemyNearbyInAttackRange() && Now() - lastForcedAttackTime > 0.4f) {
        // The attack from a distance is tried before the time is taken (it
        // needs 1.5 s since the last one, and would never see them otherwise).
        if (!PerformMediumRangeAttack(s.heroPos, s.npcPos)) {
            lastForcedAttackTime = Now();
            AddAction(T::Fire, 0.1f, QueueMode::Clear);
            AddAction(T::Move, GridPoint(unit->collumn + 3 * FacingDirection(), unit->row), 1.0f);
            AddAction(T::Wait, 0.1f);
            DropRoute();
        }
    }
    // The choice is closed before the tracking below, so the remembered place is updated at once
    // and not as part of it.
    choice.reset();
    // Only a sighting of the kind being hunted moves the place: a non-player enemy in view does
    // not draw the unit off a player.
    if (IsPlayer(seenEnemyNum) && s.canSeeHero) {
        lastSafeHeroX = s.heroPos.x;
        lastSafeHeroY = s.heroPos.y;
    } else if (seenEnemyNum == -1 && s.canSeeNPC) {
        lastSafeHeroX = s.npcPos.x;
        lastSafeHeroY = s.npcPos.y;
    }
}

void XenomorphAI::RunQueue() {
    ActionObject* action = CurrentAction();
    if (mentalState == MentalState::Alerted && action != nullptr && action->type == T::FollowPath &&
        IsPlayer(seenEnemyNum) && action->gridPoint && IsMine()) {
        // The enemy has moved on from where the path ends: think again. Only
        // the thinking peer knows where it last saw the enemy; a copy keeps
        // the path until its owner sends the next.
        const float cx = 16.0f * static_cast<float>(action->gridPoint->collumn);
        const float cy = 16.0f * static_cast<float>(action->gridPoint->row);
        // The limit is four cells. A path ending at column 10, row 5 ends at (160, 80): an enemy
        // at (220, 80) is 60 away and keeps it, one at (230, 80) is 70 away and drops it.
        if (std::hypot(lastSafeHeroX - cx, lastSafeHeroY - cy) > 64.0f) {
            if (!decision_time::Waits()) {
                actionQueue.erase(actionQueue.begin());
                return;
            }
            // In network play dropping the path is a choice like any other:
            // the owner walks on as its copies do until the dropped path
            // starts on every peer. A choice already waiting replaces the
            // path anyway.
            if (OrdersWaiting() == 0) {
                DogAI::RunQueue();
                const Choice choice(*this);
                ClearActionQueue(true);
                return;
            }
        }
    } else if ((mentalState == MentalState::Idle || mentalState == MentalState::Suspicious) &&
               action != nullptr && action->type == T::FollowPath) {
        // The delay goes on falling while the unit is not running or is clinging, so an overdue
        // look comes on the first frame that allows it.
        searchDelay -= t;
        if (searchDelay < 0.0f && IsMine() && unit->actionState() == ActionState::Running &&
            !UnitClinging()) {
            searchDelay = RandomRange(0.2f, 0.4f);
            // Only the owner looks on its walk (by its own view), and what
            // it sees is its choice: the owner's unit takes it up on the
            // frame the copies do. Taken up at once, the owner ran alerted
            // while its copies walked on.
            const Choice choice(*this);
            LookForEnemy();
        }
    }
    DogAI::RunQueue();
}

void XenomorphAI::HearSound(float alertX, float alertY) {
    if (UnitClinging() || !HearsHere()) return;
    // The choice is opened before anything is changed, so each reaction below falls inside it.
    const Choice choice(*this, true);
    const float dx = std::abs(alertX - unit->x), dy = std::abs(alertY - unit->y);
    // Both axes must be within half the hearing range: with a range of 200, a sound 90 units away
    // alerts at once and one 110 away only raises suspicion. The -10 names no player.
    if (dx < hearingRangeX * 0.5f && dy < hearingRangeY * 0.5f) {
        FullyAlert(alertX, alertY, -10);
        return;
    }
    const GridPoint sound(Map::GetCollumn(alertX), Map::GetRow(alertY));
    const ActionState st = unit->actionState();
    const bool movingOrIdle = st == ActionState::Running || st == ActionState::Idle;
    if (mentalState == MentalState::Suspicious) {
        ActionObject* a = CurrentAction();
        // A suspicious unit takes up a new sound when it has nothing to do, or when it has
        // followed a path for more than a second since the last one; otherwise the sound is
        // dropped.
        const bool free = a == nullptr ||
                          (a->type == T::FollowPath && Now() - lastSuspiciousSoundHearTime > 1.0f);
        if (free && movingOrIdle) {
            lastSuspiciousSoundHearTime = Now();
            AddAction(T::QuestionMark);
            AddAction(T::Wait, RandomRange(0.1f, 0.4f));
            AddAction(T::FollowPath, sound);
        }
        return;
    }
    if (mentalState != MentalState::Idle) {
        DogAI::HearSound(alertX, alertY);
        return;
    }
    SetMentalState(MentalState::Suspicious);
    ClearActionQueue(false);
    AddAction(T::Wait, RandomValue() + 0.1f);
    AddAction(T::QuestionMark);
    AddAction(T::FacePoint, sound);
    for (int i = 0; i < 2; ++i) {
        AddAction(T::Wait, RandomRange(0.1f, 0.4f));
        AddAction(T::LookForEnemy);
    }
    AddAction(T::Wait, RandomRange(0.1f, 0.4f));
    AddAction(T::FollowPath, sound);
    // The time is stamped here too, so a second sound within the next second does not disturb the
    // walk to the first.
    lastSuspiciousSoundHearTime = Now();
}

void XenomorphAI::JumpOverStep() {
    // What was queued is dropped first, so the jump and the move two columns ahead come next.
    ClearActionQueue(true);
    AddAction(T::Jump, 0.15f);
    AddAction(T::Move, GridPoint(unit->collumn + 2 * FacingDirection(), unit->row));
}

// ---- input ----

void XenomorphAI::GetInput(UnitBrainButtons& b) {
    if (forcedClimbingTime >= 0.0f) b.climbButton = true;
    DogAI::GetInput(b);
    const ActionObject* a = CurrentAction();
    // Climbing sideways along a path without a jump renews this time each frame. When the path
    // lets go of up, the block below holds up and the facing side for the 0.3 s left, which
    // carries the unit over the ledge.
    if (a != nullptr && a->type == T::FollowPath && b.up && (b.left || b.right) && !b.buttonJump)
        forceGoOverLedgeTime = 0.3f;
    if (forceGoOverLedgeTime > 0.0f) {
        forceGoOverLedgeTime -= t;
        if (!b.up) {
            b.up = true;
            (FacingDirection() < 1 ? b.left : b.right) = true;
        }
    }
    if (holdFireTime > 0.0f && fireDelay > 0.0f && jumpWhileAttacking) b.buttonJump = true;
    const bool jumping = unit->actionState() == ActionState::Jumping;
    // During a jump attack or a Fire action it also presses the way its sprite points, taken from
    // the sign of the scale.
    if ((jumping && (b.fire || b.buttonJump)) || (a != nullptr && a->type == T::Fire))
        (transform().localScale().x < 0.0f ? b.left : b.right) = true;
    // Climb is pressed before the dog's step, so that step can see it, and again here in case the
    // step cleared it.
    if (forcedClimbingTime >= 0.0f) b.climbButton = true;
    if (forcedLeftClimbingTime > 0.0f) b.left = true;
    if (forcedRightClimbingTime > 0.0f) b.right = true;
    if (forcedUpClimbingTime > 0.0f) b.up = true;
    // This comes last so that it overrides any fire press made above: a burning or attracted unit
    // does not attack.
    if (unit->burnTime > 0.0f || mentalState == MentalState::Attracted) b.fire = false;
}
