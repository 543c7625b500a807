#pragma once
// Drives the map's off-screen deactivation from the level camera: it sets the
// active rectangle up at the camera's second late update and moves it at every
// late update after that, unless the level is being edited or it is switched off.

#include "engine/engine.hpp"

class OffscreenDeactivation : public engine::Behaviour {
    KAVOX_COMPONENT(OffscreenDeactivation, engine::Behaviour)

  public:
    OffscreenDeactivation() = default;
    bool deactivateOffscreen = true;
    void LateUpdate() override;

  private:
    int lateUpdates_ = 0;
};
