#include "projectiles/bullets/bullet_daskove.hpp"

#include <algorithm>

#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/hero_gun_looks_feedback.hpp"
#include "map/map.hpp"
#include "projectiles/projectile_registry.hpp"

float BulletDaskove::StepTime(float frameTime, float timeScale) {
    if (timeScale <= 0.0f) return 0.0f;
    return std::clamp(frameTime / (0.7f * timeScale + 0.3f), 0.0f, 0.0334f);
}

void BulletDaskove::Fire(float newX, float newY, float xI_, float yI_, float zOffset_,
                         int playerNum_, engine::Behaviour* firedBy_) {
    BulletKordath::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    // From the bullet's own stream, which the firer seeds from its own: every
    // peer's copy takes the same first steps.
    runProjectileCount = std::min(4, 1 + static_cast<int>(4.0f * random->value()));
}

void BulletDaskove::Update() {
    t = StepTime(engine::Time::deltaTime(), engine::Time::timeScale());
    for (int i = 0; i < runProjectileCount; ++i) {
        RunProjectile(t);
        life -= t;
        if (life <= 0.0f || hasMadeEffects) break;
    }
    // The drawn count spreads only the first frame.
    runProjectileCount = 4;
    if (life > 0.0f) return;
    MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
    DestroyShot();
}

bool BulletDaskove::ReflectProjectile(const ProjectileRayHit& hit) {
    if (!BulletKordath::ReflectProjectile(hit)) return false;
    // Turned back, it may make its hit effects again.
    hasMadeEffects = false;
    return true;
}

void BulletDaskove::CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                                  engine::Vector3 n, engine::Vector3 p) {
    EffectFeedback& fx = EffectFeedback::Get();
    float px = x_, py = y_;
    if (useRayCast) {
        if (particles)
            fx.SparkShower(p.x + 5.0f * n.x, p.y + 5.0f * n.y, sparkCount, 2.0f, 240.0f,
                           120.0f * n.x, 60.0f * n.y + 40.0f, 0.2f, 0.5f);
        px = p.x + 3.0f * n.x;
        py = p.y + 3.0f * n.y;
    } else if (particles) {
        fx.SparkShower(x_, y_, 10, 2.0f, 240.0f, -0.6f * xI, 60.0f, 0.2f, 0.5f);
    }
    // His own pop, in real time as his shots fly, and its puff of wobbling air.
    HeroGunLooksFeedback& own = HeroGunLooksFeedback::Get();
    own.ProjectileDaskovePop(px, py);
    own.DistortionWobbleSmallRing(x_, y_, 0.0f);
    if (!particles) {
        bool impenetrable = false;
        Map::DamageDoodads(damageInternal, DamageType::Bullet, x_, y_, xI, yI, 8.0f, playerNum,
                           &impenetrable, this);
        if (impenetrable) DestroyShot();
    }
}

KAVOX_SHOT(BulletDaskove, projectile_templates::kBulletDaskove,
           {3, 0.55f, 6.0f, {0.7f, 0.85f, 1.0f, 1.0f}});

KAVOX_REGISTER(BulletDaskove) {}
