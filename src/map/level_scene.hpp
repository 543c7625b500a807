#pragma once
// The level scene: one scene serves every level. Its objects wake in the order
// the builder makes them, and that order is what lets peers agree:
//   1. "Network Setup" wakes first: it numbers the scene's singletons from a
//      fresh deterministic count and seeds the shared random generator with the
//      level seed (Networking::RandomSeed);
//   2. "Map" wakes second and loads the whole level in that call, so every
//      block, doodad and placement draw takes the next id and the next draw in
//      the same order on every peer;
//   3. the camera comes last and frames the start of the level.

namespace engine {
class Engine;
}

struct LevelSceneLayout {
    static constexpr const char* kName = "Level";
    static constexpr float kCameraSize = 90.0f;  // half the view's height in world units
};

// Registers the level scene and the jungle theme's templates.
void RegisterLevelScene(engine::Engine& engine);
