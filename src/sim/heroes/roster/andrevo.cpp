/*
 * Plays a hero who fires three-shot bursts and takes a serum that raises the fallen around him and
 * can bring him back from his own death. UseSpecial starts the frenzy, and Update drives what
 * follows: the revive pulses, the rest of a burst, the time he cannot be gibbed and the outcome of
 * his death. That outcome hangs on deathTime, which the liveness and notification checks read too:
 * until the grace period has passed, his death is not final. Update also records his trigger,
 * which CopyInput replays with a delay to his followers.
 */
#include "heroes/roster/andrevo.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "heroes/roster/revive_blast.hpp"
#include "map/map.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/projectile.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_world.hpp"

namespace {
constexpr float kBurstGap = 0.07f;
constexpr float kPulseGap = 0.1f;
// Update drops an entry when there are more than 55 and then adds one, so the list settles at 56
// and delays of 0 to 55 can be read.
constexpr std::size_t kTriggerHistory = 55;
}  // namespace

void Andrevo::Awake() {
    isHero = true;
    // Kept so that StopSerumFrenzy can put the speed back.
    originalSpeed = speed;
    MarvadiVek::Awake();
}

// ---- the burst ----

void Andrevo::UseFire() {
    // One shot leaves now and two are left for Update, three in all.
    burstShotsLeft = 2;
    BurstShot();
    fireDelay = serumFrenzy ? extraFireDelay * 0.33f : extraFireDelay;
    Map::DisturbWildLife(x, y, 80.0f, playerNum());
}

// Position and facing are read anew for each shot, so a burst follows him as he moves or turns.
void Andrevo::BurstShot() {
    const float f = FacingSign();
    FireWeapon(x + 14.0f * f, y + 8.5f, 420.0f * f, 0.0f);
    PlayAttackSound();
}

void Andrevo::PlayAttackSound() {
    PlayAttackSound(0.3f);
}

void Andrevo::PlayAttackSound(float v) {
    SoundFeedback& s = SoundFeedback::Get();
    if (!s.HasPlayer() || !soundHolder) return;
    s.PlaySoundEffectAt(soundHolder->attackSounds, v, transform().position(),
                        EffectsRandom::Range(0.85f, 1.0f), true);
}

// Each shot draws one value from his own random stream, so peers stay in step only if they fire
// the same shots in the same order. With ySpeed zero, a value of 0.5 flies level and a value of 0
// gives -10.
void Andrevo::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    const float f = FacingSign();
    EffectFeedback::Get().ShrapnelSpray(bulletShell.get(), x_ - 15.0f * f, y_ + 3.0f, 1.0f, 30.0f,
                                        1.0f, -80.0f * f, 170.0f);
    gunFrame = 3;
    SetGunSprite(3, 0);
    EffectFeedback::Get().MuzzleFlash(x_, y_, -25.0f, 0.1f * xSpeed, 0.1f * ySpeed, &transform());
    // The rise of each shot comes from the hero's own stream, so every peer
    // fires the same burst.
    SpawnPrimaryProjectile(projectile.get(), x_, y_, xSpeed,
                           ySpeed - 10.0f + 20.0f * OwnRandomValue());
    TriggerVekFireEvent();
}

// ---- the serum ----

void Andrevo::UseSpecial() {
    // Out of ammo, he gets the gun back and no serum state changes.
    if (SpecialAmmo() <= 0) {
        HeroController::FlashSpecialAmmo(playerNum());
        ActivateGun();
        return;
    }
    PlaySpecial4Sound(0.33f);
    SetSpecialAmmo(SpecialAmmo() - 1);
    // The owner alone creates the blast, then has every peer run Setup on it. The ammo above and
    // the frenzy below lie outside this test and change wherever the method runs.
    if (IsMine() && reviveBlastPrefab) {
        engine::GameObject* go = Networking::Instantiate(*reviveBlastPrefab, {x, y + 8.0f, -9.0f},
                                                         engine::Quaternion::identity(), {}, false);
        if (auto* blast = go ? go->GetComponent<ReviveBlast>() : nullptr) {
            reviveQueue.emplace_back(blast);
            Networking::RPC(PID::TargetAll(), RpcSignature(*blast, "Setup"), false, playerNum(),
                            static_cast<TestMarvadiAnim*>(this));
        }
    }
    canGib = false;
    cannotGibTime = serumDuration;
    // The flag and the time belong together: Update runs the pulse that ends the frenzy only while
    // serumTime is above zero, so a flag without time would stay on.
    serumFrenzy = true;
    serumTime = serumDuration;
    HeroController::OneVekUseSteroids(playerNum());
}

void Andrevo::PressSpecial() {
    // Taken while down, the serum sets serumFrenzy, which turns Update from the final death to the
    // rise. The window closes 0.0333 s before the grace does: with a grace of 1 s, a press counts
    // until 0.9667 s.
    if (health > 0) {
        MarvadiVek::PressSpecial();
        return;
    }
    // Down, he may still take the serum in the first moments.
    if (Now() - deathTime < deathGracePeriod - 0.0333f && SpecialAmmo() > 0) UseSpecial();
    if (hasBeenCoverInAcid) RemoveAcid();
}

void Andrevo::StopSerumFrenzy() {
    serumFrenzy = false;
    serumTime = 0.0f;
    speed = originalSpeed;
}

float Andrevo::CalculateKickForce() {
    return MarvadiVek::CalculateKickForce() * (serumFrenzy ? 1.8f : 1.0f);
}

void Andrevo::UseSteroids() {
    MarvadiVek::UseSteroids();
    // Ties the enhanced time to what is left of the serum, so that both run out together.
    if (serumFrenzy) performanceEnhancedTime = serumTime;
}

void Andrevo::PerformanceEnhancedGrunt() {
    if (serumFrenzy)
        ++performanceGrunCount;
    else
        MarvadiVek::PerformanceEnhancedGrunt();
}

bool Andrevo::CanReduceLives() {
    // A death in the frenzy may still be undone, so it costs no life.
    return !serumFrenzy && MarvadiVek::CanReduceLives();
}

void Andrevo::Land() {
    // In the frenzy a landing ends the pause after a burst.
    if (serumFrenzy) fireDelay = 0.0f;
    MarvadiVek::Land();
}

// ---- the frame ----

void Andrevo::RunRevivePulse() {
    // Ending the frenzy here does not stop the loop below, so pulses already due in this frame
    // still run.
    serumTime -= t;
    if (serumTime <= 0.0f) StopSerumFrenzy();
    serumCounter += t;
    // Catches up after a long frame: from an empty counter, 0.25 s gives two pulses and carries
    // 0.05 s over. Peers that do not own him drain the counter too, without raising anybody.
    while (serumCounter >= kPulseGap) {
        serumCounter -= kPulseGap;
        // The owner raises; the raised unit tells the other peers.
        if (!IsMine()) continue;
        if (MapUnitEffects::ReviveDeadUnits(x, y, 15.0f, playerNum(), 1, playerNum() >= 0, this,
                                            false)) {
            SoundFeedback& s = SoundFeedback::Get();
            if (s.HasPlayer())
                s.PlaySoundEffectAt(reviveClips, 0.6f, transform().position(),
                                    0.9f + 0.2f * EffectsRandom::value(), true);
        }
    }
}

void Andrevo::Update() {
    MarvadiVek::Update();
    // The trigger's history for the followers, newest first.
    if (firingInputs.size() > kTriggerHistory) firingInputs.pop_back();
    // One entry per Update, and false once he is down, so his followers stop firing as the delay
    // catches up.
    firingInputs.insert(firingInputs.begin(), health >= 1 && fire);

    // Zero health counts, so the serum keeps pulsing while he lies down; the -9 that Damage sets
    // for a torn body stops it.
    if (health >= 0 && serumTime > 0.0f) RunRevivePulse();
    ShowSerum();
    while (burstShotsLeft > 0) {
        burstFireCounter += t;
        if (burstFireCounter < kBurstGap) break;
        --burstShotsLeft;
        burstFireCounter -= kBurstGap;
        BurstShot();
    }
    std::erase_if(reviveQueue, [](const engine::Ref<ReviveBlast>& b) { return bool(b); });
    // Runs apart from the frenzy, so canGib comes back by this timer and not through
    // StopSerumFrenzy.
    if (cannotGibTime > 0.0f) {
        cannotGibTime -= t;
        if (cannotGibTime <= 0.0f) canGib = true;
    }
    // Everything below concerns a hero who is down. When the grace ends, serumFrenzy picks between
    // the final death and the rise, and fullyDead keeps the final death from repeating.
    if (health > 0) return;
    const double down = Now() - deathTime;
    if (!serumFrenzy && !fullyDead && down > deathGracePeriod) {
        // The grace is over: he dies for good, thrown by his last speed.
        fullyDead = true;
        SetActionstateToIdle();
        MarvadiVek::Death(xI * 3.3334f, yI * 3.3334f, nullptr);
    } else if (serumFrenzy && !fullyDead && down >= deathGracePeriod) {
        // The serum gets him back up.
        SetInvulnerable(0.2f, true, false);
        cannotGibTime = 0.2f;
        // Leaves a last fifth of a second of serum, after which RunRevivePulse ends the frenzy and
        // restores his speed.
        serumTime = 0.2f;
        yI = 110.0f;
        // Above zero, so the next Update turns back before the death checks.
        health = 1;
        SetActionState(ActionState::Jumping);
        ChangeFrame();
        // Puts the death far in the past, so the grace tests no longer take him for freshly
        // fallen.
        deathTime = -10.0f;
        performanceEnhancedTime = 0.02f;
        UnitWorld::Current().SetAvatarCalm(playerNum(), usePrimaryAvatar);
        isZombie = false;
        SetSyncingInternal(true);
        // Cleared so that a later death can be notified again.
        deathNotificationSent = false;
    }
}

// ---- life and death ----

bool Andrevo::IsAlive() {
    // Within the grace he counts as alive whatever his health, since the serum may still raise
    // him.
    if (Now() - deathTime <= deathGracePeriod) return true;
    return MarvadiVek::IsAlive();
}

void Andrevo::CheckNotifyDeathType() {
    // Holds the notice back until the grace has passed, so that none goes out for a death that may
    // be undone.
    if (Now() - deathTime > deathGracePeriod) MarvadiVek::CheckNotifyDeathType();
}

void Andrevo::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                     engine::Behaviour* damageSender, float hitX, float hitY) {
    // Adds up the hits taken while down. Hits of 20 and 16 make 36, which is over 35: the frenzy
    // ends, and Update will take the final death instead of the rise. Exactly 35 is not enough.
    if (damageType != DamageType::SelfEsteem && health < 1) {
        overkillDamage += damage;
        // Torn up while down, the serum cannot save him.
        if (overkillDamage > 35) {
            serumFrenzy = false;
            health = -9;
        }
    }
    MarvadiVek::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

void Andrevo::Death(float xI_, float yI_, const DamageObject* damage) {
    MarvadiVek::Death(xI_, yI_, damage);
    if (!serumFrenzy) return;
    deathTime = static_cast<float>(Now());
    Map::ForgetPlayer(playerNum(), false, true);
    // Update raises him only if the frenzy is still on when the grace ends, so the serum is topped
    // up to a second: 0.2 s left becomes 1, while 3 s stays 3.
    serumTime = std::max(serumTime, 1.0f);
    hasReportedKill = false;
}

void Andrevo::Gib(DamageType type, float xI_, float yI_) {
    // In the frenzy his body is kept whole so that he can rise; leaving the bounds is the
    // exception.
    if (type == DamageType::OutOfBounds || !serumFrenzy) MarvadiVek::Gib(type, xI_, yI_);
}

bool Andrevo::Revive(int playerNum_, bool isUnderPlayerControl, TestMarvadiAnim* source) {
    // These resets stand even if the base refuses the revival below. Update pulses on serumTime
    // alone, so a revived hero spreads a quarter second of pulses even without the frenzy flag.
    overkillDamage = 0;
    deathTime = -10.0f;
    serumTime = 0.25f;
    if (!MarvadiVek::Revive(playerNum_, isUnderPlayerControl, source)) return false;
    fullyDead = false;
    // Raised by another unit, he keeps the avatar and zombie state the base call left him with.
    if (source == this) {
        UnitWorld::Current().SetAvatarCalm(playerNum(), usePrimaryAvatar);
        isZombie = false;
    }
    return true;
}

// ---- his followers ----

void Andrevo::CopyInput(TestMarvadiAnim* zombie, float& zombieDelay_, bool& up_, bool& down_,
                        bool& left_, bool& right_, bool& fire_, bool& buttonJump_, bool& special_,
                        bool& highFive_) {
    // The base fills in the buttons first; the code below replaces some of them, and a hero who is
    // down leaves them as they are.
    MarvadiVek::CopyInput(zombie, zombieDelay_, up_, down_, left_, right_, fire_, buttonJump_,
                          special_, highFive_);
    if (health < 1 || zombie == nullptr) return;
    // The offset counts Updates: 10 reads the trigger as it was ten entries ago. Negative offsets
    // read the newest entry, and those beyond the list mean no fire.
    const auto late = static_cast<std::size_t>(std::max(0, zombie->zombieTimerOffset));
    fire_ = late < firingInputs.size() && firingInputs[late];
    const float mine = FacingSign(), theirs = zombie->FacingSign();
    if (fire_) {
        // A follower facing away turns to fire his way.
        if (mine < 0.0f && theirs > 0.0f) {
            left_ = true;
            zombieDelay_ = 0.25f;
        } else if (mine > 0.0f && theirs < 0.0f) {
            right_ = true;
            zombieDelay_ = 0.25f;
            return;
        }
    }
    // While the delay lasts, the buttons set so far stand. A turn to the left ends here too, as it
    // has just set 0.25.
    if (zombieDelay_ > 0.0f) return;
    // He is standing still, so followers move to their places; otherwise the copied direction
    // buttons stand.
    if (!left && !right && !fire_) {
        left_ = right_ = false;
        if (up || down) {
            // Climbing: close in on him.
            right_ = zombie->x < x - 5.0f;
            left_ = zombie->x > x + 5.0f;
        } else {
            // His place in the formation, with a dead zone of a fifth of his speed.
            const float place = x + mine * zombie->zombieOffset;
            // The offset is mirrored when he turns. At x = 100 facing right, an offset of -20
            // gives place 80; with speed 100 the slack is 20, so the follower walks right below
            // 60, left above 100 and stands in between.
            const float slack = 0.2f * zombie->speed;
            right_ = zombie->x < place - slack;
            left_ = zombie->x > place + slack;
        }
    }
    if (!up && !down && !fire_) {
        // This is the follower's own height, not a difference. With him at y = 100, a follower at
        // 80 presses up and one at 120 presses down; within 2 of him, or 32 or more away, neither
        // is pressed.
        const float dy = zombie->y;
        up_ = dy > y - 32.0f && dy < y - 2.0f;
        down_ = !up_ && dy > y + 2.0f && dy < y + 32.0f;
    }
}

KAVOX_REGISTER(Andrevo) {}
