// The flare's arc, its one ricochet, its trail and its burst.

#include "projectiles/flare.hpp"

#include <cmath>

#include "core/random/randomf.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "projectiles/thrown_weapon_looks.hpp"
#include "units/unit_hits.hpp"

namespace {
// In units a second squared. After the ricochet yI is 60 to 80, so a pull of 500 lets the flare
// rise only about 3.6 to 6.4 units before it falls.
constexpr float kGravity = 300.0f, kGravityAfterRicochet = 500.0f;
// Smoke is spaced by time, in seconds; the fire trail below by distance, in units.
constexpr float kSmokeStep = 0.0334f;
constexpr float kFireTrailStep = 3.0f;
}  // namespace

// The trail's last point starts at the muzzle. Left at its default of 0, 0, the first fire trail
// would be drawn all the way from the map's origin.
void Flare::Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
                 engine::Behaviour* firedBy_) {
    Projectile::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    lastTrailX = newX;
    lastTrailY = newY;
}

void Flare::Update() {
    Projectile::Update();
    RunSmokeTrail(t);
    Projectile::SetRotation();
}

// The pull comes off yI after the base's step, so that step still runs with the speed the last one
// left.
void Flare::RunProjectile(float t_) {
    Projectile::RunProjectile(t_);
    yI -= (hasBounced ? kGravityAfterRicochet : kGravity) * t_;
}

// The base's unit test reads projectileSize, so the wider hitUnitsSize is lent to it for this one
// call and the real size put back for everything else.
void Flare::HitUnits() {
    const float size = projectileSize;
    projectileSize = hitUnitsSize;
    Projectile::HitUnits();
    projectileSize = size;
}

void Flare::Bounce(const ProjectileRayHit& hit) {
    ProjectileApplyDamageToBlock(hit.object.get(), damageInternal, damageType, xI, yI);
    // Three units off the surface, so that the puff or the burst starts outside the block.
    const engine::Vector3 p = hit.point + hit.normal * 3.0f;
    if (!hasBounced && std::abs(hit.normal.y) < 0.5f) {
        // The ricochet is drawn from the flare's own stream, alike on every peer.
        hasBounced = true;
        // The shot lives on: 0.5 s more, sent back with a fifth to a quarter of its side speed
        // (200 becomes -40 to -50), its climb replaced and not added to. The two draws must keep
        // their order, or peers would part.
        life += 0.5f;
        xI = -xI * SeededRange(0.2f, 0.25f);
        yI = SeededRange(60.0f, 80.0f);
        thrown_weapon_looks::FlickPuff(p.x, p.y);
        thrown_weapon_looks::FlareRicochet(p.x, p.y, 0.5f * soundVolume);
        return;
    }
    // A floor, a ceiling or a second wall ends the flight.
    MakeEffects(true, p.x, p.y, true, hit.normal, hit.point);
    DestroyShot();
}

void Flare::CreateEffects(bool, float x_, float y_, bool, engine::Vector3, engine::Vector3) {
    // Named through the base on purpose: the flare's own override is empty, so a plain call would
    // do nothing.
    Projectile::RunDamageBackground(t);
    // Every peer flies its own copy of the flare and bursts it on the same spot,
    // so each burns its own ground.
    MapController::BurnGround_Local(0.5f * range, x_, y_, groundLayer);
    MapUnitHits::HitUnits(firedBy.get(), firedBy.get(), playerNum, damage, damageType, range, x_,
                          y_, xI, yI, false, false);
    EffectFeedback& fx = EffectFeedback::Get();
    fx.SparkShower(x_, y_, 6, 3.0f, 100.0f, 0.0f, 60.0f, 0.6f, 0.33f);
    // The smoke and the flames are only seen: the local stream.
    for (int kind : {1, 2}) {
        // One vector serves both place and drift, so each puff moves away from the middle. With a
        // range of 4 it starts up to 1 unit out and drifts at up to 12.
        const engine::Vector2 v = NonDeterministicRandom::insideUnitCircle();
        fx.GrenadeSmoke(kind, x_ + 0.25f * range * v.x, y_ + 12.0f + 0.25f * range * v.y,
                        0.3f * NonDeterministicRandom::value(),
                        {3.0f * range * v.x, 3.0f * range * v.y, 0.0f});
    }
    const float fy = y_ - 2.0f;
    // Folds the lower half of the circle upwards, so no flame sets off towards the ground.
    const auto upCircle = [] {
        engine::Vector2 w = NonDeterministicRandom::onUnitCirle();
        w.y = std::abs(w.y);
        return w;
    };
    engine::Vector2 w = upCircle();
    fx.GrenadeFlame(1, x_, fy, 0.0f, {3.5f * range * w.x, 3.5f * range * w.y, 0.0f});
    w = upCircle();
    fx.GrenadeFlame(2, x_ + 0.25f * range * w.x, fy + 0.25f * range * w.y,
                    0.1f + 0.2f * NonDeterministicRandom::value(),
                    {3.5f * range * w.x, 3.5f * range * w.y, 0.0f});
    w = upCircle();
    fx.GrenadeFlame(3, x_ + 0.25f * range * w.x, fy + 0.25f * range * w.y,
                    0.1f + 0.2f * NonDeterministicRandom::value(),
                    {1.5f * range * w.x, 1.5f * range * w.y, 0.0f});
    thrown_weapon_looks::FlareBurst(x_, y_, soundVolume);
}

void Flare::RunSmokeTrail(float t_) {
    EffectFeedback& fx = EffectFeedback::Get();
    if (trailType == TrailType::SmokeTrail) {
        smokeCounter += t_;
        if (smokeCounter <= kSmokeStep) return;
        // At most one puff a call; the rest of the time is carried over, so 0.05 s gives a puff
        // and leaves 0.0166.
        smokeCounter -= kSmokeStep;
        const bool first = NonDeterministicRandom::value() < 1.0f / 3.0f;
        const engine::Vector2 v = NonDeterministicRandom::insideUnitCircle();
        fx.SmokeTrailPuff(first, x - 8.0f * Sigma(), y - 6.0f, {45.0f * v.x, 45.0f * v.y, 0.0f});
        return;
    }
    if (trailType != TrailType::FireTrail) return;
    const float dx = x - lastTrailX, dy = y - lastTrailY;
    const float length = std::sqrt(dx * dx + dy * dy);
    const int n = static_cast<int>(std::floor(length / kFireTrailStep));
    // Returning without moving the last point lets short moves add up, and keeps a length of zero
    // out of the divisions below.
    if (n <= 0) return;
    const float ux = dx / length, uy = dy / length;
    // Walks from the old point to the flare in n equal parts. A move of 10 gives n = 3 and
    // particles 3.33, 6.67 and 10 along; the last, with f = 0, leaves the last point on the flare
    // itself, so no remainder is carried.
    for (int i = n - 1; i >= 0; --i) {
        const float f = static_cast<float>(i) / static_cast<float>(n);
        lastTrailX = x - dx * f;
        lastTrailY = y - dy * f;
        fx.PlumeParticle(lastTrailX - 5.0f * ux, lastTrailY - 5.0f * uy, 4.0f, 0.0f, 0.0f, 0.4f,
                         1.3f);
        fx.SparkShower(x, y, 1, 1.0f, 30.0f, 0.0f, 0.0f, 0.6f, 0.33f);
    }
}

KAVOX_REGISTER(Flare) {}
