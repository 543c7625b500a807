#pragma once
// A hatch: the floor or ceiling counterpart of a door. It opens the same way (a
// melee hit or a knife) and then stops carrying units, but nothing shuts it
// again. A shot or a blast drops what stands on it at once, whether or not the
// hatch survives the hit. Plain local simulation like the door.

#include "engine/object/ref.hpp"
#include "objects/door_doodad.hpp"

class HatchDoodad : public DoorDoodad {
    KAVOX_COMPONENT(HatchDoodad, DoorDoodad)

  public:
    // The colliders units stand on while it is shut.
    engine::Ref<engine::GameObject> platformColliders;

    void Start() override;
    void Open(int direction) override;
    void Close() override;
    // A hatch ignores pushes.
    void Use(DamageObject) override {}
    bool Damage(DamageObject damage) override;
    void Collapse() override { DoodadDestroyable::Collapse(); }
    void AttachUpwards() override { Doodad::AttachUpwards(); }

  private:
    void SetPlatform(bool on);
};
