#pragma once
// A blood waterfall: a column of scrolling blood sprites, one cell (16 units)
// high each, falling from its source down to the first solid block. When the
// block under the lowest piece goes, the fall grows down to the next one; where
// it lands it shakes the doodads nearby. Decoration only: nothing is sent.

#include <vector>

#include "engine/engine.hpp"

namespace engine {
class SpriteSM;
}

class BloodWaterfall : public engine::Behaviour {
    KAVOX_COMPONENT(BloodWaterfall, engine::Behaviour)

  public:
    engine::Ref<engine::SpriteSM> sprite;
    float x = 0.0f, y = 0.0f;
    int row = 0, col = 0;
    float originalLowerY = 0.0f;
    float lerp = 0.0f;
    // Scroll speed of the texture, pixels per second.
    float fallSpeed = 1.0f;
    float counter = 0.0f;
    engine::Ref<BloodWaterfall> waterBelow;
    // The sheet cell's own lower pixel: the scroll wraps within the 16 pixels
    // above it (the strip repeats every 16 pixels).
    float cellLowerY = 0.0f;

    bool IsBlockBelowEmpty() const;
    void CreateBlockBelow();
    void RunAnimation();

    void Start() override;
    void Update() override;
};

class BloodWaterfallSource : public engine::Behaviour {
    KAVOX_COMPONENT(BloodWaterfallSource, engine::Behaviour)

  public:
    std::vector<engine::Ref<BloodWaterfall>> waterFallPieces;
    // The piece to copy: an object of the scene, switched off once the fall is built.
    engine::Ref<BloodWaterfall> waterfallPrefab;

    void Start() override;
    void OnDestroy() override;
};
