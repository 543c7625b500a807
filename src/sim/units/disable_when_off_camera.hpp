#pragma once
// Switches its object's behaviours off while the object is out of sight and on
// again when it comes back, deciding five times a second at a phase spread by
// its position. It sits on units, hero transports and doodads. Another peer's
// synced soldier is always switched off here: its owner moves it, and the states
// the owner sends are still applied to the copy. A vehicle's brain is not a
// soldier's: another peer's vehicle on screen stays on, so that it plays what its
// owner starts (a volley, a drop) on every peer. Objects that must keep their surroundings live
// (corpses still falling, units under trigger control, or any with the force flag) widen the map's
// active rectangle every frame.

#include "engine/engine.hpp"

class Unit;
class PolymorphicAI;
class HeroTransport;
class Doodad;

class DisableWhenOffCamera : public engine::Behaviour {
    KAVOX_COMPONENT(DisableWhenOffCamera, engine::Behaviour)

  public:
    DisableWhenOffCamera() = default;
    engine::Ref<Unit> unit;
    engine::Ref<PolymorphicAI> mookAI;
    // The brain of a vehicle (in place of a soldier's brain).
    engine::Ref<PolymorphicAI> vehicleAI;
    engine::Ref<HeroTransport> heroTransport;
    engine::Ref<Doodad> doodad;
    engine::Ref<engine::Behaviour> meshRenderer;
    bool forceExtendDisableRangeToThisObject = false;
    float forceExtendRange = 96.0f;
    float horizontalBuffer = 160.0f, verticalBuffer = 128.0f;
    bool canDisable = true;
    float interval = 0.2f;
    float timer = 0.0f;
    bool DidDisable() const { return didDisable_; }

    void Awake() override;
    void Update() override;
    void Enable();
    void Disable();
    void RunForceExtents();
    bool ShouldBeEnabled();

  private:
    engine::Behaviour* Renderer();
    bool didDisable_ = false;
};
