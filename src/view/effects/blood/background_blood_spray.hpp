#pragma once
// Blood flying behind the scene: it falls, leaves a splat on the background wall
// every fifth of a second, and ends at the first splat that would land outside
// the map, inside solid ground or where there is no wall behind.

#include "engine/engine.hpp"
#include "feedback/decal_info.hpp"
#include "units/direction_enum.hpp"
#include "units/unit_enums.hpp"

class BackgroundBloodSpray : public engine::Behaviour {
    KAVOX_COMPONENT(BackgroundBloodSpray, engine::Behaviour)

  public:
    BackgroundBloodSpray() = default;
    float x = 0.0f, y = 0.0f;
    float xI = 0.0f, yI = 0.0f;
    float splatCounter = 0.0f;
    float splatRate = 0.2f;
    float gravity = -300.0f;
    float life = 0.9f;

    void Setup(float x_, float y_, float xI_, float yI_);
    void Update() override;
};
