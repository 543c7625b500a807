/*
 * Adapts the satchel's flight to a bomb that keeps moving, and replaces its blast. The satchel's
 * turn does the falling and bouncing and calls back into the overrides here for the spin, the
 * puffs and the sounds; Update then shortens the fuse of a bomb out of view. CreateEffects stands
 * in for the satchel's version without calling it: the owner's peer deals the ground, unit and
 * shot damage, while the grid blast is made on whichever peer runs it, from the second template
 * registered below.
 */
#include "projectiles/grenades/rolling_bomb.hpp"

#include <cmath>

#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "projectiles/bomberman_style_explosion.hpp"
#include "projectiles/flash_bang_explosion.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/theme_templates.hpp"
#include "units/object_queries.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

// The satchel's Update calls this after the move. At a speed of 100 and a frame of 0.02 s the
// angle changes by 100 * 0.02 * -5 = -10 degrees, so a bomb going right turns clockwise.
void RuskarBomb::SetRotation() {
    // It rolls forwards as it moves.
    rot += xI * engine::Time::deltaTime() * -5.0f;
    transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, rot));
}

void RuskarBomb::Update() {
    // The cap below only lowers the fuse: 2.0 s left becomes 0.3, but 0.2 stays 0.2, and coming
    // back into view restores nothing.
    SachelPack::Update();
    // Off the screen (widened by 28), the owner gives it 0.3 s more.
    if (IsMine() && life > 0.3f && !CameraFeedback::Get().IsItSortOfVisible(transform().position()))
        life = 0.3f;
}

// The velocity comes signed from HitWalls, after the rebound. A bomb settling on the floor passes
// 0 and so stays silent here.
void RuskarBomb::PlayBounceSound(float velocity) {
    // A soft rebound stays silent, whichever way it went.
    if (std::abs(velocity) > 10.0f) SachelPack::PlayBounceSound(velocity);
}

// The direction names the side the surface lies on, not the way the bomb leaves it; Down, the
// floor, keeps the puff unturned.
void RuskarBomb::MakeBounceEffect(SatchelBounce direction, engine::Vector3 pos) {
    float angle = 0.0f;
    switch (direction) {
        case SatchelBounce::Up:
            angle = 180.0f;
            break;
        case SatchelBounce::Left:
            angle = 270.0f;
            break;
        case SatchelBounce::Right:
            angle = 90.0f;
            break;
        case SatchelBounce::Down:
            break;
    }
    EffectFeedback::Get().BombBouncePuff(pos.x, pos.y, transform().position().z, angle);
}

void RuskarBomb::CreateEffects(bool, float x_, float y_, bool, engine::Vector3, engine::Vector3) {
    EffectFeedback::Get().ExplosionRangePop(x_, y_, -1.0f, 32.0f);
    if (IsMine()) {
        MapController::DamageGround(firedBy.get(),
                                    MapUnitHits::GetModifiedDamage(damage, playerNum), damageType,
                                    range, x_, y_);
        // With the template's range of 24 the two reaches are 24 and 24 * 0.7 = 16.8.
        MapUnitBlasts::ExplodeUnits(firedBy.get(), damage, DamageType::Explosion, range,
                                    0.7f * range, x_, y_, 40.0f * blastForce, 300.0f, playerNum,
                                    false, true, true);
        MapProjectileQueries::HitProjectiles(playerNum, damage, damageType, range, x_, y_, 0.0f,
                                             0.0f, 0.25f);
        Map::ShakeTrees(x_, y_, 128.0f, 48.0f, 80.0f);
    }
    PlayDeathSound();
    engine::Engine& e = engine::Engine::Current();
    if (explosionPrefab.empty() || !e.HasTemplate(explosionPrefab)) return;
    auto& go = e.Instantiate(e.Template(explosionPrefab),
                             transform().position() + engine::Vector3{0.0f, 1.0f, 0.0f},
                             engine::Quaternion::identity());
    // Setup runs after the seed is stored, so it already sees the shared one.
    if (auto* blast = go.GetComponent<FlashBangExplosion>()) {
        // The shot's seed is the same on every peer, and so is the blast's.
        blast->seed = seed;
        blast->Setup(playerNum, firedBy.get(), DirectionEnum::Any);
        ++gridBlasts;
    }
}

// The rolling bomb: 8 damage within 17 (its reach 24), a 2.5 s fuse, and a
// cross of blasts three cells along its row and column.
KAVOX_PROJECTILE(
    projectile_templates::kRollingBomb, projectile_registry::Spawn::Networked,
    [](engine::Engine& e, const char* name) {
        e.RegisterTemplate(name, [](engine::GameObject& go) {
            auto& bomb = go.AddComponent<RuskarBomb>();
            bomb.damage = 8;
            bomb.life = 2.5f;
            bomb.range = 24.0f;
            bomb.projectileSize = 6.0f;
            // The sticking flags keep their false defaults, so HitUnits leaves enemies alone; a
            // boss's part met in flight can still hold the bomb.
            bomb.explosionPrefab = projectile_templates::kRollingBombBlast;
            bomb.bounceSound = "bomb_bounce";
            bomb.deathSound = "bomb_blast";
            theme_templates::AddSprite(go.CreateChild("Sprite"), {"satchels", "rolling_bomb"});
        });
    });

// The rolling bomb's cross of blasts: three cells each way, hurting what stands
// in them.
KAVOX_PROJECTILE(projectile_templates::kRollingBombBlast, projectile_registry::Spawn::Local,
                 [](engine::Engine& e, const char* name) {
                     e.RegisterTemplate(name, [](engine::GameObject& go) {
                         auto& blast = go.AddComponent<BombermanStyleExplosion>();
                         blast.maxRange = 3;
                         blast.blindUnits = false;
                         blast.damageUnits = true;
                         blast.damageType = DamageType::Explosion;
                         // Separate from the 8 the bomb deals itself.
                         blast.damageAmount = 5;
                     });
                 });

KAVOX_REGISTER(RuskarBomb) {}
