#pragma once
// Takes a save-slot thumbnail from the main camera once its next frame has
// been drawn. The capture itself (a centred square of the screen, kept only in
// a campaign played in a save slot) belongs to the save-slot menu.

#include "engine/engine.hpp"

class CameraSaveSlotSnapShot : public engine::Behaviour {
    KAVOX_COMPONENT(CameraSaveSlotSnapShot, engine::Behaviour)

  public:
    // What the save-slot menu does with a capture: whether one is wanted now,
    // dropping the one not yet written, and taking the frame just drawn. The
    // menu sets it when the program starts; without it no capture is wanted.
    struct Capturer {
        bool (*wanted)() = nullptr;
        void (*dropPending)() = nullptr;
        void (*captureDrawnFrame)() = nullptr;
    };
    static void SetCapturer(Capturer capturer);

    bool takeSnapShotInPostRender = false;

    // Asks for a thumbnail after the next frame; nothing without a main camera.
    static void TakeSnapShot();

    // The camera draws after the late step: the capture started here waits for
    // the end of the frame, so it reads what the camera drew.
    void LateUpdate() override;

  private:
    engine::Routine Capture();
};
