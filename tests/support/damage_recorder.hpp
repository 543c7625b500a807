#pragma once
// A component that notes every damage record sent to its object (the message
// "Damage"), for tests of what blocks, doors and props are sent.

#include <vector>

#include "engine/engine.hpp"
#include "units/damage_object.hpp"

class DamageRecorder : public engine::Behaviour {
    KAVOX_COMPONENT(DamageRecorder, engine::Behaviour)

  public:
    std::vector<DamageObject> damage;
    void Damage(DamageObject d) { damage.push_back(d); }
};
