/*
 * A soldier built on Mook whose overrides mostly wrap the base behaviour. The stumble runs through
 * hurtStumbleFrames: Damage starts it, firing, facing and the idle pose obey it, and ChangeFrame
 * counts it down. The gun-raise goes from SetGunSprite to the idle pose through gunRaiseColumn_.
 * Start has to come before Dance, because it seeds the looks stream and saves the unshifted dance
 * cell.
 */
#include "enemies/mook_trooper.hpp"

#include <algorithm>
#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"

KAVOX_REGISTER(MookTrooper) {}
KAVOX_ENEMY(MookTrooper, "Jungle Mook", "Jungle", &ThemeHolder::mook, {"soldier", "idle"},
            enemy_templates::DressTrooper);

namespace {
float Sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}
// The soldier sheet's row of the gun-raise: the rifle is drawn on the body, so
// the raise is a row of body cells (columns 1 to 6).
constexpr int kGunRaiseRow = 15;
// One of the three dance rows below the dance cell.
engine::Vector2 DanceRow(engine::Vector2 original, engine::SeededStream& looks) {
    return {original.x, original.y + static_cast<float>(looks.Next(0, 3))};
}
// The salt of a soldier's looks stream ("look").
constexpr std::uint32_t kLooksSalt = 0x6c6f6f6b;
}  // namespace

void MookTrooper::Start() {
    Mook::Start();
    // Voices and dances are looks, the same on every peer.
    looksRandom = LooksStream(kLooksSalt);
    soundHolderIndex = looksRandom.Next(0, 3);
    // Saved before any row is added, so each later pick offsets the same base cell and rows never
    // add up.
    originalDancingFrames = dancingFramesSheetPosition;
    if (randomizeDancingFramesRow)
        dancingFramesSheetPosition = DanceRow(originalDancingFrames, looksRandom);
}

void MookTrooper::Dance(float time) {
    // A new row is picked only when no dance is running; a call made during one keeps its row.
    if (dancingTime <= 0.0f && randomizeDancingFramesRow)
        dancingFramesSheetPosition = DanceRow(originalDancingFrames, looksRandom);
    Mook::Dance(time);
}

void MookTrooper::PlayAttackSound() {
    engine::Object* sets[] = {soundHolder.raw(), secondSoundHolder.raw(), thirdSoundHolder.raw()};
    // An index outside 0 to 2 falls back to the first set.
    const int i = soundHolderIndex < 0 || soundHolderIndex > 2 ? 0 : soundHolderIndex;
    if (sets[i] != nullptr)
        PlayClips(sets[i], EffectFeedback::UnitSound::Attack, i == 0 ? 0.6f : 0.75f, 1.0f);
}

void MookTrooper::AnimateActualIdleFrames() {
    // Cleared first, so that after the base call a value of 0 or more means SetGunSprite made a
    // raise step during this very update.
    gunRaiseColumn_ = -1;
    if (plasmaCounter > 0.0f && shockCounter > 0.0f) return Mook::AnimateActualIdleFrames();
    if (hurtStumbleFrames > 0) {
        DeactivateGun();
        lookAroundFrames = -5;
        frameRate = 0.033f;
        // The count runs down while the column runs up: 7 left gives column 20, 1 left gives 26.
        SetCell(20 + std::clamp(7 - hurtStumbleFrames, 0, 9), 7);
        return;
    }
    if (enemyAI && enemyAI->GetThinkState() == MentalState::Suspicious) {
        SetGunPosition(0.0f, 0.0f);
        frameRate = 0.0667f;
        if (++lookAroundFrames > 28) lookAroundFrames = 0;
        // Negative counts hold cell 0 and counts from 9 to 28 hold cell 9, so he pauses at both
        // ends of the look.
        SetCell(std::clamp(lookAroundFrames, 0, 9), 8);
        if (gunFrame <= 0) SetGunSprite(0, 0);
        return;
    }
    Mook::AnimateActualIdleFrames();
    // Comes after the base call so that the raise's body cell replaces the one chosen there.
    if (gunRaiseColumn_ >= 0) SetCell(gunRaiseColumn_, kGunRaiseRow);
}

void MookTrooper::AnimateInseminationFrames() {
    SetCell(12 + inseminationFrame, 8);
}

void MookTrooper::SetGunSprite(int spriteFrame, int spriteRow) {
    const bool alerted = enemyAI && enemyAI->GetThinkState() == MentalState::Alerted;
    if (alerted && gunAlertFrames > 0 && gunFrame <= 0) {
        // Counts 6 down to 1 give columns 1 to 6. A gunFrame above 0 skips this branch, and the
        // next one then drops the rest of the raise.
        gunRaiseColumn_ = 7 - gunAlertFrames;
        --gunAlertFrames;
        Mook::SetGunSprite(gunRaiseColumn_, 4);
        return;
    }
    if (alerted) {
        gunAlertFrames = 0;
        Mook::SetGunSprite(spriteFrame, spriteRow);
        return;
    }
    // Rearms the raise for the next alert; until then the caller's row is ignored and row 2 is
    // used.
    gunAlertFrames = 6;
    Mook::SetGunSprite(spriteFrame, 2);
}

void MookTrooper::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                         engine::Behaviour* damageSender, float hitX, float hitY) {
    Mook::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
    const bool stumbles = damageType == DamageType::Bullet || damageType == DamageType::Explosion ||
                          damageType == DamageType::Blade;
    // Tested after the base has dealt the hit, so only a survivor stumbles. The push set below is
    // 30, so further hits cannot restart the stumble until it has faded below 25.
    if (health > 0 && std::abs(yI) < 12.0f && std::abs(xIBlast) < 25.0f && stumbles) {
        hurtStumbleFrames = 7;
        xIBlast = Sign(xI) * 30.0f;
        if (xI > 0.0f)
            xI = -0.01f;
        else if (xI < 0.0f)
            xI = 0.01f;
        CheckFacingDirection();
        ChangeFrame();
    }
}

void MookTrooper::HeadShot(int damage, DamageType type, float xI_, float yI_, int direction,
                           float xHit, float yHit, engine::Behaviour* sender) {
    // With the head already gone, the hit counts as ordinary damage and may still start a stumble.
    if (decapitated) return Damage(damage, type, xI_, yI_, direction, sender, xHit, yHit);
    BeheadingRule rule;
    rule.normalBeheads = rule.randomSide = true;
    rule.blood = 10;
    rule.counterSpread = 1.0f;
    if (!Behead(damage, type, xI_, yI_, direction, xHit, yHit, sender, rule, decapitatedMaterial))
        Mook::HeadShot(damage, type, xI_, yI_, direction, xHit, yHit, sender);
}

void MookTrooper::Update() {
    Mook::Update();
    RunHeadlessCountdown(1);
}

void MookTrooper::RunFiring() {
    if (hurtStumbleFrames > 0) return;
    Mook::RunFiring();
}

void MookTrooper::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    const float now = static_cast<float>(engine::Time::time());
    // Shots at 10.0 and 10.3 are 0.3 apart, so the second sets the long pause; one at 11.0 would
    // not.
    if (now - lastFireTime < 0.4f) fireDelay = 0.6f;
    lastFireTime = now;
    Mook::FireWeapon(x_, y_, xSpeed, ySpeed);
}

void MookTrooper::CheckFacingDirection() {
    if (hurtStumbleFrames > 0 && actionState() == ActionState::Idle && !left && !right) {
        // A stumble without a push keeps the facing he had.
        if (xIBlast != 0.0f) {
            auto s = transform().localScale();
            s.x = xIBlast < 0.0f ? 1.0f : -1.0f;
            transform().SetLocalScale(s);
        }
        return;
    }
    Mook::CheckFacingDirection();
}

void MookTrooper::ChangeFrame() {
    if (actionState() != ActionState::Idle) lookAroundFrames = -5;
    Mook::ChangeFrame();
    if (hurtStumbleFrames > 0) {
        --hurtStumbleFrames;
        // A weak remaining push ends with the stumble; one of 15 or more is left to run on.
        if (hurtStumbleFrames == 0 && std::abs(xIBlast) < 15.0f) xIBlast = 0.0f;
    }
}
