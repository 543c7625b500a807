#pragma once
// The rope a unit hangs from, under the block above it. A skinned soldier with
// open air below him is strung up on one when he starts. The rope pulls the
// unit up towards the block at 200 a second, bounces for about 0.63 s and then
// hangs still; while the unit is strung up it is held 24 under the rope's end
// (a big soldier 5 lower). The block keeps the rope among its attachments: when
// the block collapses or starts to fall the rope goes, and the unit with it no
// longer hangs.
//
// How far up a long drop is pulled is drawn from the hanging unit's own seeded
// stream, so every peer hangs him at the same height; which way the frayed end
// turns is a look drawn from the level's seed and the rope's cell, the same on
// every peer.

#include "engine/engine.hpp"
#include "engine/object/ref.hpp"
#include "engine/render/sprite_sm.hpp"

class Block;
class Unit;

class XandruRope : public engine::Behaviour {
    KAVOX_COMPONENT(XandruRope, engine::Behaviour)

  public:
    // The rope's template, made by `SuspendFromRope`.
    static constexpr const char* kTemplate = "Xandru Rope";
    // How far up the rope looks for the block it hangs from.
    static constexpr float kReach = 256.0f;
    // How far under the rope's end a strung-up unit is held, and a big soldier more.
    static constexpr float kHangBelow = 24.0f, kBigGuyBelow = 5.0f;

    engine::Ref<Block> blockAbove;
    engine::Vector3 anchorPoint{};
    engine::Ref<engine::SpriteSM> ropeSprite;
    engine::Ref<Unit> unit;
    float retractionDist = 0.0f;
    float min = 9.0f;
    engine::Ref<engine::GameObject> frayedEnd;
    bool bounceAtApex = false;
    bool finished = false;
    float bounceTimer = 6.2831855f;
    float bounceSin = 0.0f;

    // Hangs `u` from the block above it: no block within reach, or a unit that
    // already hangs, and the rope destroys itself.
    void SetUp(Unit* u);
    void Update() override;
    void OnDisable() override;

    // The unit base's: makes a rope from the rope template and sets it up
    // holding `u`; the rope it made (it may already be gone again).
    static XandruRope* SuspendFromRope(Unit& u);
    // Each frame a unit is strung up: it is held under the rope's end, still.
    static void RunStrungByXandruMovement(Unit& u);

  private:
    void Step(float dt);
    void Draw(float length);
};
