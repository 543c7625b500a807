// Ground dashes (a double tap or the dash button raises the run speed) and air
// dashes (a short burst in one of four directions, once each until the unit
// touches ground or a wall again).

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_sm.hpp"
#include "feedback/afterimage_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "players/hero_controller.hpp"
#include "players/input_reader.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

// ---- ground dash ----

void TestMarvadiAnim::StartDashing() {
    if (!canDash) return;
    if (actionState() == ActionState::Jumping) {
        // Asked for in the air: it begins on landing.
        hasDashedInAir = true;
        dashSpeedM = lastDashSpeedM;
        delayedDashing = true;
        return;
    }
    dashSpeedM = 1.33f;
    if (!dashing) PlayDashSound(0.3f);
    dashing = true;
    delayedDashing = false;
    DashPoof();
}

void TestMarvadiAnim::DashPoof() {
    EffectFeedback::Get().DashPoof(x, y, std::abs(xI) >= 1.0f ? Facing() : 0);
}

void TestMarvadiAnim::StopDashing() {
    if (actionState() == ActionState::Jumping) {
        lastDashSpeedM = dashSpeedM;
    } else {
        dashSpeedM = lastDashSpeedM = 1.0f;
    }
}

void TestMarvadiAnim::CheckDashing() {
    if (!Map::IsPlayerSlot(playerNum())) return;
    if (IsMine()) {
        wasdashButton = dashButton;
        // A pad dashes through its "Dash" button; keyboards and the touch
        // overlay through the sprint input. A bot's slot has no pad of its own.
        const Player* player = HeroController::GetPlayer(playerNum());
        const bool padDash = player && !player->UsingBotBrain() &&
                             InputReader::GetDashStart(player->controllerNum());
        if (padDash || GetSprintValue()) {
            dashButton = true;
            PressDashButton();
        } else {
            dashButton = false;
            if (wasdashButton) ReleaseDashButton();
        }
        return;
    }
    // A copy of another peer's hero: its dash shows when the synced flag rises.
    if (dashing && !wasDashing && actionState() != ActionState::Jumping) {
        PlayDashSound(0.3f);
        DashPoof();
    }
    wasDashing = dashing;
}

// ---- air dash ----

void TestMarvadiAnim::SetAirdashAvailable() {
    airdashUpAvailable = airdashDownAvailable = airdashLeftAvailable = airdashRightAvailable = true;
}

bool TestMarvadiAnim::CanAirDash(DirectionEnum direction) {
    if (!canAirdash || health <= 0 || HasBeenCoveredInAcid()) return false;
    if (CanTouchGround(0.0f)) return true;
    switch (direction) {
        case DirectionEnum::Up:
            return airdashUpAvailable;
        case DirectionEnum::Down:
            return airdashDownAvailable;
        case DirectionEnum::Left:
            return airdashLeftAvailable;
        case DirectionEnum::Right:
            return airdashRightAvailable;
        default:
            return false;
    }
}

void TestMarvadiAnim::Airdash(bool highFived) {
    if (right && (!wasRight || highFived) && CanAirDash(DirectionEnum::Right))
        AirDashRight();
    else if (left && (!wasLeft || highFived) && CanAirDash(DirectionEnum::Left))
        AirDashLeft();
    else if (down && airdashDownAvailable && CanAirDash(DirectionEnum::Down))
        AirDashDown();
    else if (up && airdashUpAvailable && CanAirDash(DirectionEnum::Up))
        AirDashUp();
}

namespace {
// The charge-up of a sideways dash, or a new burst when one already runs (its
// puff thrown back against the dash, `puffXI`).
void StartSidewaysDash(TestMarvadiAnim& u, float puffXI) {
    if (u.airdashTime <= 0.0f) {
        u.xI = u.yI = 0.0f;
        u.PlayAirDashChargeUpSound();
        u.airDashDelay = u.defaultAirdashDelay;
        u.airdashTime = u.defaultAirdashDelay + u.airdashMaxTime;
    } else if (u.airDashDelay <= 0.0f) {
        u.PlayAidDashSound();
        EffectFeedback::Get().AirDashPoof(u.x, u.y + 8.0f, {puffXI, 0.0f, 0.0f});
        u.airdashTime = u.airdashMaxTime;
    }
    u.airdashDownAvailable = true;
    u.SetActionState(ActionState::Jumping);
    u.ChangeFrame();
    u.SetInvulnerable(u.airDashDelay + 0.02f, false, false);
    u.jumpTime = 0.0f;
}
}  // namespace

void TestMarvadiAnim::AirDashRight() {
    airdashRightAvailable = false;
    airdashDirection = DirectionEnum::Right;
    StartSidewaysDash(*this, -100.0f);
}

void TestMarvadiAnim::AirDashLeft() {
    airdashLeftAvailable = false;
    airdashDirection = DirectionEnum::Left;
    StartSidewaysDash(*this, 100.0f);
}

void TestMarvadiAnim::AirDashUp() {
    airdashUpAvailable = false;
    airdashTime = 0.8f * airdashMaxTime;
    airdashDirection = DirectionEnum::Up;
    yI = 1.5f * jumpForce();
    xI = 0.0f;
    SetActionState(ActionState::Jumping);
    EffectFeedback::Get().AirDashPoof(x, y + 8.0f, {0.0f, -100.0f, 0.0f});
    PlayAidDashSound();
    jumpTime = 0.0f;
}

void TestMarvadiAnim::AirDashDown() {
    airdashTime = 5.0f * airdashMaxTime;
    airdashDirection = DirectionEnum::Down;
    xI = 0.0f;
    yI = 0.8f * jumpForce();  // a hop first, then the dive
    airdashDownAvailable = false;
    SetActionState(ActionState::Jumping);
    PlayAirDashChargeUpSound();
    jumpTime = 0.0f;
}

void TestMarvadiAnim::StopAirDashing() {
    airdashTime = airDashDelay = 0.0f;
    chimneyFlip = false;
    chimneyFlipFrames = 0;
}

void TestMarvadiAnim::RunAirDashing() {
    switch (airdashDirection) {
        case DirectionEnum::Up:
            RunUpwardDash();
            break;
        case DirectionEnum::Down:
            RunDownwardDash();
            break;
        case DirectionEnum::Left:
            RunLeftAirDash();
            break;
        case DirectionEnum::Right:
            RunRightAirDash();
            break;
        default:
            break;
    }
    airdashTime -= t;
    if (airdashTime > 0.0f) return;
    xI = std::clamp(xI, -speed, speed);
    yI = std::clamp(yI, maxFallSpeed, -maxFallSpeed);
    if (airdashDirection == DirectionEnum::Up) yI = std::min(yI, 0.8f * jumpForce());
    airDashDelay = 0.0f;
    if (left != right) ForceFaceDirection(left ? -1 : 1);
}

void TestMarvadiAnim::RunLeftAirDash() {
    if (airDashDelay > 0.0f) {
        airDashDelay -= t;
        xI = 50.0f;  // drifts back while charging
        yI = 0.0f;
        ForceFaceDirection(-1);
        if (airDashDelay <= 0.0f) {
            ChangeFrame();
            PlayAidDashSound();
            EffectFeedback::Get().AirDashPoof(x, y + 8.0f, {100.0f, 0.0f, 0.0f});
        }
        return;
    }
    SetAirDashLeftSpeed();
}

void TestMarvadiAnim::RunRightAirDash() {
    if (airDashDelay > 0.0f) {
        airDashDelay -= t;
        xI = -50.0f;
        yI = 0.0f;
        ForceFaceDirection(1);
        if (airDashDelay <= 0.0f) {
            ChangeFrame();
            PlayAidDashSound();
            EffectFeedback::Get().AirDashPoof(x, y + 8.0f, {-100.0f, 0.0f, 0.0f});
        }
        return;
    }
    SetAirDashRightSpeed();
}

void TestMarvadiAnim::SetAirDashLeftSpeed() {
    yI = 0.0f;
    xI = -2.3f * speed;
}

void TestMarvadiAnim::SetAirDashRightSpeed() {
    yI = 0.0f;
    xI = 2.3f * speed;
}

void TestMarvadiAnim::RunUpwardDash() {
    jumpTime = 0.0f;
    xI = 0.0f;
    yI = 1.5f * jumpForce();
}

void TestMarvadiAnim::RunDownwardDash() {
    float v = yI;
    yI = std::clamp(v - 1500.0f * t + std::clamp(v, -1000.0f, 18.0f) * 20.0f * t,
                    1.25f * maxFallSpeed, 300.0f);
    xI = 0.0f;
    if (v > -50.0f && yI <= -50.0f) {
        PlayAidDashSound();
        EffectFeedback::Get().AirDashPoof(x, y + 8.0f, {0.0f, 100.0f, 0.0f});
    }
}

// ---- after-images ----

void TestMarvadiAnim::CreateFaderTrailInstance() {
    // The effects copy the body's current frame onto a fader of their own; a
    // unit whose sprite has not been found yet leaves none.
    if (engine::SpriteSM* body = sprite.get())
        AfterimageFeedback::Get().Afterimage(transform(), *body, {});
}
