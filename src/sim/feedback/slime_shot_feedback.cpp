/*
 * Splits a spit ball's burst in two: the installed sink shows it, while the wildlife is stirred
 * here, sink or no sink.
 */
#include "feedback/slime_shot_feedback.hpp"

#include "map/map.hpp"

void SlimeShotFeedback::SlimeExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                                       float disturbRange, float delayM, float puffSpeed,
                                       float shakeM, float volume, int extra, int pieces,
                                       float force, float flashM, V3 normal, BloodColor color) {
    ShowSlimeExplosion(x, y, offsetXRadius, offsetYRadius, delayM, puffSpeed, shakeM, volume, extra,
                       pieces, force, flashM, normal, color);
    // A range of zero or less stirs nothing.
    if (disturbRange > 0.0f) Map::DisturbWildLife(x, y, disturbRange, 5);
}
