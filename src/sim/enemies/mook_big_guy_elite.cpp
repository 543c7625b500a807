/*
 * Turns the big guy into a leaping heavy whose landings are attacks. Jump marks a leap, FallDamage
 * reads the mark and the landing speed to choose a blast, and LandingBlast starts the crouch that
 * ChangeFrame then plays out. The brain's alert state decides his speed and his diving pose. Shots
 * keep the base's FireFrom and replace only the numbers and the FireWeapon step.
 */
#include "enemies/mook_big_guy_elite.hpp"

#include "ai/polymorphic_ai.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map_controller.hpp"
#include "projectiles/projectile.hpp"
#include "units/unit_blasts.hpp"

KAVOX_REGISTER(MookBigGuyElite) {}
KAVOX_ENEMY(MookBigGuyElite, "Jungle Big Mook Elite", "Jungle", &ThemeHolder::mookBigGuyElite,
            {"soldier_big_elite", "idle"}, enemy_templates::DressBigGuyElite);

MookBigGuyElite::MookBigGuyElite() {
    runSpeedMultiplier = 3.0f;
}

// Without a brain he counts as not alerted, so he keeps the plain speed and jump pose.
bool MookBigGuyElite::BrainAlerted() const {
    return enemyAI && enemyAI->IsAlerted();
}

float MookBigGuyElite::GetSpeed() {
    const float s = MookBigGuy::GetSpeed();
    return BrainAlerted() ? s * runSpeedMultiplier : s;
}

void MookBigGuyElite::Jump(bool wallJump) {
    MookBigGuy::Jump(wallJump);
    // Lets the next landing crush even when it is too slow to do so by speed alone.
    hasJumped = true;
}

void MookBigGuyElite::AnimateJumping() {
    if (getUpFrames <= 0 && yI < 30.0f && health > 0 && BrainAlerted()) {
        // Coming down on his target.
        DeactivateGun();
        SetCell(21, 1);
        return;
    }
    MookBigGuy::AnimateJumping();
}

void MookBigGuyElite::ChangeFrame() {
    // Replaces all other animation while the crouch lasts. On the ground the count falls before
    // the drawing, so 4 shows columns 22 to 25; in the air it is put back to 4 and holds column
    // 21.
    if (getUpFrames >= 1) {
        DeactivateGun();
        if (IsOnGround())
            --getUpFrames;
        else
            getUpFrames = 4;
        SetCell(25 - getUpFrames, 1);
        return;
    }
    MookBigGuy::ChangeFrame();
}

void MookBigGuyElite::LandingBlast(int damage, float force, float lift) {
    frameRate = 0.034f;
    xI = 0.0f;
    getUpFrames = 4;
    const bool wasInvulnerable = Invulnerable;
    // The blast is centred on himself, so he is made invulnerable for that call; the old value is
    // put back in case he was so already.
    Invulnerable = true;
    MapUnitBlasts::ExplodeUnits(this, damage, DamageType::Crush, 40.0f, 20.0f, x, y, force, lift,
                                playerNum(), true, false, true);
    Invulnerable = wasInvulnerable;
}

// Replaces the base's fall damage, so he takes no harm from a landing here. At -400 he deals 10
// and breaks ground; at -200 he deals 1; at -150 he deals 1 only after a jump.
void MookBigGuyElite::FallDamage(float landingYI) {
    if (health <= 0 || landingYI >= -100.0f) return;
    const bool hard = landingYI < -350.0f;
    if (hard || landingYI < -180.0f || hasJumped) {
        if (hard) {
            LandingBlast(10, 100.0f, 250.0f);
            MapController::DamageGround(this, 16, DamageType::Explosion, 44.0f, 18.0f, x, y, false);
        } else {
            LandingBlast(1, 70.0f, 100.0f);
        }
        // The brain's owner says what he does next; the others hear it by the sync.
        if (enemyAI && IsMine()) {
            // The queue is emptied first, so that the wait is not left behind older actions.
            enemyAI->ClearActionQueue(true);
            enemyAI->AddAction(EnemyActionType::Wait, 0.6f);
        }
    }
    hasJumped = false;
}

void MookBigGuyElite::UseFire() {
    FireFrom(18.0f, 19.0f, 200.0f);
}

void MookBigGuyElite::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    ShowFiringGun();
    EffectFeedback::Get().TankCannonMuzzleFlash(x_, y_, -25.0f, 0.01f * xSpeed, 0.01f * ySpeed);
    SpawnPrimaryProjectile(projectile.get(), x_, y_, xSpeed, ySpeed);
}
