#pragma once
// Small animals that react to noise and fighting about them. A gull sits until
// a noise disturbs it, then flaps away up and out of the level; a flock takes
// off together when any of its gulls is disturbed. Only a flying animal can be
// hurt (a blast in the air kills it in a burst of blood and feathers).
//
// Animals are no part of play: each peer runs its own, with draws of its own,
// so peers may see them differently.

#include <vector>

#include "engine/engine.hpp"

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

    void Start() override;
    virtual void RemoveFromMap();
    virtual void AddToMap();
    // A noise in hearing range; true when it left the map's list.
    virtual bool Disturb();
    // A blast in reach of a flying animal; true when it left the disturbed list.
    virtual bool Hurt();
    virtual void DestroySelf();
};

class JungleSeagull : public WildLife {
    KAVOX_COMPONENT(JungleSeagull, WildLife)

  public:
    bool alerted = false;
    float xI = 0.0f, yI = 0.0f, xDiff = 0.0f, yDiff = 0.0f, t = 0.01f;
    float frameCounter = 0.0f;
    int frame = 0;
    float targetX = 0.0f, targetY = 0.0f, soundDelay = 0.0f;
    engine::SpriteSM* sprite = nullptr;
    float startXI = 10.0f, startYI = 10.0f, xTargetM = 1.0f;
    bool randomizeDirection = true;
    float flyingYPixelOffset = 16.0f;
    engine::Vector2 lowerLeftPixel;
    float frameRate = 0.0334f, zOffset = 30.0f;
    float returnForce = 0.3f, counter = 0.0f;
    // The flock it belongs to, told of its first disturbance.
    engine::Ref<engine::Behaviour> flock;

    static float& soundFlapDelay();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Step(float dt);
    bool Disturb() override;
    bool Hurt() override;
    void RefreshXY();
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

    void Start() override;
    void Update() override;
    void OnSeaGullDistub();
};
