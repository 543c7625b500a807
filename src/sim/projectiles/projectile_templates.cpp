#include "projectiles/projectile_templates.hpp"

#include "engine/engine.hpp"
#include "net/instantiation_controller.hpp"
#include "projectiles/bullets/rifle_bullets.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/rockets/rocket.hpp"
#include "projectiles/rockets/rocket_seeking.hpp"
#include "projectiles/shrapnel.hpp"
#include "terrain/theme_templates.hpp"

namespace projectile_templates {

namespace {

// What sets one kind of shot apart: its class, damage, life, size and tint.
struct ShotValues {
    int damage;
    float life;
    float size;
    engine::Color tint;
};

template <class P>
void ShotTemplate(engine::Engine& e, const char* name, ShotValues v) {
    e.RegisterTemplate(name, [v](engine::GameObject& go) {
        auto& shot = go.AddComponent<P>();
        shot.damage = v.damage;
        shot.life = v.life;
        shot.projectileSize = v.size;
        auto& art = go.CreateChild("Sprite");
        art.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
        theme_templates::AddSprite(art, {"effects", "bullet", v.tint});
    });
}

}  // namespace

void Register(engine::Engine& e) {
    // The shots are made over the network: the list names them whoever set it last.
    for (const char* name : {kHeroBullet, kHeroBulletFast, kMookBullet, kBarageBullet, kGrenade,
                             kRocket, kRocketSeeking})
        InstantiationController::AddSpawnable({name, name});
    if (e.HasTemplate(kHeroBullet)) return;
    const engine::Color white = engine::Color::white(), red{1.0f, 0.5f, 0.4f, 1.0f},
                        gold{1.0f, 0.9f, 0.4f, 1.0f};
    // The hero's rifle kills a soldier with one bullet; the soldier's needs a few.
    ShotTemplate<Projectile>(e, kHeroBullet, {3, 0.55f, 8.0f, white});
    ShotTemplate<Projectile>(e, kHeroBulletFast, {3, 0.3f, 8.0f, white});
    ShotTemplate<BulletMook>(e, kMookBullet, {1, 0.8f, 6.0f, red});
    ShotTemplate<Projectile>(e, kBarageBullet, {5, 1.2f, 8.0f, gold});
    // A rocket: 5 damage within 28, units knocked out to 42.
    ShotTemplate<Rocket>(e, kRocket, {5, 2.0f, 8.0f, {1.0f, 0.6f, 0.3f, 1.0f}});
    ShotTemplate<RocketSeeking>(e, kRocketSeeking, {5, 2.0f, 8.0f, {1.0f, 0.5f, 0.25f, 1.0f}});
    e.RegisterTemplate(kBulletShell, [](engine::GameObject& go) {
        auto& shell = go.AddComponent<Shrapnel>();
        shell.size = 2.0f;
        shell.lifeM = 0.6f;
        shell.bounceM = 0.5f;
        shell.RandomizeSeed = true;
        go.transform().SetLocalScale({0.4f, 0.25f, 1.0f});
        theme_templates::AddSprite(go, {"effects", "bullet", {1.0f, 0.8f, 0.3f, 1.0f}});
    });
    // The heroes' special grenade: the default blast (5 damage, range 48).
    e.RegisterTemplate(kGrenade, [](engine::GameObject& go) {
        go.AddComponent<Grenade>().trailType = TrailType::ColorTrail;
        auto& art = go.CreateChild("Sprite");
        art.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
        theme_templates::AddSprite(art, {"effects", "bullet", {0.35f, 0.55f, 0.25f, 1.0f}});
    });
}

}  // namespace projectile_templates
