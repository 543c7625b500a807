/*
 * Flies a small unit beside a hero, fires or saws with it, and blows it up once it is shot down.
 * SetupDrone stores the hero, and movement, facing and gravity ask Hero() for it, falling back to
 * the base character when it is empty. Each movement step compares fire with wasFire to start or
 * stop the gun, then sets a speed towards the offset place. The saw variant picks its offsets
 * before that step and cuts where the other shoots. Death lights the trail, and Update later calls
 * Gib for the blast.
 */
#include "heroes/drones/drone.hpp"

#include <algorithm>
#include <cmath>

#include "engine/particles/particle_system.hpp"
#include "engine/physics/layers.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "heroes/base/vek_base.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/flame_wall_explosion.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/shrapnel.hpp"
#include "terrain/theme_templates.hpp"
#include "units/grid_probe.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

namespace {
// How fast the drone closes on its place: the farther, the faster.
float Approach(float d, float far, float mid, float nearM, float speed, float farM) {
    // With far 13, mid 8, nearM 5, farM 2.5 and a speed of 60, a gap of 20 gives 150, 10 gives 90,
    // 6 gives 60, and -20 gives -150. Inside nearM the gap itself is the speed, so the drone eases
    // in and does not jitter around its place.
    const float a = std::abs(d), s = d < 0.0f ? -1.0f : 1.0f;
    if (a > far) return farM * speed * s;
    if (a > mid) return 1.5f * speed * s;
    if (a > nearM) return speed * s;
    return d;
}
}  // namespace

KAVOX_SHOT(Projectile, drone_templates::kDroneBullet, {2, 0.5f, 6.0f, {0.6f, 0.9f, 1.0f, 1.0f}});

// ---- made and set up ----

Drone* Drone::SpawnNetworked(const char* templateName, VekBase* hero, float x_, float y_, float xI_,
                             float yI_) {
    engine::GameObject* prefab = InstantiationController::GetPrefabFromResourceName(templateName);
    if (prefab == nullptr) return nullptr;
    return MapController::SpawnDrone_Networked(*prefab, hero, x_, y_, xI_, yI_);
}

void Drone::SetupDrone(float xI_, float yI_, TestMarvadiAnim* followVek) {
    // Only the hero's own peer makes its drone: a drone of another peer, or a
    // hero of another, is no one's to set up from here.
    if (followVek == nullptr) return;
    // Either test is enough: the same owner on both, or both belonging to this peer.
    const bool sameMaker = followVek->Owner() == Owner() || (followVek->IsMine() && IsMine());
    if (!sameMaker) return;
    xI = xI_;
    yI = yI_;
    // Hero() reads this reference, so from here on the drone follows and its normal gravity is
    // off.
    reviveSource = followVek;
    isZombie = true;
    SetPlayerNum(followVek->playerNum());
}

void Drone::Awake() {
    TestMarvadiAnim::Awake();
    // The drone's picture is one cell, not a unit sheet: the animation leaves it.
    spriteFound = true;
    sprite = nullptr;
}

// ---- following ----

void Drone::Follow() {
    // The hero is used without a null check, so call this only after Hero() was tested, as
    // CalculateMovement does.
    TestMarvadiAnim* hero = Hero();
    const float heroFacing = hero->FacingSign();
    float side = xOffset;
    if (hero->actionState() == ActionState::ClimbingLadder) side *= 0.27f;
    // For a hero at x 100 facing right, the offset of -14 puts the place at 86; on a ladder it
    // shrinks to -3.78, which gives 96.22.
    xI = Approach(hero->x + heroFacing * side - x, 13.0f, 8.0f, 5.0f, speed, 2.5f);
    float height = yOffset;
    if (hero->IsDucking()) height *= 0.27f;
    yI = Approach(hero->y + height - y, 15.0f, 10.0f, 5.0f, speed, 3.0f);
}

void Drone::CalculateMovement() {
    // A drone without a hero, or one with no health left, must not steer, or Follow would
    // overwrite its falling speed.
    if (!Hero() || health <= 0) {
        TestMarvadiAnim::CalculateMovement();
        return;
    }
    // This path skips the base movement, so the change of the fire button is caught here, before
    // the new speed is set.
    if (fire && !wasFire)
        StartFiring();
    else if (!fire && wasFire)
        StopFiring();
    Follow();
}

void Drone::CheckFacingDirection() {
    TestMarvadiAnim* hero = Hero();
    if (hero == nullptr) {
        TestMarvadiAnim::CheckFacingDirection();
        return;
    }
    transform().SetLocalScale({hero->FacingSign(), yScale, 1.0f});
}

// ---- the gun ----

void Drone::UseFire() {
    if (doingMelee) CancelMelee();
    float f = FacingSign();
    // The direction sets the muzzle, the shot and the shell alike. At x 100 facing left, the shot
    // leaves from 94 at -400, while the shell starts at 104 and flies right at 80.
    if (!IsMine() && Syncronize()) f = static_cast<float>(syncedDirection);
    if (Connect::IsOffline()) syncedDirection = static_cast<int>(FacingSign());
    FireWeapon(x + 6.0f * f, y + 8.0f, 400.0f * f, static_cast<float>(OwnRandomRange(-20, 20)));
    PlayAttackSound();
    SetGunSprite(gunFrame, 0);
    if (bulletShell)
        EffectFeedback::Get().Shrapnel(bulletShell.get(), x - 4.0f * f, y + 5.0f, 1.0f, 30.0f, 1.0f,
                                       -80.0f * f, 170.0f);
}

// ---- destroyed ----

void Drone::Death(float xI_, float yI_, const DamageObject* damage) {
    TestMarvadiAnim::Death(xI_, yI_, damage);
    if (engine::ParticleSystem* trail =
            EffectFeedback::Get().FireTrail(&transform(), {7.0f, 0.0f, 0.0f}))
        trailParticles = trail;
}

void Drone::Update() {
    TestMarvadiAnim::Update();
    // Past this point the drone is down but not yet blown up. It needs both 0.8 seconds since
    // death and a height within 1 unit of the ground, so a long fall delays the blast.
    if (health > 0 || destroyed) return;
    // The trail rides on the drone; once down a while, it blows up.
    if (Now() - deathTime > 0.8 && y <= groundHeight + 1.0f)
        Gib(DamageType::Explosion, 0.0f, 100.0f);
}

void Drone::ApplyFallingGravity() {
    // Follow sets yI outright on each step. A destroyed drone that still has its hero gets its
    // fall from RunDeadGravity instead.
    if (!Hero()) TestMarvadiAnim::ApplyFallingGravity();
}

void Drone::ApplyNormalGravity() {
    if (!Hero()) TestMarvadiAnim::ApplyNormalGravity();
}

void Drone::RunDeadGravity() {
    if (y > groundHeight) {
        // At a step of 0.02 seconds this takes 13.2 off yI; at ground height the base takes over.
        yI -= 660.0f * t;
        return;
    }
    TestMarvadiAnim::RunDeadGravity();
}

void Drone::Gib(DamageType type, float xI_, float yI_) {
    // Keeps a second call from repeating the blast and its damage.
    if (destroyed) return;
    // The damage is dealt in the hero's name while there is one, otherwise in the drone's own.
    engine::Behaviour* sender = Hero() != nullptr ? static_cast<engine::Behaviour*>(Hero()) : this;
    EffectFeedback& fx = EffectFeedback::Get();
    fx.ShaderExplosion(ExplosionSize::Small, {x, y + 4.0f, 0.0f}, 0.0f);
    CameraFeedback::Get().Shake(0.7f);
    PlayDeathSound();
    Map::DisturbWildLife(x, y, 80.0f, 5);
    MapController::BurnUnitsAround_NotNetworked(sender, playerNum(), 5, 24.0f, x, y, true, true);
    if (shrapnelSpark) fx.Shrapnel(shrapnelSpark.get(), x, y, 10.0f, 110.0f, 20.0f, 0.0f, 50.0f);
    MapController::DamageGround(sender, 16, DamageType::Explosion, 24.0f, x, y);
    MapUnitBlasts::ExplodeUnits(sender, 5, DamageType::Explosion, 32.0f, 22.4f, x, y, 160.0f,
                                200.0f, playerNum(), false, true, true);
    TestMarvadiAnim::Gib(type, xI_, yI_);
}

// ---- the saw-blade drone ----

void DroneSawBlade::CalculateMovement() {
    // The offsets must be set before Drone::CalculateMovement, since Follow reads them there. When
    // the hero is dead or gone they keep their last values.
    if (TestMarvadiAnim* hero = Hero(); hero != nullptr && hero->health > 0) {
        // In front and lower while the hero fires; behind and above otherwise.
        if (hero->fire) {
            xOffset = 18.0f;
            yOffset = 10.0f;
        } else {
            xOffset = -14.0f;
            yOffset = 14.0f;
        }
    }
    Drone::CalculateMovement();
}

void DroneSawBlade::UseFire() {
    TestMarvadiAnim* hero = Hero();
    if (hero == nullptr || hero->health <= 0) return;
    const float f = FacingSign();
    const engine::Vector2 c = SawCentre(x, y, f);
    // Units come first: a hit ends the swing, so the same call does not cut the ground too.
    if (MapUnitHits::HitUnits(this, hero, playerNum(), 1, DamageType::Blade, 11.0f, c.x, c.y,
                              50.0f * f, 100.0f, true, true, true)) {
        CameraFeedback::Get().Shake(0.15f);
        PlayHitSound();
        return;
    }
    // The ray starts 5 units behind the drone and is 21 long, so at x 100 facing right it covers
    // 95 to 116. The second ray, 5 units higher, is cast only if this one finds nothing.
    auto hit = GridProbe::Ray(GetSwingAtGroundPosition(x, y), {f, 0.0f}, 21.0f, groundLayer);
    if (!hit) hit = GridProbe::Ray({x - 5.0f * f, y + 9.0f}, {f, 0.0f}, 21.0f, groundLayer);
    if (!hit) return;
    // The normal is simply the reverse of the facing, not one measured from the surface.
    DealDamageToGround(hit->point, {-f, 0.0f}, hit->object);
}

engine::Vector2 DroneSawBlade::GetSwingAtGroundPosition(float x_, float y_) const {
    return {x_ - 5.0f * FacingSign(), y_ + 4.0f};
}

void DroneSawBlade::MakeSawHitEffects(engine::Vector2 p, engine::Vector2 n) {
    // Moves the sparks 3 units off the surface: a hit at x 116 with normal -1 shows them at 113.
    const engine::Vector2 at{p.x + 3.0f * n.x, p.y + 3.0f * n.y};
    if (shrapnelSpark)
        EffectFeedback::Get().Shrapnel(shrapnelSpark.get(), at.x, at.y, 4.0f, 30.0f, 3.0f,
                                       60.0f * n.x, 30.0f * n.y);
    EffectFeedback::Get().BulletPoof(at.x, at.y);
}

void DroneSawBlade::DealDamageToGround(engine::Vector2 p, engine::Vector2 n,
                                       engine::GameObject* hit) {
    MakeSawHitEffects(p, n);
    // Each peer saws its own copy of the ground.
    if (hit != nullptr)
        MapController::Damage_Local(this, hit, 1, DamageType::Blade, xI, 0.0f, x, y);
    CameraFeedback::Get().Shake(0.15f);
    PlayHitSound();
}

void DroneSawBlade::PlayHitSound() {
    EffectFeedback::Get().PlaySound(hitSound, 0.15f, {x, y, 0.0f}, 1.0f);
}

void DroneSawBlade::RunGun() {
    TestMarvadiAnim* hero = Hero();
    float target = 0.0f;
    if (hero != nullptr && hero->health > 0 && hero->fire) {
        gunCounter += t;
        if (gunCounter > 0.0334f) {
            // Subtracting keeps the leftover time, so the blade's pace stays even. Frames run 1 to
            // 4, as 7 % 4 + 1 is 4 and 8 % 4 + 1 is 1; frame 0 is left for the blade at rest.
            gunCounter -= 0.0334f;
            ++gunFrame;
            SetGunSprite(gunFrame % 4 + 1, 0);
        }
        target = 3.0f;
    }
    // The saw slides at 8 units a second, so the full 3 take 0.375 seconds. The min and max stop
    // it exactly on the target, out or back.
    const float step = 8.0f * t;
    gunXOffset = gunXOffset < target ? std::min(gunXOffset + step, target)
                                     : std::max(gunXOffset - step, target);
    if (gunSprite) {
        const engine::Vector3 at = gunSprite->transform().localPosition();
        gunSprite->transform().SetLocalPosition({gunXOffset, 0.0f, at.z});
    }
}

void DroneSawBlade::StopFiring() {
    Drone::StopFiring();
    SetGunSprite(0, 0);
}

KAVOX_REGISTER(Drone) {
    // Its maker's word (the drone's owner is the hero's owner), checked again in
    // the call against the hero.
    AllowedRPC(t, "SetupDrone", &Drone::SetupDrone, RpcRule::OwnerOnly);
}
KAVOX_REGISTER(DroneSawBlade) {}

// ---- templates ----

namespace drone_templates {

namespace {
template <class D>
void DroneTemplate(engine::Engine& e, const char* name, const char* cell) {
    // The builder keeps a reference to the engine and the bare cell pointer, so both must outlive
    // the template; the string literals passed in Register do.
    e.RegisterTemplate(name, [&e, cell](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("Units"));
        auto& d = go.AddComponent<D>();
        d.projectile = e.Template(kDroneBullet).GetComponent<Projectile>();
        d.bulletShell = e.Template(projectile_templates::kBulletShell).GetComponent<Shrapnel>();
        d.shrapnelSpark = d.bulletShell;
        d.fireRate = 0.25f;
        d.speed = 60.0f;
        d.health = 5;
        d.canGib = true;
        auto& body = go.CreateChild("Body");
        body.transform().SetLocalPosition({0.0f, 6.0f, 0.0f});
        theme_templates::AddSprite(body, {"flex_drones", cell});
    });
}
}  // namespace

void Register(engine::Engine& e) {
    // Must come first, because the drone builder takes its bullet shell from these templates.
    projectile_templates::Register(e);
    // The gun drone's name stands for all three templates, so a repeated call does not register
    // them again. The spawnable list below is outside this check.
    if (!e.HasTemplate(kGunDrone)) {
        DroneTemplate<Drone>(e, kGunDrone, "drone");
        DroneTemplate<DroneSawBlade>(e, kSawBladeDrone, "drone_saw");
        e.RegisterTemplate(kLiftOffFlameWall, [](engine::GameObject& go) {
            auto& wall = go.AddComponent<FlameWallExplosion>();
            wall.maxCollumns = 2;
            wall.maxRows = 1;
            wall.totalExplosions = 6;
            wall.blindUnits = false;
            wall.screenShake = false;
            AddFlameWallSounds(wall);
        });
    }
    for (const char* name : {kGunDrone, kSawBladeDrone, kLiftOffFlameWall})
        InstantiationController::AddSpawnable({name, name});
}

}  // namespace drone_templates
