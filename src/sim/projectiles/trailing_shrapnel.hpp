#pragma once
// Two more kinds of debris that leave something behind them: a vomit trail is a
// bloody piece that does not move itself but follows the object it is fixed to,
// drawing a green trail along that path; an evil particle sheds small evil
// floats as it flies. Like all debris they are pooled and each peer has its own.

#include "projectiles/shrapnel.hpp"

class VomitTrail : public BloodyShrapnel {
    KAVOX_COMPONENT(VomitTrail, BloodyShrapnel)

  public:
    VomitTrail() = default;

  protected:
    void WakeStep() override;
    // Only takes the place of the object it is fixed to.
    void RunMovement() override;
};

class EvilParticle : public Shrapnel {
    KAVOX_COMPONENT(EvilParticle, Shrapnel)

  public:
    EvilParticle() = default;
    float SpeedMultiplier = 0.0f;
    float evilSparkCounter = 0.0f;
    // The floats shed so far (only seen).
    int floatsShed = 0;

    bool Step() override;
    void EffectResurrect() override;
};
