#pragma once
// The wave an explosion or a heavy landing sends along the ground, a cell at a
// time to the left and to the right: at every cell a dust poof on the ground
// surface and, as the template asks, knocks, damage and stuns, a camera shake, a
// sound, and terrain eaten away. It climbs low steps, stops at taller walls
// unless it may break them, crosses short gaps and fades as it goes. It runs on
// every peer from the same start; its hits go through the damage rules.

#include <vector>

#include "core/pools/poolable_effect.hpp"
#include "effects/sound/sound_holders.hpp"
#include "engine/engine.hpp"

class Puff;
class Block;

class ExplosionGroundWave : public engine::Behaviour, public Effects::PoolableEffect {
    KAVOX_COMPONENT(ExplosionGroundWave, engine::Behaviour)

  public:
    ExplosionGroundWave() = default;

    bool leftWave = true, rightWave = true;
    engine::Ref<engine::Behaviour> origins;
    float range = 80.0f;
    float maxHeightLoss = 15.0f;
    int leftCount = 0, rightCount = 0;
    int maxLeftCount = 0, maxRightCount = 0;
    int leftCollumn = 0, rightCollumn = 0;
    int leftRow = 0, rightRow = 0;
    float verticalRange = 64.0f;
    bool startEatingTerrain = false;
    float shakeAmount = 0.0f;
    bool onlyOnDirt = true;
    bool knockMooks = false;
    bool damageMooks = false;
    float hurtunitsRange = 32.0f;
    bool damageGround = false;
    bool stunUnits = false;
    int ignorGapCount = 0;
    int leftGapCount = 0, rightGapCount = 0;
    engine::Ref<Puff> poofPrefab;
    int instantPoofsCount = 2;
    bool smashCrates = false;
    ClipArray waveSoundClips;
    float waveVolume = 0.2f;
    int playerNum = -15;
    engine::Ref<engine::Behaviour> avoidObject;
    int groundLayer = 0, platformLayer = 0;
    bool hitPlatforms = false;
    bool createAirWaves = false;
    std::vector<engine::Ref<Block>> blocksToDestroy;
    float waveCounter = 0.0f;
    float waveRate = 0.11f;
    float _curVertRange = 64.0f;

    void EffectResurrect() override;
    void EffectDie() override;
    void EffectFirstUpdate() override;

    void Awake() override { Wake(); }
    void Start() override { EffectFirstUpdate(); }
    void Update() override;

    // One step of one side; false when the side stops.
    bool CreateGroundPoof(int direction, int& collumn, int& row, float heightLoss, float waveM);
    void DamageGround(int collumn, int row, int direction, bool instant);
    void DestroyMarkedBlocks();

  private:
    void Wake();
    engine::Behaviour* Sender();
    // Steps taken at once on the first update and at each tick.
    void StepSide(bool& on, int& count, int max, int& collumn, int& row, int direction,
                  float heightLoss, float waveM);
};
