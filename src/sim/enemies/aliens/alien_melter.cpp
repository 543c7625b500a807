/*
 * Runs the melter from its rolling attack to its burst. An attack, a spent death counter, a
 * landing or a gib leads to MakeEffects, where the owner fixes the place, side and moment and
 * sends them to the other peers; BurstWhenDue then waits for that moment and calls Burst. The
 * flags burstPending_ and exploded keep this to one burst, and Gib relies on exploded to tell a
 * call that should start a burst from the one that ends it. The scream component reads the same
 * death counter and the brain's fuse to time its sound.
 */
#include "enemies/aliens/alien_melter.hpp"

#include <algorithm>
#include <cmath>

#include "ai/alien_melter_ai.hpp"
#include "ai/decision_time.hpp"
#include "core/random/effects_random.hpp"
#include "enemies/scream_audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "terrain/slime_cover.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(AlienMelter) {
    // The owner decides the burst; the others burst where it says.
    AllowedRPC(t, "MakeEffectsRPC", &AlienMelter::MakeEffectsRPC, RpcRule::OwnerOnly);
}
KAVOX_REGISTER(AlienMelterScream) {}

namespace {
// C++ gives a remainder the sign of the dividend, so a negative count needs the extra step:
// Mod(-1, 12) is -1 + 12 = 11, a valid cell offset.
int Mod(int a, int n) {
    return ((a % n) + n) % n;
}
}  // namespace

// Null when there is no brain or it is of another kind, so callers test the result.
AlienMelterAI* AlienMelter::MelterBrain() const {
    return dynamic_cast<AlienMelterAI*>(enemyAI.get());
}

// The base start runs on each call, while the climbing values are set only the first time, so
// later changes to them survive a second call.
void AlienMelter::Start() {
    AlienClimber::Start();
    if (!started) {
        started = true;
        maxRoofClimbSpeedMod = 1.5f;
        slowRoofClimb = false;
    }
}

// ---- the burst ----

void AlienMelter::BurstIfMine() {
    if (IsMine()) MakeEffects();
}

void AlienMelter::MakeEffects() {
    // The pending flag matters as much as exploded: during the wait Update, RunFiring and Land may
    // all ask again, and each would otherwise push the moment back.
    if (exploded || burstPending_ || !IsMine()) return;
    // The side must be settled before it is copied into burstPlayer_ and sent, or the peers would
    // burst for different sides.
    if (dontDamageHeros) SetPlayerNum(kFriendlyBurst);
    burstPending_ = true;
    burstAt_ = decision_time::FromNow();
    burstClock_ = PID();
    burstX_ = x;
    burstY_ = y;
    burstPlayer_ = playerNum();
    if (decision_time::Waits())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "MakeEffectsRPC"), true, x, y,
                        playerNum());
    // Bursts within this call if the moment has already come; otherwise Update asks again each
    // frame.
    BurstWhenDue();
}

void AlienMelter::MakeEffectsRPC(float x_, float y_, int burstPlayerNum) {
    // A repeated call, or one that arrives after the burst, changes nothing.
    if (exploded || burstPending_) return;
    burstPending_ = true;
    burstAt_ = decision_time::FromCall(burstClock_);
    burstX_ = x_;
    burstY_ = y_;
    burstPlayer_ = burstPlayerNum;
    BurstWhenDue();
}

void AlienMelter::BurstWhenDue() {
    if (!burstPending_ || !decision_time::Reached(burstAt_, burstClock_)) return;
    burstPending_ = false;
    // Every peer bursts where the owner's melter was when it decided.
    SetXY(burstX_, burstY_);
    SetPosition();
    // Burst picks its blasts by the player number, so the decided one must be in place before the
    // call.
    SetPlayerNum(burstPlayer_);
    Burst();
}

void AlienMelter::Burst() {
    if (exploded) return;
    const bool wasInvulnerable = Invulnerable;
    // The blasts are centred on the melter itself, so it is made invulnerable while they run, and
    // the earlier value is put back afterwards. Setting exploded before them makes Damage ignore
    // further hits and stops a nested burst.
    Invulnerable = true;
    exploded = true;
    const float r = explodeRange;
    MapController::DamageGround(this, 15, DamageType::Explosion, r, x, y);
    const float uy = y + 0.5f * height;
    if (playerNum() < 0) {
        // An enemy melter: a wide blast that counts as a hero's, then a
        // smaller one under its own side.
        MapUnitBlasts::ExplodeUnits(this, 9, DamageType::Acid, 2.3f * r, 1.5f * r, x, uy, 500.0f,
                                    300.0f, 15, false, false, false);
        // At the default range of 40 the blast above gets 92 and 60, and this one 2.4 * 40 *
        // 0.666, about 64, and about 27.
        MapUnitBlasts::ExplodeUnits(this, 9, DamageType::Acid, 2.4f * r * vekHarmRangeM,
                                    r * vekHarmRangeM, x, uy, 500.0f, 300.0f, playerNum(), false,
                                    false, false);
    } else {
        MapUnitBlasts::ExplodeUnits(this, 9, DamageType::Acid, 2.3f * r, 1.5f * r, x, uy, 500.0f,
                                    300.0f, playerNum(), false, false, true);
    }
    Map::ShakeTrees(x, y, 128.0f, 48.0f, 80.0f);
    CameraFeedback::Get().Shake(1.0f);
    Map::DisturbWildLife(x, y, 80.0f, playerNum());
    Invulnerable = wasInvulnerable;
    deathType = fire ? DeathType::Suicide : DeathType::Explode;
    NotifyDeathType();
    EffectFeedback::Get().ExplosionRangePop(x, y + 6.0f, -1.0f, r * vekHarmRangeM * 2.4f);
    EffectFeedback::Get().SlimeParticles(bloodColor, x, y + 6.0f, 1.0f, 34, 30.0f, 30.0f, 300.0f,
                                         0.6f * xI, 0.2f * yI + 150.0f);
    EffectFeedback::Get().Exploded(x, y, 15.0f, 15.0f, 140.0f, 0.0f, 0.0f, 0.0f, 0.0f, false);
    SlimeCovers::CreateSlimeCover(15, x, y + 8.0f, 60.0f, false);
    PlayDeathSound();
    // With exploded already set, Gib goes straight to the base class instead of asking for another
    // burst.
    Gib(DamageType::Explosion, 0.0f, 100.0f);
}

// Only the flag matters here: MakeEffects reads it when the burst is decided, so setting it after
// that moment no longer changes the side.
void AlienMelter::SetFriendlyExplosion() {
    dontDamageHeros = true;
    AlienClimber::SetFriendlyExplosion();
}

// Runs twice in a whole melter's end: the first call only starts the burst, and the call at the
// end of Burst does the real gibbing.
void AlienMelter::Gib(DamageType type, float xI_, float yI_) {
    if (exploded) {
        AlienClimber::Gib(type, xI_, yI_);
        return;
    }
    // Torn apart whole: it bursts first, sparing the heroes. Its owner
    // decides; the others get the owner's burst.
    if (!IsMine() || burstPending_) return;
    // A player number that is not negative also makes Burst take its single-blast branch.
    SetPlayerNum(kFriendlyBurst);
    MakeEffects();
}

void AlienMelter::UseFire() {
    PlayAttackSound();
    BurstIfMine();
}

void AlienMelter::StartFiring() {
    BurstIfMine();
}

// Holding fire during the roll-up does nothing yet; the burst comes on the first frame after the
// ball is closed.
void AlienMelter::RunFiring() {
    if (fire && health > 0 && !rollingIntoBall) BurstIfMine();
}

// ---- dying slowly ----

void AlienMelter::Death(float xI_, float yI_, const DamageObject* damage) {
    // Only the first death starts the fuse. A later call on a dying melter must not wind it back
    // to 0.4 s.
    if (!hasDied) deathCounter = 0.4f;
    AlienClimber::Death(xI_, yI_, damage);
}

void AlienMelter::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                         engine::Behaviour* damageSender, float hitX, float hitY) {
    if (exploded) return;
    // Acid that would kill skips the base damage and starts the fuse instead. With 3 health, 3
    // acid damage melts it, while 2 goes on below with its sideways push cut to 0.4.
    if (damageType == DamageType::Acid && damage >= health && health > 0) {
        Knock(DamageType::Acid, xI_ / 3.0f, yI_, false);
        deathCounter = 0.4f;
        // The brain's fuse and the death counter get the same time.
        if (AlienMelterAI* brain = MelterBrain()) brain->DelayedDeath(0.4f);
        SetActionState(ActionState::Dead);
        if (yI_ > 0.0f) BackSomersault(false);
        health = 0;
        return;
    }
    if (damageType == DamageType::Acid) xI_ *= 0.4f;
    if (actionState() == ActionState::Hanging) {
        // Hit while hanging: it lets go, dazed, and drops straight.
        StopHanging();
        Stun(0.3f);
        if (enemyAI) {
            enemyAI->ClearActionQueue(true);
            enemyAI->AddAction(EnemyActionType::Wait, 1.0f);
        }
        xI_ = yI_ = 0.0f;
    }
    AlienClimber::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

void AlienMelter::ThrowMook(bool thrownByVelkis, int throwingPlayerNum) {
    SetActionState(ActionState::Dead);
    health = 0;
    deathCounter = 1.4f;
    if (AlienMelterAI* brain = MelterBrain()) brain->DelayedDeath(1.4f);
    AlienClimber::ThrowMook(thrownByVelkis, throwingPlayerNum);
}

// A living, rolled-up melter cannot be knocked into a somersault; it keeps rolling.
void AlienMelter::BackSomersault(bool forceTumble) {
    if (usingSpecial4 && health > 0) return;
    AlienClimber::BackSomersault(forceTumble);
}

void AlienMelter::Update() {
    AlienClimber::Update();
    if (Map::State().isEditing) return;
    // On the peers that do not own it, this is what carries out a burst received earlier. It comes
    // before the exploded test so that nothing below runs once it has burst.
    BurstWhenDue();
    if (exploded) return;
    if (usingSpecial4 && health > 0) backSomersaulting = false;
    // The roll-up takes its eleven frames even where no frame is drawn.
    if (rollingIntoBall) {
        // Eleven frames of 0.0225 s make about 0.25 s. DrawRollingBall can end the roll-up sooner,
        // so whichever comes first counts.
        rollUpTime_ += t;
        if (rollUpTime_ >= 11.0f * 0.0225f) rollingIntoBall = false;
    } else {
        rollUpTime_ = 0.0f;
    }
    if (Rolling()) {
        ++rollingFrame;
        // At the default frequency of 5 the sound comes on every fifth update of fast rolling on
        // the ground. The test for a positive frequency also keeps the remainder from dividing by
        // zero.
        if (IsOnGround() && std::abs(xI) > 60.0f && rollingFrameSoundFrequency > 0 &&
            rollingFrame % rollingFrameSoundFrequency == 0)
            PlayDashSound(rollingVolume);
    }
    if (deathCounter <= 0.0f) return;
    deathCounter -= t;
    RunWarning(t, deathCounter);
    if (deathCounter > 0.0f) return;
    if (IsOnGround() || impaledByTransform) {
        BurstIfMine();
    } else {
        // Keeps the fuse alive but nearly spent: the next Update tests the ground again, and Land
        // recognises the small value.
        deathCounter = 0.001f;  // the landing bursts it
    }
}

void AlienMelter::Land() {
    // Kept from before the base landing, which may change yI; the bounce below needs the speed of
    // the impact.
    const float v = yI;
    AlienClimber::Land();
    if (exploded) return;
    // Only a fuse with less than 0.05 s left bursts on touching down. One landing with 0.3 s left
    // lies there until Update has counted it out.
    if (deathCounter > 0.0f && deathCounter < 0.05f) {
        deathCounter = 0.0f;
        BurstIfMine();
        return;
    }
    // Rolled up, it bounces.
    if (usingSpecial4 && health > 0 && v < -200.0f) {
        // Landing at -300 sends it up at 90. The volume grows with the speed above 200: if
        // maxFallSpeed were -400, the span would be 200 and the volume 0.22 * 100 / 200 = 0.11.
        yI = -v * 0.3f;
        const float span = -maxFallSpeed - 200.0f;
        if (span > 0.0f) PlayPowerUpSound(0.22f * (-v - 200.0f) / span);
    }
}

void AlienMelter::FallDamage(float yI_) {
    // Fall speeds are negative, so only a fall more than 30 faster than maxFallSpeed counts.
    // Tumbling, a living melter then takes 5 damage; otherwise its brain just drops its plans and
    // waits 0.4 s.
    if (yI_ >= maxFallSpeed - 30.0f) return;
    if (backSomersaulting || backTumbling || tumbling) {
        if (health > 0)
            MapUnitHits::KnockAndDamageUnit(this, this, 5, DamageType::Fall, 0.0f, 450.0f, 0,
                                            false);
        return;
    }
    if (enemyAI) {
        enemyAI->ClearActionQueue(true);
        enemyAI->AddAction(EnemyActionType::Wait, 0.4f);
    }
}

void AlienMelter::Jump(bool wallJump) {
    AlienClimber::Jump(wallJump);
    SetFrame(0);
}

void AlienMelter::GetEnemyMovement() {
    // Remembered so that the sound and the roll-up start only on the change into the ball, not on
    // each frame it is held.
    const bool wasRolledUp = usingSpecial4;
    AlienClimber::GetEnemyMovement();
    if (usingSpecial4 && !wasRolledUp) {
        PlaySpecial4Sound(0.14f);
        rollingIntoBall = true;
        SetFrame(0);
        canWallClimb = false;
    }
    // Set after the base call, so it replaces whatever speed that chose.
    if (usingSpecial4) speed = awareMegaRunSpeed;
}

// ---- frames: the ball on row 3 ----

bool AlienMelter::DrawRollingBall() {
    if (rollingIntoBall) {
        frameRate = 0.0225f;
        // The roll-up takes columns 10 to 20; the clamp keeps a stray frame number inside them.
        SetCell(10 + std::clamp(frame(), 0, 10), 3);
        if (frame() >= 10) {
            frameRate = 0.033f;
            SetFrame(0);
            rollingFrame = 0;
            rollingIntoBall = false;
        }
        return true;
    }
    // Rolling is also true while the death counter runs, so a dying melter is drawn as a ball too.
    if (!Rolling()) return false;
    frameRate = 0.022f;
    // The twelve rolling cells are columns 20 to 31; rollingFrame is advanced in Update, not here.
    SetCell(20 + Mod(rollingFrame, 12), 3);
    return true;
}

void AlienMelter::AnimateIdle() {
    if (!DrawRollingBall()) AlienClimber::AnimateIdle();
}

void AlienMelter::AnimateRunning() {
    if (!DrawRollingBall()) AlienClimber::AnimateRunning();
}

void AlienMelter::AnimateActualJumpingFrames() {
    if (DrawRollingBall()) return;
    // While it still rises fast the jump is held at its third frame, leaving the later ones for
    // the top and the fall.
    if (yI > 20.0f && frame() > 2) SetFrame(2);
    SetCell(std::clamp(frame(), 0, 7), 3);
}

void AlienMelter::AnimateActualDeath() {
    if (DrawRollingBall()) return;
    frameRate = 0.045f;
    SetCell(5 + Mod(frame(), 3), 1);
}

// ---- the death scream ----

void AlienMelterScream::Awake() {
    if (!melter) melter = GetComponent<AlienMelter>();
    if (!melterAI) melterAI = GetComponent<AlienMelterAI>();
    if (screamClips.empty())
        if (auto clip = EffectFeedback::Get().SoundClip("melter_scream"))
            screamClips.push_back(std::move(clip));
    // Without a clip no audio source is made, and Update returns early each time.
    if (screamClips.empty()) return;
    // A clip of the set, the looks' own draw: peers need not hear alike.
    const std::size_t pick = std::min(
        screamClips.size() - 1,
        static_cast<std::size_t>(EffectsRandom::value() * static_cast<float>(screamClips.size())));
    deathScreamAudio =
        scream_audio::Add(gameObject(), screamClips[pick], 0.04f, pitchShiftAmount + 0.5f, false);
}

void AlienMelterScream::Update() {
    // Looked for again because the brain may be added after this component has woken.
    if (!melterAI) melterAI = GetComponent<AlienMelterAI>();
    engine::AudioSource* audio = deathScreamAudio.get();
    AlienMelter* m = melter.get();
    AlienMelterAI* brain = melterAI.get();
    if (!audio || !m || !brain) return;
    // A death counter at zero means no fuse, not a burst now, so a large number replaces it. A
    // brain fuse of 0.6 s with a counter of 0.4 gives 0.4; with the counter at zero it gives 0.6.
    scream_audio::RampToBurst(
        *audio, std::min(brain->suicideTimer, m->deathCounter > 0.0f ? m->deathCounter : 10000.0f));
}
