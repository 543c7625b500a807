/*
 * Runs a grenade that bursts in waves and the small grenades it throws. Each call of the cluster's
 * Death is one wave: an early one lengthens the fuse and leaves the grenade alive, the last goes
 * through Grenade::Death, and both then throw three small grenades and start a flame wave if those
 * templates are set. All the draws come from one seeded stream, so their number and order must
 * match on every peer. A small grenade bursts from its own Bounce, except on a copy, which waits
 * for its owner's word.
 */
#include "projectiles/grenades/cluster_grenade.hpp"

#include "core/maths/math.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "projectiles/flash_bang_explosion.hpp"
#include "projectiles/grenades/grenade_looks.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/theme_templates.hpp"

// ---- the cluster ----

void GrenadeCluster::Death() {
    // Set only by Grenade::Death on the last wave, so early bursts can come back here and the
    // grenade's end is noted once.
    if (isDead) return;
    --wavesOfClusters;
    ++wavesBurst;
    const float bx = x, by = y;
    if (wavesOfClusters > 0) {
        // An early burst only pops; the fuse runs out again a moment later.
        life += waveDelay;
        grenade_looks::Play(specialClip, 0.2f, x, y);
        EffectFeedback::Get().SmallExplosion(x, y, 0.0f, 0.5f, 0.0f);
        // Raised before this wave's throw and left alone on the last wave. From 0.5, a single wave
        // throws at 0.5, two waves both throw at 0.8, and three throw at 0.8, 1.28 and 1.28.
        forceM *= 1.6f;
    } else {
        // This runs MakeEffects first, which hands the same random stream to SmokePuffs, so any
        // draw made there shifts the throws below.
        Grenade::Death();
    }
    if (smallGrenadePrefab) {
        // Every draw, the first angle's jitter too, comes from the cluster's seed,
        // so every peer throws the same three.
        const float r = random->value();
        struct Throw {
            float angle;
            int seedM;
        };
        // The first angle stays within 0.1 radians of the start angle, and the other two lie 0.2
        // to 0.5 to either side, so the three never overlap.
        const float first = startRadianAngle - 0.1f + 0.2f * r;
        float s[5];
        for (float& v : s) v = random->value();
        const Throw throws[] = {{first, 7},
                                {startRadianAngle - 0.2f - 0.3f * s[1], 11},
                                {startRadianAngle + 0.2f + 0.3f * s[3], 13}};
        // With forceM at 0.5 a speed lies between 220 and 257.5. Draws 0, 2 and 4 set the speeds,
        // while 1 and 3 set the outer angles.
        const float speeds[] = {forceM * (40.0f + 75.0f * s[0]) + 200.0f,
                                forceM * (40.0f + 75.0f * s[2]) + 200.0f,
                                forceM * (40.0f + 75.0f * s[4]) + 200.0f};
        for (int k = 0; k < 3; ++k) {
            const engine::Vector3 v = Math::Point3OnCircle(throws[k].angle, speeds[k]);
            // A hero's cluster's small grenades are its owner's word, as it is.
            if (ProjectileController::SpawnBomblet(*this, *smallGrenadePrefab, bx, by, v.x, v.y,
                                                   throws[k].seedM * seed, smallGrenadesThrown + 1))
                ++smallGrenadesThrown;
        }
    }
    // Made on this peer at each burst, early ones too, and one unit above the grenade. The cluster
    // template below sets no flame wave.
    if (flameWavePrefab) {
        const engine::Vector3 at = transform().position() + engine::Vector3{0.0f, 1.0f, 0.0f};
        auto& go = engine::Engine::Current().Instantiate(*flameWavePrefab, at,
                                                         engine::Quaternion::identity());
        if (auto* wave = go.GetComponent<FlashBangExplosion>())
            wave->Setup(playerNum, firedBy.get(), DirectionEnum::Any);
    }
}

// Replaces the base effects instead of adding to them, so the blast's sound is deathClip. Early
// waves do not come here.
void GrenadeCluster::MakeEffects() {
    auto& fx = EffectFeedback::Get();
    fx.GrenadeShrapnel(x, y, 3.0f, 150.0f, 20, 0.0f, 150.0f);
    grenade_looks::SmokePuffs(random.get(), x, y, range);
    fx.ShaderExplosion(ExplosionSize::Medium, {x, y, 0.0f}, 0.0f);
    fx.ShaderExplosion(ExplosionSize::Large, {x, y, 0.0f}, 0.0f);
    fx.ExplosionRangePop(x, y, -1.0f, 2.0f * range);
    CameraFeedback::Get().Shake(1.0f, engine::Vector3{x, y, 0.0f});
    grenade_looks::Play(deathClip, 0.7f, x, y);
    Map::DisturbWildLife(x, y, 120.0f, 5);
}

// ---- the small grenade ----

void GrenadeSmall::Bounce(bool bounceX, bool bounceY) {
    // The base runs first, to turn the speeds and sound the bounce. Bounces off doors and enemies
    // come this way too, so they also burst it. If deathOnBounce has already ended it, the second
    // Death returns at once.
    Grenade::Bounce(bounceX, bounceY);
    if (!explodeOnImpact || wordCopy) return;
    Death();
}

void GrenadeSmall::CheckWallCollisions(bool& bounceY, bool& bounceX, float& yIT, float& xIT) {
    // For a copy the step in xIT and yIT stays unclipped and both flags stay as passed in.
    if (!wordCopy) Grenade::CheckWallCollisions(bounceY, bounceX, yIT, xIT);
}

bool GrenadeSmall::Step() {
    // The base calls this override again for each frame a late copy missed, so the blink catches
    // up along with the flight.
    if (!Grenade::Step()) return false;
    // It blinks fast from the throw; in its last second the usual warnings take over.
    if (life > 1.0f) {
        flickerCounter += t;
        if (flickerCounter > 0.0667f) {
            // The remainder is kept so that the rhythm holds at uneven frame times: with steps of
            // 0.02 the fourth reaches 0.08, flips the colour and carries 0.0133 over. One step
            // flips it once at most.
            flickerCounter -= 0.0667f;
            mainMaterialShowing = !mainMaterialShowing;
            if (auto* art = GetComponentInChildren<engine::SpriteSM>())
                art->SetColor(mainMaterialShowing ? engine::Color::white()
                                                  : engine::Color{1.0f, 0.35f, 0.25f, 1.0f});
        }
    }
    return true;
}

void GrenadeSmall::MakeEffects() {
    auto& fx = EffectFeedback::Get();
    fx.GrenadeShrapnel(x, y, 1.0f, 130.0f, 6, 0.0f, 150.0f);
    fx.ShaderExplosion(ExplosionSize::Medium, {x, y, 0.0f}, 0.0f);
    fx.ExplosionRangePop(x, y, -1.0f, 2.0f * range);
    random->insideUnitCircle();  // drawn and not used: the flames keep their place in the stream
    for (int kind = 1; kind <= 2; ++kind) {
        const engine::Vector2 u = random->insideUnitCircle();
        const float delay = 0.1f + 0.2f * random->value();
        // With the template's range of 28 a flame starts within 4.2 units sideways and 7 up or
        // down, after a delay of 0.1 to 0.3.
        fx.GrenadeFlame(kind, x + 0.15f * range * u.x, y + 0.25f * range * u.y, delay,
                        {1.5f * range * u.x, 1.5f * range * u.y, 0.0f});
    }
    CameraFeedback::Get().Shake(0.3f, engine::Vector3{x, y, 0.0f});
    grenade_looks::Play(deathClip, 0.5f, x, y);
    Map::DisturbWildLife(x, y, 60.0f, 5);
}

namespace {

void Dress(engine::GameObject& go, const char* cell, float scale) {
    auto& art = go.CreateChild("Sprite");
    // The scale sits on the child, so ThrowGrenade can reset the grenade's own scale without
    // changing the sprite's size.
    art.transform().SetLocalScale({scale, scale, 1.0f});
    theme_templates::AddSprite(art, {"grenades", cell});
}

}  // namespace

// The cluster: one wave of three small grenades, then the grenade's blast.
KAVOX_PROJECTILE(projectile_templates::kClusterGrenade, projectile_registry::Spawn::Networked,
                 [](engine::Engine& e, const char* name) {
                     e.RegisterTemplate(name, [&e](engine::GameObject& go) {
                         auto& c = go.AddComponent<GrenadeCluster>();
                         c.trailType = TrailType::ColorTrail;
                         c.damageType = DamageType::Explosion;
                         // Without this template the cluster throws nothing and only its own blast
                         // remains.
                         c.smallGrenadePrefab = e.FindTemplate(projectile_templates::kSmallGrenade);
                         Dress(go, "cluster", 0.75f);
                     });
                 });

// The small grenade: each peer throws its own from the cluster's seed.
KAVOX_PROJECTILE(projectile_templates::kSmallGrenade, projectile_registry::Spawn::Local,
                 [](engine::Engine& e, const char* name) {
                     e.RegisterTemplate(name, [](engine::GameObject& go) {
                         auto& s = go.AddComponent<GrenadeSmall>();
                         s.damage = 3;
                         s.damageType = DamageType::Explosion;
                         // Grenade::Death widens this for units: with friendlyFire off the blast
                         // reaches 36.4 sideways and 28 up and down.
                         s.range = 28.0f;
                         s.size = 2.0f;
                         s.blastForce = 30.0f;
                         Dress(go, "small_grenade", 0.5f);
                     });
                 });

KAVOX_REGISTER(GrenadeCluster) {}
KAVOX_REGISTER(GrenadeSmall) {}
