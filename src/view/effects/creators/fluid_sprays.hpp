/*
 * Declares stateless sprays in two layers: combined sprays that split one count over several kinds
 * of droplet, and single-kind sprays that can also be called alone. An overload without z uses
 * depth 1 and forwards to the one with it. Radii mean different things in the two layers, because
 * the combined sprays shrink them before passing them on.
 */
#pragma once
// Blood, slime and white droplets sprayed from wounds, hits and crushed aliens:
// directions drawn in a square, droplets often in close pairs, and the combined
// sprays' radii scaled down by 10.

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "units/unit_enums.hpp"

namespace engine {
class ParticleEmitter;
}

// In all of these the offset radii bound where droplets start, force scales their speed, and xI
// and yI are a velocity added to each droplet, such as that of a moving body.
struct FluidSprays {
    static void CreateBloodParticles(BloodColor color, float x, float y, int count,
                                     float offsetXRadius, float offsetYRadius, float force,
                                     float xI, float yI);
    // Spawns more than count droplets: 10 asks for 3 big, 6 small and 6 or 7 dots.
    static void CreateBloodParticles(BloodColor color, float x, float y, float z, int count,
                                     float offsetXRadius, float offsetYRadius, float force,
                                     float xI, float yI);
    static void CreateBloodParticlesBig(BloodColor color, float x, float y, int count,
                                        float offsetXRadius, float offsetYRadius, float force,
                                        float xI, float yI);
    // Spawns exactly count droplets and takes the radii at full scale.
    static void CreateBloodParticlesBig(BloodColor color, float x, float y, float z, int count,
                                        float offsetXRadius, float offsetYRadius, float force,
                                        float xI, float yI);
    static void CreateBloodParticlesSmall(BloodColor color, float x, float y, int count,
                                          float offsetXRadius, float offsetYRadius, float force,
                                          float xI, float yI);
    // Needs the level's EffectsController; the big droplets and dots can fall back to a cutscene's
    // emitters.
    static void CreateBloodParticlesSmall(BloodColor color, float x, float y, float z, int count,
                                          float offsetXRadius, float offsetYRadius, float force,
                                          float xI, float yI);
    static void CreateBloodParticlesDots(BloodColor color, float x, float y, int count,
                                         float offsetXRadius, float offsetYRadius, float force,
                                         float xI, float yI, float scaleM);
    // scaleM multiplies the dots' size only. One extra dot is added at random in half of the
    // calls.
    static void CreateBloodParticlesDots(BloodColor color, float x, float y, float z, int count,
                                         float offsetXRadius, float offsetYRadius, float force,
                                         float xI, float yI, float scaleM);
    // The colour has no effect on this spray or on its two parts.
    static void CreateSemenParticles(BloodColor color, float x, float y, float z, int count,
                                     float offsetXRadius, float offsetYRadius, float force,
                                     float xI, float yI);
    static void CreateSemenParticlesSmall(BloodColor color, float x, float y, float z, int count,
                                          float offsetXRadius, float offsetYRadius, float force,
                                          float xI, float yI);
    static void CreateSemenParticlesDots(BloodColor color, float x, float y, float z, int count,
                                         float offsetXRadius, float offsetYRadius, float force,
                                         float xI, float yI, float scaleM);
    static void CreateSlimeParticles(BloodColor color, float x, float y, int count,
                                     float offsetXRadius, float offsetYRadius, float force,
                                     float xI, float yI);
    // Halves the count, plus one, and shrinks the radii before calling the Color form.
    static void CreateSlimeParticles(BloodColor color, float x, float y, float z, int count,
                                     float offsetXRadius, float offsetYRadius, float force,
                                     float xI, float yI);
    // Takes count and radii as given, so the same numbers give a denser and wider spray than the
    // BloodColor forms.
    static void CreateSlimeParticles(engine::Color color, float x, float y, float z, int count,
                                     float offsetXRadius, float offsetYRadius, float force,
                                     float xI, float yI);
    // Converts the colour and changes nothing else.
    static void CreateSlimeParticlesSpray(BloodColor color, float x, float y, float z, int count,
                                          float offsetXRadius, float offsetYRadius, float force,
                                          float xI, float yI, float forceVariance);
    // Sprays a ring whose size comes from offsetXRadius alone. forceVariance is the largest share
    // of speed and start distance a droplet can lose: 0 for none, 1 for all of it.
    static void CreateSlimeParticlesSpray(engine::Color color, float x, float y, float z, int count,
                                          float offsetXRadius, float offsetYRadius, float force,
                                          float xI, float yI, float forceVariance);
};
