#pragma once
// The stand-on surface a soldier carries over his head: switched on only while
// he sinks in quicksand, so a hero can stand on him, and each step pushes him
// further down.

#include "engine/engine.hpp"

class Mook;
class TestMarvadiAnim;

class StepOnMookPlatform : public engine::Behaviour {
    KAVOX_COMPONENT(StepOnMookPlatform, engine::Behaviour)

  public:
    // The soldier on the platform's parent; none when the parent carries none.
    engine::Ref<Mook> mook;

    void Awake() override;
    // The message "StepOn": a character landed or stands on it.
    void StepOn(TestMarvadiAnim* unit);

    // A platform child on a soldier's object, on the one-way "Platform" layer,
    // over his head.
    static StepOnMookPlatform& AddTo(engine::GameObject& soldier);
};
