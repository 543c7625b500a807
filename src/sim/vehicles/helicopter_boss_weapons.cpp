/*
 * Runs a chaingun and a grenade launcher that fire in bursts from a vehicle. In both, RunFiring
 * counts time while fire is set and the tank may fire, an animation frame leads to FireWeapon, and
 * FireWeapon raises the index. At the limit fire is cleared and a delay set, so each burst needs
 * fire to be set anew. The chaingun also has an intro show, which holds back the normal update
 * until it ends.
 */
#include "vehicles/helicopter_boss_weapons.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "players/player_queries.hpp"
#include "projectiles/projectile_controller.hpp"
#include "vehicles/tank.hpp"

KAVOX_REGISTER(HelicopterBossChaingun) {}
KAVOX_REGISTER(HelicopterMookLauncher) {}

namespace {

constexpr float kPi = 3.14159265f;

// Keeps one long frame from advancing the weapon by more than 0.0334 s.
float ClampedT() {
    return std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
}

}  // namespace

// ---- the chaingun ----

HelicopterBossChaingun::HelicopterBossChaingun() {
    projectileTemplate = "Bullet Mook";
    attackClip = "mammoth_chaingun_shot";
    spritePixelWidth = 32;
}

void HelicopterBossChaingun::Start() {
    TankWeapon::Start();
    auto& a = gameObject().AddComponent<engine::AudioSource>();
    a.SetVolume(0.45f);
    a.SetPitch(0.6f);
    a.SetLoop(false);
    a.SetRolloffMode(engine::AudioRolloffMode::Linear);
    a.SetMinDistance(150.0f);
    a.SetMaxDistance(420.0f);
    a.SetSpatialBlend(1.0f);
    a.SetDopplerLevel(0.1f);
    a.SetPlayOnAwake(false);
    a.SetClip(EffectFeedback::Get().SoundClip(chaingunWindUp));
    a.Stop();
    chaingunSource = &a;
    // The cell size and the first cell are read before the intro moves the sprite. StartIntroAnim
    // needs that cell to fold the gun again, and the later cell positions are multiples of this
    // size.
    if (engine::SpriteSM* s = sprite.get()) {
        spriteWidth = s->pixelDimensions().x;
        spriteHeight = s->pixelDimensions().y;
        spritePixelWidth = static_cast<int>(spriteWidth);
        introFirstCell = s->lowerLeftPixel();
        introFirstCellKnown = true;
    }
    // Area hits pass it by: it dies with its vehicle.
    SetInvulnerable(true);
}

engine::Vector2 HelicopterBossChaingun::CellShownPixel() const {
    return sprite ? sprite->lowerLeftPixel() : engine::Vector2{};
}

void HelicopterBossChaingun::ShowPixel(float px, float py) {
    if (engine::SpriteSM* s = sprite.get()) s->SetLowerLeftPixel(px, py);
}

void HelicopterBossChaingun::Update() {
    // TankWeapon::Update is skipped during the show, so t, x and y have to be refreshed here.
    if (playingIntroAnim) {
        t = ClampedT();
        x = transform().position().x;
        y = transform().position().y;
        RunIntro();
        return;
    }
    TankWeapon::Update();
}

void HelicopterBossChaingun::StartIntroAnim() {
    playingIntroAnim = true;
    // The show starts from the folded gun.
    if (introFirstCellKnown) ShowPixel(introFirstCell.x, introFirstCell.y);
    SoundFeedback::Get().PlayNamedClipAt(introClip, 0.3f, transform().position());
    if (*introPlayedCount > 1) introAnimSpeed *= 0.7f;
}

// Plays in two parts. First the gun unfolds, one cell to the right per step, until introFrame
// reaches introFrames; then windUp is set and the barrel spins through its own row of cells. Each
// part uses introAnimSpeed as its step time.
void HelicopterBossChaingun::RunIntro() {
    // The unclamped frame time: the show keeps to the clock.
    animCounter += engine::Time::deltaTime();
    while (playingIntroAnim && animCounter >= introAnimSpeed) {
        ++introFrame;
        if (!windUp) {
            if (introFrame < introFrames) {
                animCounter -= introAnimSpeed;
                const engine::Vector2 p = CellShownPixel();
                ShowPixel(p.x + spriteWidth, p.y);
            } else {
                windUp = true;
                introAnimSpeed = *introPlayedCount > 1 ? 0.1f : 0.21f;
                introFrame = 0;
                animCounter = 0.0f;
                SoundFeedback::Get().PlayNamedClipAt(windupClip, 0.3f, transform().position());
            }
            continue;
        }
        // Zeroed, not reduced, so the wind-up makes at most one step per frame and drops the
        // excess, while the unfolding above catches up after a long frame.
        animCounter = 0.0f;
        if (introFrame <= 3) {
            ShowPixel(static_cast<float>(introFrame) * spriteWidth, 2.0f * spriteHeight);
            continue;
        }
        // The fourth step closes a spin and leaves cell 3 showing.
        introFrame = 0;
        ++spins;
        if (*introPlayedCount > 1) {
            playingIntroAnim = false;
            finishedPlayingIntroAnim = true;
        } else {
            // Each spin is a quarter shorter in step time. From 0.21 it takes seven spins to fall
            // under 0.0333334 (0.158, 0.118, 0.089, 0.066, 0.050, 0.037, 0.028), at least 2.9 s in
            // all. With the played count above 1 there is a single spin at 0.1.
            introAnimSpeed *= 0.75f;
            if (introAnimSpeed < 0.0333334f) {
                playingIntroAnim = false;
                finishedPlayingIntroAnim = true;
                ++*introPlayedCount;
            }
        }
    }
}

// Shows the second cell of the wind-up row without touching the intro's flags. Start must have
// measured the cell size first.
void HelicopterBossChaingun::ExtendChaingunInstantly() {
    ShowPixel(spriteWidth, 2.0f * spriteHeight);
}

void HelicopterBossChaingun::RunFiring() {
    fireDelay -= t;
    if (fire && health > 0 && tank && tank->CanFire()) {
        if (!wasFire)
            if (engine::AudioSource* a = chaingunSource.get()) {
                a->SetClip(EffectFeedback::Get().SoundClip(chaingunWindUp));
                a->SetLoop(false);
                a->Play();
            }
        if (fireDelay <= 0.0f) {
            fireCounter += t;
            // The number of steps is fixed before the loop, because ChangeChaingunFrame alters the
            // frame time as it goes. Time that does not fill a step stays in fireCounter.
            const int n = static_cast<int>(fireCounter / chaingunFrameRate);
            for (int i = 0; i < n; ++i) {
                fireCounter -= chaingunFrameRate;
                ChangeChaingunFrame();
            }
        }
    }
    wasFire = fire;
}

// One barrel step, in four phases: spin up, fire, wind down, rest. With four firing frames n is
// 20, and the step time falls from 0.0625 at step 1 to 0.0175 at step 19. It stays there while
// firing, then climbs again during the wind-down.
void HelicopterBossChaingun::ChangeChaingunFrame() {
    ++barrelFrame;
    const int n = chaingunFiringFrameCount * 5;
    const int c = barrelFrame % chaingunFiringFrameCount;
    if (barrelFrame < n) {
        ShowCell(c);
        chaingunFrameRate =
            0.015f + 0.05f * static_cast<float>(n - barrelFrame) / static_cast<float>(n);
    } else if (fireIndex < chainGunFireLimit) {
        ShowCell(c + 4);
        // One shot per full turn of the barrel. FireWeapon takes fireIndex by reference and raises
        // it, so the test after the call sees the new count and starts the wind-down sound right
        // after the last shot.
        if (c == 0) {
            shotFrames.push_back(barrelFrame);
            FireWeapon(fireIndex);
            if (fireIndex >= chainGunFireLimit) {
                windDownCount = 0;
                if (engine::AudioSource* a = chaingunSource.get()) {
                    a->Stop();
                    a->SetClip(EffectFeedback::Get().SoundClip(chaingunWindDown));
                    a->SetLoop(false);
                    a->Play();
                }
            }
        }
    } else if (windDownCount < n) {
        ShowCell(c);
        chaingunFrameRate =
            0.015f + 0.05f * static_cast<float>(windDownCount) / static_cast<float>(n);
        ++windDownCount;
    } else {
        ShowCell(0);
        // Clearing barrelFrame makes the next burst spin up from the start, and the 1.1 s delay
        // holds it off even if fire is set again at once.
        fire = false;
        fireIndex = 0;
        fireDelay = 1.1f;
        barrelFrame = 0;
    }
}

void HelicopterBossChaingun::FireWeapon(int& index) {
    if (index < chainGunFireLimit) {
        const int facing = FacingDirection();
        // Recoil: each shot pushes the vehicle against the way it faces.
        if (propellTankBack && tank) tank->xI -= static_cast<float>(facing) * 20.0f;
        if (engine::AudioSource* a = chaingunSource.get()) {
            const auto hum = EffectFeedback::Get().SoundClip(chaingunHum);
            // The hum loops across the burst. Without this test each shot would restart it from
            // the beginning.
            if (!(a->isPlaying() && a->clip() == hum)) {
                a->Stop();
                a->SetClip(hum);
                a->SetLoop(true);
                a->SetVolume(0.23f);
                a->Play();
            }
        }
        // Every peer draws the spread from the vehicle's stream; in network play
        // the vehicle's owner alone makes the shot and tells the others.
        const float r = RandomValue();
        const float sx = x + static_cast<float>(facing) * fireOffsetX - 3.0f;
        const float sy = y + fireOffsetY + 3.0f;
        if (engine::GameObject* prefab = ShotPrefab())
            ProjectileController::SpawnVehicleShot(tank.get(), *prefab, this, sx, sy,
                                                   facing * 450.0f, 30.0f * r - 15.0f, -15);
        ++shotsFired;
        const float scale = transform().localScale().x;
        EffectFeedback::Get().Shrapnel(nullptr, x - 15.0f * scale, y + 3.0f, 1.0f, 30.0f, 1.0f,
                                       -20.0f * scale, 0.0f);
        EffectFeedback::Get().MuzzleFlash(sx, sy, 0.0f, 150.0f, 0.0f, transform().parent());
        SoundFeedback::Get().PlayNamedClipAt(attackClip, 0.46f, transform().position());
    }
    ++index;
}

void HelicopterBossChaingun::Death(float xI_, float yI_, const DamageObject* damage) {
    TankWeapon::Death(xI_, yI_, damage);
    // The hum is a looping clip and would play on after the gun is gone.
    if (engine::AudioSource* a = chaingunSource.get()) a->Stop();
}

// ---- the grenade launcher ----

HelicopterMookLauncher::HelicopterMookLauncher() {
    attackClip = "mammoth_launcher_throw";
    specialGrenade = "Grenade";
}

void HelicopterMookLauncher::Start() {
    TankWeapon::Start();
    // Nothing hurts it: area hits pass it by.
    SetInvulnerable(true);
}

// Moves rotation by at most one step and lands exactly on the target when it is within reach, so
// it does not swing past. Angles are compared as plain numbers, with no wrap at 360. At 30 degrees
// a second a 0.02 s frame turns 0.6.
void HelicopterMookLauncher::TurnTowards(float target, float degreesPerSecond) {
    const float step = degreesPerSecond * engine::Time::deltaTime();
    if (std::fabs(target - rotation) <= step)
        rotation = target;
    else
        rotation += target > rotation ? step : -step;
    transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, rotation));
}

// Has three states: unable to fire, it swings back to level; with the delay over, it runs the
// throw animation; with fire set but delay left, it turns to the angle drawn by the last throw.
// The angle therefore holds still during a wave.
void HelicopterMookLauncher::RunFiring() {
    fireDelay -= t;
    if (!fire || health <= 0 || !tank || !tank->CanFire()) {
        TurnTowards(0.0f, 45.0f);
    } else if (fireDelay <= 0.0f) {
        fireCounter += t;
        if (fireCounter > 0.0f) {
            fireFrameCounter += t;
            if (fireFrameCounter > 0.0334f) {
                fireFrameCounter -= 0.0334f;
                ++fireFrame;
                // The grenade leaves at frame 15, about 0.5 s into the animation, which ends two
                // frames later.
                if (fireFrame == 15) FireWeapon(fireIndex);
                if (fireFrame > 16) {
                    fireFrame = 0;
                    // The counter also ran during the animation, so only the rest of fireRate is
                    // waited out. With a fireRate of 1, some 0.57 s have passed, and the next
                    // animation starts about 0.43 s later.
                    fireCounter -= fireRate;
                    if (fireIndex >= mookWaveCount) {
                        fire = false;
                        fireIndex = 0;
                        fireDelay = 2.1f;
                    }
                }
            }
        }
    } else {
        TurnTowards(nextTargetRotation, 30.0f);
    }
    wasFire = fire;
}

void HelicopterMookLauncher::FireWeapon(int& index) {
    // Every draw is made on every peer, so the vehicle's stream stays in step.
    const float r0 = RandomValue();
    // Strength of the throw when there is no living target to measure.
    float b = 1.0f + 0.5f * r0;
    const float vx = tank ? tank->x : x, vy = tank ? tank->y : y;
    if (targetPlayerNum >= 0 && PlayerQueries::PlayerIsAlive(targetPlayerNum)) {
        float px = 0.0f, py = 0.0f;
        PlayerQueries::GetPlayerPos(targetPlayerNum, px, py);
        // Farther targets get a stronger throw and lower ones a weaker one, with 0.5 as the least.
        // A player 160 across and 60 below gives 0.2 + 0.8 - 0.2 = 0.8, a base speed of 256.
        if (px > 0.0f) b = std::max(0.5f, 0.2f + std::fabs(px - vx) / 200.0f + (py - vy) / 300.0f);
    } else {
        targetPlayerNum = -1;
    }
    const float a = rotation * kPi / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    // Each draw is its own declaration, which fixes their order. Written as arguments of one call,
    // the order would be up to the compiler and peers could differ.
    const float r1 = RandomValue(), r2 = 0.8f + 0.5f * RandomValue();
    const float next = 15.0f + std::floor(30.0f * RandomValue());
    // The grenade starts 50 out along the launcher's angle, and its speed is split by the same
    // cosine and sine.
    const float gx = x + 50.0f * c, gy = y + 50.0f * s;
    if (OwnerDecides())
        if (engine::GameObject* prefab = engine::Engine::Current().FindTemplate(specialGrenade))
            ProjectileController::SpawnGrenadeOverNetwork(*prefab, this, gx, gy, 0.001f, 0.011f,
                                                          b * 320.0f * c * (0.8f + 0.4f * r1),
                                                          b * 320.0f * s * r2, playerNum(), 1.0f);
    // Kept for the turn before the next wave: a whole angle from 15 up, which RunFiring approaches
    // while the delay runs.
    nextTargetRotation = next;
    ++grenadesThrown;
    SoundFeedback::Get().PlayNamedClipAt(attackClip, 0.6f, {gx, gy, 0.0f});
    ++index;
}
