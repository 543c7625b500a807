#include "vehicles/kopter_dropper.hpp"

#include "feedback/sound_feedback.hpp"
#include "map/map_controller.hpp"
#include "vehicles/tank.hpp"

KAVOX_REGISTER(KopterMookDropper) {}

KopterMookDropper::KopterMookDropper() {
    attackClip = "kopter_drop";
}

void KopterMookDropper::FireWeapon(int& index) {
    // Each soldier leaves a little further along the door, drifting with the
    // helicopter's facing (the vehicle's own stream, alike on every peer), and
    // floats down under a parachute.
    const float r = RandomValue();
    const float hx = tank ? tank->x : x, hy = tank ? tank->y : y;
    const float facing = static_cast<float>(FacingDirection());
    if (OwnerDecides()) {
        if (engine::GameObject* prefab = ShotPrefab())
            MapController::SpawnTestMarvadi_Networked(
                *prefab, hx + facing * (4.0f + 6.0f * static_cast<float>(index)), hy - 6.0f,
                facing * (20.0f + 30.0f * r), -30.0f, false, false, true, false, true);
    }
    ++shotsFired;
    SoundFeedback::Get().PlayNamedClipAt(attackClip, 0.66f, transform().position());
    ++index;
}
