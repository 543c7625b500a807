/*
 * Animates quads in four simpler ways, each ending in a new lower-left pixel. The first steps a
 * list of sprites from one counter, using the same SettleSheetFrame and AnimatorCellWidth as
 * AnimatedTexture. The second keeps no counter and derives its frame from the game clock, the
 * third plays one randomly picked row through once, and the last copies the cell another quad
 * shows.
 */
#include "presentation/animated_texture_variants.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/randomf.hpp"
#include "engine/render/sprite_sm.hpp"
#include "presentation/animated_texture.hpp"

KAVOX_REGISTER(AnimatedTextureMultiple) {
    t.Method("Restart", &AnimatedTextureMultiple::Restart);
}
KAVOX_REGISTER(AnimatedTextureSynced) {}
KAVOX_REGISTER(AnimatedTextureRandomRow) {}
KAVOX_REGISTER(AnimatedTextureFollow) {}

// ---- several quads, one counter ----

void AnimatedTextureMultiple::Awake() {
    if (sprites.empty()) SetEnabled(false);
}

void AnimatedTextureMultiple::Start() {
    Recalc();
}

void AnimatedTextureMultiple::Recalc() {
    // The first sprite's cell becomes the base for the whole list, so the quads all show the same
    // cell. If it is null the geometry stays as it was.
    engine::SpriteSM* first = sprites.empty() ? nullptr : sprites.front().get();
    if (!first) return;
    lowerLeftPixel = first->lowerLeftPixel();
    pixelDimensions = first->pixelDimensions();
    if (forcePixelDimensions) pixelDimensions.x = pixelDimensionForcedX;
}

void AnimatedTextureMultiple::SetSpritesLowerLeft(engine::Vector2 v2) {
    for (auto& s : sprites)
        if (s) s->SetLowerLeftPixel(v2);
}

void AnimatedTextureMultiple::Restart() {
    gameObject().SetActive(true);
    frame = 0;
    counter = 0.0f;
    SetSpritesLowerLeft(lowerLeftPixel);
}

void AnimatedTextureMultiple::Update() {
    const float dt = engine::Time::deltaTime();
    if (pauseTimeLeft < 0.0f)
        counter += dt;
    else
        pauseTimeLeft -= dt;
    if (frameRate <= 0.0f) return;
    // Frames run along one row: only x moves, so a base x of 64 with 32 pixel cells puts frame 3
    // at 160.
    const float step = forceFrameSpacing ? static_cast<float>(frameSpacingWidth)
                                         : AnimatorCellWidth(pixelDimensions, forcePixelDimensions,
                                                             pixelDimensionForcedX);
    const int steps = static_cast<int>(std::floor(counter / frameRate));
    for (int i = 0; i < steps; ++i) {
        counter -= frameRate;
        frame += pingingBack ? -1 : 1;
        SettleSheetFrame(frame, frames, loop, pingPong, pingingBack, deviateLoops, deviatedOffset);
        if (pauseOnFrameZero && frame == 0) pauseTimeLeft = pauseTime;
        SetSpritesLowerLeft(
            {lowerLeftPixel.x + static_cast<float>(frame) * step, lowerLeftPixel.y});
    }
    if (frame >= frames) gameObject().SetActive(false);
}

// ---- tied to the game clock ----

void AnimatedTextureSynced::Start() {
    sprite = GetComponent<engine::SpriteSM>();
    // Turns the position at Start into a lag in seconds: x = 160 with delayOffsetXM = 16 gives
    // 2.5.
    if (offsetDelaysBasedOnX && delayOffsetXM != 0.0f)
        delayOffset = transform().position().x / delayOffsetXM * 0.25f;
}

int AnimatedTextureSynced::FrameAt(double time) const {
    if (frameRate <= 0.0f) return 0;
    const long long n = static_cast<long long>(std::floor((time - delayOffset) / frameRate));
    // The delay slots extend the cycle and show frame 0. With 6 frames and a delay of 4, count 13
    // gives frame 3, while count 17 gives 7, past the last frame, and so 0.
    const long long cycle = frames + frameDelay;
    long long f = cycle != 0 ? n % cycle : n;
    // Before its delay has passed (a copy far to the right, early in a level)
    // the count is negative: it runs on through the cycle rather than showing
    // cells left of the sheet's edge.
    if (f < 0) f = cycle > 0 ? f + cycle : 0;
    // Also catches a wrapped negative count: -3 becomes 7 in a cycle of 10 and shows frame 0.
    if (f >= frames) f = 0;
    return static_cast<int>(f);
}

void AnimatedTextureSynced::Update() {
    frame = FrameAt(engine::Time::time());
    if (!sprite) return;
    const float w = forcePixelDimensions ? pixelDimensionForcedX : sprite->pixelDimensions().x;
    sprite->SetLowerLeftPixel(static_cast<float>(frame) * w, sprite->lowerLeftPixel().y);
}

// ---- a random row ----

void AnimatedTextureRandomRow::Start() {
    sprite = GetComponent<engine::SpriteSM>();
    // Rows count from 1 because the cell's y is row times height; a draw of 0 gives row 1. The min
    // keeps a draw equal to `rows` inside the sheet.
    row = (rows > 0 ? std::min(NonDeterministicRandom::Range(0, rows), rows - 1) : 0) + 1;
}

void AnimatedTextureRandomRow::Update() {
    counter += engine::Time::deltaTime();
    if (counter <= frameRate) return;
    counter -= frameRate;
    frame += 1;
    // Past the row's end the quad keeps its last cell unless destroyOnFinish removes the object.
    if (frame < framesPerRow) {
        if (sprite)
            sprite->SetLowerLeftPixel(static_cast<float>(frame) * sprite->width(),
                                      static_cast<float>(row) * sprite->height());
    } else if (destroyOnFinish) {
        gameObject().engine().Destroy(gameObject());
    }
}

// ---- a copy of another quad's cell ----

void AnimatedTextureFollow::Start() {
    sprite = GetComponent<engine::SpriteSM>();
}

void AnimatedTextureFollow::LateUpdate() {
    // Copied in the late pass because the animators above move their quads in Update; copying
    // there could pick up the previous frame's cell.
    if (sprite && followSprite) sprite->SetLowerLeftPixel(followSprite->lowerLeftPixel());
}
