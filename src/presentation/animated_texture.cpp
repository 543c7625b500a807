/*
 * Moves a sprite's lower-left pixel along a row of equally wide cells, measured from the place of
 * cell 0 that Awake works out.
 */
#include "presentation/animated_texture.hpp"

#include "engine/render/sprite_sm.hpp"

KAVOX_REGISTER(AnimatedTexture) {}

void AnimatedTexture::Awake() {
    if (auto* s = GetComponent<engine::SpriteSM>()) {
        // Works back to cell 0 from the starting frame: a left edge of 96 at frame 3 with cells 32
        // wide gives 0.
        firstX_ = s->lowerLeftPixel().x - s->pixelDimensions().x * static_cast<float>(frame);
        haveFirst_ = true;
    }
}

void AnimatedTexture::Update() {
    const float dt = engine::Time::deltaTime();
    if (startDelay > 0.0f) {
        startDelay -= dt;
        return;
    }
    counter_ += dt;
    if (counter_ < frameRate) return;
    // Keeping the remainder holds the average rate, though one update advances by one frame at
    // most.
    counter_ -= frameRate;
    if (frame + 1 >= frames) {
        if (destroyAtEnd) {
            gameObject().engine().Destroy(gameObject());
            return;
        }
        if (!loop) return;
        // The increment below turns this into frame 0.
        frame = -1;
    }
    frame += 1;
    if (auto* s = GetComponent<engine::SpriteSM>(); s && haveFirst_)
        s->SetLowerLeftPixel(firstX_ + s->pixelDimensions().x * static_cast<float>(frame),
                             s->lowerLeftPixel().y);
}
