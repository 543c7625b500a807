/*
 * Answers where the players are and whether something at a point can notice them, by distance, by
 * side and by line of sight. The queries read the slots through HeroController and keep nothing
 * between calls, so a memory such as the last seen player lives in the caller's reference
 * arguments. The sight queries over all slots first filter with the per-slot IsPlayerNearby, then
 * cast a ray through Blocked, and also try the units on that player's side. GetPlayerPos hides
 * dead and stealthed heroes, while GetPlayerPosition tests neither.
 */
#include "players/player_queries.hpp"

#include <cmath>
#include <limits>

#include "engine/math/random.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "projectiles/grenades/hologram_grenade.hpp"
#include "units/character_controller.hpp"

namespace {
constexpr int kSlots = PlayerSlots::kSlots;

// Zero counts as positive, so a target exactly at x lies to the right: it passes for direction 1
// and fails for -1. Callers test for direction 0 (either side) before they compare signs.
int Sign(float v) {
    return v < 0.0f ? -1 : 1;
}

// Folds an empty slot and a player that does not exist into null, so the loops below need a single
// test. It asks Exists(), not IsAlive().
Player* PresentPlayer(int p) {
    Player* player = HeroController::GetPlayer(p);
    return player != nullptr && player->Exists() ? player : nullptr;
}

// The edges belong to the box: with xRange 50 a dx of exactly 50 is inside. A negative range
// matches nothing.
bool InBox(float dx, float dy, float xRange, float yRange) {
    return std::abs(dx) <= xRange && std::abs(dy) <= yRange;
}

// The ground and the fragile layer, which every line of sight tests.
int SightMask() {
    const MapState& s = Map::State();
    return s.groundLayer | s.fragileLayer;
}

// The ray takes its direction from the two points but its reach from length, so callers can stop
// it short of the target. They pass the distance less 6: a target 50 away is tested over 44, and
// ground touching the target itself does not hide it. Coinciding points or a length of zero or
// less count as clear, which also avoids dividing by zero.
bool Blocked(engine::Vector3 from, engine::Vector3 to, float length) {
    const engine::Vector3 d = to - from;
    const float n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (n <= 0.0f || length <= 0.0f) return false;
    return Map::Collision().Raycast(from, d * (1.0f / n), length, SightMask()).has_value();
}

float Distance(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Every slot holding a living player, in slot order.
std::vector<int> LivingSlots() {
    std::vector<int> out;
    for (int p = 0; p < kSlots; ++p)
        if (Player* player = HeroController::GetPlayer(p); player && player->IsAlive())
            out.push_back(p);
    return out;
}

// The units fighting on slot p's side that the eye at (x, y + 6) sees inside
// the box (and on the looked-at sides) give the player away. A minion nearer
// than the best so far reports its owner with the working range R as the best.
void LookAtMinions(Player& player, int p, float x, float y, int xDirection, int yDirection,
                   float xRange, float yRange, float R, float& best, int& seen) {
    const engine::Vector3 eye{x, y + 6.0f, 0.0f};
    for (const engine::Ref<Unit>& ref : player.minions) {
        // The list holds references whose unit may be gone, so each is resolved and tested before
        // use.
        Unit* m = ref.get();
        if (m == nullptr || m->health < 1 || m->actionState() == ActionState::Dead) continue;
        if (std::abs(x - m->x) > xRange || std::abs(y - m->y) > yRange) continue;
        if (xDirection != 0 && Sign(m->x - x) != Sign(static_cast<float>(xDirection))) continue;
        if (yDirection != 0 && Sign(m->y - y) != Sign(static_cast<float>(yDirection))) continue;
        const engine::Vector3 aim{m->x, m->y + 6.0f, 0.0f};
        if (Blocked(eye, aim, Distance(eye, aim) - 6.0f)) continue;
        // Only the horizontal distance is compared. While nobody has been seen best is infinite,
        // so the first visible minion is taken.
        if (best > std::abs(x - m->x)) {
            seen = p;
            best = R;
        }
    }
}
}  // namespace

bool PlayerQueries::PlayerIsAlive(int playerNum) {
    if (playerNum < 0 || playerNum >= kSlots) return false;
    Player* player = HeroController::GetPlayer(playerNum);
    return player != nullptr && player->IsAlive();
}

// False also for a bad slot number or a slot without a hero. GetPlayerPos and GetPlayerTransform
// rely on that: once this returns true they use the character without another null test.
bool PlayerQueries::PlayerIsNotInStealth(int playerNum) {
    if (playerNum < 0 || playerNum >= kSlots) return false;
    Player* player = HeroController::GetPlayer(playerNum);
    TestMarvadiAnim* hero = player ? player->character.get() : nullptr;
    return hero != nullptr && !hero->IsInStealthMode();
}

bool PlayerQueries::PlayerIsInvulnerable(int playerNum) {
    Player* player = HeroController::GetPlayer(playerNum);
    TestMarvadiAnim* hero = player ? player->character.get() : nullptr;
    return player != nullptr && player->IsAlive() && hero != nullptr && hero->invulnerable();
}

// For a dead or stealthed player both outputs keep what the caller put in them, where the overload
// returning a vector gives -1000 on each axis.
void PlayerQueries::GetPlayerPos(int playerNum, float& xPos, float& yPos) {
    if (!PlayerIsAlive(playerNum) || !PlayerIsNotInStealth(playerNum)) return;
    const engine::Vector3 pos = GetPlayerPos(playerNum);
    xPos = pos.x;
    yPos = pos.y;
}

// Stealth is tested before the hologram, so a stealthed hero's decoy is not reported either. The
// -1000 in z matters as well: the IsPlayerThisWay overload that picks the nearest player uses it
// to rule such a slot out.
engine::Vector3 PlayerQueries::GetPlayerPos(int playerNum) {
    if (!PlayerIsAlive(playerNum) || !PlayerIsNotInStealth(playerNum))
        return {-1000.0f, -1000.0f, -1000.0f};
    // While the hero's hologram stands, the enemies aim at it.
    if (auto decoy = GrenadeHologram::ActiveDecoyOf(playerNum)) return {decoy->x, decoy->y, 0.0f};
    TestMarvadiAnim* hero = HeroController::GetPlayer(playerNum)->character.get();
    return {hero->x, hero->y, 0.0f};
}

engine::Transform* PlayerQueries::GetPlayerTransform(int playerNum) {
    if (!PlayerIsAlive(playerNum) || !PlayerIsNotInStealth(playerNum)) return nullptr;
    return &HeroController::GetPlayer(playerNum)->character->transform();
}

// A negative number means the first living hero. With no such hero, a number out of range or no
// character, the result is a default vector that the caller cannot tell apart from a real position
// with the same values.
engine::Vector3 PlayerQueries::GetPlayerPosition(int playerNum) {
    if (playerNum < 0) playerNum = HeroController::GetFirstHeroAlive();
    if (playerNum < 0 || playerNum >= kSlots) return {};
    Player* player = HeroController::GetPlayer(playerNum);
    if (player == nullptr || !player->character) return {};
    return player->GetCharacterPosition();
}

engine::Vector3 PlayerQueries::GetNearestPlayerPos(float x, float y, int& playerNum) {
    playerNum = -1;
    engine::Vector3 best{};
    float bestD = std::numeric_limits<float>::infinity();
    for (int p = 0; p < kSlots; ++p)
        if (Player* player = PresentPlayer(p)) {
            const engine::Vector3 pos = player->GetCharacterPosition();
            // Squared distances order the players just as real ones would, so no root is needed.
            // The strict comparison leaves a tie with the lower slot.
            const float dx = pos.x - x, dy = pos.y - y, d = dx * dx + dy * dy;
            if (d < bestD) {
                bestD = d;
                best = pos;
                playerNum = p;
            }
        }
    return best;
}

// Drops the slot number, and with it the only sign (-1) that no player was found.
engine::Vector3 PlayerQueries::GetNearestPlayerPos(float x, float y) {
    int p = -1;
    return GetNearestPlayerPos(x, y, p);
}

// Takes the last match rather than the closest: each player inside the box overwrites found, so
// with slots 0 and 2 both inside the answer is 2 whatever their distances. GetActualNearestPlayer
// compares distances.
int PlayerQueries::GetNearestPlayer(float x, float y, float xRange, float yRange) {
    int found = -1;
    for (int p = 0; p < kSlots; ++p)
        if (Player* player = PresentPlayer(p)) {
            const engine::Vector3 pos = player->GetCharacterPosition();
            if (InBox(pos.x - x, pos.y - y, xRange, yRange)) found = p;
        }
    return found;
}

// Nearness here is dx + dy, not the straight line: offsets of 30 and 10 (sum 40) lose to 20 and 15
// (sum 35). Unlike InBox, a player exactly on the edge of the range is outside.
int PlayerQueries::GetActualNearestPlayer(float x, float y, float xRange, float yRange) {
    int found = -1;
    float best = std::numeric_limits<float>::infinity();
    for (int p = 0; p < kSlots; ++p)
        if (Player* player = PresentPlayer(p)) {
            const engine::Vector3 pos = player->GetCharacterPosition();
            const float dx = std::abs(pos.x - x), dy = std::abs(pos.y - y);
            if (dx < xRange && dy < yRange && dx + dy < best) {
                best = dx + dy;
                found = p;
            }
        }
    return found;
}

// The caller's currentNearest is both the player to beat and the result. Another player must be
// inside the box and strictly nearer by dx + dy: against a current sum of 40, a sum of 40 changes
// nothing and 39 takes over. False therefore means no change, not that nobody is near, and the
// current player is kept even after leaving the box.
bool PlayerQueries::GetNearestPlayer(float x, float y, float xRange, float yRange,
                                     int& currentNearest) {
    // With no current player present, this is the sum a newcomer has to stay below.
    float best = 1000.0f;
    if (currentNearest >= 0 && currentNearest < kSlots)
        if (Player* player = PresentPlayer(currentNearest)) {
            const engine::Vector3 pos = player->GetCharacterPosition();
            best = std::abs(pos.x - x) + std::abs(pos.y - y);
        }
    bool replaced = false;
    for (int p = 0; p < kSlots; ++p)
        if (Player* player = PresentPlayer(p)) {
            const engine::Vector3 pos = player->GetCharacterPosition();
            const float dx = std::abs(pos.x - x), dy = std::abs(pos.y - y);
            if (dx < xRange && dy < yRange && best > dx + dy) {
                currentNearest = p;
                best = dx + dy;
                replaced = true;
            }
        }
    return replaced;
}

bool PlayerQueries::IsAnotherPlayerNearby(int currentPlayerNum, float x, float y, float xRange,
                                          float yRange) {
    for (int p = 0; p < kSlots; ++p)
        if (Player* player = PresentPlayer(p); player && p != currentPlayerNum) {
            const engine::Vector3 pos = player->GetCharacterPosition();
            if (InBox(pos.x - x, pos.y - y, xRange, yRange)) return true;
        }
    return false;
}

// Asks for an enabled character as well, which the other overloads do not.
bool PlayerQueries::IsPlayerNearby(float x, float y, float xRange, float yRange) {
    for (int p = 0; p < kSlots; ++p)
        if (Player* player = PresentPlayer(p); player && player->character->enabled()) {
            const engine::Vector3 pos = player->GetCharacterPosition();
            if (InBox(pos.x - x, pos.y - y, xRange, yRange)) return true;
        }
    return false;
}

bool PlayerQueries::IsPlayerNearby(float x, float y, int xDirection, float xRange, float yRange) {
    for (int p = 0; p < kSlots; ++p)
        if (Player* player = PresentPlayer(p)) {
            const engine::Vector3 pos = player->GetCharacterPosition();
            if (xDirection != 0 && Sign(pos.x - x) != Sign(static_cast<float>(xDirection)))
                continue;
            if (InBox(pos.x - x, pos.y - y, xRange, yRange)) return true;
        }
    return false;
}

// The lowest slot inside the box wins, not the nearest player. The three outputs are written on
// success only.
bool PlayerQueries::IsPlayerNearby(float x, float y, float xRange, float yRange, float& playerX,
                                   float& playerY, int& seenPlayer) {
    for (int p = 0; p < kSlots; ++p)
        if (Player* player = PresentPlayer(p)) {
            const engine::Vector3 pos = player->GetCharacterPosition();
            if (!InBox(pos.x - x, pos.y - y, xRange, yRange)) continue;
            playerX = pos.x;
            playerY = pos.y;
            seenPlayer = p;
            return true;
        }
    return false;
}

bool PlayerQueries::IsPlayerNearby(float x, float y, int xDirection, float xRange, float yRange,
                                   int& seenPlayerNum) {
    // A player already seen is tried first, so the caller stays with that one while it qualifies,
    // even if a lower slot is in range too. Negative means nobody has been seen yet. This first
    // test refuses a stealthed hero; the loop below does not ask about stealth.
    if (seenPlayerNum >= 0) {
        // The per-slot overload rewrites its range argument on success, so it gets a copy and
        // xRange stays whole for the loop.
        float range = xRange, tx = 0.0f, ty = 0.0f;
        if (IsPlayerNearby(seenPlayerNum, x, y, xDirection, 0, range, yRange, tx, ty)) return true;
    }
    for (int p = 0; p < kSlots; ++p)
        if (Player* player = PresentPlayer(p)) {
            const engine::Vector3 pos = player->GetCharacterPosition();
            if (xDirection != 0 && Sign(pos.x - x) != Sign(static_cast<float>(xDirection)))
                continue;
            if (!InBox(pos.x - x, pos.y - y, xRange, yRange)) continue;
            seenPlayerNum = p;
            return true;
        }
    return false;
}

// Tests one slot and refuses a stealthed hero. On success xRange is replaced by the signed
// horizontal offset: x 100, target 70 and range 50 return true with xRange at -30. A caller that
// still needs its range must pass a copy. The vertical side is tested only when xDirection is not
// zero.
bool PlayerQueries::IsPlayerNearby(int playerNum, float x, float y, int xDirection, int yDirection,
                                   float& xRange, float yRange, float& targetX, float& targetY) {
    Player* player = HeroController::GetPlayer(playerNum);
    if (player == nullptr || !player->Exists() || !player->character ||
        player->character->IsInStealthMode())
        return false;
    const engine::Vector3 pos = player->GetCharacterPosition();
    // Written before the side and box tests, so the targets can change even when the answer is
    // false.
    targetX = pos.x;
    targetY = pos.y;
    const float dx = targetX - x;
    if (xDirection != 0) {
        if (Sign(dx) != Sign(static_cast<float>(xDirection))) return false;
        if (yDirection != 0 && Sign(targetY - y) != Sign(static_cast<float>(yDirection)))
            return false;
    }
    if (!InBox(dx, targetY - y, xRange, yRange)) return false;
    xRange = dx;
    return true;
}

// Picks among living players without asking about stealth. False leaves all outputs alone. If the
// chosen player has no character, the result is still true and playerNum is set, but the position
// keeps the caller's values.
bool PlayerQueries::GetRandomPlayerPos(float& xPos, float& yPos, int& playerNum) {
    const std::vector<int> living = LivingSlots();
    if (living.empty()) return false;
    playerNum =
        living[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(living.size())))];
    TestMarvadiAnim* hero = HeroController::GetPlayer(playerNum)->character.get();
    if (hero != nullptr) {
        xPos = hero->x;
        yPos = hero->y;
    }
    return true;
}

engine::Vector3 PlayerQueries::GetRandomPlayerPos() {
    float x = 0.0f, y = 0.0f;
    int p = -1;
    if (!GetRandomPlayerPos(x, y, p)) return {};
    return {x, y, 0.0f};
}

int PlayerQueries::GetRandomPlayerPlaying() {
    const std::vector<int> living = LivingSlots();
    if (living.empty()) return -1;
    return living[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(living.size())))];
}

namespace {
// A player without a hero is on neither side, even for direction 0, which otherwise accepts both.
bool IsThisWay(Player& player, float x, int xDirection) {
    TestMarvadiAnim* hero = player.character.get();
    if (hero == nullptr) return false;
    return xDirection == 0 ||
           Sign(player.GetCharacterPosition().x - x) == Sign(static_cast<float>(xDirection));
}
}  // namespace

// The height is left unnamed because only the horizontal side counts.
bool PlayerQueries::IsPlayerThisWay(int playerNum, float x, float, int xDirection) {
    if (playerNum < 0 || playerNum >= kSlots) return false;
    Player* player = HeroController::GetPlayer(playerNum);
    return player != nullptr && IsThisWay(*player, x, xDirection);
}

bool PlayerQueries::IsPlayerThisWay(float x, float y, int xDirection) {
    for (int p = 0; p < kSlots; ++p)
        if (IsPlayerThisWay(p, x, y, xDirection)) return true;
    return false;
}

bool PlayerQueries::IsPlayerThisWay(float x, float y, int xDirection, int& seenPlayerNum) {
    // Compared with squared distances, so it reaches about 316 units (316 * 316 is 99856); a
    // player farther away is not reported.
    float best = 100000.0f;
    int seen = -1;
    for (int p = 0; p < kSlots; ++p) {
        if (!IsPlayerThisWay(p, x, y, xDirection)) continue;
        // For a dead or stealthed hero z is -1000, which alone adds 1000000 to the square below
        // and so exceeds the starting best. While a hologram stands, the distance is measured to
        // it, although the side was judged from the player's own position.
        const engine::Vector3 pos = GetPlayerPos(p);
        const float dx = pos.x - x, dy = pos.y - y, dz = pos.z;
        const float d = dx * dx + dy * dy + dz * dz;
        if (d < best) {
            best = d;
            seen = p;
        }
    }
    if (seen < 0) return false;
    seenPlayerNum = seen;
    return true;
}

bool PlayerQueries::CanSeePlayer(float x, float y, int xDirection, int yDirection, float xRange,
                                 float yRange, int& seenPlayerNum) {
    // R is a working copy that IsPlayerNearby rewrites on a hit; the box for the minions keeps
    // using the untouched xRange.
    float R = xRange, best = std::numeric_limits<float>::infinity(), tx = 0.0f, ty = 0.0f;
    int seen = -1;
    // The test point sits 5 units behind the viewer, so a player just behind still counts as
    // ahead: at x 100 facing right it is 95, and a player at 97 passes. The ray below still starts
    // at the real x.
    const float px = x - 5.0f * static_cast<float>(xDirection), py = y + 10.0f;
    const engine::Vector3 eye{x, y + 6.0f, 0.0f};
    for (int p = 0; p < kSlots; ++p) {
        if (IsPlayerNearby(p, px, py, xDirection, yDirection, R, yRange, tx, ty)) {
            const engine::Vector3 aim{tx, ty + 6.0f, 0.0f};
            if (Blocked(eye, aim, Distance(eye, aim) - 6.0f)) continue;
            if (best > R) {
                best = R;
                seen = p;
            }
        }
        // The units fighting on the player's side give it away too.
        Player* player = HeroController::GetPlayer(p);
        if (player == nullptr || std::abs(tx - x) > xRange) continue;
        LookAtMinions(*player, p, x, y, xDirection, yDirection, xRange, yRange, R, best, seen);
    }
    // When nobody is seen, the caller's seenPlayerNum keeps its old value.
    if (seen < 0) return false;
    seenPlayerNum = seen;
    return true;
}

// Looks both ways, so the test point needs no shift backwards and both directions go in as 0.
bool PlayerQueries::CanSeePlayer(float x, float y, float xRange, float yRange, int& seenPlayerNum) {
    float R = xRange, best = std::numeric_limits<float>::infinity(), tx = 0.0f, ty = 0.0f;
    int seen = -1;
    const engine::Vector3 eye{x, y + 6.0f, 0.0f};
    for (int p = 0; p < kSlots; ++p) {
        if (IsPlayerNearby(p, x, y + 10.0f, 0, 0, R, yRange, tx, ty)) {
            const engine::Vector3 aim{tx, ty + 6.0f, 0.0f};
            // A target closer than 7 units still gets a ray of length 1 (a distance of 4 would
            // give -2), where the directional overload treats 6 or less as clear. The ray also
            // stops at 1000 units.
            const float length = std::clamp(Distance(eye, aim) - 6.0f, 1.0f, 1000.0f);
            if (Blocked(eye, aim, length)) continue;
            if (best > R) {
                best = R;
                seen = p;
            }
        }
        Player* player = HeroController::GetPlayer(p);
        if (player == nullptr) continue;
        LookAtMinions(*player, p, x, y, 0, 0, xRange, yRange, R, best, seen);
    }
    if (seen < 0) return false;
    seenPlayerNum = seen;
    return true;
}

// Tests the line of sight alone, with no range, side or stealth check. The ray starts at the given
// point itself, not 6 above it as in the other overloads, so the caller supplies the eye height.
bool PlayerQueries::CanSeePlayer(int lookForPlayerNum, float x, float y) {
    if (!HeroController::IsPlaying(lookForPlayerNum)) return false;
    Player* player = HeroController::GetPlayer(lookForPlayerNum);
    if (player == nullptr || !player->Exists()) return false;
    const engine::Vector3 from{x, y, 0.0f};
    const engine::Vector3 aim = GetPlayerPosition(lookForPlayerNum) + engine::Vector3{0, 6, 0};
    return !Blocked(from, aim, Distance(from, aim) - 6.0f);
}
