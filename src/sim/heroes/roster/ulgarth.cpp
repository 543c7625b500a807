/*
 * Turns fire, special and melee presses into three attacks, each driven by a frame counter.
 * StartFiring sets gunFrame and RunGun counts it down, growing holdTime while fire is held and
 * calling FireWeapon once it is let go. PressSpecial starts a leap, AnimateSpecial arms
 * readyForBlast in the air, and Land uses that flag up to call UseSpecial. StartCustomMelee
 * chooses uppercut or smash through smashing, which the animation and movement steps then follow.
 * The overrides that pass a call on go straight to VekBase, except Damage, which goes through
 * Quennix.
 */
#include "heroes/roster/ulgarth.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/layers.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/shot_wave_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/projectile.hpp"
#include "terrain/cage.hpp"
#include "terrain/explosion_ground_wave.hpp"
#include "units/damage_object.hpp"
#include "units/object_queries.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_searches.hpp"

// ---- what a charge gives the swing ----

float Ulgarth::SwingSpeedFactor(float h) {
    // Three steps, not a slope: 0.3333 up to 0.6 s, 0.6663 up to 2 s, then 0.9993. FireWeapon
    // multiplies by 250, so the bullet gets about 83, 167 or 250 on top of the hero's own xI.
    return (h > 0.6f ? 0.6663f : 0.3333f) + (h > 2.0f ? 0.333f : 0.0f);
}

int Ulgarth::MashCount(float h) {
    // Cuts the charge into whole thirds of a second, rounding down: 0.9 s gives 2, 1 s gives 3.
    return static_cast<int>(h * 3.0f);
}

int Ulgarth::SwingDamageBonus(int mash) {
    // Grows with the square of the steps and is capped from the fourth on: 1, 2 and 3 steps add 3,
    // 12 and 27, while 4 would add 48 and gets 30.
    return std::min(mash * mash * 3, 30);
}

float Ulgarth::MinorWaveRange(int mash) {
    // Meant for counts above 2, the only ones FireWeapon passes: 3 gives 56, and from 13 on the
    // range stays at 136.
    return 48.0f + 8.0f * static_cast<float>(std::min(mash - 2, 11));
}

// ---- set-up and the frame ----

void Ulgarth::Awake() {
    VekBase::Awake();
    // Set after the base set-up so that it has the last word; the custom type is what the three
    // CustomMelee overrides below serve.
    meleeType = MeleeType::Custom;
}

void Ulgarth::Update() {
    VekBase::Update();
    if (stampDelay > 0.0f) stampDelay -= t;
    if (gunFrame <= 3) canWallClimb = true;
}

void Ulgarth::CheckInput() {
    VekBase::CheckInput();
    // The slam locks the hero's input a moment.
    if (stampDelay > 0.0f) fire = special = highFive = right = down = left = false;
}

void Ulgarth::CalculateMovement() {
    if (usingSpecial) {
        canWallClimb = false;
        // Heavy drag on the leap's own speed: a frame of 1/60 s keeps about 80 percent of xI. The
        // forward push of PressSpecial sits in xIBlast, so this line doesn't touch it.
        xI *= 1.0f - 12.0f * t;
    } else {
        canWallClimb = true;
    }
    VekBase::CalculateMovement();
}

bool Ulgarth::IsOverLadder(float xOffset, float& ladderXPos) {
    // The leap can't be caught by a ladder; ladderXPos is left as the caller passed it.
    if (usingSpecial) return false;
    return VekBase::IsOverLadder(xOffset, ladderXPos);
}

void Ulgarth::CheckForTraps(float& yIT_) {
    if (!usingSpecial) VekBase::CheckForTraps(yIT_);
}

void Ulgarth::ApplyFallingGravity() {
    // The leap rises on half gravity until it waits for the landing.
    if (usingSpecial && !readyForBlast && !isInQuicksand) {
        // Lasts only until AnimateSpecial sets readyForBlast on useSpecialAttackFrame; from then
        // on the ordinary gravity below pulls him down to the slam.
        yI -= 550.0f * t;
        return;
    }
    VekBase::ApplyFallingGravity();
}

void Ulgarth::SetGunPosition(float xOffset, float yOffset) {
    if (!gunSprite) return;
    gunSprite->transform().SetLocalPosition({xOffset + 3.0f, yOffset, -1.0f});
    gunSprite->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void Ulgarth::AnimateActualDuckingRunning() {
    VekBase::AnimateActualDuckingRunning();
    ActivateGun();
}

// ---- damage ----

bool Ulgarth::IsAttacking() const {
    // The first wind-up counts as attacking because holdTime is still 0. It stops counting after
    // the first charge loop, and counts again for the follow-through, since FireWeapon puts
    // holdTime back to 0.
    return (fire || gunFrame > 0) && holdTime <= 0.0f;
}

void Ulgarth::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                     engine::Behaviour* damageSender, float hitX, float hitY) {
    // Nothing touches him in the leap.
    if (usingSpecial) return;
    Quennix::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

void Ulgarth::Death(float xI_, float yI_, const DamageObject* damage) {
    // Both flags drop before the base class runs, so a body that reaches the ground afterwards
    // finds readyForBlast false in Land and sets off no slam.
    readyForBlast = false;
    usingSpecial = false;
    VekBase::Death(xI_, yI_, damage);
}

// ---- the sword: wind-up, charge and swing ----

void Ulgarth::RunFiring() {
    // Only the delay is run here and nothing is fired: the swing comes from RunGun, when it finds
    // the button released.
    fireDelay -= t;
    if (fire) rollingFrames = 0;
}

void Ulgarth::StartFiring() {
    holdTime = 0.0f;
    // A press during the wind-up or the charge changes nothing.
    if (gunFrame <= 3) UseFire();
    // On a wall there is no wind-up: the swing goes off at once with no charge, and frame 4
    // replaces the 17 that UseFire may just have set. FireWeapon ignores the two speeds, but the
    // random one is still drawn from the hero's own stream, so dropping it would shift every later
    // draw.
    if (wallClimbing || WallDrag()) {
        const float f = FacingSign();
        FireWeapon(x + 15.0f * f, y + 6.5f, 250.0f * f,
                   static_cast<float>(OwnRandomRange(-20, 20)));
        gunFrame = 4;
        ChangeFrame();
    }
}

void Ulgarth::UseFire() {
    // A new swing: its own list of units struck and its own hits.
    alreadyHit.clear();
    hasHitWithWall = hasHitWithSlice = false;
    // Frames count down: from 17 the sword winds up, 9 to 4 is the charge loop, and 4 to 0 is the
    // follow-through. At 0 RunGun stops stepping.
    gunFrame = 17;
    SetGunSprite(17, 0);
}

void Ulgarth::ReleaseFire() {
    // A small hop forward as the button is let go.
    if (y < groundHeight + 1.0f) {
        yI = 95.0f;
        xIBlast += FacingSign() * 20.0f;
    }
}

void Ulgarth::RunGun() {
    if (usingSpecial) return;
    // Deflection time refills at half a second per second, so an empty store needs 0.9 s to reach
    // its 0.45 cap. Swings in quick succession therefore deflect for less: one made 0.2 s after
    // the last gets only 0.1 s.
    deflectProjectilesEnergy = std::min(deflectProjectilesEnergy + t * 0.5f, 0.45f);
    deflectProjectilesCounter -= t;
    if (WallDrag() || gunFrame < 1) return;
    if (deflectProjectilesCounter > 0.0f) DeflectProjectiles();
    gunCounter += t;
    // One frame step at most per call. The amount taken off below sets the wait for the next one:
    // from 0.034, a short charge leaves almost nothing, while a charge of 1.6 s or more leaves
    // 0.0219 and needs only about 0.011 more.
    if (gunCounter <= 0.033f) return;
    // The longer the charge, the faster the frames step.
    gunCounter -= holdTime < 0.6f ? 0.0333f : (holdTime < 1.6f ? 0.0252f : 0.0121f);
    --gunFrame;
    // The first two wind-up frames last longer.
    if (gunFrame >= 15) gunCounter -= 0.05f;
    if (gunFrame == 4 && fire) {
        // Held: the charge loops and grows.
        canWallClimb = false;
        gunFrame = 9;
        // The charge grows once per loop, by the five frames from 9 down to 4, and not by t, so
        // the thresholds on holdTime are crossed in jumps.
        holdTime += frameRate * 5.0f;
        if (holdTime >= 4.5f && !hasShownMaxCharge) {
            hasShownMaxCharge = true;
            ShowMaxCharge();
        }
    } else if (gunFrame >= 4 && gunFrame <= 15 && !fire) {
        // Frames 16 and 17 are outside the test, so a quick tap still shows the start of the
        // wind-up and swings on reaching 15. The jump to 4 skips the rest of the charge frames and
        // keeps the swing from going off twice, as the next step leads to 3.
        FireWeapon(x + 15.0f * FacingSign(), y + 6.5f, 250.0f * FacingSign(), 0.0f);
        gunFrame = 4;
    }
    gunFrame = std::max(gunFrame, 0);
    SetGunSprite(gunFrame, 0);
    // Reached right after a swing, whose hit flags are already set by then; a slice outranks a
    // wall. The charge loop never gets here with 4, because it has been moved to 9.
    if (gunFrame == 4) {
        canWallClimb = true;
        if (hasHitWithSlice)
            PlaySliceSound();
        else if (hasHitWithWall)
            PlayWallSound();
    }
}

void Ulgarth::FireWeapon(float x_, float y_, float, float) {
    const float h = holdTime, f = FacingSign();
    const float factor = SwingSpeedFactor(h);
    // Every effect of the charge is worked out from h and mashCount before both are cleared at the
    // end. A charge of 2.5 s gives 7 steps: speed factor 0.9993, 30 bonus damage, a minor wave of
    // range 88 and a camera shake.
    mashCount = MashCount(h);
    SwordSwing(x_, y_);
    if (Projectile* shot = SpawnPrimaryProjectile(projectile.get(), x_, y + 14.0f,
                                                  xI + factor * f * 250.0f, 0.0f)) {
        shot->SetDamage(shot->damage + SwingDamageBonus(mashCount));
        // The two life bonuses add up: 0.075 above 4 s, 0.15 above 6 s. The huge wave above 6 s
        // doesn't depend on the bullet, so the other branch sends it when none was spawned.
        if (h > 4.0f) shot->IncreaseLife(0.075f);
        if (h > 6.0f) {
            shot->IncreaseLife(0.075f);
            ShockWaveAhead(12.0f, 72.0f, true);
            PlaySpecial3Sound(0.4f);
        }
    } else if (h > 6.0f) {
        ShockWaveAhead(12.0f, 72.0f, true);
        PlaySpecial3Sound(0.4f);
    }
    PlayAttackSound(0.6f);
    Map::DisturbWildLife(x_, y_, 60.0f, playerNum());
    if (mashCount > 2) CreateMinorGroundWave(MinorWaveRange(mashCount));
    if (mashCount > 5) CameraFeedback::Get().Shake(0.4f);
    hasShownMaxCharge = false;
    mashCount = 0;
    holdTime = 0.0f;
}

void Ulgarth::SwordSwing(float x_, float y_) {
    const float f = FacingSign();
    Map::HurtWildLife(x_ + 13.0f * f, y_ + 5.0f, 12.0f);
    // The swing spends all the stored deflection time at once.
    deflectProjectilesCounter = deflectProjectilesEnergy;
    deflectProjectilesEnergy = 0.0f;
    DeflectProjectiles();
    Map::DamageDoodads(3, DamageType::Knifed, x_ + 4.0f * f, y_, 0.0f, 0.0f, 6.0f, playerNum(),
                       nullptr);
    SetGunSprite(gunFrame, 0);
    float reach = 12.0f * f;
    ConstrainToFragileBarriers(reach, 16.0f);
    // The terrain test itself sweeps the units through SwingSwordGround. With no terrain struck,
    // both hit flags are cleared, so RunGun plays no hit sound.
    if (!TryHitWalls(x_, y_, true)) {
        hasHitWithWall = false;
        SwingSwordEnemies();
    }
    TriggerVekFireEvent();
}

bool Ulgarth::TryHitWalls(float x_, float y_, bool alsoHitUnits) {
    const float f = FacingSign();
    // From twelve behind, so the test also catches terrain he stands against.
    const engine::Vector3 swing{x_ - 12.0f * f, y_ + 5.5f, 0.0f};
    // FireWeapon's callers pass x + 15 and y + 6.5, so the first ray runs from 3 to 22 units ahead
    // of him at height 12, and the second covers the same stretch at height 17.
    const int mask = Map::State().groundLayer;
    auto hit = Map::Collision().Raycast(swing, {f, 0.0f, 0.0f}, 19.0f, mask);
    if (!hit || !hit->object)
        hit = Map::Collision().Raycast({x_ - 12.0f * f, y_ + 10.5f, 0.0f}, {f, 0.0f, 0.0f}, 19.0f,
                                       mask);
    engine::GameObject* struck = hit ? hit->object : nullptr;
    engine::Vector3 point = hit ? hit->point : swing,
                    normal = hit ? hit->normal : engine::Vector3{};
    if (!struck) {
        // Last resort when both rays miss: whatever touches the starting point, with the FLUI
        // layer added. There is no surface normal then, so the sparks get no offset or direction.
        const int near = mask | engine::LayerMask::GetMask({"FLUI"});
        const auto around = Map::Collision().OverlapSphere(swing, 1.0f, near);
        if (around.empty()) return false;
        struck = around.front();
        point = swing;
        normal = {};
    }
    DealDamageToGround(point, struck, normal);
    if (alsoHitUnits) SwingSwordGround();
    return true;
}

void Ulgarth::DealDamageToGround(engine::Vector3 point, engine::GameObject* hit,
                                 engine::Vector3 normal) {
    EffectFeedback::Get().SparkShower(point.x + 3.0f * normal.x, point.y + 3.0f * normal.y, 3, 4.0f,
                                      30.0f, 60.0f * normal.x, 30.0f * normal.y, 0.2f, 0.0f);
    int damage = groundSwordDamage;
    // The collider struck may be a child of the cage, so the parent is tried too; a cage takes 5
    // extra damage.
    Cage* cage = hit->GetComponent<Cage>();
    if (!cage && hit->transform().parent())
        cage = hit->transform().parent()->gameObject().GetComponent<Cage>();
    if (cage) damage += 5;
    MapController::Damage_Local(this, hit, damage, DamageType::Bullet, xI, 0.0f, x, y);
    // Only the first terrain hit of a swing shakes the camera, as UseFire clears the flag for each
    // new one.
    if (!hasHitWithWall) CameraFeedback::Get().Shake(0.15f);
    hasHitWithWall = true;
}

void Ulgarth::SwingSwordEnemies() {
    // His sword sweeps units only after it has hit terrain.
    hasHitWithSlice = false;
}

void Ulgarth::SwingSwordGround() {
    const float f = FacingSign();
    hasHitWithSlice =
        MapUnitHits::HitUnits(this, playerNum(), 3, DamageType::Blade, 8.0f, x, y, 820.0f * f,
                              360.0f, true, true, true, alreadyHit, false, false);
}

void Ulgarth::ShockWaveAhead(float xOffset, float range, bool huge) {
    const float f = FacingSign();
    // A positive xOffset puts the origin behind him, so the wave also passes the ground he stands
    // on.
    ExplosionGroundWave::SpawnShockWave(x - f * xOffset, y + headHeight, range, huge, huge,
                                        playerNum(), this, f<0.0f, f> 0.0f);
}

void Ulgarth::CreateMinorGroundWave(float range) {
    ShockWaveAhead(6.0f, range, false);
}

void Ulgarth::ShowMaxCharge() {
    PlaySpecial4Sound(0.3f);
    ShotWaveFeedback::Get().TinyPop(x, y + 19.0f);
}

// ---- the leaping slam ----

void Ulgarth::PressSpecial() {
    if (hasBeenCoverInAcid || usingSpecial || health < 1 || doingMelee) return;
    // Ammo is only checked here and is taken in UseSpecial at the landing, so a leap that never
    // reaches its slam spends none through this class.
    if (SpecialAmmo() <= 0) {
        HeroController::FlashSpecialAmmo(playerNum());
        ActivateGun();
        return;
    }
    const float f = FacingSign();
    MapController::DamageGround(this, MapUnitHits::GetModifiedDamage(20, playerNum()),
                                DamageType::Normal, 16.0f, x, y);
    ExplosionGroundWave::Spawn(GroundWaveKind::Ground, x, y, 2.0f);
    PlaySpecialAttackSound(0.5f);
    VekBase::PressSpecial();
    if (actionState() == ActionState::ClimbingLadder) SetActionState(ActionState::Idle);
    yI = dashing ? 280.0f : 210.0f;
    xIBlast += f * (dashing ? 200.0f : 90.0f);
    // Both must start false: setupBlastReadiness lets AnimateSpecial arm the blast once per leap,
    // and readyForBlast lets Land set it off.
    readyForBlast = setupBlastReadiness = false;
    mashCount = 0;
    SetFrame(0);
    ChangeFrame();
    specialFacing = static_cast<int>(f);
}

void Ulgarth::AnimateSpecial() {
    DeactivateGun();
    SetSpriteOffset(0.0f, 0.0f);
    SetCell(std::clamp(frame(), 0, 8), 8);
    if (frame() == 0) {
        frameRate = 0.18f;
    } else {
        frameRate = 0.034f;
        CreateFaderTrailInstance();
    }
    // The first pass arms the blast; later passes only loop while it stays armed. Land breaks the
    // loop by jumping to frame 3.
    if (frame() == useSpecialAttackFrame) {
        if (!setupBlastReadiness) {
            readyForBlast = setupBlastReadiness = true;
            SetFrame(frame() - 2);
        } else if (readyForBlast) {
            // Frames 0 to 2 loop in the air until he lands.
            SetFrame(frame() - 2);
        } else {
            counter = -0.06f;
        }
    }
    if (frame() == 8) counter -= 0.15f;
    // Frames 9 and 10 still draw cell 8, which holds the last pose. usingSpecial is cleared before
    // ChangeFrame so that the redraw already finds the special over, and clearing stampDelay gives
    // the input back.
    if (frame() >= 10) {
        gunFrame = 0;
        SetFrame(0);
        ActivateGun();
        usingSpecial = false;
        ChangeFrame();
        stampDelay = 0.0f;
    }
}

void Ulgarth::Land() {
    VekBase::Land();
    if (!readyForBlast) return;
    // Lowered before the slam because UseSpecial bounces him up again: the second landing finds it
    // false and does nothing more. setupBlastReadiness stays true, so the animation can't arm it
    // again either.
    readyForBlast = false;
    SetFrame(3);
    ChangeFrame();
    UseSpecial();
    stampDelay = 0.4f;
}

void Ulgarth::UseSpecial() {
    ShockWaveAhead(12.0f, 144.0f, true);
    ShotWaveFeedback::Get().FlashHot(1.0f, transform().position());
    SetSpecialAmmo(SpecialAmmo() - 1);
    PlaySpecial3Sound(0.4f);
    // He bounces off the slam.
    xI = 0.0f;
    yI = 50.0f;
    xIBlast = 0.0f;
}

// ---- the melee: the uppercut and the air smash ----

void Ulgarth::StartCustomMelee() {
    ulgarthPunchAnimationRow = 9;
    // A press in the first five frames only queues a follow-up and leaves the running swing alone;
    // a later one starts afresh.
    if (doingMelee && frame() < 5) {
        meleeFollowUp = true;
    } else {
        SetFrame(0);
        counter = -0.05f;
        AnimateMelee();
    }
    StartMeleeCommon();
    PlayMeleeClip(&SoundHolder::missSounds, 0.3f);
    hasPlayedMissSound = true;
    smashing = jumpingMelee;
    if (!smashing) return;
    // Starts the clock that RunCustomMeleeMovement reads at the landing to decide whether the dive
    // earns a blast.
    smashingTime = Now();
    SetActionState(ActionState::Jumping);
    ChooseSmashTarget();
}

void Ulgarth::ChooseSmashTarget() {
    const float f = FacingSign();
    const auto below =
        MapUnitSearches::GetUnitsInRange(24.0f, 128.0f, x + 24.0f * f - 6.0f, y - 128.0f, true);
    for (Unit* u : below) {
        if (u == this) continue;
        const float d = y - u->y;
        // Keeps units below him inside a steep cone: one 60 units down must be less than 40 to the
        // side.
        if (d <= 0.0f || std::abs(u->x - x) * 1.5f >= d) continue;
        const engine::Vector3 to{u->x - x, u->y - y, 0.0f};
        auto hit = Map::Collision().Raycast({x, y, 0.0f}, to.normalized(), d + 16.0f,
                                            Map::State().groundLayer);
        // A unit with no ground in reach of the ray is passed over; the first one with ground ends
        // the search, chosen or not. For a unit 100 straight below, ground met at 95 makes it the
        // target, while a floor at 60 gives none.
        if (!hit) continue;
        const engine::Vector3 run = hit->point - engine::Vector3{x, y, 0.0f};
        // Ground at the unit's feet: the target. Ground nearer: a floor between.
        if (std::sqrt(run.x * run.x + run.y * run.y) > d - 20.0f) meleeChosenUnit = u;
        return;
    }
}

void Ulgarth::AnimateCustomMelee() {
    if (!smashing) {
        AnimateUlgarthPunch();
        return;
    }
    AnimateMeleeCommon();
    // The common step can end the melee, and drawing on would then put a melee cell over the next
    // animation.
    if (!doingMelee) return;
    const bool inAir = y > groundHeight + 1.0f;
    // Held in the air, the smash waits at its fourth frame.
    if (frame() == 5 && highFive && inAir) SetFrame(4);
    SetCell(24 + std::clamp(frame(), 0, 8), 11);
    if (frame() == 4) counter -= 0.3f;
    if (frame() >= 7) CancelMelee();
}

void Ulgarth::AnimateUlgarthPunch() {
    AnimateMeleeCommon();
    if (!doingMelee) return;
    SetCell(24 + std::clamp(frame(), 0, 8), ulgarthPunchAnimationRow);
    if (frame() == 4) counter = -0.066f;
    // Tried on each of these frames until something is struck, so a target that moves in late is
    // still caught.
    if (frame() >= 3 && frame() <= 5 && !meleeHasHit) PerformUpperCut(true, true);
    if (frame() > 6) {
        SetFrame(0);
        CancelMelee();
        ActivateGun();
    }
}

void Ulgarth::PerformUpperCut(bool shouldTryHitTerrain, bool) {
    const float f = FacingSign();
    Map::DamageDoodads(3, DamageType::Knifed, x + 4.0f * f, y, 0.0f, 0.0f, 6.0f, playerNum(),
                       nullptr);
    KickDoors(24.0f);
    // A fresh list each time: meleeHasHit, not this list, keeps the uppercut from landing twice.
    std::vector<Unit*> struck;
    if (MapUnitHits::HitUnits(this, playerNum(), 4, DamageType::Melee, 6.0f, x + 8.0f * f, y + 8.0f,
                              xI + 10.0f * f, yI + 750.0f, false, false, false, struck, false,
                              true)) {
        PlayMeleeClip(&SoundHolder::alternateMeleeHitSound, 0.5f);
        meleeHasHit = true;
    }
    meleeChosenUnit = nullptr;
    // The terrain is tried even when a unit was struck, and either one counts as the hit.
    if (shouldTryHitTerrain && TryMeleeTerrain(0, 2)) meleeHasHit = true;
    TriggerVekMeleeEvent();
}

void Ulgarth::RunCustomMeleeMovement() {
    if (!smashing) {
        RunPunchMovement();
        return;
    }
    const bool inAir = y > groundHeight + 1.0f;
    if (inAir) {
        ApplyFallingGravity();
        if (frame() >= 3) {
            // Fall speeds are negative, so the larger cap is a faster dive and std::max is what
            // limits it.
            maxFallSpeed = 1.3f * originalMaxFallSpeed;
            yI -= 1100.0f * t;
        }
        yI = std::max(yI, maxFallSpeed);
    }
    if (Unit* target = meleeChosenUnit.get()) {
        const float reach = 1.7f * speed;
        // Aims to close the gap in a tenth of a second: a target 8 units aside asks for a speed of
        // 80, held within 1.7 times his own.
        xI = std::clamp((target->x - x) / 0.1f, -reach, reach);
    } else {
        xI *= 1.0f - 6.0f * t;
    }
    if (frame() == 4 && !meleeHasHit) PerformSmashAttack();
    if (inAir) return;
    // Landing early skips the held frames and goes straight to the impact pose.
    if (frame() <= 4) {
        SetFrame(5);
        AnimateMelee();
        counter = 0.0f;
    }
    // A smash that lands within 0.36 s of the press makes no blast. Restarting the clock keeps the
    // blast from repeating on each grounded step while the pose is held.
    if (Now() - smashingTime > 0.36) {
        SetInvulnerable(0.2f, true, false);
        MakeSmashBlast(x, y, true);
        counter = -0.2f;
        stunTime = 0.06f;
        smashingTime = Now();
    }
}

void Ulgarth::MakeSmashBlast(float xPoint, float yPoint, bool groundWave) {
    MapUnitBlasts::ExplodeUnits(this, 10, DamageType::Crush, 64.0f, 20.0f, xPoint, yPoint, 300.0f,
                                240.0f, playerNum(), false, false, true);
    // The ground damage goes through GetModifiedDamage first, as in PressSpecial, while the 10 for
    // units is handed over as it is.
    MapController::DamageGround(this, MapUnitHits::GetModifiedDamage(15, playerNum()),
                                DamageType::Explosion, 25.0f, xPoint, yPoint);
    EffectFeedback::Get().WhiteFlashPop(xPoint, yPoint);
    PlaySpecial3Sound(0.25f);
    if (groundWave) {
        ExplosionGroundWave::Spawn(GroundWaveKind::Ground, xPoint, yPoint + 1.0f, 80.0f);
        Map::ShakeTrees(x, y, 64.0f, 32.0f, 64.0f);
    }
    Map::DisturbWildLife(x, y, 48.0f, playerNum());
}

KAVOX_REGISTER(Ulgarth) {}
