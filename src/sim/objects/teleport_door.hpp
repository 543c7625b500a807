#pragma once
// A teleport door: an enemy door heroes can walk into. An entrance door takes
// the heroes, through a level trigger it builds for itself, to a spot elsewhere
// in the level; the exit door paired with it brings them back to the entrance,
// which then bursts open and, two seconds later, blasts the ground about it. A
// door may charge money to enter; it hardens the ground it stands on. Doors pair
// themselves as they run: an entrance takes the nearest free exit of its kind
// (shop or not).
//
// A bubble over the door tells a hero nearby that he may go in (with the purse
// shown when it costs). Going in, the heroes walk to the door; the one who went
// in slips behind it and walks on two cells, and goes through once there, or a
// second after the use at the latest. A paid door's chains unwind as it opens.
//
// The host decides every use: the hero's own peer asks (`UseRequestRPC`), the
// host checks that the hero may go through and the purse can pay, and tells
// every peer (`UsedRPC`), which pays once from its purse, locks the door and
// starts the walk in; the host's trigger then runs the camera and the teleport
// on every peer.

#include <memory>
#include <string>

#include "engine/object/ref.hpp"
#include "map/grid_point.hpp"
#include "objects/mook_door.hpp"

namespace engine {
class SpriteSM;
}
class CharacterAction;
class Trigger;
class TriggerInfo;
class TestMarvadiAnim;

// The look that gives a teleport door its bubble.
inline constexpr const char* kTeleportDoorBubble = "Teleport Door Bubble";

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
    // The sign that the door may be used (a reaction bubble), or none.
    engine::Ref<engine::Component> bubble;
    // The chains across a paid door, or none.
    engine::Ref<engine::SpriteSM> chainsAnim;
    static constexpr int kChainSteps = 9;
    static constexpr float kChainStepTime = 0.05f;
    static constexpr float kChainStepPixels = 64.0f;

    // ---- state ----
    // The hero going in reached the door and walks on behind it.
    bool movingBehind = false;
    std::shared_ptr<CharacterAction> moveToDoorAction, moveBehindDoorAction;
    // Steps of the chains still to come, and the time to the next.
    int chainSteps = 0;
    float chainsCounter = 0.0f;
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
    void ShowBubble();
    void HideBubble();
    // The walks: the heroes to the door's cell, then two cells right of it.
    void SetUpActions();
    void ChainsAnimCoroutine();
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
    void RunWalkIn();
    void RunChains(float dt);
    bool MayEnter(const TestMarvadiAnim* unit) const;
    void MakeGroundStronger();
    void MakeGroundIndestructible();
};
