#pragma once
// An explosive hidden in the level: armed, it goes off once where it stands,
// hurting the units and breaking the ground around it, with a burst of fire,
// smoke, plumes and shrapnel, a shake and a boom. The level-end explosions are
// a bank of these (they survive scene loads); a reset arms one again.

#include "units/kavox_object.hpp"

class HiddenExplosives : public KavoxObject {
    KAVOX_COMPONENT(HiddenExplosives, KavoxObject)

  public:
    float range = 58.0f;
    float blastForce = 32.0f;
    int damage = 20;
    bool exploded = false;
    // Arms it again.
    virtual void Reset() { exploded = false; }
    // Detonates once at the object's position (player number 5: it spares the
    // players' heroes, as the level's own blasts do).
    virtual void Explode();
    // What the blast does at (x, y).
    void MakeEffects(float x, float y);
};
