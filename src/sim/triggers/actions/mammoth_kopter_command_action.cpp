/*
 * Turns one stored command into a call or a field write on the boss or on its AI, and is done
 * within that same call. Without a boss the command either makes one from its template or is
 * dropped. With one, the switch sends position, speed and camera commands to the vehicle itself,
 * and path, gun and bomb commands to its AI.
 */
#include "triggers/actions/mammoth_kopter_command_action.hpp"

#include "ai/mammoth_kopter_ai.hpp"
#include "engine/engine.hpp"
#include "vehicles/mammoth_kopter.hpp"

void MammothKopterCommandAction::Start() {
    state = TriggerActionState::Done;
    const MammothKopterCommandActionInfo& a = *info;
    // A record without a point falls back to a default GridPoint, so Teleport and Move still have
    // a cell to work with.
    const GridPoint cell = a.point ? *a.point : GridPoint();
    using K = KopterCommandType;
    MammothKopter* boss = MammothKopter::Instance();
    if (!boss) {
        // Without a boss only a teleport does anything: it makes one there, on
        // this peer (every peer runs the same command).
        if (a.commandType != K::Teleport) return;
        engine::Engine& e = engine::Engine::Current();
        // A cell is 16 units wide, so column 10, row 5 puts the boss at x 160, y 80. If the
        // template is not registered, nothing is made.
        if (engine::GameObject* prefab = e.FindTemplate(vehicle_templates::kMammothKopter))
            e.Instantiate(*prefab,
                          {16.0f * static_cast<float>(cell.collumn),
                           16.0f * static_cast<float>(cell.row), 0.0f},
                          engine::Quaternion::identity());
        return;
    }
    // This may be null, so each case that goes through the AI tests it first and otherwise does
    // nothing.
    MammothKopterAI* ai = boss->mamKopAI.get();
    switch (a.commandType) {
        case K::Teleport:
            boss->TeleportTo(cell.row, cell.collumn);
            break;
        case K::Move:
            if (ai) {
                std::vector<GridPoint> further;
                // Null entries are skipped, and a record without a list leaves further empty, so
                // the AI then gets the first cell alone.
                if (a.posList)
                    for (const GridPointPtr& p : *a.posList)
                        if (p) further.push_back(*p);
                ai->SetMoveTarget(cell, &further);
            }
            break;
        case K::ActivateGuns:
            if (ai) ai->gunsActive = true;
            break;
        case K::DeactivateGuns:
            if (ai) ai->SetGunsActive(false);
            break;
        case K::ActivateBombs:
            if (ai) ai->SetBombsActive(true);
            break;
        case K::DeactivateBombs:
            if (ai) ai->SetBombsActive(false);
            break;
        case K::SetMoveSpeed:
            boss->verticalSpeed = a.moveSpeed;
            break;
        case K::LockCameraToUpperRight:
            boss->LockCamera(true, a.allowPlayerToMoveAhead);
            break;
        case K::LockCameraToLowerRight:
            boss->LockCamera(false, a.allowPlayerToMoveAhead);
            break;
        case K::UnlockCamera:
            boss->UnlockCamera();
            break;
        case K::Damage:
        case K::Destroy:
            break;
    }
}
