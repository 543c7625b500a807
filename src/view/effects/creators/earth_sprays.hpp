/*
 * Declares a set of static calls in two tiers, with no state behind them. The primitives fill an
 * emitter that the caller picks, while the sprays find their own emitters and pass the work to the
 * primitives or to EffectsController. Some names appear in both tiers, so the argument types
 * decide which one runs. Throughout, x and y give the centre and xI and yI a drift shared by the
 * whole burst.
 */
#pragma once
// Dust, dirt, sand, bone, flesh and white powder: sprays made of a few emitter
// layers of the current theme, each with its share of the count.

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine {
class ParticleEmitter;
}

struct EarthSprays {
    using Emitter = engine::ParticleEmitter;

    // ---- material primitives: one emitter, each particle a theme colour ----
    static void CreateBoneParticles(Emitter* emitter, float x, float y, int count,
                                    float offsetRadius, float force, float xI, float yI);
    static void CreateFleshDustParticles(Emitter* emitter, float x, float y, int count,
                                         float offsetRadius, float force, float xI, float yI);
    static void CreateDustParticles(Emitter* emitter, float x, float y, int count,
                                    float offsetRadius, float force, float xI, float yI);
    // This and the emitterless CreateDustParticles without a colour differ by two arguments, but
    // the form above and the emitterless one with a colour both take eight. There the types of the
    // first and last argument alone tell them apart.
    static void CreateDustParticles(Emitter* emitter, float x, float y, int count,
                                    float offsetRadius, float force, float xI, float yI,
                                    engine::Color color);
    // Offsets apply to x only, while xForce and yForce push on both axes.
    static void CreateDustParticlesRow(Emitter* emitter, float x, float y, int count,
                                       float offsetXRadius, float xForce, float yForce, float xI,
                                       float yI, engine::Color color);

    // ---- sprays ----
    static void CreateSandDots(float x, float y, int count, float offsetRadius, float force,
                               float xI, float yI);
    static void CreateGreySandParticles(float x, float y, int count, float offsetRadius,
                                        float force, float xI, float yI);
    // Gives the same result as CreateGreySandParticles, to which it forwards; it is not the
    // emitter overload of the same name.
    static void CreateBoneParticles(float x, float y, int count, float offsetRadius, float force,
                                    float xI, float yI);
    // Asks for half the count, rounded down, so a count of 1 yields nothing.
    static void CreateAlienParticles(float x, float y, int count, float offsetRadius, float force,
                                     float xI, float yI);
    static void CreateFleshParticles(float x, float y, int count, float offsetRadius, float force,
                                     float xI, float yI);
    static void CreateDirtParticles(float x, float y, int count, float offsetRadius, float force,
                                    float xI, float yI);
    // A single layer at the full count and unscaled force, unlike CreateDirtParticles, which
    // splits the count over four.
    static void CreateDustParticles(float x, float y, int count, float offsetRadius, float force,
                                    float xI, float yI);
    static void CreateDustParticles(float x, float y, int count, float offsetRadius, float force,
                                    float xI, float yI, engine::Color color);
    static void CreateDustParticlesRow(float x, float y, int count, float offsetRadius,
                                       float xForce, float yForce, float xI, float yI,
                                       engine::Color color);
    // Both colours go to each of the three layers, so the whole spray shares one palette.
    static void CreateDirtWhiteParticles(float x, float y, int count, float offsetRadius,
                                         float force, float xI, float yI, engine::Color color1,
                                         engine::Color color2);
    static void CreateSandWhiteParticles(float x, float y, int count, float offsetRadius,
                                         float force, float xI, float yI, engine::Color color1,
                                         engine::Color color2);
    static void CreateSmallWhiteParticles(float x, float y, int count, float offsetRadius,
                                          float force, float xI, float yI, engine::Color color1,
                                          engine::Color color2);
    // Emits one particle, hence no count or radius; its shade is drawn inside the call.
    static void CreateEvilFloatParticle(float x, float y, float force, float xI, float yI);
};
