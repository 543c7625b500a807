#pragma once
// The effects' side of the cricket shot's, the plasma bullet's and the great
// sword's looks (feedback/shot_wave_feedback.hpp), installed with the effects
// controller.

#include "feedback/shot_wave_feedback.hpp"

class ShotWaveEffects final : public ShotWaveFeedback {
  public:
    // The one sink; it keeps no state, so every engine shares it.
    static ShotWaveEffects& Shared();
    void ShotSparks(int kind, float x, float y, float radius, float force, int count, float xI,
                    float yI) override;
    void ShotBeamPuff(float x, float y, float frameRate, bool plasma, bool mirrored) override;
    void CricketBall(float x, float y) override;
    void FlashHot(float m, engine::Vector3 at) override;
    void TinyPop(float x, float y) override;
};
