#pragma once
// A floor grating: a grille units stand on, over a vent. A hard landing on it
// (falling faster than 200 a second) or a head-butt from below hurts it like
// any destroyable doodad; when it breaks, the loose blocks resting on it are
// disturbed. Set to turn itself, it lies flat or stands upright to face the
// vent behind it. Every peer runs it alike from the same steps.

#include "objects/doodad_destroyable.hpp"

class TestMarvadiAnim;

class DoodadFloorGrating : public DoodadDestroyable {
    KAVOX_COMPONENT(DoodadFloorGrating, DoodadDestroyable)

  public:
    DoodadFloorGrating() { canFall = false; }
    bool autoRotate = false;

    void Start() override;
    void Death() override;
    // The message "StepOn": a unit landed on it, or hit it from below.
    void StepOn(TestMarvadiAnim* unit);
    // The angle (degrees about the depth axis) it turns to face its vent, or
    // none to stay as placed.
    std::optional<float> ChooseRotation() const;
};
