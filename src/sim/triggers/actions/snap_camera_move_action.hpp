#pragma once
// Cuts the level's running camera moves short: from its first frame on, as soon
// as any camera move is scheduled, every busy one ends at its current target
// (with the last zoom of its list) and the camera goes straight back to the
// players. Waiting moves are left alone. It acts once, then switches itself off.
// Level triggers make one by its spawnable name (the host makes it and every
// peer gets its copy, which cuts that peer's own camera moves).

#include "engine/engine.hpp"

class SnapCameraMoveAction : public engine::Behaviour {
    KAVOX_COMPONENT(SnapCameraMoveAction, engine::Behaviour)

  public:
    // The template and spawnable name a level's spawn-resource action uses.
    static constexpr const char* kTemplate = "Camera Snap";
    // Makes the template (once an engine) and lists it among the objects the
    // network may make.
    static void RegisterSpawnable();

    bool didSetupActions = false;

    void Start() override { Snap(); }
    void Update() override { Snap(); }

  private:
    void Snap();
};
