#include "players/bot_brain_danger.hpp"

#include <cmath>

#include "enemies/mook_suicide.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "projectiles/grenades/grenade.hpp"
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
        const auto* bomber = dynamic_cast<const MookSuicide*>(unit);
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
