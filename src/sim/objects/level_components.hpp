#pragma once
// Small components that level and template authors put on objects: three that
// sometimes remove their object when it comes alive, one that shows it only at
// some difficulties, and the block rotator placed by level data. The random ones
// draw from the engine's shared generator (seeded with the level seed), so every
// peer keeps the same objects.

#include <vector>

#include "engine/engine.hpp"

class ChanceToAppear : public engine::Behaviour {
    KAVOX_COMPONENT(ChanceToAppear, engine::Behaviour)

  public:
    float chanceToAppear = 0.5f;
    std::vector<engine::Ref<engine::GameObject>> otherObjectsThatMustNotAppear;
    void Start() override;
};

class ChanceToSpawn : public engine::Behaviour {
    KAVOX_COMPONENT(ChanceToSpawn, engine::Behaviour)

  public:
    float spawnChance = 1.0f;
    void Awake() override;
};

class SometimesSpawn : public engine::Behaviour {
    KAVOX_COMPONENT(SometimesSpawn, engine::Behaviour)

  public:
    // One in this many stays; 0 or less counts as 1.
    int oneInHowMany = 4;
    bool appearInVekdown = true;
    // The running index shared by every such object of this engine (-1: not
    // started). It starts again with every level, so that a peer that joined
    // late keeps the same objects as the others.
    static int& sometimesIndex();
    static void StartLevel() { sometimesIndex() = -1; }
    void Start() override;
};

// The difficulty the current save plays at; without a save every flag is false.
struct DifficultySettings {
    bool killedPresident = false;
    bool haveSave = false;
    bool worldMapIsInHardMode = false;
    bool worldMapIsHardcoreCampaign = false;
    static DifficultySettings& Current();
};

class ToggleVisibilityPerDifficulty : public engine::Behaviour {
    KAVOX_COMPONENT(ToggleVisibilityPerDifficulty, engine::Behaviour)

  public:
    bool ShowInNormalMode = true;
    bool ShowInHardMode = false;
    bool ShowInHardcoreMode = false;
    bool ShowWhenKilledPresident = false;
    void Start() override;
};

// Turns the block of its cell once when it wakes.
class TerrainHelper : public engine::Behaviour {
    KAVOX_COMPONENT(TerrainHelper, engine::Behaviour)

  public:
    bool rotateLeft = false, rotateRight = false;
    int row = 0, collumn = 0;
    void Awake() override;
};
