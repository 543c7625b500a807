#pragma once
// Alien eggs: one-cell blocks that hold a hidden face hugger. An egg sits on
// the ground, on a wall or hangs from a ceiling, turned by the blocks around it.
// It pulses now and then (a hanging egg when a hero walks below it). Stepped on,
// alerted, burnt, rolled or disturbed by noise, it opens: a few pulses, then the
// hugger leaps out and the egg crumbles. Shot down before that, the explosive
// egg goes off in a slimy fireball; the inert egg only bursts into gibs.
//
// Opening is agreed through a call every peer runs; it starts a fixed delay
// after the host sent it, on the host's clock, so every peer opens the egg on
// one frame (offline at once). The hidden hugger is registered under a fixed
// id, so every peer's copy is one network object. Its
// leap angle, the egg's pulse timer, its warning loops and its frame time come
// from the egg's seeded stream, so every peer launches the hugger on the same
// frame at the same speed. The listener is the egg's ear: a wildlife component
// that turns nearby noise into an alert.

#include <string>

#include "ai/decision_time.hpp"
#include "net/ids.hpp"
#include "objects/wildlife.hpp"
#include "terrain/barrel_block.hpp"

class TestMarvadiAnim;

class AlienEggExplosive : public BarrelBlock {
    KAVOX_COMPONENT(AlienEggExplosive, BarrelBlock)

  public:
    AlienEggExplosive();

    bool eggOpening = false, faceHuggerReleased = false;
    engine::Ref<TestMarvadiAnim> faceHugger;
    bool spawnBaneling = false;
    bool RandomPulse = false;
    float randomPulseTimer = 1.0f, pulseTimer = 0.0f;
    int frame = 0;
    float counter = 6.0f, frameRate = 0.2f;
    int warningFrames = 5, loopCount = 0, warningLoops = 4;
    bool hangingFromCeiling = false;
    float startRotation = 0.0f, randomLaunchAngle = 0.0f;
    int matIndex = 0;
    bool hasBecomDoodad = false;
    engine::Color flashTint{1.0f, 0.45f, 0.35f, 1.0f};
    // The drop a hanging egg lets fall at the end of each pulse (a shot
    // template; none, no drip), and the clip set of its sound holder it drips with.
    std::string slimeDropPrefab;
    static constexpr const char* kSlimeDripClip = "splash";
    // The sheet the egg's frames are drawn from: one strip of fourteen.
    static constexpr const char* kSheet = "alien_egg";

    // Asks every peer to open the egg.
    void OpenEgg();
    // A remote call from the host: the egg starts opening, once, at the
    // host's moment (see above).
    void OpenEggRPC();
    // Whether an opening is asked for and waits for its moment.
    bool OpeningWaits() const { return opening_.waiting; }
    void LaunchFaceHugger(bool releaseInPlace);
    void SpawnAlien();
    void Disintegrate();
    void SetEggRotation();
    void RunPulse();
    // A hanging egg's drip: its drop falls from just under it.
    void DripSlime();
    void RunAnimation();
    void CreateGibs();
    // The hugger's leap out of an egg turned `zAngle` degrees (wrapped into
    // [0, 360)); `dontStick` tells whether it keeps off the ceiling.
    static engine::Vector2 LaunchSpeed(float zAngle, float randomLaunchAngle, bool& dontStick);

    void OnDestroy() override;
    void RegisterBlockOnNetwork() override;
    void SetupBlock(int row_, int collumn_, Block* above, Block* below) override;
    void FirstFrame() override;
    void DamageInternal(int damage, float xI, float yI) override;
    void EffectsCollapse(float xI, float yI) override;
    void EffectsDestroyed(float xI, float yI, float force) override;
    void Collapse(float xI, float yI, float chance) override;
    void DestroyBlockInternal(bool collapseBlocksAround_) override;
    bool Push(float xINormalized) override;
    bool ShouldEnable() const override { return true; }
    void Update() override;
    void ResetBlock() override;
    void SetAlight_Local() override;
    void Burn(DamageObject d) override;
    int BurnCollapsePoint() const override { return health + 1; }
    void StandingOnBlock(TestMarvadiAnim* unit, float t_) override;
    void StepOnBlock() override;
    void Alert() override;
    void CollapseSurroundingBlocksOnFall() override {}
    void HitUnits() override;
    void Bounce() override;
    void FinishRoll(float final_zAngle) override;
    void Explode() override;
    void RunExploding() override;

  protected:
    void ShowFrame();
    // Starts the asked-for opening once its moment has come.
    void StartDueOpening();
    decision_time::Pending opening_;
    engine::Vector2 firstCell_;
    bool haveFirstCell_ = false;
};

// The inert egg: shot down, it bursts into gibs and slime; no fuse, no fire.
class AlienEggBlock : public AlienEggExplosive {
    KAVOX_COMPONENT(AlienEggBlock, AlienEggExplosive)

  public:
    void Explode() override;
    void RunExploding() override {}
};

// The ear of an egg: noise near it alerts the egg at once or after a delay.
class AlienEggListener : public WildLife {
    KAVOX_COMPONENT(AlienEggListener, WildLife)

  public:
    float chanceToDelay = 0.66f;
    float maxDelayTime = 10.0f;
    float delay = 0.0f;
    engine::Ref<Block> block;

    void Awake() override;
    bool Disturb() override;
    void Update() override;
    void DestroySelf() override;
    void OnDestroy() override;
};
