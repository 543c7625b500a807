// The save-slot menu takes the thumbnails the level's camera captures.
#include "menus/save_slots_menu.hpp"
#include "presentation/camera/save_slot_snapshot.hpp"

namespace {

void DropPending() {
    SaveSlotsMenu::lastSaveSlotThumbnail->reset();
}

[[maybe_unused]] const bool kCapturerSet =
    (CameraSaveSlotSnapShot::SetCapturer(
         {&SaveSlotsMenu::CaptureWanted, &DropPending, &SaveSlotsMenu::CaptureDrawnFrame}),
     true);

}  // namespace
