#pragma once
// The slow-motion miniboss soldier. He cannot be killed for good: after each
// death he lies for 2 s, stands up again at full health (90 + 30 for every
// player playing: 120, 150, 210 for 1, 2, 4 players) with a bonus that soaks up
// damage while it drains, and his brain (`KarskovAI`) then jumps him to safety
// or calls a bombardment. Only tearing him apart ends the fight, and that wins
// the level. Off screen he takes no damage. A fall into a bottomless pit plays
// in slow motion on every peer, once.
//
// His rocket launcher deploys in three steps before it fires; he tosses
// grenades (his owner makes them over the network), crouches for super jumps
// that crush the blocks above him, and lands heavily with a blast.
//
// Remote calls: `SlowMotionRPC(at)` and `RegularMotionRPC(at)` (immediate),
// the owner's words of the world's speed, and `SetHealthToZeroRPC`, each to the
// others and only from his owner.

#include "enemies/mook.hpp"

class KarskovAI;
class Shrapnel;

class KarskevSoldier : public Mook {
    KAVOX_COMPONENT(KarskevSoldier, Mook)

  public:
    enum class SlomMoState : int { hasNotStartedSlowing = 0, Slowing = 1, FinishedSlowing = 2 };

    engine::Ref<Shrapnel> bulletShell;
    int siegeModeFrame = 0;
    float siegeModeCounter = 0.0f;
    engine::Ref<KarskovAI> karskAI;
    int healthReviveAmount = 50;
    float reviveTime = 0.0f;
    bool isHoldingSuperJump = false;
    float bonusHealth = 0.0f;
    float deathDownTime = 0.0f;
    int deathCount = 0;
    SlomMoState slowState = SlomMoState::hasNotStartedSlowing;
    float rocketLauncherBeepCounter = 0.0f;
    int rocketLauncherBeepCount = 0;
    bool hasAnnouncedSiege = false;
    float grenadeTossDistanceSpeedM = 0.01f;
    int reviveRoarFrame = 0;
    bool getUpQuick = false;
    bool hasLaughed = false, hasRumbled = false;
    bool searchingAnimation = false;
    int currentEnemyNum = -1;
    int searchingCount = 0;
    // Times the world was slowed for him on this peer (at most once).
    int slowMotionsStarted = 0;

    // His health after a revive with `playersPlaying` players.
    static int ReviveHealth(int playersPlaying) { return 30 * playersPlaying + 90; }

    void Awake() override;
    void Start() override;
    void Update() override;
    bool Activate() override;
    void ChangeFrame() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) override;
    void Gib(DamageType type, float xI_, float yI_) override;
    void GibNow(DamageType type, float xI_, float yI_) override;
    void Land() override;
    void FallDamage(float) override {}
    void Panic(bool) override {}
    void Panic(float, bool) override {}
    void Panic(int, float, bool) override {}
    bool PanicAI(bool) override { return false; }
    bool PanicAI(int, bool) override { return false; }
    void Blind(float time) override;
    using Mook::Blind;
    bool IsHeavy() override { return true; }
    void RunFiring() override;
    void UseFire() override;
    void UseSpecial() override;
    void AnimateSpecial() override;
    void AnimateSpecial2() override;
    void AnimateSpecial3() override;
    void AnimateIdle() override;
    void PlayGreetingSound() override;

    // The owner's words, on the others: the world slows as he falls into a
    // pit, and comes back to speed at the bottom, at the owner's moment `at`
    // on his clock (one word waits at a time).
    void SlowMotionRPC(double at);
    void RegularMotionRPC(double at);
    // The changes themselves, on this peer, at the word's moment.
    void SetSlowMotion();
    void SetRegularMotion();
    // A soldier that goes while the world is slowed for him gives it back its
    // speed: his word of the world's speed, waiting on him, goes with him.
    void OnDestroy() override;
    // The others, from the owner: a hit that took his last health there.
    void SetHealthToZeroRPC(int Health, float newX, float newY, float xI_, float yI_);
    // The landing blast: units crushed around (xPoint, yPoint), the ground broken.
    void MakeLandBlast(float xPoint, float yPoint, bool groundWave);
    // The box-cast ground under his feet.
    float BoxGroundHeight();

  private:
    // Whether a word of the world's speed waits for its moment here.
    bool motionWaits_ = false;

    void Revive();
    void RunSlowMotion();
    // The owner's decision to `change` the world's speed: held the decision
    // delay and told to the others by `call` in network play, at once offline.
    void DecideMotion(const char* call, void (KarskevSoldier::*change)());
};
