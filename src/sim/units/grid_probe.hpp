#pragma once
// Rays and downward box sweeps against the block grid, the way the character
// controller feels the level. Every cell is a 16 x 16 box centred on (16c, 16r);
// a block lies on the layer of its object ("Ground", "IndestructibleGround",
// "LargeObjects", "Platform", "Ladders"), and quicksand, whatever its layer, on a
// layer of its own. A block on any other layer is not felt. As with the
// collision world's casts, a box the cast starts inside is not hit. Cells outside
// the grid hold nothing.
//
// What is not a block (one-way platforms, large objects such as boss pieces,
// fragile things, mobile barriers, open doors) sits in the engine's collision
// world on its named layer; the probes ask that world too for those layers, when
// the engine has one, and the nearer hit wins (a cell on a tie).

#include <optional>

#include "engine/math/vector.hpp"

class Block;
namespace engine {
class GameObject;
}

namespace GridProbe {

enum Layer : int {
    Ground = 1,        // "Ground"
    Ladder = 2,        // "Ladders"
    Platform = 4,      // "Platform": one-way, stood on from above
    LargeObjects = 8,  // "LargeObjects"
    // Objects of the collision world only:
    Fragile = 16,    // "DirtyHippie"
    Barrier = 32,    // "MobileBarriers"
    OpenDoors = 64,  // "Movetivate"
    // Cells a unit sinks into rather than stands on:
    Quicksand = 128,
    IndestructibleGround = 256,  // "IndestructibleGround"
};
// The map's ground layers: what a unit stands on and runs into by default.
inline constexpr int kGroundLayers = Ground | IndestructibleGround | LargeObjects;
// The strict ground layers (without the large objects).
inline constexpr int kStrictGroundLayers = Ground | IndestructibleGround;

struct Hit {
    engine::Vector2 point;
    float distance = 0.0f;
    int collumn = 0, row = 0;
    Block* block = nullptr;
    // The object hit: the block's for a cell, the collider's otherwise.
    engine::GameObject* object = nullptr;
};

// The first cell on `layers` that the segment from `origin` along `direction`
// (any length; normalised here) meets within `length`.
std::optional<Hit> Ray(engine::Vector2 origin, engine::Vector2 direction, float length, int layers);
// Whether Ray would meet anything: the same test without finding the nearest.
bool Hits(engine::Vector2 origin, engine::Vector2 direction, float length, int layers);
inline bool HitsDown(float x, float y, float length, int layers) {
    return Hits({x, y}, {0.0f, -1.0f}, length, layers);
}
inline std::optional<Hit> Down(float x, float y, float length, int layers) {
    return Ray({x, y}, {0.0f, -1.0f}, length, layers);
}
inline std::optional<Hit> Up(float x, float y, float length, int layers) {
    return Ray({x, y}, {0.0f, 1.0f}, length, layers);
}
inline std::optional<Hit> Left(float x, float y, float length, int layers) {
    return Ray({x, y}, {-1.0f, 0.0f}, length, layers);
}
inline std::optional<Hit> Right(float x, float y, float length, int layers) {
    return Ray({x, y}, {1.0f, 0.0f}, length, layers);
}
// A box of half extents (halfX, halfY) centred on (cx, cy) swept down over
// `distance`: the highest cell top it meets.
std::optional<Hit> BoxDown(float cx, float cy, float halfX, float halfY, float distance,
                           int layers);
// The first cell on `layers` (rows, then columns, upwards) that a circle of
// `radius` around (px, py) touches; the hit's point is the cell's centre.
std::optional<Hit> Circle(float px, float py, float radius, int layers);

}  // namespace GridProbe
