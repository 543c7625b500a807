/*
 * Turns elapsed time into a cell of a sprite sheet. Recalc reads the base cell, cell size and row
 * length from the quad, and FramePixel maps a frame number to a pixel with them, so that geometry
 * has to be taken before a frame is shown. Update saves time in `counter`, spends it in whole
 * steps, and lets SettleSheetFrame wrap, turn or clamp the frame before SetFrame moves the quad.
 */
#include "presentation/animated_texture.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/randomf.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/render/texture.hpp"
#include "feedback/animation_feedback.hpp"

KAVOX_REGISTER(AnimatedTexture) {
    t.Method("Restart", &AnimatedTexture::Restart);
    t.Method("Recalc", &AnimatedTexture::Recalc);
}

float AnimatorCellWidth(const engine::Vector2& pixelDimensions, bool forced, float forcedX) {
    return forced ? forcedX : pixelDimensions.x;
}

bool SettleSheetFrame(int& frame, int frames, bool loop, bool pingPong, bool& pingingBack,
                      bool deviateLoops, int& deviatedOffset) {
    if (pingPong) {
        if (pingingBack && frame <= 0)
            pingingBack = false;
        else if (frame >= frames - 1)
            pingingBack = true;
        return false;
    }
    if (!loop) {
        frame = std::clamp(frame, 0, std::max(frames - 1, 0));
        return false;
    }
    // With 6 frames and offset 0 the wrap comes at frame 6. A late wrap shows frame 5 again and
    // sets the offset to 1; the next step goes to 0, and the cycle after it wraps on reaching 5 (1
    // + 5), which drops that frame and takes the offset back to 0.
    if (deviatedOffset + frame < frames) return false;
    if (!deviateLoops) {
        frame = 0;
    } else if (NonDeterministicRandom::value() > 0.5f || deviatedOffset >= 1) {
        if (frame < frames) deviatedOffset -= 1;
        frame = 0;
    } else {
        deviatedOffset += 1;
        frame = frames - 1;  // the last frame shows once more
    }
    return true;
}

namespace {
// Answers for the object's sheet animator; it keeps no state, so one serves
// every engine and stays installed.
class AnimationSink : public AnimationFeedback {
  public:
    bool OnLastFrame(const engine::GameObject& object) override {
        const AnimatedTexture* animation = object.GetComponent<AnimatedTexture>();
        return animation && animation->OnLastFrame();
    }
};
AnimationSink g_sink;
}  // namespace

void AnimatedTexture::Awake() {
    AnimationFeedback::Install(&g_sink);
    sprite = GetComponent<engine::SpriteSM>();
    if (sprite) lowerLeftPixel = sprite->lowerLeftPixel();
    if (randomizeStartFrame && frames > 0)
        frame = std::min(NonDeterministicRandom::Range(0, frames), frames - 1);
}

void AnimatedTexture::Start() {
    // SetFrame may already have run Recalc and moved the quad; a second run would take the moved
    // cell as the base.
    if (!recalculated_) Recalc();
}

float AnimatedTexture::CellWidth() const {
    return AnimatorCellWidth(pixelDimensions, forcePixelDimensions, pixelDimensionForcedX);
}

void AnimatedTexture::Recalc() {
    recalculated_ = true;
    if (!sprite) sprite = GetComponent<engine::SpriteSM>();
    if (!sprite) return;
    lowerLeftPixel = sprite->lowerLeftPixel();
    pixelDimensions = sprite->pixelDimensions();
    if (forcePixelDimensions) pixelDimensions.x = pixelDimensionForcedX;
    const int cell = static_cast<int>(CellWidth());
    const engine::Material* m = sprite->sharedMaterial().get();
    const engine::Texture* tex = m ? m->mainTexture() : nullptr;
    const int width = tex ? tex->width : 0;
    // Whole cells only: a 128 pixel texture with 32 pixel cells gives 4. A 0 here sends FramePixel
    // down its single-row branch, away from a division by zero.
    rowLength = cell != 0 ? width / cell : 0;
}

engine::Vector2 AnimatedTexture::FramePixel(int f) const {
    const float fx = static_cast<float>(f);
    if (forceFrameSpacing)
        return {lowerLeftPixel.x + fx * static_cast<float>(frameSpacingWidth), lowerLeftPixel.y};
    const float w = CellWidth();
    if (lowerLeftPixel.x != 0.0f) return {lowerLeftPixel.x + fx * w, lowerLeftPixel.y};
    if (rowLength == 0) return {w * fx, pixelDimensions.y};
    // With 4 cells of 32 a row, frame 5 lands at x = 32 and y = two cell heights; row 0 sits at
    // one cell height, not at 0.
    const float x = w * static_cast<float>(f % rowLength);
    const float y = useStartLowerPixel ? lowerLeftPixel.y
                                       : pixelDimensions.y * static_cast<float>(f / rowLength + 1);
    return {x, y};
}

void AnimatedTexture::SetFrame() {
    if (!recalculated_) Recalc();
    if (sprite) sprite->SetLowerLeftPixel(FramePixel(frame));
}

void AnimatedTexture::SetFrame(int p) {
    frame = p;
    SetFrame();
}

void AnimatedTexture::Restart() {
    gameObject().SetActive(true);
    frame = 0;
    counter = 0.0f;
    if (sprite) sprite->SetLowerLeftPixel(lowerLeftPixel);
}

void AnimatedTexture::Update() {
    if (paused) return;
    const float dt = engine::Time::deltaTime();
    if (startDelay > 0.0f) {
        startDelay -= dt;
        return;
    }
    // The flag keeps frame 0 from pausing again as soon as its pause ends. A loop's wrap clears
    // it; ping-pong gets false from SettleSheetFrame and leaves it set.
    if (pauseOnFrameZero && !_hasPausedOnFrameZero && frame == 0) {
        _hasPausedOnFrameZero = true;
        pauseTimeLeft = pauseTime + NonDeterministicRandom::value() * pauseTimeRandomAddition;
    }
    if (pauseTimeLeft < 0.0f)
        counter += dt;
    else
        pauseTimeLeft -= dt;
    if (frameRate <= 0.0f) return;
    // A long update catches up: 0.1 s at 0.0334 gives 2 steps and leaves 0.0332 for the next one.
    const int steps = static_cast<int>(std::floor(counter / frameRate));
    for (int i = 0; i < steps; ++i) {
        counter -= frameRate;
        // A hold is paid in frame steps, so it lasts a whole number of them.
        if (holdTimer > 0.0f) {
            holdTimer -= frameRate;
        } else {
            frame += pingingBack ? -1 : 1;
            if (frame == holdOnFrame)
                holdTimer = holdTime + NonDeterministicRandom::value() * holdTimeRandomAddition;
        }
        // Tested before SettleSheetFrame, whose clamp would bring the frame back to frames - 1 and
        // hide the overrun.
        if (!loop && !pingPong && disableOnLastFrame && frame == frames)
            gameObject().SetActive(false);
        if (SettleSheetFrame(frame, frames, loop, pingPong, pingingBack, deviateLoops,
                             deviatedOffset))
            _hasPausedOnFrameZero = false;
        if (pauseOnLastFrame && frame == frames - 1)
            pauseTimeLeft = pauseTime + NonDeterministicRandom::value() * pauseTimeRandomAddition;
        SetFrame();
    }
    if (frame >= frames) gameObject().SetActive(false);
    // Looks at the frame number alone, so the object goes on reaching the last cell, not after
    // that cell's period.
    if (destroyOnFinish && frame >= frames - 1) gameObject().engine().Destroy(gameObject());
}
