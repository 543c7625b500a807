#include "players/bot_brain_danger.hpp"

#include <algorithm>
#include <cmath>

#include "enemies/mook_hell_big_guy.hpp"
#include "enemies/mook_suicide.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "projectiles/fireball.hpp"
#include "projectiles/flame_wall_explosion.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/rockets/rocket_seeking.hpp"
#include "rules/game_mode_controller.hpp"

namespace {
// A hero is about this far from his middle to his side.
constexpr float kHeroHalfWidth = 8.0f;
// Time to get out of the way: a hero runs a little over a cell in a tenth of a second.
constexpr float kMargin = 16.0f;
// In the explosion run the world blows up along the camera's trailing edge: the
// blasts go off a cell inside it and reach a little further.
constexpr float kRunEdgeReach = 80.0f;

bool Within(const BotDanger& d, float x, float y) {
    return std::hypot(d.x - x, d.y - y) < d.reach;
}

void Consider(std::optional<BotDanger>& best, const BotDanger& d, float x, float y) {
    if (!Within(d, x, y)) return;
    if (!best || std::hypot(d.x - x, d.y - y) < std::hypot(best->x - x, best->y - y)) best = d;
}
}  // namespace

std::optional<BotDanger> BotDangers::Nearest(float x, float y) {
    std::optional<BotDanger> best;
    const MapState& s = Map::State();
    for (const engine::Ref<Unit>& ref : s.units.Entries()) {
        // A downed suicide soldier flashes for a moment, then blows up. The
        // standing units (nearly all) take no type test.
        const Unit* unit = ref.get();
        if (unit == nullptr || unit->health >= 1) continue;
        const auto* bomber = engine::detail::ComponentAs<MookSuicide>(const_cast<Unit*>(unit));
        if (bomber == nullptr || bomber->exploded) continue;
        Consider(best, {bomber->x, bomber->y, bomber->range + kHeroHalfWidth + kMargin}, x, y);
    }
    for (const engine::Ref<Grenade>& ref : s.grenades.Entries()) {
        const Grenade* g = ref.get();
        if (g == nullptr || g->playerNum >= 0 || !g->gameObject().activeInHierarchy()) continue;
        // A thing that only breaks (a coconut, a bag of rubbish) has no blast to flee.
        if (g->damage <= 0 && g->range <= 0.0f) continue;
        Consider(best, {g->x, g->y, g->range + kHeroHalfWidth + kMargin}, x, y);
    }
    // An enemy's homing rocket that hunts a hero follows him wherever he
    // stands; a rocket that goes straight on (no hero to hunt) is left alone.
    for (const engine::Ref<Projectile>& ref : s.projectiles.Entries()) {
        const auto* rocket = engine::detail::ComponentAs<RocketSeeking>(ref.get());
        if (rocket == nullptr || rocket->playerNum >= 0 || rocket->targettingPlayerNum < 0 ||
            !rocket->gameObject().activeInHierarchy())
            continue;
        Consider(best, {rocket->x, rocket->y, BotDangers::RocketReach(rocket->range)}, x, y);
    }
    // A fireball falling from the burning sky lands where its cross shows,
    // straight below it: the bot keeps out from under it. The ball starts far
    // above the map's top, where it is on no list of the map's projectiles, so
    // the balls are looked for themselves, once there are any.
    if (LiveCount<FireballBombardment>::AnyAlive()) {
        for (const FireballBombardment* ball :
             engine::Engine::Current().FindObjectsOfType<FireballBombardment>()) {
            if (ball->playerNum >= 0 || !ball->gameObject().activeInHierarchy() ||
                ball->y < y - 8.0f)
                continue;
            Consider(best, {ball->x, y, BotDangers::kFireballReach}, x, y);
        }
    }
    // The explosion run's blasts, along the left edge of a camera scrolling right.
    if (GameModeController::GetGameMode() == GameMode::ExplosionRun) {
        const CameraFollowMode mode = CameraFeedback::Get().FollowMode();
        if (mode == CameraFollowMode::Horizontal || mode == CameraFollowMode::ForcedHorizontal)
            Consider(best, {CameraFeedback::Get().MinX(), y, kRunEdgeReach}, x, y);
    }
    return best;
}

int BotDangers::WayOut(const BotDanger& danger, float x) {
    return danger.x > x ? -1 : 1;
}

std::optional<FlameFront> BotDangers::FlameWallComing(float x, float y) {
    // Walls are only looked for near a demon who rolls them (his last one may
    // still be rolling after his death). With no demon at all, no unit is one.
    if (!LiveCount<MookHellBigGuy>::AnyAlive()) return std::nullopt;
    bool demonNear = false;
    for (const engine::Ref<Unit>& ref : Map::State().units.Entries()) {
        Unit* unit = ref.get();
        if (unit != nullptr && std::abs(unit->x - x) < 2.0f * kFlameWallReach &&
            engine::detail::ComponentAs<MookHellBigGuy>(unit) != nullptr) {
            demonNear = true;
            break;
        }
    }
    if (!demonNear) return std::nullopt;
    const int collumn = Map::GetCollumn(x), row = Map::GetRow(y);
    std::optional<FlameFront> best;
    for (const FlameWallExplosion* wall :
         engine::Engine::Current().FindObjectsOfType<FlameWallExplosion>()) {
        if (wall->activeGridPoints.empty()) continue;
        const int dir = wall->forceDirection == DirectionEnum::Right  ? 1
                        : wall->forceDirection == DirectionEnum::Left ? -1
                                                                      : 0;
        if (dir == 0) continue;
        // Standing on the band or a little below it (a hero is over a cell tall).
        if (row < wall->minGridRows - 1 || row >= wall->maxGridRows) continue;
        int front = wall->activeGridPoints.front().collumn;
        for (const FlameWallExplosion::Point& p : wall->activeGridPoints)
            front = dir > 0 ? std::max(front, p.collumn) : std::min(front, p.collumn);
        const int ahead = (collumn - front) * dir;
        if (ahead < 0) continue;
        // Three flames a column: what is left reaches that many columns more.
        if (ahead > wall->explosionsRemaining / 3 + 1) continue;
        if (collumn < wall->minGridCollumns || collumn >= wall->maxGridCollumns) continue;
        const float arrival =
            std::max(0.0f, wall->frameRate - wall->counter) + wall->frameRate * (ahead - 1);
        if (!best || arrival < best->arrival) best = FlameFront{std::max(0.0f, arrival), dir};
    }
    return best;
}
