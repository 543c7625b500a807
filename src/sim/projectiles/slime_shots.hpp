#pragma once
// The two arcing slime shots. The spit ball is a heavy ball of slime that slows
// down and falls ever faster, draws a slime trail and (with a cross) the path
// it will fly with a target cross where it will land, and bursts into a slime
// explosion, a slime cover and three slime drops. A slime drop arcs under a
// gravity that grows as it flies, draws a slime or blood trail and pops in a
// small explosion of its colour; it can hit only the living, or hurt corpses
// when it pops.
//
// Each shot pops once. A spit ball made on every peer pops on its owner's
// word: the owner's copy ends where its own tests end it and tells the
// others where, with the seed the drops are drawn from; the others' copies
// only fly, and where they meet the ground or their life ends first they hide
// and wait for that word. In network play the burst itself comes the shared
// decision delay after the owner's copy ended, on the owner's clock, on the
// owner and every copy alike (a burst left to wait its moment), so every peer
// bursts on one frame. The drops are made on each peer from that seed, so
// every peer's drops fly alike.

#include <string>
#include <vector>

#include "ai/decision_time.hpp"
#include "engine/engine.hpp"
#include "projectiles/lobbed_shot.hpp"
#include "units/unit_enums.hpp"

// What a spit ball's burst needs of the ball, and where it burst.
struct SpitBallBurstValues {
    std::string slimeDropPrefab;
    std::vector<std::string> hitSounds;
    engine::Ref<BombardmentCross> cross;
    int playerNum = 0;
    float depth = 0.0f, soundVolume = 1.0f;
    bool isHeavy = true;
    float x = 0.0f, y = 0.0f;
    bool useRayCast = false;
    engine::Vector3 hitNormal;
    int dropSeed = 0;
};

class SpitBall : public LobbedShot {
    KAVOX_COMPONENT(SpitBall, LobbedShot)

  public:
    // The template of the drops of the burst.
    std::string slimeDropPrefab;
    float gravityM = 300.0f;
    engine::Ref<engine::Behaviour> createdTrail;
    // The clips of the burst.
    std::vector<std::string> hitSounds{"spit_ball_burst"};

    // Slows the speed and pulls it down: gravity fades in over the first
    // second of `trailAge`.
    virtual void AdjustProjectileValues(float& xI_, float& yI_, float trailAge, float t_);
    // One predicted step of the flight ahead of the ball.
    virtual void RunPredictionTrail();
    // A slime-trail puff every 3 units of travel.
    virtual void RunSlimeTrail();

    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    void Update() override;
    void RunProjectile(float t_) override;
    void Damage(int damage_, DamageType damageType_, float xI_, float yI_, float damageDelay,
                int newPlayerNum) override;
    void RunLife() override;
    void CheckSpawnPoint() override;
    void Death() override;
    void PlayDeathSound() override;

    // Remote call (the ball's owner): the ball bursts here on every other peer,
    // its drops drawn from `dropSeed`; once.
    void PopRPC(float x_, float y_, bool useRayCast, engine::Vector3 hitNormal, int dropSeed);
    // Whether the burst has happened on this peer.
    bool Popped() const { return popped_; }
    // The speeds of the three drops of a burst drawn from `dropSeed`, and the
    // seeds of their own streams.
    static std::vector<engine::Vector2> DropSpeeds(int dropSeed, std::vector<int>* seeds = nullptr);

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;

  private:
    // The ball's burst: at once offline, else when its moment comes (`fromCall`:
    // the owner's word being run carries it; else this peer decides now).
    void Burst(float x_, float y_, bool useRayCast, engine::Vector3 hitNormal, int dropSeed,
               bool fromCall);
    // Whether this copy is another peer's ball, which pops on its owner's word.
    bool WaitsForOwner() const;
    // Another peer's ball that has ended here hides and waits for that word.
    void Hold();
    bool networked_ = false;
    bool popped_ = false;
    bool held_ = false;
    float heldTime_ = 0.0f;
};

// The burst itself: the cross goes, the cover, the drops (fired by `firer`),
// the explosion and its sound.
void BurstSpitBall(const SpitBallBurstValues& v, engine::Behaviour* firer);

// A spit ball's burst waiting for its moment, on every peer alike; the ball
// itself has gone.
class SpitBallBurst : public engine::Behaviour {
    KAVOX_COMPONENT(SpitBallBurst, engine::Behaviour)

  public:
    SpitBallBurstValues values;
    decision_time::Pending moment;
    void Update() override;
};

class SlimeDrop : public Projectile {
    KAVOX_COMPONENT(SlimeDrop, Projectile)

  public:
    float gravityM = 300.0f;
    int slimeGroundDamage = 5;
    int slimeTouchGroundDamage = 2;
    bool softHit = false;
    BloodColor trailColor = BloodColor::Green;
    bool collideWithLargeObjects = true;
    int extraUnitDamage = 0;
    int unitDamage = 0, normalDamage = 0;
    bool hitLivingUnitsOnly = false;
    bool hitCorpsesOnPop = false;
    float lastTrailX = 0.0f, lastTrailY = 0.0f;
    float lastTrailAlphaM = 1.0f;
    // The clips of the pop: the soft and the plain one.
    std::vector<std::string> attack3Sounds{"slime_drop_pop_soft"};
    std::vector<std::string> attack2Sounds{"slime_drop_pop"};

    // Slows the speed and pulls it down (full gravity until the last second of
    // `trailAge`), then the gravity grows.
    virtual void AdjustProjectileValues(float& xI_, float& yI_, float trailAge, float t_);
    virtual void RunSlimeTrail();

    void Awake() override;
    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    void CheckSpawnPoint() override;
    bool CheckWallsAtSpawnPoint() override;
    void RunProjectile(float t_) override;
    void ReverseProjectile() override;
    void ProjectileApplyDamageToBlock(engine::GameObject* blockObject, int damage_, DamageType type,
                                      float forceX, float forceY) override;
    void HitUnits() override;
    void PlayDeathSound() override;

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
};

namespace slime_shots {
inline constexpr const char* kSpitBall = "Spit Ball";
inline constexpr const char* kSlimeDrop = "Slime Drop";
// The drip a hanging egg lets fall: a harmless drop of slime.
inline constexpr const char* kSlimeDrip = "Slime Drip";
// The sheet of the ball and the drops.
inline constexpr const char* kSheet = "slime_shots";
}  // namespace slime_shots
