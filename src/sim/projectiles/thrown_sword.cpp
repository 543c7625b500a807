// The thrown sword's flight, cut, drop, sticking, tumbling and return.

#include "projectiles/thrown_sword.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/randomf.hpp"
#include "engine/physics/collider.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/thrown_weapon_looks.hpp"
#include "terrain/block.hpp"
#include "units/object_queries.hpp"
#include "units/unit.hpp"
#include "units/unit_hits.hpp"

namespace {
// Three of these steps cover 0.1 s, so on a longer frame the sword flies slower instead of taking
// strides its wall rays are too short for.
constexpr float kMaxStep = 0.0334f;
constexpr float kGravity = 600.0f;
// The loose body falls as the level's debris does and rests once slow.
constexpr float kBodyGravity = 600.0f;
constexpr float kBodyHalfHeight = 3.0f, kBodyHalfLength = 12.0f;
constexpr float kRestSpeed = 20.0f;

// Zero counts as positive, so a sword without sideways speed still gets a spin when it becomes a
// loose body.
float SignOf(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
}  // namespace

void HaldornSword::Fire(float newX, float newY, float xI_, float yI_, float zOffset_,
                        int playerNum_, engine::Behaviour* firedBy_) {
    Projectile::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    if (xI > 0.0f) rotationSpeed = -rotationSpeed;
    thrown_weapon_looks::SwordEffort(x, y, 1.15f + 0.1f * NonDeterministicRandom::value());
}

void HaldornSword::CheckSpawnPoint() {
    // Thrown from inside a wall: the wall takes the cut and the sword drops
    // there, not destroyed.
    engine::GameObject* own = firedBy ? &firedBy->gameObject() : nullptr;
    std::vector<engine::GameObject*> walls;
    for (engine::GameObject* go : Map::Collision().OverlapSphere({x, y, 0.0f}, 5.0f, groundLayer))
        if (go != own) walls.push_back(go);
    if (!walls.empty()) {
        MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
        for (engine::GameObject* go : walls)
            ProjectileApplyDamageToBlock(go, damageInternal, damageType, xI, yI);
        xI = 0.0f;
    }
    RegisterProjectile();
    CheckReturnZones();
    const float s = projectileSize, sigma = Sigma();
    bool barrier = false;
    if (horizontalProjectile && canReflect && playerNum >= 0)
        barrier = RayAlongSpeed(x - 2.0f * s * sigma, y, 3.0f * s, barrierLayer);
    else if (!horizontalProjectile)
        barrier = RayAlongSpeed(x, y, s + startProjectileSpeed * t, barrierLayer);
    if (barrier) ReflectProjectile(raycastHit);
    CheckSpawnPointFragile();
}

void HaldornSword::SetPosition() {
    if (isPhysicsControlled) {
        SetXY(transform());
        return;
    }
    Projectile::SetPosition();
}

void HaldornSword::Update() {
    if (stuck || isPhysicsControlled) {
        Projectile::Update();
        return;
    }
    // In flight, three short steps a frame: a fast sword cuts what it passes.
    t = std::clamp(engine::Time::deltaTime() / 3.0f, 0.0f, kMaxStep);
    // A step can change the state midway: RunProjectile looks at stuck and isPhysicsControlled
    // afresh, so the remaining steps go on in the new state, and a sword taken back stops the
    // loop.
    for (int i = 0; i < 3 && !gameObject().IsDestroyRequested(); ++i) {
        RunProjectile(t);
        RunLife();
    }
}

void HaldornSword::RunProjectile(float t_) {
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    if (isPhysicsControlled) {
        RunBody(t_);
        Deflect();
        // CheckReturnSword compares x and y with the thrower's place, so they must first be
        // refreshed from the transform that RunBody moved.
        SetXY(transform());
        CheckReturnSword();
        return;
    }
    if (stuck) {
        CheckReturnSword();
        if (gameObject().IsDestroyRequested()) return;
    } else {
        Projectile::RunProjectile(t_);
        if (!isPhysicsControlled) {
            engine::Transform& tr = transform();
            tr.SetRotation(tr.rotation() *
                           engine::Quaternion::Euler(0.0f, 0.0f, rotationSpeed * t_));
        }
        dropDelay -= t_;
        if (dropDelay < 0.0f) StartDropping();
        if (isPhysicsControlled) return;
    }
    collectDelayTime -= t_;
    Deflect();
    if (!stuck) return;
    // The quiver of a stuck sword, about its point, fading out.
    if (oscillatingAmount > 0.0f) {
        // The strength falls by 0.5 a second, so the quiver lasts two seconds. The phase runs at
        // 40 radians a second, about 6.4 swings, and the peak rate of 270 degrees a second gives
        // the first swings 270 / 40 = 6.75 degrees to each side.
        oscillatingAmount -= 0.5f * t_;
        oscillateCounter += 40.0f * t_;
        engine::Transform& tr = transform();
        // Turning position and rotation alike about a point 8 units toward the tip keeps that
        // point still. The tip, 3 units further, sways about 0.35 at scale 1, little against the
        // radius of 1 that CheckUnstuck tests.
        const engine::Vector3 pivot = tr.position() - tr.right() * (8.0f * tr.localScale().x);
        const float degrees = std::cos(oscillateCounter) * 270.0f * oscillatingAmount * t_;
        const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, 0.0f, degrees);
        tr.SetPosition(pivot + turn * (tr.position() - pivot));
        tr.SetRotation(turn * tr.rotation());
        SetXY(tr);
    }
    CheckUnstuck();
}

void HaldornSword::Deflect() {
    if (!MapProjectileQueries::DeflectProjectiles(this, playerNum, 16.0f, x, y + 6.0f, 1.3f * xI,
                                                  true))
        return;
    PlayBounceSound();
    MakeEffects(true, x, y, false, {}, {});
}

void HaldornSword::MoveProjectile() {
    if (stuck) return;
    Projectile::MoveProjectile();
    if (dropping) ApplyGravity();
}

void HaldornSword::ApplyGravity() {
    yI -= kGravity * t;
}

bool HaldornSword::HitWalls() {
    // A wall ahead, at the sword's height over and under its middle.
    const float reach = heightOffGround + 9.0f;
    bool wall = false;
    // The rays start 4 units behind the middle and are 4 + 9 = 13 long, so they end 9 ahead of it;
    // starting behind still catches a wall the middle has almost reached. Without sideways speed
    // no wall is looked for.
    if (xI < 0.0f)
        wall = Ray({x + 4.0f, y + 4.0f, 0.0f}, {-1, 0, 0}, reach, groundLayer) ||
               Ray({x + 4.0f, y - 4.0f, 0.0f}, {-1, 0, 0}, reach, groundLayer);
    else if (xI > 0.0f)
        wall = Ray({x - 4.0f, y + 4.0f, 0.0f}, {1, 0, 0}, reach, groundLayer) ||
               Ray({x - 4.0f, y - 4.0f, 0.0f}, {1, 0, 0}, reach, groundLayer);
    if (wall && !isPhysicsControlled) {
        const engine::Vector3 n = raycastHit.normal;
        const engine::Vector3 p = raycastHit.point + n * 3.0f;
        EffectFeedback::Get().SuddenSparkShower(
            p.x, p.y, sparkCount / 2, 2.0f, 40.0f + 80.0f * NonDeterministicRandom::value(),
            n.x * (100.0f + 210.0f * NonDeterministicRandom::value()),
            n.y * 120.0f + 350.0f * NonDeterministicRandom::value() - 60.0f, 0.2f);
        // The rebound is worked out from xI, so the speeds are cleared only after the switch. If
        // the tip sticks instead, CheckStuck has cleared them already and PlayBounceSound adds
        // nothing to its clang.
        SwitchToPhysicsObject(true, false);
        PlayBounceSound();
        xI = yI = 0.0f;
    }
    // The ray starts 6 above the middle and grows with this step's fall, so a fast drop still
    // meets the floor: at yI = -300 and t = 0.005 it is 7 + 1.5 = 8.5 long and ends 2.5 below the
    // middle.
    if (dropping && yI < 0.0f &&
        Ray({x, y + 6.0f, 0.0f}, {0, -1, 0}, heightOffGround + 3.0f - yI * t, groundLayer) &&
        !isPhysicsControlled) {
        engine::GameObject* ground = raycastHit.object.get();
        if (ground && ground->GetComponent<Block>() && yI < -30.0f)
            MapController::Damage_Networked(this, ground, 0, DamageType::Knock, xI, yI, x, y);
        const float groundY = raycastHit.point.y;
        xI = yI = 0.0f;
        SwitchToPhysicsObject(false, false);
        yI = 0.0f;
        SetXY(x, groundY + heightOffGround);
        // RunBody goes on from the transform, so the new height is written there too; otherwise
        // the next SetXY(transform()) would undo it.
        if (isPhysicsControlled) {
            engine::Transform& tr = transform();
            tr.SetPosition({x, y, tr.position().z});
        }
        PlayBounceSound();
    }
    if (!stuck) CheckStuck();
    return true;
}

engine::Vector3 HaldornSword::Tip() const {
    const engine::Transform& tr = transform();
    return tr.position() - tr.right() * (11.0f * tr.localScale().x);
}

bool HaldornSword::GroundAt(engine::Vector3 p, float radius) const {
    for (engine::GameObject* go :
         Map::Collision().OverlapSphere({p.x, p.y, 0.0f}, radius, groundLayer))
        if (go != &gameObject()) return true;
    return false;
}

// Whether the sword sticks or tumbles depends on where its tip points at the contact: it spins
// nearly six times a second, and only a tip within 1 unit of ground holds.
void HaldornSword::CheckStuck() {
    if (!GroundAt(Tip(), 1.0f)) return;
    stuck = true;
    thrown_weapon_looks::SwordHit(x, y, 0.3f);
    oscillatingAmount = 1.0f;
    xI = yI = 0.0f;
}

void HaldornSword::CheckUnstuck() {
    if (GroundAt(Tip(), 1.0f)) return;
    // Cleared before the switch, which leaves a stuck sword alone. Passing wasStuck skips the tip
    // test and starts the body from rest, so a sword whose hold is gone simply falls.
    stuck = false;
    SwitchToPhysicsObject(false, true);
}

// Sticking wins over tumbling: the tip is tested first, and a hold ends the call. The change is
// one way, as no method of the class clears isPhysicsControlled, and a repeated call leaves the
// body's motion alone.
void HaldornSword::SwitchToPhysicsObject(bool horizontalHit, bool wasStuck) {
    if (!wasStuck) CheckStuck();
    if (stuck || isPhysicsControlled) return;
    isPhysicsControlled = true;
    auto* box = gameObject().GetComponent<engine::BoxCollider>();
    if (!box) box = &gameObject().AddComponent<engine::BoxCollider>();
    box->SetSize({2.0f * kBodyHalfLength, 2.0f * kBodyHalfHeight, 10.0f});
    if (!wasStuck) {
        if (horizontalHit) {
            bodyVelocity = {-0.2f * xI, 200.0f};
            bodyAngularVelocity = 270.0f * SignOf(xI);
        } else {
            bodyAngularVelocity = 180.0f * SignOf(xI);
            bodyVelocity = {0.1f * xI, 150.0f};
        }
    } else {
        bodyVelocity = {0.0f, 0.0f};
        bodyAngularVelocity = 0.0f;
    }
    xI = yI = 0.0f;
}

void HaldornSword::RunBody(float t_) {
    // The loose sword: a box that falls, bounces off the ground and walls by
    // its material and comes to rest, every contact heard.
    engine::Transform& tr = transform();
    engine::Vector3 p = tr.position();
    bodyVelocity.y -= kBodyGravity * t_;
    bool contact = false;
    if (bodyVelocity.x != 0.0f) {
        const float dir = SignOf(bodyVelocity.x);
        float d = 0.0f;
        if (Ray({p.x, p.y, 0.0f}, {dir, 0, 0}, kBodyHalfLength + std::abs(bodyVelocity.x) * t_,
                groundLayer, &d) &&
            d <= kBodyHalfLength + std::abs(bodyVelocity.x) * t_) {
            p.x = raycastHit.point.x - dir * kBodyHalfLength;
            bodyVelocity.x = -bodyVelocity.x * physicMaterial.bounciness;
            contact = true;
        }
    }
    p.x += bodyVelocity.x * t_;
    if (bodyVelocity.y < 0.0f) {
        const float reach = kBodyHalfHeight - bodyVelocity.y * t_;
        float d = 0.0f;
        if (Ray({p.x, p.y, 0.0f}, {0, -1, 0}, reach, groundLayer, &d)) {
            p.y = raycastHit.point.y + kBodyHalfHeight;
            // Falls slower than 20 end the bouncing: a landing at 150 springs back at 52.5, the
            // next at about 18, and the one after stops. The little speed gravity adds to a
            // resting sword is taken away here without a sound.
            const bool landing = bodyVelocity.y < -kRestSpeed;
            bodyVelocity.y = landing ? -bodyVelocity.y * physicMaterial.bounciness : 0.0f;
            // Applied at each step on the ground, not per second: 60 becomes 24, 9.6, 3.84, then
            // 1.54, and the next value is under 1 and set to zero.
            bodyVelocity.x *= 1.0f - physicMaterial.friction;
            if (std::abs(bodyVelocity.x) < 1.0f) bodyVelocity.x = 0.0f;
            bodyAngularVelocity *= 0.5f;
            contact = contact || landing;
        } else {
            p.y += bodyVelocity.y * t_;
        }
    } else {
        p.y += bodyVelocity.y * t_;
    }
    tr.SetPosition(p);
    if (bodyAngularVelocity != 0.0f)
        tr.SetRotation(tr.rotation() *
                       engine::Quaternion::Euler(0.0f, 0.0f, bodyAngularVelocity * t_));
    if (contact) PlayBounceSound();
}

void HaldornSword::HitUnits() {
    if (hitUnitsDelay > 0.0f) {
        hitUnitsDelay -= t;
        return;
    }
    if (dropping) return;
    const float s = projectileSize;
    if (!MapUnitHits::HitUnits(firedBy.get(), playerNum, damageInternal, 1, damageType, s, 1.3f * s,
                               x, y, xI, yI, true, false, true, alreadyHit, false, true))
        return;
    MakeEffects(false, x, y, false, {}, {});
    // A unit still in reach is cut again a moment later.
    hitUnitsDelay = 0.034f;
    // Emptied so the same units can be struck again, at the pace hitUnitsDelay sets: at t = 0.0056
    // seven calls pass without a cut.
    alreadyHit.clear();
}

void HaldornSword::HitProjectiles() {
    if (MapProjectileQueries::HitProjectiles(playerNum, damageInternal, damageType, projectileSize,
                                             x, y, xI, yI, 0.1f))
        MakeEffects(false, x, y, false, {}, {});
}

void HaldornSword::Bounce(const ProjectileRayHit&) {
    StartDropping();
}

void HaldornSword::StartDropping() {
    if (dropping) return;
    dropping = true;
    collectDelayTime = 0.0f;
}

void HaldornSword::PlayBounceSound() {
    float s = std::abs(xI) + std::abs(yI);
    if (isPhysicsControlled) s += std::abs(bodyVelocity.x) + std::abs(bodyVelocity.y);
    // Slow contacts stay silent. At a speed of 150 the square is about 0.51, held at 0.25, so the
    // default volume is 0.3 * 0.25 = 0.075; above 105 it grows no louder.
    if (s <= 33.0f) return;
    const float f = s / 210.0f;
    thrown_weapon_looks::SwordHit(x, y, (std::clamp(f * f, 0.0f, 0.25f) + 0.05f) * bounceVolumeM);
}

void HaldornSword::CheckReturnSword() {
    engine::Behaviour* thrower = firedBy.get();
    if (!thrower || !(stuck || isPhysicsControlled)) return;
    const engine::Vector3 p = thrower->transform().position();
    // The reach is a box about a point 10 above the thrower's position: at (100, 50) he takes a
    // sword with x between 91 and 109 and y between 46 and 74.
    if (std::abs(p.x - x) >= 9.0f || std::abs(p.y + 10.0f - y) >= 14.0f) return;
    ReturnToThrower();
}

void HaldornSword::ReturnToThrower() {
    // Read before the sword is destroyed below. Only the owner tells the others; elsewhere a touch
    // removes just that peer's copy.
    const bool mine = IsMine();
    TryReturnRPC(this);
    if (mine)
        Networking::RPC(PID::TargetOthers(), false, false, true,
                        RpcSignature(*this, "TryReturnRPC"));
}

HaldornSword* HaldornSword::TryReturnRPC(HaldornSword* sword) {
    // The local touch and the owner's call can both arrive; the second finds the destruction
    // already requested and does nothing.
    if (!sword || sword->gameObject().IsDestroyRequested()) return nullptr;
    sword->ReturnSword();
    return sword;
}

void HaldornSword::TryReturnRPC() {
    TryReturnRPC(this);
}

void HaldornSword::ReturnSword() {
    thrown_weapon_looks::SwordReturned(x, y, 0.95f + 0.1f * NonDeterministicRandom::value());
    DeregisterProjectile();
    engine::Engine::Current().Destroy(gameObject());
}

// The cast picks the member overload, since a static function shares its name; the string must
// match the one ReturnToThrower sends.
KAVOX_REGISTER(HaldornSword) {
    // The owner's peer saw its thrower take the sword back first.
    AllowedRPC(t, "TryReturnRPC",
               static_cast<void (HaldornSword::*)()>(&HaldornSword::TryReturnRPC),
               RpcRule::OwnerOnly);
}
