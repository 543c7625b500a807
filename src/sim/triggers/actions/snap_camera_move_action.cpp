/*
 * Start and Update both call Snap, which looks through the active camera moves until it finds at
 * least one, then sets didSetupActions and disables the component.
 */
#include "triggers/actions/snap_camera_move_action.hpp"

#include "net/instantiation_controller.hpp"
#include "triggers/actions/camera_move_action.hpp"
#include "triggers/trigger_manager.hpp"

KAVOX_REGISTER(SnapCameraMoveAction) {}

void SnapCameraMoveAction::RegisterSpawnable() {
    engine::Engine& e = engine::Engine::Current();
    // The test lets this be called again on the same engine without registering the template
    // twice.
    if (!e.HasTemplate(kTemplate))
        e.RegisterTemplate(kTemplate,
                           [](engine::GameObject& go) { go.AddComponent<SnapCameraMoveAction>(); });
    InstantiationController::AddSpawnable({kTemplate, kTemplate});
}

void SnapCameraMoveAction::Snap() {
    if (didSetupActions) return;
    TriggerManager* manager = TriggerManager::Instance();
    if (!manager) return;
    int counted = 0;
    for (const auto& action : manager->GetActiveActions(TriggerActionType::CameraMove)) {
        auto* move = dynamic_cast<CameraMoveAction*>(action.get());
        if (!move) continue;
        // Waiting moves count too, so finding nothing but those still uses up the single action.
        ++counted;
        if (move->state == TriggerActionState::Busy) move->SnapToTargetPosition();
    }
    // With no camera move active yet, the component stays enabled and tries again on the next
    // Update.
    if (counted == 0) return;
    didSetupActions = true;
    SetEnabled(false);
}
