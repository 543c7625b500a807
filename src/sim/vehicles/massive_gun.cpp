/*
 * Drives a tank's turret gun through a pattern kept in patternCount: odd counts lob three shells,
 * even counts run a minigun burst, and a finished salvo sets fireDelay and steps the count.
 * RunFiring advances animation steps, and particular steps call FireWeapon, which raises fireIndex
 * through its reference. Grenades run on their own clocks after UseSpecial, so they can overlap
 * either salvo. Update handles the rest: the cut-in while the gun lives, the delayed hatch opening
 * and tank death, and the sag of dead barrels. The gun switches the captain on, and he reports
 * back through EndCutscene.
 */
#include "vehicles/massive_gun.hpp"

#include <algorithm>
#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/letter_box_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "players/player_queries.hpp"
#include "projectiles/projectile_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "vehicles/big_tank.hpp"
#include "vehicles/camophlage_holder.hpp"
#include "vehicles/tank.hpp"

KAVOX_REGISTER(MookCaptainCutscene) {}
KAVOX_REGISTER(TankMassiveGun) {
    // The captain's word that his taunt is over (and the hatch's animation's).
    t.Method("EndCutscene", &TankMassiveGun::EndCutscene);
    t.Method("CloseHatch", &TankMassiveGun::CloseHatch);
}

namespace {

constexpr float kPi = 3.14159265f;

// Gives null for an empty name or when there is no current engine, so callers check the result and
// spawn nothing.
engine::GameObject* TemplateNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->FindTemplate(name) : nullptr;
}

// The clamp keeps a long frame from overshooting: the dead barrels' 4.5 * t at t = 0.3 would be
// 1.35, but it lands exactly on b.
float Lerp(float a, float b, float f) {
    return a + (b - a) * std::clamp(f, 0.0f, 1.0f);
}

}  // namespace

// ---- the captain ----

void MookCaptainCutscene::OnEnable() {
    counter = 0.0f;
    taunted = false;
}

// With the default times he taunts at 2.2 seconds and leaves at 3.8. Switching himself off stops
// further updates, so the gun hears of the end once per showing.
void MookCaptainCutscene::Update() {
    counter += engine::Time::deltaTime();
    if (!taunted && counter >= riseTime) {
        taunted = true;
        SoundFeedback::Get().PlayNamedClipAt(tauntClip, 0.9f, transform().position());
    }
    if (counter < riseTime + tauntTime) return;
    gameObject().SetActive(false);
    if (hatchController) hatchController->EndCutscene();
}

// ---- the gun ----

TankMassiveGun::TankMassiveGun() {
    health = 60;
    projectileTemplate = "Heavy Shell";
    attackClip = "massive_gun_minigun";
}

// A gun without a tank counts as facing left, which keeps the aiming and rotation code usable on
// its own.
bool TankMassiveGun::FacesLeft() const {
    return !tank || tank->transform().localScale().x > 0.0f;
}

void TankMassiveGun::Start() {
    TankWeapon::Start();
    if (!miniGunSource) miniGunSource = &gameObject().AddComponent<engine::AudioSource>();
    if (engine::AudioSource* a = miniGunSource.get()) {
        a->SetVolume(0.45f);
        a->SetPitch(0.6f);
        a->SetLoop(false);
        a->SetRolloffMode(engine::AudioRolloffMode::Linear);
        a->SetMinDistance(150.0f);
        a->SetMaxDistance(420.0f);
        a->SetSpatialBlend(1.0f);
        a->SetDopplerLevel(0.1f);
        a->SetPlayOnAwake(false);
        a->Stop();
    }
    // He has to start switched off, because RunCutIn shows him by switching him on, and that is
    // what restarts his clock.
    if (mookCaptain) mookCaptain->gameObject().SetActive(false);
    height = 18.0f;
}

// Both countdowns run before the health check because tankDeathIn starts when the gun dies and
// must keep counting on a dead gun.
void TankMassiveGun::Update() {
    TankWeapon::Update();
    if (hatchOpenIn > 0.0f) {
        hatchOpenIn -= t;
        if (hatchOpenIn <= 0.0f && hatch) hatch->Open();
    }
    if (tankDeathIn > 0.0f) {
        tankDeathIn -= t;
        // The countdown expires on every peer that ran it, but only one that decides for the tank
        // ends it. A tank already dead by then is left alone.
        if (tankDeathIn <= 0.0f && tank && tank->health > 0 && tank->Decides()) tank->InvokeDeath();
    }
    if (health > 0) {
        RunCutIn();
        return;
    }
    // Dead: the barrels sag to their rest.
    targetAngle = FacesLeft() ? -kRestAngle : kRestAngle;
    minigunAngle = Lerp(minigunAngle, targetAngle, 4.5f * t);
    // Angles are radians from straight up, negative to the left, while the art is at 0 degrees
    // when level. A left-facing gun at rest has -2.136 radians, about -122.4 degrees, which gives
    // 122.4 - 90 = 32.4.
    SetMinigunAngle(-minigunAngle * 180.0f / kPi + (FacesLeft() ? -90.0f : 90.0f));
}

void TankMassiveGun::RunCutIn() {
    const bool alerted = tank && tank->enemyAI && tank->enemyAI->IsAlerted();
    if (!hasShownCaptain && alerted) {
        // The half second counts down only while the brain is alerted, so losing the alert pauses
        // it rather than restarting it.
        captainDelay -= t;
        if (captainDelay <= 0.0f) {
            // Counted down from the next Update on, this opens the hatch about 0.2 seconds before
            // the captain's default taunt at 2.2.
            hatchOpenIn = 2.0f;
            hasShownCaptain = true;
            if (mookCaptain) mookCaptain->gameObject().SetActive(true);
            if (camophlageHolder) camophlageHolder->Reveal(0.6f);
            LetterBoxFeedback::Get().ShowLetterBox(1.0f, 1.5f);
        }
    }
    const bool captainShows = mookCaptain && mookCaptain->gameObject().activeInHierarchy();
    if (!hasFinishedCutscene && !captainShows) {
        LetterBoxFeedback::Get().ClearLetterBox(0.5f);
        hasFinishedCutscene = true;
    }
}

void TankMassiveGun::EndCutscene() {
    if (hatch) hatch->Close();
    LetterBoxFeedback::Get().ClearLetterBox(0.5f);
    hasFinishedCutscene = true;
}

void TankMassiveGun::CloseHatch() {
    if (hatch) hatch->Close();
}

// Stores a snapshot of the position. Shells and minigun aim at this point, and it follows the
// player again only when this is called anew or while the tank turns.
void TankMassiveGun::SetTargetPlayerNum(int pN, engine::Vector3 TargetPosition) {
    targetPlayerNum = pN;
    targetPosition = TargetPosition;
}

// ---- the grenades ----

void TankMassiveGun::UseSpecial() {
    // wasSpecial is the state at the end of the last RunFiring, so only a fresh press restarts the
    // clocks and opens the hatch. Calls during a volley just keep special set.
    if (!wasSpecial) {
        specialCounter = 0.0f;
        if (hatch) hatch->Open();
        throwingGrenadesDelay = 0.6f;
    }
    special = true;
}

void TankMassiveGun::RunGrenades() {
    if (health <= 0 || !special) return;
    specialCounter += t;
    throwingGrenadesDelay -= t;
    if (throwingGrenadesDelay > 0.0f) return;
    if (specialCounter < 1.7f) {
        specialFireCounter += t;
        if (specialFireCounter > 0.0f) {
            specialFireCounter -= 0.3f;
            ThrowGrenade();
        }
    } else if (specialCounter > 2.3f) {
        special = false;
        if (hatch) hatch->Close();
    }
}

void TankMassiveGun::ThrowGrenade() {
    ++thrownGrenadeCount;
    SoundFeedback::Get().PlayNamedClipAt(special2Sounds, 0.66f, transform().position());
    // Both draws on every peer, so the vehicle's stream stays in step.
    const float rx = 2.0f * RandomValue() - 1.0f, ry = RandomValue();
    // The count and the sound above happen on every peer, but the grenade itself comes from the
    // owner alone.
    if (!OwnerDecides()) return;
    engine::GameObject* prefab = TemplateNamed(bigGrenade);
    if (!prefab) return;
    const engine::Vector3 at = hatch ? hatch->transform().position() : transform().position();
    ProjectileController::SpawnGrenadeOverNetwork(*prefab, this, at.x, at.y + 8.0f, 0.001f, 0.0f,
                                                  100.0f * rx, std::abs(ry) + 170.0f, -15, 1.0f);
}

// ---- firing ----

void TankMassiveGun::RunFiring() {
    fireDelay -= t;
    if (fire) {
        // Turning sends the minigun back to the start of its wind-up, but fireIndex is kept: a
        // burst interrupted after five double shots has ten left.
        if (health > 0 && tank && tank->actionState() == ActionState::Turning) {
            minigunFrame = 0;
            windUpCount = 0.0f;
            if (targetPlayerNum >= 0 && targetPlayerNum <= 4 &&
                PlayerQueries::PlayerIsAlive(targetPlayerNum))
                targetPosition = PlayerQueries::GetPlayerPos(targetPlayerNum);
        }
        if (health > 0 && tank && tank->CanFire() && fireDelay <= 0.0f) {
            fireCounter += t;
            // patternCount starts at 1, so the first salvo is shells.
            if (patternCount % 2 == 1) {
                // ChangeShellingFrame takes fireRate off fireCounter after each shell, so the next
                // shell's animation waits here until the counter climbs above zero again.
                if (fireCounter > 0.0f) {
                    shellFrameCounter += t;
                    // The third shell clears fire inside the loop, and the test on fire stops
                    // leftover time from starting a fourth.
                    while (shellFrameCounter > 0.04f && fire) {
                        shellFrameCounter -= 0.04f;
                        ChangeShellingFrame();
                    }
                }
            } else {
                // A slow frame can owe several steps. The count is fixed here, while each step
                // pays with the rate current at that moment, which the previous step may have
                // changed. A negative counter gives no steps.
                const int n = static_cast<int>(fireCounter / minigunFrameRate);
                for (int i = 0; i < n; ++i) {
                    fireCounter -= minigunFrameRate;
                    ChangeMinigunFrame();
                }
            }
        }
    }
    // Recorded after RunGrenades, wasSpecial below sees a volley that ended this frame, so the
    // next UseSpecial counts as a fresh press.
    wasFire = fire;
    RunGrenades();
    wasSpecial = special;
}

// One shell takes eight steps of 0.04 seconds, about 0.32 in all, and leaves the barrel on the
// fifth. Steps one to seven show cells 6 to 12, and the eighth returns to cell 0.
void TankMassiveGun::ChangeShellingFrame() {
    const int before = shellFrame;
    ++shellFrame;
    if (before == 4) FireWeapon(fireIndex);
    if (shellFrame < 8) {
        ShowCell(shellFrame + 5);
        return;
    }
    ShowCell(0);
    shellFrame = 0;
    fireCounter -= fireRate;
    // FireWeapon has already raised fireIndex, so 3 here means the third shell is out and its
    // animation has finished.
    if (fireIndex >= 3) {
        fire = false;
        fireIndex = 0;
        fireDelay = 0.4f;
        ++patternCount;
    }
}

// Every fourth step is a beat. Beats first wind up, then fire one double shot each until
// fireLimit, then wind down, and the fifth wind-down beat ends the burst and hands over to the
// shells. Without a target player the aiming is skipped and the barrels fire level.
void TankMassiveGun::ChangeMinigunFrame() {
    if (minigunFrame == 0) {
        minigunAngle = FacesLeft() ? -kPi / 2.0f : kPi / 2.0f;
        PlaySpin(miniGunWindUpSound);
    }
    ++minigunFrame;
    if (targetPlayerNum >= 0) {
        // An x of zero or less means no usable position. Returning here also holds back the beats,
        // so the burst does not advance until a position is set.
        if (targetPosition.x <= 0.0f) return;
        // The aim is taken from the target during the first four steps only. After that the burst
        // keeps its angle, so a player who moves during the wind-up can leave the line of fire.
        if (windUpCount < 1.0f) {
            const engine::Vector3 from =
                minigunForeground ? minigunForeground->position() : transform().position();
            targetAngle = std::atan2(targetPosition.x - from.x, targetPosition.y - from.y);
        }
        const float wanted = targetAngle;
        const bool left = FacesLeft();
        // The swing stops at the rest angle although the cone reaches further: a target at 130
        // degrees from straight up lies inside the 45 to 144 degree cone, but the barrels go no
        // lower than about 122.4.
        targetAngle = left ? std::clamp(wanted, -kRestAngle, -kConeNear)
                           : std::clamp(wanted, kConeNear, kRestAngle);
        const bool inCone = left ? (wanted >= -kConeFar && wanted <= -kConeNear)
                                 : (wanted >= kConeNear && wanted <= kConeFar);
        if (inCone) {
            if (minigunAngle - targetAngle > kPi) minigunAngle -= 2.0f * kPi;
            if (targetAngle - minigunAngle > kPi) minigunAngle += 2.0f * kPi;
            // Closes a fifth of the remaining gap per step, so the barrels turn faster as the
            // steps shorten.
            minigunAngle = Lerp(minigunAngle, targetAngle, 0.2f);
            SetMinigunAngle(-minigunAngle * 180.0f / kPi + (left ? -90.0f : 90.0f));
        }
    }
    if (minigunFrame % 4 == 0) {
        if (fireIndex < fireLimit) {
            windUpCount += 1.0f;
            // Steps shorten from 0.1 seconds to 0.02: the first beat gives 0.02 + 0.08 * 5 / 6,
            // about 0.087, the third 0.06 and the sixth 0.02, where the clamp holds it. The first
            // shot comes on the eighth beat, about 1.76 seconds in, and later ones every 0.08
            // seconds.
            minigunFrameRate = std::clamp(0.02f + 0.08f * (6.0f - windUpCount) / 6.0f, 0.02f, 0.1f);
            if (windUpCount > 7.0f) {
                StopSpin();
                FireWeapon(fireIndex);
                // fireIndex was raised by the call above, so this is true right after the last
                // double shot.
                if (fireIndex >= fireLimit) PlaySpin(miniGunWindDownSound);
            }
        } else {
            windDownCount += 1.0f;
            minigunFrameRate = std::clamp(0.02f + 0.05f * windDownCount / 3.0f, 0.02f, 0.07f);
        }
        if (windDownCount > 4.0f) {
            fire = false;
            fireIndex = 0;
            fireDelay = 0.1f;
            windUpCount = windDownCount = 0.0f;
            ++patternCount;
            minigunFrame = 0;
            minigunFrameRate = 0.1f;
        }
    }
    SetMiniGunFireFrame();
}

void TankMassiveGun::SetMiniGunFireFrame() {
    // Cells 10 to 13 show the barrels firing and 6 to 9 spinning. The last double shot already
    // drops them back to the spinning set.
    const bool firing = windUpCount > 7.0f && fireIndex < fireLimit;
    ShowBarrels(minigunFrame % 4 + (firing ? 10 : 6));
}

engine::Vector3 TankMassiveGun::ShotDirection() const {
    // The barrels' angle is measured from straight up, negative to the left.
    return {std::sin(minigunAngle), std::cos(minigunAngle), 0.0f};
}

// The muzzle lies 38 units from the barrel's pivot along the shot, then 4 up. Level to the left,
// that is 38 left and 4 above. A missing barrel uses the gun's own position.
engine::Vector3 TankMassiveGun::Muzzle(const engine::Transform* barrel) const {
    const engine::Vector3 pivot = barrel ? barrel->position() : transform().position();
    const engine::Vector3 d = ShotDirection();
    return {pivot.x + 38.0f * d.x, pivot.y + 38.0f * d.y + 4.0f, pivot.z};
}

// Fires one shell or one double shot, by the parity of patternCount, and raises the caller's
// index. Random numbers are drawn before any owner or template check, so those checks cannot
// change how many are used.
void TankMassiveGun::FireWeapon(int& index) {
    const int facing = FacingDirection();
    const float tx = tank ? tank->x : x, ty = tank ? tank->y : y;
    if (patternCount % 2 == 1) {
        const float r0 = RandomValue();
        // Only the player number is dropped. The stored position stays, so the remaining shells
        // still go to where the dead player was last aimed at.
        if (targetPlayerNum >= 0 && !PlayerQueries::PlayerIsAlive(targetPlayerNum))
            targetPlayerNum = -1;
        float a = 1.0f + 0.5f * r0;
        // Scales the throw with distance and height. A target 100 across and 60 above gives 0.2 +
        // 0.5 + 0.2 = 0.9, so the shell rises at 135 and flies forward at 135, give or take a
        // tenth. The floor of 0.5 keeps near or low targets from getting too weak a lob.
        if (targetPosition.x > 0.0f)
            a = std::max(0.5f, 0.2f + std::abs(targetPosition.x - tx) / 200.0f +
                                   (targetPosition.y - ty) / 300.0f);
        // Drawn on every peer, used by the owner.
        const float r = RandomValue();
        if (OwnerDecides()) {
            if (engine::GameObject* prefab = TemplateNamed(shellPrefab))
                ProjectileController::SpawnProjectileOverNetwork(
                    *prefab, this, x + facing * 19.0f, y + 36.0f,
                    a * facing * 150.0f * (0.9f + 0.2f * r), a * 150.0f, false, -1, false, true,
                    0.0f);
        }
        SoundFeedback::Get().PlayNamedClipAt(specialSounds, 0.77f, transform().position());
        ++shellsFired;
        ++shotsFired;
        ++index;
        return;
    }
    if (index >= fireLimit) return;
    ++index;
    const engine::Vector3 dir = ShotDirection();
    for (const engine::Transform* barrel : {minigunForeground.get(), minigunBackground.get()}) {
        // A point in the unit circle, from the vehicle's stream.
        const float ang = 2.0f * kPi * RandomValue(), rad = std::sqrt(RandomValue());
        const engine::Vector3 at = Muzzle(barrel);
        const std::string& name =
            barrel == minigunBackground.get() ? bigBulletBackground : bigBullet;
        // In network play the vehicle's owner alone makes the shot and tells the others.
        if (engine::GameObject* prefab = TemplateNamed(name))
            ProjectileController::SpawnVehicleShot(
                tank.get(), *prefab, this, at.x, at.y, 600.0f * dir.x + 20.0f * rad * std::cos(ang),
                600.0f * dir.y + 20.0f * rad * std::sin(ang), -1);
    }
    const engine::Vector3 front = Muzzle(minigunForeground.get());
    EffectFeedback::Get().MuzzleFlash(front.x, front.y, -5.0f, dir.x * 100.0f, dir.y * 100.0f,
                                      transform().parent());
    SoundFeedback::Get().PlayNamedClipAt(attackSounds, 0.66f, transform().position());
    ++minigunShotsFired;
    ++shotsFired;
}

// ---- looks ----

void TankMassiveGun::SetMinigunAngle(float degrees) {
    barrelAngleDegrees = degrees;
    // The barrels' art points left; on a tank flipped to face right the same
    // world angle reads mirrored.
    const float local = FacesLeft() ? degrees : -degrees;
    for (engine::Transform* b : {minigunForeground.get(), minigunBackground.get()})
        if (b) b->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, local));
}

// Moves both barrels to one column of their sheet and keeps each one's own row. Turn frames use
// the cell of their number, and 5 is the wreck.
void TankMassiveGun::ShowBarrels(int cell) {
    barrelCell = cell;
    for (engine::Transform* b : {minigunForeground.get(), minigunBackground.get()}) {
        if (!b) continue;
        if (auto* s = b->gameObject().GetComponent<engine::SpriteSM>())
            s->SetLowerLeftPixel(cell * s->pixelDimensions().x, s->lowerLeftPixel().y);
    }
}

// Wind-up and wind-down share one audio source, so starting one replaces the other.
void TankMassiveGun::PlaySpin(const std::string& clip) {
    engine::AudioSource* a = miniGunSource.get();
    if (!a) return;
    a->SetClip(EffectFeedback::Get().SoundClip(clip));
    a->Play();
}

void TankMassiveGun::StopSpin() {
    if (engine::AudioSource* a = miniGunSource.get(); a && a->isPlaying()) a->Stop();
}

void TankMassiveGun::SetSpriteTurn(int frame) {
    TankWeapon::SetSpriteTurn(frame);
    // The hatch shows only on frame 0, and is hidden on the other turn frames.
    if (hatch) hatch->gameObject().SetActive(frame == 0);
    // A dead gun keeps its wreck cell and its sagging angle, which the lines below would
    // overwrite.
    if (health <= 0) return;
    // Back at step 0, the next ChangeMinigunFrame sets the angle for the side the tank then faces
    // and plays the wind-up again.
    minigunFrame = 0;
    minigunAngle = -kPi / 2.0f;
    SetMinigunAngle(0.0f);
    ShowBarrels(frame);
}

void TankMassiveGun::SetDeathFrame() {
    TankWeapon::SetDeathFrame();
}

// ---- hits and death ----

void TankMassiveGun::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                            engine::Behaviour* damageSender, float hitX, float hitY) {
    // Checked before the hit lands, so the killing blow still counts and hits on the wreck do not.
    if (health > 0) TankBig::AddVektalityFor(damage, damageVektalityCount);
    TankWeapon::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
    // The tank's health is only lowered: after a hit that leaves the gun at 50, a tank at 80 drops
    // to 50 and one at 30 stays. A killing hit is left out, because the delayed death in Update
    // needs the tank's health to be above zero.
    if (health > 0 && tank && tank->health > health) tank->health = health;
}

void TankMassiveGun::Death(float xI_, float yI_, const DamageObject* damage) {
    // A repeated call on a dead gun stops here, so it cannot restart the tank's countdown.
    if (actionState() == ActionState::Dead && health <= 0) return;
    TankWeapon::Death(xI_, yI_, damage);
    ShowBarrels(5);
    if (hatch) hatch->gameObject().SetActive(false);
    targetAngle = FacesLeft() ? -kRestAngle : kRestAngle;
    StopSpin();
    if (tank && tank->health > 0) tankDeathIn = 1.0f;
}
