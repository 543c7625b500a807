#pragma once
// The wave an explosion or a heavy landing sends along the ground, a cell at a
// time to the left and to the right: at every cell a dust poof on the ground
// surface and, as its kind asks, knocks, damage and stuns, a camera shake, a
// sound, and terrain eaten away. It climbs low steps, stops at taller walls
// unless it may break them, crosses short gaps and fades as it goes.
//
// The wave is play: it knocks and hurts units and breaks blocks. So it lives in
// the simulation and runs on every peer from the same start, whether or not
// anything is drawn; its hits go through the damage rules. Only the poofs, the
// sound and the shake are told to the effects (EffectFeedback, CameraFeedback).

#include <vector>

#include "engine/engine.hpp"

class Block;

// The kinds of wave: the plain dust wave of a blast (knocks units off their
// feet, only over soft ground), the shock wave of a slam (hurts units), and the
// huge shock wave that also eats the ground it crosses.
enum class GroundWaveKind { Ground, Shock, HugeShock };

class ExplosionGroundWave : public engine::Behaviour {
    KAVOX_COMPONENT(ExplosionGroundWave, engine::Behaviour)

  public:
    ExplosionGroundWave() = default;

    // Starts a wave of `kind` at (x, y) that runs `range` units each way.
    static ExplosionGroundWave* Spawn(GroundWaveKind kind, float x, float y, float range);
    // A shock wave whose hits spare `origin` and go in the name of `playerNum`;
    // `huge` the one that eats the ground, which with `airWaves` also runs
    // through the air; either side may be off.
    static ExplosionGroundWave* SpawnShockWave(float x, float y, float range, bool huge,
                                               bool airWaves, int playerNum,
                                               engine::Behaviour* origin, bool leftWave,
                                               bool rightWave);

    GroundWaveKind kind = GroundWaveKind::Ground;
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
    int instantPoofsCount = 2;
    bool smashCrates = false;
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

    void Awake() override { Wake(); }
    void Start() override { FirstStep(); }
    void Update() override;

    // One step of one side; false when the side stops.
    bool CreateGroundPoof(int direction, int& collumn, int& row, float heightLoss, float waveM);
    void DamageGround(int collumn, int row, int direction, bool instant);
    void DestroyMarkedBlocks();

  private:
    void Wake();
    void FirstStep();
    void Die();
    engine::Behaviour* Sender();
    // Steps taken at once on the first update and at each tick.
    void StepSide(bool& on, int& count, int max, int& collumn, int& row, int direction,
                  float heightLoss, float waveM);
};
