#pragma once
// The enemy's motorbikes (motor_bike_templates.cpp), drawn from the generated
// "motorbikes" sheet: one with a suicide passenger behind its driver, one
// with a nuclear bomb in its rack. Every theme places the same two.

#include "engine/engine.hpp"

namespace vehicle_templates {

inline constexpr const char* kMookMotorBike = "Mook Motor Bike";
inline constexpr const char* kMookMotorBikeNuclear = "Mook Motor Bike Nuclear";

void RegisterMotorBikes(engine::Engine& e);
// The bike a level's vehicle cell of variation `v` places (9 and 10), or null.
const char* MotorBikeTemplate(int v);

}  // namespace vehicle_templates
