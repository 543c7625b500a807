#pragma once
// The jungle's smaller animals. The smart gull sits on the ground like any gull
// and flaps up and away when a noise disturbs it, but it keeps to its place in
// the level (it stays with its parent) and draws its wing beats from a fixed
// row of its own sheet. The critters (a fly, a bug and a worm) sit still until a
// sprayed particle lands on them: then the fly buzzes off, the bug hops and
// rolls onto its back; the worm only ever wriggles to the right.
//
// None of them is any part of play: each peer runs its own, with draws of its
// own, so peers may see them differently.

#include <vector>

#include "engine/anim/animation_curve.hpp"
#include "engine/engine.hpp"
#include "objects/wildlife.hpp"

namespace engine {
class SpriteSM;
}

class JungleSeagullSmart : public WildLife {
    KAVOX_COMPONENT(JungleSeagullSmart, WildLife)

  public:
    bool alerted = false;
    float xI = 0.0f, yI = 0.0f, xDiff = 0.0f, yDiff = 0.0f, t = 0.01f;
    float frameCounter = 0.0f;
    int frame = 0;
    float targetX = 0.0f, targetY = 0.0f, soundDelay = 0.0f;
    engine::SpriteSM* sprite = nullptr;
    float xTargetM = 1.0f;
    bool randomizeDirection = true;
    float returnForce = 0.3f, counter = 0.0f;

    // Shared by every smart gull: the next wing-beat sound of the lot.
    static float& soundFlapDelay();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Step(float dt);
    bool Disturb() override;
    bool Hurt() override;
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

    void OnEnable() override;
    void OnDisable() override;
    // A particle landed on it: the first one knocks it.
    void ParticleHit();
    virtual void Knock() {}

    // A sprayed particle came down at `at`: every critter whose box holds the
    // point is hit; the number hit.
    static int ParticleHitAt(engine::Vector3 at);
};

class PissFly : public Critter {
    KAVOX_COMPONENT(PissFly, Critter)

  public:
    engine::AnimationCurve yCurve;
    float amplitude = 1.0f, freq = 0.5f, xSpeed = 1.0f;
    engine::Vector3 defaultPos;
    float timer = 0.0f;
    float frameTimer = 0.0f;
    bool upCell = false;
    engine::SpriteSM* sprite = nullptr;
    engine::Vector2 restCell;

    void Awake() override;
    void Update() override;
    void Knock() override;
};

class PissBug : public Critter {
    KAVOX_COMPONENT(PissBug, Critter)

  public:
    // The bug's body: a unit mass whose speed the pushes change; it comes to
    // rest again on the ground it started on.
    struct Body {
        float yI = 0.0f;
        float groundY = 0.0f;
        void AddForce(float f) { yI += f; }
    } rigid;
    float rot = 0.0f;
    float frameTimer = 0.0f;
    bool upCell = false;
    engine::SpriteSM* sprite = nullptr;
    engine::Vector2 restCell;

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
