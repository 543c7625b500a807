/*
 * Declares the ways to throw gibs: one template, all templates of a holder, a random number of
 * picks from it, or the holder's own children. A null template or holder is accepted and does
 * nothing.
 */
#pragma once
// Bodies and objects bursting into flying pooled gibs, from a holder template or
// from one gib template.

#include <memory>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine {
class Material;
}
class Gib;
class GibHolder;

struct GibCreators {
    using MaterialRef = std::shared_ptr<engine::Material>;

    // The thrown speed grows with the template's distance from its holder's centre. flipDirection
    // is 1 or -1, where -1 mirrors the piece's position and throw.
    static void CreateGib(Gib* original, MaterialRef material, float centerX, float centerY,
                          float xForce, float yForce, float xI, float yI, int flipDirection);
    static void CreateGib(Gib* original, MaterialRef material, float centerX, float centerY,
                          float hitX, float hitY, float xForce, float yForce, float xI, float yI,
                          int flipDirection);
    static void CreateGibs(GibHolder* holder, float x, float y, float xForce, float yForce,
                           float xI, float yI);
    // Gives all the gibs this material in place of their own.
    static void CreateGibs(GibHolder* holder, MaterialRef material, float x, float y, float xForce,
                           float yForce, float xI, float yI);
    static void CreateGibs(GibHolder* holder, float centerX, float centerY, float hitX, float hitY,
                           float xForce, float yForce, float xI, float yI);
    static void CreateGibs(GibHolder* holder, int count, float x, float y, float xForce,
                           float yForce, float xI, float yI);
    // Makes count random picks, repeats allowed; an empty holder gives none.
    static void CreateGibs(GibHolder* holder, int count, float x, float y, float xForce,
                           float yForce, float xI, float yI, int flipDirection);
    // Detaches and launches the holder's own gibs instead of copies. The hit point is unused.
    static void CreateGibsFromNestedGibHolder(GibHolder* holder, float hitX, float hitY,
                                              float xForce, float yForce, float xI, float yI);
};
