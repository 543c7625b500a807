#pragma once
// The mortar soldier: his shell leaves straight up from just in front of him,
// and the shot stirs the wildlife near him. His older brain (`MortarAI`) keeps
// him on his spot. No level cell names him: triggers and tests place his
// template, "Jungle Mortar Mook", by name.

#include <memory>

#include "enemies/mook.hpp"

namespace engine {
class Material;
}

class MookMortar : public Mook {
    KAVOX_COMPONENT(MookMortar, Mook)

  public:
    // The look without the mortar (a template value his own code never uses).
    std::shared_ptr<engine::Material> unarmedMaterial;

    void UseFire() override;
};
