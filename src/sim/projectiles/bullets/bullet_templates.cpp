// The templates of the heroes' special bullets and of the mini-gun's bullet:
// their damage, life and size, and the cell of the bullets sheet each is drawn
// with.

#include "projectiles/bullets/bullet_templates.hpp"

#include "ai/flying_path_agent.hpp"
#include "projectiles/bullets/bullet_looks.hpp"
#include "projectiles/bullets/burst_bullets.hpp"
#include "projectiles/bullets/guided_bullet.hpp"
#include "projectiles/bullets/impaling_bullet.hpp"
#include "projectiles/bullets/penetrating_bullets.hpp"
#include "projectiles/bullets/remote_bullets.hpp"
#include "projectiles/bullets/ricochet_bullets.hpp"
#include "projectiles/projectile_registry.hpp"

namespace {

using projectile_registry::Spawn;

// One shot of class P: its values, its picture, then what else sets it apart.
template <class P>
void Shot(engine::Engine& e, const char* name, int damage, float life, float size, const char* cell,
          float scale, void (*more)(engine::GameObject&, P&) = nullptr) {
    // The lambda runs after Shot has returned, so it copies its values. Of the cell name only the
    // pointer is copied, so the text must outlive the registration, as a string literal does.
    e.RegisterTemplate(name, [=](engine::GameObject& go) {
        auto& p = go.AddComponent<P>();
        p.damage = damage;
        p.life = life;
        p.projectileSize = size;
        bullet_looks::Dress(go, cell, scale);
        // Runs last, when the values are set and the sprite is on, so it can override either.
        // Being a plain function pointer, it takes only lambdas without captures.
        if (more) more(go, p);
    });
}

}  // namespace

KAVOX_PROJECTILE(bullet_templates::kPiercing, Spawn::Networked,
                 [](engine::Engine& e, const char* n) {
                     // Arguments run damage, life, size, cell, scale: here 4 damage, 0.6 of life,
                     // a size of 8 and a sprite at half scale.
                     Shot<BulletCoravel>(e, n, 4, 0.6f, 8.0f, "piercing", 0.5f,
                                         [](engine::GameObject&, BulletCoravel& b) {
                                             b.sparkShowerOnImpact = true;
                                         });
                 });

KAVOX_PROJECTILE(bullet_templates::kShoulderCannon, Spawn::Networked,
                 [](engine::Engine& e, const char* n) {
                     Shot<BulletXandruShoulderCannon>(e, n, 5, 0.6f, 8.0f, "plasma_bolt", 0.75f);
                 });

KAVOX_PROJECTILE(bullet_templates::kShockWave, Spawn::Networked,
                 [](engine::Engine& e, const char* n) {
                     // The hardest hitting and widest of these shots, with 16 damage and a size of
                     // 12, but a short life of 0.45.
                     Shot<BulletShockWave>(e, n, 16, 0.45f, 12.0f, "shock_wave", 1.0f,
                                           [](engine::GameObject&, BulletShockWave& w) {
                                               w.endColor = {0.4f, 0.7f, 1.0f, 0.3f};
                                           });
                 });

KAVOX_PROJECTILE(bullet_templates::kGuided, Spawn::Networked, [](engine::Engine& e, const char* n) {
    // The path agent must be on the object before the bullet's Start looks for it. Without one the
    // bullet never asks for a path and keeps the course it was fired on. Its life of 4 is the
    // longest here, which leaves time for detours.
    Shot<BulletGuidedZentaro>(
        e, n, 10, 4.0f, 6.0f, "guided", 0.5f,
        [](engine::GameObject& go, BulletGuidedZentaro&) { go.AddComponent<FlyingPathAgent>(); });
});

KAVOX_PROJECTILE(bullet_templates::kRicochet, Spawn::Networked,
                 [](engine::Engine& e, const char* n) {
                     Shot<GulvaneBullet>(e, n, 3, 0.5f, 6.0f, "ricochet", 0.5f);
                 });

KAVOX_PROJECTILE(bullet_templates::kSeeking, Spawn::Networked,
                 [](engine::Engine& e, const char* n) {
                     Shot<BulletSeeking>(e, n, 3, 1.2f, 6.0f, "seeking", 0.5f);
                 });

KAVOX_PROJECTILE(bullet_templates::kRemote, Spawn::Networked, [](engine::Engine& e, const char* n) {
    Shot<RemoteBullet>(e, n, 5, 3.0f, 8.0f, "remote", 0.5f);
});

KAVOX_PROJECTILE(bullet_templates::kTeleportTarget, Spawn::Networked,
                 [](engine::Engine& e, const char* n) {
                     // Registered with 0 damage, unlike every other shot in this list.
                     Shot<RemoteTeleportTarget>(e, n, 0, 3.0f, 8.0f, "teleport_target", 1.0f);
                 });

KAVOX_PROJECTILE(bullet_templates::kImpaling, Spawn::Networked,
                 [](engine::Engine& e, const char* n) {
                     Shot<BulletAndrevo2>(e, n, 8, 0.6f, 8.0f, "impaling_bolt", 0.75f);
                 });

KAVOX_PROJECTILE(bullet_templates::kParrox, Spawn::Networked, [](engine::Engine& e, const char* n) {
    // The life is spent in Update over two half steps a frame, so changing runProjectileCount
    // there also changes how far 0.4 of life carries the bullet.
    Shot<BulletParrox>(e, n, 3, 0.4f, 8.0f, "parrox", 0.5f);
});

KAVOX_PROJECTILE(bullet_templates::kOndrevo, Spawn::Networked,
                 [](engine::Engine& e, const char* n) {
                     // The upward knock is not a value here; BulletOndrevo::HitUnits adds it to
                     // the speed it hands to the hit.
                     Shot<BulletOndrevo>(e, n, 3, 0.5f, 8.0f, "ondrevo", 0.5f);
                 });

KAVOX_PROJECTILE(bullet_templates::kAndrevo, Spawn::Networked,
                 [](engine::Engine& e, const char* n) {
                     // The 3 is only the full damage: Fire swaps it for everySecondDamage on part
                     // of the burst. The 0.5 of life starts to run once the bullet's wait at the
                     // muzzle is over.
                     Shot<BulletAndrevo>(e, n, 3, 0.5f, 8.0f, "andrevo", 0.5f);
                 });

KAVOX_PROJECTILE(bullet_templates::kMookMiniGun, Spawn::Networked,
                 [](engine::Engine& e, const char* n) {
                     // With 1 damage and only each third wall hit counting, a block loses 1 for
                     // every three bullets that strike it in a row.
                     Shot<MookMiniGunBullet>(e, n, 1, 0.8f, 6.0f, "mini_gun", 0.5f);
                 });
