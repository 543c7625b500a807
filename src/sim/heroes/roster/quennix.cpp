/*
 * Drives a sword hero: the swing, its frontal guard, a burst of speed, the dash special and the
 * knife-throw melee. UseFire clears the swing's flags and sets gunFrame to 6; FireWeapon makes the
 * first cut, and RunGun repeats it as gunFrame counts down, then plays the hit sound and may send
 * a wave. The flags hasHitWithWall and hasHitWithSlice carry what the cuts met from one step to
 * the next. While specialAttackDashTime is above zero the dash takes over movement, gravity, body
 * cells and gun cells, and the base versions resume once it runs out.
 */
#include "heroes/roster/quennix.hpp"

#include <algorithm>

#include "core/demonstration.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "heroes/drones/drone.hpp"
#include "heroes/perks/value_orchestrator.hpp"
#include "map/level_rules.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "objects/zip_line.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/shrapnel.hpp"
#include "terrain/cage.hpp"
#include "units/object_queries.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(ThrowingKnifeVek) {}
KAVOX_REGISTER(Quennix) {}

namespace {

constexpr float kGunStep = 0.0334f;
// Stored at half a second per second, the full 0.45 s takes 0.9 s without a swing.
constexpr float kMaxDeflectEnergy = 0.45f;
// A dash covers about 120 units. The guard is a little longer than the dash, so a second one can't
// begin while the first still runs.
constexpr float kDashTime = 0.5f, kDashSpeed = 240.0f, kDashGuard = 0.55f;

// +1 for zero and positive values, -1 for negative ones.
float SignOf(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

bool Roguelike() {
    return LevelRules::Current().useProcGenRules;
}

}  // namespace

void Quennix::Awake() {
    isHero = true;
    ThrowingKnifeVek::Awake();
}

void Quennix::PlayClips(const ClipArray& clips, float volume, float pitch) {
    if (!soundHolder) return;
    SoundFeedback::Get().PlaySoundEffectAt(clips, volume, transform().position(), pitch);
}

void Quennix::PlayAttackSound() {
    if (soundHolder) PlayClips(soundHolder->attackSounds, 0.6f, 1.0f);
}

void Quennix::PlaySliceSound() {
    if (soundHolder) PlayClips(soundHolder->special2Sounds, sliceVolume, 1.0f);
}

void Quennix::PlayWallSound() {
    if (soundHolder) PlayClips(soundHolder->defendSounds, wallHitVolume, 1.0f);
}

// ---- the swing ----

void Quennix::UseFire() {
    // The list and the flags last for one swing; left over from the one before, they would spare
    // units already cut and silence the hit sound.
    alreadyHit.clear();
    hasHitWithWall = hasHitWithSlice = hasTriedToSpawnProjectile = hasPlayedAttackHitSound = false;
    gunFrame = 6;
    const float f = FacingSign();
    // The sword reads neither speed; they are the gun's, passed as the gun would.
    const float xSpeed = f * (Demonstration::bulletsAreFast ? 400.0f : 250.0f);
    FireWeapon(x + f * 10.0f, y + 6.5f, xSpeed, 0.0f);
    PlayAttackSound();
    Map::DisturbWildLife(x, y, 60.0f, playerNum());
    if (!Roguelike()) return;
    speedBoostTime = 0.09f;
    // A new swing drops the slowdown left by the last one, so the burst starts at its full factor.
    pauseTime = 0.0f;
    switch (HeroController::GetPrimaryFireLevel(playerNum())) {
        case 0:
            speedBoostM = 1.25f;
            break;
        case 1:
            speedBoostM = 1.4f;
            break;
        case 2:
            speedBoostM = 1.6f;
            break;
        case 3:
            speedBoostM = 1.75f;
            break;
        default:
            break;
    }
}

void Quennix::FireWeapon(float x_, float y_, float, float) {
    const float f = FacingSign();
    Map::HurtWildLife(x_ + f * 13.0f, y_ + 5.0f, 12.0f);
    // The window spends all the deflection time stored since the last swing.
    deflectProjectilesCounter = deflectProjectilesEnergy;
    // Emptied here, the store refills in RunGun, so quick repeated swings get short deflection
    // windows.
    deflectProjectilesEnergy = 0.0f;
    DeflectProjectiles();
    Map::DamageDoodads(3, DamageType::Knifed, x_ + f * 4.0f, y_, 0.0f, 0.0f, 6.0f, playerNum(),
                       nullptr, nullptr);
    SetGunSprite(gunFrame, 0);
    float reach = f * 12.0f;
    ConstrainToFragileBarriers(reach, 16.0f);
    // A wall in reach makes its own short cut at units inside TryHitWalls; the long cut is for
    // open air.
    if (!TryHitWalls(x_, y_, true)) {
        hasHitWithWall = false;
        SwingSwordEnemies();
    }
    TriggerVekFireEvent();
}

void Quennix::DeflectProjectiles() {
    const float f = FacingSign();
    // A deflected shot counts as a wall hit: on the later steps it brings the wall sound and the
    // short cut, and holds back the wave.
    if (MapProjectileQueries::DeflectProjectiles(this, playerNum(), 16.0f, x + f * 6.0f, y + 6.0f,
                                                 f * 200.0f, true))
        hasHitWithWall = true;
}

engine::Vector3 Quennix::GetSwingAtGroundPosition(float x_, float y_) const {
    // The ray starts behind the hand, so a block pressed against the hero is still met from
    // outside. UseFire passes x + 10 when facing right, so the ray runs from x - 2 to x + 17.
    return {x_ - FacingSign() * 12.0f, y_ + 5.5f, 0.0f};
}

bool Quennix::TryHitWalls(float x_, float y_, bool alsoHitUnits) {
    const float f = FacingSign();
    const engine::Vector3 swing = GetSwingAtGroundPosition(x_, y_);
    const int mask = GetGroundLayer();
    MapCollision& world = Map::Collision();
    std::optional<MapRayHit> hit = world.Raycast(swing, {f, 0.0f, 0.0f}, 19.0f, mask);
    // The second try is 5 higher, for a block that the first ray passes beneath.
    if (!hit) hit = world.Raycast({x_ - f * 12.0f, y_ + 10.5f, 0.0f}, {f, 0.0f, 0.0f}, 19.0f, mask);
    engine::GameObject* collider = nullptr;
    engine::Vector3 point = swing;
    if (hit && hit->object) {
        collider = hit->object;
        point = hit->point;
        hitNormal_ = hit->normal;
    } else {
        // When no ray hits, a small sphere at the start point finds whatever the sword already
        // touches. There is no surface normal then, so the sparks get no direction from it.
        const auto touching =
            world.OverlapSphere(swing, 1.0f, mask | engine::LayerMask::GetMask({"FLUI"}));
        if (touching.empty()) return false;
        collider = touching.front();
        hitNormal_ = {};
    }
    // The normal has to be set by now, since the sparks are placed and thrown along it.
    DealDamageToGround(x_, y_, point, collider);
    // RunGun passes false here because it has just made the long cut itself.
    if (alsoHitUnits) SwingSwordGround();
    return true;
}

void Quennix::DealDamageToGround(float x_, float y_, engine::Vector3 point,
                                 engine::GameObject* hitCollider) {
    MakeEffects(point.x, point.y);
    int damage = groundSwordDamage;
    // Under these rules levels 0 and 1 deal 1, level 2 deals 3 and level 3 deals 5.
    if (Roguelike())
        damage = std::clamp(HeroController::GetPrimaryFireLevel(playerNum()) * 2 - 1, 1, 100);
    engine::Transform* parent = hitCollider ? hitCollider->transform().parent() : nullptr;
    // The collider may be a child of the cage, so its parent is asked as well.
    if (hitCollider && (hitCollider->GetComponent<Cage>() ||
                        (parent && parent->gameObject().GetComponent<Cage>())))
        damage += 5;
    MapController::Damage_Local(this, hitCollider, damage, DamageType::Bullet, xI, 0.0f, x_, y_);
    // The shake is tested before the flag is set, so a swing that goes on scraping the wall shakes
    // the camera once.
    if (!hasHitWithWall) CameraFeedback::Get().Shake(0.15f);
    hasHitWithWall = true;
}

void Quennix::MakeEffects(float x_, float y_) {
    const float px = x_ + hitNormal_.x * 3.0f, py = y_ + hitNormal_.y * 3.0f;
    EffectFeedback::Get().Shrapnel(shrapnelSpark.get(), px, py, 4.0f, 30.0f, 3.0f,
                                   hitNormal_.x * 60.0f, hitNormal_.y * 30.0f);
    EffectFeedback::Get().ProjectilePuff(px, py);
}

void Quennix::SwingSword(float range) {
    const float f = FacingSign();
    // The list of units already hit is passed through each cut of the swing, which lets one swing
    // go on sweeping without striking the same unit over and over.
    const bool hit =
        MapUnitHits::HitUnits(this, playerNum(), enemySwordDamage, DamageType::Blade, range, x, y,
                              f * 420.0f, 360.0f, true, true, true, alreadyHit, false, false);
    if (!hit) {
        // The flag tells of the latest cut alone: a miss clears it, and the next hit shakes the
        // camera again.
        hasHitWithSlice = false;
        return;
    }
    if (!hasHitWithSlice) CameraFeedback::Get().Shake(0.15f);
    hasHitWithSlice = true;
}

void Quennix::SwingSwordGround() {
    // Against a wall the reach is 5 instead of 13, so the blade doesn't cut far into what lies
    // behind.
    SwingSword(5.0f);
}

void Quennix::SwingSwordEnemies() {
    SwingSword(13.0f);
}

void Quennix::RunGun() {
    if (specialAttackDashTime > 0.0f) {
        // The dash shows its own cells of the gun sheet and leaves the sword be.
        if (engine::SpriteSM* g = gunSprite.get())
            g->SetLowerLeftPixel(
                {static_cast<float>((frame() % specialAttackFrames) * 32 + 352), 32.0f});
        return;
    }
    // The store fills and the window runs down even while the sword rests, so both lines stand
    // before the early return.
    deflectProjectilesEnergy = std::min(deflectProjectilesEnergy + t * 0.5f, kMaxDeflectEnergy);
    deflectProjectilesCounter -= t;
    if (WallDrag() || gunFrame < 1) return;
    // Deflection also ends with the swing, which settles in six steps or about 0.2 s, even if the
    // window has time left.
    if (deflectProjectilesCounter > 0.0f) DeflectProjectiles();
    gunCounter += t;
    if (gunCounter <= kGunStep) return;
    gunCounter -= kGunStep;
    // From 6 the steps to 5, 4 and 3 cut again; at 2 the wave is considered, and the rest just
    // settles.
    gunFrame = std::max(gunFrame - 1, 0);
    SetGunSprite(gunFrame, 0);
    if (!hasPlayedAttackHitSound) {
        // One hit sound a swing, on the first step after contact, and a cut unit takes precedence
        // over a wall.
        if (hasHitWithSlice) {
            PlaySliceSound();
            hasPlayedAttackHitSound = true;
        } else if (hasHitWithWall) {
            PlayWallSound();
            hasPlayedAttackHitSound = true;
        }
    }
    const float f = FacingSign();
    if (gunFrame > 2) {
        if (hasHitWithWall) {
            SwingSwordGround();
        } else {
            SwingSwordEnemies();
            TryHitWalls(x + f * 10.0f, y + 6.5f, false);
        }
        return;
    }
    // The wave is for a swing that met nothing, and it gets one try whether or not the perk allows
    // it.
    if (hasHitWithSlice || hasHitWithWall || hasTriedToSpawnProjectile) return;
    hasTriedToSpawnProjectile = true;
    // The attack-range perk sends a sword wave on that reaches further with it.
    const float range = ValueOrchestrator::ForPlayer(playerNum())
                            .GetModifiedFloatValue(ModifiableType::AttackRange, 1.0f);
    if (range <= 1.0f || !projectile) return;
    if (Projectile* wave = ProjectileController::SpawnProjectileLocally(
            projectile->gameObject(), this, x, y + 13.0f, xI + f * 200.0f, 0.0f, playerNum())) {
        // A longer life at the same speed is what makes the wave reach further: a range of 1.5
        // gives half as much again.
        wave->life *= range;
        ++swordWavesSpawned;
    }
}

void Quennix::SetGunPosition(float xOffset, float yOffset) {
    if (!gunSprite) return;
    gunSprite->transform().SetLocalPosition({xOffset + 4.0f, yOffset, -1.0f});
}

void Quennix::AnimateZipline() {
    ThrowingKnifeVek::AnimateZipline();
    // The sword's own cell is set after the base's zipline pose, so it is the one that shows.
    SetGunSprite(gunFrame, 0);
}

// ---- the frontal guard ----

void Quennix::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                     engine::Behaviour* damageSender, float hitX, float hitY) {
    // A stab from in front glances off the swinging blade.
    if ((damageType == DamageType::Knifed || damageType == DamageType::Melee) && IsAttacking() &&
        FacingSign() != SignOf(xI_))
        return;
    // Facing right, a stab moving left at -100 has the opposite sign and is turned away above; one
    // moving right comes from behind and lands. A speed of zero counts as moving right.
    ThrowingKnifeVek::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

bool Quennix::CanInseminate(float xI_, float yI_) {
    if (IsAttacking() && FacingSign() != SignOf(xI_)) return false;
    return ThrowingKnifeVek::CanInseminate(xI_, yI_);
}

bool Quennix::Inseminate(AlienFaceHugger* hugger, float xForce, float yForce) {
    if ((fire || gunFrame > 0) && FacingSign() != SignOf(xI)) return false;
    return ThrowingKnifeVek::Inseminate(hugger, xForce, yForce);
}

// ---- the swing's burst of speed ----

float Quennix::GetSpeed() {
    // The two factors don't overlap: the pause is set as the burst ends, and a new swing clears
    // it.
    return ThrowingKnifeVek::GetSpeed() * (speedBoostTime > 0.0f ? speedBoostM : 1.0f) *
           (pauseTime > 0.0f ? 0.66f : 1.0f);
}

void Quennix::AddSpeedLeft() {
    ThrowingKnifeVek::AddSpeedLeft();
    // During the burst the run jumps straight to its top speed instead of building up to it, since
    // 0.09 s would be over before the gain showed.
    if (speedBoostTime > 0.0f) xI = -GetSpeed();
}

void Quennix::AddSpeedRight() {
    ThrowingKnifeVek::AddSpeedRight();
    if (speedBoostTime > 0.0f) xI = GetSpeed();
}

void Quennix::Update() {
    ThrowingKnifeVek::Update();
    // The slowed run follows the burst once, as the burst runs out.
    if (speedBoostTime > 0.0f) {
        speedBoostTime -= t;
        if (speedBoostTime <= 0.0f) pauseTime = 0.05f;
    } else if (pauseTime > 0.0f) {
        pauseTime -= t;
    }
}

// ---- the dash ----

void Quennix::AnimateSpecial() {
    if (frame() >= 0) UseSpecial();
}

void Quennix::UseSpecial() {
    // A press within the guard time is refused like one without ammo: it flashes the counter and
    // hands the gun back.
    if (SpecialAmmo() > 0 && Now() - specialAttackStartTime > kDashGuard) {
        // Letting go of the line comes first, as the dash holds a height of its own.
        if (ZipLine* line = attachedToZipline.get()) line->DetachUnit(this);
        if (soundHolder) PlayClips(soundHolder->specialAttackSounds, 0.7f, 1.0f);
        SetSpecialAmmo(SpecialAmmo() - 1);
        usingSpecial = false;
        specialAttackDashTime = kDashTime;
        specialAttackStartTime = Now();
        // The height at the start is kept for the whole dash; RunMovement puts the hero back on it
        // at each step.
        specialAttackDashHeight = y;
        frameRate = 0.025f;
        // Called once the dash time is set, so it takes the dash branch and shows the first dash
        // cell at once.
        ChangeFrame();
        return;
    }
    HeroController::FlashSpecialAmmo(playerNum());
    ActivateGun();
    usingSpecial = false;
}

void Quennix::RunMovement() {
    if (specialAttackDashTime > 0.0f) {
        const float f = FacingSign();
        SetInvulnerable(true);
        // Renewed at each step, the protection outlasts the dash by up to 0.3 s.
        SetInvulnerableTime(0.3f);
        specialAttackDashTime -= t;
        xI = f * kDashSpeed;
        yI = 0.0f;
        SetXY(x, specialAttackDashHeight);
        MapProjectileQueries::DeflectProjectiles(this, playerNum(), 16.0f, x + f * 6.0f, y + 6.0f,
                                                 f * 200.0f, true);
        specialAttackDashCounter += t;
        if (specialAttackDashCounter > 0.0f) {
            // One cut every 0.0333 s makes about fifteen over a full dash, and the remainder
            // carries over between steps.
            specialAttackDashCounter -= 0.0333f;
            // No list of units already hit is passed here, so a unit that stays in reach can be
            // struck by cut after cut.
            const bool struck =
                MapUnitHits::HitUnits(this, this, playerNum(), 5, DamageType::Melee, 10.0f, 10.0f,
                                      x, y, f * 420.0f, 360.0f, true, true, true, true);
            Map::DamageDoodads(3, DamageType::Knifed, x + f * 4.0f, y, 0.0f, 0.0f, 6.0f,
                               playerNum(), nullptr, nullptr);
            // The ground is cut on the owner's peer alone; the others hear of it.
            bool cutGround = false;
            if (IsMine())
                cutGround = MapController::DamageGround(
                    this, MapUnitHits::GetModifiedDamage(3, playerNum()), DamageType::Melee, 24.0f,
                    x + f * 16.0f, y + 7.0f);
            // Left for ChangeFrame, which draws the slash on its next fourth frame and clears the
            // flag.
            if (struck || cutGround) showSpecialSlashEffect = true;
            CreateFaderTrailInstance();
        }
        if (specialAttackDashTime <= 0.0f) {
            SetGunSprite(0, 0);
            SetActionState(ActionState::Jumping);
            // The dash time has run out by now, so this call goes to the base and picks an
            // ordinary cell.
            ChangeFrame();
        }
        Map::HurtWildLife(x + f * 13.0f, y + 5.0f, 16.0f);
    }
    // The base moves the hero last, with the dash's speeds already in place.
    ThrowingKnifeVek::RunMovement();
}

void Quennix::ApplyFallingGravity() {
    // Gravity would pull at the level flight, so it waits until the dash is over.
    if (specialAttackDashTime > 0.0f) return;
    ThrowingKnifeVek::ApplyFallingGravity();
}

void Quennix::RunFiring() {
    if (specialAttackDashTime > 0.0f) {
        // The dash cuts the same units again and again.
        hitClearCounter += t;
        if (hitClearCounter > 0.03f) {
            hitClearCounter -= 0.03f;
            alreadyHit.clear();
        }
    }
    ThrowingKnifeVek::RunFiring();
}

void Quennix::ChangeFrame() {
    if (specialAttackDashTime <= 0.0f) {
        ThrowingKnifeVek::ChangeFrame();
        return;
    }
    frameRate = 0.025f;
    // At 0.025 s a frame the swish and any waiting slash come every 0.1 s.
    if (frame() % 4 == 0) {
        if (soundHolder) PlayClips(soundHolder->attackSounds, 0.3f, 1.5f);
        if (showSpecialSlashEffect) {
            EffectFeedback::Get().MeleeStrikeLarge(x + SignOf(xI) * 22.0f, y + 8.0f, -xI * 0.2f,
                                                   0.0f);
            showSpecialSlashEffect = false;
        }
    }
    ActivateGun();
    SetActionState(ActionState::Jumping);
    SetCell(23 + frame() % 2, 1);
}

// ---- the knife-throw melee ----

void Quennix::StartCustomMelee() {
    // A press during frames 0 to 3 asks for a second throw; a later one starts the melee over.
    if (doingMelee && frame() < 4) {
        meleeFollowUp = true;
    } else {
        SetFrame(0);
        counter = -0.05f;
        AnimateMelee();
    }
    StartMeleeCommon();
    knifeThrown = false;
}

void Quennix::AnimateCustomMelee() {
    SetSpriteOffset(0.0f, 0.0f);
    rollingFrames = 0;
    // Frame 1 is held a little longer.
    if (frame() == 1) counter -= 0.0334f;
    // This must stand before the test that ends the melee: a follow-up goes back to frame 1, where
    // frame 6 would otherwise finish.
    if (frame() == 6 && meleeFollowUp) {
        counter -= 0.08f;
        SetFrame(1);
        meleeFollowUp = false;
        ResetMeleeValues();
    }
    frameRate = 0.025f;
    SetCell(25 + std::clamp(frame(), 0, 6), 7);
    // The frame may be animated more than once, so the flag, and not the frame alone, limits the
    // throw.
    if (frame() == 3 && !knifeThrown) ThrowKnife();
    if (frame() > 5) {
        SetFrame(0);
        CancelMelee();
    }
    // A grab is decided on frame 2, one frame before the knife leaves, so throwing the enemy takes
    // the knife's place.
    if (frame() == 2 && nearbyMook && nearbyMook->CanBeThrown() && highFive) {
        CancelMelee();
        ThrowBackMook(nearbyMook.get());
        nearbyMook = nullptr;
    }
}

void Quennix::ThrowKnife() {
    // Marked before the template is checked, so without a knife the throw still counts as made and
    // its sound doesn't repeat.
    knifeThrown = true;
    if (soundHolder) PlayClips(soundHolder->attackSounds, 0.44f, 1.0f);
    if (!throwingKnife) return;
    const float f = FacingSign();
    // The knife adds the hero's own speed: running right at 100 it flies at 350. The count goes up
    // just for a knife that was really spawned.
    if (ProjectileController::SpawnProjectileLocally(throwingKnife->gameObject(), this,
                                                     x + f * 16.0f, y + 10.0f, xI + f * 250.0f,
                                                     0.0f, playerNum()))
        ++knivesThrown;
}

// ---- the drone ----

void Quennix::SpawnDrone() {
    // The drone starts at rest, 3 above the hero's position, and is kept in currentDrone.
    currentDrone =
        Drone::SpawnNetworked(drone_templates::kSawBladeDrone, this, x, y + 3.0f, 0.0f, 0.0f);
}
