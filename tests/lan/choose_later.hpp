#pragma once
// A choice of a brain's orders made inside its owner's next frame, after the
// unit has read its brain's buttons, as the brain's own thinking makes it. A
// choice made between frames would have the owner's unit press the new
// orders' buttons for a frame before they wait their delay.

#include <functional>

#include "ai/polymorphic_ai.hpp"
#include "engine/engine.hpp"
#include "units/character_controller.hpp"

namespace lan_test {

class ChooseLater final : public engine::Behaviour {
    KAVOX_COMPONENT(ChooseLater, engine::Behaviour)

  public:
    std::function<void()> call;
    void Update() override;
};

// On the current engine (the owner's): `orders`, given the brain and the
// unit's cell, are chosen in the unit's next frame.
void ChooseInNextFrame(TestMarvadiAnim& u, std::function<void(PolymorphicAI&, int, int)> orders);

}  // namespace lan_test
