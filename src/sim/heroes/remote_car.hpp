#pragma once
// The remote-control car: a small driveable bomb. A hero releases it from the
// pocket and steers it with its own direction and jump buttons while it stands
// still itself; fire or special blows it up. It also blows up when its ten
// seconds run out, when it dies and when it is torn apart. Every peer runs the
// car from the hero's copied input and counts its life down; only the car's
// owner deals the explosion's damage, and it shows the effects to the others.

#include "units/character_controller.hpp"
#include "units/remote_controls.hpp"

namespace engine {
class AudioSource;
}

class RemoteControlExplosiveCar : public TestMarvadiAnim, public ExplosiveRemote {
    KAVOX_COMPONENT(RemoteControlExplosiveCar, TestMarvadiAnim)

  public:
    int damage = 15;
    float range = 56.0f;
    float noiseDelay = 0.0f;
    engine::Ref<engine::AudioSource> engineAudio;
    std::string engineClip = "rc_car_engine";
    float maxLife = 10.0f;
    bool exploded = false;
    // The explosions shown here (the owner's and the ones it told this peer of).
    int effectsShown = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    // The car reads no input of its own: the driving hero copies its buttons in.
    void CheckInput() override {}
    bool CanInseminate(float, float) override { return false; }
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void Gib(DamageType type, float xI_, float yI_) override;
    // The car has one picture, whatever it does.
    void ChangeFrame() override {}
    // Blows the car up once.
    void Explode() override;
    // The explosion: its look on every peer, its damage on the owner's.
    void MakeEffects();
    // The remote form: the owner names whose car it is (a player slot or none).
    void SetPlayerNumRPC(int playerNum_);
};

namespace remote_car {
// Registers the car's template (the map's "Remote Control Car") once.
void Register(engine::Engine& e);
}  // namespace remote_car
