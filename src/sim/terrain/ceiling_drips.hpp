#pragma once
// Water and slime dripping from ceilings.
//
//   CeilingDripSpawner      the drip under a block's face: a drop falls every
//                           `delay` seconds, with a faint plink
//   AddDripsToCeilingDoodad a marker placed in a level under a ceiling: when the
//                           level starts it gives some of the blocks over it and
//                           beside it a drip, or makes one that drips already
//                           drip faster

#include <vector>

#include "core/random/randomf.hpp"
#include "engine/engine.hpp"

class Block;

class CeilingDripSpawner : public engine::Behaviour {
    KAVOX_COMPONENT(CeilingDripSpawner, engine::Behaviour)

  public:
    static constexpr float kMinDelay = 0.5f, kMaxDelay = 4.0f;
    static constexpr const char* kDripClip = "ceiling_drip";
    bool slime = false;
    float delay = 1.0f;
    float timer = 0.0f;
    // Drops let fall so far (what a test or a level counts).
    int drops = 0;

    void Update() override;
};

class AddDripsToCeilingDoodad : public engine::Behaviour {
    KAVOX_COMPONENT(AddDripsToCeilingDoodad, engine::Behaviour)

  public:
    static constexpr const char* kTemplate = "Effect Ceiling Drips";
    // One try in this many (a draw at most this) gives a block a drip.
    static constexpr float kChance = 0.3f;
    bool waterDrips = true;
    bool slimeDrips = false;
    std::vector<engine::Ref<engine::GameObject>> addedDrips;

    // One try from `origin`: the block at most 48 above it drips, or drips
    // faster when it does already.
    void TryAddDrip(engine::Vector3 origin);

    void Start() override;
    void OnDestroy() override;

  private:
    Randomf random_{0};
};

// A block's drip: the spawner under its face, found among its children.
namespace ceiling_drips {

CeilingDripSpawner* DripOf(const Block& b);
// A water (slime) drip under the block's face, when it has none yet.
void SpawnWaterDrip(Block& b);
void SpawnSlimeDrip(Block& b);
// A ceiling over open air drips faster (or starts to drip).
void IncreaseDripRate(Block& b);

}  // namespace ceiling_drips
