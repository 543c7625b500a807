#include "presentation/camera/save_slot_snapshot.hpp"

#include "engine/render/camera.hpp"
#include "menus/save_slots_menu.hpp"

KAVOX_REGISTER(CameraSaveSlotSnapShot) {}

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
    takeSnapShotInPostRender = false;
    SetEnabled(false);
    if (!SaveSlotsMenu::CaptureWanted()) return;
    // A newer capture replaces one not yet written.
    SaveSlotsMenu::lastSaveSlotThumbnail.reset();
    StartCoroutine(Capture());
}

engine::Routine CameraSaveSlotSnapShot::Capture() {
    co_await engine::WaitForEndOfFrame();
    SaveSlotsMenu::CaptureDrawnFrame();
}
