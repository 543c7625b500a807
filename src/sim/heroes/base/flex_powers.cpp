// The flex powers a hero's player can hold, and the elbow slam: the gesture
// that flexes becomes an air jump, a slam, a shield, a fan of golden light, a
// lure or a teleport, each from the synced gesture so every peer flexes alike.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/maths/math.hpp"
#include "feedback/effect_feedback.hpp"
#include "heroes/base/vek_base.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "net/wire_registration.hpp"
#include "players/player_inventory.hpp"
#include "projectiles/bullets/bullet_templates.hpp"
#include "projectiles/bullets/remote_bullets.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_registry.hpp"
#include "terrain/explosion_ground_wave.hpp"
#include "units/object_queries.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"

namespace {
using G = GestureElement::Gestures;
// The golden light's shots: player 15 hurts every enemy.
constexpr int kWorldPlayer = 15;
constexpr const char* kGoldenLight = "Golden Light";
}  // namespace

// The gesture travels in the owner's gesture call; without its wire form the
// call could not be sent, and no hero flexed.
KAVOX_WIRE_ENUM(GestureElement::Gestures, "GestureElement.Gestures");

KAVOX_SHOT(Projectile, kGoldenLight, {3, 0.6f, 8.0f, {1.0f, 0.85f, 0.3f, 1.0f}});

bool VekBase::HoldsFlexPower(PickupType power) const {
    const int p = playerNum();
    return Map::IsPlayerSlot(p) && p < PlayerInventory::kPlayers &&
           PlayerInventory::flexPowers()[static_cast<std::size_t>(p)] == power;
}

void VekBase::SetGestureAnimation(GestureElement::Gestures gesture) {
    const bool jumping = actionState() == ActionState::Jumping;
    const bool airPower = HoldsFlexPower(PickupType::FlexAirJump);
    // Down held in a somersault turns the flex into a slam.
    if (!isElbowSlamming && frontSomersaulting && gesture == G::Flex && !doingMelee && health > 0 &&
        !ducking && jumping && airPower && down) {
        StartElbowSlam();
        return;
    }
    if (gesture == G::Flex && !doingMelee && airPower) {
        if (health <= 0 || ducking) return;
        const ActionState s = actionState();
        const bool canFlex = (jumping && flexAirJumpsLeft > 0) || s == ActionState::Running ||
                             s == ActionState::Idle;
        if (!canFlex || isAirFlexing || isElbowSlamming) return;
        if (!hasNewAirFlexFrames) {
            AirFlexJump();
            return;
        }
        if (down && jumping) {
            StartElbowSlam();
            return;
        }
        isAirFlexing = true;
        flexSpecialFrame = 0;
        counter = 0.0f;
        frameRate = 0.033f;
        SetFrame(0);
        rollingFrames = 0;
        ChangeFrame();
        if (!jumping) xI = 0.0f;
        return;
    }
    if (gesture == G::Flex) {
        const bool teleport = HoldsFlexPower(PickupType::FlexTeleport);
        if (Now() - lastTeleportFlexJumpTime > 0.2 && !remoteProjectile && buttonGesture &&
            !wasButtonGesture && teleport)
            StartTeleportFlexing();
        else if (actionState() != ActionState::ClimbingLadder && !jumping && !teleport)
            TryCreateFlexEffect();
    } else if (gesture == G::None && flexEffect != FlexEffect::None) {
        RemoveFlexEffect();
    }
    TestMarvadiAnim::SetGestureAnimation(gesture);
}

void VekBase::TryCreateFlexEffect() {
    if (flexEffect != FlexEffect::None) return;
    if (HoldsFlexPower(PickupType::FlexGoldenLight))
        flexEffect = FlexEffect::Golden;
    else if (HoldsFlexPower(PickupType::FlexInvulnerability))
        flexEffect = FlexEffect::Invulnerable;
    else
        return;
    EffectFeedback::Get().FlexEffectMade(transform(), static_cast<int>(flexEffect));
}

void VekBase::RemoveFlexEffect() {
    if (flexEffect == FlexEffect::None) return;
    flexEffect = FlexEffect::None;
    EffectFeedback::Get().FlexEffectGone(transform());
}

void VekBase::AnimateGesture() {
    TestMarvadiAnim::AnimateGesture();
    if (currentGesture != G::Flex || !Map::IsPlayerSlot(playerNum())) return;
    if (HoldsFlexPower(PickupType::FlexInvulnerability)) {
        // The shield holds while the flex runs and a quarter second after.
        flexInvulnerability = 0.25f;
        TryCreateFlexEffect();
    } else if (HoldsFlexPower(PickupType::FlexGoldenLight)) {
        TryCreateFlexEffect();
    }
}

void VekBase::TriggerFlexEvent() {
    TestMarvadiAnim::TriggerFlexEvent();
    if (HoldsFlexPower(PickupType::FlexAlluring)) MapUnitEffects::AttractMooks(x, y, 96.0f, 30.0f);
    if (HoldsFlexPower(PickupType::FlexGoldenLight)) {
        if (flexEffect != FlexEffect::None)
            EffectFeedback::Get().FlexEffectSound(transform(), static_cast<int>(flexEffect));
        // Every peer draws the count, so the hero's own stream stays the same on
        // all of them; only the owner fires.
        const int n = 8 + OwnRandomRange(0, 5);
        engine::Engine& e = engine::Engine::Current();
        if (!IsMine() || !e.HasTemplate(kGoldenLight)) return;
        // From -108 to +108 degrees about straight up, evenly.
        constexpr float kPi = std::numbers::pi_v<float>;
        for (int i = 0; i < n; ++i) {
            const float a =
                static_cast<float>(i) * 1.2f * kPi / static_cast<float>(n - 1) - 0.6f * kPi;
            const engine::Vector2 d = Math::Point2OnCircle(a, 1.0f);
            ProjectileController::SpawnProjectileOverNetwork(
                e.Template(kGoldenLight), this, x, y + 12.0f, 400.0f * d.x, 400.0f * d.y, true,
                kWorldPlayer, false, true, -15.0f);
        }
    } else if (HoldsFlexPower(PickupType::FlexInvulnerability) && flexEffect != FlexEffect::None) {
        EffectFeedback::Get().FlexEffectSound(transform(), static_cast<int>(flexEffect));
    }
}

void VekBase::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                     engine::Behaviour* damageSender, float hitX, float hitY) {
    // Any hit ends a slam, whether it hurts or not.
    if (isElbowSlamming) StopElbowSlamming();
    if (flexInvulnerability > 0.0f) return;
    if (health <= 0 && willRevive && damageType != DamageType::SelfEsteem &&
        Now() - deathTime < 5.0)
        reviveTime = std::max(reviveTime, 0.6f);
    TestMarvadiAnim::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

void VekBase::BurstChest() {
    if (flexInvulnerability > 0.0f) return;
    TestMarvadiAnim::BurstChest();
}

void VekBase::Jump(bool wallJump) {
    if (HoldsFlexPower(PickupType::FlexAirJump)) {
        flexAirJumpsLeft = 1;
        gettingUpFromElbowSlam = false;
        // (Only a slam hands the wall climb back: a hero that never climbs keeps not.)
        if (isElbowSlamming) StopElbowSlamming();
        frontSomersaulting = false;
    }
    // Every jump gives a flatulent hero its boosted air jump back.
    if (FartLevel() > 0) {
        fartJumpsLeftCount = 1;
        isFlatulent = true;
    }
    TestMarvadiAnim::Jump(wallJump);
}

void VekBase::Land() {
    flexAirJumpsLeft = 1;
    if (isElbowSlamming) {
        const float impactYI = yI;
        canWallClimb = true;
        gettingUpFromElbowSlam = true;
        flexSpecialFrame = 0;
        StopElbowSlamming();
        ChangeFrame();
        ExplosionGroundWave::SpawnShockWave(x, y + 4.0f, 32.0f, false, false, 15, this, true, true);
        // The hero's own blast spares it.
        const bool wasInvulnerable = Invulnerable;
        SetInvulnerable(true);
        MapUnitHits::HitUnits(this, this, playerNum(), 12, DamageType::Crush, 22.0f, 8.0f, x,
                              y - 4.0f, 0.0f, impactYI, true, false, true, false);
        MapController::DamageGround(this, 15, DamageType::Crush, 24.0f, x, y + 8.0f);
        SetInvulnerable(wasInvulnerable);
        xIBlast = 0.0f;
        xI = 0.0f;
    } else {
        TestMarvadiAnim::Land();
    }
    frontSomersaulting = false;
    jetPackAvailable = true;
}

void VekBase::FrontSomersault() {
    TestMarvadiAnim::FrontSomersault();
    frontSomersaulting = true;
}

void VekBase::AirFlexJump() {
    if (Now() - lastAirFlexJumpTime < 0.1) return;
    lastAirFlexJumpTime = Now();
    PlayFlexSound(0.5f);
    if (IsOnGround()) yI += jumpForce();
    const float jf = jumpForce();
    const float k = std::clamp(1.2f - yI / jf, 0.5f, 1.8f);
    if (yI < 0.0f) yI *= 0.5f;
    yI = k * jf + yI;
    flexAirJumpsLeft = 0;
    EffectFeedback::Get().LandPoof(x, y, std::abs(xI) < 30.0f ? 0 : -Facing(), GetFootPoofColor());
}

void VekBase::StartElbowSlam() {
    canWallClimb = false;
    isElbowSlamming = true;
    flexSpecialFrame = 0;
    counter = 0.0f;
    frameRate = 0.066f;
    ChangeFrame();
    if (yI < -50.0f) yI *= 0.5f;
    // A hop three quarters of the way up to 210.
    if (yI < 210.0f) yI += (210.0f - yI) * 0.75f;
    PlayFlexSound(0.5f);
}

void VekBase::StopElbowSlamming() {
    isElbowSlamming = false;
    canWallClimb = true;
}

void VekBase::IncreaseFrame() {
    TestMarvadiAnim::IncreaseFrame();
    if (isAirFlexing || isElbowSlamming || gettingUpFromElbowSlam) ++flexSpecialFrame;
}

void VekBase::AnimateAirFlexing() {
    DeactivateGun();
    SetCell(18 + flexSpecialFrame, 13);
    frameRate = 0.033f;
    if (flexSpecialFrame <= 3 && flexEffect == FlexEffect::None) {
        flexEffect = FlexEffect::Air;
        EffectFeedback::Get().FlexEffectMade(transform(), static_cast<int>(flexEffect));
    }
    if (flexSpecialFrame == 1 || flexSpecialFrame == 2) frameRate = 0.0667f;
    if (flexSpecialFrame == 3) AirFlexJump();
    if (flexSpecialFrame >= 4) {
        isAirFlexing = false;
        frontSomersaulting = true;
        if (flexSpecialFrame > 4) {
            flexSpecialFrame = 0;
            ChangeFrame();
        }
        currentGesture = G::None;
        if (flexEffect != FlexEffect::None) {
            EffectFeedback::Get().FlexEffectSound(transform(), static_cast<int>(flexEffect));
            RemoveFlexEffect();
        }
    }
}

void VekBase::AnimateGettingUpFromElbowSlam() {
    frameRate = 0.07f;
    if (flexSpecialFrame <= 3) {
        DeactivateGun();
        SetCell(18 + flexSpecialFrame, 15);
        return;
    }
    if (isElbowSlamming) StopElbowSlamming();
    gettingUpFromElbowSlam = false;
    ChangeFrame();
}

void VekBase::AnimateActualIdleFrames() {
    if (hasNewAirFlexFrames && gettingUpFromElbowSlam)
        AnimateGettingUpFromElbowSlam();
    else if (hasNewAirFlexFrames && isAirFlexing)
        AnimateAirFlexing();
    else
        TestMarvadiAnim::AnimateActualIdleFrames();
}

void VekBase::AnimateActualIdleDuckingFrames() {
    if (hasNewAirFlexFrames && gettingUpFromElbowSlam)
        AnimateGettingUpFromElbowSlam();
    else
        TestMarvadiAnim::AnimateActualIdleDuckingFrames();
}

void VekBase::AnimateActualJumpingFrames() {
    if (!hasNewAirFlexFrames) {
        TestMarvadiAnim::AnimateActualJumpingFrames();
        return;
    }
    if (gettingUpFromElbowSlam) {
        AnimateGettingUpFromElbowSlam();
    } else if (isElbowSlamming) {
        DeactivateGun();
        frameRate = 0.033f;
        // The first frame holds while the hop still rises.
        if (flexSpecialFrame == 1 && yI > 50.0f) flexSpecialFrame = 0;
        if (flexSpecialFrame > 2) flexSpecialFrame = 3;
        SetCell(18 + flexSpecialFrame, 14);
    } else if (isAirFlexing) {
        AnimateAirFlexing();
    } else if (frontSomersaulting) {
        if (wallClimbing || WallDrag()) {
            frontSomersaulting = false;
            ChangeFrame();
            return;
        }
        DeactivateGun();
        frameRate = 0.025f;
        SetCell(10 + frame() % 12, 11);
    } else {
        TestMarvadiAnim::AnimateActualJumpingFrames();
    }
}

void VekBase::CheckWhetherShouldClearInput() {
    TestMarvadiAnim::CheckWhetherShouldClearInput();
    if (isElbowSlamming) special = buttonHighFive = fire = false;
    if (gettingUpFromElbowSlam) {
        if (fire || buttonJump || up || buttonHighFive || special) {
            gettingUpFromElbowSlam = false;
            if (isElbowSlamming) StopElbowSlamming();
        } else {
            left = right = false;
        }
    }
    if (isAirFlexing) {
        if (actionState() != ActionState::Jumping) down = false;
        left = right = special = buttonHighFive = fire = false;
    }
}

bool VekBase::IsOverLadder(float xOffset, float& ladderXPos) {
    // A slam falls past ladders.
    if (isElbowSlamming) return false;
    return TestMarvadiAnim::IsOverLadder(xOffset, ladderXPos);
}

// The recall of a launched target ends it through the controller; the clock
// keeps a second launch 0.2 s away.
void VekBase::DestroyRemoteProjectile() {
    // Only the owner holds the marker; the teleport it makes is told to the
    // others, so the hero lands in the same place on every peer.
    auto* target = dynamic_cast<RemoteTeleportTarget*>(remoteProjectile.get());
    if (target && target->IsMine())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*target, "Death"), false);
    TestMarvadiAnim::DestroyRemoteProjectile();
    lastTeleportFlexJumpTime = Now();
}

void VekBase::StartTeleportFlexing() {
    if (remoteProjectile || Now() - lastTeleportFlexJumpTime <= 0.2) return;
    lastTeleportFlexJumpTime = Now();
    // Every peer flexes from the synced gesture; the owner alone makes the
    // marker, which reaches the others over the network.
    engine::Engine& e = engine::Engine::Current();
    if (!IsMine() || !e.HasTemplate(bullet_templates::kTeleportTarget)) return;
    Activate();
    Projectile* shot = ProjectileController::SpawnProjectileOverNetwork(
        e.Template(bullet_templates::kTeleportTarget), this, x, y + 15.0f, 0.0f, 0.0f, true,
        playerNum(), true, true, -10.0f);
    auto* target = dynamic_cast<RemoteTeleportTarget*>(shot);
    if (!target) return;
    target->Setup(this);
    SetRemoteProjectile(target);
}

void VekBase::CheckInput() {
    TestMarvadiAnim::CheckInput();
    if (buttonGesture && !wasButtonGesture &&
        dynamic_cast<RemoteTeleportTarget*>(remoteProjectile.get()))
        DestroyRemoteProjectile();
}

void VekBase::RunFlexPowers() {
    // The shield: crushes the ground it overlaps and turns enemy shots round.
    if (flexInvulnerability > 0.0f) {
        flexInvulnerability -= t;
        if (flexInvulnerability > 0.0f && HoldsFlexPower(PickupType::FlexInvulnerability)) {
            MapController::DamageGround(this, 20, DamageType::Crush, halfWidth - 0.5f, x,
                                        y + headHeight - halfWidth / 2.0f);
            MapProjectileQueries::DeflectProjectiles(this, playerNum(), 12.0f,
                                                     x + 2.0f * static_cast<float>(Facing()),
                                                     y + 8.0f, 0.0f, true);
        }
    }
    // A slam ends early on a wall, on the ground without landing and in quicksand.
    if (isElbowSlamming && (WallDrag() || actionState() == ActionState::Running ||
                            actionState() == ActionState::Idle || isInQuicksand))
        StopElbowSlamming();
    if (HoldsFlexPower(PickupType::FlexAirJump) && (WallDrag() || ducking || chimneyFlip)) {
        flexAirJumpsLeft = 1;
        isAirFlexing = false;
        frontSomersaulting = false;
    }
    if (flexEffect != FlexEffect::None && !isAirFlexing &&
        (health <= 0 || currentGesture != G::Flex || ducking ||
         (actionState() == ActionState::Running && (left || right))))
        RemoveFlexEffect();
}
