#pragma once
// Components that ease their own transform along a curve. Each frame removes
// the previous frame's offsets before adding the new ones, so the ease adds to
// whatever else moves, scales or turns the object.

#include "core/easing/easer.hpp"
#include "engine/engine.hpp"

// Eases towards an offset, scale and turn once begun; rewinds with Reset.
class EaseToTarget : public engine::Behaviour {
    KAVOX_COMPONENT(EaseToTarget, engine::Behaviour)

  public:
    void Begin();
    // Puts the transform back where it would be without the ease and rewinds.
    void Reset();

    engine::Vector3 finalOffset;
    float scale = 0.0f;
    EaserEase _ease = EaserEase::InSine;
    float lerp = 0.0f;
    float rate = 1.0f;
    engine::Vector3 offset;
    engine::Vector3 scaleOffset;
    float rotationOffset = 0.0f;
    float startDelay = 0.0f;
    float delayTimer = 0.0f;
    engine::Quaternion rotOffset;
    bool beginOnStart = true;
    bool running = false;
    bool complete = false;

    void Start() override;
    void Update() override;
};

// A one-shot entrance: starts displaced by startOffset and settles on the placed
// pose; disables itself when done.
class EaseType : public engine::Behaviour {
    KAVOX_COMPONENT(EaseType, engine::Behaviour)

  public:
    engine::Vector3 startOffset;
    float scale = 0.0f;
    EaserEase _ease = EaserEase::InSine;
    float lerp = 0.0f;
    float rate = 1.0f;
    engine::Vector3 offset;
    engine::Vector3 scaleOffset;
    float rotationOffset = 0.0f;
    float startDelay = 0.0f;
    engine::Quaternion rotOffset;

    void Update() override;
};
