#pragma once
// The scout: an unarmed soldier who runs to raise the alarm. Firing, he waves
// for 0.4 s instead of shooting; he looks disarmed once his brain is neither
// idle nor suspicious, runs at `runSpeed` once alerted, and while alerted
// throws every switch the enemies may use that he runs past. His brain is
// `ScoutAI`.

#include <memory>

#include "enemies/mook.hpp"

namespace engine {
class Material;
}

class ScoutMook : public Mook {
    KAVOX_COMPONENT(ScoutMook, Mook)

  public:
    float waveTime = 0.0f;
    float runSpeed = 100.0f;
    std::shared_ptr<engine::Material> disarmedMaterial, normalMaterial;
    // Switches he threw (every peer runs his run alike).
    int switchesThrown = 0;
    // Times he reached the door of the point he ran to.
    int doorsReached = 0;

    void Awake() override;
    void Update() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void AnimateRunning() override;
    void PressSpecial() override {}
    // His brain's word that he reached the door: the add-on hooks hear it too.
    void ReachDoor();
};
