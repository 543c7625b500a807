/*
 * Judges the machine's pace: Update gathers frames and their time, then sets the effects and
 * starfield and disables itself.
 */
#include "presentation/camera/framerate_post_fx.hpp"

#include "engine/time/time.hpp"
#include "presentation/camera/camera_controller.hpp"

void FrameratePostFX::Start() {
    frameCount = 0;
    measured = 0.0f;
}

void FrameratePostFX::Update() {
    // Unscaled time, so slow motion does not distort the count.
    const float dt = engine::Time::unscaledDeltaTime();
    if (dt > kHitch) {
        // Not a sample of the machine's pace: measure afresh.
        frameCount = 0;
        measured = 0.0f;
        return;
    }
    if (measured <= MeasureAverageTime) {
        measured += dt;
        frameCount += 1;
        return;
    }
    // With the defaults the limit is 2 × 20 = 40: 39 counted frames are slow, 40 are not.
    const bool slow = frameCount < 2.0f * MinFramesPerSecond;
    if (slow) CameraController::SetScreenPostFXLevel(0);
    for (const auto& o : PrettyStarfieldObjects)
        if (o) o->SetActive(!slow);
    for (const auto& o : UglyStarfieldObjects)
        if (o) o->SetActive(slow);
    SetEnabled(false);
}

KAVOX_REGISTER(FrameratePostFX) {}
