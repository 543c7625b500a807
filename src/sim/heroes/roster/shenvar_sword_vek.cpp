/*
 * Runs a sword hero's two kinds of attack, both begun in StartFiring. A plain slash strikes at
 * once in FireWeapon and then lives on gunFrame, which RunGun counts down while it sweeps for
 * units. A directional attack lives on attackFrames: IncreaseFrame advances it, the AnimateAttack
 * methods set speed and pose by it, and RunFiring strikes while it stands in the strike window.
 * Both kinds share the hit flags and alreadyHit, so these are cleared as an attack begins.
 * StopRukhanAttack ends a directional attack and starts a press that was waiting.
 */
#include "heroes/roster/shenvar_sword_vek.hpp"

#include <algorithm>
#include <cmath>

#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "units/object_queries.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(SwordVek) {}

namespace {
float Now() {
    return static_cast<float>(engine::Time::time());
}
}  // namespace

void SwordVek::Awake() {
    isHero = true;
    VekBase::Awake();
}

// ---- the plain slash ----

void SwordVek::UseFire() {
    alreadyHit.clear();
    gunFrame = SlashStartFrame();
    hasPlayedAttackHitSound = false;
    const float f = FacingSign();
    // FireWeapon ignores the two speeds, but its rays are measured back from this point, 10 ahead
    // and 6.5 up.
    FireWeapon(x + f * 10.0f, y + 6.5f, f * 400.0f, 0.0f);
    PlayAttackSound();
}

void SwordVek::FireWeapon(float px, float py, float, float) {
    const float f = FacingSign();
    // The time for turning shots is paid from the charge RunGun has saved: half of the elapsed
    // time, up to 0.45. Waiting 0.4 s gives a window of 0.2 s, and 0.9 s fills it. The charge is
    // spent whole, so slashes in quick succession get short windows.
    deflectProjectilesCounter = deflectProjectilesEnergy;
    deflectProjectilesEnergy = 0.0f;
    DeflectProjectiles();
    SetGunSprite(gunFrame, 0);
    Map::DamageDoodads(3, DamageType::Knifed, px + f * 4.0f, py, 0.0f, 0.0f, 6.0f, playerNum(),
                       nullptr);
    float reach = f * 12.0f;
    ConstrainToFragileBarriers(reach, 16.0f);
    // With px 10 ahead of the hero, the ray starts 2 behind his centre and ends 17 in front, so a
    // wall he is pressed against is still crossed. It runs at y + 12; if it finds no object, a
    // second one tries y + 17.
    auto hit = Map::Collision().Raycast({px - f * 12.0f, py + 5.5f, 0.0f}, {f, 0.0f, 0.0f}, 19.0f,
                                        Map::State().groundLayer);
    if (!hit || !hit->object)
        hit = Map::Collision().Raycast({px - f * 12.0f, py + 10.5f, 0.0f}, {f, 0.0f, 0.0f}, 19.0f,
                                       Map::State().groundLayer);
    if (!hit || !hit->object) {
        // This also drops the mark a shot turned just above may have left, so the next sweeps
        // start out at full range.
        hasHitWithWall = false;
        SwingSwordEnemies();
        return;
    }
    EffectFeedback::Get().ProjectilePopWhite(hit->point.x + hit->normal.x * 3.0f,
                                             hit->point.y + hit->normal.y * 3.0f);
    MapController::Damage_Networked(this, hit->object, groundSwordDamage, DamageType::Blade, xI,
                                    0.0f, hit->point.x, hit->point.y);
    if (!hasHitWithWall) CameraFeedback::Get().Shake(0.15f);
    hasHitWithWall = true;
    // Terrain in front shortens the sweep from 13 to 5, which keeps the blade from reaching far
    // behind a wall.
    SwingSwordGround();
    attackHasHit = true;
}

// A turned shot is booked as a wall hit: the sound plays at the first one, later slash sweeps
// shrink to the short range, and attackHasHit keeps a directional attack from going on to test
// terrain.
void SwordVek::DeflectProjectiles() {
    const float f = FacingSign();
    if (!MapProjectileQueries::DeflectProjectiles(this, playerNum(), 10.0f, x + f * 6.0f, y + 6.0f,
                                                  f * 200.0f, true))
        return;
    if (!hasHitWithWall) PlayWallSound();
    hasHitWithWall = true;
    attackHasHit = true;
}

namespace {
// The two swings differ only in range. They hand over the same alreadyHit list, which lasts for
// one attack, because an attack sweeps many times.
bool Sweep(SwordVek& v, float range) {
    const float f = v.FacingSign();
    return MapUnitHits::HitUnits(&v, v.playerNum(), v.enemySwordDamage, 1, DamageType::Blade, range,
                                 v.x, v.y, f * 420.0f, 360.0f, true, true, true, v.alreadyHit,
                                 false);
}
}  // namespace

void SwordVek::SwingSwordGround() {
    if (!Sweep(*this, 5.0f)) return;
    if (!hasHitWithSlice) CameraFeedback::Get().Shake(0.15f);
    hasHitWithSlice = attackHasHit = true;
}

void SwordVek::SwingSwordEnemies() {
    if (!Sweep(*this, 13.0f)) return;
    if (!hasHitWithSlice) CameraFeedback::Get().Shake(0.15f);
    hasHitWithSlice = attackHasHit = true;
}

void SwordVek::RunGun() {
    // Both clocks run ahead of the early return, so the charge also builds up while no slash is
    // running.
    deflectProjectilesCounter -= t;
    deflectProjectilesEnergy = std::min(deflectProjectilesEnergy + t * 0.5f, 0.45f);
    if (WallDrag() || gunFrame < 1) return;
    if (deflectProjectilesCounter > 0.0f) DeflectProjectiles();
    gunCounter += t;
    const float step = GunStepTime();
    // At most one step is taken per call, and the excess time stays in gunCounter. From frame 6 at
    // 0.0334 s a step, a slash lasts about 0.2 s and sweeps on reaching frames 5, 4 and 3, besides
    // the swing in FireWeapon.
    if (gunCounter <= step) return;
    gunCounter -= step;
    gunFrame = std::max(0, gunFrame - 1);
    SetGunSprite(gunFrame, 0);
    // This comes before the step's own sweep, so a hit found below is heard one step later. A
    // struck unit takes precedence over a wall.
    if (!hasPlayedAttackHitSound) {
        if (hasHitWithSlice) {
            PlaySliceSound();
            hasPlayedAttackHitSound = true;
        } else if (hasHitWithWall) {
            PlayWallSound();
            hasPlayedAttackHitSound = true;
        }
    }
    if (gunFrame > 2) {
        if (hasHitWithWall)
            SwingSwordGround();
        else
            SwingSwordEnemies();
    }
}

void SwordVek::ClearCurrentAttackVariables() {
    alreadyHit.clear();
    hasHitWithSlice = hasHitWithWall = attackHasHit = false;
}

bool SwordVek::IsAttacking() {
    if (fire && gunFrame > 1) return true;
    // StrikeUnits renews this time whenever it runs, so the guard outlasts the final strike by
    // 0.0445 s.
    if (Now() - lastAttackingTime < 0.0445f) return true;
    // With a forward strike frame of 3 this covers attackFrames 2 to 4, whichever direction is
    // running.
    return AnyAttack() && attackFrames >= 2 && attackFrames < attackForwardsStrikeFrame + 2;
}

void SwordVek::Damage(int damage, DamageType type, float xI_, float yI_, int direction,
                      engine::Behaviour* sender, float hitX, float hitY) {
    if ((type == DamageType::Melee || type == DamageType::Knifed || type == DamageType::Drill) &&
        IsAttacking()) {
        // During the guard a drill is stopped from either side; the facing test below is for melee
        // and knives.
        if (type == DamageType::Drill) return;
        // The push points away from the attacker. Facing right, a push of -50 comes from the front
        // and is dropped, while one of 50 comes from behind and goes through. Zero counts as a
        // push to the right.
        const float pushSign = xI_ < 0.0f ? -1.0f : 1.0f;
        // The blade meets an attacker in front.
        if (FacingSign() != pushSign) return;
    }
    VekBase::Damage(damage, type, xI_, yI_, direction, sender, hitX, hitY);
}

void SwordVek::PlaySliceSound() {
    PlayMeleeClip(&SoundHolder::special2Sounds, sliceVolume);
}

void SwordVek::PlayWallSound() {
    PlayMeleeClip(&SoundHolder::attack2Sounds, wallHitVolume);
}

// ---- the directional attacks ----

int SwordVek::StrikeFrame() const {
    if (attackUpwards) return attackUpwardsStrikeFrame;
    if (attackDownwards) return attackDownwardsStrikeFrame;
    return attackForwardsStrikeFrame;
}

void SwordVek::StartFiring() {
    startNewAttack = hasPlayedAttackHitSound = hasHitWithSlice = hasHitWithWall = false;
    if (OnGround()) StopAirDashing();
    // Up to frame 3 a press is only remembered. From frame 4 on it is handled at once and may
    // replace the running attack.
    if (AnyAttack() && attackFrames < attackForwardsStrikeFrame + 1) {
        startNewAttack = true;
        return;
    }
    const float f = FacingSign();
    // Up is tested before down, and down before sideways. A spent direction falls through to the
    // next test: up and right together give a forward lunge once up is used, and a plain slash
    // once both are.
    if (up && !hasAttackedUpwards) {
        if (actionState() == ActionState::ClimbingLadder) SetActionState(ActionState::Jumping);
        // This has to precede the flags set below, because it clears the attack flags and, on the
        // ground, the hasAttacked ones too. startNewAttack is false here, so it does not call back
        // into StartFiring.
        StopRukhanAttack();
        hasAttackedUpwards = attackUpwards = true;
        attackFrames = 0;
        // A rise is cut to 50 for the wind-up while a fall is kept; the leap itself comes on the
        // strike frame.
        yI = std::min(yI, 50.0f);
        jumpTime = 0.0f;
        ChangeFrame();
        airdashDirection = DirectionEnum::Up;
    } else if (down && !hasAttackedDownwards) {
        SetActionState(ActionState::Jumping);
        StopRukhanAttack();
        hasAttackedDownwards = attackDownwards = true;
        // A short hop before the dive. ApplyFallingGravity pulls only weakly until the strike
        // frame turns it downwards.
        yI = 150.0f;
        attackFrames = 0;
        xI = f * 80.0f;
        jumpTime = 0.0f;
        ChangeFrame();
        airdashDirection = DirectionEnum::Down;
    } else if ((left || right) && !hasAttackedForwards) {
        if (actionState() == ActionState::ClimbingLadder) SetActionState(ActionState::Jumping);
        StopRukhanAttack();
        attackForwards = hasAttackedForwards = true;
        attackFrames = 0;
        yI = 0.0f;
        jumpTime = 0.0f;
        // The lunge's extra speed stays until AnimateAttackForwards zeroes it one frame after the
        // strike.
        xIAttackExtra = left ? -90.0f : 90.0f;
        ChangeFrame();
        CreateFaderTrailInstance();
        airdashDirection = left ? DirectionEnum::Left : DirectionEnum::Right;
    } else {
        attackHasHit = false;
        groundSwordDamage = 2;
        ClearCurrentAttackVariables();
        UseFire();
        FireFlashAvatar();
        return;
    }
    groundSwordDamage = 5;
    ClearCurrentAttackVariables();
}

bool SwordVek::StrikeUnits() {
    const float f = FacingSign();
    Map::DamageDoodads(3, DamageType::Knifed, x + f * 4.0f, y, 0.0f, 0.0f, 6.0f, playerNum(),
                       nullptr);
    lastAttackingTime = Now();
    // These are the forward blow's values. It pushes mostly away (420 against 160), while the
    // upward one below throws its victim up (80 against 1100).
    float cx = x + f * 7.0f, cy = y + 7.0f, px = f * 420.0f, py = 160.0f;
    if (attackUpwards) {
        cx = x + f * 6.0f;
        cy = y + 12.0f;
        px = f * 80.0f;
        py = 1100.0f;
    } else if (attackDownwards) {
        cx = x + f * 6.0f;
        cy = y + 4.0f;
        px = f * 120.0f;
        py = 100.0f;
    }
    return MapUnitHits::HitUnits(this, playerNum(), enemySwordDamage, 1, DamageType::Blade, 13.0f,
                                 cx, cy, px, py, true, true, true, alreadyHit, false);
}

void SwordVek::RunFiring() {
    if (fire) rollingFrames = 0;
    if (!AnyAttack()) return;
    const int s = StrikeFrame();
    if (!attackHasHit && attackFrames >= s - 1) DeflectProjectiles();
    // With the default strike frames the blade is live on frames 2 to 5 upwards, 3 to 5 forwards
    // and 3 to 6 downwards. Shots are already turned one frame earlier.
    const int last = attackDownwards ? 6 : 5;
    if (attackFrames < s || attackFrames > last) return;
    if (StrikeUnits()) {
        if (!hasHitWithSlice) PlaySliceSound();
        // Striking a unit frees the two other directions but not the running one, so attacks can
        // be chained in mid-air: a lunge that connects makes up and down available again.
        if (!attackForwards) hasAttackedForwards = false;
        if (!attackUpwards) hasAttackedUpwards = false;
        if (!attackDownwards) hasAttackedDownwards = false;
        hasHitWithSlice = attackHasHit = true;
        return;
    }
    // After a first hit of whatever kind the attack leaves terrain alone, though units are still
    // swept on the remaining frames.
    if (attackHasHit) return;
    DeflectProjectiles();
    if (attackHasHit) return;
    const float f = FacingSign();
    if (attackForwards) {
        if (!FireWeaponGround(x + f * 3.0f, y + 6.0f, {f, 0.0f, 0.0f}, 9.0f))
            FireWeaponGround(x + f * 3.0f, y + 12.0f, {f, 0.0f, 0.0f}, 9.0f);
    } else if (attackUpwards) {
        if (!FireWeaponGround(x + f * 3.0f, y + 6.0f, {f * 0.5f, 1.0f, 0.0f}, 12.0f))
            FireWeaponGround(x + f * 3.0f, y + 6.0f, {f, 0.5f, 0.0f}, 12.0f);
    } else {
        if (!FireWeaponGround(x + f * 3.0f, y + 6.0f, {f * 0.4f, -1.0f, 0.0f}, 14.0f))
            FireWeaponGround(x + f * 3.0f, y + 6.0f, {f * 0.8f, -0.2f, 0.0f}, 12.0f);
    }
}

bool SwordVek::FireWeaponGround(float px, float py, engine::Vector3 direction, float distance) {
    const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (len <= 0.0f) return false;
    // Callers pass slopes such as (0.5, 1), about 1.12 long; scaled to length 1, the direction
    // leaves the reach to distance alone.
    direction = {direction.x / len, direction.y / len, 0.0f};
    auto hit =
        Map::Collision().Raycast({px, py, 0.0f}, direction, distance, Map::State().groundLayer);
    if (!hit || !hit->object) return false;
    if (!hasHitWithWall) {
        CameraFeedback::Get().Shake(0.15f);
        EffectFeedback::Get().ProjectilePopWhite(hit->point.x + hit->normal.x * 3.0f,
                                                 hit->point.y + hit->normal.y * 3.0f);
    }
    MapController::Damage_Networked(this, hit->object, groundSwordDamage, DamageType::Blade, xI,
                                    0.0f, hit->point.x, hit->point.y);
    hasHitWithWall = attackHasHit = true;
    PlayWallSound();
    return true;
}

void SwordVek::IncreaseFrame() {
    VekBase::IncreaseFrame();
    // Attack frames advance with the animation rather than with time, so the frameRate chosen by
    // the AnimateAttack methods also sets the pace of the strike window.
    if (AnyAttack()) ++attackFrames;
}

void SwordVek::ChangeFrame() {
    // A dead hero or one in a chimney flip gets the base's animation, even with an attack flag
    // still set.
    if (health >= 1 && chimneyFlipFrames <= 0 && AnyAttack()) {
        if (attackUpwards)
            AnimateAttackUpwards();
        else if (attackDownwards)
            AnimateAttackDownwards();
        else
            AnimateAttackForwards();
        return;
    }
    VekBase::ChangeFrame();
}

void SwordVek::AnimateAttackUpwards() {
    DeactivateGun();
    const int s = attackUpwardsStrikeFrame;
    frameRate = attackFrames < s ? 0.0667f : 0.045f;
    if (attackFrames == s) {
        yI = 240.0f;
        xI = FacingSign() * 50.0f;
        PlayAttackSound();
    }
    if (attackFrames < s + 2) CreateFaderTrailInstance();
    if (startNewAttack && attackFrames == attackUpwardsStrikeFrame + 1) {
        startNewAttack = false;
        StartFiring();
    }
    // The attack runs until frame 10, or is cut at frame 6 when a press is waiting.
    // StopRukhanAttack starts that press, and ChangeFrame then draws whatever state came out of
    // it.
    if (attackFrames > 9 || (attackFrames == 6 && startNewAttack)) {
        StopRukhanAttack();
        ChangeFrame();
        return;
    }
    SetCell(attackFrames, 7);
}

void SwordVek::AnimateAttackDownwards() {
    DeactivateGun();
    const int s = attackDownwardsStrikeFrame;
    frameRate = attackFrames < s ? 0.0667f : (attackFrames <= 5 ? 0.045f : 0.066f);
    if (attackFrames < s + 2) CreateFaderTrailInstance();
    if (startNewAttack && attackFrames == attackDownwardsStrikeFrame + 1) {
        startNewAttack = false;
        StartFiring();
    }
    if (attackFrames == s) {
        yI = -250.0f;
        xI = FacingSign() * 60.0f;
        PlayAttackSound();
    }
    if (attackFrames > 8 || (attackFrames == 6 && startNewAttack)) {
        StopRukhanAttack();
        ChangeFrame();
        return;
    }
    SetCell(attackFrames + 23, 8);
}

void SwordVek::AnimateAttackForwards() {
    DeactivateGun();
    const int s = attackForwardsStrikeFrame;
    frameRate = 0.045f;
    if (attackFrames < s + 1) CreateFaderTrailInstance();
    if (startNewAttack && attackFrames == attackUpwardsStrikeFrame + 1) {
        startNewAttack = false;
        StartFiring();
        // StartFiring may have put another direction in place of this lunge and drawn its pose
        // already; going on would draw over it.
        if (!attackForwards) return;
    }
    if (attackFrames == s) {
        const float f = FacingSign();
        // This single ray ends 17 ahead of the hero, farther than the 12 that RunFiring's forward
        // rays reach.
        FireWeaponGround(x + f * 9.0f, y + 6.0f, {f, 0.0f, 0.0f}, 8.0f);
        PlayAttackSound();
    }
    if (attackFrames == s + 1) xIAttackExtra = 0.0f;
    if (attackFrames > 7 || (attackFrames == 6 && startNewAttack)) {
        StopRukhanAttack();
        ChangeFrame();
        return;
    }
    SetCell(attackFrames + 24, 6);
}

void SwordVek::StopRukhanAttack() {
    attackForwards = attackDownwards = attackUpwards = false;
    attackFrames = 0;
    SetFrame(0);
    xIAttackExtra = 0.0f;
    usingSpecial = false;
    if (!OnGround())
        SetActionState(ActionState::Jumping);
    else if (left || right)
        SetActionState(ActionState::Running);
    else
        SetActionState(ActionState::Idle);
    // The attack flags are down by now, so StartFiring treats the waiting press as a fresh one
    // instead of storing it again.
    if (startNewAttack) {
        startNewAttack = false;
        StartFiring();
    }
    if (OnGround()) StopAirDashing();
}

void SwordVek::StopAirDashing() {
    VekBase::StopAirDashing();
    // Here the three directions become available again; StartFiring and StopRukhanAttack come this
    // way when the hero is on the ground.
    hasAttackedUpwards = hasAttackedDownwards = hasAttackedForwards = false;
}

bool SwordVek::CanAddXSpeed() {
    return !attackUpwards && !attackDownwards;
}

void SwordVek::ApplyFallingGravity() {
    if (chimneyFlipFrames > 0) return VekBase::ApplyFallingGravity();
    // No gravity up to the strike frame: with yI set to 0 at the start, the lunge flies level.
    if (attackForwards && attackFrames <= attackForwardsStrikeFrame) return;
    if (attackDownwards && attackFrames < attackDownwardsStrikeFrame) {
        yI -= 1100.0f * 0.3f * t;
        return;
    }
    if (attackUpwards && attackFrames >= attackUpwardsStrikeFrame) {
        // Half gravity stretches the leap. From 240 at 550 per second squared it rises about 52
        // units if nothing else changes yI.
        yI -= 1100.0f * 0.5f * t;
        return;
    }
    VekBase::ApplyFallingGravity();
}

void SwordVek::AddSpeedLeft() {
    if (!CanAddXSpeed()) return;
    VekBase::AddSpeedLeft();
    // Late in a lunge, from frame 5 on, steering gives at most half the running speed in the
    // direction pressed.
    if (attackForwards && attackFrames > 4) xI = std::max(xI, -0.5f * speed);
}

void SwordVek::AddSpeedRight() {
    if (!CanAddXSpeed()) return;
    VekBase::AddSpeedRight();
    if (attackForwards && attackFrames > 4) xI = std::min(xI, 0.5f * speed);
}

void SwordVek::Jump(bool wallJump) {
    // Taken together, these tests leave one attack that can be jumped out of: the downward one, on
    // its frames 0 and 1.
    if (attackUpwards || (AnyAttack() && attackFrames >= attackUpwardsStrikeFrame) ||
        (attackForwards && attackFrames <= attackForwardsStrikeFrame))
        return;
    VekBase::Jump(wallJump);
}

bool SwordVek::IsOverLadder(float xOffset, float& ladderXPos) {
    // No ladder is found during a directional attack, so passing one does not catch the hero in
    // mid-strike.
    if (AnyAttack()) return false;
    return VekBase::IsOverLadder(xOffset, ladderXPos);
}
