/*
 * Runs the weapons mounted on a walking mech: it finds their mech, moves their animation and makes
 * their shots, sounds and warnings. Update and RunFiring advance the frames while `fire` is set.
 * FireWeapon releases one shot and moves on the burst index it gets by reference; at the end of a
 * burst it clears `fire`, resets the index and puts a pause in `fireDelay`. Grenades and rockets
 * are made by the deciding peer alone, while the others still run the burst, its sounds and its
 * counters.
 */
#include "vehicles/mech_weapons.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "vehicles/mech.hpp"

KAVOX_REGISTER(MechWeapon) {}
KAVOX_REGISTER(MechChainGun) {}
KAVOX_REGISTER(MechGrenadeHole) {}
KAVOX_REGISTER(MechRocketBattery) {}

namespace {

// Gives null for an empty name or when no engine is current, so the result must be checked before
// spawning from it.
engine::GameObject* TemplateNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->FindTemplate(name) : nullptr;
}

}  // namespace

// ---- the base ----

void MechWeapon::Awake() {
    // The base runs first because the fallback below reads `tank`.
    TankWeapon::Awake();
    // The mech is the one on the weapon's parent (or the one the template named).
    if (!mech && transform().parent())
        mech = transform().parent()->gameObject().GetComponent<Mech>();
    // If the parent gave no mech, `tank` may still be one. For another kind of vehicle the cast
    // gives null, and `tank` then stays as it was.
    if (!mech) mech = dynamic_cast<Mech*>(tank.get());
    if (mech) tank = mech.get();
}

// ---- the chain gun ----

MechChainGun::MechChainGun() {
    health = 30;
    projectileTemplate = "Bullet Mook";
    attackClip = "mech_chaingun";
}

void MechChainGun::Awake() {
    MechWeapon::Awake();
    // ShowRowCell and SetDeathFrame step down the sheet by this height; without a sprite the
    // default of 32 stays.
    if (sprite) spritePixelHeight = static_cast<int>(sprite->pixelDimensions().y);
}

void MechChainGun::Start() {
    MechWeapon::Start();
    // Set after the base Start, so these sizes stand whatever it assigned.
    width = 17.0f;
    height = 12.0f;
}

void MechChainGun::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                          engine::Behaviour* damageSender, float hitX, float hitY) {
    // The mech's own crushing never hurts its guns.
    if (damageType == DamageType::Crush) return;
    MechWeapon::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

// Rows count from 1 and the recorded cell runs on across them: row 1 gives 0 to 7 and row 2 gives
// 8 to 15, so row 2, cell 3 is recorded as 11.
void MechChainGun::ShowRowCell(int row, int cell) {
    cellShown_ = cell + 8 * (row - 1);
    if (sprite)
        sprite->SetLowerLeftPixel(static_cast<float>(cell * spritePixelWidth),
                                  static_cast<float>(row * spritePixelHeight));
}

void MechChainGun::SetDeathFrame() {
    // The barrel cells are recorded as 0 and up, so -1 cannot be mistaken for one of them.
    cellShown_ = -1;
    if (sprite) sprite->SetLowerLeftPixel(0.0f, static_cast<float>(3 * spritePixelHeight));
}

// `windUpRate` is the time between barrel frames, so a smaller value spins faster. `chainGunFrame`
// decides the phase: below 40 the barrel winds up, from 40 on it shoots. An order that returns
// during the spin-down keeps the frame count, so at 40 or more the gun shoots again without a new
// wind-up or warnings.
void MechChainGun::RunFiring() {
    if (health < 1) return;
    if (fire) {
        // The faster the barrel already turns, the less it gains: at 1.0 with t = 0.02 the rate
        // drops by 0.006 + 0.02 to 0.974. The floor of 0.025 keeps the rate above zero.
        windUpRate = std::clamp(windUpRate - (0.3f * t + windUpRate * t), 0.025f, 1.0f);
        frameCounter += t;
        if (chainGunFrame < 40) {
            if (frameCounter > windUpRate) {
                // Taking off the rate instead of zeroing the counter carries the surplus time
                // over; at most one barrel frame passes per call.
                frameCounter -= windUpRate;
                ++chainGunFrame;
                ShowRowCell(1, chainGunFrame % 8);
                // The barrel at full speed: the first shot.
                if (chainGunFrame == 40) FireWeapon(fireIndex);
                // True at frames 1, 9, 17, 25 and 33, so a full wind-up gives five warnings, the
                // last of them seven frames before the first shot.
                if (chainGunFrame % 8 == 1) {
                    warningFrames.push_back(chainGunFrame);
                    EffectFeedback::Get().RedWarningDiamondHuge(
                        x + static_cast<float>(FacingDirection()) * fireXOffset, y + 11.0f,
                        &transform());
                }
            }
        } else if (frameCounter > windUpRate) {
            frameCounter -= windUpRate;
            ++chainGunFrame;
            ShowRowCell(2, chainGunFrame % 8);
            // With the first shot at frame 40, the next come at 44, 48 and so on; a burst of
            // twenty begun at index 0 ends at frame 116.
            if (chainGunFrame % 4 == 0) FireWeapon(fireIndex);
        }
    } else if (windUpRate < 1.0f) {
        windUpRate = std::clamp(windUpRate + 0.3f * t + 0.5f * windUpRate * t, 0.0334f, 1.2f);
        frameCounter += t;
        if (frameCounter > windUpRate) {
            frameCounter -= windUpRate;
            ++chainGunFrame;
            ShowRowCell(1, chainGunFrame % 8);
        }
        // Only a barrel that has run down to a rate of 1.0 goes back to frame 0. From then on this
        // branch is skipped, and the next order needs the whole wind-up.
        if (windUpRate >= 1.0f) chainGunFrame = 0;
    }
    wasFire = fire;
}

// `index` is the caller's `fireIndex`, so the reset here starts the next burst at zero. The shot
// that reaches the limit is still fired after `fire` is cleared.
void MechChainGun::FireWeapon(int& index) {
    ++index;
    if (index >= chainGunFireLimit) {
        fire = false;
        fireDelay = 0.1f;
        index = 0;
    }
    shotFrames.push_back(chainGunFrame);
    ++shotsFired;
    // Every peer draws the spread from the mech's stream; in network play the
    // mech's owner alone makes the shot and tells the others.
    const int facing = FacingDirection();
    // Drawn before the template lookup, so a missing template does not shift the random stream. It
    // sets the vertical speed: 0 gives -15, 0.5 gives 0 and 1 gives 15.
    const float r = RandomValue();
    if (engine::GameObject* prefab = ShotPrefab())
        ProjectileController::SpawnVehicleShot(
            tank.get(), *prefab, this, x + static_cast<float>(facing) * fireXOffset, y + 11.0f,
            static_cast<float>(facing) * 450.0f, 30.0f * r - 15.0f, -1);
    SoundFeedback::Get().PlayNamedClipAt(attackClip, 0.66f, transform().position());
}

// ---- the grenade hole ----

MechGrenadeHole::MechGrenadeHole() {
    health = 30;
    attackClip = "mech_hatch_throw";
}

void MechGrenadeHole::Awake() {
    MechWeapon::Awake();
    if (sprite) spritePixelHeight = static_cast<int>(sprite->pixelDimensions().y);
    width = 9.0f;
    height = 4.0f;
    SetInvulnerable(true);
}

// The door moves one cell per 0.045 s towards 4 (open) or 0 (shut). Opening takes about 0.18 s,
// well within the 0.6 s that Fire sets before the first throw. With no health left the frame still
// moves but is not drawn, so the death picture stays.
void MechGrenadeHole::Update() {
    MechWeapon::Update();
    frameCounter += t;
    if (frameCounter > 0.045f) {
        frameCounter -= 0.045f;
        const int target = fire ? 4 : 0;
        if (holeFrame != target) {
            holeFrame += holeFrame < target ? 1 : -1;
            if (health > 0) ShowCell(holeFrame);
        }
    }
}

// While `wasFire` is set, a further call only keeps `fire` on; otherwise a held order would keep
// restarting the 0.6 s wait.
void MechGrenadeHole::Fire() {
    if (!wasFire) {
        fireCounter = 0.0f;
        fireDelay = 0.6f;
        SoundFeedback::Get().PlayNamedClipAt("mech_hatch_open", 0.66f, transform().position());
    }
    fire = true;
}

void MechGrenadeHole::FireWeapon(int& index) {
    ++index;
    // The fifth grenade ends the burst and sets the index to 0 before the side is chosen below. It
    // therefore counts as even, and the five go left, right, left, right, right.
    if (index > 4) {
        fire = false;
        fireDelay = 2.0f;
        index = 0;
    }
    ++shotsFired;
    SoundFeedback::Get().PlayNamedClipAt(attackClip, 0.66f, transform().position());
    // A point in the unit circle from the mech's stream (drawn on every peer
    // alike); its side is forced by the count: odd left, even right.
    float rx = 0.0f, ry = 0.0f;
    // Points outside the circle are drawn again; after sixteen tries the last point is used as it
    // is, so the loop is bounded.
    for (int tries = 0; tries < 16; ++tries) {
        rx = 2.0f * RandomValue() - 1.0f;
        ry = 2.0f * RandomValue() - 1.0f;
        if (rx * rx + ry * ry <= 1.0f) break;
    }
    float s = rx;
    // Only a point on the wrong side is mirrored, and then to at least 0.3: for index 1, 0.1
    // becomes -0.3, a sideways speed of -30, while -0.1 stays and gives -10.
    if (index % 2 == 1 && s > 0.0f) s = std::clamp(-s, -1.0f, -0.3f);
    if (index % 2 == 0 && s < 0.0f) s = std::clamp(-s, 0.3f, 1.0f);
    throwSides.push_back(s < 0.0f ? -1 : 1);
    // Must come after the draws: a peer that left earlier would use fewer random numbers and fall
    // out of step.
    if (!OwnerDecides()) return;
    if (engine::GameObject* prefab = TemplateNamed(bigGrenade))
        ProjectileController::SpawnGrenadeOverNetwork(*prefab, this, x, y + 8.0f, 0.001f, 0.0f,
                                                      100.0f * s, std::fabs(ry) + 170.0f, -15,
                                                      1.0f);
}

// ---- the rocket battery ----

MechRocketBattery::MechRocketBattery() {
    health = 60;
    // Homing rockets, each told the hero the mech has chosen.
    projectileTemplate = projectile_templates::kRocketSeeking;
    attackClip = "mech_rocket";
}

void MechRocketBattery::Awake() {
    MechWeapon::Awake();
    fireDelay = 1.1f;
    SetInvulnerable(true);
    // Both flaps are drawn from this one starting cell, 32 pixels further along the sheet for each
    // flap frame, so frame 3 lies 96 pixels on.
    if (flap1) flapCell_ = flap1->lowerLeftPixel();
}

void MechRocketBattery::Update() {
    MechWeapon::Update();
    HoleUpForTheTurn(rocketHoles, hidingHoles);
    flapCounter += t;
    // Five steps of 0.0667 s open the flaps in about a third of a second, inside the 1.1 s wait
    // before the first rocket.
    if (flapCounter > 0.0667f) {
        flapCounter -= 0.0667f;
        const int target = fire ? 5 : 0;
        if (flapFrame != target) flapFrame += flapFrame < target ? 1 : -1;
        for (engine::SpriteSM* flap : {flap1.get(), flap2.get()})
            if (flap)
                flap->SetLowerLeftPixel(flapCell_.x + 32.0f * static_cast<float>(flapFrame),
                                        flapCell_.y);
    }
}

void MechRocketBattery::RunFiring() {
    // The flaps open before the first rocket of a burst.
    if (fire && !wasFire) fireDelay = 1.1f;
    MechWeapon::RunFiring();
}

// `index` names the hole to fire from. An empty hole entry still sends a rocket, from the
// battery's own position; with no holes at all the burst ends at once.
void MechRocketBattery::FireWeapon(int& index) {
    const int holes = static_cast<int>(rocketHoles.size());
    if (index < holes) {
        TankRocketHole* hole = rocketHoles[static_cast<std::size_t>(index)].get();
        const float f = static_cast<float>(FacingDirection());
        const engine::Vector3 at = hole ? hole->transform().position() : transform().position();
        if (hole) hole->Fire();
        ++shotsFired;
        if (OwnerDecides()) {
            if (engine::GameObject* prefab = ShotPrefab()) {
                Projectile* rocket = ProjectileController::SpawnProjectileOverNetwork(
                    *prefab, this, at.x + f * 5.0f, at.y + 1.0f, f * 90.0f, 0.0f, false, -1, false,
                    true, 0.0f);
                if (rocket) ++rocketsMade;
                // Without a chosen hero the rocket gets no Target call. With one, all peers get
                // the same hero and a point 800 ahead of the rocket.
                if (rocket && targetPlayerNum >= 0) {
                    ++rocketsTargeted;
                    Networking::RPC(PID::TargetAll(), RpcSignature(*rocket, "Target"), true,
                                    rocket->x + f * 800.0f, rocket->y, targetPlayerNum);
                }
            }
        }
        SoundFeedback::Get().PlayNamedClipAt(attackClip, 0.66f, at);
    }
    ++index;
    if (index >= holes) {
        fire = false;
        fireIndex = 0;
        fireDelay = 1.1f;
        // The counter has to climb from -0.3 past 0.0667, so the flaps stay open for about 0.37 s
        // after the last rocket.
        flapCounter = -0.3f;
    }
}
