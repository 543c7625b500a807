#pragma once
// The transport helicopters as the level map holds them.

#include "engine/engine.hpp"

class Helicopter : public engine::Behaviour {
    KAVOX_COMPONENT(Helicopter, engine::Behaviour)
};

class HelicopterFake : public engine::Behaviour {
    KAVOX_COMPONENT(HelicopterFake, engine::Behaviour)
};
