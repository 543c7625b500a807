// The armoured suit's walk and its idle and frozen frames. It walks in a heavy
// stomp of 14 frames: one foot planted through frames 1 to 4, the other
// through 8 to 11, the suit standing still meanwhile and striding on the
// rest. Each foot lands with a clank and a puff of dust (frames 2 and 9) and
// lifts with a metal step (frames 5 and 12); a piloted suit shakes the camera
// as it lands. Left alone for 8 s it gleams.

#include <algorithm>

#include "enemies/field/mook_armoured_guy.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"

namespace {
int Cycle(int frame, int length) {
    return ((frame % length) + length) % length;
}
}  // namespace

bool MookArmouredGuy::StompStandsStill(int walkFrame, bool heavy) {
    if (heavy) {
        const int f = Cycle(walkFrame, 14);
        return (f >= 1 && f <= 4) || (f >= 8 && f <= 11);
    }
    const int f = Cycle(std::max(walkFrame, 0), 8);
    return f == 1 || f == 2 || f == 5 || f == 6;
}

void MookArmouredGuy::StompStep(bool still) {
    if (still) {
        speed = 0.0f;
        xI = 0.0f;
    } else {
        speed = originalSpeed;
    }
}

void MookArmouredGuy::AnimateRunning() {
    if (!useHeavierWalkFrames) {
        MookBigGuy::AnimateRunning();
        StompStep(StompStandsStill(frame(), false));
        return;
    }
    frameRate = runningFrameRate;
    const int f = Cycle(frame(), 14);
    SetCell(f, 4);
    StompStep(StompStandsStill(f, true));
    auto& fx = EffectFeedback::Get();
    const auto at = transform().position();
    if (f == 5 || f == 12) fx.PlaySound("step_metal", 0.15f, at, 1.0f);
    if (f == 2 || f == 9) {
        fx.PlaySound("land_metal", 0.3f, at, 1.0f);
        const float facing = FacingSign();
        if (!IsSubmerged())
            fx.FootPoof(x + (f == 2 ? 7.0f : -4.0f) * facing, y + 2.0f, 0.0f,
                        {-60.5f * facing, 1.0f, 0.0f}, GetFootPoofColor());
        if (pilotUnit) CameraFeedback::Get().Shake(0.1f);
    }
}

void MookArmouredGuy::CheckInput() {
    const bool wasWalking = left || right;
    MookBigGuy::CheckInput();
    // A suit that starts to walk starts from its planted foot.
    if (!isTank && useHeavierWalkFrames && !wasWalking &&
        ((left && !wasLeft) || (right && !wasRight)))
        SetFrame(4);
    // It cannot duck.
    down = wasDown = false;
}

void MookArmouredGuy::CalculateMovement() {
    // Out of its walk the suit keeps its stride's speed for the air and the
    // next step.
    if (actionState() != ActionState::Running && !overwriteSpeedOnLandAndLiftOff && health > 0)
        speed = originalSpeed;
    MookBigGuy::CalculateMovement();
    if (health <= 0 && IsOnGround()) xI = xIBlast = 0.0f;
}

void MookArmouredGuy::AnimateActualIdleFrames() {
    if (!animatingIdleShing && Now() - lastIdleShing > 8.0f) {
        animatingIdleShing = true;
        lastIdleShing = Now();
        SetFrame(-1);
    }
    if (animatingIdleShing) {
        DeactivateGun();
        frameRate = 0.07f;
        const int f = std::max(frame(), 0);
        SetCell(std::min(f, 5), 5);
        if (f >= 5) animatingIdleShing = false;
        return;
    }
    MookBigGuy::AnimateActualIdleFrames();
}

void MookArmouredGuy::AnimateFrozen() {
    DeactivateGun();
    SetCell(pilotUnit ? 4 : 5, 1);
}
