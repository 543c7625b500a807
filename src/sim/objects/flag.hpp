#pragma once
// A flag doodad: its cloth pieces, each hung from the one above it, wave in a
// simulated wind with gusts from a curve. Hits and pushes never hurt it.

#include <vector>

#include "engine/anim/animation_curve.hpp"
#include "objects/doodad.hpp"

class Flag : public Doodad {
    KAVOX_COMPONENT(Flag, Doodad)

  public:
    // The root of the cloth pieces.
    engine::Ref<engine::GameObject> anchor;
    std::vector<engine::Transform*> bits;
    float lerp = 1.0f, jiggleTimer = 1.0f;
    float windSinFreq = 10.0f, windSinAmplitude = 1.0f, windOffset = 0.0f;
    float deltaInfluence = 1.0f, yoffSet = 1.0f, yM = 1.0f, spaceBetweenPieces = 4.0f;
    engine::AnimationCurve turbulenceCurve;
    float turbulenceFreq = 1.0f, turbulenceInfluence = 1.0f;
    float lastForceTimeStamp = 0.0f;

    void Start() override;
    void Update() override;
    // One wave step at game time `time`.
    virtual void RunJiggle();
    bool Damage(DamageObject damage) override;
    bool DamageOptional(const DamageObject& damage, bool& showBulletHit) override;
    // A push across the flag, at most once per 0.4 s.
    void ApplyForce(float xI) override;
    using Doodad::ApplyForce;
};
