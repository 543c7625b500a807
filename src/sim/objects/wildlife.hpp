#pragma once
// Small animals that react to noise and fighting about them. A gull sits until
// a noise disturbs it, then flaps away up and out of the level; a flock takes
// off together when any of its gulls is disturbed. Only a flying animal can be
// hurt (a blast in the air kills it in a burst of blood and feathers).
//
// Animals are no part of play, but every peer shows them alike: whether one is
// there, which way it faces and how it flies come from a stream of the level's
// of its own, seeded by the place it was put in, and the noises that set them
// off are the world's. Only what they sound like (when a gull caws, how loud a
// beat is) is each peer's own.

#include <cstdint>
#include <vector>

#include "core/random/randomf.hpp"
#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine {
class SpriteSM;
}

class WildLife : public engine::Behaviour {
    KAVOX_COMPONENT(WildLife, engine::Behaviour)

  public:
    float chanceToSpawn = 0.33f;
    float x = 0.0f, y = 0.0f;
    bool addedToMap = false;
    float yHearingRangeM = 3.0f, xHearingRangeM = 1.0f;
    // Its draws: a stream of the level's, seeded at its start by where it was put.
    Randomf looks{0};

    // The stream of the level's for a thing put at `at`, told apart from the
    // other streams of its place by `salt`.
    static Randomf PlacedStream(engine::Vector3 at, std::uint64_t salt);

    void Start() override;
    virtual void RemoveFromMap();
    virtual void AddToMap();
    // A noise in hearing range; true when it left the map's list.
    virtual bool Disturb();
    // A blast in reach of a flying animal; true when it left the disturbed list.
    virtual bool Hurt();
    virtual void DestroySelf();
};

// What both kinds of gull share: a gull sits where it was placed until a noise
// sets it off, then beats its wings up and away towards a target that rises
// with each beat, and is gone once that target passes 2000. A blast kills it in
// the air. Each kind has its own clips, feathers, wing-beat row and take-off.
class Seagull : public WildLife {
    KAVOX_COMPONENT(Seagull, WildLife)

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

    void Awake() override;
    void Start() override;
    void Update() override;
    void Step(float dt);
    bool Hurt() override;

  protected:
    // The clips and the feathers' colours of a kind of gull.
    struct Kind {
        const char* caw;
        const char* flap;
        const char* death;
        engine::Color featherDark, featherLight;
    };
    virtual const Kind& Looks() const = 0;
    // The next wing-beat sound of all the gulls of this kind.
    virtual float& FlapDelay() = 0;
    // How long each wing-beat cell shows.
    virtual float CellTime() const = 0;
    // Shows the cell of `frame` in the wing-beat row.
    virtual void ShowFlightCell() = 0;
    // The depth it flies at, from the depth it has.
    virtual float FlightZ(float z) const = 0;
    // The take-off: the speed (speedX, speedY) give or take 16 on each axis,
    // the target moved `aside` times a spread of 0.75 to 1.25 and `up` up, the
    // sprite brought forward to `z`, and the gull on the disturbed list.
    void TakeOff(float speedX, float speedY, float aside, float up, float z);
};

class JungleSeagull : public Seagull {
    KAVOX_COMPONENT(JungleSeagull, Seagull)

  public:
    float startXI = 10.0f, startYI = 10.0f;
    float flyingYPixelOffset = 16.0f;
    engine::Vector2 lowerLeftPixel;
    float frameRate = 0.0334f, zOffset = 30.0f;
    // The flock it belongs to, told of its first disturbance.
    engine::Ref<engine::Behaviour> flock;

    static float& soundFlapDelay();

    void Awake() override;
    bool Disturb() override;
    void RefreshXY();

  protected:
    const Kind& Looks() const override;
    float& FlapDelay() override { return soundFlapDelay(); }
    float CellTime() const override { return frameRate; }
    void ShowFlightCell() override;
    float FlightZ(float z) const override { return z; }
};

// A flock of gulls: with even odds it is not there at all; disturbing any one
// of its gulls sets all of them off.
class MurderOfSeagulls : public engine::Behaviour {
    KAVOX_COMPONENT(MurderOfSeagulls, engine::Behaviour)

  public:
    float spawnProbability = 0.5f;
    std::vector<engine::Ref<JungleSeagull>> members;
    bool havePlayedCaws = false;
    float cawVolume = 1.0f, cawFadeRate = 0.5f, lerp = 1.0f;
    // Whether it is there: a draw of the level's stream of its place.
    Randomf looks{0};

    void Start() override;
    void Update() override;
    void OnSeaGullDistub();
};
