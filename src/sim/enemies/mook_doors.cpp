// An enemy soldier and doors and platforms: the walk out of the door that let
// him out (and telling it when he dies), a spawn that lands him on a platform,
// and the platform over his head that others stand on while he sinks in
// quicksand.

#include <cmath>

#include "enemies/mook.hpp"
#include "enemies/step_on_mook_platform.hpp"
#include "map/map.hpp"
#include "objects/mook_door.hpp"

void Mook::RegisterOriginDoor(MookDoor* door) {
    if (door == nullptr) return;
    // A copy hears of the door a frame or more after its owner: still waiting
    // for his moment, he steps out as he comes to life.
    if (life_.waiting) {
        doorWaiting_ = door;
        return;
    }
    originDoor = door;
    exitDoorX = door->x;
    if (!door->isDestroyed || door->mooksAlwaysWalkOut) {
        // Every peer lets him out alike: the side is his own stream's draw.
        if (OwnRandomValue() > 0.5f) {
            x = door->x - 16.0f;
            exitDoorDirection = 1.0f;
        } else {
            x = door->x + 16.0f;
            exitDoorDirection = -1.0f;
        }
    }
    exitingDoor = true;
    startOnGround = false;
    SetInvulnerable(0.6f, false, false);
    if (auto hit = GridProbe::Down(x, y + 6.0f, 32.0f, groundLayer)) y = hit->point.y;
    SetPosition();
}

void Mook::RegisterFakeDoorExit(float exitDoorX_) {
    exitDoorX = exitDoorX_;
    exitingDoor = true;
    exitDoorDirection = static_cast<float>(SignOf(exitDoorX - x));
    SetPosition();
}

bool Mook::RunDoorWalk() {
    if (!exitingDoor || Map::State().isEditing) return false;
    left = right = up = down = buttonJump = fire = climbButton = false;
    usingSpecial = usingSpecial2 = usingSpecial3 = usingSpecial4 = false;
    if (exitDoorDirection < 0.0f && x > exitDoorX)
        left = true;
    else if (exitDoorDirection >= 0.0f && x < exitDoorX)
        right = true;
    else
        exitingDoor = false;
    return exitingDoor;
}

void Mook::LeaveOriginDoor() {
    if (MookDoor* door = originDoor.get()) door->RemoveMook(this);
    originDoor = nullptr;
}

void Mook::SetPosition() {
    if (!exitingDoor) return TestMarvadiAnim::SetPosition();
    // Whole units (halves to the even neighbour), behind the door.
    x = std::nearbyint(x);
    y = std::nearbyint(y);
    transform().SetPosition({x, y, zOffset + 14.0f});
}

void Mook::SetPosition(engine::Vector3 pos) {
    if (!exitingDoor) return TestMarvadiAnim::SetPosition(pos);
    transform().SetPosition({std::nearbyint(pos.x), std::nearbyint(pos.y), 14.0f});
    x = transform().position().x;
    y = transform().position().y;
}

void Mook::CheckSpawnPlatform() {
    if (GridProbe::Down(x, y + 4.0f, 24.0f, platformLayer)) {
        alwaysStandOnPlatformLayer = true;
        startOnGround = false;
    }
}

void Mook::SetUpStandOnPlatform() {
    for (StepOnMookPlatform* p : GetComponentsInChildren<StepOnMookPlatform>(true)) {
        standOnMookPlatform = p;
        break;
    }
    ShowStandOnPlatform(false);
}

void Mook::ShowStandOnPlatform(bool on) {
    if (StepOnMookPlatform* p = standOnMookPlatform.get()) p->gameObject().SetActive(on);
}
