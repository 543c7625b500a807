#pragma once
// The system mouse cursor: shown while a menu takes input (each active menu
// asks every frame) or while something forces it, hidden in play. One
// controller lives for the run on an object that survives scene loads.

#include "engine/engine.hpp"

class ShowMouseController : public engine::Behaviour {
    KAVOX_COMPONENT(ShowMouseController, engine::Behaviour)

  public:
    // A request for this frame only: callers renew it every frame.
    static bool ShowMouse();
    static void SetShowMouse(bool on);
    // Keeps the cursor shown until cleared.
    static bool ForceMouse();
    static void SetForceMouse(bool on);
    // The cursor as the controller last set it.
    static bool Visible();
    static void AddPersistent(engine::Engine& e);

    void LateUpdate() override;
    void OnDisable() override;
};
