/*
 * Moves a gun-fired charge that spins in flight, clings to walls or units, and blinks while it
 * holds. CheckSpawnPoint deals with a wall or unit right where the charge appears, HitWalls with
 * those met later. Both mark the wall's side, set the charge heightOffGround away from the face
 * and stop it; from then on Stuck() turns on the blinking in Update and halts the spin in
 * SetRotation. Riding a unit skips the wall tests, and taking hold of a wall clears stickyToUnits.
 */
#include "projectiles/grenades/sticky_primary_grenade.hpp"

#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/theme_templates.hpp"
#include "units/object_queries.hpp"
#include "units/unit.hpp"

namespace {
constexpr engine::Vector3 kLeft{-1.0f, 0.0f, 0.0f}, kRight{1.0f, 0.0f, 0.0f}, kUp{0.0f, 1.0f, 0.0f},
    kDown{0.0f, -1.0f, 0.0f};
}  // namespace

void GrenadeStickyPrimary::Fire(float newX, float newY, float xI_, float yI_, float zOffset_,
                                int playerNum_, engine::Behaviour* firedBy_) {
    SachelPack::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    // Set after the base call, so it uses the speed that call leaves in xI: 300 to the right gives
    // -660 degrees a second.
    rI = -2.2f * xI;
}

void GrenadeStickyPrimary::Update() {
    SachelPack::Update();
    if (Stuck()) Animate();
}

void GrenadeStickyPrimary::ApplyGravity() {
    yI -= 500.0f * t;
}

void GrenadeStickyPrimary::PlayStuckSound(float v) {
    PlayClip(stuckSound, 0.6f * v, 0.8f);
}

void GrenadeStickyPrimary::Animate() {
    animationDelay -= t;
    // Only a delay below zero moves the frame on, so with the starting delay of 0 the first call
    // blinks at once.
    if (animationDelay >= 0.0f) return;
    frame = (frame + 1) % 3;
    for (auto* sprite : gameObject().GetComponentsInChildren<engine::SpriteSM>())
        sprite->SetLowerLeftPixel(16.0f + 16.0f * static_cast<float>(frame), 16.0f);
    // The delay shrinks with the fuse: 2 s left gives 0.53, 0.4 s left gives 0.13. The added 0.03
    // keeps a gap between blinks as the fuse nears zero.
    animationDelay = 0.25f * life + 0.03f;
}

void GrenadeStickyPrimary::SetRotation() {
    // A held charge keeps its last angle, which is still written to the transform below.
    if (!Stuck()) angle += rI * t;
    transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

void GrenadeStickyPrimary::HitProjectiles() {
    // It knocks enemy shots as it passes, and goes on as it was.
    MapProjectileQueries::HitProjectiles(playerNum, damageInternal, damageType, projectileSize, x,
                                         y, xI, yI, 0.1f);
}

void GrenadeStickyPrimary::CheckSpawnPoint() {
    // Units come before walls, so a charge that takes hold of one here skips the wall rays.
    TryStickToUnit();
    if (!sticky) {
        SachelPack::CheckSpawnPoint();
        return;
    }
    if (stuckToUnit) return;
    const auto stick = [this] {
        StopDead();
        stickyToUnits = false;
        PlayStuckSound(0.3f);
    };
    // Each ray starts 6 behind the centre, so a wall face the charge already overlaps is still
    // found. At x = 100 the left ray runs from 106 to 90 and the right one from 94 to 106; with no
    // sideways speed neither is cast.
    if (xI < 0.0f && Ray({x + 6.0f, y, 0.0f}, kLeft, 16.0f, groundLayer)) {
        stuckLeft = true;
        SetXY(raycastHit.point.x + heightOffGround, y);
        stick();
    } else if (xI > 0.0f && Ray({x - 6.0f, y, 0.0f}, kRight, 12.0f, groundLayer)) {
        stuckRight = true;
        SetXY(raycastHit.point.x - heightOffGround, y);
        stick();
    }
    RegisterProjectile();
}

bool GrenadeStickyPrimary::HitWalls() {
    if (stuckToUnit) {
        // It lets go of a dead body that has nearly stopped, whatever its template says.
        RideOnUnit(true);
        return false;
    }
    if (StuckToSurface()) {
        KeepStuck(groundLayer, 14.0f, 10.0f);
        return true;
    }
    const bool left = xI < 0.0f;
    // The rays start 4 behind the centre, so the left one reaches heightOffGround + 2 past it and
    // the right one exactly heightOffGround.
    if ((left && Ray({x + 4.0f, y, 0.0f}, kLeft, heightOffGround + 6.0f, groundLayer)) ||
        (xI > 0.0f && Ray({x - 4.0f, y, 0.0f}, kRight, heightOffGround + 4.0f, groundLayer))) {
        // Tested before a side is marked, so a charge that meets a saw blade dies without ever
        // holding the wall.
        if (HitSawBlade()) {
            Death();
            return false;
        }
        // Any wall met from the side holds it.
        (left ? stuckLeft : stuckRight) = true;
        SetXY(raycastHit.point.x + (left ? heightOffGround : -heightOffGround), y);
        StopDead();
        stickyToUnits = false;
        PlayStuckSound(0.3f);
        return true;
    }
    // Falling makes yI negative, so subtracting yI * t lengthens the ray by this step's drop: -200
    // over 0.02 s adds 4, and the floor is met before the charge passes it.
    if (yI < 0.0f &&
        Ray({x, y + 6.0f, 0.0f}, kDown, heightOffGround + 6.0f - yI * t, groundLayer)) {
        // The spin comes from the speed before friction: 100 sideways gives -300.
        const float before = xI;
        xI *= frictionM;
        rI = -3.0f * before;
        // A fall faster than 40 rebounds; at 40 or less the charge is set on the floor with no
        // spin, but keeps the sideways speed friction left it.
        if (yI < -40.0f) {
            MakeBounceEffect(SatchelBounce::Down, raycastHit.point);
            yI *= -bounceYM;
            PlayBounceSound(yI);
        } else {
            yI = 0.0f;
            SetXY(x, raycastHit.point.y + heightOffGround);
            rI = 0.0f;
            PlayBounceSound(0.0f);
        }
    } else if (yI > 0.0f &&
               Ray({x, y - 6.0f, 0.0f}, kUp, heightOffGround + 6.0f + yI * t, groundLayer)) {
        // A ceiling returns a tenth more speed than a floor: with bounceYM at 0.5, 100 upwards
        // becomes 60 downwards.
        yI *= -(bounceYM + 0.1f);
        MakeBounceEffect(SatchelBounce::Up, raycastHit.point);
        PlayBounceSound(yI);
    }
    return true;
}

// The sticky charge a gun fires: 5 damage within 14 (its reach 20), a 2 s fuse;
// it clings to walls and to the enemy it flies into, and blinks as it clings.
KAVOX_PROJECTILE(projectile_templates::kStickyPrimaryGrenade, projectile_registry::Spawn::Networked,
                 [](engine::Engine& e, const char* name) {
                     e.RegisterTemplate(name, [](engine::GameObject& go) {
                         auto& g = go.AddComponent<GrenadeStickyPrimary>();
                         g.damage = 5;
                         g.damageType = DamageType::Explosion;
                         g.life = 2.0f;
                         g.range = 20.0f;
                         g.projectileSize = 5.0f;
                         // Without this flag CheckSpawnPoint hands over to the satchel's version
                         // and casts no wall rays of its own.
                         g.sticky = true;
                         g.stickyToUnits = true;
                         g.stuckSound = "sticky_grenade_stick";
                         theme_templates::AddSprite(go.CreateChild("Sprite"),
                                                    {"sticky_primary", "sticky_primary"});
                     });
                 });

KAVOX_REGISTER(GrenadeStickyPrimary) {}
