#pragma once
// Small level objects that each do one thing: a tree's coconut set-up, a
// junction box that breaks when something lands hard on it, a mover that
// drifts an object once switched on, and an animated television. All of them
// run alike on every peer: what they draw comes from the object's own stream,
// seeded by its cell.

#include <memory>
#include <optional>
#include <vector>

#include "core/random/randomf.hpp"
#include "engine/engine.hpp"
#include "engine/math/vector.hpp"

class TreeFoliage;
class TestMarvadiAnim;
namespace engine {
class SpriteSM;
}

// Puts coconuts in a tree's crown by the level's coconut odds: one draw for the
// whole tree, then one for each place.
class CoconutSpawner : public engine::Behaviour {
    KAVOX_COMPONENT(CoconutSpawner, engine::Behaviour)

  public:
    std::vector<engine::Ref<engine::GameObject>> cocunutDummies;
    engine::Ref<TreeFoliage> treeFoliage;
    // The coconuts it hung (what the crown was given).
    std::vector<engine::Ref<engine::GameObject>> hung;

    void Start() override;
    // Hangs the coconuts with odds p, drawing from `random`.
    void Spawn(float p, Randomf& random);
};

// A box on a pole: a unit landing on it faster than 250 units a second down
// knocks a point off it. Two boxes on one spot become one.
class TelephoneTransfomerBox : public engine::Behaviour {
    KAVOX_COMPONENT(TelephoneTransfomerBox, engine::Behaviour)

  public:
    void Start() override;
    // The message "StepOn" of a unit landing on it.
    virtual void StepOn(TestMarvadiAnim* unit);
    void StepOnVelocity(float landingYI, engine::Behaviour* lander = nullptr);
};

// Moves its object by a velocity that an acceleration changes, once enabled.
class MoveSlowly : public engine::Behaviour {
    KAVOX_COMPONENT(MoveSlowly, engine::Behaviour)

  public:
    engine::Vector3 velocity, acceleration;
    bool DontReverse = false;
    float accelerationDelay = 0.0f;

    // It wakes still (a component cannot turn itself off before it is on its
    // object), unless it was activated first.
    void Awake() override {
        if (!activated_) SetEnabled(false);
    }
    void Activate() {
        activated_ = true;
        SetEnabled(true);
    }
    void Update() override;
    void Step(float dt);

  private:
    bool activated_ = false;
};

// The look the television's picture is dressed in (a glitching screen), given
// the picture's sprite.
inline constexpr const char* kTelevisionScreenLook = "Television Screen";

// A television: flicks through its channels and rolls its picture.
class Television : public engine::Behaviour {
    KAVOX_COMPONENT(Television, engine::Behaviour)

  public:
    engine::SpriteSM* sprite = nullptr;
    // Where the channel loop is: the cell shown, the time on it, whether a
    // flicker runs and which of its three cells.
    int channel = 0;
    float channelTime = 0.0f, channelHold = 0.1f;
    int flicker = -1;
    // The picture roll: waiting, then the steps of its four runs.
    float rollWait = 1.0f, rollTime = 0.0f, rollSpeed = 1.0f, rollY = 0.0f;
    int rollStep = -1;

    void Start() override;
    void Update() override;
    void Step(float dt);
    float CellX() const;

  private:
    Randomf& Stream();
    std::optional<Randomf> stream_;
    float baseY_ = 0.0f;
};
