#pragma once
// Setting off a grid blast from its template at a point: a copy of the
// template there, seeded for this use and set up for its sender.

#include <string>

#include "engine/engine.hpp"

class FlashBangExplosion;

namespace grid_blasts {

// The alarms' wailing flash: a wide flood that alerts and does not blind, and
// fizzes while it runs.
inline constexpr const char* kAlarmFlash = "Alarm Flash";
void RegisterTemplates(engine::Engine& e);

// Null when there is no such template.
FlashBangExplosion* Release(const std::string& templateName, engine::Vector3 at, int playerNum,
                            engine::Behaviour* firedBy, int seed);

}  // namespace grid_blasts
