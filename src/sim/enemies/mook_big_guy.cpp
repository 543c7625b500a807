/*
 * Runs a heavy soldier by layering hit reactions, gun and animation over Mook. Damage lets the
 * base settle health first, then sets flinch or stumble counters, which AnimateActualIdleFrames
 * turns into cells and ChangeFrame counts down; a stumble also holds back RunFiring. UseFire goes
 * through FireFrom to the virtual FireWeapon, so a subclass can change the shot and keep the
 * aiming. A beheading leaves him one point of health and a countdown, which Update runs until it
 * kills him. Draws that affect play come from his own random stream, so their number and order
 * must stay the same on every peer.
 */
#include "enemies/mook_big_guy.hpp"

#include <algorithm>
#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "core/random/effects_random.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/shrapnel.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(MookBigGuy) {}
KAVOX_ENEMY(MookBigGuy, "Jungle Big Mook", "Jungle", &ThemeHolder::mookBigGuy,
            {"soldier_big", "idle"}, enemy_templates::DressBigGuy);

namespace {
// Seconds per gun frame: the three steps from frame 3 down to 0 take about 0.1 s.
constexpr float kGunStep = 0.0334f;
}  // namespace

MookBigGuy::MookBigGuy() {
    fallingBabyScreamTime = 0.2f;
    canShowHurt = true;
}

// The sizes are set after the base has run, so these values are the ones that stay.
void MookBigGuy::Awake() {
    Mook::Awake();
    standingHeadHeight = 26.0f;
    height = 12.5f;
    headHeight = 26.0f;
}

void MookBigGuy::Start() {
    Mook::Start();
    // Gives 0.175 for a draw of 0.5. The draw moves his own stream, so removing it would shift the
    // later draws.
    zOffset = (OwnRandomValue() + 3.0f) * 0.05f;
}

// ---- hits ----

void MookBigGuy::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                        engine::Behaviour* damageSender, float hitX, float hitY) {
    // The bonus is added before the base step, so it also counts in the flinch test below: a
    // silenced shot of 6 becomes 10 and makes him stumble.
    if (damageType == DamageType::SilencedBullet && health > 6) damage += 4;
    Mook::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
    // Health here is what the base step left. A dead, falling or blasted body shows no flinch and
    // does not turn.
    if (health <= 0 || std::abs(yI) >= 12.0f || std::abs(xIBlast) >= 25.0f) return;
    const bool hurts = damageType == DamageType::Bullet || damageType == DamageType::Explosion ||
                       damageType == DamageType::Blade;
    if (canShowHurt && hurts) {
        // A flinch needs both a small hit and more than half health; otherwise he stumbles and
        // cannot fire for 0.15 s. With maxHealth 25 the half is 12, so a hit of 5 that leaves 13
        // is a flinch and one that leaves 12 is a stumble.
        if (damage <= 9 && health > maxHealth / 2) {
            hurtFrames = 4;
        } else {
            hurtStumbleFrames = 4;
            hurtStumbleFireDelay = 0.15f;
            hurtFrames = 0;
        }
        counter = 0.0f;
        ChangeFrame();
    }
    // The tiny speed against the push gives CheckFacingDirection a direction to turn to without
    // really moving him: a hit pushing right sets -0.01, so he faces left, towards the shot.
    if (actionState() == ActionState::Idle && std::abs(xI) < 12.0f) {
        if (xI_ > 0.0f)
            xI = -0.01f;
        else if (xI_ < 0.0f)
            xI = 0.01f;
        CheckFacingDirection();
        // At half health or less the hit also shoves him back at 30 or more; max and min keep a
        // stronger shove that is already running.
        if (health <= maxHealth / 2) {
            if (xI_ > 0.0f)
                xIBlast = std::max(xIBlast, 30.0f);
            else if (xI_ < 0.0f)
                xIBlast = std::min(xIBlast, -30.0f);
        }
    }
}

// Sorts a head hit into three results: ordinary damage when the head is already gone, triple
// damage when the plain hit would not kill, and a beheading when it would and the type allows it.
void MookBigGuy::HeadShot(int damage, DamageType type, float xI_, float yI_, int direction,
                          float xHit, float yHit, engine::Behaviour* sender) {
    if (decapitated) return Damage(damage, type, xI_, yI_, direction, sender, xHit, yHit);
    // The test uses the damage before tripling: with health 20, a hit of 8 deals 24 to the body
    // and kills him without a beheading.
    if (damage < health) return Damage(damage * 3, type, xI_, yI_, direction, sender, xHit, yHit);
    const bool beheads = type == DamageType::Bullet || type == DamageType::Normal ||
                         type == DamageType::Melee || type == DamageType::Knifed ||
                         type == DamageType::SilencedBullet || type == DamageType::Blade;
    if (!beheads || health < 1)
        return Mook::HeadShot(damage, type, xI_, yI_, direction, xHit, yHit, sender);
    assasinated = disemboweled = false;
    decapitated = true;
    canBeAssasinated = false;
    // One point keeps him alive, so that he can run headless until RunHeadlessCountdown ends it.
    health = 1;
    ShowBeheading(10, xI_, yI_, direction, decapitatedMaterial, 0.25f);
    // Every peer draws alike from the soldier's own stream.
    const float r = OwnRandomValue();
    // A draw of 0.5 lets him run for 0.5 s. A draw of exactly 0 kills him on the spot.
    if (r > 0.0f) {
        Panic(OwnRandomValue() < 0.5f ? -1 : 1, 2.5f, false);
        decapitationCounter = 0.3f + 0.4f * r;
    } else {
        Damage(health, type, xI_, yI_, direction, sender, xHit, yHit);
    }
    TryAssignHeroThatKilledMe(sender);
}

void MookBigGuy::Knock(DamageType, float xI_, float yI_, bool) {
    // A big guy never tumbles.
    xI = std::clamp(xI + xI_ / 20.0f, -200.0f, 200.0f);
    // Half the push goes into the blast speed, but the cap of 10 is soon reached: a push of 200
    // adds 10 to xI and would add 100 here. The cap also cuts down the shove of 30 that Damage can
    // give.
    xIBlast = std::clamp(xIBlast + xI_ * 0.5f, -10.0f, 10.0f);
    yI = std::clamp(yI + yI_ / 5.0f, -20000.0f, 300.0f);
}

// Landing speeds are negative, so lower means harder: -300 stuns, -400 costs 30 and -600 costs 55.
// At -250 or gentler he only gets his resting gun frame.
void MookBigGuy::FallDamage(float landingYI) {
    SetGunSprite(0, 0);
    if (landingYI < -350.0f) {
        MapUnitHits::KnockAndDamageUnit(MapController::Instance(), this,
                                        landingYI < -550.0f ? 55 : 30, DamageType::Bullet, -1.0f,
                                        450.0f, 0, false);
    } else if (landingYI < -250.0f) {
        Stun(0.7f);
    }
}

void MookBigGuy::OpenParachute() {
    Mook::OpenParachute();
    // He turns to face the middle of the picture (his owner's: the brain's
    // facing is the owner's to choose).
    if (enemyAI && IsMine() && std::isfinite(screenMinX) && std::isfinite(screenMaxX))
        enemyAI->ForceFacingDirection(x > 0.5f * (screenMinX + screenMaxX) ? -1 : 1);
}

// ---- the frame ----

void MookBigGuy::Update() {
    Mook::Update();
    hurtStumbleFireDelay -= t;
    if (Map::State().isEditing || health <= 0) return;
    if (IsOnGround()) {
        fallingTime = 0.0f;
    } else if (yI <= 0.0f) {
        // The scream plays on the one frame where the falling time crosses the limit. If he is
        // within 16 of the ground on that frame, it is skipped for the rest of the fall; rising
        // neither adds to the time nor clears it.
        const bool wasBelow = fallingTime < fallingBabyScreamTime;
        fallingTime += t;
        if (wasBelow && fallingTime >= fallingBabyScreamTime && y > groundHeight + 16.0f)
            PlayFallSound(0.3f);
    }
    RunHeadlessCountdown(1);
}

// ---- the gun ----

void MookBigGuy::UseFire() {
    FireFrom(17.0f, 9.0f, 400.0f);
}

// Mirrors the muzzle offset and the speed by his facing, and draws the vertical speed from his own
// stream. FireWeapon is virtual, so the elite's cannon is reached from here too.
void MookBigGuy::FireFrom(float muzzleX, float muzzleY, float shotSpeed) {
    // No test against this peer's own camera: see Mook::UseFire.
    const float facing = FacingSign();
    const float s = static_cast<float>(OwnRandomRange(-15, 30));
    FireWeapon(x + muzzleX * facing, y + muzzleY, shotSpeed * facing, s);
    PlayAttackSound();
    Map::DisturbWildLife(x, y, 40.0f, playerNum());
}

void MookBigGuy::ShowFiringGun() {
    // Restarts the firing frames only when they have nearly run out, so rapid shots do not freeze
    // the gun on frame 3.
    if (gunFrame <= 1) gunFrame = 3;
    SetGunSprite(gunFrame, 0);
}

void MookBigGuy::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    ShowFiringGun();
    const float facing = FacingSign();
    EffectFeedback::Get().MuzzleFlash(x_, y_, -25.0f, 0.01f * xSpeed, 0.01f * ySpeed, &transform());
    EffectFeedback::Get().Shrapnel(bulletShell.get(), x - 6.0f * facing, y, 1.0f, 30.0f, 1.0f,
                                   -55.0f * facing, 130.0f);
    SpawnPrimaryProjectile(projectile.get(), x_, y_, xSpeed, ySpeed);
}

// Steps the gun back to rest after a shot. A wall drag or a jump freezes the count, because those
// states draw the gun themselves.
void MookBigGuy::RunGun() {
    if (WallDrag() || actionState() == ActionState::Jumping || gunFrame <= 0) return;
    gunStepCounter_ += t;
    if (gunStepCounter_ > kGunStep) {
        // Subtracting the step keeps the remainder, so the pace does not drift with the frame
        // time.
        gunStepCounter_ -= kGunStep;
        --gunFrame;
        SetGunSprite(gunFrame, 0);
    }
}

void MookBigGuy::RunFiring() {
    if (hurtStumbleFireDelay <= 0.0f) Mook::RunFiring();
}

// ---- frames ----

void MookBigGuy::ChangeFrame() {
    // Flinch and stumble are drawn only while he stands idle, so leaving that state drops them.
    // The counts fall after the drawing, so the first picture still sees the full 4.
    if (actionState() != ActionState::Idle) hurtFrames = hurtStumbleFrames = 0;
    Mook::ChangeFrame();
    if (hurtFrames > 0) --hurtFrames;
    if (hurtStumbleFrames > 0) --hurtStumbleFrames;
}

void MookBigGuy::AnimateRunning() {
    if (decapitated) return AnimateDecapitated();
    if (burnTime > 0.0f || IsBlind()) {
        DeactivateGun();
        frameRate = 0.044455f;
        // The double remainder keeps the column between 13 and 16 even for a negative frame: -1
        // gives 3.
        SetCell(13 + ((frame() % 4) + 4) % 4, 1);
        return;
    }
    TestMarvadiAnim::AnimateRunning();
}

void MookBigGuy::AnimateActualIdleFrames() {
    if (showElectrifiedFrames && !fire && (plasmaCounter > 0.0f || shockCounter > 0.0f)) {
        DeactivateGun();
        frameRate = 0.033f;
        SetCell(13 + ((frame() % 4) + 4) % 4, 2);
        return;
    }
    // A stumble wins over a flinch when both are counting. Counts 4 to 1 show columns 24 to 27.
    if (hurtStumbleFrames > 0) {
        DeactivateGun();
        frameRate = 0.033f;
        SetCell(24 + std::clamp(4 - hurtStumbleFrames, 0, 4), 7);
        return;
    }
    if (hurtFrames > 0) {
        frameRate = 0.033f;
        SetCell(20 + std::clamp(4 - hurtFrames, 0, 4), 7);
        if (hurtFrames >= 2) SetGunPosition(-1.0f, 0.0f);
        return;
    }
    Mook::AnimateActualIdleFrames();
}

void MookBigGuy::AnimateJumping() {
    if (decapitated) return AnimateDecapitated();
    frameRate = 0.0667f;
    if (ducking) {
        SetCell(11, 1);
        SetGunPosition(0.0f, -1.0f);
    } else {
        SetCell(12, 1);
        SetGunSprite(4, 0);
    }
    ++jumpFrame;
}

// Draws one step of a quiet kill and moves the caller's frame field on; frames 0 to 14 are columns
// 20 to 34. With holds, the blade keeps him in place first: a count of 3 holds for four calls,
// since 0 still counts.
void MookBigGuy::AnimateQuietKill(int& frameField, bool holds) {
    DeactivateGun();
    frameRate = 0.033f;
    const int f = std::clamp(frameField, 0, 14);
    SetCell(20 + f, 6);
    if (holds && disembowelHoldFrames >= 0) {
        // Held on frames 4 and 5, spurting.
        --disembowelHoldFrames;
        frameField = frameField == 4 ? 5 : 4;
        EffectFeedback::Get().BloodArtery(bloodColor, x + 3.0f * FacingSign(), y + 14.0f,
                                          static_cast<int>(FacingSign()));
        return;
    }
    ++frameField;
    if (f >= 14) {
        assasinated = disemboweled = false;
        return;
    }
    if (f == 3) frameRate = 0.11f;
    if (f == 4) {
        EffectFeedback::Get().BloodArtery(bloodColor, x + 3.0f * FacingSign(), y + 14.0f,
                                          static_cast<int>(FacingSign()));
        frameRate = 0.16f + 0.1f * EffectsRandom::value();
        // Undoes the step forward six times in ten, so frame 4 repeats with a new spurt, about two
        // and a half showings on average. EffectsRandom is used so that his own stream stays
        // untouched.
        if (EffectsRandom::value() < 0.6f) --frameField;
    }
}

void MookBigGuy::AnimateAssasinated() {
    AnimateQuietKill(assasinatedFrame, false);
}

void MookBigGuy::AnimateDisemboweled() {
    AnimateQuietKill(disemboweledFrame, true);
}

// Loops four running cells, about 0.18 s a round, with blood twice a round and the sound once.
// Running and jumping both come here once the head is off.
void MookBigGuy::AnimateDecapitated() {
    DeactivateGun();
    frameRate = 0.044455f;
    const int f = ((frame() % 4) + 4) % 4;
    SetCell(13 + f, 1);
    if (f == 0) PlayBleedSound();
    if (f == 0 || f == 2) SquirtDecapitatedBlood();
}

void MookBigGuy::SquirtDecapitatedBlood() {
    EffectFeedback::Get().BloodParticles(BloodColor::Red, x, y + 20.0f, 3, 2.0f, 1.0f, 60.0f,
                                         xI * 0.2f, yI * 0.5f + 130.0f);
}

// ---- voices ----

void MookBigGuy::PlayHitSound(float v) {
    using S = EffectFeedback::UnitSound;
    // The hurt voice needs him alive, at half health or less, and 0.05 s since the last one. A hit
    // that fails any of these plays the effort clips instead.
    if (health > 0 && soundHolder &&
        EffectFeedback::Get().HasUnitSound(soundHolder.raw(), S::Hurt) &&
        Now() - lastHurtSoundTime_ > 0.05 && health <= maxHealth / 2) {
        lastHurtSoundTime_ = Now();
        PlayClips(S::Hurt, 0.4f * v);
        return;
    }
    if (soundHolder) PlayClips(S::Effort, v);
}

void MookBigGuy::PlayGreetingSound() {
    if (soundHolder) PlayClips(EffectFeedback::UnitSound::Greeting, 0.5f);
}

void MookBigGuy::PlayConfusedSound() {
    if (soundHolder) PlayClips(EffectFeedback::UnitSound::Confused, 0.45f);
}

void MookBigGuy::PlayAttractedSound() {
    if (soundHolder) PlayClips(EffectFeedback::UnitSound::Attract, 0.4f);
}

// Raises the puff by 6 to suit his taller body.
void MookBigGuy::CreateElectricShockPuff(float yOffset) {
    Mook::CreateElectricShockPuff(yOffset + 6.0f);
}
