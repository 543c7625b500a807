// Rukhan's directional sword attacks: the choice a fire press makes, the
// strike in each attack's window, the terrain rays, the three animations with
// their queued follow-up, the strikes on landing and at the ceiling, and the
// movement rules while an attack runs.

#include <cmath>

#include "feedback/camera_feedback.hpp"
#include "heroes/roster/rukhan.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "units/unit_hits.hpp"

namespace {
constexpr float kShake = 0.15f;

// How an attack strikes: the window's last frame, where units are struck and
// how they are pushed, and the two terrain rays (the second cast only when
// the first found nothing).
struct StrikeShape {
    // The window runs from the attack's strike frame to this one, both included: 3 to 5 for the
    // lunge, 2 to 5 upwards, 3 to 6 for the dive.
    int lastFrame;
    // All x values here are written for facing right; the strike multiplies them by the facing
    // sign.
    float centreX, centreY;
    float pushX, pushY;
    // The ray directions need not have length 1, because FireWeaponGround scales them: (0.5, 1)
    // with length 12 reaches 12 units, not 13.4.
    float ray1X, ray1Y, ray1Length;
    float ray2X, ray2Y, ray2Length;
};
constexpr StrikeShape kForward{5, 7.0f, 7.0f, 420.0f, 160.0f, 1.0f, 0.0f, 9.0f, 1.0f, 0.0f, 9.0f};
constexpr StrikeShape kUpward{5, 6.0f, 12.0f, 80.0f, 1100.0f, 0.5f, 1.0f, 12.0f, 1.0f, 0.5f, 12.0f};
constexpr StrikeShape kDownward{6,     6.0f,  4.0f, 120.0f, 100.0f, 0.4f,
                                -1.0f, 14.0f, 0.8f, -0.2f,  12.0f};
}  // namespace

void Rukhan::StartFiring() {
    // Clearing startNewAttack first matters: the StopRukhanAttack calls below would otherwise
    // start firing again from inside this call.
    startNewAttack = hasPlayedAttackHitSound = hasHitWithSlice = hasHitWithWall = false;
    // On the ground all three directions are free again before the choice is made.
    if (OnGround()) StopAirDashing();
    // The limit is frame 4 for each of the three attacks, as it is taken from the forward strike
    // frame.
    if (AttackRunning() && attackFrames < attackForwardsStrikeFrame + 1) {
        // Too early in this attack: the press waits for it.
        startNewAttack = true;
        return;
    }
    const float f = FacingSign();
    // Up is asked before down, and down before the sides. A direction already used falls through
    // to the next one held, and to the plain slash if none is left.
    if (up && !hasAttackedUpwards) {
        if (actionState() == ActionState::ClimbingLadder) SetActionState(ActionState::Jumping);
        StopRukhanAttack();
        // Set after StopRukhanAttack, which clears the attack flags and, on the ground, the used
        // directions too.
        hasAttackedUpwards = attackUpwards = true;
        attackFrames = 0;
        // Caps a rise at 50 until the strike frame gives the real leap; a fall keeps its speed.
        yI = std::min(yI, 50.0f);
        jumpTime = 0.0f;
        ChangeFrame();
        groundSwordDamage = 5;
        airdashDirection = DirectionEnum::Up;
    } else if (down && !hasAttackedDownwards) {
        SetActionState(ActionState::Jumping);
        StopRukhanAttack();
        hasAttackedDownwards = true;
        // A short hop before the dive.
        yI = 150.0f;
        attackFrames = 0;
        attackDownwards = true;
        xI = f * 80.0f;
        jumpTime = 0.0f;
        ChangeFrame();
        groundSwordDamage = 5;
        airdashDirection = DirectionEnum::Down;
    } else if ((left || right) && !hasAttackedForwards) {
        const bool leftwards = left;
        if (actionState() == ActionState::ClimbingLadder) SetActionState(ActionState::Jumping);
        StopRukhanAttack();
        attackForwards = true;
        attackFrames = 0;
        yI = 0.0f;
        jumpTime = 0.0f;
        hasAttackedForwards = true;
        // Extra sideways speed for the lunge, taken away again the frame after the strike or when
        // the attack is stopped.
        xIAttackExtra = leftwards ? -90.0f : 90.0f;
        ChangeFrame();
        CreateFaderTrailInstance();
        groundSwordDamage = 5;
        airdashDirection = leftwards ? DirectionEnum::Left : DirectionEnum::Right;
    } else {
        attackHasHit = false;
        groundSwordDamage = 2;
        // Must come before UseFire: the slash strikes inside that call, and RunGun needs the marks
        // it leaves.
        ClearCurrentAttackVariables();
        UseFire();
        FireFlashAvatar();
        return;
    }
    // The new attack starts with an empty hit list, so units struck by the one before can be
    // struck again.
    ClearCurrentAttackVariables();
}

void Rukhan::RunFiring() {
    if (DashRunning()) {
        hitClearCounter += t;
        // Emptying the list every 0.03 s lets the dash strike the same unit more than once; the
        // subtraction keeps the time left over.
        if (hitClearCounter >= 0.03f) {
            hitClearCounter -= 0.03f;
            alreadyHit.clear();
        }
    }
    if (fire) rollingFrames = 0;
    if (!AttackRunning()) return;
    const int strikeFrame = StrikeFrame();
    // The sword turns shots from the frame before the strike on.
    if (!attackHasHit && attackFrames >= strikeFrame - 1) DeflectProjectiles();
    const StrikeShape& s = attackUpwards ? kUpward : attackDownwards ? kDownward : kForward;
    if (attackFrames >= strikeFrame && attackFrames <= s.lastFrame) StrikeAttack();
}

int Rukhan::StrikeFrame() const {
    if (attackUpwards) return attackUpwardsStrikeFrame;
    if (attackDownwards) return attackDownwardsStrikeFrame;
    return attackForwardsStrikeFrame;
}

bool Rukhan::StrikeUnits() {
    const float f = FacingSign();
    const StrikeShape& s = attackUpwards ? kUpward : attackDownwards ? kDownward : kForward;
    Map::DamageDoodads(3, DamageType::Knifed, x + f * 4.0f, y, 0.0f, 0.0f, 6.0f, playerNum(),
                       nullptr);
    // Noted whether or not a unit is struck, and read by IsAttacking to hold the guard between
    // strikes.
    lastAttackingTime = Now();
    // The sweep is repeated on each call inside the window, and this list is what keeps it from
    // striking the same unit again.
    std::vector<Unit*> hitList = Present(alreadyHit);
    const bool struck = MapUnitHits::HitUnits(
        this, playerNum(), enemySwordDamage, 1, DamageType::Blade, 13.0f, x + f * s.centreX,
        y + s.centreY, f * s.pushX, s.pushY, true, true, true, hitList, false);
    alreadyHit.assign(hitList.begin(), hitList.end());
    return struck;
}

// Tries units first, then shots, then terrain, and stops at the first that succeeds. Once
// something has been hit, later calls in the window still sweep for units but leave shots and
// terrain alone.
void Rukhan::StrikeAttack() {
    const float f = FacingSign();
    const StrikeShape& s = attackUpwards ? kUpward : attackDownwards ? kDownward : kForward;
    if (StrikeUnits()) {
        if (!hasHitWithSlice) PlaySliceSound();
        // A hit gives the other two directions back at once.
        if (attackForwards) hasAttackedDownwards = hasAttackedUpwards = false;
        if (attackUpwards) hasAttackedDownwards = hasAttackedForwards = false;
        if (attackDownwards) hasAttackedForwards = hasAttackedUpwards = false;
        hasHitWithSlice = attackHasHit = true;
        return;
    }
    if (attackHasHit) return;
    DeflectProjectiles();
    if (attackHasHit) return;
    // The second ray is cast only if the first found nothing. The lunge's two rays share one
    // direction, so its second starts at 12 up instead of 6; the other attacks change the angle
    // instead.
    if (!FireWeaponGround(x + f * 3.0f, y + 6.0f, {f * s.ray1X, s.ray1Y, 0.0f}, s.ray1Length))
        FireWeaponGround(x + f * 3.0f, y + (attackForwards ? 12.0f : 6.0f),
                         {f * s.ray2X, s.ray2Y, 0.0f}, s.ray2Length);
}

bool Rukhan::FireWeaponGround(float px, float py, engine::Vector3 direction, float distance) {
    const float length = std::hypot(direction.x, direction.y);
    // Stops a zero direction before it is divided by.
    if (length <= 0.0f) return false;
    const engine::Vector3 along{direction.x / length, direction.y / length, 0.0f};
    auto hit = Map::Collision().Raycast({px, py, 0.0f}, along, distance, Map::State().groundLayer);
    if (!hit || !hit->object) return false;
    raycastHitPoint = hit->point;
    raycastHitNormal = hit->normal;
    // Shake and sparks come only with the first wall mark of an attack, which a deflected shot may
    // already have set; damage and sound follow on each hit.
    if (!hasHitWithWall) {
        CameraFeedback::Get().Shake(kShake);
        MakeEffects(px, py);
    }
    MapController::Damage_Networked(this, hit->object, groundSwordDamage, DamageType::Blade, xI,
                                    0.0f, hit->point.x, hit->point.y);
    hasHitWithWall = attackHasHit = true;
    PlayWallSound();
    return true;
}

bool Rukhan::RunQueuedPress() {
    // A new attack puts attackFrames back to 0, so a changed count shows that the running one was
    // replaced. In a dive the press is taken at frame 4 and starts at once. Upwards and in the
    // lunge it is taken at frame 3, still below StartFiring's limit of 4, so it is queued again
    // and served at frame 6.
    const int before = attackFrames;
    startNewAttack = false;
    StartFiring();
    // A new attack has replaced this one (and drawn itself); a press queued
    // again, or a plain slash beside it, lets this one go on.
    return !AttackRunning() || attackFrames != before;
}

void Rukhan::AnimateAttackUpwards() {
    DeactivateGun();
    const float f = FacingSign();
    const int s = attackUpwardsStrikeFrame;
    frameRate = attackFrames < s ? 0.0667f : 0.045f;
    // The leap itself: frames before this one are the slower wind-up.
    if (attackFrames == s) {
        yI = 240.0f;
        xI = f * 50.0f;
        PlayAttackSound();
    }
    if (attackFrames < s + 2) CreateFaderTrailInstance();
    if (startNewAttack && attackFrames == attackUpwardsStrikeFrame + 1) {
        if (RunQueuedPress()) return;
    }
    // A queued press cuts the attack short at frame 6; without one it plays through frame 9.
    // StopRukhanAttack may start the next attack, so the return keeps this one from drawing over
    // it.
    if (attackFrames > 9 || (attackFrames == 6 && startNewAttack)) {
        StopRukhanAttack();
        ChangeFrame();
        return;
    }
    SetCell(attackFrames, 7);
}

void Rukhan::AnimateAttackDownwards() {
    DeactivateGun();
    const float f = FacingSign();
    const int s = attackDownwardsStrikeFrame;
    frameRate = attackFrames < s ? 0.0667f : (attackFrames <= 5 ? 0.045f : 0.066f);
    if (attackFrames < s + 2) CreateFaderTrailInstance();
    if (startNewAttack && attackFrames == attackDownwardsStrikeFrame + 1) {
        if (RunQueuedPress()) return;
    }
    if (attackFrames == s) {
        // Replaces what is left of the opening hop with the plunge.
        yI = -250.0f;
        xI = f * 60.0f;
        PlayAttackSound();
    }
    if (attackFrames > 8 || (attackFrames == 6 && startNewAttack)) {
        StopRukhanAttack();
        ChangeFrame();
        return;
    }
    // Frames 0 to 8 show cells 23 to 31.
    SetCell(attackFrames + 23, 8);
}

void Rukhan::AnimateAttackForwards() {
    DeactivateGun();
    const float f = FacingSign();
    const int s = attackForwardsStrikeFrame;
    frameRate = 0.045f;
    if (attackFrames < s + 1) CreateFaderTrailInstance();
    // The queue waits for the upward attack's strike frame here too.
    if (startNewAttack && attackFrames == attackUpwardsStrikeFrame + 1) {
        if (RunQueuedPress()) return;
    }
    if (attackFrames == s) {
        // Reaches from 9 to 17 units ahead, further than the window's rays, which end at 12.
        FireWeaponGround(x + f * 9.0f, y + 6.0f, {f, 0.0f, 0.0f}, 8.0f);
        PlayAttackSound();
    }
    // The lunge ends the frame after the strike.
    if (attackFrames == s + 1) xIAttackExtra = 0.0f;
    if (attackFrames > 7 || (attackFrames == 6 && startNewAttack)) {
        StopRukhanAttack();
        ChangeFrame();
        return;
    }
    SetCell(attackFrames + 24, 6);
}

void Rukhan::StopRukhanAttack() {
    // These have to be off before the queued press is served below, or StartFiring would take the
    // attack for a running one and queue the press again.
    attackForwards = attackDownwards = attackUpwards = false;
    attackFrames = 0;
    SetFrame(0);
    xIAttackExtra = 0.0f;
    usingSpecial = false;
    const bool inAir = y > groundHeight + 1.0f;
    if (inAir)
        SetActionState(ActionState::Jumping);
    else if (left || right)
        SetActionState(ActionState::Running);
    else
        SetActionState(ActionState::Idle);
    if (startNewAttack) {
        startNewAttack = false;
        StartFiring();
    }
    // Comes after the queued attack has marked its direction as used, so an attack begun on the
    // ground does not count against the ones he has in the air.
    if (!inAir) StopAirDashing();
}

void Rukhan::IncreaseFrame() {
    ThrowingKnifeVek::IncreaseFrame();
    // The attack keeps its own frame count, which the strike windows, gravity and jump rules all
    // read.
    if (AttackRunning()) ++attackFrames;
}

void Rukhan::ChangeFrame() {
    // A running attack is drawn ahead of the dash; a dead hero or one in a chimney flip is left to
    // the base.
    if (health >= 1 && !chimneyFlip && AttackRunning()) {
        if (attackUpwards)
            AnimateAttackUpwards();
        else if (attackDownwards)
            AnimateAttackDownwards();
        else
            AnimateAttackForwards();
        return;
    }
    if (health >= 1 && !chimneyFlip && DashRunning()) {
        AnimateDash();
        return;
    }
    ThrowingKnifeVek::ChangeFrame();
}

void Rukhan::StopAirDashing() {
    ThrowingKnifeVek::StopAirDashing();
    hasAttackedUpwards = hasAttackedDownwards = hasAttackedForwards = false;
}

void Rukhan::Land() {
    if (attackDownwards) {
        const float f = FacingSign();
        // The last chance for a dive that has hit nothing, within the same last frame as its
        // window. It runs before the base landing, with the speed he fell at.
        if (!attackHasHit && attackFrames <= 6) {
            // The ray starts 16.5 up, so 18 reaches 1.5 below his feet, plus this frame's fall: at
            // -250 and 0.02 s that adds 5, making 23.
            const float length = std::abs(yI * t) + 18.0f;
            if (!FireWeaponGround(x + f * 16.5f, y + 16.5f, {0.0f, -1.0f, 0.0f}, length))
                FireWeaponGround(x + f * 5.5f, y + 16.5f, {0.0f, -1.0f, 0.0f}, length);
        }
        // Ended before the base landing runs, so ChangeFrame no longer draws the dive.
        attackDownwards = false;
        attackFrames = 0;
    }
    ThrowingKnifeVek::Land();
}

void Rukhan::HitCeiling(const GridProbe::Hit& ceilingHit) {
    ThrowingKnifeVek::HitCeiling(ceilingHit);
    if (!attackUpwards) return;
    const float f = FacingSign();
    if (!attackHasHit && attackFrames <= 6) {
        // Starting 2 up, the ray ends 2 above his head height plus one frame's travel.
        const float length = headHeight + std::abs(yI * t);
        if (!FireWeaponGround(x + f * 16.5f, y + 2.0f, {0.0f, 1.0f, 0.0f}, length))
            FireWeaponGround(x + f * 4.5f, y + 2.0f, {0.0f, 1.0f, 0.0f}, length);
    }
    attackUpwards = false;
    attackFrames = 0;
}

void Rukhan::ApplyFallingGravity() {
    if (chimneyFlip || isInQuicksand) {
        ThrowingKnifeVek::ApplyFallingGravity();
        return;
    }
    // The lunge hangs in the air up to its strike.
    if (attackForwards && attackFrames <= attackForwardsStrikeFrame) return;
    // Three tenths of gravity keeps the hop floating until the strike frame sends him down.
    if (attackDownwards && attackFrames < attackDownwardsStrikeFrame) {
        yI -= GRAVITY * 0.3f * t;
        return;
    }
    // Half gravity after the strike stretches the leap; before it, the full pull of the base
    // applies.
    if (attackUpwards && attackFrames >= attackUpwardsStrikeFrame) {
        yI -= GRAVITY * 0.5f * t;
        return;
    }
    ThrowingKnifeVek::ApplyFallingGravity();
}

bool Rukhan::CanAddXSpeed() {
    // Upwards and in the dive the sideways speed set by the attack stands, and held directions do
    // not change it.
    return !attackUpwards && !attackDownwards;
}

void Rukhan::AddSpeedLeft() {
    if (!CanAddXSpeed()) return;
    ThrowingKnifeVek::AddSpeedLeft();
    // From frame 5 of the lunge he steers at no more than half speed: with a speed of 100, an xI
    // of -100 becomes -50.
    if (attackForwards && attackFrames > 4) xI = std::max(xI, -0.5f * speed);
}

void Rukhan::AddSpeedRight() {
    if (!CanAddXSpeed()) return;
    ThrowingKnifeVek::AddSpeedRight();
    if (attackForwards && attackFrames > 4) xI = std::min(xI, 0.5f * speed);
}

void Rukhan::Jump(bool wallJump) {
    if (attackUpwards) return;
    // Taken together, these tests leave a jump during an attack only to frames 0 and 1 of a dive.
    if (AttackRunning() && attackFrames >= attackUpwardsStrikeFrame) return;
    if (attackForwards && attackFrames <= attackForwardsStrikeFrame) return;
    ThrowingKnifeVek::Jump(wallJump);
}

bool Rukhan::IsOverLadder(float xOffset, float& ladderXPos) {
    // An attack passes ladders by; ladderXPos is left as it was.
    if (AttackRunning()) return false;
    return ThrowingKnifeVek::IsOverLadder(xOffset, ladderXPos);
}
