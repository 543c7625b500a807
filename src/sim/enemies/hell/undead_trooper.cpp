/*
 * Keeps a soldier who dies, lies as a corpse and gets up again. Update counts the corpse's wait
 * down and calls Resurrect, which gives him health and starts resurrectionFrame; IncreaseFrame
 * steps that down and ends in FinishResurrecting, where the brain is switched on and looks about.
 * summoningFrames and resurrectionFrame override the ordinary pose in ChangeFrame while they are 0
 * or more, and a hit sets both back to -1. Damage and Death both restart the wait.
 */
#include "enemies/hell/undead_trooper.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/hell/undead_ghosts.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "rules/game_state.hpp"
#include "units/damage_object.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(UndeadTrooper) {}
KAVOX_REGISTER(UndeadTrooperAI) {}
KAVOX_ENEMY(UndeadTrooper, "Hell Undead Mook", "Hell", &ThemeHolder::mook,
            {"soldier_undead", "idle"}, enemy_templates::DressUndeadTrooper);

namespace {
// The box about a corpse in which a hero wakes it.
constexpr float kWakeRangeX = 96.0f, kWakeRangeY = 24.0f;
// The rising frames: 23 down to 0, the first eleven holding the first cell.
constexpr int kRisingFrames = 23;
constexpr int kRisingRow = 10;
}  // namespace

// ---- the corpse and its rising ----

void UndeadTrooper::ResetResurrectionDelay() {
    // With the latch cleared, a hero has to be near again before the wait runs.
    isResurrecting = false;
    resurrectionDelay = (GameState::HardMode() ? 0.4f : 1.0f) + 0.5f * OwnRandomValue();
}

void UndeadTrooper::Start() {
    maxHealth = 3;
    MookTrooper::Start();
    if (OwnRandomValue() < 0.5f) ForceFaceDirection(-1);
    if (health < 1) {
        // Placed dead: he starts as a corpse.
        SetActionState(ActionState::Dead);
        DeactivateGun();
        ChangeFrame();
    }
    // Drawn after the facing above: both come from the unit's own stream, so their order must stay
    // the same on every peer.
    ResetResurrectionDelay();
}

// A silenced bullet's mark is not cleared by a rise, while frozenTime holds him down only until it
// runs out.
bool UndeadTrooper::MayRise() const {
    return !strungUpBy && !decapitated && !disemboweled && !isZombie && !isAssissinated &&
           !hasBeenCoverInAcid && frozenTime <= 0.0f;
}

void UndeadTrooper::Update() {
    MookTrooper::Update();
    if (health <= 0 && MayRise()) {
        const bool heroNear =
            MapUnitSearches::IsEnemyUnitNearby(playerNum(), x, y, kWakeRangeX, kWakeRangeY, false);
        // The hero is needed only to start the wait; after that isResurrecting keeps it running
        // even if he walks off. In the air or still sliding, the corpse's wait pauses without
        // starting over.
        if ((heroNear || isResurrecting) && IsOnGround() && std::abs(xI) < 2.0f) {
            isResurrecting = true;
            resurrectionDelay -= t;
            if (resurrectionDelay < 0.0f) Resurrect();
        }
        // About to rise, the corpse flickers.
        if (isResurrecting && health <= 0 && resurrectionDelay < 0.41f) {
            // The pose changes every 0.05 s: with 0.37 s left c is 0.07 and the corpse cell shows,
            // with 0.32 s left c is 0.02 and the first rising cell shows.
            const float c = std::fmod(std::max(resurrectionDelay, 0.0f), 0.1f);
            if (c < 0.05f)
                SetCell(0, kRisingRow);
            else
                SetCell(5, 1);
        }
    }
    if (frontSomersaulting && undead_ghosts::Due(fadeTrailDelay, t)) CreateFaderTrailInstance();
}

void UndeadTrooper::Resurrect() {
    // Health comes first, because ChangeFrame below shows the rising frames only for a living
    // soldier. It also ends the flicker test in Update within the same frame.
    health = 2;
    decapitationCounter = 100000000.0f;
    SetInvulnerable(false);
    // A new life: its death is reported again.
    deathNotificationSent = false;
    hasReportedKill = hasNotifiedDeathType = false;
    SetActionState(ActionState::Idle);
    if (PolymorphicAI* brain = enemyAI.get()) {
        brain->ClearActionQueue(false);
        brain->SetMentalState(MentalState::Idle);
        brain->AddAction(EnemyActionType::Wait, 1.0f);
    }
    EffectFeedback::Get().ReviveZombie(x, y);
    resurrectionFrame = kRisingFrames;
    ++timesRisen;
    ChangeFrame();
    PlayPowerUpSound(0.2f);
}

void UndeadTrooper::IncreaseFrame() {
    // The 24 steps from 23 to -1 take about 0.8 s at the frame rate AnimateIdle sets.
    if (resurrectionFrame >= 0) {
        --resurrectionFrame;
        if (resurrectionFrame == 15 && soundHolder && SoundFeedback::Get().HasPlayer())
            SoundFeedback::Get().PlaySoundEffectAt(soundHolder->resurrectSounds, 0.3f,
                                                   transform().position(), 1.0f);
        if (resurrectionFrame < 0) FinishResurrecting();
    }
    MookTrooper::IncreaseFrame();
}

void UndeadTrooper::FinishResurrecting() {
    if (PolymorphicAI* brain = enemyAI.get()) {
        brain->SetEnabled(true);
        brain->FinishResurrecting();
    }
    // A small step back as he finds his feet.
    if (IsOnGround()) xI = -FacingSign();
    if (impalementCollider) {
        engine::Engine::Current().Destroy(*impalementCollider);
        // Cleared so that a later rise does not destroy the same collider again.
        impalementCollider = nullptr;
    }
    PlayLandSound();
}

void UndeadTrooper::AnimateIdle() {
    if (resurrectionFrame >= 0) {
        frameRate = 0.0333f;
        DeactivateGun();
        // Frames 23 to 13 are clamped to cell 0; then frame 6 gives cell 7 and frame 0 gives cell
        // 13.
        SetCell(13 - std::clamp(resurrectionFrame, 0, 13), kRisingRow);
        return;
    }
    MookTrooper::AnimateIdle();
}

// ---- summoned through a portal ----

void UndeadTrooper::StartSummoningAnimation() {
    summoningFrames = 14;
    ChangeFrame();
}

void UndeadTrooper::ChangeFrame() {
    // Summoning goes before rising, and rising before the ordinary poses. At 0 the summoning pose
    // still holds, though PlayingSummoningAnimation already answers false.
    if (summoningFrames >= 0 && health > 0)
        return ShowSummoningFrame(summoningFrames, summonToDirection);
    if (resurrectionFrame >= 0 && health > 0) return AnimateIdle();
    MookTrooper::ChangeFrame();
}

void UndeadTrooper::FrontSomersault() {
    frontSomersaulting = true;
    tumbling = false;
    ChangeFrame();
}

void UndeadTrooper::FullyAlert(float alertX, float alertY, int playerNum_) {
    // The alert is dropped, not kept for when the portal lets him go.
    if (PlayingSummoningAnimation()) return;
    MookTrooper::FullyAlert(alertX, alertY, playerNum_);
}

void UndeadTrooper::CreateFaderTrailInstance() {
    undead_ghosts::Leave(transform(), sprite.get(), faderCount);
}

// ---- hits and death ----

void UndeadTrooper::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                           engine::Behaviour* damageSender, float hitX, float hitY) {
    ResetResurrectionDelay();
    summoningFrames = resurrectionFrame = -1;
    // The mark is set by the hit itself, whether or not it kills, and MayRise reads it later.
    if (damageType == DamageType::SilencedBullet) isAssissinated = true;
    MookTrooper::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

void UndeadTrooper::Death(float xI_, float yI_, const DamageObject* damage) {
    ResetResurrectionDelay();
    if (damage != nullptr && damage->damageType == DamageType::SilencedBullet)
        isAssissinated = true;
    // The brain stays off while he is a corpse; FinishResurrecting switches it on again.
    if (PolymorphicAI* brain = enemyAI.get()) brain->SetEnabled(false);
    MookTrooper::Death(xI_, yI_, damage);
}

// ---- voice ----

void UndeadTrooper::PlayPanicSound() {
    if (soundHolder && SoundFeedback::Get().HasPlayer())
        SoundFeedback::Get().PlaySoundEffectAt(
            soundHolder->panic, 0.25f, transform().position(),
            1.0f + 0.175f * EffectsRandom::value() + pitchShiftAmount);
}

void UndeadTrooper::PlayGreetingSound() {
    PlayClips(EffectFeedback::UnitSound::Greeting, 0.3f, 0.93f + 0.14f * EffectsRandom::value());
}

void UndeadTrooper::PlayConfusedSound() {
    PlayClips(EffectFeedback::UnitSound::Confused, 0.3f, 0.8f + 0.14f * EffectsRandom::value());
}

// ---- the brain ----

void UndeadTrooperAI::LookForEnemy() {
    // A null unit, or one of another class, goes on to the ordinary look.
    if (auto* undead = dynamic_cast<UndeadTrooper*>(unit.get());
        undead && undead->PlayingSummoningAnimation())
        return;
    PolymorphicAI::LookForEnemy();
}

void UndeadTrooperAI::FinishResurrecting() {
    SetEnabled(true);
    ClearActionQueue(true);
    mentalState = MentalState::Suspicious;
    // Read from the transform at each call, so after ForceFaceDirection it gives the new side.
    const auto facing = [&] { return unit && unit->transform().localScale().x < 0.0f ? -1 : 1; };
    walkDirection = facing();
    LookForEnemy();
    bool alerted = IsAlerted();
    // The second look is taken only if the first found nobody. Starting to the right, he looks
    // right, turns, looks left, and the turn below brings him back to the right.
    if (!alerted && unit) {
        unit->ForceFaceDirection(-facing());
        walkDirection = facing();
        LookForEnemy();
        alerted = IsAlerted();
    }
    // Whatever he found, he turns back once more.
    if (unit) unit->ForceFaceDirection(-facing());
    if (!alerted) {
        AddAction(EnemyActionType::QuestionMark, 0.3f);
        AddAction(EnemyActionType::Wait, 0.3f);
    } else {
        walkDirection = facing();
    }
}
