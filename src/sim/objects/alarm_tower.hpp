#pragma once
// An alarm tower: a siren lamp on a mast with a lever at its foot. A hero who
// pulls the lever sets the alarm off. The host decides: the puller's peer asks
// the host, and the host sounds the tower on every peer (the alarm, its lamp
// and the lever's look), so every peer hears the same wails from the same
// moment.

#include "engine/engine.hpp"
#include "objects/doodad.hpp"

class AlarmSystem;
class MobileSwitchAlternate;
class Unit;

class AlarmTower : public Doodad {
    KAVOX_COMPONENT(AlarmTower, Doodad)

  public:
    engine::Ref<AlarmSystem> alarmSystem;
    engine::Ref<MobileSwitchAlternate> mobileSwitch;
    // The lamp, dark and lit.
    engine::Ref<engine::GameObject> lampOff, lampOn;
    bool sounding = false;

    // The host (or an offline game) sounds the tower for every peer; elsewhere
    // nothing happens until the host's word arrives.
    void Activate();
    // The lever's message: the peer whose unit pulled it asks the host.
    void ActivatedBy(Unit* unit);
    // To the host: a peer asks for the alarm for a unit it owns that stands at
    // the lever.
    void AskToSoundRPC(Unit* unit);
    // From the host, to every peer: the alarm sounds and the lever flips.
    void SoundRPC();

    void Start() override;
    void Update() override;
};
