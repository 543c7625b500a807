#include "objects/exploding_world.hpp"

#include <algorithm>

#include "core/random/effects_random.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "players/hero_controller.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(ExplodingWorld) {}

void ExplodingWorld::Start() {
    explosionCounter = -delay;
    explosionInterval = 1.0f / static_cast<float>(explosionCount);
    worldScreenWidth = CameraFeedback::Get().WorldScreenWidth();
    if (worldScreenWidth < 50.0f) worldScreenWidth = 400.0f;
}

void ExplodingWorld::Update() {
    if (GameModeController::GetGameMode() != GameMode::ExplosionRun || Map::State().isEditing ||
        GameModeController::IsLevelFinished() || !HeroController::HaveAllPlayersJoined())
        return;
    t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    if (HeroController::isCountdownFinished()) explosionCounter += t;
    if (explosionCounter <= explosionInterval) return;
    // The next comes after a random part of an interval.
    explosionCounter -= explosionInterval * EffectsRandom::value();
    switch (CameraFeedback::Get().FollowMode()) {
        case CameraFollowMode::Horizontal:
        case CameraFollowMode::ForcedHorizontal:
            RiseAlongTheLeftEdge();
            break;
        case CameraFollowMode::Vertical:
        case CameraFollowMode::ForcedVertical:
            RunAlongAnEdge(false);
            break;
        case CameraFollowMode::ForcedDescent:
            RunAlongAnEdge(true);
            break;
        default:
            break;
    }
}

void ExplodingWorld::RiseAlongTheLeftEdge() {
    const float minX = CameraFeedback::Get().MinX(), minY = CameraFeedback::Get().MinY();
    const float h = CameraFeedback::Get().MaxY() - minY + 48.0f;
    worldScreenHeight = h;
    const float n = static_cast<float>(explosionCount);
    // Up one edge and down the next.
    const int k = explosionIndex % explosionCount + (count % 2 == 0 ? 1 : -1);
    MakeEffects(minX + 16.0f,
                minY + h * static_cast<float>(k) / n + EffectsRandom::value() * h / n);
    PlayDeathSound();
    const float cameraY = CameraFeedback::Get().FollowPos().y;
    MapUnitEffects::PanicUnits(minX - 170.0f, cameraY, 256.0f, h, 1, 100.0f, false);
    MapUnitHits::HitUnits(this, nullptr, -100, 2, DamageType::Crush, 256.0f, h, minX - 256.0f,
                          cameraY, 0.0f, 300.0f, true, true, true, true);
    CameraFeedback::Get().Shake(0.15f, CameraFeedback::Get().FollowPos());
    ++explosionIndex;
    ++count;
}

void ExplodingWorld::RunAlongAnEdge(bool top) {
    const float minX = CameraFeedback::Get().MinX();
    const float w = CameraFeedback::Get().MaxX() - minX;
    worldScreenWidth = w;
    const float n = static_cast<float>(explosionCount);
    const float x = minX + static_cast<float>(explosionIndex % explosionCount) * w / n +
                    EffectsRandom::value() * w / n;
    const float cameraX = CameraFeedback::Get().FollowPos().x;
    if (top) {
        const float maxY = CameraFeedback::Get().MaxY();
        MakeEffects(x, maxY + 24.0f);
        MapUnitHits::HitUnits(this, nullptr, -1, 2, DamageType::Crush, w / 2.0f, 200.0f, cameraX,
                              maxY + 232.0f, 0.0f, -100.0f, true, true, true, true);
    } else {
        const float minY = CameraFeedback::Get().MinY();
        MakeEffects(x, minY);
        MapUnitHits::HitUnits(this, nullptr, -1, 2, DamageType::Crush, w / 2.0f, 200.0f, cameraX,
                              minY - 215.0f, 0.0f, 385.0f, true, true, true, true);
    }
    PlayDeathSound();
    CameraFeedback::Get().Shake(0.15f, transform().position());
    ++explosionIndex;
}

bool ExplodingWorld::MakeEffects(float x, float y) {
    if (!gameObject().engine().FindService<MapCollision>() ||
        Map::Collision().OverlapSphere({x, y, 0.0f}, 24.0f, ~0).empty())
        return false;
    ++explosionsMade;
    EffectFeedback::Get().ShaderExplosion(ExplosionSize::Large, {x, y + 10.0f, 0.0f},
                                          EffectsRandom::value() * 0.2f);
    Map::DisturbWildLife(x, y, 120.0f, -1);
    MapController::DamageGround(this, 12, DamageType::Explosion, 45.0f, x, y);
    MapUnitBlasts::BurnUnitsAround_Local(this, -1, 1, 90.0f, x, y, true, true);
    MapUnitBlasts::ExplodeUnits(this, 12, DamageType::Explosion, 50.0f, 50.0f, x, y - 6.0f, 200.0f,
                                300.0f, -1, false, false, true);
    return true;
}

void ExplodingWorld::PlayDeathSound() {
    EffectFeedback::Get().PlaySound("explosion_big", 0.2f, transform().position(), 1.0f);
}
