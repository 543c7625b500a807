#pragma once
// What the heroes' special bullets show and sound like beyond the pops every
// shot makes: the sheet cell each is drawn with, the sound of a bullet passing
// through a unit, the plasma bolt's flares, the shock wave's last puff, a
// ricochet's flick, the teleport's flash and the impaling bolt's thud. Seen and
// heard only: nothing here draws from a seeded stream.

#include "engine/engine.hpp"

namespace bullet_looks {

// The bullets sheet and the names of its cells.
inline constexpr const char* kSheet = "bullets";

// A child sprite of the bullets sheet's cell on the shot, scaled.
void Dress(engine::GameObject& go, const char* cell, float scale = 0.5f);

void Pierced(float x, float y);
void PlasmaSparks(float x, float y);
void ShockWaveFired(float x, float y);
void ShockWaveEnd(float x, float y, float xScale, float yScale);
void Ricochet(float x, float y);
void SeekerLocked(float x, float y);
void GuidedFired(float x, float y);
void RemoteFired(float x, float y);
void TeleportOut(float x, float y);
void TeleportExplosion(float x, float y);
void TeleportSound(float x, float y);
void Impaled(float x, float y, float volume);

}  // namespace bullet_looks
