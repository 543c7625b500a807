/*
 * Layers the large alien's sides, claws, frames and voice over the climber's behaviour.
 * hasBrainBox picks the side in Start, and DropBrainBox switches it later along with the sheet and
 * the brain's queue. A growth runs through growth_: the call notes a moment, Update polls for it,
 * and StartDueGrowth then sets growingFrames, which AnimateIdle draws and IncreaseFrame counts
 * down. The running frames also set the speed, so they decide how fast it moves.
 */
#include "enemies/aliens/alien_xenomorph.hpp"

#include <algorithm>
#include <cmath>

#include "ai/decision_time.hpp"
#include "ai/polymorphic_ai.hpp"
#include "core/random/effects_random.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/shrapnel.hpp"
#include "terrain/slime_cover.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_looks.hpp"

KAVOX_REGISTER(AlienXenomorph) {
    // The host made the alien in the chest burst and owns it.
    AllowedRPC(t, "GrowFromChestBurster", &AlienXenomorph::GrowFromChestBurster,
               RpcRule::OwnerOnly);
    t.Method("DropBrainBox", &AlienXenomorph::DropBrainBox);
}

// The brain box: a grey case with its red light that tumbles off the head,
// bounces a little and lies where it falls until its life runs out.
KAVOX_PROJECTILE(kBrainBoxShrapnel, projectile_registry::Spawn::Local,
                 [](engine::Engine& e, const char* name) {
                     e.RegisterTemplate(name, [](engine::GameObject& go) {
                         auto& box = go.AddComponent<Shrapnel>();
                         box.size = 4.0f;
                         box.lifeM = 3.0f;
                         box.bounceM = 0.3f;
                         box.RandomizeSeed = true;
                         theme_templates::AddSprite(go, {"xenomorph_bits", "brain_box"});
                     });
                 });

namespace {
// Keeps the result within 0 to n - 1 for a negative frame too, where % alone would keep the sign:
// Mod(-1, 7) is (-1 + 7) % 7 = 6. n must be positive.
int Mod(int a, int n) {
    return ((a % n) + n) % n;
}
SoundFeedback* SoundPlayer() {
    SoundFeedback& sound = SoundFeedback::Get();
    return sound.HasPlayer() ? &sound : nullptr;
}
}  // namespace

void AlienXenomorph::Start() {
    AlienClimber::Start();
    hangGraceTime = 0.6f;
    maxWallClimbYI = jumpForce() - 50.0f;
    // With the box it fights for the soldiers; without, for itself.
    const int team = hasBrainBox ? -1 : kAlienTeam;
    // Both numbers must change together: RunFiring claws on behalf of firingPlayerNum, so a stale
    // one would leave its claws on the old side.
    SetPlayerNum(team);
    firingPlayerNum = team;
    useNewFrames = true;
}

// Clearing the flag first makes a second call do nothing, and a drop that comes before Start lets
// Start pick the wild side.
void AlienXenomorph::DropBrainBox() {
    if (!hasBrainBox) return;
    hasBrainBox = false;
    unit_looks::SetSheet(*this, noBrainBoxSheet);
    const float facing = transform().localScale().x < 0.0f ? -1.0f : 1.0f;
    EffectFeedback::Get().Shrapnel(brainBoxShrapnelPrefab.get(), x + 12.0f * facing, y + 8.0f, 1.0f,
                                   1.0f, 1.0f, 0.0f, 150.0f);
    SetPlayerNum(kAlienTeam);
    firingPlayerNum = kAlienTeam;
    Blind(1.5f);
    if (enemyAI) {
        enemyAI->StopAllActions();
        enemyAI->AddAction(EnemyActionType::Wait, 1.5f);
    }
}

void AlienXenomorph::GrowFromChestBurster() {
    // The owner runs its own call at once, a copy a frame or more later: the
    // owner's clock sets the moment the growth (and the wait in the brain's
    // queue) starts. Run straight, not as a call, it counts from now.
    growth_.DecideFromCallOrNow();
    StartDueGrowth();
}

void AlienXenomorph::Update() {
    StartDueGrowth();
    AlienClimber::Update();
}

// Does nothing until the noted moment has come, so both the call itself and every Update may ask.
void AlienXenomorph::StartDueGrowth() {
    if (!growth_.TakeDue()) return;
    growingFrames = 8;
    if (enemyAI) {
        enemyAI->StopAllActions();
        enemyAI->AddAction(EnemyActionType::Wait, 1.0f);
    }
    ChangeFrame();
}

void AlienXenomorph::IncreaseFrame() {
    AlienClimber::IncreaseFrame();
    if (growingFrames > 0) --growingFrames;
}

void AlienXenomorph::RunFiring() {
    const bool attracted = enemyAI && enemyAI->GetThinkState() == MentalState::Attracted;
    if (!fire || health <= 0 || burnTime > 0.0f || attracted) return;
    const float facing = transform().localScale().x < 0.0f ? -1.0f : 1.0f;
    const bool wasInvulnerable = Invulnerable;
    // It is invulnerable while its own strike resolves; the old value is put back after, so an
    // invulnerability already running is not cut short.
    Invulnerable = true;
    const bool hit = MapUnitHits::HitLivingUnits(this, firingPlayerNum, kClawDamage,
                                                 DamageType::Melee, 3.0f, 8.0f, x + 11.0f * facing,
                                                 y + 6.0f, xI, yI, false, false, true, false);
    Invulnerable = wasInvulnerable;
    if (hit) {
        ++clawsLanded;
        PlayAttackSound();
    }
}

void AlienXenomorph::Death(float xI_, float yI_, const DamageObject* damage) {
    yScale = 1.0f;
    // Tested before the climber's death runs, so a later call on a body already dead adds no
    // second cover. The push shifts the cover by a tenth: an xI_ of 100 puts it 10 units along.
    if (!hasDied) {
        // It bursts in acid where it falls.
        zOffset += 0.06f;
        SlimeCovers::CreateSlimeCover(15, x + 0.1f * xI_, y + 2.0f, 24.0f, false);
    }
    AlienClimber::Death(xI_, yI_, damage);
}

// ---- frames ----

void AlienXenomorph::AnimateIdle() {
    // The count from 8 down to 1 shows columns 16 up to 23; at 0 the climber's idle returns.
    if (growingFrames >= 1) {
        DeactivateGun();
        SetCell(24 - growingFrames, 5);
        return;
    }
    AlienClimber::AnimateIdle();
}

void AlienXenomorph::AnimateActualIdleFrames() {
    if (plasmaCounter > 0.0f || shockCounter > 0.0f) {
        AlienClimber::AnimateActualIdleFrames();
        return;
    }
    frameRate = 0.0667f;
    SetCell(19 + Mod(frame(), 7), 1);
}

void AlienXenomorph::AnimateActualIdleDuckingFrames() {
    frameRate = 0.0667f;
    SetCell(8, 2);
}

void AlienXenomorph::AnimateActualNewRunningFrames() {
    // Ducking is checked before alertness, so a crouched xenomorph keeps the unaware speed even
    // when alerted. Without a brain it counts as not alerted.
    if (ducking) {
        frameRate = 0.045f;
        speed = unawareRunSpeed;
        SetCell(12 + Mod(frame(), 12), 2);
        return;
    }
    if (!(enemyAI && enemyAI->IsAlerted())) {
        AnimateActualUnawareRunningFrames();
        return;
    }
    frameRate = 0.02225f;
    speed = awareRunSpeed;
    SetCell(Mod(frame(), 12), 4);
}

void AlienXenomorph::AnimateActualUnawareRunningFrames() {
    frameRate = 0.045f;
    SetCell(Mod(frame(), 12), 2);
}

void AlienXenomorph::SetBackFlyingFrame(float xF, float yF) {
    DeactivateGun();
    if (xF < 0.0f) transform().SetLocalScale({-1.0f, yScale, 1.0f});
    if (xF > 0.0f) transform().SetLocalScale({1.0f, yScale, 1.0f});
    // The angle, -90 to 90 degrees, is scaled to 0..1 and then to a step of 0..12: straight up
    // gives column 0, level flight int(6.495) = 6 and so column 6, straight down column 12. With
    // 13 in place of 12.99, straight up would reach step 13 and column -1.
    SetCell(12 - static_cast<int>((std::atan2(yF, std::abs(xF)) / 3.1415927f + 0.5f) * 12.99f), 9);
}

// ---- sounds ----

void AlienXenomorph::PlayHitSound(float v) {
    // While alive it plays its special sound about half the time; v has no effect there, as
    // PlaySpecialSound fixes its own volume.
    if (health > 0 && EffectsRandom::value() > 0.5f)
        PlaySpecialSound(v);
    else
        AlienClimber::PlayHitSound(v);
}

void AlienXenomorph::PlaySpecialSound(float) {
    TestMarvadiAnim::PlaySpecialSound(0.2f, EffectsRandom::Range(0.93f, 1.07f), true);
}

void AlienXenomorph::PlayPanicSound() {
    if (SoundFeedback* s = SoundPlayer(); s != nullptr && soundHolder)
        s->PlaySoundEffectAt(soundHolder->panic, 0.3f, transform().position(),
                             EffectsRandom::Range(1.0f, 1.175f) + pitchShiftAmount, true);
}

// Nearby units are stirred before the sound player is checked, so a peer without sound still runs
// the same effect on play.
void AlienXenomorph::PlayGreetingSound() {
    // The screech carries: the soldiers near it hear it.
    MapUnitEffects::BotherNearbyMooks(x, y, 80.0f, 32.0f, 2);
    if (SoundFeedback* s = SoundPlayer(); s != nullptr && soundHolder)
        s->PlaySoundEffectAt(soundHolder->greeting, 0.3f, transform().position(),
                             pitchShiftAmount + 0.9f, true);
}

void AlienXenomorph::PlayConfusedSound() {
    if (SoundFeedback* s = SoundPlayer(); s != nullptr && soundHolder)
        s->PlaySoundEffectAt(soundHolder->confused, 0.25f, transform().position(), 1.0f, true);
}

void AlienXenomorph::PlayJumpSound() {
    PlaySpecial2Sound(0.1f + EffectsRandom::Range(0.0f, 0.03f));
}
