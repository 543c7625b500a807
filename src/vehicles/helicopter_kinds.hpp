#pragma once
// The transport helicopters as the level and the heroes meet them: the
// extraction helicopter waits hidden until it is called down over the level's
// end, lowers its ladder (on the layer "Finish"), and leaves with the heroes
// that grab it. Its flight, crash and replacement come with the players' code.

#include <vector>

#include "engine/engine.hpp"

class TestMarvadiAnim;

class Helicopter : public engine::Behaviour {
    KAVOX_COMPONENT(Helicopter, engine::Behaviour)

  public:
    // The heroes hanging on the ladder, in the order they grabbed it.
    std::vector<engine::Ref<TestMarvadiAnim>> attachedHeroes;
    // What the heroes hang from (the helicopter itself when it has no holder).
    engine::Ref<engine::Transform> ladderHolder;
    bool hasBeenCalledDown = false, hasReleasedHeros = false, leaving = false;

    void Awake() override;
    void Update() override;
    // Called down to hover over `target` (after `delay` seconds): shown, its
    // ladder hanging to the ground there. Every peer's checkpoint sends it; the
    // first one counts.
    virtual void Enter(engine::Vector2 target, float delay);
    // Starts to fly off (once).
    virtual void Leave() { leaving = true; }
    engine::Transform& LadderHolder() { return ladderHolder ? *ladderHolder : transform(); }
    void AddAttachedHero(TestMarvadiAnim* hero);
    // A hero left on it: the level is won here too, should no word of the end
    // have come by then.
    void FinishLevelWatchdog();
    // The drop-off helicopter that flies heroes in (not the extraction one).
    bool isDropOff = false;
    std::vector<engine::Ref<TestMarvadiAnim>> passengers;
    static Helicopter* DropOffHeliInstance();
    static Helicopter* CreateDropoffInstance();
    void SetToDroppingHerosOff() { isDropOff = true; }
    // Takes the hero in (once); the drop-off helicopter lets it down at the
    // start when it is called down.
    void AddVekToTransport(TestMarvadiAnim* hero);
    // Height of the hover over the target, and how far the ladder hangs.
    static constexpr float kHoverHeight = 64.0f;

  private:
    engine::Vector3 dropTarget_{};
};

// The decoy that a level event flies over the level.
class HelicopterFake : public engine::Behaviour {
    KAVOX_COMPONENT(HelicopterFake, engine::Behaviour)

  public:
    bool entered = false;
    static HelicopterFake* CreateFakeHelicopter();
    virtual void Enter(engine::Vector2 target, float delay);
};
