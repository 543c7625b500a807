#pragma once
// The alien levels' small traps, run by every peer on its own copies:
// - AlienMouthTrap: a mouth in the ground that snaps at whatever crosses the
//   beam in front of it and bites every unit there;
// - AlienWindSack: a sack that opens every few seconds and sucks at the air
//   along its weapon's direction. In network play its cycle is counted on the
//   level timer, which on every peer reads the host's clock from the level's
//   start on the host, so every peer's sack opens and sucks on one frame
//   however far apart the peers loaded the level; nothing is sent;
// - AlienEarthquakeTrap: the first hero to come near sets off an earthquake.

#include "ai/decision_time.hpp"
#include "engine/routine/routine.hpp"
#include "objects/doodad_destroyable.hpp"

namespace engine {
class SpriteSM;
}
class GenericSuctionAssault;
class GenericEarthquakeAssault;

class AlienMouthTrap : public DoodadDestroyable {
    KAVOX_COMPONENT(AlienMouthTrap, DoodadDestroyable)

  public:
    bool animating = false;

    void Start() override;
    void Update() override;
    // Whether anything crosses the three beams in front of the mouth.
    bool BeamCrossed() const;
    // The snap: a second start during a bite ends at once.
    engine::Routine BiteRoutine();
    // 20 bite damage to every unit (the dead too) within 24 of the point 8
    // in front of the mouth.
    void Bite();

  private:
    void NextFrame();
};

class AlienWindSack : public engine::Behaviour {
    KAVOX_COMPONENT(AlienWindSack, engine::Behaviour)

  public:
    float counter = 0.0f;
    int frame = 0;
    engine::SpriteSM* sprite = nullptr;
    engine::Ref<engine::SpriteSM> backgroundSprite;
    engine::Ref<GenericSuctionAssault> suctionWeapon;
    engine::Ref<engine::GameObject> closedCollider, openCollider;

    void Start() override;
    void Update() override;
    // The message "Damage": a sack takes no harm.
    void Damage(DamageObject) {}
    // The frame with lower-left pixel (32 x f, 32), on the background too.
    void SetSpriteFrame(int f);
    // The frame the sack shows `seconds` into the level: closed for the first
    // second, then two opening frames 0.1 s apart, then open (frame 3, the
    // wave starting 1.2 s in) for 3.6 s, then closed for 2.1 s before the next
    // opening: 5.9 s from wave to wave. `wave` is the number of the latest
    // wave begun by then (-1: none yet) and `waveAt` the time it began.
    static int FrameAt(double seconds, int& wave, double& waveAt);

  private:
    void ShowOpen(bool open);
    // Network play: the frame of the level timer's moment (within half a
    // frame), and the wave fired as it begins.
    void FollowLevelTimer();
    int lastWave_ = -1;
};

class AlienEarthquakeTrap : public engine::Behaviour {
    KAVOX_COMPONENT(AlienEarthquakeTrap, engine::Behaviour)

  public:
    float counter = 0.0f;
    int frame = 0;
    engine::SpriteSM* sprite = nullptr;
    engine::Ref<GenericEarthquakeAssault> earthquakeWeapon;
    engine::Ref<engine::GameObject> closedCollider, openCollider;
    bool hasFired = false;
    float disturbXRange = 60.0f, disturbYRange = 60.0f;

    void Start() override;
    void Update() override;
    // The remote call (host only): the quake starts, once, a tenth of a
    // second after the host saw the hero, on the host's clock.
    void SetOff();
    void Damage(DamageObject) {}
    void SetSpriteFrame(int f);

  private:
    void FireWhenDue();
    bool setOffSent_ = false;
    decision_time::Pending firing_;
};
