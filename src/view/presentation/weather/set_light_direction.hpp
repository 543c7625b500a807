#pragma once
// The light direction of the shaders: each frame its object's backward axis
// (the forward axis reversed, in the world) is published, made unit length
// and with w = 0, as the global shader vector "lightDir". The value is kept
// per engine; no shader of the game reads it yet.

#include <string_view>

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"

class SetLightDirection : public engine::Behaviour {
    KAVOX_COMPONENT(SetLightDirection, engine::Behaviour)

  public:
    engine::Vector3 forwardDir;  // the last published direction, before unit length

    // The global shader vector by name: "lightDir" once a light direction has
    // been published, else zero.
    static engine::Vector4 GlobalVector(std::string_view name);

    void Update() override;
};
