#include "enemies/aliens/alien_brute.hpp"

#include <algorithm>
#include <cmath>

#include "ai/decision_time.hpp"
#include "ai/polymorphic_ai.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "terrain/simple_blocks.hpp"
#include "units/damage_object.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(AlienBrute) {
    // The brute's owner sees its charge meet steel or another brute's head on
    // and stuns it on every peer.
    AllowedRPC(t, "ChargeStunRPC", &AlienBrute::ChargeStunRPC, RpcRule::OwnerOnly);
}

namespace {
int Mod(int a, int n) {
    return ((a % n) + n) % n;
}
float Sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}
}  // namespace

void AlienBrute::Start() {
    Alien::Start();
    standingHeadHeight = 23.0f;
    halfWidth = 24.0f;
    feetWidth = 17.0f;
}

bool AlienBrute::IsCharging() const {
    return (left || right) && fire && std::abs(xI) > 100.0f && damageDelay <= 0.0f;
}

void AlienBrute::BrainWaits(float seconds) {
    if (!enemyAI) return;
    enemyAI->StopAllActions();
    enemyAI->AddAction(EnemyActionType::Wait, seconds);
}

// Blinded, thrown back and held still: after steel or a head-on charge.
void AlienBrute::StunAndRecoil() {
    blindTime = smashedTerrainStunDelay * 3.0f;
    xI = 0.0f;
    xIBlast = -FacingSign() * 70.0f;
    yI = 50.0f;
    BrainWaits(smashedTerrainStunDelay * 4.0f);
    PlaySpecial4Sound(0.4f);
}

void AlienBrute::ChargeStunRPC(float atX, float atY) {
    if (health <= 0) return;
    // Stunned where the owner's brute met the steel, at the moment the owner
    // takes it too.
    stun.DecideFromCall();
    stunX = atX;
    stunY = atY;
    StartDueStun();
}

void AlienBrute::StartDueStun() {
    if (!stun.TakeDue()) return;
    if (health <= 0) return;
    // A copy a frame or two behind (or ahead) takes the owner's place.
    SetXY(stunX, stunY);
    SetPosition();
    StunAndRecoil();
}

void AlienBrute::HeadCollision() {
    if (blindTime > 0.0f || stun.waiting) return;
    if (!decision_time::Waits()) {
        ++headCollisions;
        StunAndRecoil();
        return;
    }
    // In network play the owner's brutes meet where the owner has them, and
    // the stun starts on every peer at the delay, as steel's does; a copy
    // that met another a frame apart waits for its owner's word.
    if (!IsMine()) return;
    ++headCollisions;
    StartStunEverywhere();
}

void AlienBrute::StartStunEverywhere() {
    stun.DecideNow();
    stunX = x;
    stunY = y;
    Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "ChargeStunRPC"), true, x, y);
    StartDueStun();
}

void AlienBrute::DamageGroundBelow() {
    MapController::DamageGround(this, 10, DamageType::Crush, 16.0f, x - 11.0f, y + 4.0f);
    MapController::DamageGround(this, 10, DamageType::Crush, 16.0f, x + 11.0f, y + 4.0f);
}

void AlienBrute::ExplodeGroundBelow() {
    MapController::DamageGround(this, 20, DamageType::Crush, 48.0f, x, y + 4.0f);
}

// ---- the gait: a heavy stride that pauses on four frames of twenty ----

void AlienBrute::Gait(bool goingLeft) {
    if (skiddingToHalt) return;
    const float runSpeed = speed;
    if (!IsCharging() && actionState() == ActionState::Running && !ducking) {
        const int s = Mod(frame(), 20);
        if (s == 0 || s == 1 || s == 10 || s == 11) {
            frameRate = runningFrameRate * 1.5f;
            speed = 0.0f;
        } else {
            frameRate = runningFrameRate;
        }
    }
    // Twice the soldier's pull: the brute gathers speed twice as hard.
    for (int k = 0; k < 2; ++k) {
        if (goingLeft)
            Alien::AddSpeedLeft();
        else
            Alien::AddSpeedRight();
    }
    speed = runSpeed;
}

void AlienBrute::AddSpeedLeft() {
    Gait(true);
}

void AlienBrute::AddSpeedRight() {
    Gait(false);
}

// ---- the frame ----

void AlienBrute::Update() {
    const float dt = t;
    // Thrown up by something: it shows the jump.
    if (health > 0 && yI > 0.0f && yI > lastYI) {
        SetActionStateToJumping(true);
        frameRate = 0.0334f;
    }
    if (health <= 0 || y <= groundHeight) lastTouchedGroundHeight = groundHeight;

    Alien::Update();
    if (Map::State().isEditing) return;
    StartDueStun();

    const bool freshPress = fire && !firedLastFrame_;
    const bool released = !fire && firedLastFrame_;
    firedLastFrame_ = fire;
    if (freshPress) {
        groundLayersSmashed = 0;
        damageDelay = 0.3f;
    }

    // The charge's hits on what stands in its way are its owner's: they are
    // applied there and forwarded, and the stun that steel gives is told to
    // the others (a copy a frame behind may never reach the block).
    const bool onGround = IsOnGround();
    if (health > 0 && fire && (left || right) && onGround && !stun.waiting) {
        bool hitSteel = false, hitAny = false;
        for (int dir : {-1, 1}) {
            if ((dir < 0 && !left) || (dir > 0 && !right)) continue;
            for (float h : {waistHeight, standingHeadHeight}) {
                auto hit = Map::Collision().Raycast({x, y + h, 0.0f},
                                                    {static_cast<float>(dir), 0.0f, 0.0f},
                                                    halfWidth + 1.0f, Map::State().groundLayer);
                if (!hit || hit->object == nullptr) continue;
                hitAny = true;
                if (hit->object->GetComponent<SteelBlock>() != nullptr) hitSteel = true;
                MapController::Damage_Networked(this, hit->object, 15, DamageType::Crush, xI, yI,
                                                hit->point.x, hit->point.y);
            }
        }
        Map::DamageStaticDoodads(x + FacingSign() * 5.0f, y + 6.0f, xI, yI, 8.0f, this);
        if (hitSteel) {
            if (IsMine()) StartStunEverywhere();
        } else if (hitAny) {
            CameraFeedback::Get().Shake(0.5f, engine::Vector3{x, y, 0.0f});
            ++groundLayersSmashed;
        }
    }

    if (health > 0 && released && smashedRecoilFrames < 1 && blindTime <= 0.0f && !skiddingToHalt &&
        std::abs(xI) > 10.0f) {
        skiddingToHalt = true;
        xI = awareMegaRunSpeed * FacingSign() * 2.0f;
        PlaySpecial3Sound(0.2f);
    }

    // A corpse across a gap keeps crushing what holds it up.
    if (health <= 0 && onGround) {
        bool unsupported = false;
        for (float dx : {0.0f, -feetWidth, feetWidth})
            if (!Map::Collision().Raycast({x + dx, y + 6.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 12.0f,
                                          Map::State().groundLayer))
                unsupported = true;
        if (unsupported) DamageGroundBelow();
    }

    if (skiddingToHalt && health > 0 && onGround) {
        skidMarkDelay -= dt;
        if (skidMarkDelay < 0.0f) {
            CameraFeedback::Get().Shake(0.05f, engine::Vector3{x, y, 0.0f});
            skidMarkDelay = 0.03f;
            const float f = FacingSign();
            EffectFeedback::Get().FootPoof(x + f * 12.0f, y + 2.0f, 0.0f, {xI, yI, 0.0f},
                                           BloodColor::None);
            EffectFeedback::Get().FootPoof(x - f * 8.0f, y + 2.0f, 0.0f, {xI, yI, 0.0f},
                                           BloodColor::None);
        }
        const float before = xI;
        xI -= Sign(xI) * skidToHaltDecel * dt;
        if (before == 0.0f || Sign(xI) != Sign(before)) {
            xI = 0.0f;
            skiddingToHalt = false;
        }
    }
    lastYI = yI;
}

void AlienBrute::CheckInput() {
    Alien::CheckInput();
    if (!skiddingToHalt) return;
    const bool facingRight = transform().localScale().x > 0.0f;
    right = facingRight;
    left = !facingRight;
}

// ---- the charge ----

void AlienBrute::RunFiring() {
    if (!fire) return;
    damageDelay -= t;
    if (damageDelay >= 0.0f || health <= 0) return;
    const bool wasInvulnerable = Invulnerable;
    Invulnerable = true;
    // Player number -15 hurts every side.
    MapUnitHits::HitLivingUnits(this, -15, 20, DamageType::BruteCharge, 7.0f,
                                x + FacingSign() * 16.0f, y + 6.0f, 3.0f * xI, yI, false, false,
                                true, false);
    Invulnerable = wasInvulnerable;
}

void AlienBrute::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                        engine::Behaviour* damageSender, float hitX, float hitY) {
    if (damageType == DamageType::BruteCharge) {
        auto* other = dynamic_cast<AlienBrute*>(damageSender);
        const float s = Sign(xI_);
        const bool sameFacing = other != nullptr && other->FacingSign() == FacingSign();
        const bool eitherIdle = other == nullptr || !other->IsCharging() || !IsCharging();
        if ((s == Sign(xI) || eitherIdle) && sameFacing) return;
        HeadCollision();
        if (other != nullptr) other->HeadCollision();
        return;  // a charge never costs a brute health
    }
    if (damageType == DamageType::Stun) return;
    Alien::Damage(damage, damageType, 0.3f * xI_, std::clamp(0.3f * yI_, -50.0f, 50.0f), direction,
                  damageSender, hitX, hitY);
}

void AlienBrute::Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) {
    // Three tenths, reckoned so that 200 gives exactly 60 (which does not knock).
    const float up = yI_ * 3.0f / 10.0f;
    if (up > 60.0f) Alien::Knock(damageType, xI_ * 3.0f / 10.0f, up, forceTumble);
}

void AlienBrute::KnockSimple(const DamageObject& damageObject) {
    DamageObject scaled = damageObject;
    scaled.xForce = scaled.xForce * 3.0f / 10.0f;
    scaled.yForce = scaled.yForce * 3.0f / 10.0f;
    if (scaled.yForce > 60.0f) Alien::KnockSimple(scaled);
}

void AlienBrute::Stun(float time) {
    Alien::Stun(dancingTime > 0.0f ? time : 0.3f * time);
}

void AlienBrute::StopBeingBlind() {
    Alien::StopBeingBlind();
    ChangeFrame();
    Stop();
}

// ---- landing ----

void AlienBrute::HitUnitsBelowFeet() {
    const bool wasInvulnerable = Invulnerable;
    Invulnerable = true;
    for (float dx : {-4.0f, 4.0f})
        MapUnitHits::HitUnits(this, this, playerNum(), 15, DamageType::Crush, 8.0f, x + dx,
                              y + 4.0f, 0.0f, -200.0f, true, true);
    Invulnerable = wasInvulnerable;
}

void AlienBrute::Land() {
    const float v = yI;
    Alien::Land();
    if (v >= -60.0f) return;
    if (v <= -350.0f && lastTouchedGroundHeight - groundHeight >= 81.0f) {
        // A great fall: it dies of it and blasts the ground under it.
        Alien::Damage(health + 30, DamageType::Crush, xI, -v, static_cast<int>(Sign(xI)), nullptr,
                      x, y - 1.0f);
        SetXY(x, groundHeight);
        ExplodeGroundBelow();
        slimeBloodReady = true;
        CameraFeedback::Get().Shake(1.0f, engine::Vector3{x, y, 0.0f});
        HitUnitsBelowFeet();
        return;
    }
    if (v < -210.0f) {
        skiddingToHalt = false;
        landingFrame = 0;
        slimeBloodReady = true;
        xI = 0.0f;
        if (health > 0) {
            BrainWaits(0.6f);
            SetFrame(0);
        }
    }
    if (v < -260.0f) {
        SetXY(x, groundHeight);
        skiddingToHalt = false;
        DamageGroundBelow();
        slimeBloodReady = true;
        HitUnitsBelowFeet();
        if (health > 0) {
            CalculateGroundHeight();
            BrainWaits(0.6f);
            SetFrame(0);
            yI = -90.0f;
            SetActionState(y > groundHeight + 1.0f ? ActionState::Jumping : ActionState::Idle);
        }
        ChangeFrame();
        CameraFeedback::Get().Shake(0.8f, engine::Vector3{x, y, 0.0f});
    } else if (v < -210.0f) {
        CameraFeedback::Get().Shake(0.5f, engine::Vector3{x, y, 0.0f});
    }
}

// ---- frames: idle on row 1, the stride on row 2, the charge on row 4 ----

void AlienBrute::AnimateActualIdleFrames() {
    frameRate = 0.0667f;
    if (landingFrame <= 3) {
        SetCell(8 + landingFrame, 6);
        ++landingFrame;
        return;
    }
    SetCell(19 + Mod(frame(), 6), 1);
}

void AlienBrute::AnimateActualNewRunningFrames() {
    if (skiddingToHalt) {
        SetCell(12, 6);
        return;
    }
    if (fire) {
        frameRate = runningFrameRate;
        SetCell(Mod(frame(), 12), 4);
        return;
    }
    SetCell(Mod(frame(), 20), 2);
}

void AlienBrute::AnimateActualJumpingFrames() {
    frameRate = 0.0334f;
    if (yI > 0.0f)
        SetCell(std::min(jumpingUpFrame++, 3), 3);
    else
        SetCell(4 + std::min(jumpingDownFrame++, 3), 3);
}

void AlienBrute::AnimateActualDeath() {
    frameRate = 0.0667f;
    SetCell(std::min(deathFrame, 7), 7);
    if (deathFrame == 3 && slimeBloodReady) {
        slimeBloodReady = false;
        EffectFeedback::Get().SlimeParticles(bloodColor, x, y + 6.0f, 1.0f, 12, 6.0f, 4.0f, 60.0f,
                                             0.0f, 40.0f);
    }
    if (deathFrame < 7) ++deathFrame;
}
