#pragma once
// What the thrown blades, the flames, the flare and the arrow show and sound
// like beyond the pops every shot makes: the cell of the "thrown_weapons" sheet
// each is drawn with, the puffs and flames they leave, the machete's
// afterimages and their sounds. Seen and heard only: nothing here draws from a
// seeded stream.

#include "engine/engine.hpp"

namespace thrown_weapon_looks {

inline constexpr const char* kSheet = "thrown_weapons";

// A child sprite of the sheet's cell on the shot, scaled.
void Dress(engine::GameObject& go, const char* cell, float scale);

// A small flick of fire where a flame or a flare meets something.
void FlickPuff(float x, float y);
// One flame puff of a fire shotgun's pellet (kind 1 to 3), mirrored by `xScale`.
void FlamePuff(int kind, float x, float y, float xScale, engine::Vector3 velocity);
// A faded copy of the machete where it was, fading out.
void Afterimage(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale);

void Skewered(float x, float y, float volume);
void MacheteThud(float x, float y, float volume);
void FlareRicochet(float x, float y, float volume);
void FlareBurst(float x, float y, float volume);
void SwordEffort(float x, float y, float pitch);
void SwordHit(float x, float y, float volume);
void SwordReturned(float x, float y, float pitch);

}  // namespace thrown_weapon_looks
