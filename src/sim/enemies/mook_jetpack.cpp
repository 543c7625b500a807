/*
 * Flies the jet pack soldier on a few timers and flags that Update advances. An alerted or
 * suspicious brain counts jetpacksDelay down to take-off, and CalculateMovement then picks Fly,
 * Spiral or the ordinary trooper's walk. Fire, a hit in the back or death starts a warning in
 * spiralDelay; when it runs out, StartSpiralling hands him to Spiral and Ram. Ramming, a wall or a
 * landing lights the fuse deathCounter, which ends in Explode. The rocket variant changes only how
 * he shoots.
 */
#include "enemies/mook_jetpack.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ai/polymorphic_ai.hpp"
#include "core/random/effects_random.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/mook_bazooka.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(MookJetpack) {}
KAVOX_REGISTER(MookJetpackBazooka) {}
KAVOX_ENEMY(MookJetpack, "Jungle Jetpack Mook", "Jungle", &ThemeHolder::mookJetpack,
            {"soldier_jetpack", "idle"}, enemy_templates::DressTrooper);
KAVOX_ENEMY(MookJetpackBazooka, "Jungle Jetpack Bazooka Mook", "Jungle",
            &ThemeHolder::mookJetpackBazooka, {"soldier_jetpack", "idle", {1, 0.8f, 0.7f, 1}},
            enemy_templates::DressJetpackBazooka);

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Zero gives 0 rather than a side, so Ram probes around his own x when he has no sideways speed.
float Sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}
// A point of the circle of radius r at `degrees`.
engine::Vector2 OnCircle(float degrees, float r) {
    const float a = degrees * kPi / 180.0f;
    return {std::cos(a) * r, std::sin(a) * r};
}
}  // namespace

// The hover height is fixed here, before the first Update sets him on the ground. With ground at
// 100, a soldier placed at 130 hovers at 130, while one at 104 is within 8 of the ground and gets
// 148.
void MookJetpack::Start() {
    MookTrooper::Start();
    const float ground = GetGroundHeightGround();
    jetPackHeight = y > ground + 8.0f ? y : ground + 48.0f;
    if (!jetPackThrusterClip)
        jetPackThrusterClip = EffectFeedback::Get().SoundClip("jetpack_thrust");
    if (!jetPackCrashingClip)
        jetPackCrashingClip = EffectFeedback::Get().SoundClip("jetpack_crash");
    if (!jetPackWarningClip)
        jetPackWarningClip = EffectFeedback::Get().SoundClip("jetpack_warning");
    // Without a sound system (a level made for a test) the pack is silent.
    if (!engine::Engine::Current().FindService<engine::AudioSystem>()) return;
    // When there is no sound system this is not reached and jetpackAudio stays empty, so the other
    // methods test it before use.
    auto* found = GetComponent<engine::AudioSource>();
    auto& audio = found ? *found : gameObject().AddComponent<engine::AudioSource>();
    audio.SetRolloffMode(engine::AudioRolloffMode::Linear);
    audio.SetMaxDistance(320.0f);
    audio.SetMinDistance(160.0f);
    audio.SetSpatialBlend(1.0f);
    audio.SetDopplerLevel(0.07f);
    audio.SetLoop(true);
    audio.SetPlayOnAwake(false);
    audio.SetPitch(0.6f);
    audio.Stop();
    audio.SetClip(jetPackThrusterClip);
    jetpackAudio = &audio;
}

// Ends a spiral as well as normal flight, but leaves the warning and the fuse running: a sputter
// already started still turns into a spiral.
void MookJetpack::StopJetpacks() {
    if (engine::AudioSource* audio = jetpackAudio.get()) audio->Stop();
    spiralling = false;
    jetpacksOn = false;
}

void MookJetpack::StartJetPacks() {
    backSomersaulting = false;
    jetpacksOn = true;
    if (engine::AudioSource* audio = jetpackAudio.get()) {
        audio->SetClip(jetPackThrusterClip);
        audio->SetPitch(0.75f);
        audio->SetVolume(0.1f);
        audio->Play();
    }
}

void MookJetpack::StartJetPackWarningSound() {
    engine::AudioSource* audio = jetpackAudio.get();
    if (!audio) return;
    audio->SetClip(jetPackWarningClip);
    audio->SetPitch(1.0f);
    audio->SetVolume(0.06f);
    audio->Play();
}

void MookJetpack::RunJetPackWarningSound() {
    engine::AudioSource* audio = jetpackAudio.get();
    if (!audio) return;
    if (!audio->isPlaying() || audio->clip() != jetPackWarningClip) StartJetPackWarningSound();
    // The clamp on k makes a long frame land on the target instead of overshooting it.
    const auto toward = [](float from, float to, float k) {
        return from + (to - from) * std::clamp(k, 0.0f, 1.0f);
    };
    audio->SetVolume(toward(audio->volume(), 0.5f, 8.0f * t));
    audio->SetPitch(toward(audio->pitch(), 1.6f, 5.0f * t));
}

// The first warning wins: a later call neither shortens nor extends it, so Damage, Death, HeadShot
// and Land can all ask for one about the same hit.
void MookJetpack::StartJetPackWarning(float time) {
    if (WarningRunning()) return;
    spiralDelay = time;
    spiralDelayCounter = 0.0f;
    spiralDelayCount = 0;
}

void MookJetpack::StartSpiralling() {
    // The choice between the flat and the airborne spiral is made once, here. The flat one lights
    // its 0.7 s fuse at once; the airborne one has none until he rams or crashes.
    lowSpiralCurve = IsOnGround() && y <= groundHeight + 1.0f;
    deathCounter = lowSpiralCurve ? 0.7f : 0.0f;
    if (health > 0) {
        PlaySpecial2Sound(0.5f, 1.0f);
        SetActionState(ActionState::Jumping);
    }
    spiralCounter = 0.0f;
    spiralling = true;
    jetpacksOn = false;
    yI = 0.0f;
    spiralDirection = -static_cast<int>(FacingSign());
    if (engine::AudioSource* audio = jetpackAudio.get()) {
        audio->SetClip(jetPackCrashingClip);
        audio->SetPitch(0.5f);
        audio->SetVolume(0.3f);
        audio->Play();
    }
}

void MookJetpack::Update() {
    MookTrooper::Update();
    if (Map::State().isEditing) return;
    // Runs once, and not in the editor, so a soldier placed in the air keeps his place there. In
    // play he drops to the ground but keeps the hover height Start took from that place.
    if (!firstGroundSetup) {
        firstGroundSetup = true;
        y = GetGroundHeightGround();
        SetPosition();
    }
    if (WarningRunning()) RunWarning();
    // Zero means no fuse is lit; only the frame that crosses zero explodes.
    if (deathCounter > 0.0f) {
        deathCounter -= t;
        if (deathCounter <= 0.0f) Explode();
    }
    if ((jetpacksOn && health > 0) || spiralling) {
        flameCounter += t;
        if (flameCounter > 0.033f) {
            // Subtracting the interval instead of clearing the counter carries the remainder over,
            // so the average puff rate does not depend on the frame length.
            flameCounter -= 0.033f;
            // Two plumes from the nozzles.
            const float f = FacingSign();
            if (lowSpiralCurve && spiralling) {
                EffectFeedback::Get().Plumes(x + 3.0f * f, y + 9.0f, 1, 1.0f, 4.0f, 0.0f, 0.0f);
                EffectFeedback::Get().Plumes(x - 3.0f * f, y + 5.0f, 1, 1.0f, 4.0f, 0.0f, 0.0f);
            } else {
                EffectFeedback::Get().Plumes(x + f, y + 3.0f, 1, 1.0f, 4.0f, 0.0f, -30.0f);
                EffectFeedback::Get().Plumes(x - 6.0f * f, y + 3.0f, 1, 1.0f, 4.0f, 0.0f, -30.0f);
            }
            if (engine::AudioSource* audio = jetpackAudio.get(); audio && !spiralling)
                audio->SetPitch((std::abs(xI) + std::abs(yI)) / 230.0f + 0.75f);
        }
    }
    if (!jetpacksOn && !spiralling && health > 0 && enemyAI &&
        (enemyAI->IsAlerted() || enemyAI->IsSuspicious())) {
        // Counts only while the brain is suspicious or alerted, and keeps what is left if it calms
        // down in between.
        jetpacksDelay -= t;
        if (jetpacksDelay <= 0.0f) StartJetPacks();
    }
    if (spiralling) Ram();
}

void MookJetpack::RunWarning() {
    spiralDelay -= t;
    if (spiralDelay <= 0.0f) {
        spiralDelay = 0.0f;
        spiralOffsetPosition = {};
        StartSpiralling();
        return;
    }
    RunJetPackWarningSound();
    // The sputter: the drawn body shakes, the pack coughs flames and sparks. Only
    // seen and heard: the local stream.
    spiralDelayCounter += t;
    if (spiralDelayCounter <= 0.034f) return;
    spiralDelayCounter -= 0.034f;
    const engine::Vector3 s = EffectsRandom::onUnitSphere();
    spiralOffsetPosition = {s.x * 1.5f, s.y * 1.5f, 0.0f};
    // Each second shake has about a 70% chance to cough. The dip in volume and pitch is then
    // pulled back up by RunJetPackWarningSound on the following frames.
    if (++spiralDelayCount % 2 != 0 || EffectsRandom::value() <= 0.3f) return;
    if (engine::AudioSource* audio = jetpackAudio.get()) {
        audio->SetVolume(0.05f);
        audio->SetPitch(0.9f);
    }
    EffectFeedback::Get().BurningBodyFlame(x, y + height, transform().position().z + 2.0f);
    EffectFeedback::Get().FireSparks(x, y + 7.0f, 1, 5.0f, 100.0f, 0.0f, 150.0f, 0.8f);
}

// Above 200 sideways, or falling faster than 300, he hurts living units; between 150 and 200 he
// only knocks mooks. An airborne hit also ends the spiral, while a flat one carries on.
void MookJetpack::Ram() {
    const float v = xI + xIBlast;
    bool hit = false;
    if (std::abs(v) > 200.0f || yI < -300.0f) {
        hit = MapUnitHits::HitLivingUnits(this, 15, 3, DamageType::Knock, 7.0f, 2.0f,
                                          x - 3.0f * Sign(xI), y + 2.0f, 0.5f * v, 370.0f, false,
                                          true, false, true);
        if (hit && !lowSpiralCurve) {
            // The blast speed is folded into xI and cleared, so it is not counted twice in the
            // rebound.
            xI = v;
            xIBlast = 0.0f;
            // This must come while spiralling is still true: Damage would otherwise take a push
            // along his facing for a hit in the back and start a new warning.
            if (health > 0) Damage(3, DamageType::Knock, 3.33f * v, yI, 0, this, x, y);
            if (yI < 0.0f) {
                yI = 150.0f;
                xI *= 0.4f;
            } else {
                xI *= 0.6f;
            }
            spiralCounter = 1.0f;
            spiralling = false;
        }
    } else if (std::abs(v) > 150.0f) {
        hit = MapUnitHits::KnockMooks(this, DamageType::Knock, 7.0f, 3.0f, x - 3.0f * Sign(xI),
                                      y + 2.0f, 0.5f * v, 370.0f, true, true, true);
        if (hit && !lowSpiralCurve) {
            xI *= 0.4f;
            spiralCounter = 1.0f;
            spiralling = false;
        }
    }
    // A fuse already burning is not lengthened by another hit.
    if (hit && deathCounter <= 0.0f) deathCounter = 0.7f;
}

// ---- flight ----

void MookJetpack::CalculateMovement() {
    if (spiralling) {
        Spiral();
        return;
    }
    if (health < 1 || !jetpacksOn) {
        MookTrooper::CalculateMovement();
        return;
    }
    Fly();
}

// Steers towards jetPackHeight with thrust alone, since ApplyFallingGravity is skipped in flight.
// At height 148 he is pushed up below 146, pulled down gently up to 158, and pulled harder with
// damping above that.
void MookJetpack::Fly() {
    if (y < jetPackHeight - 2.0f) {
        yI += 300.0f * t;
    } else if (y < jetPackHeight + 10.0f) {
        if (std::abs(yI) > 50.0f) yI *= 1.0f - 3.0f * t;
        yI -= 250.0f * t;
    } else {
        yI -= 400.0f * t;
        yI *= 1.0f - 4.0f * t;
    }
    if (left) {
        // On the first frame of a press the old speed is dropped, so he turns at once instead of
        // drifting on.
        if (!wasLeft) {
            xI = -0.1f;
            ForceFaceDirection(-1);
        }
        AddSpeedLeft();
    }
    if (right) {
        if (!wasRight) {
            xI = 0.1f;
            ForceFaceDirection(1);
        }
        AddSpeedRight();
    }
    if (!left && !right) xI *= 1.0f - 6.0f * t;
    if (actionState() != ActionState::Jumping && y > groundHeight + 1.0f)
        SetActionState(ActionState::Jumping);
}

void MookJetpack::Spiral() {
    const float s = spiralCounter;
    const float dir = static_cast<float>(spiralDirection);
    if (engine::AudioSource* audio = jetpackAudio.get()) audio->SetPitch(0.3f * s + 0.5f);
    // The flat run caps xI on one side only. With startAngle 0 and xI at 0, the cap has no effect
    // until the angle passes 90 degrees, at s = 0.575 or 0.46 s; then he shoots off against
    // spiralDirection, about 228 fast when the 0.7 s fuse ends at s = 0.875.
    if (lowSpiralCurve) {
        if (s < 0.2f) {
            xI = 0.0f;
        } else if (s < 0.95f) {
            const float limit = OnCircle((s - 0.2f) / 0.75f * 180.0f + startAngle, 240.0f).x * dir;
            xI = dir > 0.0f ? std::min(xI, limit) : std::max(xI, limit);
        }
        spiralCounter += 1.25f * t;
        return;
    }
    // Climb first: from yI 0 he reaches about 240 after 0.4 s.
    if (s < 0.4f) {
        yI = std::clamp(yI + 600.0f * t, 0.0f, 320.0f);
        xI = 0.0f;
    } else if (s < 0.75f) {
        // The circle point is used as a velocity, which draws a loop: at s = 0.575 the angle is
        // 90, so he goes straight up at 320, and by 0.75 his sideways speed has reversed.
        const engine::Vector2 p = OnCircle((s - 0.4f) / 0.35f * 180.0f + startAngle, 320.0f);
        xI = p.x * dir;
        yI = p.y;
    } else {
        // Then the dive, down to maxFallSpeed, with a weave of up to 50 to either side.
        yI = std::clamp(yI - 900.0f * t, maxFallSpeed, yI);
        const float w = std::sin(s * (std::clamp(10.0f * s, 0.0f, 12.0f) + 10.0f));
        xI = 50.0f * w * dir;
    }
    spiralCounter += t;
}

void MookJetpack::ApplyFallingGravity() {
    // Fly and Spiral set yI themselves, so ordinary gravity would pull twice; quicksand still
    // takes him with the pack on.
    if (isInQuicksand || (!jetpacksOn && !spiralling)) MookTrooper::ApplyFallingGravity();
}

void MookJetpack::RunDeadGravity() {
    if (!spiralling) MookTrooper::RunDeadGravity();
}

void MookJetpack::RunMovement() {
    MookTrooper::RunMovement();
    if (!spiralling || !(constrainedLeft || constrainedRight)) return;
    // A wall ends the flight: he bounces off it and explodes a moment later.
    const float away = constrainedLeft ? 1.0f : -1.0f;
    // Health goes to zero first so that Damage skips its pack check, which would cancel the push
    // and start a warning. The speeds are set after the call so the bounce is the same whatever it
    // did to them.
    health = 0;
    Damage(1, DamageType::Bullet, 80.0f * away, 35.0f, static_cast<int>(away), this, x, y);
    StopJetpacks();
    deathCounter = 0.7f;
    xI = 80.0f * away;
    yI = 35.0f;
    PlayFallDamageSound(0.5f);
}

void MookJetpack::Land() {
    if (spiralling && !lowSpiralCurve) {
        // Landing at yI -200 with no fuse lit throws him back up at 150; with one already burning
        // he explodes on touch.
        if (deathCounter <= 0.0f) {
            // The first crash bounces.
            xI *= 0.5f;
            yI = -0.75f * yI;
            deathCounter = 0.7f;
            StopJetpacks();
            PlayFallDamageSound(0.5f);
            return;
        }
        Explode();
        return;
    }
    if (!spiralling && health < 1 && !WarningRunning() && !exploded) {
        // A dead soldier whose pack hits the ground sputters, then spirals flat.
        StartJetPackWarning(0.8f);
    }
    MookTrooper::Land();
}

// ---- damage ----

void MookJetpack::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                         engine::Behaviour* damageSender, float hitX, float hitY) {
    // xI_ is the way the hit pushes, so a push along his facing came from behind. A hit with no
    // sideways push does not count.
    const bool inBack = xI_ != 0.0f && Sign(xI_) == FacingSign();
    if (health > 0 && !spiralling && (damageType == DamageType::Fire || inBack)) {
        if (!WarningRunning()) {
            StopJetpacks();
            // On the ground the sputter lasts 0.33 s by default, in the air four times that, 1.32
            // s.
            StartJetPackWarning(IsOnGround() && y <= groundHeight + 1.0f
                                    ? spiralDelayDuration
                                    : 4.0f * spiralDelayDuration);
        }
        // A hit on the pack does its full damage but does not push him.
        xI_ = yI_ = 0.0f;
    }
    MookTrooper::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

void MookJetpack::HeadShot(int damage, DamageType type, float xI_, float yI_, int direction,
                           float xHit, float yHit, engine::Behaviour* sender) {
    // Read before the base call, because a death inside it would switch jetpacksOn off through
    // Death.
    const bool flying = jetpacksOn;
    MookTrooper::HeadShot(damage, type, xI_, yI_, direction, xHit, yHit, sender);
    if (flying && health < 1) StartJetPackWarning(0.4f);
}

void MookJetpack::BackSomersault(bool forced) {
    StopJetpacks();
    // Without this wait an alerted soldier whose delay had run out would lift off again on the
    // next frame.
    jetpacksDelay = 1.0f;
    MookTrooper::BackSomersault(forced);
}

void MookJetpack::Death(float xI_, float yI_, const DamageObject* damage) {
    const bool flying = jetpacksOn;
    StopJetpacks();
    MookTrooper::Death(xI_, yI_, damage);
    if (flying && !WarningRunning()) StartJetPackWarning(0.4f);
}

void MookJetpack::UseFire() {
    if (spiralling || WarningRunning()) return;
    MookTrooper::UseFire();
}

// ---- looks ----

void MookJetpack::SetPosition() {
    if (!WarningRunning()) {
        MookTrooper::SetPosition();
        return;
    }
    // Only the drawn place shakes; x and y stay put, so movement and hits are unaffected.
    transform().SetPosition({std::nearbyint(x + spiralOffsetPosition.x),
                             std::nearbyint(y + spiralOffsetPosition.y), zOffset});
}

void MookJetpack::ChangeFrame() {
    if (spiralling && std::abs(xI) + std::abs(yI) > 200.0f) {
        SetSpiralFrame();
        return;
    }
    MookTrooper::ChangeFrame();
}

void MookJetpack::SetSpiralFrame() {
    DeactivateGun();
    if (xI != 0.0f) ForceFaceDirection(xI > 0.0f ? 1 : -1);
    // The angle runs from straight down to straight up, as the facing covers left and right. Up
    // gives column 0, level 6 and down 12; the factor 12.99 instead of 13 keeps straight up from
    // giving -1.
    const float a = std::atan2(yI, std::abs(xI));
    SetCell(12 - static_cast<int>((a / kPi + 0.5f) * 12.99f), 10);
}

// ---- the crash ----

void MookJetpack::Explode() {
    if (exploded) return;
    // Set before anything else, since the Gib at the end comes back here unless exploded is
    // already true.
    exploded = true;
    deathCounter = 0.0f;
    EffectFeedback::Get().Explosion(x, y + 5.0f, 7.0f, 7.0f, 120.0f, 1.0f, 100.0f, 1.0f, 0.6f,
                                    false);
    MapController::DamageGround(this, 10, DamageType::Explosion, explosionRange, x, y);
    const bool wasInvulnerable = Invulnerable;
    // Keeps him out of his own blast and fire; the old value is put back because he may have been
    // invulnerable before.
    Invulnerable = true;
    MapUnitBlasts::ExplodeUnits(this, 9, DamageType::Explosion, explosionRange, explosionRange, x,
                                y, 40.0f * blastForce, 300.0f, playerNum(), false, false, true);
    MapController::BurnUnitsAround_NotNetworked(this, 5, 1, 1.35f * explosionRange, x, y, true,
                                                true);
    Invulnerable = wasInvulnerable;
    Map::DamageDoodads(20, DamageType::Explosion, x, y, 0.0f, 0.0f, explosionRange, playerNum(),
                       nullptr);
    Gib(DamageType::Explosion, 0.0f, 100.0f);
}

void MookJetpack::Gib(DamageType type, float xI_, float yI_) {
    if (exploded) {
        MookTrooper::Gib(type, xI_, yI_);
        return;
    }
    // Torn apart first: the pack goes off, counted to nobody.
    SetPlayerNum(15);
    // Explode calls Gib again with exploded set, and that inner call does the base gibbing, so the
    // speeds passed to this one are not used.
    Explode();
    SetPlayerNum(-1);
    health = 0;
}

// ---- the rocket launcher ----

void MookJetpackBazooka::UseFire() {
    // This replaces the jet pack soldier's UseFire, so the ban on shooting during a sputter or
    // spiral has to be repeated.
    if (spiralling || WarningRunning()) return;
    rocket_launcher::Use(*this);
}

void MookJetpackBazooka::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    rocket_launcher::Fire(*this, rocket.get(), rocketsFired, x_, y_, xSpeed, ySpeed, false);
}
