#pragma once
// A level's alarm: while it sounds it wails at a fixed interval and, when set
// to, calls in four parachuting soldiers from the top of the screen at another
// interval, as long as the level's soldier counts are low. Every peer runs the
// wail and its counters; only the alarm's owner (the host for the level's
// alarms) calls the soldiers in, with one networked spawn each, and only the
// owner switches it on or off for everyone. AlarmTrap lets nearby events
// switch it on; DeadManSwitchAlarmTrap, on a unit, sets off the traps around
// it shortly after the unit dies.

#include <string>
#include <vector>

#include "engine/math/seeded_stream.hpp"
#include "net/network_object.hpp"

class Unit;

class AlarmSystem : public NetworkObject {
    KAVOX_COMPONENT(AlarmSystem, NetworkObject)

  public:
    float alarmRate = 3.0f;
    bool callInParatroopers = false;
    float paratrooperRate = 9.0f;
    int activeMookThreshold = 0, deadMookThreshold = 0;
    float soundVolume = 0.4f;
    bool alarmOn = true;
    float alarmCounter = 0.25f;
    int alarmCount = 99999;
    float paratrooperCounter = 3.0f;
    int activatedPlayerNum = -1;
    bool calledVillagers = false;
    // The soldier template the reinforcements are made from (the theme's).
    std::string mookTemplate;
    // Wails so far (the sound comes with the effects).
    int wails = 0;
    // The grid blast each wail floods around the alarm (none: no flash).
    std::string flashBangExplosion;

    // Every peer: the alarm sounds; the unit (if any) says whose it was.
    void SetAlarmOnRPC(Unit* unit);
    void SetAlarmOffRPC(Unit* unit);
    // The owner switches it for every peer.
    void SetAlarmOn(Unit* unit);
    void SetAlarmOff(Unit* unit);
    void Activate();

    void OnEnable() override;
    void Update() override;
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

    // How many soldiers stand in the scene, and how many have died; the level's
    // counts where it keeps them.
    static int ActiveMookCount();
    static int DeadMookCount();

  protected:
    // The owner: four soldiers at the top of the screen over the alarm.
    virtual void CallInReinforcements();
    // A player's alarm: four of the theme's civilians parachute in from the top
    // of the screen over it, unarmed and calm, once; nothing comes after them.
    void CallInCivilians(float top);
    bool UnderARoof() const;
    engine::SeededStream random_{20261227};
};

class AlarmTrap : public engine::Behaviour {
    KAVOX_COMPONENT(AlarmTrap, engine::Behaviour)

  public:
    engine::Ref<AlarmSystem> alarmSystem;
    bool activated = false;

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void Activate();
    // Every trap strictly within `range` of the point on both axes.
    static void SetOffNearbyAlarms(float x, float y, float range);
};

// On a unit: once the unit is dead it blinks red for a quarter of a second and
// then sets off every alarm trap within 170 of it, once. Every peer runs it,
// as every peer sees the unit die.
class DeadManSwitchAlarmTrap : public engine::Behaviour {
    KAVOX_COMPONENT(DeadManSwitchAlarmTrap, engine::Behaviour)

  public:
    float alarmDelay = 0.25f;
    engine::Ref<Unit> unit;
    float warningCounter = 0.06f;

    void Update() override;
};
