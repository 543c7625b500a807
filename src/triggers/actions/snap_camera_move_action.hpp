#pragma once
// Cuts the level's running camera moves short: from its first frame on, as soon
// as any camera move is scheduled, every busy one ends at its current target
// (with the last zoom of its list) and the camera goes straight back to the
// players. Waiting moves are left alone. It acts once, then switches itself off.

#include "engine/engine.hpp"

class SnapCameraMoveAction : public engine::Behaviour {
    KAVOX_COMPONENT(SnapCameraMoveAction, engine::Behaviour)

  public:
    bool didSetupActions = false;

    void Start() override { Snap(); }
    void Update() override { Snap(); }

  private:
    void Snap();
};
