#pragma once
// Things that answer a unit stepping on them (the message "StepOn"): the top of
// a see-saw that tilts toward the side last stepped on, a platform hung on
// anchored chains that bounces on a step and strains its chains, and a thing
// that sinks a little the first time it is stepped on. Every peer runs them
// alike from the same steps; none sends anything.

#include <vector>

#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/object/ref.hpp"
#include "objects/chain_anchor.hpp"

class Doodad;
class TestMarvadiAnim;

// A see-saw's top: tilts by up to 22 degrees toward the side of the last unit
// that stepped on it, at 150 degrees a second, and keeps its tilt.
class SeeSawTop : public engine::Behaviour {
    KAVOX_COMPONENT(SeeSawTop, engine::Behaviour)

  public:
    int rotationDirection = 1;
    int rotationSpeed = 150;
    float dipAngle = 22.0f;
    // -1: the weight is on the left; 1: on the right; 0: never stepped on.
    int weightSide = 0;

    void StepOn(TestMarvadiAnim* unit);
    void StandingOnBlock(TestMarvadiAnim* unit, float t);
    void Update() override;
    // The tilt now, in degrees about the depth axis.
    float Angle() const;
};

// A platform hung on the anchored chains beside it on its object: a step on it
// (at most every 0.3 s, and only while its first chain's object is off the
// ground) starts a damped bounce of 20 rad/s and 1 unit, both dying away at 1.2
// a second, and strains every chain. A platform whose first chain has no links
// (it rests on a block, or there is no chain) never bounces.
class Bouncy : public engine::Behaviour {
    KAVOX_COMPONENT(Bouncy, engine::Behaviour)

  public:
    static constexpr const char* kSounds = "Chain";
    engine::Ref<Doodad> doodad;
    engine::Vector3 offset;
    float startFrequency = 20.0f, startAmplitude = 1.0f;
    float frequency = 0.0f, amplitude = 0.0f;
    float damping = 1.2f;
    float t = 0.0f, initT = 1.5707964f;
    std::vector<engine::Ref<ChainAnchor>> chains;
    bool firstFrame = true;
    float lastStepTimeStamp = -1.0e9f;

    void Start() override;
    void Update() override;
    void StepOn(TestMarvadiAnim* unit);

  private:
    // The jangle's pitch, drawn from the platform's own stream (seeded by its
    // cell), so that a step leaves the level's shared stream alone.
    engine::SeededStream random_{1};
};

// Sinks a short way, slowing down, the first time it is stepped on.
class SlideDownOnStep : public engine::Behaviour {
    KAVOX_COMPONENT(SlideDownOnStep, engine::Behaviour)

  public:
    float speedM = 10.0f, dragFactor = 0.9f;
    engine::Vector3 velocity;
    int stepCount = 0;

    // The unit is not needed: any first step starts the sink.
    void StepOn(TestMarvadiAnim* unit);
    void Update() override;
};
