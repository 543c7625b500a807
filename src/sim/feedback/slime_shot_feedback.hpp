#pragma once
// What the slime shots show: the trails a spit ball and its drops draw, the
// drops' small pops of slime or blood, the ball's burst and the predicted path
// it draws. Each virtual function does nothing until the effects install their
// sink (view/effects/slime_shot_effects.cpp).

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "feedback/feedback_sink.hpp"
#include "units/unit_enums.hpp"

// The defaults ignore what they are told.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class SlimeShotFeedback : public FeedbackSink<SlimeShotFeedback> {
  public:
    using V3 = engine::Vector3;

    // One puff of the slime or blood trail a ball or a drop draws.
    virtual void SlimeTrailParticle(float x, float y, float force, float xI, float yI, float lifeM,
                                    float sizeM) {}
    virtual void BloodTrailParticle(float x, float y, float force, float xI, float yI, float lifeM,
                                    float sizeM) {}
    // A drop's small pop of slime or blood, its pieces thrown out along `normal`.
    virtual void SlimeExplosionSmall(float x, float y, float offsetXRadius, float offsetYRadius,
                                     float delayM, float puffSpeed, float shakeM, float volume,
                                     int pieces, float force, V3 normal) {}
    virtual void BloodExplosionSmall(float x, float y, float offsetXRadius, float offsetYRadius,
                                     float delayM, float puffSpeed, float shakeM, float volume,
                                     int pieces, float force, V3 normal) {}
    // A spit ball's burst: its splat stirs the wildlife within `disturbRange`
    // on every peer (done here), whatever the level shows of the rest.
    void SlimeExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                        float disturbRange, float delayM, float puffSpeed, float shakeM,
                        float volume, int extra, int pieces, float force, float flashM, V3 normal,
                        BloodColor color);
    virtual void ShowSlimeExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                                    float delayM, float puffSpeed, float shakeM, float volume,
                                    int extra, int pieces, float force, float flashM, V3 normal,
                                    BloodColor color) {}
    // The predicted flight of a lobbed shot in its player's colour: started
    // (the trail, or null without effects), then moved along.
    virtual engine::Behaviour* PredictionTrailStarted(float x, float y, float z, float life,
                                                      engine::Color color) {
        return nullptr;
    }
    virtual void PredictionTrailMoved(engine::Behaviour& trail, V3 position, float life) {}
};

#pragma GCC diagnostic pop
