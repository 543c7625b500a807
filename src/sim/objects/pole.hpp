#pragma once
// A pole that grows down to the ground: placed with its top in a cell, it
// stacks middle pieces under itself, cell by cell, and a foot on the cell just
// above the first block below. Placed straight on a block it adds nothing.

#include "engine/engine.hpp"

class GeneratePole : public engine::Behaviour {
    KAVOX_COMPONENT(GeneratePole, engine::Behaviour)

  public:
    // The pieces copied down the pole (children of the template), switched off
    // once the pole is built.
    engine::Ref<engine::GameObject> poleMid;
    engine::Ref<engine::GameObject> poleBase;
    // The pieces built, top first (the foot last, when there is one).
    std::vector<engine::Ref<engine::GameObject>> pieces;

    void Start() override;
};
