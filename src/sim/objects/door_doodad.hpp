#pragma once
// A plain door in a building. Closed it is fragile: a unit that walks or hits
// into it swings it open towards the push, which moves it to the layer of open
// doors ("Movetivate"). A hero that has just passed an open door tells it so
// ("Use"); a push against the side it opened to, more than 0.1 s after it
// opened, shuts it again. Every peer opens and shuts its own copy as the same
// hits arrive. Other damage breaks it like any destroyable doodad.

#include "engine/object/ref.hpp"
#include "objects/doodad_destroyable.hpp"

class DoorDoodad : public DoodadDestroyable {
    KAVOX_COMPONENT(DoorDoodad, DoodadDestroyable)

  public:
    static constexpr float kCloseDelay = 0.1f;
    // A door hangs in its frame: it never falls.
    DoorDoodad() { canFall = false; }

    bool opened = false;
    float openTime = 0.0f;
    int openedDirection = 1;
    // The sender of the hit that opened it.
    engine::Ref<engine::Behaviour> ignoreObject;

    // Opens towards `direction` (its sign; 0 counts as +1); nothing when open.
    virtual void Open(int direction);
    virtual void Close();
    // The message "Use": a push whose xForce gives its direction.
    virtual void Use(DamageObject damage);
    bool Damage(DamageObject damage) override;
};
