/*
 * Turns one downward ray at the start into a timed blast at the ground. Start finds the hit, keeps
 * it in strikeX and strikeY, and stretches and centres the sprite between that point and the spawn
 * height. RunLife then counts strikeTime down beside the base life and sets off the effect,
 * terrain damage, unit damage and burning at the kept point.
 */
#include "projectiles/lightning_strike.hpp"

#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "units/unit_blasts.hpp"

KAVOX_REGISTER(LightningStrike) {}

void LightningStrike::Start() {
    Projectile::Start();
    SetXY(transform());
    if (engine::Transform* art = transform().Find("Sprite")) {
        sprite = &art->gameObject();
        const engine::Vector3 s = art->localScale();
        spriteWidth = 16.0f * s.x;
        spriteHeighht = 16.0f * s.y;
    }
    auto hit = Map::Collision().Raycast({x, y, 0.0f}, {0.0f, -1.0f, 0.0f}, 10000.0f,
                                        Map::State().groundLayer);
    if (!hit) {
        DestroyShot();
        return;
    }
    strikeX = hit->point.x;
    strikeY = hit->point.y;
    const float height = y - strikeY;
    spriteHeighht = height;
    if (engine::GameObject* art = sprite.get()) {
        const engine::Vector3 s = art->transform().localScale();
        // The art counts as 16 units tall at scale 1, so a drop of 160 gives a vertical scale of
        // 10.
        art->transform().SetLocalScale({s.x, height / 16.0f, s.z});
    }
    // The object moves to the middle of the bolt: a spawn at 200 over ground at 40 puts it at 120.
    // From here y is no longer the ground or the spawn height, so the blast must use strikeY.
    transform().SetPosition({strikeX, strikeY + height * 0.5f, 0.0f});
    SetXY(transform());
}

void LightningStrike::RunLife() {
    Projectile::RunLife();
    // This makes the strike happen once: the frame that brings strikeTime to zero or below passes
    // through, and later frames stop here.
    if (strikeTime <= 0.0f) return;
    strikeTime -= t;
    if (strikeTime > 0.0f) return;
    struck_ = true;
    EffectFeedback::Get().Explosion(strikeX, strikeY, 8.0f, 8.0f, 100.0f, 1.0f, 100.0f, 0.5f, 0.7f,
                                    false);
    MapController::DamageGround(this, 10, DamageType::Explosion, explosionRange, strikeX, strikeY,
                                {}, false);
    MapUnitBlasts::ExplodeUnits(this, 9, DamageType::Explosion, explosionRange, explosionRange,
                                strikeX, strikeY, 120.0f, 300.0f, playerNum, false, false, true);
    MapController::BurnUnitsAround_NotNetworked(this, 5, 1, 1.35f * explosionRange, strikeX,
                                                strikeY, true, true);
}
