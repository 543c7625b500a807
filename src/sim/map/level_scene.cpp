#include "map/level_scene.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/math/random.hpp"
#include "engine/render/camera.hpp"
#include "heroes/hero_templates.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/played_level_saver.hpp"
#include "map/set_resolution_camera.hpp"
#include "net/level_zero.hpp"
#include "net/registry.hpp"
#include "net/scene_registry.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/projectile_controller.hpp"
#include "terrain/jungle_theme.hpp"
#include "triggers/trigger_manager.hpp"
#include "wind/sandstorm.hpp"
#include "wind/wind_controller.hpp"

namespace {

// Set once as the program starts, the same for every engine.
LevelDressing& Dressing(LevelDressingStep step) {
    static LevelDressing steps[3] = {};
    return steps[static_cast<int>(step)];
}

void Dress(LevelDressingStep step, engine::GameObject& camera) {
    if (LevelDressing dressing = Dressing(step)) dressing(camera);
}

void Build(engine::Engine& e) {
    jungle_theme::Register(e);
    hero_templates::Register(e);
    // The map is a scene singleton: it is there, still asleep, when the registry
    // wakes and numbers the singletons (and seeds the level); then the map wakes
    // and its level takes the following numbers.
    auto& map = e.CreateObject("Map");
    map.SetActive(false);
    // The players' controller is a scene singleton too, numbered before the map.
    auto& heroes = e.CreateObject("HeroController");
    heroes.SetActive(false);
    heroes.AddComponent<HeroController>();
    map.AddComponent<Map>();
    // The map controller shares the map's fixed-order network id.
    map.AddComponent<MapController>();
    e.CreateObject("Registry").AddComponent<SceneRegistry>();
    e.CreateObject("Projectile Controller").AddComponent<ProjectileController>();
    // Awake before the map, whose load hands it the level's triggers.
    e.CreateObject("Trigger Manager").AddComponent<TriggerManager>();
    // The wind grid steps the level's wind; the sandstorm sleeps in levels without one.
    e.CreateObject("Wind Controller").AddComponent<WindController>();
    e.CreateObject("Sandstorm").AddComponent<Effects::Sandstorm>();
    // The run's destruction recorder: the first level scene's stays for the run.
    e.CreateObject("Played Level Saver").AddComponent<World::PlayedLevelSaver>();
    map.SetActive(true);
    heroes.SetActive(true);

    auto& camGo = e.CreateObject("Main Camera");
    camGo.SetTag("MainCamera");
    auto& cam = camGo.AddComponent<engine::Camera>();
    cam.SetBackgroundColor({0.42f, 0.62f, 0.86f, 1});
    // The view is 454 units wide on every screen.
    cam.SetOrthographicSize(SetResolutionCamera::DefaultOrthographicSize(&cam));
    // The start of the level, with the bottom row at the bottom of the view
    // (the following camera takes over from its first frame).
    const float halfHeight = cam.orthographicSize();
    const float halfWidth = halfHeight * cam.aspect();
    const engine::Vector3 start =
        Map::GetMapData() ? Map::FindStartLocation() : engine::Vector3{0, 0, 0};
    const float levelRight = 16.0f * Map::Width() - 8.0f;
    float x = std::max(-8.0f + halfWidth, start.x);
    x = std::min(x, std::max(-8.0f + halfWidth, levelRight - halfWidth));
    camGo.transform().SetPosition({x, -8.0f + halfHeight, -10});
    Dress(LevelDressingStep::CameraRig, camGo);
    Dress(LevelDressingStep::Effects, camGo);
    Dress(LevelDressingStep::ScrollArrows, camGo);
    // The following camera takes the next fixed-order number on every peer, so
    // the host's join sync carries its eased point and follow point to a peer
    // that joins (the host owns it; a record from anyone else is refused).
    Registry::RegisterDeterminsiticGameObject(camGo);
    // Off the host, the level waits for the host's to begin.
    HostsLevelZero::LevelSceneBuilt();
}

}  // namespace

void SetLevelDressing(LevelDressingStep step, LevelDressing dressing) {
    Dressing(step) = dressing;
}

void RegisterLevelScene(engine::Engine& engine) {
    engine.RegisterScene(LevelSceneLayout::kName, Build);
}
