#pragma once
// A level thing that breaks: fences, crates of scenery, doors. It sits on the
// fragile layer ("DirtyHippie"), where units running, falling or jumping into it
// break it with a one-point hit. Damage wears its health down; at none left it
// collapses: its colliders go and the object is removed at the end of the frame.

#include "objects/level_object_kinds.hpp"
#include "units/damage_object.hpp"

class DoodadDestroyable : public Doodad {
    KAVOX_COMPONENT(DoodadDestroyable, Doodad)

  public:
    DoodadDestroyable() { health = 1; }
    DamageObject lastDamageObject;
    // The message "Damage": true when the hit was taken.
    virtual bool Damage(DamageObject damage);
    virtual void Collapse();
    // Wood, sounds and the like; they come with the effects.
    virtual void MakeEffectsDeath() {}
};
