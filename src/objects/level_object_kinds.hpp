#pragma once
// The level objects that put themselves into the level map's registries, with
// only the fields the map's lookups read. Their behaviour builds on these.

#include <memory>

#include "engine/engine.hpp"
#include "terrain/block.hpp"
#include "units/kavox_object.hpp"

class Doodad : public KavoxObject {
    KAVOX_COMPONENT(Doodad, KavoxObject)

  public:
    int collumn = 0;
    int row = 0;
};

class DoodadAcidPool : public Doodad {
    KAVOX_COMPONENT(DoodadAcidPool, Doodad)
};

class MookDoor : public engine::Behaviour {
    KAVOX_COMPONENT(MookDoor, engine::Behaviour)

  public:
    int collumn = 0;
    int row = 0;
    bool isDestroyed = false;
};

class TriggerInfo;

class Switch : public engine::Behaviour {
    KAVOX_COMPONENT(Switch, engine::Behaviour)

  public:
    // What pulling the switch sets off (the record's trigger).
    std::shared_ptr<TriggerInfo> triggerInfo;
    // Whether enemy soldiers may pull it too.
    bool mooksCanActivate = false;
    virtual bool CanMooksActivate() { return mooksCanActivate; }
};

class TeleportDoor : public engine::Behaviour {
    KAVOX_COMPONENT(TeleportDoor, engine::Behaviour)

  public:
    bool entranceDoor = false;
};

class DamageableScenery : public engine::Behaviour {
    KAVOX_COMPONENT(DamageableScenery, engine::Behaviour)
};

class TreeFoliage : public engine::Behaviour {
    KAVOX_COMPONENT(TreeFoliage, engine::Behaviour)
};

class AlienTelepathyTrigger : public engine::Behaviour {
    KAVOX_COMPONENT(AlienTelepathyTrigger, engine::Behaviour)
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
    float X() const { return transform().position().x; }
    float Y() const { return transform().position().y; }
};

class Citizen : public engine::Behaviour {
    KAVOX_COMPONENT(Citizen, engine::Behaviour)
};

class CameraBlockers : public engine::Behaviour {
    KAVOX_COMPONENT(CameraBlockers, engine::Behaviour)
};

class ScoutMookInterestPoint : public engine::Behaviour {
    KAVOX_COMPONENT(ScoutMookInterestPoint, engine::Behaviour)

  public:
    int collumn = 0;
    int row = 0;
};

class AlienEggExplosive : public engine::Behaviour {
    KAVOX_COMPONENT(AlienEggExplosive, engine::Behaviour)
};

class WildLife : public engine::Behaviour {
    KAVOX_COMPONENT(WildLife, engine::Behaviour)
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

// A checkpoint: the players come back here once it has been reached. It is in
// the map's list of checkpoints while it lives. What activation shows (the flag,
// the respawn) comes with the game flow.
class CheckPoint : public engine::Behaviour {
    KAVOX_COMPONENT(CheckPoint, engine::Behaviour)

  public:
    int checkPointID = 0;
    bool airDropCheckPoint = false;
    float airDropExtraHeight = 0.0f;
    bool invisibleCheckPoint = false;
    bool activated = false;
    int timesReactivated = 0;
    // The level's last checkpoint (an evil one stands by it at set-up): taking
    // it calls the extraction helicopter down over it.
    bool isFinal = false, setUp = false;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // A unit standing in the way keeps heroes from taking it; none does yet.
    virtual bool IsBlockedByUnit() { return false; }
    // Remote calls, run on every peer (any peer's hero may reach a checkpoint).
    virtual void ActivateInternal();
    virtual void ReactivateInternal();
    // The peer whose hero reached it makes it the players' respawn point.
    void TellThePlayers();
};
