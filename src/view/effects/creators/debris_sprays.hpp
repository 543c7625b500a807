/*
 * Declares the static functions that game code calls to throw debris and sparks at a point. Calls
 * share a pattern: a place, a count, a radius to scatter over, a force for the random spread and
 * xI, yI as a speed added to every piece. Overloads differ in whether they take one radius or two,
 * a spin, a depth, an emitter or a ready colour, so the number and types of the arguments decide
 * which one runs. Nothing is stored in the struct itself.
 */
#pragma once
// Wood splinters, metal flakes and glints, scrap and sparks from broken objects,
// hits, fire, grinding and explosions.

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine {
// The name alone is enough, since emitters appear in this header only as pointers.
class ParticleEmitter;
}

struct DebrisSprays {
    using Emitter = engine::ParticleEmitter;

    // The scatter area is as wide as it is high; use the overload with two radii for long or flat
    // objects.
    static void CreateWoodParticles(float x, float y, int count, float offsetRadius, float force,
                                    float xI, float yI, float angularVelocity);
    // count sets the density rather than the exact number of pieces, because the layers each take
    // a fraction of it.
    static void CreateWoodParticles(float x, float y, int count, float xOffsetRadius,
                                    float yOffsetRadius, float force, float xI, float yI,
                                    float angularVelocity);
    // Unlike the ordinary wood, this adds no coloured dots.
    static void CreateWoodDarkParticles(float x, float y, int count, float offsetRadius,
                                        float force, float xI, float yI, float angularVelocity);
    static void CreateWoodDarkParticles(float x, float y, int count, float xOffsetRadius,
                                        float yOffsetRadius, float force, float xI, float yI,
                                        float angularVelocity);
    // The theme's dirt dots and small metal, without spin.
    static void CreateMetalParticles(float x, float y, int count, float offsetRadius, float force,
                                     float xI, float yI);
    // The angular velocity is a limit in both directions, not a fixed turning speed.
    static void CreateMetalParticles(float x, float y, int count, float offsetRadius, float force,
                                     float xI, float yI, float angularVelocity);
    // At least one flake is asked for, even with a count of 0.
    static void CreateMetalParticles(float x, float y, int count, float xOffsetRadius,
                                     float yOffsetRadius, float force, float xI, float yI,
                                     float angularVelocity);
    // Asks for at least two glints, one from each emitter.
    static void CreateShinyMetalParticles(float x, float y, int count, float xOffsetRadius,
                                          float yOffsetRadius, float force, float xI, float yI,
                                          float angularVelocity);
    // Light grey specks together with shiny metal, both scattered over the one radius.
    static void CreateBarbedWireParticles(float x, float y, int count, float offsetRadius,
                                          float force, float xI, float yI, float angularVelocity);
    // The richest mix here; small counts leave most of its layers empty, so a count of 42 or more
    // is needed for every layer to have several pieces.
    static void CreateScrapParticles(float x, float y, int count, float xOffsetRadius,
                                     float yOffsetRadius, float force, float xI, float yI,
                                     float angularVelocity);
    // Does nothing while there is no theme holder.
    static void CreateAlienScrapParticles(float x, float y, int count, float xOffsetRadius,
                                          float yOffsetRadius, float force, float xI, float yI,
                                          float angularVelocity);
    // Throws shrapnel objects instead of particles and takes no spin.
    static void CreateBackgroundWoodParticles(float x, float y, int count, float offsetRadius,
                                              float force, float xI, float yI);

    // The caller chooses the emitter; a null one or a count below 1 is allowed and gives nothing.
    // lifeM multiplies the lifetime, so 0.5 halves it.
    static void CreateSparkParticles(Emitter* emitter, float x, float y, int count,
                                     float offsetRadius, float force, float xI, float yI,
                                     float redM, float lifeM);
    static void CreateSparkParticles(Emitter* emitter, float x, float y, int count,
                                     float offsetRadius, float force, float xI, float yI,
                                     float redM);
    static void CreateFireSparks(float x, float y, int count, float offsetRadius, float force,
                                 float xI, float yI, float redM);
    // Sparks live only 0.2 to 0.4 of the emitter's usual time.
    static void CreateSuddenSparkShower(float x, float y, int count, float offsetRadius,
                                        float force, float xI, float yI, float redM);
    static void CreateGrindingSparkShower(float x, float y, int count, float offsetRadius,
                                          float force, float xI, float yI, float redM);
    // particlesFloatM is the floating share, from 0 for none to 1 for all.
    static void CreateSparkShower(float x, float y, int count, float offsetRadius, float force,
                                  float xI, float yI, float redM, float particlesFloatM);
    static void CreateSparkParticle(float x, float y, float z, float offsetRadius, float force,
                                    float xI, float yI, float redM, float lifeM);
    // Same as the version above with a lifeM of 1.
    static void CreateSparkParticle(float x, float y, float z, float offsetRadius, float force,
                                    float xI, float yI, float redM);
    // For a spark of a set colour; no redM is involved.
    static void CreateSparkParticle(float x, float y, float z, float offsetRadius, float force,
                                    float xI, float yI, engine::Color color, float lifeM);
    // All sparks share the depth z but differ in colour and speed.
    static void CreateSparkParticles(float x, float y, float z, int count, float offsetRadius,
                                     float force, float xI, float yI, float redM, float lifeM);
    static void CreateSparkParticles(float x, float y, int count, float offsetRadius, float force,
                                     float xI, float yI, float redM, float lifeM);
    // The colour of a spark: pale yellow towards red at (1 - r) × redM.
    static engine::Color SparkColor(float redM);
};
