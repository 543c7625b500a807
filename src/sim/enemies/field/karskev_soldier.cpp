/*
 * Runs a boss fight in which death is a pause: Update counts the time he lies dead, calls Revive
 * once he is on the ground, and keeps his health full while he gets up. Damage wears down a
 * short-lived bonus before his health, and only Gib finishes the level. A fall towards the bottom
 * of the map passes through three slow motion states, decided by his owner and applied on each
 * peer. Firing and the special moves are driven by frame counters, so the animation methods also
 * launch the grenade, the super jump and the bombardment.
 */
#include "enemies/field/karskev_soldier.hpp"

#include <algorithm>
#include <cmath>

#include "ai/decision_time.hpp"
#include "ai/karskov_ai.hpp"
#include "core/random/effects_random.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/hud_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "players/hero_controller.hpp"
#include "players/player_queries.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/damage_object.hpp"
#include "units/owners_word.hpp"
#include "units/shared_view.hpp"
#include "units/unit_blasts.hpp"

KAVOX_REGISTER(KarskevSoldier) {
    // His owner (the host for the level's miniboss) decides his fall and his
    // last hit; a peer's own copy never starts the world's slow motion for the
    // others.
    AllowedRPC(t, "SlowMotionRPC", &KarskevSoldier::SlowMotionRPC, RpcRule::OwnerOnly);
    AllowedRPC(t, "RegularMotionRPC", &KarskevSoldier::RegularMotionRPC, RpcRule::OwnerOnly);
    AllowedRPC(t, "SetHealthToZeroRPC", &KarskevSoldier::SetHealthToZeroRPC, RpcRule::OwnerOnly);
}
KAVOX_ENEMY(KarskevSoldier, "Jungle Karskev Soldier", "Jungle", nullptr,
            {"soldier_big_elite", "idle", {1.0f, 0.7f, 0.7f, 1}}, enemy_templates::DressKarskev);

void KarskevSoldier::Awake() {
    Mook::Awake();
    karskAI = GetComponent<KarskovAI>();
}

void KarskevSoldier::Start() {
    // The base start runs first, so the sizes below replace whatever it set.
    Mook::Start();
    standingHeadHeight = headHeight = 26.0f;
    feetWidth = 6.0f;
    halfWidth = 12.0f;
    width = 12.0f;
    height = 18.0f;
    healthReviveAmount = ReviveHealth(HeroController::GetPlayersPlayingCount());
}

// Wakes him for the nearest player. With none found it returns false and has changed nothing, so
// it can be tried again. The player chosen here is the one ChangeFrame hands to the brain when the
// search ends.
bool KarskevSoldier::Activate() {
    const int p = PlayerQueries::GetNearestPlayer(x, y, 30000.0f, 4000.0f);
    if (p < 0) return false;
    currentEnemyNum = p;
    searchingAnimation = true;
    SetFrame(0);
    counter -= 1.334f;
    if (karskAI) karskAI->SetMentalState(MentalState::Idle);
    xI = -0.1f;
    HudFeedback::Get().BindBossHealthBar(this);
    return true;
}

void KarskevSoldier::Update() {
    // The bonus drains by a quarter of the revive health each second, and Revive grants half of
    // it, so it lasts 2 s at most. With a revive health of 40 it starts at 20 and loses 10 a
    // second. It drains during the get-up too, which takes 1.7 s, leaving about 0.3 s of cover
    // afterwards.
    bonusHealth -= t * static_cast<float>(healthReviveAmount) * 0.25f;
    if (reviveTime > 0.0f) {
        reviveTime -= t;
        // A quick rise runs the clock at two and a half times the speed: 1.7 s become 0.68 s.
        if (getUpQuick) reviveTime -= 1.5f * t;
        // Refilled on each frame of the get-up, so hits taken while rising leave no mark on his
        // health.
        health = healthReviveAmount;
        burnDamage = 0;
        SetActionState(y <= groundHeight ? ActionState::Idle : ActionState::Jumping);
        if (reviveTime <= 0.0f) {
            if (karskAI) karskAI->Revived();
            if (deathCount == 1) CameraFeedback::Get().ReturnToNormal(1.0f);
        }
        SetFrame(0);
    }
    Mook::Update();
    // A corpse beaten below -100 takes no more harm until Revive lifts this again.
    if (health < -100) SetInvulnerable(true);
    if (health < 1) {
        deathDownTime += t;
        // The wait runs on in the air, but he must also be within one unit of the ground. A corpse
        // that falls for 3 s therefore revives as it arrives, not halfway down.
        if (deathDownTime > 2.0f && groundHeight > y - 1.0f) Revive();
    }
    // AnimateSpecial2 sets the flag during the crouch; the first update that finds him rising
    // faster than 200 shows the burst and clears it, so each jump has one burst.
    if (isHoldingSuperJump && yI > 200.0f) {
        isHoldingSuperJump = false;
        EffectFeedback::Get().Exploded(x, y + 1.0f, 0, 0, 80.0f, 0, 0, 0.5f, 0.0f, true);
        CameraFeedback::Get().Shake(0.5f);
        PlayAttack2Sound(0.3f);
    }
    RunSlowMotion();
}

void KarskevSoldier::ChangeFrame() {
    if (!searchingAnimation) return Mook::ChangeFrame();
    // The wake-up search: he looks about twice, then turns on the one he woke for.
    frameRate = 0.045f;
    const int f = frame();
    if (f == 4 || f == 9) counter -= 0.33f;
    // The first time at frame 12 jumps back to 2, the second goes on. The frames run 0 to 12, then
    // 2 to 14, where the search ends; the clamp holds the last cell through 13 and 14.
    if (f == 12) {
        if (++searchingCount == 1) SetFrame(2);
    }
    SetCell(19 + std::clamp(frame(), 0, 12), 2);
    if (frame() > 13) {
        searchingAnimation = false;
        if (karskAI) karskAI->FullyAlert(x, y, currentEnemyNum);
    }
}

void KarskevSoldier::Revive() {
    SetInvulnerable(false);
    health = healthReviveAmount;
    ++deathCount;
    bonusHealth = static_cast<float>(healthReviveAmount) * 0.5f;
    deathDownTime = 0.0f;
    SetActionState(y <= groundHeight + 1.0f ? ActionState::Idle : ActionState::Jumping);
    burnDamage = 0;
    hasDied = false;
    // This clock also picks the pictures: AnimateIdle changes phase as it passes 1.0 and 0.4.
    reviveTime = 1.7f;
    ChangeFrame();
    EffectFeedback::Get().WhiteFlashPop(x, y + 12.0f);
    // He rises quickly only from the second counted revive on, and only with a player close by.
    getUpQuick = deathCount > 1 && PlayerQueries::IsPlayerNearby(x, y, 64.0f, 64.0f);
    if (deathCount == 1) {
        // Whether the first revive counts is one answer on every peer; this
        // peer's camera closes in only when it sees him.
        if (shared_view::IsItSortOfVisible(x, y, -32.0f, -32.0f)) {
            if (CameraFeedback::Get().IsItSortOfVisible(x, y, -32.0f, -32.0f)) {
                CameraFeedback::Get().SetControlledByTriggerAction(true);
                CameraFeedback::Get().ForceSlowSnapBackZoom(2.0f, 0.5f);
                CameraFeedback::Get().SetFollowPos({x, y + 24.0f, 0.0f});
            }
        } else {
            // Off screen the first revive does not count: the next is the first.
            --deathCount;
        }
    }
}

// ---- slow motion ----

float KarskevSoldier::BoxGroundHeight() {
    // Finds the highest ground under his feet's span. While he moves, the trailing edge is drawn
    // in to three quarters: with feet of 6, moving left, the span is x - 6 to x + 4.5. With no
    // hit, or only ground below -200, the result is -200.
    float right = x + feetWidth, left = x - feetWidth;
    if (feetWidth <= 7.0f && xI < 0.0f) right = x + 0.75f * feetWidth;
    if (feetWidth <= 7.0f && xI > 0.0f) left = x - 0.75f * feetWidth;
    float best = -200.0f;
    // The box's cast, as rays down from each edge and the middle of the span.
    for (float px : {left, (left + right) * 0.5f, right}) {
        auto hit = Map::Collision().Raycast({px, y + 12.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 540.0f,
                                            groundLayer);
        if (hit && hit->point.y > best) best = hit->point.y;
    }
    return best;
}

// Drives the slow motion from his fall. It begins when he drops faster than 100, below height 100,
// with low ground or none beneath him, and ends once he is below 0 or within one unit of the
// ground. Only the owner's copy decides either change, but each copy that is slowing eases its own
// clock and camera.
void KarskevSoldier::RunSlowMotion() {
    if (slowState == SlomMoState::Slowing) {
        const float scale = engine::Time::timeScale();
        // Closes a share of the gap to a tenth of normal speed. With t at 1/60 the share is 0.583,
        // so the scale goes from 1.0 to 0.475 in the first step; the cap at 1 keeps a long frame
        // from overshooting.
        engine::Time::SetTimeScale(scale + (0.1f - scale) * std::min(1.0f, t * 35.0f));
        CameraFeedback::Get().SetFollowPos({x, 0.0f, 0.0f});
        if (IsMine() && (y < 0.0f || std::abs(y - BoxGroundHeight()) < 1.0f))
            DecideMotion("RegularMotionRPC", &KarskevSoldier::SetRegularMotion);
    } else if (slowState == SlomMoState::hasNotStartedSlowing && yI < -100.0f && IsMine()) {
        // Every peer's copy falls alike; the owner's copy tells them all when.
        if (y > groundHeight && groundHeight <= 0.0f && BoxGroundHeight() < 24.0f && y < 100.0f)
            DecideMotion("SlowMotionRPC", &KarskevSoldier::SetSlowMotion);
    }
}

// The world's speed is every peer's: slowed or brought back on one frame here
// and on another there, every unit and shot of the level moved apart. So in
// network play the owner holds his word the decision delay, on his clock, as
// his orders are held, and every peer, the owner too, changes the speed on
// that frame where its own copy of him stands then. (Sent with the owner's
// place at its decision and run at once, the word snapped every other copy
// back to where he had been a frame or more before; held with that place, it
// would snap every copy, the owner's too, back by the delay's fall.) Whether
// he is alive by then does not matter: a corpse falls into the pit as slowly.
void KarskevSoldier::DecideMotion(const char* call, void (KarskevSoldier::*change)()) {
    // A unit without a network id cannot be named to the other peers, so its change is made at
    // once, as it is offline.
    if (!decision_time::Waits() || Nid() == NID::NoID()) return (this->*change)();
    owners_word::DecideOn(*this, &KarskevSoldier::motionWaits_, call,
                          [change](KarskevSoldier& s) { (s.*change)(); });
}

void KarskevSoldier::SlowMotionRPC(double at) {
    owners_word::TakeOn(*this, &KarskevSoldier::motionWaits_, at, "the miniboss's slow motion",
                        [](KarskevSoldier& s) { s.SetSlowMotion(); });
}

void KarskevSoldier::RegularMotionRPC(double at) {
    owners_word::TakeOn(*this, &KarskevSoldier::motionWaits_, at, "the miniboss's regular motion",
                        [](KarskevSoldier& s) { s.SetRegularMotion(); });
}

void KarskevSoldier::SetSlowMotion() {
    // The state never returns to its first value, so the world is slowed at most once for each
    // soldier.
    if (slowState != SlomMoState::hasNotStartedSlowing) return;
    CameraFeedback::Get().SetControlledByTriggerAction(true);
    CameraFeedback::Get().ForceSlowSnapBackZoom(0.2f, 0.667f);
    slowState = SlomMoState::Slowing;
    ++slowMotionsStarted;
    SoundFeedback::Get().SetGlobalPitch(0.7f);
}

void KarskevSoldier::SetRegularMotion() {
    // Tests only for the finished state: called before any slowing, this would also rule out a
    // later slow motion.
    if (slowState == SlomMoState::FinishedSlowing) return;
    engine::Time::SetTimeScale(1.0f);
    CameraFeedback::Get().ReturnToNormal(0.5f);
    SoundFeedback::Get().SetGlobalPitch(1.0f);
    slowState = SlomMoState::FinishedSlowing;
}

void KarskevSoldier::OnDestroy() {
    // Time scale and pitch belong to the whole game and outlive him, so a soldier removed in mid
    // fall must put them back.
    if (slowState == SlomMoState::Slowing) {
        engine::Time::SetTimeScale(1.0f);
        SoundFeedback::Get().SetGlobalPitch(1.0f);
        slowState = SlomMoState::FinishedSlowing;
    }
    Mook::OnDestroy();
}

// ---- hits ----

void KarskevSoldier::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                            engine::Behaviour* damageSender, float hitX, float hitY) {
    // The bonus swallows a hit only when it is larger than the hit. With 20 left, a hit of 15 is
    // absorbed and leaves 5; a following hit of 8 then goes through whole and the 5 stay. An
    // absorbed hit still goes on as a hit of 0.
    if (bonusHealth > static_cast<float>(damage)) {
        bonusHealth -= static_cast<float>(damage);
        damage = 0;
    }
    if (karskAI) karskAI->AddDamagePressure(damage);
    // Out of sight he takes no harm; in network play out of what every peer
    // counts as seen, so every peer's copy takes the same hits.
    if (shared_view::IsItSortOfVisible(x, y + 10.0f, 24.0f, 32.0f))
        Mook::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
    // Tested after the hit: if what is left is no more than the damage just dealt, one more such
    // hit would finish him. With 4 left after a hit of 5, the owner sends the 4 and his place, so
    // that the other copies stand equally close to death.
    if (health >= 1 && health <= damage && IsMine())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "SetHealthToZeroRPC"), false,
                        health, x, y, xI_, yI_);
}

void KarskevSoldier::SetHealthToZeroRPC(int Health, float newX, float newY, float, float) {
    // The lower value wins, so a late message cannot give health back. Positions are corrected
    // only when more than 10 apart, which spares him small visible jerks.
    health = std::min(health, Health);
    if (std::abs(x - newX) > 10.0f) x = newX;
    if (std::abs(y - newY) > 10.0f) y = newY;
}

// Blasts barely move him: half the sideways push is added and held within 10 either way, so a push
// of 100 gives 10. The upward push counts only on a corpse, at a fifth: 500 adds 100, with the
// rise capped at 300.
void KarskevSoldier::Knock(DamageType, float xI_, float yI_, bool) {
    xIBlast = std::clamp(xIBlast + xI_ * 0.5f, -10.0f, 10.0f);
    if (health <= 0) yI = std::clamp(yI + yI_ / 5.0f, -20000.0f, 300.0f);
}

// An order to tear him apart at once becomes an ordinary explosion hit of 7, which the bonus and
// the visibility test in Damage can still stop.
void KarskevSoldier::GibNow(DamageType, float, float) {
    Damage(7, DamageType::Explosion, 0.0f, 220.0f, 0, nullptr, x, y + 6.0f);
}

void KarskevSoldier::Gib(DamageType type, float xI_, float yI_) {
    // He may be torn apart in mid slow motion, so the camera, time and pitch are put back before
    // the level ends.
    CameraFeedback::Get().ReturnToNormal(1.5f);
    engine::Time::SetTimeScale(1.0f);
    SoundFeedback::Get().SetGlobalPitch(1.0f);
    // Torn apart, he is beaten: the level is won.
    GameModeController::LevelFinish(LevelResult::Success);
    Mook::Gib(type, xI_, yI_);
}

void KarskevSoldier::Blind(float time) {
    Mook::Blind(time);
    // Set after the base call, so he is blind for 1.8 s whatever time was asked for.
    blindTime = 1.8f;
    firingPlayerNum = playerNum();
}

void KarskevSoldier::Land() {
    // The fall speed is read before the base landing runs, while it still holds the speed of
    // impact.
    if (yI < -330.0f) {
        MakeLandBlast(x, groundHeight + 16.0f, true);
        CameraFeedback::Get().Shake(1.0f);
        if (karskAI) karskAI->crouchTime = 0.33f;
    }
    Mook::Land();
}

void KarskevSoldier::MakeLandBlast(float xPoint, float yPoint, bool groundWave) {
    // The blast is centred on him, so he is made invulnerable for its length. The earlier value is
    // restored rather than false, because a corpse far below zero must stay invulnerable.
    const bool was = invulnerable();
    SetInvulnerable(true);
    MapUnitBlasts::ExplodeUnits(this, 25, DamageType::Crush, 32.0f, 20.0f, xPoint, yPoint, 150.0f,
                                90.0f, playerNum(), false, false, true);
    SetInvulnerable(was);
    // The ground's figure is a diameter: 56 breaks the ground within 28 of the point.
    MapController::DamageGround(this, 15, DamageType::Explosion, 56.0f, xPoint, yPoint);
    if (groundWave)
        EffectFeedback::Get().Exploded(xPoint, yPoint + 1.0f, 0, 0, 80.0f, 0, 0, 0, 0, true);
    Map::DisturbWildLife(x, y, 48.0f, playerNum());
    PlayFallDamageSound(0.8f);
    if (PlayerQueries::IsPlayerNearby(x, y, 48.0f, 48.0f)) PlayAttack3Sound(0.4f);
}

// ---- weapons ----

void KarskevSoldier::RunFiring() {
    if (fireDelay > 0.0f) fireDelay -= t;
    if (fire && reviveTime <= 0.0f) {
        if (!hasAnnouncedSiege) {
            PlayAttack4Sound(0.27f, 1.0f);
            hasAnnouncedSiege = true;
        }
        if (siegeModeFrame < 3 || fireDelay > 0.0f) {
            rocketLauncherBeepCounter += t;
            if (rocketLauncherBeepCounter > 0.067f) {
                rocketLauncherBeepCounter -= 0.067f;
                ++rocketLauncherBeepCount;
                SetGunSprite(6 + rocketLauncherBeepCount % 2, 1);
            }
        }
        if (siegeModeFrame <= 2) {
            siegeModeCounter += t;
            if (siegeModeCounter > 0.0667f) {
                siegeModeCounter -= 0.0667f;
                // The delay is set only on arriving at frame 3, so it is paid once for each full
                // set-up and not before each shot.
                if (++siegeModeFrame == 3) fireDelay = 0.5f;
            }
        } else if (fireDelay <= 0.0f) {
            fireCounter += t;
            if (fireCounter >= fireRate) {
                // Subtracting keeps the time left over, so uneven frames do not slow the rate of
                // fire.
                fireCounter -= fireRate;
                UseFire();
            }
        }
    } else {
        hasAnnouncedSiege = false;
        siegeModeCounter += t;
        if (siegeModeCounter > 0.0667f) {
            siegeModeCounter -= 0.0667f;
            if (siegeModeFrame > 0) --siegeModeFrame;
        }
    }
    if (!fire) rocketLauncherBeepCount = 0;
}

void KarskevSoldier::UseFire() {
    const float facing = FacingSign();
    FireWeapon(x + 17.0f * facing, y + 18.0f, 160.0f * facing,
               static_cast<float>(OwnRandomRange(-15, 30)));
    PlayAttackSound();
    Map::DisturbWildLife(x, y, 40.0f, playerNum());
}

void KarskevSoldier::AnimateSpecial() {
    SetSpriteOffset(0.0f, 0.0f);
    DeactivateGun();
    frameRate = frame() == 3 || frame() == 4 ? 0.025f : frame() == 5 ? 0.12f : 0.0667f;
    SetCell(18 + std::clamp(frame(), 0, 8), 1);
    // The throw belongs to frame 5, which is held longest, at 0.12 s; the move ends once the frame
    // passes 8.
    if (frame() == 5) UseSpecial();
    if (frame() > 8) {
        SetFrame(0);
        usingSpecial = false;
    }
}

void KarskevSoldier::UseSpecial() {
    PlaySpecialAttackSound(0.35f);
    float base = 100.0f + 10.0f * OwnRandomValue(), up = 180.0f;
    float dx = 0.0f, dy = 0.0f;
    if (karskAI && karskAI->GetPlayerRange(dx, dy)) {
        // The toss grows with the distance to the player, but only between half and one and a half
        // times. The forward speed of 100 to 110 thus stays within 50 to 165, and the upward 180
        // within 90 to 270. With no brain or no player range, the plain speeds are used.
        const float m = std::clamp(
            grenadeTossDistanceSpeedM * (0.7f * std::abs(dx) + 50.0f + 0.33f * dy), 0.5f, 1.5f);
        base *= m;
        up *= m;
    }
    // Only his owner throws; the grenade is made on every peer from the owner's.
    if (!IsMine() || !specialGrenade) return;
    const float facing = FacingSign();
    ProjectileController::SpawnGrenadeOverNetwork(*specialGrenade, this, x + 18.0f * facing,
                                                  y + 22.0f, 0.001f, 0.011f, facing * base, up,
                                                  playerNum(), 1.0f);
}

void KarskevSoldier::AnimateSpecial2() {
    SetSpriteOffset(0.0f, 0.0f);
    frameRate = 0.0667f;
    const int f = std::clamp(frame(), 0, 4);
    SetCell(19 + f, 3);
    SetGunPosition(static_cast<float>(f), static_cast<float>(std::clamp(1 - f, -3, 0)));
    // His sideways speed is cleared on each frame of the crouch, so he gathers for the jump
    // without sliding.
    xIBlast = 0.0f;
    xI = 0.0f;
    isHoldingSuperJump = true;
}

void KarskevSoldier::AnimateSpecial3() {
    SetSpriteOffset(0.0f, 0.0f);
    DeactivateGun();
    frameRate = 0.0445f;
    // Frames 0 to 4 play once as columns 23 to 27, then six columns from 28 loop. Frame 11 is
    // where the loop first starts over, and there the bombardment begins.
    SetCell(frame() <= 4 ? 23 + frame() : 28 + (frame() - 5) % 6, 4);
    if (frame() == 11 && karskAI) karskAI->StartBombardment();
    xIBlast = 0.0f;
    xI = 0.0f;
}

// While he revives, the clock picks the picture: a two-cell stir down to 1.0 s, four cells down to
// 0.4 s, then the roar. The early phases reset the roar's frame and sound flags, so each revival
// plays them afresh. Otherwise he shows the siege stance while firing or until it is fully folded,
// and the normal idle after that.
void KarskevSoldier::AnimateIdle() {
    if (reviveTime > 0.0f) {
        DeactivateGun();
        if (reviveTime >= 1.0f) {
            frameRate = 0.065f;
            SetCell(11 + frame() % 2, 4);
            reviveRoarFrame = 0;
            hasLaughed = false;
            if (!hasRumbled) {
                hasRumbled = true;
            } else if (frame() > 0 || getUpQuick) {
                PlayResurrectionSound(0.4f);
            }
        } else if (reviveTime >= 0.4f) {
            frameRate = 0.066f;
            SetCell(13 + frame() % 4, 4);
            reviveRoarFrame = 0;
            hasRumbled = false;
        } else {
            CameraFeedback::Get().Shake(0.3f);
            SetCell(17 + std::clamp(reviveRoarFrame, 0, 3), 4);
            if (reviveRoarFrame < 5) {
                ++reviveRoarFrame;
                frameRate = 0.066f;
            } else {
                // The count goes back to 3 and climbs to 5 again; as the cell is clamped at 3, the
                // last roar picture holds, only refreshed twice as often.
                reviveRoarFrame = 3;
                frameRate = 0.033f;
            }
            if (!hasLaughed) {
                PlayLaughterSound();
                hasLaughed = true;
            }
        }
        return;
    }
    if (!fire && siegeModeFrame < 1) return Mook::AnimateIdle();
    SetCell(11 + std::clamp(siegeModeFrame, 0, 3), 2);
    // The gun sinks one unit for each siege frame, to follow the lowering body.
    SetGunPosition(0.0f, -static_cast<float>(siegeModeFrame));
    ActivateGun();
}

void KarskevSoldier::PlayGreetingSound() {
    // The flag is shared with the revival's laugh: the first greeting is a laugh unless he has
    // already laughed, and later ones are the usual greeting.
    if (!hasLaughed) {
        PlayLaughterSound();
        hasLaughed = true;
        return;
    }
    Mook::PlayGreetingSound();
}
