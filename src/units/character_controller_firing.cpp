// The unit's weapon: the cadence that turns a held fire button into shots, the
// base shot that every peer makes from its own copy of the unit, the base
// special that only the owner throws over the network, the gun's recoil cells
// and the avatar's firing face.

#include <algorithm>

#include "effects/effects_controller.hpp"
#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "units/character_controller.hpp"

namespace {
// Seconds per step, about a thirtieth. The special throw and the recoil share it and so run at the
// same pace.
constexpr float kGunStep = 0.0334f;
}

// Taken from the mirrored x scale, not from the held keys, so it has an answer while no direction
// is pressed. A scale of zero counts as 1.
float TestMarvadiAnim::FacingSign() const {
    return transform().localScale().x < 0.0f ? -1.0f : 1.0f;
}

// Gives lo up to hi - 1 and needs hi greater than lo. For -20 and 20 a draw of 0.5 gives 0, and a
// draw of exactly 1 would give 20, which the min cuts to 19.
int TestMarvadiAnim::OwnRandomRange(int lo, int hi) {
    const int r = lo + static_cast<int>(static_cast<float>(hi - lo) * OwnRandomValue());
    return std::min(r, hi - 1);
}

void TestMarvadiAnim::RunFiring() {
    if (health < 1) return;
    // The delay also runs down while the button is up, so time spent not firing counts towards it.
    fireDelay -= t;
    if (!fire) return;
    StopRolling();
    if (fireDelay > 0.0f) return;
    // Grows only while fire is held and the delay is over. With a fireRate of 0.1, a counter of
    // 0.09 and a frame of 0.03 make 0.12: one shot, with 0.02 kept. A call makes at most one shot.
    fireCounter += t;
    if (fireCounter < fireRate) return;
    // The remainder carries over, so the cadence does not drift with the frame rate.
    fireCounter -= fireRate;
    UseFire();
    FireFlashAvatar();
    SetGestureAnimation(GestureElement::Gestures::None);
}

void TestMarvadiAnim::UseFire() {
    if (doingMelee) CancelMelee();
    if (Connect::IsOffline()) syncedDirection = static_cast<int>(FacingSign());
    float d = FacingSign();
    // A copy of someone else's unit shoots in the synced direction, which may differ from the way
    // its local transform faces.
    if (!IsMine() && Syncronize()) d = static_cast<float>(syncedDirection);
    // The muzzle lies 10 ahead and 8 up. At x 100 facing left, the shot starts at 90 with a speed
    // of -400.
    FireWeapon(x + 10.0f * d, y + 8.0f, 400.0f * d, static_cast<float>(OwnRandomRange(-20, 20)));
    PlayAttackSound();
}

void TestMarvadiAnim::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    // Starts the recoil at column 3; RunGun steps it back to 0 in about a tenth of a second.
    gunFrame = 3;
    SetGunSprite(3, 0);
    TriggerVekFireEvent();
    EffectsController::CreateMuzzleFlashEffect(x_, y_, -25.0f, 0.15f * xSpeed, 0.15f * ySpeed,
                                               &transform());
    SpawnPrimaryProjectile(projectile.get(), x_, y_, xSpeed, ySpeed);
}

Projectile* TestMarvadiAnim::SpawnPrimaryProjectile(Projectile* prefab, float x_, float y_,
                                                    float xSpeed, float ySpeed) {
    // Every peer makes this shot from its copy of the unit: the seed comes from
    // the unit's own stream, so the copies agree and the shared stream stays put.
    const int seed = OwnRandomRange(0, 10000);
    // The seed is drawn before this check, so a unit without a projectile advances its own random
    // stream just as far.
    if (!prefab) return nullptr;
    return ProjectileController::SpawnProjectileLocally(prefab->gameObject(), this, x_, y_, xSpeed,
                                                        ySpeed, playerNum(), 0.0f, seed);
}

// Each copy that runs this lowers its ammo, but only the owner spawns the grenade; if the copies
// did so too, there would be several. Without ammo or a grenade the gun simply comes back.
void TestMarvadiAnim::UseSpecial() {
    if (SpecialAmmo() > 0 && specialGrenade) {
        PlayThrowLightSound(0.4f);
        SetSpecialAmmo(SpecialAmmo() - 1);
        if (IsMine()) {
            TriggerVekSpecialEvent();
            const float d = FacingSign();
            const bool ducked = down && IsOnGround() && ducking;
            // A ducked throw starts lower and goes less far: facing left it leaves from x - 6, y +
            // 3 at speed (-30, 70).
            const float ox = ducked ? 6.0f : 8.0f, oy = ducked ? 3.0f : 8.0f;
            const float sx = ducked ? 30.0f * d : 200.0f * d, sy = ducked ? 70.0f : 150.0f;
            ProjectileController::SpawnGrenadeOverNetwork(*specialGrenade, this, x + ox * d, y + oy,
                                                          0.001f, 0.011f, sx, sy, playerNum(),
                                                          1.0f);
        }
    } else {
        ActivateGun();
    }
    pressSpecialFacingDirection = 0;
}

// Expects one call per animation frame, since a second call on frame 4 would throw again. Frame 4
// releases the grenade and frame 6 ends the move.
void TestMarvadiAnim::AnimateSpecial() {
    frameRate = kGunStep;
    DeactivateGun();
    if (frame() == 4) UseSpecial();
    if (frame() >= 6) {
        SetFrame(0);
        usingSpecial = usingPockettedSpecial = false;
        ActivateGun();
    }
}

void TestMarvadiAnim::RunGun() {
    // A wall drag pauses the recoil at its current frame.
    if (WallDrag() || gunFrame < 1) return;
    gunCounter += t;
    if (gunCounter <= kGunStep) return;
    --gunFrame;
    gunCounter -= kGunStep;
    SetGunSprite(gunFrame, 0);
}

void TestMarvadiAnim::SetGunSprite(int spriteFrame, int spriteRow) {
    const ActionState s = actionState();
    if (s == ActionState::Hanging || (attachedToZipline && s == ActionState::Jumping))
        spriteFrame += gunSpriteHangingFrame;
    if (!gunSprite) return;
    // The row is raised by one because the pixel position names the lower edge of the cell. With
    // 32-pixel cells, frame 3 of row 0 gives (96, 32).
    gunSprite->SetLowerLeftPixel({static_cast<float>(spriteFrame * gunSpritePixelWidth),
                                  static_cast<float>((spriteRow + 1) * gunSpritePixelHeight)});
}

void TestMarvadiAnim::SetGunPosition(float xOffset, float yOffset) {
    if (!gunSprite) return;
    gunSprite->transform().SetLocalPosition({xOffset, yOffset, -0.001f});
    gunSprite->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void TestMarvadiAnim::ActivateGun() {
    if (gunSprite) gunSprite->gameObject().SetActive(true);
}

void TestMarvadiAnim::DeactivateGun() {
    if (gunSprite) gunSprite->gameObject().SetActive(false);
}

void TestMarvadiAnim::FireFlashAvatar() {
    avatarGunFireTime = 0.04f;
}

void TestMarvadiAnim::RunAvatarFiring() {
    if (health < 1) return;
    if (avatarGunFireTime > 0.0f) avatarGunFireTime -= t;
    if (fire) {
        // Refilled for as long as fire is held, so the angry face stays for 0.1 seconds after
        // release.
        avatarAngryTime = 0.1f;
    } else if (avatarAngryTime > 0.0f) {
        avatarAngryTime -= t;
    }
}
