#pragma once
// The base of every playable hero, on the character controller: the static list
// of heroes in the scene, the property sync that an owned hero starts once it
// first moves, and the hooks the hero families override. The controller already
// runs, jumps, fires, throws the special and dies.

#include <vector>

#include "units/character_controller.hpp"

class VekBase : public TestMarvadiAnim {
    KAVOX_COMPONENT(VekBase, TestMarvadiAnim)

  public:
    bool bypassNewVoicesOnThisVek = false;
    bool splitkick = false, hasJumpedForKick = false;

    // Every hero between its wake and its destroy step, dead or alive, in the
    // order they woke (each peer's engine keeps its own).
    static std::vector<engine::Ref<TestMarvadiAnim>>& veks();

    // Subclasses may keep the owner from starting the property sync.
    virtual bool MustSync() { return true; }
    bool CanFreeze() override { return true; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
