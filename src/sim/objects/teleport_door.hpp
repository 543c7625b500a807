#pragma once
// A teleport door: an enemy door heroes can walk into. An entrance door takes
// the heroes, through a level trigger it builds for itself, to a spot elsewhere
// in the level; the exit door paired with it brings them back to the entrance,
// which then bursts open and, two seconds later, blasts the ground about it. A
// door may charge money to enter; it hardens the ground it stands on. Doors pair
// themselves as they run: an entrance takes the nearest free exit of its kind
// (shop or not).
//
// The host decides every use: the hero's own peer asks (`UseRequestRPC`), the
// host checks that the hero may go through and the purse can pay, and tells
// every peer (`UsedRPC`), which pays once from its purse, locks the door and
// sends the hero through a second later; the host's trigger then runs the
// camera and the teleport on every peer.

#include <memory>
#include <string>

#include "engine/object/ref.hpp"
#include "map/grid_point.hpp"
#include "objects/mook_door.hpp"

class Trigger;
class TriggerInfo;
class TestMarvadiAnim;

class TeleportDoor : public MookDoor {
    KAVOX_COMPONENT(TeleportDoor, MookDoor)

  public:
    static constexpr float kTeleportDelay = 1.0f;
    TeleportDoor() {
        spawning = false;
        collapseWhenNear = false;
    }

    // ---- template values ----
    float reactRange = 48.0f;
    bool canShowAroundEnemies = false;
    bool hasCost = false;
    int cost = 0;
    bool entranceDoor = false;
    bool isShopDoor = false;

    // ---- state ----
    bool used = false;
    // A use the host granted: the hero goes through when the count runs out.
    float teleportCounter = 0.0f;
    float exitCounter = 0.0f;
    float exitTime = 2.0f;
    GridPoint teleportTarget, cameraTarget;
    bool hasTeleportTarget = false;
    engine::Ref<TestMarvadiAnim> enteringUnit;
    engine::Ref<TeleportDoor> connectedDoor;
    engine::Ref<MookDoor> connectedInDoorBack;
    std::shared_ptr<TriggerInfo> triggerInfo;
    std::shared_ptr<Trigger> trigger;

    bool Used() const { return used; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Only a plain entrance door gives way (and is then used up).
    void Collapse() override;

    // A hero of this peer presses use at the door: true when the ask went out.
    bool Activate(TestMarvadiAnim* activatingUnit);
    // A hero of a player is close and, unless the door allows it, no enemy.
    bool CanActivate() const;
    // On the host, from the hero's own peer (anyone else's is refused).
    void UseRequestRPC(TestMarvadiAnim* unit);
    // Every peer, from the host: the hero goes in; the purse pays once.
    void UsedRPC(TestMarvadiAnim* unit);
    void Teleport();
    void TriggerActions();
    void MakeVulnerable();
    std::string GetName() const;
    void InitTriggers();
    void ResetTrigger();
    void RemoveTriggerFromMap();
    bool TryConnectToExitDoor();
    bool TryConnectInDoorBack();

  private:
    bool MayEnter(const TestMarvadiAnim* unit) const;
    void MakeGroundStronger();
    void MakeGroundIndestructible();
};
