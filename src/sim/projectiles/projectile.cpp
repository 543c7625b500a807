// A shot's life: waking, firing, the frame's order of tests, movement, the damage
// fade, the end of its life and its hit effects. The tests themselves are in
// projectile_hits.cpp.

#include "projectiles/projectile.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/randomf.hpp"
#include "engine/math/mathf.hpp"
#include "engine/physics/layers.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_oil.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/shot_words.hpp"
#include "rules/game_mode_controller.hpp"

namespace {
constexpr float kMaxStep = 0.0334f;
}

float Projectile::ClampedFrameTime() {
    // A long frame slows the shot instead of letting it leap: after a stall of 0.2 seconds a shot
    // at speed 300 moves about 10 units, not 60, before its tests run.
    return std::clamp(engine::Time::deltaTime(), 0.0f, kMaxStep);
}

void Projectile::Awake() {
    KavoxObject::Awake();
    using engine::LayerMask;
    groundLayer = LayerMask::GetMask({"Ground", "LargeObjects", "FLUI"});
    barrierLayer = LayerMask::GetMask({"MobileBarriers", "IndestructibleGround"});
    friendlyBarrierLayer = LayerMask::GetMask({"FriendlyBarriers"});
    fragileLayer = LayerMask::GetMask({"DirtyHippie"});
    // The depth jitter is only seen, never simulated: the local stream.
    zOffset = (1.0f - 2.0f * NonDeterministicRandom::value()) * 0.04f;
    // This seed is local, so each peer draws its own. Copies draw the same numbers only after
    // SetSeed has given them one seed, and only while they draw in the same order.
    seed = NonDeterministicRandom::Range(0, 10000);
    random = std::make_shared<Randomf>(seed);
}

void Projectile::Start() {
    KavoxObject::Start();
    // A start between -0.1 and 0 keeps shots fired together from running their background damage
    // in step.
    damageBackgroundCounter = -0.1f * random->value();
}

void Projectile::SetSeed(int newSeed) {
    seed = newSeed;
    random = std::make_shared<Randomf>(newSeed);
}

float Projectile::SeededRange(float lo, float hi) {
    return lo + (hi - lo) * random->value();
}

void Projectile::SetDoubleSpeed() {
    if (doubleSpeed) return;
    doubleSpeed = true;
    // Speed and life change only on the first call. xI and yI stay as they are, since
    // MoveProjectile applies the doubling.
    life = std::min(life, 1.0f);
}

// The order matters: the speed is stored before SetRotation reads it, and firedBy before
// CheckSpawnPoint, whose hits may need the firer. fullDamage and fullLife keep the starting values
// that the damage fade divides by. zOffset_ arrives after SetPosition, so it shows from the next
// placing on.
void Projectile::Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
                      engine::Behaviour* firedBy_) {
    t = engine::Time::deltaTime();
    fullDamage = damageInternal = damage;
    fullLife = life;
    SetXY(newX, newY);
    xI = xI_;
    yI = yI_;
    playerNum = playerNum_;
    SetPosition();
    SetRotation();
    firedBy = firedBy_;
    startProjectileSpeed = std::sqrt(xI * xI + yI * yI);
    CheckSpawnPoint();
    zOffset = zOffset_;
    CheckFriendlyFireMaterial();
}

void Projectile::SetPosition() {
    engine::Transform& tr = transform();
    // Only the drawn place is rounded; x and y keep their fractions. Otherwise a shot moving less
    // than half a unit a frame would never advance.
    tr.SetPosition({engine::Mathf::Round(x), engine::Mathf::Round(y), z + zOffset});
}

void Projectile::SetRotation() {
    engine::Transform& tr = transform();
    tr.SetLocalScale(xI > 0.0f ? engine::Vector3{-1, 1, 1} : engine::Vector3{1, 1, 1});
    // Turns the speed into a tilt for art that faces left and is mirrored for flight to the right.
    // Level flight gives 0 both ways: -90 + 90 to the right, 90 - 90 to the left. Up and right at
    // equal speeds gives -45 + 90 = 45.
    const float angle =
        std::atan2(-xI, yI) * 180.0f / static_cast<float>(M_PI) + (xI > 0.0f ? 90.0f : -90.0f);
    tr.SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

void Projectile::SetSpeed(float xi, float yi) {
    xI = xi;
    yI = yi;
    SetRotation();
}

void Projectile::Update() {
    t = ClampedFrameTime();
    RunProjectile(t);
    RunLife();
}

// One step of flight: move, fade the damage, place the object, then test what it meets.
// MoveProjectile uses the member t, not t_, so callers must set both to the same step.
void Projectile::RunProjectile(float t_) {
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    FollowFirersOwner();
    RunDamageBackground(t_);
    MoveProjectile();
    // The damage falls in proportion to the life left but never below 1: 10 at half life is
    // floor(5.01) = 5. The added 0.01 keeps a product that lands just under a whole number from
    // losing a point.
    if (fadeDamage)
        damageInternal = std::clamp(
            static_cast<int>(std::floor(static_cast<float>(fullDamage) * life / fullLife + 0.01f)),
            1, 10000);
    SetPosition();
    if (reversing) RunReversing();
    projectile_oil::Run(*this);
    // Walls come first, so a shot stopped by one cannot also hit something behind it in the same
    // step.
    if (!HitWalls()) return;
    CheckReturnZones();
    // Only the unit test depends on the zone and on which peer decides; the tests below run on
    // every copy.
    if (!IsHeldByZone() && MeetsUnitsHere()) HitUnits();
    HitWildLife();
    HitGrenades();
    HitFragile();
    HitProjectiles();
}

void Projectile::MoveProjectile() {
    const float m = doubleSpeed ? 2.0f : 1.0f;
    SetXY(x + m * xI * t, y + m * yI * t);
}

void Projectile::RunLife() {
    life -= t;
    if (life > 0.0f) return;
    MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
    // The owner of a synced shot also has the others show its end. A copy that has already made
    // its effects ignores the call through hasMadeEffects, unless it may make them more than once.
    if (Syncronize() && IsMine())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "MakeEffects"), false, false, x, y,
                        false, raycastHit.normal, raycastHit.point);
    DestroyShot();
}

void Projectile::MakeEffects(bool particles, float x_, float y_, bool useRayCast,
                             engine::Vector3 hitNormal, engine::Vector3 hitPoint) {
    if (hasMadeEffects && !canMakeEffectsMoreThanOnce) return;
    hasMadeEffects = true;
    CreateEffects(particles, x_, y_, useRayCast, hitNormal, hitPoint);
}

void Projectile::CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                               engine::Vector3 hitNormal, engine::Vector3 hitPoint) {
    float ex = x_, ey = y_;
    if (useRayCast) {
        // The effect is set 3 units off the surface along its normal: a hit at x 50 on a wall
        // facing left shows at 47.
        ex = hitPoint.x + 3.0f * hitNormal.x;
        ey = hitPoint.y + 3.0f * hitNormal.y;
        if (particles)
            EffectFeedback::Get().SparkShower(ex, ey, sparkCount, 2.0f, 60.0f, 60.0f * hitNormal.x,
                                              30.0f * hitNormal.y, 0.2f, 0.0f);
    } else if (particles) {
        EffectFeedback::Get().SparkShower(ex, ey, 10, 2.0f, 60.0f, -0.2f * xI, 35.0f, 0.2f, 0.0f);
    }
    if (whitePopEffect)
        EffectFeedback::Get().ProjectilePopWhite(ex, ey);
    else
        EffectFeedback::Get().ProjectilePop(ex, ey);
}

void Projectile::Death() {
    // Here the end is requested before the effects, the reverse of DestroyWithEffects, so the
    // object must still be usable after the request.
    DestroyShot();
    MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
}

void Projectile::DestroyWithEffects() {
    MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
    DestroyShot();
    hasHit = true;
}

void Projectile::DestroyShot() {
    // The owner of a hero's shot of its word tells the others where and when
    // it ended, whatever ended it.
    FollowFirersOwner();
    // The flag is set before sending, so the end is told once even if DestroyShot runs again.
    if (wordHero != 0 && !wordEndTold && wordOwner == PID::MyID().AsByte()) {
        wordEndTold = true;
        ProjectileController::SendShotEnd(*this);
    }
    DeregisterProjectile();
    engine::Engine::Current().Destroy(gameObject());
}

void Projectile::RegisterProjectile() {
    Map::RegisterProjectile(this);
}

void Projectile::DeregisterProjectile() {
    Map::RemoveProjectile(this);
}

void Projectile::OnDestroy() {
    // DestroyShot has usually done this already, so overrides of DeregisterProjectile must bear a
    // second call.
    DeregisterProjectile();
    KavoxObject::OnDestroy();
}

bool Projectile::Ray(engine::Vector3 origin, engine::Vector3 direction, float length, int mask,
                     float* distance) {
    // A zero direction cannot be normalised, so a shot at rest hits nothing through RayAlongSpeed.
    if (length <= 0.0f || direction.sqrMagnitude() <= 0.0f) return false;
    auto hit = Map::Collision().Raycast(origin, direction.normalized(), length, mask);
    if (!hit) return false;
    // Written only on a hit. After a miss, raycastHit still holds the earlier one and distance is
    // untouched, so callers must go by the result.
    raycastHit = {hit->point, hit->normal, hit->object};
    if (distance) {
        const engine::Vector3 d = hit->point - origin;
        *distance = std::sqrt(d.x * d.x + d.y * d.y);
    }
    return true;
}

bool Projectile::RayAlongSpeed(float ox, float oy, float length, int mask, float* distance) {
    return Ray({ox, oy, 0.0f}, {xI, yI, 0.0f}, length, mask, distance);
}

// The hero's rifle kills a soldier with one bullet; the soldier's needs a few.
KAVOX_SHOT(Projectile, projectile_templates::kHeroBullet, {3, 0.55f, 8.0f, engine::Color::white()});
KAVOX_SHOT(Projectile, projectile_templates::kHeroBulletFast,
           {3, 0.3f, 8.0f, engine::Color::white()});
KAVOX_SHOT(Projectile, projectile_templates::kBarageBullet,
           {5, 1.2f, 8.0f, {1.0f, 0.9f, 0.4f, 1.0f}});

void Projectile::SendShotWord() {
    if (!wordToSend) return;
    // Cleared before sending, so a repeated call sends nothing.
    wordToSend = false;
    ProjectileController::SendShotWord(*this);
}

// Keeps wordOwner in line with whoever owns the firer now, and leaves the last known owner when
// the firer or its id is gone. DestroyShot relies on this to choose the one peer that reports the
// end.
void Projectile::FollowFirersOwner() {
    if (wordHero == 0) return;
    auto* firer = dynamic_cast<KavoxObject*>(wordFirer.get());
    // A firer gone with its owner leaves its shots to their walls and life on
    // every peer.
    if (!firer || firer->Nid() == NID::NoID()) return;
    // What the host's group owns, the host holds.
    const PID owner = firer->Owner() == PID::TargetServer() ? PID::ServerID() : firer->Owner();
    if (owner.present()) wordOwner = owner.AsByte();
}

// Decides whether this copy may hit units. Shots without a word and the owner's own copy always
// may; another peer's copy may only in a death match, and not when the shot is an enemy's.
bool Projectile::MeetsUnitsHere() const {
    if (wordHero == 0 || wordOwner == PID::MyID().AsByte()) return true;
    // An enemy's hit on a hero is its owner's to decide in every mode.
    return !shot_words::IsEnemys(wordSerial) && GameModeController::IsDeathMatchMode();
}

void Projectile::EndFromOwnersWord(float x_, float y_) {
    // Set first because DestroyShot below would otherwise report the end again if this peer counts
    // as the owner.
    wordEndTold = true;
    if (gameObject().IsDestroyRequested()) return;
    // The copy is moved to the place it was told, so its effects show there and not where its own
    // flight had got to.
    SetXY(x_, y_);
    SetPosition();
    MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
    DestroyShot();
    hasHit = true;
}

// Runs the shot ahead in steps no longer than a normal frame, so the hit tests are as close
// together as in play. An advance of 0.1 becomes 0.0334, 0.0334 and 0.0332. The 1e-6 limit stops a
// rounding remainder from causing one more step.
void Projectile::Advance(float by) {
    while (by > 1e-6f && !gameObject().IsDestroyRequested()) {
        const float step = std::min(by, kMaxStep);
        t = step;
        RunProjectile(step);
        if (gameObject().IsDestroyRequested()) break;
        RunLife();
        by -= step;
    }
}

void Projectile::SetPositionProperty(engine::Vector2 p) {
    SetXY(p.x, p.y);
    engine::Transform& tr = transform();
    // Placed unrounded, with the depth the object already has; the next SetPosition rounds it
    // again.
    tr.SetPosition({x, y, tr.position().z});
}

void Projectile::SetVelocityProperty(engine::Vector2 v) {
    xI = v.x;
    yI = v.y;
    // The sprite's tilt comes from the speed, so it must be worked out again whenever a speed
    // arrives.
    SetRotation();
}

KAVOX_REGISTER(Projectile) {
    // Every shot whose syncing is on sends these from its owner.
    t.Property("Position", &Projectile::PositionProperty, &Projectile::SetPositionProperty,
               {"Syncronize"});
    t.Property("Velocity", &Projectile::VelocityProperty, &Projectile::SetVelocityProperty,
               {"Syncronize:step"});
    // The delayed end of a shot (a rocket shot down explodes a moment later).
    t.Method("Death", &Projectile::Death);
    // The owner's word on a hero's shot leaves at the end of its firing frame.
    t.Method("SendShotWord", &Projectile::SendShotWord);
    // A shot on every peer is fired and seeded by its spawner, the shot's owner.
    AllowedRPC(t, "Fire", &Projectile::Fire, RpcRule::OwnerOnly);
    AllowedRPC(t, "SetSeed", &Projectile::SetSeed, RpcRule::OwnerOnly);
    // RunLife calls this by name, so the string here and the one in its RpcSignature must stay the
    // same.
    AllowedRPC(t, "MakeEffects", &Projectile::MakeEffects, RpcRule::OwnerOnly);
    AllowedRPC(t, "SetDoubleSpeed", &Projectile::SetDoubleSpeed, RpcRule::OwnerOnly);
    AllowedRPC(t, "Target", &Projectile::Target, RpcRule::OwnerOnly);
}
