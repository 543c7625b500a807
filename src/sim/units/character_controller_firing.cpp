// The unit's weapon: the cadence that turns a held fire button into shots, the
// base shot (every peer makes it from its own copy of the unit, but a player's
// hero's in network play only its owner, who tells the others), the base
// special that only the owner throws over the network, the gun's recoil cells
// and the avatar's firing face.

#include <algorithm>

#include "engine/engine.hpp"
#include "feedback/effect_feedback.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "units/character_controller.hpp"

namespace {
// Times the unit's shots and recoil with counters moved by t, and carries caught grenades from
// hand to throw. RunFiring decides when a shot is due, UseFire picks its side and start point, and
// FireWeapon restarts the recoil that RunGun winds down and asks for the projectile. A caught
// grenade goes another way: ThrowBackGrenade parents it to the unit, AnimateThrowingHeldObject
// places it frame by frame, and ReleaseHeldObject works out one set of numbers that is used here
// and, from the owner, sent to the other peers.
constexpr float kGunStep = 0.0334f;
}

// Only -1 or 1 comes back, so callers multiply offsets and speeds by it; a scale of exactly zero
// counts as facing right.
float TestMarvadiAnim::FacingSign() const {
    return transform().localScale().x < 0.0f ? -1.0f : 1.0f;
}

// The top is excluded: for -20 and 20 a draw of 0.5 gives -20 + 20 = 0, and the min holds a draw
// of exactly 1.0 at 19.
int TestMarvadiAnim::OwnRandomRange(int lo, int hi) {
    const int r = lo + static_cast<int>(static_cast<float>(hi - lo) * OwnRandomValue());
    return std::min(r, hi - 1);
}

void TestMarvadiAnim::RunFiring() {
    if (health < 1) return;
    // Runs down with the button up as well, so time spent not firing counts towards the delay.
    fireDelay -= t;
    if (!fire) return;
    // Holding fire ends a roll even while the delay still blocks the shot.
    StopRolling();
    if (fireDelay > 0.0f) return;
    // Grows only while fire is held, and at most one shot leaves per call. With a fireRate of 0.1
    // and t of 0.04 the third call reaches 0.12, fires and keeps 0.02.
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
    // A synced copy shoots to the side its owner reported, not the side its own sprite happens to
    // face.
    if (!IsMine() && Syncronize()) d = static_cast<float>(syncedDirection);
    // Facing left at x = 100, the shot starts at 90 with a speed of -400. The vertical spread is
    // drawn from the unit's own stream before the seed is, so this order must be the same on every
    // peer.
    FireWeapon(x + 10.0f * d, y + 8.0f, 400.0f * d, static_cast<float>(OwnRandomRange(-20, 20)));
    PlayAttackSound();
}

void TestMarvadiAnim::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    gunFrame = 3;
    SetGunSprite(3, 0);
    TriggerVekFireEvent();
    EffectFeedback::Get().MuzzleFlash(x_, y_, -25.0f, 0.15f * xSpeed, 0.15f * ySpeed, &transform());
    SpawnPrimaryProjectile(projectile.get(), x_, y_, xSpeed, ySpeed);
}

Projectile* TestMarvadiAnim::SpawnPrimaryProjectile(Projectile* prefab, float x_, float y_,
                                                    float xSpeed, float ySpeed) {
    // Every peer draws the seed from its copy of the unit's own stream, so the
    // copies agree and the shared stream stays put; a player's hero's shot in
    // network play is then made by its owner alone (ProjectileController).
    const int seed = OwnRandomRange(0, 10000);
    // Tested after the draw, so a unit without a projectile still moves its stream on by one.
    if (!prefab) return nullptr;
    return ProjectileController::SpawnProjectileLocally(prefab->gameObject(), this, x_, y_, xSpeed,
                                                        ySpeed, playerNum(), 0.0f, seed);
}

void TestMarvadiAnim::UseSpecial() {
    if (SpecialAmmo() > 0 && specialGrenade) {
        PlayThrowLightSound(0.4f);
        // Each copy that runs this spends the ammo and plays the sound; the grenade and the event
        // are left to the owner, so one throw makes one grenade.
        SetSpecialAmmo(SpecialAmmo() - 1);
        if (IsMine()) {
            TriggerVekSpecialEvent();
            const float d = FacingSign();
            const bool ducked = down && IsOnGround() && ducking;
            const float ox = ducked ? 6.0f : 8.0f, oy = ducked ? 3.0f : 8.0f;
            const float sx = ducked ? 30.0f * d : 200.0f * d, sy = ducked ? 70.0f : 150.0f;
            ProjectileController::SpawnGrenadeOverNetwork(*specialGrenade, this, x + ox * d, y + oy,
                                                          0.001f, 0.011f, sx, sy, playerNum(),
                                                          1.0f);
        }
    } else {
        HeroController::FlashSpecialAmmo(playerNum());
        ActivateGun();
    }
    // PressSpecial stored the side; it is forgotten whether or not anything was thrown.
    pressSpecialFacingDirection = 0;
}

void TestMarvadiAnim::RunGun() {
    // Dragging on a wall freezes the recoil where it is, and frame 0 is the rest cell.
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
    // The cell is named by its lower edge, hence the row plus one: frame 3 of row 0 with 32-pixel
    // cells gives (96, 32).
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
        // Set again on each frame of a hold, so the angry face outlasts the button by 0.1.
        avatarAngryTime = 0.1f;
    } else if (avatarAngryTime > 0.0f) {
        avatarAngryTime -= t;
    }
}

// ---- catching and throwing back ----

void TestMarvadiAnim::ThrowBackGrenade(Grenade* grenade) {
    if (!grenade) return;
    heldGrenade = grenade;
    grenade->SetEnabled(false);
    grenade->transform().SetParent(&transform());
    grenade->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // An enemy's grenade thrown back by a player.
    if (grenade->playerNum == -1 && playerNum() >= 0 && playerNum() <= 4)
        grenade->GiveVektatoAchievementOnKill();
    throwingHeldObject = true;
    SetFrame(0);
    counter = 0.0f;
    // Poses the first frame at once, so the grenade is in the hand without waiting for the next
    // animation step.
    AnimateThrowingHeldObject();
}

void TestMarvadiAnim::AnimateThrowingHeldObject() {
    DeactivateGun();
    SetSpriteOffset(0.0f, 0.0f);
    frameRate = 0.0334f;
    if (useNewThrowingFrames)
        SetCell(17 + std::clamp(frame(), 0, 7), 5);
    else
        SetCell(17 + std::clamp(frame(), 0, 5), 1);
    switch (frame()) {
        case 0:
            SetHeldObjectPos(-8.0f, 17.0f);
            break;
        case 1:
            SetHeldObjectPos(6.0f, 19.0f);
            break;
        case 2:
            SetHeldObjectPos(6.0f, 19.0f);
            // The grenade leaves here, but throwingHeldObject stays set until the next frame's
            // default case ends the throw and brings the gun back.
            ReleaseHeldObject(true);
            break;
        default:
            throwingHeldObject = false;
            ActivateGun();
            break;
    }
}

void TestMarvadiAnim::SetHeldObjectPos(float xOffset, float yOffset) {
    if (heldGrenade) heldGrenade->transform().SetLocalPosition({xOffset, yOffset, -1.0f});
}

void TestMarvadiAnim::ReleaseHeldObject(bool thrown) {
    Grenade* g = heldGrenade.get();
    if (!g) return;
    // Heavier grenades fly slower: standing and facing right, a weight of 2 gives 125 across and
    // 20 + 110 = 130 up.
    const float w = g->weight, d = FacingSign();
    float XI = 0.0f, YI = 0.0f;
    if (!thrown) {
        XI = -2.0f * xI / w;
        YI = 80.0f;
    } else if (down && IsOnGround() && ducking) {
        g->transform().SetPosition({x + 7.0f * d, y + 4.0f, 0.0f});
        XI = 90.0f * d / w;
        YI = 10.0f / w + 30.0f;
    } else {
        XI = 250.0f * d / w;
        YI = 40.0f / w + 110.0f;
    }
    // Read after the ducked branch has moved the grenade, so the other peers start it from the
    // same spot.
    const engine::Vector3 at = g->transform().position();
    if (IsMine())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "ReleaseGrenadeRPC"), false, g, XI,
                        YI, at.x, at.y);
    ReleaseGrenadeRPC(g, XI, YI, at.x, at.y);
}

void TestMarvadiAnim::ReleaseGrenadeRPC(Grenade* grenadeToRelease, float XI, float YI, float X,
                                        float Y) {
    // A grenade still held here, its throw over, goes with the owner's word.
    if (heldGrenade && !throwingHeldObject && heldGrenade.get() != grenadeToRelease)
        ThrowGrenade(heldGrenade.get(), XI, YI, X, Y);
    ThrowGrenade(grenadeToRelease, XI, YI, X, Y);
    // Emptied last, because the test above still needs it, and emptied even when the grenade
    // passed in is null.
    heldGrenade = {};
}

void TestMarvadiAnim::ThrowGrenade(Grenade* grenadeToThrow, float XI, float YI, float X, float Y) {
    if (grenadeToThrow) grenadeToThrow->ThrowGrenade(XI, YI, X, Y, playerNum());
}
