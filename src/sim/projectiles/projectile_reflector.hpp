#pragma once
// Sits on a barrier that turns shots back (an armoured hull): when a shot is
// turned off it, the barrier is heard deflecting it. The shot's new heading is
// the shot's own business.

#include "engine/engine.hpp"

class Projectile;
class SoundHolder;

class ProjectileReflector : public engine::Behaviour {
    KAVOX_COMPONENT(ProjectileReflector, engine::Behaviour)

  public:
    // Its defend clips are the deflection; none, no sound.
    engine::Ref<SoundHolder> soundHolder;
    float reflectVolume = 0.35f;

    // One of the defend clips at the barrier, at `reflectVolume`.
    void Reflect(Projectile* projectile);
};
