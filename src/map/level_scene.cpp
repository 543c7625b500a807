#include "map/level_scene.hpp"

#include <algorithm>

#include "effects/content/effects_level.hpp"
#include "engine/engine.hpp"
#include "engine/math/random.hpp"
#include "engine/render/camera.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "terrain/jungle_theme.hpp"

namespace {

// Wakes before the map: fresh deterministic ids and the level seed.
class LevelNetworkSetup : public engine::Behaviour {
    KAVOX_COMPONENT(LevelNetworkSetup, engine::Behaviour)

  public:
    void Awake() override {
        Registry::RegisterDeterministicObjects();
        engine::Random::InitState(Networking::RandomSeed());
    }
};

void Build(engine::Engine& e) {
    jungle_theme::Register(e);
    e.CreateObject("Network Setup").AddComponent<LevelNetworkSetup>();
    e.CreateObject("Map").AddComponent<Map>();

    auto& camGo = e.CreateObject("Main Camera");
    camGo.SetTag("MainCamera");
    auto& cam = camGo.AddComponent<engine::Camera>();
    cam.SetOrthographicSize(LevelSceneLayout::kCameraSize);
    cam.SetBackgroundColor({0.42f, 0.62f, 0.86f, 1});
    // The start of the level, with the bottom row at the bottom of the view.
    const float halfHeight = LevelSceneLayout::kCameraSize;
    const float halfWidth = halfHeight * 16.0f / 9.0f;
    const engine::Vector3 start =
        Map::GetMapData() ? Map::FindStartLocation() : engine::Vector3{0, 0, 0};
    const float levelRight = 16.0f * Map::Width() - 8.0f;
    float x = std::max(-8.0f + halfWidth, start.x);
    x = std::min(x, std::max(-8.0f + halfWidth, levelRight - halfWidth));
    camGo.transform().SetPosition({x, -8.0f + halfHeight, -10});
    effects_content::AddToLevel(e);
}

}  // namespace

KAVOX_REGISTER(LevelNetworkSetup) {}

void RegisterLevelScene(engine::Engine& engine) {
    engine.RegisterScene(LevelSceneLayout::kName, Build);
}
