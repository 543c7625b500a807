#pragma once
// The sprite-sheet frame animator most drawn things carry: it moves its quad's
// lower-left pixel from cell to cell, one cell every `frameRate` seconds (a
// period, not a rate). Frames run along a strip that starts where the quad's cell
// is, or, for an animation that starts at the sheet's left edge, wrap in a grid of
// `rowLength` cells a row. Loops (with an occasional cycle one frame longer or
// shorter), ping-pong, a start delay, holds on a frame, pauses on the first or
// last frame, and deactivating or destroying the object at the end. Frames are
// local to each peer: every random draw here is the visual-only stream.

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class SpriteSM;
}

class AnimatedTexture : public engine::Behaviour {
    KAVOX_COMPONENT(AnimatedTexture, engine::Behaviour)

  public:
    AnimatedTexture() = default;

    bool loop = true;
    float startDelay = 0.0f;
    bool randomizeStartFrame = false;
    engine::Ref<engine::SpriteSM> sprite;
    float counter = 0.0f;
    float frameRate = 0.0334f;  // seconds per frame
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
    int holdOnFrame = -1;
    float holdTime = 0.0f;
    float holdTimeRandomAddition = 0.0f;
    float holdTimer = 0.0f;
    bool animateOnceOnly = false;
    bool pingPong = false;
    bool pingingBack = false;
    bool useStartLowerPixel = false;
    bool pauseOnFrameZero = false;
    bool pauseOnLastFrame = false;
    float pauseTime = 0.0f;
    float pauseTimeRandomAddition = 0.0f;
    float pauseTimeLeft = 0.0f;
    bool disableOnLastFrame = false;
    bool _hasPausedOnFrameZero = false;
    bool destroyOnFinish = false;
    bool paused = false;

    // Takes the base cell and cell size from the quad again and works out how
    // many cells fit in a row of its texture.
    void Recalc();
    // Activates the object and shows frame 0 from the start.
    void Restart();
    void SetFrame();
    void SetFrame(int p);
    int GetFrame() const { return frame; }
    bool OnLastFrame() const { return frame >= frames - 1; }

    // The lower-left pixel frame f shows (the geometry worked out by Recalc).
    engine::Vector2 FramePixel(int f) const;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    float CellWidth() const;
    bool recalculated_ = false;
};

// The width of a quad's cell, or the forced width, as the sheet animators use it.
float AnimatorCellWidth(const engine::Vector2& pixelDimensions, bool forced, float forcedX);

// After a frame step of the sheet animators: ping-pong turns, a looping run
// wraps to frame 0 (with deviation, now and then one frame late and the next
// time one early), and a run that does not loop stays within its frames.
// Answers whether a loop wrapped.
bool SettleSheetFrame(int& frame, int frames, bool loop, bool pingPong, bool& pingingBack,
                      bool deviateLoops, int& deviatedOffset);
