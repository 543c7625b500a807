#pragma once
// The level objects that put themselves into the level map's registries, with
// only the fields the map's lookups read. Their behaviour builds on these.

#include <memory>

#include "engine/engine.hpp"
#include "objects/check_point.hpp"
#include "objects/doodad.hpp"
#include "objects/mook_door.hpp"
#include "objects/pools.hpp"
#include "objects/switches.hpp"
#include "objects/teleport_door.hpp"
#include "objects/vegetation.hpp"
#include "objects/wildlife.hpp"
#include "terrain/block.hpp"
#include "units/kavox_object.hpp"

// The marker on an alien object that a disturbance near it wakes, after a
// delay that grows with the distance (alien_telepathy_trigger.cpp). It joins
// the map's list on its first frame of play, wakes its object with the message
// "Activate" (the chain count its argument) and may pass the wave on once.
class AlienTelepathyTrigger : public engine::Behaviour {
    KAVOX_COMPONENT(AlienTelepathyTrigger, engine::Behaviour)

  public:
    int collumnSenseRange = 4, rowSenseRange = 4;
    int collumn = -1, row = -1;
    bool removeTriggerOnActivation = true;
    bool activateInstantly = false;
    float delayPerBlockDistance = 0.1f;
    float minDelay = 0.1f;
    float activationDelay = 0.0f;
    int chainCount = 0;
    bool hasRegisteredTrigger = false;
    bool retriggerAlienTelepathy = false;

    // Wakes the aliens it stands for; may leave the map's list and start a
    // further chain.
    virtual void ActivateAlienObject(int triggerCollumn, int triggerRow, int chainCount);
    void SendActivationMessage();
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void LeaveRegistry();
    bool cellTaken_ = false;
};

// Something that is not a unit but can be aimed at (boss parts, turrets): its
// side, its extents and its health, at its transform's position.
class TargetableObject : public engine::Behaviour {
    KAVOX_COMPONENT(TargetableObject, engine::Behaviour)

  public:
    int playerNum = -1;
    float width = 8.0f, height = 8.0f;
    int health = 1;
    bool isBossTarget = false;
    virtual bool IsBossTarget() { return isBossTarget; }
    // The centre of its box collider, or its own position without one.
    float X() const;
    float Y() const;
    // In the map's list of targets from its first frame until it is destroyed;
    // barrels, boss parts and saws switch it off and on.
    void Start() override { EnableTargetableObject(); }
    void OnDestroy() override { DisableTargetableObject(); }
    void DisableTargetableObject();
    void EnableTargetableObject();
};

class MookDoor;

class CameraBlockers : public engine::Behaviour {
    KAVOX_COMPONENT(CameraBlockers, engine::Behaviour)
};

// Where an alerted scout runs to raise the alarm: usually a switch or an enemy
// door. It registers with the map when first enabled; a switch using it (when
// `removeOnUse`) takes it out of the map and destroys it.
class ScoutMookInterestPoint : public engine::Behaviour {
    KAVOX_COMPONENT(ScoutMookInterestPoint, engine::Behaviour)

  public:
    int collumn = 0;
    int row = 0;
    bool removeOnUse = true;
    // An enemy door on the same object, if any.
    engine::Ref<MookDoor> mookDoor;
    // The cell follows the object every frame.
    bool updatePosition = false;

    void Start() override;
    void Update() override;
    void Use();
    MookDoor* GetMookDoor() const { return mookDoor.get(); }

  private:
    void TakeCell();
};

class CageTemporary;

// Where a hero enters the level. It registers with the map when it wakes; in play
// it hides and stops after its first frame, in the editor it stays visible. A
// destroyed spawn point takes its temporary cage with it.
class SpawnPoint : public engine::Behaviour {
    KAVOX_COMPONENT(SpawnPoint, engine::Behaviour)

  public:
    engine::Ref<CageTemporary> cage;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
