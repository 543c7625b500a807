#pragma once
// A petrol tanker: a row of compartments on one chassis. A compartment hit at
// an open end of the row bursts: flames shoot out of that end and drive the
// whole tanker the other way, rolling along the ground, chewing the terrain
// and crushing whoever is in its way. 2.5 s after the first burst the
// compartments blow one after another, 0.15 s apart, from the end it was
// pushed from; each blast may burst the compartment beside it. Every peer
// drives its own copy from the hits that reach it, so nothing is sent.

#include <string>
#include <vector>

#include "core/random/randomf.hpp"
#include "engine/math/vector.hpp"
#include "objects/doodad_destroyable.hpp"

namespace engine {
class AudioSource;
}

// The template a level's petrol tankers are made from (three compartments).
inline constexpr const char* kPetrolTankerTemplate = "Petrol Tanker";
// The look dressed on each compartment: the wheel under its chassis, which
// turns as the tanker rolls.
inline constexpr const char* kPetrolTankWheelLook = "Petrol Tank Wheel";

class PetrolTankCompartment;

class DoodadPetrolTank : public DoodadDestroyable {
    KAVOX_COMPONENT(DoodadPetrolTank, DoodadDestroyable)

  public:
    DoodadPetrolTank();

    bool launchedLeft = false, launchedRight = false;
    float acceleration = 60.0f;  // units per second per second, on the ground
    float maxSpeed = 130.0f;
    float timer = 2.5f;    // from the first burst to the first blast
    int heightBlocks = 3;  // rows looked at ahead for terrain to crush
    // Its compartments in their order along the tanker, left to right.
    std::vector<PetrolTankCompartment*> tanks;
    bool exploding = false;
    // Time since the blasts began, and how many compartments have gone.
    float explodeClock = 0.0f;
    int blasts = 0;

    bool hasLaunched() const { return launchedLeft || launchedRight; }

    void Start() override;
    void Update() override;
    // A burst pushing the tanker along `direction` (left or right).
    void Launch(engine::Vector2 direction);
    // The compartments start blowing, once.
    void BeginExplode();
    // The compartment beside `c` on the side `side` (-1 left, +1 right) that is
    // still whole, or none.
    PetrolTankCompartment* Beside(const PetrolTankCompartment* c, int side) const;

    static void RegisterTemplates(engine::Engine& e);

  private:
    void CrushAhead();
    void RunExplodeSequence(float dt);
};

class PetrolTankCompartment : public DoodadDestroyable {
    KAVOX_COMPONENT(PetrolTankCompartment, DoodadDestroyable)

  public:
    PetrolTankCompartment();

    float flameOffsetY = 0.0f;
    float flameCounter = 0.0f;
    bool Launched = false;
    engine::Vector3 flameDirection{0, 0, 0};
    DoodadPetrolTank* tankBase = nullptr;
    engine::AudioSource* blastSound = nullptr;
    // Flames emitted so far (a burning end shows them).
    int flames = 0;
    // The draws of its flames, seeded by its place and the level's seed.
    Randomf random{0};

    void Start() override;
    void Update() override;
    bool Damage(DamageObject d) override;
    void CreateExplosion() override;
    // Bursts when it sits at an open end of the row.
    void TryLaunch();
    void Launch(engine::Vector2 direction);
    void SetMovementVolume(float m);
    virtual void CrushTerain();
};
