/*
 * Receives the slime shots' events and passes them to the effects controller. The particles and
 * bursts are fire and forget, while a prediction trail is started once, held by the caller and
 * handed back for each move.
 */
#pragma once
// The effects' side of the slime shots' looks (feedback/slime_shot_feedback.hpp),
// installed with the effects controller.

#include "feedback/slime_shot_feedback.hpp"

class SlimeShotEffects final : public SlimeShotFeedback {
  public:
    // The one sink; it keeps no state, so every engine shares it.
    static SlimeShotEffects& Shared();
    void SlimeTrailParticle(float x, float y, float force, float xI, float yI, float lifeM,
                            float sizeM) override;
    void BloodTrailParticle(float x, float y, float force, float xI, float yI, float lifeM,
                            float sizeM) override;
    void SlimeExplosionSmall(float x, float y, float offsetXRadius, float offsetYRadius,
                             float delayM, float puffSpeed, float shakeM, float volume, int pieces,
                             float force, V3 normal) override;
    void BloodExplosionSmall(float x, float y, float offsetXRadius, float offsetYRadius,
                             float delayM, float puffSpeed, float shakeM, float volume, int pieces,
                             float force, V3 normal) override;
    void ShowSlimeExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                            float delayM, float puffSpeed, float shakeM, float volume, int extra,
                            int pieces, float force, float flashM, V3 normal,
                            BloodColor color) override;
    // The trail comes back as a plain behaviour, so callers need not know its real type. Test the
    // pointer before use, because PredictionTrailMoved takes a reference.
    engine::Behaviour* PredictionTrailStarted(float x, float y, float z, float life,
                                              engine::Color color) override;
    // Casts back to the trail type and ignores a behaviour of any other. Each move passes a life
    // along with the position.
    void PredictionTrailMoved(engine::Behaviour& trail, V3 position, float life) override;
};
