/*
 * Gives the homing dive its heading, its capture by a return zone, its trail, its burst and its
 * scream. StartDiving, ForceStartDiving and FlyInDirection seed the aim through
 * InitialCalculation; CalculateDiveMovement then bends currentAngle toward targetAngle and writes
 * the velocity xI, yI from it. ReAim refreshes that target from the tracked player. Angles run
 * from straight up and grow to the right, so sine gives x and cosine gives y throughout.
 * LostSoulScream only reads the soul, taking its dive state and speed each frame.
 */
#include "enemies/hell/hell_lost_soul.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ai/flying_alien_ai.hpp"
#include "core/random/effects_random.hpp"
#include "enemies/scream_audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "players/player_queries.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/return_zone.hpp"
#include "rules/game_state.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(HellLostSoul) {}
KAVOX_REGISTER(LostSoulScream) {}

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
float Lerp(float a, float b, float k) {
    return a + (b - a) * std::clamp(k, 0.0f, 1.0f);
}
}  // namespace

HellLostSoul::HellLostSoul() {
    explodeRange = 32.0f;
}

// The start speed set here replaces the header's 100. StartDiving goes back to it for each dive,
// and GetDiveSpeedM counts from it as zero.
void HellLostSoul::Start() {
    AlienMosquito::Start();
    // Dives start faster than the dive speed in hard mode, slower otherwise.
    diveSpeedStart = diveSpeed * (GameState::HardMode() ? 1.1f : 0.8f);
}

void HellLostSoul::GetEnemyMovement() {
    // While blind it presses nothing, and the mosquito's own choice of movement is skipped, so no
    // earlier button stays held.
    if (blindTime > 0.0f) {
        left = right = up = down = buttonJump = fire = false;
        return;
    }
    AlienMosquito::GetEnemyMovement();
}

// ---- the homing dive ----

void HellLostSoul::ReAim() {
    if (seenEnemyNum >= 0) {
        const engine::Vector3 p = PlayerQueries::GetPlayerPos(seenEnemyNum);
        if (p.x > -999.0f) {
            divingTarget = p;
        } else {
            // Its target is dead or hidden: it keeps to the last place it saw,
            // not to the far point the query answers with.
            seenEnemyNum = -1;
        }
    }
    // The x difference comes first, so a target straight to the right gives half of pi and one
    // straight below gives pi.
    targetAngle = std::atan2(divingTarget.x - x, divingTarget.y - y);
}

void HellLostSoul::InitialCalculation() {
    ReAim();
    // Brings the heading within half a turn of the target so that the blend takes the short way
    // round. From 3.0 to a target of -3.0, the heading becomes about -3.28 and turns by 0.28
    // instead of 6.
    if (targetAngle > currentAngle + kPi)
        currentAngle += 2.0f * kPi;
    else if (targetAngle < currentAngle - kPi)
        currentAngle -= 2.0f * kPi;
    currentAngle = Lerp(currentAngle, targetAngle, 0.5f);
    // The trail starts from here; otherwise the next flames would be strung all the way from the
    // old point.
    lastDivingFire = {x, y};
}

void HellLostSoul::StartDiving(engine::Vector3 target, int targetEnemyNum, float forcedDiveDelay) {
    divingTarget = target;
    seenEnemyNum = targetEnemyNum;
    diving = true;
    diveSpeed = diveSpeedStart;
    // A negative delay asks for the usual one, while zero is a real value and dives without
    // waiting.
    diveDelay = forcedDiveDelay >= 0.0f ? forcedDiveDelay : diveDelayDuration;
    diveRiseDelay = 0.0f;
    runningDiveLine = false;
    // It sets out a little below level on the target's side, and InitialCalculation then turns it
    // halfway to the true direction: with the target almost straight below, from 0.6 pi to about
    // 0.8 pi.
    currentAngle = target.x > x ? 0.6f * kPi : -0.6f * kPi;
    InitialCalculation();
    PlayAttack2Sound(0.16f);
}

// Unlike StartDiving, this leaves diveSpeed, diveDelay and the present heading as they are. With
// no player found, nothing changes.
void HellLostSoul::ForceStartDiving() {
    int player = -1;
    const engine::Vector3 p = PlayerQueries::GetNearestPlayerPos(x, y, player);
    if (player < 0) return;
    divingTarget = p;
    seenEnemyNum = player;
    diving = true;
    diveRiseDelay = 0.0f;
    if (AlienMosquitoAI* brain = Brain(); brain && !brain->IsAlerted())
        brain->FullyAlert(p.x, p.y, player);
    InitialCalculation();
    PlayAttack2Sound(0.13f);
}

void HellLostSoul::FlyInDirection(float time, engine::Vector3 velocity) {
    AlienMosquito::FlyInDirection(time, velocity);
    SetStrictGroundLayer();
    InitialCalculation();
}

// Runs in two states: seeking, and reversing once a zone has caught it. On the frame of the catch
// both parts run, so the hold begins at once.
void HellLostSoul::CalculateDiveMovement() {
    if (!reversing) {
        int zonePlayer = playerNum();
        ProjectileReturnZone* zone = nullptr;
        engine::Behaviour* zoneFiredBy = nullptr;
        if (ProjectileController::CheckReturnZone(x, y, zonePlayer, zone, zoneFiredBy)) {
            reversing = true;
            returnZone = zone;
            unHoldDelay = 0.4f + 0.4f * OwnRandomValue();
            SetPlayerNum(-1);
            heldDelay = 0.333f * OwnRandomValue();
            // The throw is taken from the velocity before the seeking code below overwrites it:
            // 200 to the right is stored as 500 to the left.
            reverseXI = xI * -2.5f;
            reverseYI = yI * -2.5f;
        }
        seekCounter += t;
        if (seekCounter > 0.1f) {
            // Subtracting keeps the remainder, so the rate stays even: a counter at 0.11 goes on
            // from 0.01.
            seekCounter -= 0.1f;
            ReAim();
        }
        if (targetAngle > currentAngle + kPi)
            currentAngle += 2.0f * kPi;
        else if (targetAngle < currentAngle - kPi)
            currentAngle -= 2.0f * kPi;
        diveSpeed = std::min(diveSpeed, diveSpeedMax);
        sinCounter += sinWobbleSpeed * t;
        sinM = Lerp(sinM, 1.0f, 5.0f * t);
        // The turning rate itself eases in, so the dive begins loose and tightens. From zero, a
        // frame of a sixtieth of a second brings it to 0.2 of the full 4.
        seekSpeedCurrent = Lerp(seekSpeedCurrent, seekTurningSpeedM, 3.0f * t);
        currentAngle = Lerp(currentAngle, targetAngle, seekSpeedCurrent * t);
        // The wobble is added to the heading flown, not to currentAngle, so it never builds up in
        // the aim.
        const float heading = currentAngle + std::sin(sinCounter) * sinWobbleRadian * sinM;
        xI = std::sin(heading) * diveSpeed;
        yI = std::cos(heading) * diveSpeed;
        if (!reversing) return;
    }
    const ProjectileReturnZone* zone = returnZone.get();
    // The hold lasts until the zone is gone and heldDelay has run out, whichever comes later;
    // unHoldDelay starts counting only after that.
    if ((zone && zone->life > 0.0f) || heldDelay > 0.0f) {
        heldDelay -= t;
        xI = Lerp(xI, 0.0f, 12.0f * t);
        yI = Lerp(yI, 0.0f, 12.0f * t);
        return;
    }
    unHoldDelay -= t;
    xI = Lerp(xI, reverseXI, 19.0f * t);
    yI = Lerp(yI, reverseYI, 19.0f * t);
    if (unHoldDelay < 0.0f) {
        reversing = false;
        Blind();
        // Must follow Blind(), which sets this time to 0.6.
        disableGravityTime = 0.0f;
    }
}

bool HellLostSoul::CanHitEnemyInDive() {
    // The speed divides the velocity below to give a direction, so it must be above zero. The bite
    // lands four units ahead of the soul.
    if (reversing || diveSpeed <= 0.0f) return false;
    return MapUnitHits::HitAllLivingUnits(this, playerNum(), 4, DamageType::Melee, 3.0f, 3.0f,
                                          x + xI / diveSpeed * 4.0f, y + yI / diveSpeed * 4.0f, xI,
                                          yI, false, false);
}

// ---- the frame ----

void HellLostSoul::Update() {
    AlienMosquito::Update();
    if (Map::State().isEditing || destroyed || exploded) return;
    RunFireTrail();
    if (IsOnGround() && (actionState() == ActionState::Idle || health <= 0)) {
        onGroundTime += t;
        if (onGroundTime > 0.4f) {
            MakeEffects();
            CheckDestroyed();
        }
    }
}

void HellLostSoul::RunFireTrail() {
    fireAnimDelay -= t;
    if (fireAnimDelay >= 0.0f) return;
    EffectFeedback& fx = EffectFeedback::Get();
    const float z = transform().position().z + 3.0f;
    // Also covers forced flight, for which FlyInDirection has reset the trail's start.
    if (diving || forcedFlyingInDirectionTime > 0.0f) {
        // One flame for each unit travelled since the last.
        fireAnimDelay = 0.0f;
        const float sx = x - lastDivingFire.x, sy = y - lastDivingFire.y;
        const float len = std::sqrt(sx * sx + sy * sy);
        // Only whole units are used up: after 5.7 units it makes five flames and 0.7 is left for
        // the next frame. Standing still gives no steps, so the division by len is never reached.
        const int n = static_cast<int>(std::floor(len));
        for (int k = 0; k < n; ++k) {
            lastDivingFire.x += sx / len;
            lastDivingFire.y += sy / len;
            const engine::Vector2 j = EffectsRandom::insideUnitCircle();
            fx.BackgroundFlameParticle(lastDivingFire.x + 3.0f * j.x,
                                       lastDivingFire.y + 14.0f + 3.0f * j.y, z);
            ++flamesMade;
        }
        return;
    }
    fireAnimDelay = 0.05f;
    const engine::Vector2 j = EffectsRandom::insideUnitCircle();
    fx.BackgroundFlameParticle(x + 5.0f * j.x, y + 14.0f + 5.0f * j.y, z);
    ++flamesMade;
    // Follows the hovering soul so that a dive's trail begins where the hover ended.
    lastDivingFire = {x, y};
}

// ---- reactions ----

void HellLostSoul::Panic(int direction, float time, bool forgetPlayer) {
    Mook::Panic(direction, time, forgetPlayer);
    flying = false;
    diving = false;
    if (direction == 0) return;
    // Standing still counts as moving right. Pushed left at a speed of 100, it goes back at 40
    // with a lift of 90; pushed right, it only slows to 40.
    const int moving = xI >= 0.0f ? 1 : -1;
    if (direction != moving) {
        xI *= -0.4f;
        yI += 90.0f;
        BackSomersault(false);
    } else {
        xI *= 0.4f;
    }
}

void HellLostSoul::Blind() {
    Mook::Blind();
    disableGravityTime = 0.6f;
    flying = false;
    diving = false;
    if (enemyAI) enemyAI->ForgetPlayer();
}

// The given time is ignored: both forms blind alike.
void HellLostSoul::Blind(float) {
    Blind();
}

void HellLostSoul::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                          engine::Behaviour* damageSender, float hitX, float hitY) {
    // Acid costs one point, whatever the hit was worth.
    if (damageType == DamageType::Acid) damage = 1;
    AlienMosquito::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

// The burst happens once: exploded is set before any blast, so a call that comes back through the
// blasts returns at once. Invulnerable is raised for the same stretch and then put back to what it
// was.
void HellLostSoul::MakeEffects() {
    if (exploded) return;
    // A number of zero or more takes the second branch below, which leaves out the extra melee
    // blast.
    if (dontDamageHeros) SetPlayerNum(10);
    const bool wasInvulnerable = Invulnerable;
    Invulnerable = true;
    exploded = true;
    ++bursts;
    deathCounter = 0.0f;
    // A soul covered in acid skips the blast, the shake and the sound, and goes straight to Gib.
    if (!hasBeenCoverInAcid) {
        diveLineShown = false;
        diveCrossShown = false;
        const float r = explodeRange, m = vekHarmRangeM;
        MapController::DamageGround(this, 15, DamageType::Explosion, r, x, y);
        const float cy = y + height * 0.5f;
        // With nobody's number there are two blasts: at a range of 32, an explosion of 73.6 by 48,
        // then a smaller melee one scaled by vekHarmRangeM.
        if (playerNum() < 0) {
            MapUnitBlasts::ExplodeUnits(this, 9, DamageType::Explosion, 2.3f * r, 1.5f * r, x, cy,
                                        500.0f, 300.0f, 15, false, false, false);
            MapUnitBlasts::ExplodeUnits(this, 9, DamageType::Melee, 1.33f * r * m, r * m, x, cy,
                                        500.0f, 300.0f, playerNum(), false, false, false);
        } else {
            MapUnitBlasts::ExplodeUnits(this, 9, DamageType::Explosion, 2.3f * r, 1.5f * r, x, cy,
                                        500.0f, 300.0f, playerNum(), false, false, true);
        }
        Map::ShakeTrees(x, y, 128.0f, 48.0f, 80.0f);
        CameraFeedback::Get().Shake(1.0f);
        Map::DisturbWildLife(x, y, 80.0f, playerNum());
        Invulnerable = wasInvulnerable;
        // Set before NotifyDeathType, which reports it. A soul with fire pressed counts as a
        // suicide.
        deathType = fire ? DeathType::Suicide : DeathType::Explode;
        NotifyDeathType();
        EffectFeedback& fx = EffectFeedback::Get();
        fx.Explosion(x, y, 0.0f, 0.0f, 20.0f, 0.0f, 1.0f, 1.0f, 0.3f, false);
        fx.ExplosionRangePop(x, y + 6.0f, -1.0f, r * m * 2.4f);
        fx.BloodParticlesBig(BloodColor::Red, x, y + 6.0f, 0.0f, 5, 4.0f, 4.0f, 50.0f, xI, yI);
        fx.BloodSplash(BloodColor::Red, x, y, xI, yI);
        fx.PlaySound("lost_soul_burst", 0.4f, {x, y, 0.0f}, 1.0f);
    }
    // Needed for the acid path, which skips the restore above.
    Invulnerable = wasInvulnerable;
    Gib(DamageType::Explosion, 0.0f, 100.0f);
}

void HellLostSoul::PlaySpecialSound(float) {
    EffectFeedback::Get().PlaySoundSpread("lost_soul_cackle", 0.2f, {x, y, 0.0f}, 0.83f, 0.14f);
}

// ---- frames ----

bool HellLostSoul::ShowDivingFrames() {
    return diving && diveDelay <= 0.0f && diveRiseDelay <= 0.0f;
}

void HellLostSoul::AnimateDiving() {
    frameRate = 0.025f;
    const float a = std::atan2(yI, std::abs(xI));
    // The absolute xI leaves only the pitch, from straight down to straight up. Up gives column 0,
    // level 5 and down 9; the factor 9.99 keeps straight up from reaching a tenth step and column
    // -1.
    SetCell(9 - static_cast<int>(std::floor((a / kPi + 0.5f) * 9.99f)), 14);
}

// ---- the scream ----

void LostSoulScream::Awake() {
    if (!lostSoul) lostSoul = GetComponent<HellLostSoul>();
    if (screamClips.empty())
        if (auto clip = EffectFeedback::Get().SoundClip("lost_soul_scream"))
            screamClips.push_back(std::move(clip));
    // Without a clip no audio source is made, and Update then does nothing.
    if (screamClips.empty()) return;
    deathScreamAudio =
        scream_audio::Add(gameObject(), screamClips.front(), startingVolume, startingPitch, loop);
}

void LostSoulScream::Update() {
    engine::AudioSource* audio = deathScreamAudio.get();
    HellLostSoul* soul = lostSoul.get();
    if (!audio || !soul) return;
    const bool dives = soul->IsDiving();
    if (!dives) {
        if (audio->isPlaying()) audio->Stop();
        return;
    }
    if (!audio->isPlaying()) {
        audio->SetPitch(startingPitch);
        audio->SetVolume(startingVolume);
        audio->Play();
        return;
    }
    // Clamped because the dive speed can lie below the start speed. Halfway to the maximum, the
    // pitch is 1.0 and the volume 0.15.
    const float m = std::clamp(soul->GetDiveSpeedM(), 0.0f, 1.0f);
    audio->SetPitch(startingPitch + m * pitchShiftAmount);
    audio->SetVolume(startingVolume + m * volumeIncrease);
}
