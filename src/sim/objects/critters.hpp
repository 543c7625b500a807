#pragma once
// The jungle's smaller animals. The smart gull sits on the ground like any gull
// and flaps up and away when a noise disturbs it, but it keeps to its place in
// the level (it stays with its parent) and draws its wing beats from a fixed
// row of its own sheet. The critters (a fly, a bug and a worm) sit still until a
// sprayed particle lands on them: then the fly buzzes off, the bug hops and
// rolls onto its back; the worm only ever wriggles to the right.
//
// None of them is any part of play, but every peer shows them alike: a critter
// is knocked on the host's word. The particles that land on it are each peer's
// own looks, so only the host's count: the host knocks the critter and tells
// the others where it was put, and they knock theirs there.

#include <vector>

#include "engine/anim/animation_curve.hpp"
#include "engine/engine.hpp"
#include "objects/wildlife.hpp"

namespace engine {
class SpriteSM;
}

class JungleSeagullSmart : public Seagull {
    KAVOX_COMPONENT(JungleSeagullSmart, Seagull)

  public:
    // Shared by every smart gull: the next wing-beat sound of the lot.
    static float& soundFlapDelay();

    bool Disturb() override;

  protected:
    const Kind& Looks() const override;
    float& FlapDelay() override { return soundFlapDelay(); }
    float CellTime() const override { return 0.0334f; }
    void ShowFlightCell() override;
    float FlightZ(float) const override { return 0.0f; }
};

// What every critter shares: the map finds it by the particle that lands on
// it, and it answers the first one only.
class Critter : public engine::Behaviour {
    KAVOX_COMPONENT(Critter, engine::Behaviour)

  public:
    bool hasBeenknocked = false;
    // Half the size of the box a particle must land in, around the critter
    // (it sits in the middle of its cell: the ground is 8 below it).
    float halfWidth = 8.0f, halfHeight = 10.0f;

    // Where it was put (it moves once knocked, and the worm creeps): what the
    // host's word names it by.
    engine::Vector2 home;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A particle landed on it: the first one knocks it.
    void ParticleHit();
    virtual void Knock() {}

    // A sprayed particle came down at `at`: on the host every critter whose box
    // holds the point is hit (and the others are told); the number hit. A
    // joiner's particles knock nothing.
    static int ParticleHitAt(engine::Vector3 at);
    // The host's word that the critter put at (x, y) was knocked.
    static void KnockedRPC(float x, float y);
};

// A critter whose sprite flickers every 0.1 s between its own cell and one
// some pixels up, knocked or not: the fly and the bug.
class FlickeringCritter : public Critter {
    KAVOX_COMPONENT(FlickeringCritter, Critter)

  public:
    float frameTimer = 0.0f;
    bool upCell = false;
    engine::SpriteSM* sprite = nullptr;
    engine::Vector2 restCell;

    void Awake() override;

  protected:
    // The frame's share of the flicker, `up` pixels up for the other cell.
    void Flicker(float dt, float up);
};

class PissFly : public FlickeringCritter {
    KAVOX_COMPONENT(PissFly, FlickeringCritter)

  public:
    engine::AnimationCurve yCurve;
    float amplitude = 1.0f, freq = 0.5f, xSpeed = 1.0f;
    engine::Vector3 defaultPos;
    float timer = 0.0f;

    void Awake() override;
    void Update() override;
    void Knock() override;
};

class PissBug : public FlickeringCritter {
    KAVOX_COMPONENT(PissBug, FlickeringCritter)

  public:
    // The bug's body: a unit mass whose speed the pushes change; it comes to
    // rest again on the ground it started on.
    struct Body {
        float yI = 0.0f;
        float groundY = 0.0f;
        void AddForce(float f) { yI += f; }
    } rigid;
    float rot = 0.0f;

    void Awake() override;
    void Update() override;
    void Knock() override;
};

class PissWorm : public Critter {
    KAVOX_COMPONENT(PissWorm, Critter)

  public:
    float speed = 0.01f;
    int cell = 0;
    float frameTimer = 0.0f;
    engine::SpriteSM* sprite = nullptr;
    engine::Vector2 firstCell;

    void Awake() override;
    void Update() override;
};
