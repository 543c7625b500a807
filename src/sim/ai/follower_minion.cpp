/*
 * Plays a minion that runs ahead of its leader from check point to check point and shoots what it
 * sees. FindLeader picks the leader and, online, first moves the minion to the leader's peer;
 * without a leader GetInput presses nothing and returns false. GetInput switches between two modes
 * through waitingForVekToCatchUp: heading for the next check point, or standing and then walking
 * back to the leader. The timers pathingDelay and moveDelay space out route requests and steps,
 * and a visible enemy overrides the sideways movement.
 */
#include "ai/follower_minion.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ai/path_agent.hpp"
#include "engine/time/time.hpp"
#include "net/connect.hpp"
#include "net/owner_extensions.hpp"
#include "net/registry.hpp"
#include "objects/check_point.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/player_queries.hpp"
#include "units/character_controller.hpp"
#include "units/grid_probe.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(FollowerMinion) {}

namespace {
constexpr float kLeaderRange = 128.0f;
}

void FollowerMinion::Awake() {
    if (!pathAgent) pathAgent = GetComponent<PathAgent>();
    if (!unit) unit = GetComponent<TestMarvadiAnim>();
}

float FollowerMinion::RandomValue() {
    if (!randomSeeded_) {
        // Seeded from the minion's network id (its cell without one): never from
        // the level's shared stream, which every peer must keep in step.
        std::uint64_t key = 0x51f15eedull;
        const NID id = unit ? Registry::GetNID(*unit) : NID::NoID();
        // The fallback packs the column into the upper 32 bits and the row into the lower. The
        // casts through 32 unsigned bits keep a negative row from spilling into the column's half.
        if (id != NID::NoID())
            key = Registry::KeyOf(id);
        else if (unit)
            key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(unit->collumn)) << 32) |
                  static_cast<std::uint32_t>(unit->row);
        // The shift keeps the top 31 bits of the product, so the seed is not negative, and those
        // bits depend on the whole key.
        const std::uint64_t h = (key ^ 0x2545f4914f6cdd1dull) * 0x9e3779b97f4a7c15ull;
        random_ = engine::SeededStream(static_cast<std::int32_t>((h >> 33) & 0x7fffffff));
        randomSeeded_ = true;
    }
    return static_cast<float>(random_.NextDouble());
}

int FollowerMinion::RandomInt(int lo, int hiInclusive) {
    // The value is thrown away, but the draw happens on each call, so one RandomInt uses up two
    // draws. Dropping it after seeding would change every later number of the minion's stream.
    RandomValue();  // seeds on first use
    return random_.Next(lo, hiInclusive + 1);
}

void FollowerMinion::FirstEnabled() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    maxDistanceFromLeader = RandomInt(13, 19);
    vekCatchupDistance = RandomInt(3, 5);
    pathingDelay = moveDelay = RandomValue();
}

void FollowerMinion::RegisterWith(int playerNum, Unit& minion) {
    Player* player = HeroController::GetPlayer(playerNum);
    if (!player) return;
    for (const auto& ref : player->minions)
        if (ref.get() == &minion) return;
    player->minions.emplace_back(&minion);
}

void FollowerMinion::DeRegisterFrom(int playerNum, Unit& minion) {
    Player* player = HeroController::GetPlayer(playerNum);
    if (!player) return;
    auto& list = player->minions;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const engine::Ref<Unit>& r) { return r.get() == &minion; }),
               list.end());
}

void FollowerMinion::FindLeader() {
    if (!unit) Awake();
    if (!unit) return;
    const int p = PlayerQueries::GetNearestPlayer(unit->x, unit->y, kLeaderRange, kLeaderRange);
    if (p < 0 || p >= HeroController::kSlots) return;
    Player* player = HeroController::GetPlayer(p);
    if (!player || !player->character) return;
    // The leader's peer drives the minion from now on; the peer that owned it
    // hands it over and leaves the leading to that peer. The others show it
    // from the states its new owner sends: the owner turns its sync on first,
    // while every peer still takes that word from it.
    if (!Connect::IsOffline() && player->Owner() != unit->Owner()) {
        if (unit->IsMine()) {
            unit->EnableSyncing(true, false);
            OwnerExtensions::SetOwnerNetworked(&gameObject(), player->Owner());
        }
        // The leader stays unset on this call, for the old owner as well; it is set by a later
        // call that finds player and minion under the same owner.
        return;
    }
    leader = player->character.get();
    leaderPlayerNo = p;
    RegisterWith(p, *unit);
}

// Columns plus rows, not a straight line: a leader at (20, 5) and a minion at (12, 7) are 10
// apart. Without a leader the result is 0, which reads as close by.
int FollowerMinion::CellsToLeader() const {
    if (!leader || !unit) return 0;
    return std::abs(leader->collumn - unit->collumn) + std::abs(leader->row - unit->row);
}

bool FollowerMinion::LeaderJumping() const {
    return leader && leader->actionState() == ActionState::Jumping;
}

bool FollowerMinion::GetInput(bool& left, bool& right, bool& up, bool& down, bool& jump,
                              bool& fire) {
    left = right = up = down = jump = fire = false;
    if (!leader || !unit) return false;
    FirstEnabled();
    // The cap keeps one long frame from running the timers down in a single step.
    const float t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    pathingDelay -= t;
    PathAgent* agent = pathAgent.get();
    const bool hasPath = agent && agent->CurrentPath() != nullptr;
    if (agent && !hasPath && pathingDelay < 0.0f) {
        // In waiting mode the delay is not set again here, so a failed request is repeated on the
        // next frame unless the leader is jumping. Coming within vekCatchupDistance ends the mode,
        // and check points are sought from the next frame on.
        if (waitingForVekToCatchUp) {
            if (CellsToLeader() < vekCatchupDistance) {
                waitingForVekToCatchUp = false;
            } else if (!LeaderJumping()) {
                pathingDelay -= t;
                agent->GetPath(leader->collumn + RandomInt(-1, 0), leader->row, 6.0f);
            }
        } else if (unit->actionState() != ActionState::Jumping && !LeaderJumping()) {
            if (CheckPoint* cp =
                    MapUnitSearches::GetNearestCheckPointToRight(unit->x - 32.0f, unit->y, true)) {
                const engine::Vector3 p = cp->transform().position();
                const int c = static_cast<int>(std::lround(p.x / 16.0f));
                const int r = static_cast<int>(std::lround(p.y / 16.0f));
                agent->GetPath(c + RandomInt(-2, 0), r, 10.0f);
            }
            // Set whether or not a check point was found, so the next search comes 0.1 to 2.1
            // seconds later.
            pathingDelay = RandomValue() * 2.0f + 0.1f;
        }
    }
    if (agent && agent->CurrentPath() != nullptr) {
        moveDelay -= t;
        if (moveDelay < 0.0f) {
            // The distance limit applies on the way to a check point; on the way back to the
            // leader it must not, or a minion beyond maxDistanceFromLeader would clear its route
            // again and again.
            if (waitingForVekToCatchUp || CellsToLeader() <= maxDistanceFromLeader) {
                bool climb = false;
                agent->GetMove(left, right, up, down, jump, climb);
                const NavPath* path = agent->CurrentPath();
                // The path is fetched anew because GetMove may have finished and dropped it. A
                // climb step reached off the ladder starts 0.3 seconds of held up and jump, pushed
                // in the facing direction, which carry on even if the route ends meanwhile.
                if (path && agent->StepIndex() < path->nodes.size() &&
                    path->nodes[agent->StepIndex()].move == PathMove::Climb &&
                    unit->actionState() != ActionState::ClimbingLadder)
                    climbTime = 0.3f;
            } else {
                // Run too far ahead: stand and wait for the leader.
                waitingForVekToCatchUp = true;
                agent->ClearCurrentPath();
                pathingDelay = static_cast<float>(RandomInt(3, 5));
            }
            // Reached while walking back: the route to the leader is dropped early, and the minion
            // rests 1 to 2 seconds before it looks for a check point.
            if (waitingForVekToCatchUp && CellsToLeader() < vekCatchupDistance) {
                waitingForVekToCatchUp = false;
                agent->ClearCurrentPath();
                pathingDelay = 1.0f + RandomValue();
            }
        }
    }
    if (climbTime > 0.0f) {
        climbTime -= t;
        up = jump = true;
        if (unit->Direction() > 0)
            right = true;
        else
            left = true;
    }
    if (CanSeeEnemy()) {
        left = right = false;
        const int facing = unit->Direction();
        if (enemyDirection > 0 && facing < 0) right = true;
        if (enemyDirection < 0 && facing > 0) left = true;
        fire = true;
        // Drawn again on each frame with an enemy in sight, so the minion stands for 0.1 to 1.4
        // seconds after the last sighting before it follows its route again.
        moveDelay = RandomValue() * 1.3f + 0.1f;
    }
    return true;
}

bool FollowerMinion::CanSeeEnemy() {
    if (!unit) return false;
    const float facing = static_cast<float>(unit->Direction());
    // The search is centred half of visRange ahead, so at x 200, facing left with a visRange of
    // 100, it is centred on x 150.
    Unit* enemy = MapUnitSearches::GeLivingtUnit(
        unit->playerNum(), visRange, 1.0f, unit->x + facing * visRange * 0.5f, unit->y + 9.0f);
    if (!enemy || IsFarmAnimal(*enemy)) return false;
    // Set before the line of sight is tested, so it can change even when the result is false. An
    // enemy at exactly the same x counts as being to the left.
    enemyDirection = enemy->x > unit->x ? 1 : -1;
    // The line of sight runs against the level's ground (its blocks), 4 above
    // both feet.
    const engine::Vector2 from{unit->x, unit->y + 4.0f};
    const engine::Vector2 to{enemy->x, enemy->y + 4.0f};
    const engine::Vector2 d{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // With both at one point there is no direction to probe along, so the enemy counts as seen.
    if (length <= 0.0f) return true;
    return !GridProbe::Hits(from, d, length, GridProbe::kGroundLayers);
}
