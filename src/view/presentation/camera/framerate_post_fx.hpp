#pragma once
// The frame-rate gate: over the first two seconds of a level it counts the
// frames drawn; on a machine that draws fewer than twice its minimum frames a
// second it turns the post-effects level to 0 (kept in the options) and swaps
// the pretty starfield for the plain one, else it keeps the pretty one. A
// single long frame (the level's load, a hitch of the window) is no measure of
// the machine: the count starts again after any frame longer than a quarter of
// a second, so one slow sample never turns the effects off for good.

#include <vector>

#include "engine/engine.hpp"

class FrameratePostFX : public engine::Behaviour {
    KAVOX_COMPONENT(FrameratePostFX, engine::Behaviour)

  public:
    static constexpr float kHitch = 0.25f;

    float MeasureAverageTime = 2.0f;
    float MinFramesPerSecond = 20.0f;
    std::vector<engine::Ref<engine::GameObject>> PrettyStarfieldObjects, UglyStarfieldObjects;
    int frameCount = 0;
    float measured = 0.0f;  // seconds the count covers

    void Start() override;
    void Update() override;
};
