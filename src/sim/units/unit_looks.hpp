#pragma once
// How a walking unit is dressed from the generated content: its body is a quad
// of one of the animated unit sheets (tools/artgen/unit_sheets.cpp), whose
// layouts the animation then uses, and its voice and footstep clips are the
// generated unit sounds. Without a renderer (or the art) the unit has no quad;
// without the sound bundle its clip sets are empty. Both are silent failures
// by design: a headless run plays the same game.

#include <string>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

class TestMarvadiAnim;

namespace unit_looks {

enum class Voice { Hero, Soldier, Dog };

// The sheet as the body (on a child "Sprite"), the sheet's layouts and the sounds.
void Dress(engine::GameObject& go, TestMarvadiAnim& unit, const std::string& sheet,
           engine::Color tint, Voice voice);
// The voice and footstep holders (children "Voice" and "Footsteps").
void AddSounds(engine::GameObject& go, TestMarvadiAnim& unit, Voice voice);
// Shows the unit with another sheet of the same layout (a hero's palette).
void SetSheet(TestMarvadiAnim& unit, const std::string& sheet);

// The halo over a hero's head (a child "Halo", hidden until a blessing shows
// it), twelve golden frames; the unit's `halo`.
void AddHalo(engine::GameObject& go, TestMarvadiAnim& unit);
// The parachute over a unit's head (a child "Parachute", closed until the unit
// opens it): its canopy's box lies on the fragile layer, where shots and blasts
// reach it and other units stand on it. The unit's `parachute`.
void AddParachute(engine::GameObject& go, TestMarvadiAnim& unit);

}  // namespace unit_looks
