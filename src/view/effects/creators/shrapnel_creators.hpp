#pragma once
// Bursts of shrapnel around a point: a random spray, a fan on a circle, stones,
// burning plumes, and the stars that circle a stunned unit.

#include <memory>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine {
class Material;
}
class Shrapnel;

struct ShrapnelCreators {
    // Pieces are made while k < count, so a fractional count rounds up.
    static void CreateShrapnel(Shrapnel* original, float x, float y, float radius, float force,
                               float count, float xI, float yI);
    static void CreateShrapnel(Shrapnel* original, float x, float y, float radius, float force,
                               float count, float xI, float yI, engine::Color color);
    static void CreateShrapnel(Shrapnel* original, std::shared_ptr<engine::Material> material,
                               float x, float y, float radius, float force, float count, float xI,
                               float yI);
    static void CreateShrapnelCircle(Shrapnel* original, float x, float y, float radius,
                                     float force, float count, float xI, float yI);
    static void CreateStoneShrapnel(float x, float y, float radius, float count);
    static void CreatePlumes(float x, float y, int count, float radius, float force, float xI,
                             float yI);
    static void CreateShrapnelBlindStar(float x, float y, float radius, float force, float count,
                                        float xI, float yI, engine::Transform* unit);
};
