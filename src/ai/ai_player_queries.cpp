/*
 * Answers an enemy's questions about the heroes by walking the level's unit list afresh on each
 * call. The queries share one filter, EachHero, which also leaves out heroes in stealth, so such a
 * hero is missing even from a plain position lookup. A query writes its result only when a hero
 * passes its tests; otherwise the caller's variables stay as they were.
 */
#include "ai/ai_player_queries.hpp"

#include <cmath>

#include "map/map.hpp"
#include "units/unit.hpp"
#include "units/unit_searches.hpp"

namespace ai_player_queries {

namespace {

// Every living hero of a player slot, in the registry's order.
template <class F>
void EachHero(F&& f) {
    auto& units = Map::State().units;
    if (!units.Exists()) return;
    for (std::size_t i = 0; i < units.Count(); ++i) {
        Unit* u = units[i].get();
        if (u == nullptr || u->health <= 0 || !Map::IsPlayerSlot(u->playerNum())) continue;
        if (u->IsInStealthMode()) continue;
        f(*u);
    }
}

}  // namespace

bool CanSeePlayer(float x, float y, int direction, int rangeX, int rangeY, SeenPlayer& seen) {
    float best = static_cast<float>(rangeX);
    bool found = false;
    EachHero([&](Unit& u) {
        const float dx = u.x - x;
        // Only the sign of `direction` counts, and 0 looks both ways. A hero at exactly the same x
        // counts as being on the left.
        if (direction != 0 && (dx > 0.0f ? 1 : -1) != (direction > 0 ? 1 : -1)) return;
        // `best` starts at the range and shrinks with each hit, so one test serves as both range
        // limit and nearest-so-far. A hero at exactly rangeX is out, and of two equally near the
        // first is kept.
        if (!(std::abs(dx) < best)) return;
        const float aim = MapUnitSearches::AimHeight(u);
        if (!(std::abs(aim - y) < static_cast<float>(rangeY))) return;
        if (!MapUnitSearches::CanSeePosition(x, y + 8.0f, u.x, aim)) return;
        best = std::abs(dx);
        seen = {u.playerNum(), u.x, u.y};
        found = true;
    });
    return found;
}

bool GetNearestPlayer(float x, float y, float rangeX, float rangeY, SeenPlayer& seen) {
    float best = rangeX;
    bool found = false;
    EachHero([&](Unit& u) {
        const float dx = std::abs(u.x - x);
        if (!(dx < best) || !(std::abs(u.y - y) < rangeY)) return;
        best = dx;
        seen = {u.playerNum(), u.x, u.y};
        found = true;
    });
    return found;
}

bool IsPlayerNearby(float x, float y, float rangeX, float rangeY) {
    SeenPlayer ignored;
    return GetNearestPlayer(x, y, rangeX, rangeY, ignored);
}

bool PlayerPosition(int playerNum, float& x, float& y) {
    bool found = false;
    EachHero([&](Unit& u) {
        if (found || u.playerNum() != playerNum) return;
        x = u.x;
        y = u.y;
        found = true;
    });
    return found;
}

}  // namespace ai_player_queries
