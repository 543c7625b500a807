#pragma once
// A wooden crate placed with the level's decorations: a boulder-like falling
// block of one or more cells that may hold an ammo box (every so many crates of
// a level) or be full of explosive ammunition. Set alight, an ammunition crate
// blinks and rattles, then fires its shots in a fan over its right half-plane,
// one every 0.07 s, and bursts, each of its cells exploding.
//
// What the crate holds is decided from the level's wooden-crate count (drawn
// from the level's seed, the same on every peer) and the order of its shots
// from the block's own seeded stream, so every peer's crate agrees.

#include <vector>

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"
#include "terrain/boulder_block.hpp"

class Pickupable;
class Randomf;

class DoodadCrate : public BoulderBlock {
    KAVOX_COMPONENT(DoodadCrate, BoulderBlock)

  public:
    bool canSpawnAmmo = true;
    bool canSpawnFlexPower = false;
    bool containsPresent = false;
    // It holds a flex power (the host's choice; at most one crate of a level).
    bool containsMuscleTemplePrize = false;
    int flexCrateLowerLeftY = 80;
    engine::Ref<Pickupable> pickup;
    int ammoCrateLowerLeftY = 64;
    float ammoXOffset = 8.0f;
    bool fullOfExplosiveAmmunition = false;
    std::string explosiveAmmunitionProjectile;
    int explosiveAmmunitionTotal = 0;
    int explosiveAmmunitionCount = 0;
    float explosiveAmmunitionCounter = 0.0f;
    int explosiveAmmunitionFlashCount = 0;
    float explosiveAmmunitionFlashCounter = 0.0f;
    std::vector<engine::Vector2> explosiveAmmunitionDirections;
    bool collapseOnLand = false;
    bool breakOnHitUnit = true;
    std::string shrapnelPrefab1, shrapnelPrefab2, shrapnelPrefab3;

    // How often wooden crates hold ammo: every n-th counted crate, with n the
    // whole part of (8 in a deathmatch, else 11) times the level's multiplier;
    // every crate when n is below 2.
    static bool HoldsAmmo(int woodCrateCount, bool deathmatch, float multiplier);
    // The shot directions of a crate of `total` shots: the angles -90 degrees
    // plus k times 180 / total, k = 0 .. total - 1, each taken in turn at an index
    // drawn from `random` among those left.
    static std::vector<engine::Vector2> FanDirections(int total, Randomf& random);

    void SetupBlockAtStart() override;
    void FirstFrame() override;
    void EffectsCollapse(float xI, float yI) override;
    void EffectsDestroyed(float xI, float yI, float force) override;
    void DestroyBlockInternal(bool collapseBlocksAround_) override;
    void RunBurnLogic(float step) override;
    void Damage(DamageObject damageObject) override;
    void Bounce() override;
    void Land() override;
    void HitUnits() override;

    // Crates that could have held a flex power, counted over the whole run of
    // this world.
    static inline engine::EngineLocal<int> crateWithPotentialFlexCount;
    // Whether a crate that may hold a flex power holds one: when the player has
    // unlocked u of them (at least one), every (6 - u)-th such crate, counted
    // with the campaign's failed levels.
    static bool HoldsFlexPower(int potentialFlexCount, int campaignFailCount, int unlocked);
    // From the host: the crate holds a flex power (the flag is not used). Any
    // ammo this peer put in it goes.
    void SpawnFlexPower(bool flex);

    // The last shot has gone: the crate stops being full of ammunition and breaks.
    void StopBeingFullOfExplosiveAmmunition();
    // One cell's burst.
    void CreateExplosion(float x_, float y_);

  private:
    void CellEffects();
    void SetSheetRow(int lowerLeftY);
    void FireShot();
    bool setUp_ = false;
    engine::Ref<Pickupable> flexPickup_;
};
