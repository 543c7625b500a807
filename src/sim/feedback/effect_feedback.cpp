// The part of the effects' interface that is play: the ground waves some blasts
// send out, and what a blast stirs (trees that drop their fruit, animals and
// the units that hear it, eggs that wake). They happen here, in the simulation,
// on every peer alike and whether or not an effects sink is installed; the sink
// shows the rest.

#include "feedback/effect_feedback.hpp"

#include "map/map.hpp"
#include "terrain/explosion_ground_wave.hpp"

namespace {

// A blast's dust wave, when it reaches beyond its own cell.
void BlastWave(float x, float y, float range) {
    if (range > 16.0f) ExplosionGroundWave::Spawn(GroundWaveKind::Ground, x, y, range);
}

}  // namespace

void EffectFeedback::Exploded(float x, float y, float offsetXRadius, float offsetYRadius,
                              float disturbRange, float delayM, float puffSpeed, float shakeM,
                              float volume, bool groundWave) {
    ShowExploded(x, y, offsetXRadius, offsetYRadius, disturbRange, delayM, puffSpeed, shakeM,
                 volume);
    Map::StirAroundBlast(x, y, disturbRange);
    if (groundWave) BlastWave(x, y, 96.0f);
}

void EffectFeedback::Explosion(float x, float y, float offsetXRadius, float offsetYRadius,
                               float disturbRange, float delayM, float puffSpeed, float shakeM,
                               float volume, bool groundWave) {
    ShowExplosion(x, y, offsetXRadius, offsetYRadius, disturbRange, delayM, puffSpeed, shakeM,
                  volume);
    Map::StirAroundBlast(x, y, disturbRange);
    if (groundWave) BlastWave(x, y, 96.0f);
}

void EffectFeedback::HugeExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                                   float disturbRange, float delayM, float puffSpeed, float shakeM,
                                   float volume, int extra, int shrapnel, float shrapnelForce,
                                   float groundWaveDistance, float flashM,
                                   float lowPassFrequencyLossM) {
    ShowHugeExplosion(x, y, offsetXRadius, offsetYRadius, disturbRange, delayM, puffSpeed, shakeM,
                      volume, extra, shrapnel, shrapnelForce, flashM, lowPassFrequencyLossM);
    if (disturbRange > 0.0f) Map::DisturbWildLife(x, y, disturbRange, 5);
    BlastWave(x, y, groundWaveDistance);
}

void EffectFeedback::MassiveExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                                      float disturbRange, float delayM, float puffSpeed,
                                      float shakeM, float volume, int extraExplosionsCount,
                                      int shrapnelCount, float shrapnelForce,
                                      float groundWaveDistance, float lowPassFrequencyLossM,
                                      float flashEffectM) {
    ShowMassiveExplosion(x, y, offsetXRadius, offsetYRadius, disturbRange, delayM, puffSpeed,
                         shakeM, volume, extraExplosionsCount, shrapnelCount, shrapnelForce,
                         lowPassFrequencyLossM, flashEffectM);
    if (disturbRange > 0.0f) Map::DisturbWildLife(x, y, disturbRange, 5);
    BlastWave(x, y, groundWaveDistance);
}

void EffectFeedback::GlassShards(float x, float y, int count, float offsetXRadius,
                                 float offsetYRadius, float disturbRange, float force, float xI,
                                 float yI, float shakeM, float shakeSpeedM, float volume,
                                 float sizeM) {
    ShowGlassShards(x, y, count, offsetXRadius, offsetYRadius, force, xI, yI, shakeM, shakeSpeedM,
                    volume, sizeM);
    if (disturbRange > 0.0f) Map::DisturbWildLife(x, y, disturbRange, 5);
}

void EffectFeedback::TeleportFlexExplosion(float x, float y) {
    ShowTeleportFlexExplosion(x, y);
    ExplosionGroundWave::Spawn(GroundWaveKind::Shock, x, y, 24.0f);
}
