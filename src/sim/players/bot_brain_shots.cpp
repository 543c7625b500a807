#include "players/bot_brain_shots.hpp"

#include <algorithm>
#include <cmath>

#include "map/map.hpp"
#include "projectiles/projectile.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"

namespace {
// A shot hits a unit whose box, lifted this far over the unit's middle, holds
// the shot's middle give or take its size across and half its size up.
constexpr float kBoxLift = 4.0f;
// Time lost between the bot's decision and the hero's feet leaving the ground.
constexpr float kCoverMargin = 0.05f;

// How far over the feet the hero's box reaches, up and down, for a shot of `size`.
float Bottom(const TestMarvadiAnim& hero, float size) {
    return hero.height / 2.0f + kBoxLift - hero.height - size / 2.0f;
}
float Top(const TestMarvadiAnim& hero, float size) {
    return hero.height / 2.0f + kBoxLift + hero.height + size / 2.0f;
}
}  // namespace

std::optional<ShotComing> BotShots::Coming(const TestMarvadiAnim& hero) {
    std::optional<ShotComing> best;
    for (const engine::Ref<Projectile>& ref : Map::State().projectiles.Entries()) {
        const Projectile* shot = ref.get();
        if (shot == nullptr || shot->damage <= 0 || !shot->gameObject().activeInHierarchy())
            continue;
        if (shot->firedBy.get() == static_cast<const engine::Behaviour*>(&hero) ||
            !GameModeController::DoesPlayerNumDamage(shot->playerNum, hero.playerNum()))
            continue;
        // Flying at the hero, more across than up or down (a shot falling from
        // above is no shot to jump).
        const float dx = hero.x - shot->x;
        if (shot->xI == 0.0f || (dx > 0.0f) != (shot->xI > 0.0f) ||
            2.0f * std::abs(shot->yI) > std::abs(shot->xI))
            continue;
        const float speed = std::abs(shot->xI);
        const float reach = hero.width + shot->projectileSize;
        const float arrival = std::max(0.0f, (std::abs(dx) - reach) / speed);
        if (arrival > kWarning || (best && arrival >= best->arrival)) continue;
        const float height = shot->y + shot->yI * arrival - hero.y;
        if (height <= Bottom(hero, shot->projectileSize) ||
            height >= Top(hero, shot->projectileSize))
            continue;
        // Seen along a clear line: the ground between stops it first.
        const float length = std::abs(dx) - hero.width;
        if (length > 0.0f) {
            const float norm = std::hypot(shot->xI, shot->yI);
            const engine::Vector3 dir{shot->xI / norm, shot->yI / norm, 0.0f};
            if (Map::Collision()
                    .Raycast({shot->x, shot->y, 0.0f}, dir, length, Map::State().groundLayer)
                    .has_value())
                continue;
        }
        best = ShotComing{arrival, (std::abs(dx) + reach) / speed, height, dx > 0.0f ? -1 : 1,
                          shot->projectileSize};
    }
    return best;
}

float BotShots::RiseToClear(const TestMarvadiAnim& hero, const ShotComing& shot) {
    return shot.height - Bottom(hero, shot.size);
}

float BotShots::LiftTime(const TestMarvadiAnim& hero, float rise) {
    if (rise <= 0.0f) return 0.0f;
    const float v = hero.jumpForce(), g = TestMarvadiAnim::GRAVITY;
    const float left = v * v - 2.0f * g * rise;
    return left < 0.0f ? -1.0f : (v - std::sqrt(left)) / g;
}

std::optional<float> BotShots::Cover(const TestMarvadiAnim& hero, const ShotComing& shot) {
    const float away = static_cast<float>(-shot.from);
    // Just behind his feet, then a cell behind him.
    for (const float probe : {hero.feetWidth + 2.0f, 16.0f}) {
        const float x = hero.x + away * probe;
        // The way back is open at the hero's height; floor there on his own
        // level leaves the edge further back.
        if (Map::IsBlockSolid(x, hero.y + 8.0f)) return std::nullopt;
        if (Map::IsBlockSolid(x, hero.y - 8.0f)) continue;
        int depth = 0;
        for (int d = 1; d <= kCoverDepth && depth == 0; ++d)
            if (Map::IsBlockSolid(x, hero.y - 8.0f - 16.0f * static_cast<float>(d))) depth = d;
        // A pit is no cover; down there the shot must pass over his head.
        const float drop = 16.0f * static_cast<float>(depth);
        if (depth == 0 || shot.height + drop < Top(hero, shot.size)) return std::nullopt;
        // He drops once his feet are past the edge of that column. From where
        // he stands he starts at 25 a second, and gains at least twice his
        // run speed a second.
        const float middle = 16.0f * static_cast<float>(Map::GetCollumn(x));
        const float edge = middle - 8.0f * away;
        const float way = std::max(0.0f, (edge - hero.x) * away + hero.feetWidth);
        const float start = std::max(25.0f, hero.xI * away), gain = 2.0f * hero.speed;
        const float walk = (std::sqrt(start * start + 2.0f * gain * way) - start) / gain;
        const float time = walk + std::sqrt(2.0f * drop / TestMarvadiAnim::GRAVITY) + kCoverMargin;
        if (shot.arrival < time) return std::nullopt;
        return middle;
    }
    return std::nullopt;
}
