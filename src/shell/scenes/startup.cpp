#include "scenes/startup.hpp"

#include <string>

#include "core/assets/game_resource_manager.hpp"
#include "core/systems/game_systems.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "flow/fader.hpp"
#include "flow/game_flow.hpp"
#include "map/level_selection.hpp"
#include "presentation/camera/screen_fit.hpp"

KAVOX_REGISTER(Startup) {}

void Startup::Start() {
    engine::Engine& e = gameObject().engine();
    const auto* renderer = e.FindService<engine::Renderer>();
    const std::string screen = renderer ? std::to_string(renderer->screenWidth()) + "x" +
                                              std::to_string(renderer->screenHeight())
                                        : std::string("0x0");
    engine::Console::Log("[Kavox] Linux | " + screen +
                         (renderer ? " | drawing" : " | not drawing"));
    std::string pads;
    int padCount = 0;
    if (auto* input = e.FindService<engine::InputSystem>()) {
        for (const auto& pad : input->pads()) {
            if (padCount++ > 0) pads += " | ";
            pads += pad.name;
        }
    }
    engine::Console::Log("[Kavox] joysticks (" + std::to_string(padCount) + "): " + pads);
    if (auto* resources = DovrinGames::Systems::GameSystems::ResourceManager()) {
        engine::Console::Log("startup: " + std::to_string(resources->persistentResources().size()) +
                             " persistent assets, loading bundles");
    } else {
        engine::Console::Log("startup: no ResourceManager");
    }
}

void Startup::Update() {
    // The game has no file-layer preload to wait for: it is done at once.
    if (left) return;
    left = true;
    gameObject().SetActive(false);
    engine::Engine& e = gameObject().engine();
    GameFlow::LoadLevel(e.HasScene(LevelSelectionController::IntroScene)
                            ? std::string(LevelSelectionController::IntroScene)
                            : GameState::Current().sceneToLoad);
}

void RegisterStartupScene(engine::Engine& engine) {
    engine.RegisterScene(Startup::kSceneName, [](engine::Engine& e) {
        auto& cam = e.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>().SetBackgroundColor({0, 0, 0, 1});
        // The black screen shows the same strip of the world on any screen.
        cam.AddComponent<ResizeForAspectRatio>();
        e.CreateObject("Startup").AddComponent<Startup>();
        Fader::AddToScene(e);
    });
}
