/*
 * Runs a hero whose ground jumps start a hover and whose special is a dive that ends in a blast.
 * Update drives the hover while jump is held; RunDownwardDash drives the dive in two phases, a
 * hang and a plunge, told apart by yI and suspendedAirdashDelay. Land and the wall handlers end
 * the dive by clearing airdashTime and setting airdashDirection to Any, the values other methods
 * test to see whether it is running. Hover and dive share one looping sound and the flame timer
 * jetPackFlameCounter, so both reset that timer when they start.
 */
#include "heroes/roster/zephrin.hpp"

#include <algorithm>
#include <cmath>

#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "players/hero_controller.hpp"
#include "terrain/explosion_ground_wave.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

void Zephrin::Awake() {
    Kordath::Awake();
    // The dive is the controller's downward air dash; no other air dash starts.
    canAirdash = true;
}

void Zephrin::Start() {
    Kordath::Start();
    auto& audio = gameObject().AddComponent<engine::AudioSource>();
    audio.SetRolloffMode(engine::AudioRolloffMode::Linear);
    audio.SetMinDistance(350.0f);
    audio.SetMaxDistance(500.0f);
    audio.SetSpatialBlend(1.0f);
    audio.SetVolume(0.13f);
    audio.SetDopplerLevel(0.0f);
    audio.SetPitch(1.0f);
    audio.SetClip(EffectFeedback::Get().SoundClip(jetpackLiftSound));
    audio.SetLoop(true);
    audio.SetPlayOnAwake(false);
    audio.Stop();
    jetpackAudio = &audio;
}

// Called every frame while hovering, so it sets the clip only when it differs and plays only when
// silent; otherwise the loop would keep starting over. Does nothing until Start has made the
// source.
void Zephrin::PlayLoop(const std::string& clip) {
    engine::AudioSource* a = jetpackAudio.get();
    if (a == nullptr) return;
    auto wanted = EffectFeedback::Get().SoundClip(clip);
    if (a->clip() != wanted) a->SetClip(wanted);
    if (!a->isPlaying()) a->Play();
}

void Zephrin::StopLoop() {
    if (engine::AudioSource* a = jetpackAudio.get(); a != nullptr && a->isPlaying()) a->Stop();
}

// With t = 0.02 a rate of 7 gives a share of 0.14, so a pitch of 1.0 heading for 1.3 becomes
// 1.042. The clamp keeps a long frame from carrying the pitch past its goal.
void Zephrin::PitchToward(float to, float by) {
    if (engine::AudioSource* a = jetpackAudio.get())
        a->SetPitch(a->pitch() + (to - a->pitch()) * std::clamp(by, 0.0f, 1.0f));
}

void Zephrin::Update() {
    Kordath::Update();
    // Dragging down a wall ends the hover.
    if (WallDrag()) jetpack.hoverTime = 0.0f;
    // Jump held during the hang still runs the jetpack, but not during the plunge, when
    // suspendedAirdashDelay is 0. The second test leaves the sound alone while a dive runs, since
    // the dive plays its own loop.
    if (health > 0 && buttonJump && (airdashTime <= 0.0f || suspendedAirdashDelay > 0.0f))
        RunJetpack();
    else if (!(health > 0 && airdashTime > 0.0f))
        StopLoop();
    stampDelay -= t;
}

void Zephrin::RunJetpack() {
    if (jetpack.Run(*this, t, -0.01f) == jetpack_heroes::JetpackHover::Step::RunOut) {
        StopLoop();
        return;
    }
    PlayLoop(jetpackLiftSound);
    PitchToward(yI > 100.0f ? 1.3f : 0.8f, t * 7.0f);
    // The flames: steady at first, then thinning out as the hover runs down.
    jetPackFlameCounter += t;
    if (jetPackFlameCounter <= 0.0225f) return;
    float step = 0.0225f;
    if (jetpack.hoverTime <= 1.7f) {
        const int n = ++jetPackFlameCount;
        const float h = jetpack.hoverTime;
        const bool flame = h > 0.8f ? n % 8 < 6 : (h > 0.4f ? n % 6 < 4 : n % 4 < 2);
        // The flame below is still drawn; only the wait for the next one grows. With 1.0 s of
        // hover left, two counts in every eight take the long step, so the flames come in bursts.
        if (!flame) step = 0.066f;
    }
    jetPackFlameCounter -= step;
    if (jetpack.hoverTime > 1.5f || y > groundHeight + 16.0f)
        CreateJetpackFlames(jetpack.currentJetpackDirection);
}

void Zephrin::BlastOff() {
    CreateBlastOffFlames(y);
    jetpack.Start();
    yI += 100.0f;
    jetPackFlameCounter = 0.0f;
    if (engine::AudioSource* a = jetpackAudio.get()) {
        a->SetPitch(1.0f);
        // The plunge raises the volume to 0.25, so a lift-off puts it back.
        a->SetVolume(0.13f);
    }
}

void Zephrin::Jump(bool wallJump) {
    jetpack.TurnForJump(*this);
    if (wallJump) {
        // Land takes this path too, for a jump pressed just before touching down.
        jetpack.hoverTime = jetpack.hoverDuration;
        Kordath::Jump(true);
        return;
    }
    // The jump's own speed first, so the lift-off's 100 comes on top of it.
    Kordath::Jump(false);
    BlastOff();
}

bool Zephrin::CanAirDash(DirectionEnum direction) {
    return direction == DirectionEnum::Down && Kordath::CanAirDash(direction);
}

int Zephrin::GetGroundLayer() const {
    // The dive passes through platforms.
    if (health > 0 && airdashTime > 0.0f && airdashDirection != DirectionEnum::Any)
        return groundLayer;
    return Kordath::GetGroundLayer();
}

void Zephrin::AnimateIdle() {
    if (stampDelay <= 0.0f) {
        Kordath::AnimateIdle();
        return;
    }
    // The landing pose after a dive.
    DeactivateGun();
    frameRate = 0.09f;
    // Land sets the frame to -3, so frames -3 to 0 all show 6; then 7, 8 and 9 follow, and 9 holds
    // until the pose ends.
    SetCell(std::min(std::max(frame(), 0), 3) + 6, 8);
    if (frame() > 6) stampDelay = 0.0f;
}

void Zephrin::PressSpecial() {
    if (health <= 0) return;
    if (SpecialAmmo() < 1 || (airdashTime > 0.0f && airdashDirection != DirectionEnum::Any)) {
        HeroController::FlashSpecialAmmo(playerNum());
        return;
    }
    SetSpecialAmmo(SpecialAmmo() - 1);
    // Read before the dive begins, so that nothing the dive changes can affect the answer.
    const bool onGround = IsOnGround();
    AirDashDown();
    if (onGround) {
        // Launched up first, the dive beginning from the air.
        yI = 300.0f;
        // BlastOff adds its 100 to the 300; the hang's cap then holds the speed to 350 at most.
        BlastOff();
    }
}

void Zephrin::AirDashDown() {
    Kordath::AirDashDown();
    downwardDashDirection = Facing() > 0 ? DirectionEnum::Right : DirectionEnum::Left;
    suspendedAirdashDelay = 0.45f;
    jetPackFlameCounter = 0.0f;
    PlayLoop(jetpackLiftSound);
}

void Zephrin::RunDownwardDash() {
    // The speed changes by -1500 plus 20 times yI each second, with yI limited to -1000..18 in
    // that term: -1140 while rising fast, -2500 at -50, so the fall feeds on itself. std::clamp
    // needs maxFallSpeed * 1.25 to be no greater than top.
    const auto pull = [this](float top) {
        yI = std::clamp(yI - 1500.0f * t + std::clamp(yI, -1000.0f, 18.0f) * 20.0f * t,
                        maxFallSpeed * 1.25f, top);
    };
    // Both must hold, so either speed or time can end the hang. StartDownwardChargeOfDownwardDash
    // sets yI to -50 and the delay to 0, which sends the next step to the plunge.
    if (yI > -50.0f && suspendedAirdashDelay > 0.0f) {
        // Hanging in the air, pulled toward the plunge.
        pull(350.0f);
        if (yI <= -50.0f) {
            StartDownwardChargeOfDownwardDash();
        } else {
            suspendedAirdashDelay -= t;
            if (suspendedAirdashDelay <= 0.0f) StartDownwardChargeOfDownwardDash();
        }
        // While jump is held, RunJetpack draws the flames and advances this same counter, so the
        // hang does it only with jump released.
        if (!buttonJump) {
            jetPackFlameCounter += t;
            if (jetPackFlameCounter > 0.0225f) {
                jetPackFlameCounter -= 0.02f;
                CreateJetpackFlames(jetpack.currentJetpackDirection);
            }
        }
        // Written on each step of the hang, so it ends up holding the last position before the
        // plunge.
        lastFlamePos = {x, y, 0.0f};
        PitchToward(1.2f, t * 3.0f);
    } else {
        // The plunge: as fast sideways as down.
        pull(300.0f);
        xI = downwardDashDirection == DirectionEnum::Left ? -std::abs(yI) : std::abs(yI);
        jetPackFlameCounter += t;
        if (jetPackFlameCounter > 0.0225f) {
            jetPackFlameCounter -= 0.025f;
            CreateJetpackFlamesDash(lastFlamePos);
        }
        PitchToward(3.0f, t * 5.0f);
    }
    RunAirDashDamage();
    // Protection begins within 30 of the ground, ahead of the blast; Land sets its own time
    // afterwards.
    if (yI < -100.0f && y < groundHeight + 30.0f) SetInvulnerable(0.35f, false, false);
}

void Zephrin::StartDownwardChargeOfDownwardDash() {
    yI = -50.0f;
    PlayAidDashSound();
    suspendedAirdashDelay = 0.0f;
    EffectFeedback::Get().AirDashPoof(x, y + 8.0f, {0.0f, 100.0f, 0.0f});
    // Facing is read again here, so a turn made during the hang decides the side of the plunge.
    downwardDashDirection = Facing() > 0 ? DirectionEnum::Right : DirectionEnum::Left;
    ChangeFrame();
    PlayLoop(jetpackDiveSound);
    if (engine::AudioSource* a = jetpackAudio.get()) {
        // Starts low, after the clip has changed; the plunge then raises the pitch toward 3.0.
        a->SetPitch(0.4f);
        a->SetVolume(0.25f);
    }
}

void Zephrin::RunAirDashDamage() {
    specialAttackDashCounter += t;
    if (specialAttackDashCounter <= 0.0f) return;
    // At most one hit test per call. Subtracting instead of zeroing keeps the remainder, so with
    // shorter frames the tests average one every 0.025 s.
    specialAttackDashCounter -= 0.025f;
    MapUnitHits::HitUnits(this, this, playerNum(), 2, DamageType::Crush, 9.0f, x, y, xI * 0.3f,
                          150.0f + OwnRandomValue() * 70.0f, true, true);
}

// The blast is centred on x_, y_, but trees and wildlife are disturbed around the hero's own x, y.
void Zephrin::MakeDashBlast(float x_, float y_, bool groundWave) {
    airDashJumpGrace = 0.15f;
    MapUnitBlasts::ExplodeUnits(this, 25, DamageType::Explosion, 80.0f, 30.0f, x_, y_, 300.0f,
                                380.0f, playerNum(), false, false, true);
    MapController::DamageGround(this, 15, DamageType::Explosion, 36.0f, x_, y_);
    EffectFeedback::Get().WhiteFlashPop(x_, y_);
    CameraFeedback::Get().Shake(0.9f);
    PlaySpecial2Sound(0.6f);
    if (groundWave) {
        ExplosionGroundWave::Spawn(GroundWaveKind::Ground, x_, y_ + 1.0f, 80.0f);
        Map::ShakeTrees(x, y, 120.0f, 40.0f, 90.0f);
    }
    Map::DisturbWildLife(x, y, 48.0f, playerNum());
    rollingFrames = 0;
    if (engine::AudioSource* a = jetpackAudio.get()) a->SetVolume(0.13f);
}

void Zephrin::Land() {
    if (airdashTime > 0.0f && airdashDirection == DirectionEnum::Down) {
        MakeDashBlast(x, groundHeight + 9.0f, true);
        const float ground = GetGroundHeightGround();
        // He is set on this ground only when it lies within 24 of him, so a distant surface does
        // not move him.
        if (std::abs(ground - y) <= 24.0f) y = groundHeight = ground;
        // A pending jump skips the pose and keeps yI, leaving the jump further down to take over.
        if (pressedJumpInAirSoJumpIfTouchGroundGrace <= 0.0f) {
            stampDelay = 0.6f;
            SetFrame(-3);
            yI = 0.0f;
        }
        SetInvulnerable(downSlamInvulnerabilityTime, false, false);
        downwardDashDirection = DirectionEnum::None;
        // The dive is cleared before Kordath::Land, so the base landing no longer finds it
        // running. xI goes too, or the plunge's sideways speed would remain.
        airdashTime = 0.0f;
        xI = 0.0f;
        airdashDirection = DirectionEnum::Any;
        xIBlast = 0.0f;
    }
    Kordath::Land();
    // Jump pressed just before touching down hovers on without a new lift-off.
    if (pressedJumpInAirSoJumpIfTouchGroundGrace > 0.0f && yI <= 0.0f)
        Jump(true);
    else
        jetpack.hoverTime = 0.0f;
    jetPackFlameCounter = 0.0f;
}

void Zephrin::HitWallDuringDash(float side) {
    MakeDashBlast(x + 7.0f * side, y + 5.0f, true);
    // The dive is ended before a pending jump starts. That jump is a full lift-off, unlike the one
    // after a landing.
    airdashDirection = DirectionEnum::Any;
    airdashTime = 0.0f;
    downwardDashDirection = DirectionEnum::None;
    // Thrown back off the wall.
    xIBlast = -100.0f * side;
    yI += 50.0f;
    if (pressedJumpInAirSoJumpIfTouchGroundGrace > 0.0f) Jump(false);
}

void Zephrin::HitRightWall() {
    Kordath::HitRightWall();
    // A dive counts as moving to the side he faces, so touching a wall behind him does not end it.
    if (airdashTime > 0.0f && (airdashDirection == DirectionEnum::Right ||
                               (airdashDirection == DirectionEnum::Down && Facing() > 0)))
        HitWallDuringDash(1.0f);
}

void Zephrin::HitLeftWall() {
    Kordath::HitLeftWall();
    if (airdashTime > 0.0f && (airdashDirection == DirectionEnum::Left ||
                               (airdashDirection == DirectionEnum::Down && Facing() < 0)))
        HitWallDuringDash(-1.0f);
}

KAVOX_REGISTER(Zephrin) {}
