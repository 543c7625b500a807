#pragma once
// A sprite-sheet frame animator on a sprite quad: after `startDelay` it steps the
// quad's cell one cell to the right every `frameRate` seconds, from frame 0 to
// frames - 1, then holds the last frame (or loops, or removes its object).

#include "engine/engine.hpp"

class AnimatedTexture : public engine::Behaviour {
    KAVOX_COMPONENT(AnimatedTexture, engine::Behaviour)

  public:
    AnimatedTexture() = default;
    float startDelay = 0.0f;
    float frameRate = 0.0667f;  // seconds per frame
    int frame = 0;
    int frames = 1;
    bool loop = false;
    bool destroyAtEnd = false;

    bool OnLastFrame() const { return frame >= frames - 1; }

    void Awake() override;
    void Update() override;

  private:
    float counter_ = 0.0f;
    float firstX_ = 0.0f;
    bool haveFirst_ = false;
};
