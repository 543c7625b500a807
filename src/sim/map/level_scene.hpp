#pragma once
// The level scene: one scene serves every level. Its objects wake in an order
// that lets peers agree:
//   1. "Map" is made asleep, so that it is there when the registry wakes;
//   2. "Registry" wakes first: the scene's singletons (the session hub, then the
//      map) take fresh fixed-order numbers and the shared random generator is
//      seeded with the level seed (Networking::RandomSeed);
//      "HeroController" is made asleep beside it and numbered before the map;
//   3. "Map" wakes next and loads the whole level in that call, so every block,
//      doodad and placement draw takes the next id and the next draw in the same
//      order on every peer;
//   4. the hero controller wakes once the level is there;
//   5. the camera comes last and frames the start of the level.

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

struct LevelSceneLayout {
    static constexpr const char* kName = "Level";
    // The view the level check measures levels against (half its height in world
    // units); the following camera shows 454 units across at zoom 1.
    static constexpr float kCameraSize = 90.0f;
};

// What is shown adds to the level's main camera, which the simulation makes and
// places, in these steps: the camera's rig once it is placed (the rig that keeps
// the layer cameras in step with it, and its records), then the level's effects
// (the effects' store, the following camera, the sound and the weather), then
// the arrows of a scrolling view. The view sets each step when the program
// starts; without them the camera only frames the level.
enum class LevelDressingStep { CameraRig, Effects, ScrollArrows };
using LevelDressing = void (*)(engine::GameObject& camera);
void SetLevelDressing(LevelDressingStep step, LevelDressing dressing);

// Registers the level scene and the jungle theme's templates.
void RegisterLevelScene(engine::Engine& engine);
