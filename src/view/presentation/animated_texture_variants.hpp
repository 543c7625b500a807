#pragma once
// Variants of the sheet animator: several quads stepped by one counter, a strip
// tied to the game clock (every copy with the same settings shows the same
// frame), a strip on a row chosen at random, and a quad that copies another's
// cell. Sheet coordinates and periods as in AnimatedTexture.

#include <vector>

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class SpriteSM;
}

class AnimatedTextureMultiple : public engine::Behaviour {
    KAVOX_COMPONENT(AnimatedTextureMultiple, engine::Behaviour)

  public:
    AnimatedTextureMultiple() = default;

    bool loop = true;
    std::vector<engine::Ref<engine::SpriteSM>> sprites;
    float counter = 0.0f;
    float frameRate = 0.0334f;
    int frame = 0;
    int frames = 6;
    engine::Vector2 lowerLeftPixel;
    engine::Vector2 pixelDimensions;
    bool forcePixelDimensions = false;
    float pixelDimensionForcedX = 4.0f;
    bool deviateLoops = false;
    int deviatedOffset = 0;
    bool forceFrameSpacing = false;
    int frameSpacingWidth = 128;
    int rows = 1;
    int rowLength = 500;
    bool animateOnceOnly = false;
    bool pingPong = false;
    bool pingingBack = false;
    bool useStartLowerPixel = false;
    bool pauseOnFrameZero = false;
    float pauseTime = 0.0f;
    float pauseTimeLeft = 0.0f;

    void Recalc();
    void Restart();
    int GetFrame() const { return frame; }
    void SetSpritesLowerLeft(engine::Vector2 v2);

    void Awake() override;
    void Start() override;
    void Update() override;
};

class AnimatedTextureSynced : public engine::Behaviour {
    KAVOX_COMPONENT(AnimatedTextureSynced, engine::Behaviour)

  public:
    AnimatedTextureSynced() = default;

    engine::Ref<engine::SpriteSM> sprite;
    float counter = 0.0f;
    float frameRate = 0.0334f;
    int frame = 0;
    int frames = 6;
    int frameDelay = 0;  // frames of rest on frame 0 at the end of each cycle
    bool forcePixelDimensions = false;
    float pixelDimensionForcedX = 4.0f;
    bool offsetDelaysBasedOnX = false;
    float delayOffsetXM = 16.0f;
    float delayOffset = 0.0f;
    bool animating = false;

    void Animate() {}
    // The frame shown at game time `time`.
    int FrameAt(double time) const;

    void Start() override;
    void Update() override;
};

class AnimatedTextureRandomRow : public engine::Behaviour {
    KAVOX_COMPONENT(AnimatedTextureRandomRow, engine::Behaviour)

  public:
    AnimatedTextureRandomRow() = default;

    int rows = 0;
    int framesPerRow = 0;
    float frameRate = 0.0f;
    bool destroyOnFinish = false;
    int frame = 0;
    int row = 0;
    engine::Ref<engine::SpriteSM> sprite;
    float counter = 0.0f;

    void Start() override;
    void Update() override;
};

class AnimatedTextureFollow : public engine::Behaviour {
    KAVOX_COMPONENT(AnimatedTextureFollow, engine::Behaviour)

  public:
    AnimatedTextureFollow() = default;

    engine::Ref<engine::SpriteSM> sprite;
    engine::Ref<engine::SpriteSM> followSprite;

    void Start() override;
    void LateUpdate() override;
};
