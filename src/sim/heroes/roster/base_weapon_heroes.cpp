/*
 * Fires the shots, specials and melee of four heroes on top of VekBase. A UseFire picks the muzzle
 * point and speed, then goes through FireWeapon, which either hands on to the base or makes the
 * projectile itself. Projectiles and grenades that must exist once in a network game are made
 * behind IsMine, while ammo, delays and sounds run outside that check. Velkis's special only
 * starts a barrage that his Update finishes, and Gethwick's AnimateSpecial calls his UseSpecial
 * once a throw, with grenadesThrown shared between them.
 */
#include "heroes/roster/base_weapon_heroes.hpp"

#include <algorithm>
#include <cmath>

#include "core/maths/math.hpp"
#include "core/random/randomf.hpp"
#include "enemies/mook.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "net/connect.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "units/unit_hits.hpp"

namespace {
// Seconds a frame, about 30 a second, for both Gethwick's throw and his gun's recoil.
constexpr float kGunStep = 0.0334f;
}

// ---- Vintrell ----

void Vintrell::UseFire() {
    const float f = FacingSign();
    FireWeapon(x + 14.0f * f, y + 8.5f, 800.0f * f, static_cast<float>(OwnRandomRange(-30, 30)));
    // While fire is held the delay and the counter both run out between shots.
    fireDelay = fireRate;
    PlayAttackSound();
    // The heavier gun gives the view a small kick.
    CameraFeedback::Get().Shake(0.05f);
}

// ---- Wystrel ----

void Wystrel::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    const float f = FacingSign();
    // The shell starts 15 behind him and flies backwards: facing right it leaves at -80 across and
    // 170 up.
    EffectFeedback::Get().ShrapnelSpray(bulletShell.get(), x - 15.0f * f, y + 3.0f, 1.0f, 30.0f,
                                        1.0f, -80.0f * f, 170.0f);
    VekBase::FireWeapon(x_, y_, xSpeed, ySpeed);
}

void Wystrel::StartKnifeMelee() {
    VekBase::StartKnifeMelee();
    // Set after the base call, so the quicker frame time and the start at frame 1 stand over
    // whatever the base chose.
    frameRate = 0.025f;
    SetFrame(1);
}

void Wystrel::PerformKnifeMeleeAttack(bool shouldTryHitTerrain, bool playMissSound) {
    const float f = FacingSign();
    // The sideways push is 150 times facing times meleeDirection: facing right, one swing sends
    // the target off at 150 and the next at -150, back over him. The 750 lift is the same for
    // both.
    Unit* hit = MapUnitHits::HitClosestUnit(this, playerNum(), 0, DamageType::Melee, 14.0f, 24.0f,
                                            x + 8.0f * f, y + 8.0f,
                                            150.0f * f * static_cast<float>(meleeDirection), 750.0f,
                                            true, false, IsMine(), false, true);
    if (hit) {
        // A soldier sent flying cries out as he goes up; the swing lands high-pitched.
        if (auto* soldier = dynamic_cast<Mook*>(hit)) soldier->PlayFallSound(0.3f);
        if (soundHolder)
            SoundFeedback::Get().PlaySoundEffectAt(soundHolder->meleeHitSound, 1.0f,
                                                   transform().position(), 1.5f);
        meleeHasHit = true;
    } else if (playMissSound) {
        PlayMeleeClip(&SoundHolder::missSounds, 0.3f);
    }
    meleeChosenUnit = nullptr;
    // Terrain is tried even when a unit was hit, and either one is enough to set meleeHasHit.
    if (shouldTryHitTerrain && TryMeleeTerrain(0, 2)) meleeHasHit = true;
    // Flips on a miss too, so the alternation follows swings and not hits.
    meleeDirection = -meleeDirection;
}

// ---- Velkis ----

bool& Velkis::bulletsAreSlow() {
    static engine::EngineLocal<bool> slow;
    return *slow;
}

void Velkis::UseFire() {
    const float f = FacingSign();
    // Only the owner makes the shot; the delay and the sound below run wherever this is called.
    if (IsMine())
        FireWeapon(x + 12.0f * f, y + 9.0f, (bulletsAreSlow() ? 150.0f : 300.0f) * f, 0.0f);
    fireDelay = 0.6f;
    PlayAttackSound();
}

void Velkis::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    gunFrame = 3;
    SetGunSprite(3, 0);
    EffectFeedback::Get().MuzzleFlash(x_, y_, -25.0f, 0.01f * xSpeed, 0.01f * ySpeed, &transform());
    if (!projectile) return;
    if (Connect::IsOffline()) {
        ProjectileController::SpawnProjectileOverNetwork(projectile->gameObject(), this, x_, y_,
                                                         xSpeed, ySpeed, false, playerNum(), false,
                                                         false, 0.0f);
        return;
    }
    // In network play her gun's shot is her owner's word, as every hero's
    // gun's is: the owner makes it here and tells the others when and where
    // it left, with a seed of the owner's own choosing.
    ProjectileController::SpawnProjectileLocally(projectile->gameObject(), this, x_, y_, xSpeed,
                                                 ySpeed, playerNum(), 0.0f,
                                                 NonDeterministicRandom::Range(-10000, 10000));
}

void Velkis::UseSpecial() {
    if (SpecialAmmo() < 1) {
        HeroController::FlashSpecialAmmo(playerNum());
        ActivateGun();
    } else {
        // The ammo is spent on every peer that runs this, but the barrage state is set on the
        // owner alone, so elsewhere Update leaves at its firingBarage check.
        SetSpecialAmmo(SpecialAmmo() - 1);
        if (IsMine()) {
            const float f = FacingSign();
            // Muzzle point and direction are fixed here for the whole barrage: the later shots
            // leave from the same spot even if he has moved or turned.
            specialX = x + 16.0f * f;
            specialY = y + 6.5f;
            barageDirection = static_cast<int>(f);
            FireBarageProjectile();
            firingBarage = true;
            // The first shot has just gone, so this counts the ones to come: Update takes it to 3,
            // 2, 1 and 0 with a shot each, and at -1 it ends the barrage. That makes five shots
            // over about 0.53 s.
            barageCount = 4;
            barageCounter = 0.1333f;
        }
    }
    pressSpecialFacingDirection = 0;
}

void Velkis::Update() {
    VekBase::Update();
    if (!firingBarage) return;
    barageCounter -= t;
    if (barageCounter > 0.0f) return;
    // Reset rather than topped up, so a long step gives one shot and not several at once.
    barageCounter = 0.1333f;
    --barageCount;
    if (barageCount >= 0)
        FireBarageProjectile();
    else
        firingBarage = false;
}

void Velkis::FireBarageProjectile() {
    const float xSpeed = 150.0f * static_cast<float>(barageDirection);
    if (barageProjectile && Connect::IsOffline()) {
        ProjectileController::SpawnProjectileOverNetwork(barageProjectile->gameObject(), this,
                                                         specialX, specialY, xSpeed, 0.0f, false,
                                                         playerNum(), false, false, 0.0f);
    } else if (barageProjectile) {
        // In network play each shot of the barrage is her owner's word, as
        // her gun's are.
        ProjectileController::SpawnProjectileLocally(barageProjectile->gameObject(), this, specialX,
                                                     specialY, xSpeed, 0.0f, playerNum(), 0.0f,
                                                     NonDeterministicRandom::Range(-10000, 10000));
    }
    PlayAttackSound();
}

// ---- Gethwick ----

void Gethwick::UseFire() {
    const float f = FacingSign();
    // The front gun's muzzle is 16.5 ahead of him, the rear one's 5.5. FireWeapon works out the
    // flight anew, so of this 450 the bullet keeps only the sign; the muzzle flash uses the value
    // itself.
    FireWeapon(x + (frontgun ? 16.5f : 5.5f) * f, y + 9.5f, 450.0f * f, 0.0f);
    PlayAttackSound();
}

void Gethwick::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    const bool onZipline = static_cast<bool>(attachedToZipline);
    // The starting frame tells RunGun which recoil to play: 3 for the front gun, 6 for the rear.
    // On a zipline it is 3 for either.
    gunFrame = onZipline || frontgun ? 3 : 6;
    SetGunSprite(gunFrame, 0);
    // Every shot flies at 450, raised between -0.05 and 0.15 radians.
    Math::SetupLookupTables();
    // A random value of 0.5 gives 0.05 radians, which is about 449 across and 22 up.
    const float a = 0.2f * OwnRandomValue() - 0.05f;
    const engine::Vector3 v = Math::Point3OnCircle(a, 450.0f);
    EffectFeedback::Get().MuzzleFlash(x_, y_, -25.0f, 0.01f * xSpeed, 0.01f * ySpeed, &transform());
    // The angle is drawn for a shot to the right; only x is mirrored for the left, so the raise is
    // the same on both sides.
    SpawnPrimaryProjectile(projectile.get(), x_, y_, xSpeed < 0.0f ? -std::abs(v.x) : std::abs(v.x),
                           v.y);
    // A zipline holds this at false, so the first shot after leaving it comes from the rear gun.
    frontgun = onZipline ? false : !frontgun;
}

void Gethwick::UseSpecial() {
    if (SpecialAmmo() < 1) {
        HeroController::FlashSpecialAmmo(playerNum());
        ActivateGun();
        return;
    }
    PlayThrowLightSound(0.4f);
    // AnimateSpecial counts a throw after this returns, so 2 here means the third: three grenades
    // cost one ammo, paid at the last. A throw broken off earlier costs nothing.
    if (grenadesThrown == 2) SetSpecialAmmo(SpecialAmmo() - 1);
    if (IsMine() && specialGrenade) {
        static constexpr float kSpeeds[3][2] = {{115, 105}, {160, 130}, {200, 155}};
        const float s = FacingSign();
        // Each throw goes faster and higher than the last, 115, 160, then 200 across. The clamp
        // keeps the index inside the table.
        const int i = std::clamp(grenadesThrown, 0, 2);
        ProjectileController::SpawnGrenadeOverNetwork(*specialGrenade, this, x + 8.0f * s, y + 8.0f,
                                                      0.001f, 0.011f, kSpeeds[i][0] * s,
                                                      kSpeeds[i][1], playerNum(), 1.0f);
    }
}

void Gethwick::AnimateSpecial() {
    SetSpriteOffset(0.0f, 0.0f);
    DeactivateGun();
    frameRate = kGunStep;
    // The throw's cells, the arm coming forward three times.
    SetCell(17 + std::min(frame(), 7), 5);
    // The throw comes at frame 4. After the first and second the animation goes back to frame 1
    // and comes round again; after the third it runs on to 7, where the count is cleared for the
    // next special. UseSpecial must run before the increment, since it picks speed and ammo cost
    // by the old count.
    if (frame() == 4) {
        UseSpecial();
        ++grenadesThrown;
        if (grenadesThrown <= 2) SetFrame(1);
    }
    if (frame() >= 7) {
        SetFrame(0);
        usingSpecial = false;
        ActivateGun();
        grenadesThrown = 0;
    }
}

void Gethwick::RunGun() {
    if (WallDrag() || gunFrame < 1) return;
    gunCounter += t;
    if (gunCounter <= kGunStep) return;
    // The remainder is kept, so the recoil holds its pace over uneven steps.
    gunCounter -= kGunStep;
    // The rear gun plays 6, 5, 4; the front gun 3, 2, 1; both end at 0.
    gunFrame = gunFrame == 4 ? 0 : gunFrame - 1;
    SetGunSprite(gunFrame, 0);
}

void Gethwick::SetGunSprite(int spriteFrame, int spriteRow) {
    // The zipline cells lie 9 to the right. Only the local copy is shifted, so gunFrame still
    // counts down as usual.
    if (attachedToZipline && actionState() == ActionState::Jumping) spriteFrame += 9;
    if (!gunSprite) return;
    gunSprite->SetLowerLeftPixel({static_cast<float>(spriteFrame * gunSpritePixelWidth),
                                  static_cast<float>((spriteRow + 1) * gunSpritePixelHeight)});
}

void Gethwick::SetGunPosition(float xOffset, float yOffset) {
    if (gunSprite) gunSprite->transform().SetLocalPosition({xOffset + 2.0f, yOffset, 0.0f});
}

// The bodies are empty as none of the four declares a remote call; one added later would get its
// AllowedRPC rule here, as Daskove's does.
KAVOX_REGISTER(Vintrell) {}
KAVOX_REGISTER(Wystrel) {}
KAVOX_REGISTER(Velkis) {}
KAVOX_REGISTER(Gethwick) {}
