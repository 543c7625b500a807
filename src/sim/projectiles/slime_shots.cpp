/*
 * Flies two arcing slime shots and bursts the larger into three of the smaller. A step lays trail
 * puffs, bends the speed with AdjustProjectileValues and then moves the shot; a ball owned by
 * another peer skips the base class's step and is hidden by Hold when it ends. A burst starts in
 * CreateEffects on the owner or offline, and in PopRPC on other peers. Both lead to Burst, which
 * copies what is needed into SpitBallBurstValues, since the ball may be gone by the time
 * BurstSpitBall runs. The templates at the end set up the ball, the drop and the drip.
 */
#include "projectiles/slime_shots.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "core/random/randomf.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/slime_shot_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/rockets/rocket_bombardment.hpp"
#include "terrain/slime_cover.hpp"
#include "terrain/theme_templates.hpp"
#include "units/unit_hits.hpp"

namespace {

// How long another peer's ball that has ended on its own waits for its
// owner's word before it goes without one (the owner has left).
constexpr float kOwnersWordWait = 2.0f;

// One clip of a list, picked by the look's own stream.
void PlayOneOf(const std::vector<std::string>& clips, float volume, float x, float y) {
    if (clips.empty()) return;
    const std::string& clip =
        clips[static_cast<std::size_t>(EffectsRandom::Range(0, static_cast<int>(clips.size())))];
    EffectFeedback::Get().PlaySound(clip, volume, {x, y, 0.0f}, 1.0f);
}

// A puff every 3 units from the last trail point to the shot, each 5 units
// behind its point along the motion.
template <class Puff>
void TrailPuffs(float x, float y, float& lastX, float& lastY, Puff&& puff) {
    const float dx = x - lastX, dy = y - lastY;
    const float d = std::sqrt(dx * dx + dy * dy);
    // A move of 10 units gives n = 3, so the trail points lie 3.33 apart and the last one, k = 0,
    // falls on the shot itself, leaving no remainder. Below 3 units lastX and lastY stay
    // untouched, so short moves add up over later steps, and the division by a zero d is avoided.
    const int n = static_cast<int>(d / 3.0f);
    if (n <= 0) return;
    const float ux = dx / d, uy = dy / d;
    for (int k = n - 1; k >= 0; --k) {
        lastX = x - static_cast<float>(k) * dx / static_cast<float>(n);
        lastY = y - static_cast<float>(k) * dy / static_cast<float>(n);
        puff(lastX - 5.0f * ux, lastY - 5.0f * uy);
    }
}

}  // namespace

// ---- the spit ball ----

void SpitBall::AdjustProjectileValues(float& xI_, float& yI_, float trailAge, float t_) {
    // Drag comes first, then the pull: with t_ = 0.02 a speed of 100 drops to 98, and at trailAge
    // 0.5 a gravityM of 300 takes 3 off yI_. gravityM is not raised here, because the prediction
    // calls this too and would make the real ball fall faster.
    xI_ *= 1.0f - t_;
    yI_ *= 1.0f - t_;
    yI_ -= gravityM * std::clamp(trailAge, 0.0f, 1.0f) * t_;
}

void SpitBall::Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
                    engine::Behaviour* firedBy_) {
    // WaitsForOwner reads networked_, so it is set before the base Fire, where a step may already
    // ask.
    networked_ = Registry::GetNID(*this) != NID::NoID();
    Projectile::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    StartFlight(x, y, xI, yI);
}

void SpitBall::Update() {
    // A held ball skips flight and life and only counts its wait; the destroy check keeps it from
    // asking to be destroyed twice.
    if (held_) {
        heldTime_ += engine::Time::deltaTime();
        if (heldTime_ > kOwnersWordWait && !gameObject().IsDestroyRequested()) DestroyShot();
        return;
    }
    Projectile::Update();
    if (hurtCounter > 0.0f) {
        hurtCounter -= t;
        if (hurtCounter <= 0.0f)
            if (auto* s = GetComponentInChildren<engine::SpriteSM>())
                s->SetColor(engine::Color::white());
    }
}

void SpitBall::RunProjectile(float t_) {
    dipCounter += t_;
    RunSlimeTrail();
    AdjustProjectileValues(xI, yI, dipCounter, t_);
    SetRotation();
    if (cross && showPredictionTrail) {
        // The prediction runs two steps a frame ahead of the ball.
        RunPredictionTrail();
        RunPredictionTrail();
    }
    if (WaitsForOwner()) {
        // Another peer's ball only flies: where it meets the ground it stops
        // and waits for its owner's word.
        float hx = x, hy = y;
        if (CheckWalls(hx, hy, xI, yI, t_)) {
            SetXY(hx, hy);
            SetPosition();
            Hold();
        } else {
            MoveProjectile();
            SetPosition();
        }
    } else {
        Projectile::RunProjectile(t_);
    }
    // Raised once per step, after the prediction and the move: from 300 it reaches 600 after two
    // seconds of flight.
    gravityM += 150.0f * t_;
}

void SpitBall::RunLife() {
    if (!WaitsForOwner()) {
        Projectile::RunLife();
        return;
    }
    life -= t;
    if (life <= 0.0f) Hold();
}

void SpitBall::CheckSpawnPoint() {
    // Another peer's ball makes no tests of its own where it spawns.
    if (WaitsForOwner())
        RegisterProjectile();
    else
        Projectile::CheckSpawnPoint();
}

void SpitBall::Death() {
    if (WaitsForOwner())
        Hold();
    else
        Projectile::Death();
}

// Only the sprite's object is switched off, not the ball itself: Update must keep counting the
// wait, and PopRPC must still have a ball to burst. Several paths can end a waiting copy, and the
// held_ test makes any end after the first do nothing.
void SpitBall::Hold() {
    if (held_) return;
    held_ = true;
    DeregisterProjectile();
    if (auto* s = GetComponentInChildren<engine::SpriteSM>()) s->gameObject().SetActive(false);
}

void SpitBall::RunSlimeTrail() {
    // A jump of more than 32 units on an axis restarts the trail there. Without this a leap of 96
    // units would lay 32 puffs in one step.
    if (std::abs(x - lastTrailX) > 32.0f) lastTrailX = x;
    if (std::abs(y - lastTrailY) > 32.0f) lastTrailY = y;
    TrailPuffs(x, y, lastTrailX, lastTrailY, [](float px, float py) {
        SlimeShotFeedback::Get().SlimeTrailParticle(px, py, 4.0f, 0.0f, 0.0f, 0.7f, 2.1f);
    });
}

void SpitBall::RunPredictionTrail() {
    // Letting go of createdTrail at each break makes the next visible point start a new trail, so
    // no line joins two separate stretches.
    if (!GhostSteps()) {
        createdTrail = nullptr;
        return;
    }
    AdjustProjectileValues(predictedTrailXI, predictedTrailYI, predictedTrailDipCounter, t);
    // A ghost fallen out of the level has found all it will.
    if (!MoveGhost(true)) {
        createdTrail = nullptr;
        return;
    }
    if (predictedTrailDipCounter > 0.1f) {
        const float speed =
            std::sqrt(predictedTrailXI * predictedTrailXI + predictedTrailYI * predictedTrailYI);
        // A ghost at speed 100 has trailLife 0.5; with its dip counter at 0.6, a is about 0.4 and
        // l about 0.36. At speed 10 or less trailLife is at most 0.05 and no trail is drawn.
        const float trailLife = std::clamp(speed / 200.0f, 0.0f, 1.0f);
        const float a = std::clamp(0.666f * predictedTrailDipCounter, 0.0f, 1.0f);
        const engine::Vector3 p{std::round(predictedTrailX), std::round(predictedTrailY), 7.0f};
        if (trailLife > 0.05f) {
            const float l = trailLife * (a + 0.1f) * 1.45f;
            if (!createdTrail)
                createdTrail = SlimeShotFeedback::Get().PredictionTrailStarted(
                    p.x, p.y, p.z, l, HeroController::GetHeroColor(playerNum));
            else
                SlimeShotFeedback::Get().PredictionTrailMoved(*createdTrail, p, l);
            return;
        }
        createdTrail = nullptr;
        return;
    }
    lastTrailAlphaM = 0.0f;
    predictedLastTrailX = predictedTrailX;
    predictedLastTrailY = predictedTrailY;
    createdTrail = nullptr;
}

void SpitBall::Damage(int damage_, DamageType, float, float, float damageDelay, int newPlayerNum) {
    // Shown before the owner test, so a hit on a waiting copy is seen although it costs that copy
    // no health.
    ShowHurt();
    // Whether another peer's ball dies is its owner's to say.
    if (WaitsForOwner()) return;
    LoseHealth(damage_, damageDelay, newPlayerNum);
}

void SpitBall::PlayDeathSound() {
    PlayOneOf(hitSounds, soundVolume, x, y);
}

bool SpitBall::WaitsForOwner() const {
    // False offline, on the owner's peer and once popped, so flight, life and death then follow
    // the base class.
    return networked_ && !IsMine() && !popped_;
}

void SpitBall::CreateEffects(bool, float x_, float y_, bool useRayCast, engine::Vector3 hitNormal,
                             engine::Vector3) {
    // Mended: the ball bursts once, and a ball on every peer bursts on its
    // owner's word, not on each peer's own count.
    if (WaitsForOwner() || popped_) return;
    // Only the seed is sent, not the speeds; each peer works the drops out of it through
    // DropSpeeds.
    const int dropSeed = random->Range(0, 100000);
    Burst(x_, y_, useRayCast, hitNormal, dropSeed, false);
    if (networked_ && IsMine())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "PopRPC"), true, x_, y_,
                        useRayCast, hitNormal, dropSeed);
}

void SpitBall::PopRPC(float x_, float y_, bool useRayCast, engine::Vector3 hitNormal,
                      int dropSeed) {
    // The copy may be flying, hidden or off its owner's path, so it is moved to where the owner's
    // ball ended before it bursts. A second call finds popped_ set and stops.
    if (popped_) return;
    hasMadeEffects = true;
    SetXY(x_, y_);
    Burst(x_, y_, useRayCast, hitNormal, dropSeed, true);
    DestroyShot();
}

std::vector<engine::Vector2> SpitBall::DropSpeeds(int dropSeed, std::vector<int>* seeds) {
    Randomf r(dropSeed);
    std::vector<engine::Vector2> speeds;
    // With every value at 0.5 the factor is 1.4, which gives the speeds (-98, 196), (0, 224) and
    // (98, 196). The order of the draws has to be the same on every peer: adding or moving one
    // changes the numbers after it. The seeds are drawn last, so a caller who passes no list gets
    // the same speeds.
    const auto m = [&r] { return 1.2f + 0.4f * r.value(); };
    const float m0 = m();
    speeds.push_back({-70.0f * m0, 140.0f * m0});
    const float m1 = m();
    speeds.push_back({(20.0f * r.value() - 10.0f) * m1, 160.0f * m1});
    const float m2 = m();
    speeds.push_back({70.0f * m2, 140.0f * m2});
    if (seeds)
        for (int i = 0; i < 3; ++i) seeds->push_back(r.Range(0, 10000));
    return speeds;
}

void SpitBall::Burst(float x_, float y_, bool useRayCast, engine::Vector3 hitNormal, int dropSeed,
                     bool fromCall) {
    // Set first, so that an end reached while the burst is being made does not start another.
    popped_ = true;
    SpitBallBurstValues v;
    v.slimeDropPrefab = slimeDropPrefab;
    v.hitSounds = hitSounds;
    v.cross = cross;
    v.playerNum = playerNum;
    v.depth = transform().position().z;
    v.soundVolume = soundVolume;
    v.isHeavy = isHeavy;
    v.x = x_;
    v.y = y_;
    v.useRayCast = useRayCast;
    v.hitNormal = hitNormal;
    v.dropSeed = dropSeed;
    // Offline, or with no decision delay to wait out, the ball is still here to be the firer and
    // bursts on the spot.
    if (!networked_ || !decision_time::Waits()) {
        BurstSpitBall(v, this);
        return;
    }
    // The owner's copy ends now and a copy when it hears: the burst waits for
    // the owner's moment in an object of its own.
    auto& go = engine::Engine::Current().CreateObject("Spit Ball Burst");
    go.transform().SetPosition({x_, y_, v.depth});
    auto& later = go.AddComponent<SpitBallBurst>();
    later.values = std::move(v);
    if (fromCall)
        later.moment.DecideFromCall();
    else
        later.moment.DecideNow();
}

void BurstSpitBall(const SpitBallBurstValues& v, engine::Behaviour* firer) {
    if (v.cross) v.cross->GoAway();
    SlimeCovers::CreateSlimeCover(5, v.x, v.y, 20.0f, false);
    engine::Engine& e = engine::Engine::Current();
    // A missing or unnamed drop template costs only the drops; the cover, explosion and sound
    // still come.
    if (!v.slimeDropPrefab.empty() && e.HasTemplate(v.slimeDropPrefab)) {
        std::vector<int> seeds;
        const auto speeds = SpitBall::DropSpeeds(v.dropSeed, &seeds);
        for (std::size_t i = 0; i < speeds.size(); ++i)
            ProjectileController::SpawnProjectileLocally(e.Template(v.slimeDropPrefab), firer, v.x,
                                                         v.y + 4.0f, speeds[i].x, speeds[i].y,
                                                         v.playerNum, v.depth, seeds[i]);
    }
    SlimeShotFeedback::Get().SlimeExplosion(
        v.x, v.y, 24.0f, 24.0f, 120.0f, 1.0f, 50.0f, 0.6f, v.soundVolume, 4, 80, 300.0f,
        v.isHeavy ? 0.5f : 0.2f, v.useRayCast ? v.hitNormal : engine::Vector3{}, BloodColor::Green);
    PlayOneOf(v.hitSounds, v.soundVolume, v.x, v.y);
}

void SpitBallBurst::Update() {
    if (!moment.TakeDue()) return;
    // This object is named as the drops' firer, so it is destroyed only after the burst.
    BurstSpitBall(values, this);
    engine::Engine::Current().Destroy(gameObject());
}

// ---- the slime drop ----

void SlimeDrop::AdjustProjectileValues(float& xI_, float& yI_, float trailAge, float t_) {
    // RunProjectile passes the life left as trailAge, so the pull fades out at the end. A drop
    // with 3 seconds of life has a gravityM of 675 after 2.5 seconds, and with 0.5 left half of
    // that acts. Unlike the ball's version, this one raises gravityM itself, so it must run just
    // once per step.
    xI_ *= 1.0f - t_;
    yI_ *= 1.0f - t_;
    yI_ -= gravityM * std::clamp(trailAge, 0.0f, 1.0f) * t_;
    gravityM += 150.0f * t_;
}

void SlimeDrop::Awake() {
    Projectile::Awake();
    if (!collideWithLargeObjects) groundLayer = engine::LayerMask::GetMask({"Ground"});
    normalDamage = damage;
    // Unit hits use this sum, worked out once, so damage and extraUnitDamage have to be set before
    // Awake.
    unitDamage = damage + extraUnitDamage;
}

void SlimeDrop::Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
                     engine::Behaviour* firedBy_) {
    // The drop has no jump test like the ball's, so its trail must begin at the firing point;
    // starting from 0, 0 could lay a row of puffs across the level.
    lastTrailX = newX;
    lastTrailY = newY;
    Projectile::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
}

void SlimeDrop::CheckSpawnPoint() {
    Projectile::CheckSpawnPoint();
}

bool SlimeDrop::CheckWallsAtSpawnPoint() {
    // The base check with a sphere of 1 in place of 5.
    engine::GameObject* own = firedBy ? &firedBy->gameObject() : nullptr;
    // Each block touched is dealt damage, but the drop pops once, after the loop. The firer's own
    // object is skipped, so the drop does not pop on what fired it.
    bool damaged = false;
    for (engine::GameObject* go : Map::Collision().OverlapSphere({x, y, 0.0f}, 1.0f, groundLayer)) {
        if (go == own) continue;
        ProjectileApplyDamageToBlock(go, damageInternal, damageType, xI, yI);
        damaged = true;
    }
    if (damaged) DestroyWithEffects();
    return damaged;
}

void SlimeDrop::RunProjectile(float t_) {
    RunSlimeTrail();
    AdjustProjectileValues(xI, yI, life, t_);
    SetRotation();
    Projectile::RunProjectile(t_);
}

void SlimeDrop::RunSlimeTrail() {
    const BloodColor color = trailColor;
    TrailPuffs(x, y, lastTrailX, lastTrailY, [color](float px, float py) {
        if (color == BloodColor::Red)
            SlimeShotFeedback::Get().BloodTrailParticle(px, py, 4.0f, 0.0f, 0.0f, 0.7f, 1.0f);
        else if (color == BloodColor::Green)
            SlimeShotFeedback::Get().SlimeTrailParticle(px, py, 4.0f, 0.0f, 0.0f, 0.7f, 1.0f);
    });
}

void SlimeDrop::ReverseProjectile() {
    Projectile::ReverseProjectile();
    if (damage == 0) damage = 1;
}

void SlimeDrop::ProjectileApplyDamageToBlock(engine::GameObject* blockObject, int, DamageType type,
                                             float forceX, float forceY) {
    // The amount passed in is ignored: a block hit deals slimeTouchGroundDamage, the hits of the
    // spawn check included.
    Projectile::ProjectileApplyDamageToBlock(blockObject, slimeTouchGroundDamage, type, forceX,
                                             forceY);
}

void SlimeDrop::HitUnits() {
    const float size = projectileSize;
    // Size and damage are changed for this one test and put back at the end, so the other tests
    // use the drop's own values. For a player's drop a size of 3 becomes 6 here.
    const int dealt = damageInternal;
    // A player's drop hits in a box twice as large.
    if (playerNum >= 0) projectileSize *= 2.0f;
    if (hitLivingUnitsOnly) {
        const float s = projectileSize;
        if (MapUnitHits::HitLivingUnits(this, playerNum, unitDamage, damageType, s, s / 2.0f, x, y,
                                        xI, yI, false, false, true, false)) {
            MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
            DestroyShot();
            hasHit = true;
        }
    } else {
        // The base test takes no damage argument, so the unit damage reaches it through this
        // field.
        damageInternal = unitDamage;
        Projectile::HitUnits();
    }
    projectileSize = size;
    damageInternal = dealt;
}

void SlimeDrop::CreateEffects(bool, float x_, float y_, bool useRayCast, engine::Vector3 hitNormal,
                              engine::Vector3 hitPoint) {
    // Mended: the base's rule makes this once only (a wall hit and the end of
    // life in one frame popped the drop twice).
    if (damageType == DamageType::Acid)
        SlimeCovers::CreateSlimeCover(slimeGroundDamage, x_ + 3.0f * hitNormal.x,
                                      y_ + 3.0f * hitNormal.y, 16.0f, false);
    // A zero normal stays zero, as it has no direction to normalise. A floor hit at y = 100 with
    // normal (0, 1) puts the pop at 104, clear of the ground; without a ray cast the pop sits at
    // the given point with an upward normal.
    engine::Vector3 n = hitNormal.sqrMagnitude() > 0.0f ? hitNormal.normalized() : hitNormal;
    engine::Vector3 pop = hitPoint + n * 4.0f;
    if (!useRayCast) {
        pop = {x_, y_, 0.0f};
        n = {0.0f, 1.0f, 0.0f};
    }
    if (trailColor == BloodColor::Red)
        SlimeShotFeedback::Get().BloodExplosionSmall(pop.x, pop.y, 3.0f, 3.0f, 0.0f, 0.0f, 0.0f,
                                                     0.0f, 8, 120.0f, n);
    else if (trailColor == BloodColor::Green)
        SlimeShotFeedback::Get().SlimeExplosionSmall(pop.x, pop.y, 3.0f, 3.0f, 0.0f, 0.0f, 0.0f,
                                                     0.0f, 8, 120.0f, n);
    PlayDeathSound();
    if (hitCorpsesOnPop) {
        MapUnitHits::HitDeadUnits(firedBy.get(), damageInternal, damageType, projectileSize, x, y,
                                  xI, yI, true, false);
        // Cleared after use, so a further call does not hit the corpses again.
        hitCorpsesOnPop = false;
    }
}

void SlimeDrop::PlayDeathSound() {
    PlayOneOf(softHit ? attack3Sounds : attack2Sounds, soundVolume, x, y);
}

// ---- templates ----

namespace {

template <class S>
S& DressSlimeShot(engine::GameObject& go, const char* cell, float scale) {
    auto& s = go.AddComponent<S>();
    // The shared settings come first, and a template may change them afterwards, as the drip does
    // with damageType.
    s.damageType = DamageType::Acid;
    // An arcing shot: its walls are met along its speed, not level.
    s.horizontalProjectile = false;
    auto& art = go.CreateChild("Sprite");
    art.transform().SetLocalScale({scale, scale, 1.0f});
    theme_templates::AddSprite(art, {slime_shots::kSheet, cell});
    return s;
}

void RegisterSpitBall(engine::Engine& e, const char* name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& b = DressSlimeShot<SpitBall>(go, "spit_ball", 1.0f);
        b.damage = 3;
        b.life = 4.0f;
        b.projectileSize = 6.0f;
        b.isDamageable = true;
        b.health = 3;
        b.soundVolume = 0.4f;
        // This is only a name: BurstSpitBall looks the template up when the ball bursts, so the
        // drop may be registered after the ball.
        b.slimeDropPrefab = slime_shots::kSlimeDrop;
        auto& cross = go.CreateChild("Cross");
        theme_templates::AddSprite(cross.CreateChild("Sprite"),
                                   {slime_shots::kSheet, "target_cross"});
        b.cross = &cross.AddComponent<BombardmentCross>();
        cross.SetActive(false);
    });
}

void RegisterSlimeDrop(engine::Engine& e, const char* name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& d = DressSlimeShot<SlimeDrop>(go, "slime_drop", 1.0f);
        d.damage = 2;
        d.life = 3.0f;
        d.projectileSize = 3.0f;
        d.soundVolume = 0.25f;
    });
}

// The egg's drip: slime that hurts neither units nor blocks, only seen and heard.
void RegisterSlimeDrip(engine::Engine& e, const char* name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& d = DressSlimeShot<SlimeDrop>(go, "slime_drip", 1.0f);
        d.damage = 0;
        // A type other than Acid keeps CreateEffects from laying a slime cover where the drip
        // lands.
        d.damageType = DamageType::Bullet;
        d.slimeTouchGroundDamage = 0;
        d.life = 3.0f;
        d.projectileSize = 2.0f;
        d.softHit = true;
        d.soundVolume = 0.15f;
        d.canHitGrenades = false;
    });
}

}  // namespace

// The ball is networked because PopRPC has to reach its copies; the drops are spawned locally,
// since each peer makes its own from the shared seed.
KAVOX_PROJECTILE(slime_shots::kSpitBall, projectile_registry::Spawn::Networked, RegisterSpitBall);
KAVOX_PROJECTILE(slime_shots::kSlimeDrop, projectile_registry::Spawn::Local, RegisterSlimeDrop);
KAVOX_PROJECTILE(slime_shots::kSlimeDrip, projectile_registry::Spawn::Local, RegisterSlimeDrip);

KAVOX_REGISTER(SpitBall) {
    // Only the ball's owner says where it burst.
    AllowedRPC(t, "PopRPC", &SpitBall::PopRPC, RpcRule::OwnerOnly);
}
KAVOX_REGISTER(SpitBallBurst) {}
KAVOX_REGISTER(SlimeDrop) {}
