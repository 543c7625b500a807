#pragma once
// The enemy general who stands by a level's last checkpoint: his presence makes
// that checkpoint the level's end. An evil unit; he never shoots. The rest of
// him comes with the enemies.

#include "units/character_controller.hpp"

class MookGeneral : public TestMarvadiAnim {
    KAVOX_COMPONENT(MookGeneral, TestMarvadiAnim)

  public:
    bool IsEvil() override { return true; }
};
