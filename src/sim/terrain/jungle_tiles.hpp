#pragma once
// The jungle's tile sets for earth and brick (jungle_tiles.cpp).

#include "engine/engine.hpp"

namespace jungle_theme {

inline constexpr const char* kEarthBackTiles = "Jungle Earth Back Tiles";
inline constexpr const char* kEarthFaceTiles = "Jungle Earth Face Tiles";
inline constexpr const char* kBrickFaceTiles = "Jungle Brick Face Tiles";
inline constexpr const char* kBrickBackTiles = "Jungle Brick Back Tiles";
inline constexpr const char* kBrickEdgeTiles = "Jungle Brick Edge Tiles";

void RegisterTiles(engine::Engine& e);

}  // namespace jungle_theme
