#pragma once
// The templates of the blood stream and the electric bolt, dressed in their
// looks; and (in the source) the looks of the effect spots and slime covers.

#include "engine/engine.hpp"

class BloodStream;
class ElectricZap;

namespace small_effects_looks {

// A blood stream at `at`, its red line ready; it starts itself when it wakes.
BloodStream& MakeBloodStream(engine::Engine& e, engine::Vector3 at);
// Gives `attacker` a zap configuration whose bolts are pale blue lines.
ElectricZap& MakeElectricZap(engine::GameObject& attacker);

}  // namespace small_effects_looks
