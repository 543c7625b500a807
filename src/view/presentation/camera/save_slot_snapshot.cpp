/*
 * Turns a request into a capture at the end of a frame: TakeSnapShot arms the component on the
 * main camera, LateUpdate disarms it and asks the Capturer, and Capture waits before calling it.
 */
#include "presentation/camera/save_slot_snapshot.hpp"

#include "engine/render/camera.hpp"

KAVOX_REGISTER(CameraSaveSlotSnapShot) {}

namespace {
CameraSaveSlotSnapShot::Capturer& TheCapturer() {
    // Built on first use, so SetCapturer may run while other files' statics are still being set
    // up.
    static CameraSaveSlotSnapShot::Capturer capturer;
    return capturer;
}
}  // namespace

void CameraSaveSlotSnapShot::SetCapturer(Capturer capturer) {
    TheCapturer() = capturer;
}

void CameraSaveSlotSnapShot::TakeSnapShot() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    auto* snap = camera->GetComponent<CameraSaveSlotSnapShot>();
    if (!snap) snap = &camera->gameObject().AddComponent<CameraSaveSlotSnapShot>();
    snap->SetEnabled(true);
    snap->takeSnapShotInPostRender = true;
}

void CameraSaveSlotSnapShot::LateUpdate() {
    if (!takeSnapShotInPostRender) return;
    // Disarmed before the checks, so an unwanted request is dropped, not retried each frame.
    takeSnapShotInPostRender = false;
    SetEnabled(false);
    const Capturer& capturer = TheCapturer();
    if (!capturer.wanted || !capturer.wanted()) return;
    // A newer capture replaces one not yet written.
    if (capturer.dropPending) capturer.dropPending();
    StartCoroutine(Capture());
}

engine::Routine CameraSaveSlotSnapShot::Capture() {
    co_await engine::WaitForEndOfFrame();
    if (const Capturer& capturer = TheCapturer(); capturer.captureDrawnFrame)
        capturer.captureDrawnFrame();
}
