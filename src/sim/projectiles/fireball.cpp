/*
 * Flies, collides and ends two burning shots and builds the templates they spawn from. HitWalls
 * and HitUnits do the damage of contact; when a contact or the end of `life` finishes the shot,
 * MakeEffects is called before DestroyShot, and OnDestroy makes the effects itself if
 * `hasMadeEffects` is still false. The blast and the fire are in CreateEffects. The bombardment's
 * ball replaces the frame step with its own, moving first and then running its line, where `lineM`
 * is the line's length while it grows and its opacity while it fades.
 */
#include "projectiles/fireball.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/mesh.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/rockets/rocket_bombardment.hpp"
#include "terrain/theme_templates.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

// ---- the fireball ----

void FireBall::Awake() {
    Projectile::Awake();
    // Set after the base Awake, so nothing done there can overwrite the narrower mask.
    if (!hitLargeObjects) groundLayer = engine::LayerMask::GetMask({"Ground"});
}

void FireBall::CheckSpawnPoint() {
    // A ball that only meets the ground proper makes no checks where it spawns
    // (and is not among the live shots).
    if (hitLargeObjects) Projectile::CheckSpawnPoint();
}

// Uses the same test as flight, so a ball that starts in contact with terrain damages it and
// spends one of `wallsToCrush`. False means the ball ended there.
bool FireBall::CheckWallsAtSpawnPoint() {
    return HitWalls();
}

void FireBall::Update() {
    Projectile::Update();
    // The base step may have ended the shot; nothing below should move or turn it then.
    if (gameObject().IsDestroyRequested()) return;
    dropAfterTime -= t;
    if (dropAfterTime > 0.0f) return;
    // Drag and gravity for this frame. With t = 0.02 the factor is 0.99, so a level flight of xI =
    // 100, yI = 0 becomes 99 and -3.96. The heading has changed, so the rotation is set again.
    const float f = 1.0f - 0.5f * t;
    xI *= f;
    yI = (yI - 200.0f * t) * f;
    SetRotation();
}

void FireBall::RunProjectile(float t_) {
    Projectile::RunProjectile(t_);
    flameCounter += t_;
    if (flameCounter <= flameRate) return;
    // Subtracting the rate, rather than zeroing, carries the rest over: a step of 0.02 leaves
    // about 0.0033 towards the next flame. One call makes one flame at most.
    flameCounter -= flameRate;
    // The trail's flames are only seen: each peer draws them from its own stream.
    const engine::Vector2 v = EffectsRandom::insideUnitCircle();
    EffectFeedback::Get().GrenadeFlame(1 + EffectsRandom::Range(0, 3), x + 0.005f * v.x,
                                       y + 0.005f * v.y, 0.0f, {5.0f * v.x, 5.0f * v.y, 0.0f});
}

// Returns true while the ball may fly on, whether it touched nothing or has contacts left, and
// false once it has exploded.
bool FireBall::HitWalls() {
    const float s = projectileSize;
    const float v = std::sqrt(xI * xI + yI * yI);
    // A ball at rest has no direction to divide out, so the side it faces stands in. The sphere
    // sits one size behind the centre: with size 6 and flying right, it covers x - 10.8 to x -
    // 1.2.
    const float dx = v > 0.0f ? xI / v : Sigma(), dy = v > 0.0f ? yI / v : 0.0f;
    const int mask = hitLargeObjects ? groundLayer : Map::State().groundLayerStrict;
    bool contact = false;
    // Everything round the ball's rear takes its damage.
    for (engine::GameObject* go :
         Map::Collision().OverlapSphere({x - dx * s, y - dy * s, 0.0f}, 0.8f * s, mask)) {
        ProjectileApplyDamageToBlock(go, damageInternal, damageType, xI, yI);
        hasHit = true;
        contact = true;
    }
    if (!contact) return true;
    // One frame of contact costs one, however many blocks it touches.
    const int before = wallsToCrush--;
    // `before` is the count ahead of the decrement. Starting from 8, the first seven contacts let
    // the ball go on and the eighth ends it.
    if (before <= 1) {
        MakeEffects(true, x, y, true, raycastHit.normal, raycastHit.point);
        DestroyShot();
        hasHit = true;
        return false;
    }
    // The loop marked a hit for each block. Clearing it leaves a ball that bores on unmarked; the
    // contact that ends it keeps the mark.
    hasHit = false;
    return true;
}

void FireBall::HitUnits() {
    const float s = projectileSize;
    bool hit;
    // A reversed ball passes itself as the source and tests through HitLivingUnits; otherwise the
    // firer is the source.
    if (reversing)
        hit = MapUnitHits::HitLivingUnits(this, playerNum, damageInternal, damageType, s, s, x, y,
                                          xI, yI, false, false, true, false);
    else
        hit = MapUnitHits::HitUnits(firedBy.get(), firedBy.get(), playerNum, damageInternal,
                                    damageType, s, s, x, y, xI, yI, false, false, true, true);
    // One successful hit ends the ball, however many wall contacts it has left.
    if (!hit) return;
    MakeEffects(false, x, y, false, {}, {});
    DestroyShot();
    hasHit = true;
}

void FireBall::CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                             engine::Vector3 hitNormal, engine::Vector3 hitPoint) {
    // The blast is centred on the ball's own x and y, not on the passed position or ray hit, which
    // matter just to the plain effects below. By default the fire reaches 41 units and the blast
    // 32, so it burns 9 units beyond the blast.
    if (explodeAtDeath) {
        EffectFeedback::Get().Explosion(x, y, 8.0f, 8.0f, 100.0f, 1.0f, 100.0f, 0.5f, 0.7f, false);
        MapController::DamageGround(firedBy.get(), groundDamage, damageType, explosionRange, x, y);
        MapUnitBlasts::ExplodeUnits(this, 9, damageType, explosionRange, explosionRange, x, y,
                                    120.0f, 300.0f, playerNum, false, false, true);
    } else {
        Projectile::CreateEffects(particles, x_, y_, useRayCast, hitNormal, hitPoint);
    }
    // The fire: decided by the ball's seeded stream, which every peer's copy
    // shares, so the peers burn alike; each burns its own copy of the ground.
    if (burnAround && random->value() <= burnAroundChance) {
        MapController::BurnUnitsAround_NotNetworked(this, 5, 1, burnRange, x, y, true, true);
        MapController::BurnGround_Local(burnRange, x, y, groundLayer);
    }
}

void FireBall::OnDestroy() {
    // Whatever removes a ball makes it explode, unless the level itself is going.
    if (!hasMadeEffects && !engine::Engine::Current().IsSceneLoading() && Map::Instance())
        MakeEffects(false, x, y, false, {}, {});
    Projectile::OnDestroy();
}

// ---- the bombardment's fireball ----

void FireballBombardment::Fire(float newX, float newY, float xI_, float yI_, float zOffset_,
                               int playerNum_, engine::Behaviour* firedBy_) {
    FireBall::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    lineOrigin = {newX, newY, lineZ};
    // The second point starts a thousandth of the velocity away, so the line has a direction but
    // hardly any length: 0.2 units at a speed of 200.
    if (line) line->SetPositions({lineOrigin, {newX + 0.001f * xI_, newY + 0.001f * yI_, 0.0f}});
    const engine::Vector3 d{xI_, yI_, 0.0f};
    // A ball fired without speed gets a zero direction, which RunLine checks before it casts any
    // ray.
    lineDirectionNorm = d.sqrMagnitude() > 0.0f ? d.normalized() : engine::Vector3{};
    lineDirection = lineDirectionNorm * 1000.0f;
    if (cross) cross->gameObject().SetActive(false);
}

void FireballBombardment::SetPosition() {
    transform().SetPosition({x, y, z + zOffset});
}

// Stands in for the inherited Update without calling it, so `t` must be set here and the
// `dropAfterTime` fall does not apply. The clamp limits a long frame to three steps of 0.0334; the
// ball then lags instead of jumping further.
void FireballBombardment::Update() {
    const float t3 = std::clamp(engine::Time::deltaTime() * 0.33f, 0.0f, 0.0334f);
    t = t3;
    // Each step can end the ball, so the loop checks before taking the next one.
    for (int i = 0; i < 3 && !gameObject().IsDestroyRequested(); ++i) RunProjectile(t3);
    if (gameObject().IsDestroyRequested()) return;
    life -= 3.0f * t3;
    if (life <= 0.0f) {
        MakeEffects(false, x, y, false, {}, {});
        DestroyShot();
        return;
    }
    RunLine(t3);
    if (accelerationSpeed > 0.0f) {
        const float s = std::sqrt(xI * xI + yI * yI);
        if (s > 0.0f) {
            // Both components are scaled alike, which keeps the direction. At (30, -40) the speed
            // is 50; an acceleration of 100 over 0.01 makes it 51, so k = 1.02 and the velocity
            // (30.6, -40.8). The test above avoids dividing by zero.
            const float k = (s + accelerationSpeed * t3) / s;
            SetSpeed(xI * k, yI * k);
        }
    }
}

void FireballBombardment::RunLine(float t_) {
    const auto ray = [this](engine::Vector3 from, float length) {
        return Map::Collision().Raycast({from.x, from.y, 0.0f}, lineDirectionNorm, length,
                                        groundLayer);
    };
    if (runningLine) {
        // Growth uses one sub-step's time per frame. At 60 frames a second that is 0.0055, so at
        // speed 2 the line gains 0.011, or 11 units.
        lineM += t_ * lineGrowSpeed;
        engine::Vector3 e = lineDirection * lineM;
        e.z = lineZ;
        if (line && line->positionCount() >= 2) line->SetPosition(1, lineOrigin + e);
        // A line that has met no ground within 1500 units stops growing and starts to fade from 1.
        if (lineM > 1.5f) {
            runningLine = false;
            lineM = 1.0f;
        }
        // Measured in the plane, because e.z holds the drawing depth and not distance.
        const float length = std::sqrt(e.x * e.x + e.y * e.y);
        if (length > 0.0f && lineDirectionNorm.sqrMagnitude() > 0.0f && ray(lineOrigin, length)) {
            runningLine = false;
            // From here `lineM` is opacity. The defaults give 3 * 0.3333, about 1, which a fade
            // speed of 3 uses up in a third of a second of step time. The cross appears at the
            // line's tip, which may lie slightly past the ground; the rays below correct it on
            // later frames.
            lineM = 3.0f * lineFadeTime;
            if (cross) cross->Show(lineOrigin + e);
        }
        return;
    }
    // Cast again each frame while the cross stays, so the mark follows ground that is broken or
    // moved in the meantime.
    if (cross && !cross->leaving && lineDirectionNorm.sqrMagnitude() > 0.0f) {
        // The centre ray, else the rays 7 to either side, brought back onto the
        // line's axis at the distance they met ground.
        const engine::Vector3 n = lineDirectionNorm;
        // Perpendicular to the flight. For a ball falling straight down at x = 100 it is (-7, 0),
        // so that ray runs at x = 93, and subtracting `side` from its hit puts the mark back at
        // 100.
        const engine::Vector3 side{n.y * 7.0f, -n.x * 7.0f, 0.0f};
        std::optional<engine::Vector3> p;
        if (auto h = ray(lineOrigin, 1000.0f)) {
            p = engine::Vector3{h->point.x, h->point.y, zOffset};
        } else if (auto r = ray(lineOrigin + side, 1000.0f)) {
            p = r->point - side;
        } else if (auto l = ray(lineOrigin - side, 1000.0f)) {
            p = l->point + side;
        }
        // If all three rays miss, the line's end and the cross keep their last place.
        if (p) {
            if (line && line->positionCount() >= 2) line->SetPosition(1, *p);
            cross->transform().SetPosition(*p);
        }
    }
    lineM = std::clamp(lineM - t_ * lineFadeSpeed, 0.0f, 3.0f);
    if (line) line->startColor = line->endColor = {0.5f, 0.5f, 0.5f, 0.5f * lineM};
}

void FireballBombardment::CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                                        engine::Vector3 hitNormal, engine::Vector3 hitPoint) {
    FireBall::CreateEffects(particles, x_, y_, useRayCast, hitNormal, hitPoint);
    if (cross) cross->GoAway();
}

// ---- templates ----

namespace {

// The ball: a big orange shot of the effects sheet.
template <class B>
B& DressFireball(engine::GameObject& go) {
    // Both templates share these settings, so a change here alters the plain ball and the
    // bombardment's alike.
    auto& b = go.AddComponent<B>();
    b.damage = 5;
    b.life = 4.0f;
    b.projectileSize = 6.0f;
    b.damageType = DamageType::Fire;
    auto& art = go.CreateChild("Sprite");
    art.transform().SetLocalScale({1.25f, 1.25f, 1.0f});
    theme_templates::AddSprite(art, {"effects", "bullet", {1.0f, 0.55f, 0.15f, 1.0f}});
    return b;
}

void RegisterFireball(engine::Engine& e, const char* name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) { DressFireball<FireBall>(go); });
}

void RegisterFireballBombardment(engine::Engine& e, const char* name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& b = DressFireball<FireballBombardment>(go);
        auto& lineGo = go.CreateChild("Line");
        auto& l = lineGo.AddComponent<engine::LineRenderer>();
        // Two points are needed: RunLine moves point 1 and leaves the line alone if there are
        // fewer.
        l.SetPositionCount(2);
        l.startWidth = l.endWidth = 1.0f;
        l.startColor = l.endColor = {1.0f, 0.5f, 0.1f, 0.5f};
        b.line = &l;
        auto& cross = go.CreateChild("Cross");
        theme_templates::AddSprite(cross.CreateChild("Sprite"), {"rockets", "cross"});
        b.cross = &cross.AddComponent<BombardmentCross>();
        cross.SetActive(false);
    });
}

}  // namespace

KAVOX_PROJECTILE(fireball::kTemplate, projectile_registry::Spawn::Networked, RegisterFireball);
KAVOX_PROJECTILE(fireball::kBombardmentTemplate, projectile_registry::Spawn::Networked,
                 RegisterFireballBombardment);

KAVOX_REGISTER(FireBall) {}
KAVOX_REGISTER(FireballBombardment) {}
