/*
 * Runs the devil's appearance, laugh and death as frame counters that ChangeFrame steps through.
 * SatanAI turns a wish to shoot into the special button, Update sees the press and starts the
 * laugh, and AnimateSpecial ends it and releases the button. The fade-in switches the brain off,
 * and only the end of its countdown in ChangeFrame switches it on again. Sparks from the fade, the
 * death and the gibbing share one counter with a cap.
 */
#include "enemies/hell/satan.hpp"

#include <cmath>

#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "units/shared_view.hpp"

KAVOX_REGISTER(Satan) {}
KAVOX_REGISTER(SatanAI) {}
KAVOX_ENEMY(Satan, "Hell Satan", "Hell", &ThemeHolder::satan, {"satan", "idle"},
            enemy_templates::DressSatan);

namespace {
constexpr int kMaxSparks = 8;
constexpr int kFadeFrames = 18;
// A laugh: nine cycles of fifteen frames.
constexpr int kLaughCycleFrames = 15, kLaughCycles = 9;
constexpr int kDissolveFrames = 21;
}  // namespace

// Stops at the cap, not at the count asked for: with six already shot, a call for eight gives two.
void Satan::ShootOffEvilSpunk(int count) {
    for (int i = 0; i < count && evilSpunkCount < kMaxSparks; ++i) {
        ++evilSpunkCount;
        ++evilSparksShot;
        EffectFeedback::Get().SparkShower(x, y + 8.0f, 1, 12.0f, 50.0f, xI * 0.6f,
                                          yI * 0.3f + 50.0f, 1.0f, 0.5f);
    }
}

void Satan::Start() {
    Mook::Start();
    // Seen at the start, he appears out of thin air where he stands.
    if (shared_view::IsItSortOfVisible(x, y, 16.0f, 16.0f)) {
        // He is set down on the ground first, as the fade starts only if IsOnGround agrees.
        groundHeight = GetGroundHeightGround();
        y = groundHeight;
        SetPosition();
        if (IsOnGround()) FadeInMysteriously();
    }
}

void Satan::FadeInMysteriously() {
    SetInvulnerable(true);
    SetInvulnerableTime(0.0f);
    fadeInFrames = kFadeFrames;
    if (PolymorphicAI* brain = enemyAI.get()) {
        brain->ClearActionQueue(true);
        brain->AddAction(EnemyActionType::Wait, 1.0f);
        brain->SetEnabled(false);
    }
    // Shows the first fade cell at once, which uses up one of the eighteen frames.
    ChangeFrame();
    ShootOffEvilSpunk(3);
    // The three sparks of the appearance are not charged against the cap.
    evilSpunkCount = 0;
}

void Satan::Update() {
    Mook::Update();
    // Only a fresh press counts: a button held since the last update does not start a second
    // laugh.
    if (health > 0 && usingSpecial && !wasUsingSpecial && !laughing) {
        // His brain pressed fire: he laughs.
        laughing = true;
        laughCount = laughFrame = 0;
        SetFrame(0);
        if (soundHolder && SoundFeedback::Get().HasPlayer())
            SoundFeedback::Get().PlaySoundEffectAt(soundHolder->laughSounds, 0.4f,
                                                   transform().position(), 1.0f);
    }
    wasUsingSpecial = usingSpecial;
}

void Satan::ChangeFrame() {
    // The fade comes before all else, then the laugh of a living devil, then death.
    if (fadeInFrames >= 1) {
        DeactivateGun();
        // The countdown from 18 to 1 walks columns 17 to 34.
        SetLowerLeftPixel(32.0f * static_cast<float>(35 - fadeInFrames), 64.0f);
        --fadeInFrames;
        if (fadeInFrames == 0) {
            SetInvulnerable(false);
            if (PolymorphicAI* brain = enemyAI.get()) {
                // The brain must be on again before it is told to reassess and go on alert.
                brain->SetEnabled(true);
                brain->Reassess();
                brain->ForceFullyAlert();
            }
        }
        return;
    }
    if (health > 0 && laughing) return AnimateSpecial();
    if (health < 1) return AnimateDeath();
    TestMarvadiAnim::ChangeFrame();
}

void Satan::AnimateSpecial() {
    DeactivateGun();
    frameRate = 0.0333f;
    // Four cells from column 17 repeat, so a cycle of fifteen frames ends on the third. Nine
    // cycles are 135 frames, about four and a half seconds.
    SetLowerLeftPixel(544.0f + 32.0f * static_cast<float>(laughFrame % 4), 32.0f);
    if (++laughFrame >= kLaughCycleFrames) {
        laughFrame = 0;
        if (++laughCount >= kLaughCycles) {
            laughing = false;
            // Released here so that the brain's next press is seen as new.
            usingSpecial = false;
            laughCount = 0;
            if (PolymorphicAI* brain = enemyAI.get()) brain->ForgetPlayer();
        }
    }
}

void Satan::AnimateRunning() {
    // A laugh goes on even when the running frames are asked for.
    if (laughing) return AnimateSpecial();
    frameRate = 0.044455f;
    SetLowerLeftPixel(32.0f + 32.0f * static_cast<float>(frame() % 3), 32.0f);
    if (frame() % 2 == 0)
        EffectFeedback::Get().FootPoof(x, y + 2.0f, 0.0f, {-60.5f * FacingSign(), 1.0f, 0.0f},
                                       BloodColor::None);
}

void Satan::AnimateDeath() {
    DeactivateGun();
    // He must lie on the ground for seven frames in a row before he dissolves; any frame in the
    // air sets the count back to zero.
    if (deadFrames <= 6) {
        if (y > groundHeight + 0.2f) {
            deadFrames = 0;
            SetLowerLeftPixel(128.0f, 32.0f);
        } else {
            SetLowerLeftPixel(160.0f, 32.0f);
            if (++deadFrames > 6) {
                SetInvulnerable(true);
                // The dissolve below takes its column from the frame number, so it has to start at
                // zero.
                SetFrame(0);
            }
        }
        return;
    }
    SetLowerLeftPixel(800.0f + 32.0f * static_cast<float>(frame()), 32.0f);
    if (frame() % 3 == 1) ShootOffEvilSpunk(1);
    if (frame() > kDissolveFrames) DestroyUnit();
}

void Satan::BackSomersault(bool forceTumble) {
    // The laugh is cleared first, or ChangeFrame would go on drawing it over the tumble.
    laughing = usingSpecial = false;
    if (PolymorphicAI* brain = enemyAI.get()) {
        brain->ClearActionQueue(true);
        brain->Panic(xI < 0.0f ? -1 : 1, false);
    }
    Mook::BackSomersault(forceTumble);
}

void Satan::ThrowMook(bool thrownByVelkis, int throwingPlayerNum) {
    Mook::ThrowMook(thrownByVelkis, throwingPlayerNum);
    // Only a throw by Velkis is recorded, and a later throw by another does not clear it.
    if (thrownByVelkis) {
        giveThrowSatanAchievementOnDeath = true;
        _velkisPlayerNum = throwingPlayerNum;
    }
}

void Satan::Gib(DamageType type, float xI_, float yI_) {
    Mook::Gib(type, xI_, yI_);
    SprayBlood(60.0f, BloodColor::Red);
    EffectFeedback::Get().BloodParticles(BloodColor::Red, x, y + 8.0f, 6, 8.0f, 8.0f, 100.0f,
                                         xI_ * 0.5f, yI_ * 0.4f + 60.0f);
    SetFrame(0);
    // Asks for the full cap, so he gives off whatever sparks are still left to him.
    ShootOffEvilSpunk(kMaxSparks);
}

void SatanAI::GetInput(UnitBrainButtons& buttons) {
    PolymorphicAI::GetInput(buttons);
    // Where a soldier would shoot, the devil laughs.
    if (ActionObject* head = CurrentAction(); head && head->type == EnemyActionType::Fire) {
        // Done after the base has filled the buttons, or it would overwrite the swap. With no
        // current action the buttons stay as they are.
        buttons.fire = false;
        buttons.usingSpecial = true;
    }
}
