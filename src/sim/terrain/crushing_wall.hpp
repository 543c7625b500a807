#pragma once
// A two-by-two wall that waits for a hero to come into the open lane in front
// of it, shakes briefly, slides along the lane crushing what it squeezes
// against the far side, stops at the first obstacle, waits, slides back and is
// ready again. The lane's direction comes from the terrain around it. The host
// sees the hero and starts the wall on every peer. It stands in the level's
// collision world as one box over its four cells (not in the block grid, which
// keeps the level's own cells), so units feel it wherever it has slid.

#include "terrain/simple_blocks.hpp"
#include "units/direction_enum.hpp"

class CrushingWall : public BigBlock {
    KAVOX_COMPONENT(CrushingWall, BigBlock)

  public:
    DirectionEnum crushingDirection = DirectionEnum::Left;
    float crushDistance = 128.0f, originalCrushDistance = 0.0f;
    bool crushing = false;
    float crushDelay = 0.4f, originalCrushDelay = 0.4f;
    float speed = 40.0f;
    float shakeDelay = 0.0f, shakeCounter = 0.0f;
    bool canCrush = true;
    float resetDelay = 0.0f;
    bool returning = false;
    bool hasFoundDirection = false;
    std::string hitSound = "block_knock";

    void FirstFrame() override;
    bool ShouldEnable() const override { return true; }
    void Update() override;
    // Every peer: starts the wall when it is ready. The host's word only.
    void StartCrushing();
    // Measures the lane: the first of left, right, up and down with a free pair.
    void FindDirection();

  private:
    void CheckStartCrushing();
    void RunMovement(float t);
    void StopCrushing();
    void NotifyNearbyWalls();
    // Follows the wall's lower-left cell as it slides.
    void ReassignBlocks();
    void SetWallPosition(float xOffset);
};
