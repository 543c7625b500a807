#pragma once
// An enemy door with a sliding panel: the panel slides open while the door lets
// soldiers out (none comes out until it is fully open) and slides shut a second
// after the door is full or stops. When the door gives way the panel is thrown
// off in pieces.

#include "engine/object/ref.hpp"
#include "objects/mook_door.hpp"

class MookDoorSliding : public MookDoor {
    KAVOX_COMPONENT(MookDoorSliding, MookDoor)

  public:
    // The sliding panel (a child drawn over the doorway), or none.
    engine::Ref<engine::GameObject> door;
    float maxDoorOffset = 18.0f;
    float doorSpeed = 50.0f;
    float doorClosedX = 0.0f;
    float doorCloseDelay = 1.0f;

    void Start() override;
    void Update() override;
    void Collapse() override;
    // The panel's x in the door's own space.
    float DoorX() const;
};
