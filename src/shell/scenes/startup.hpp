#pragma once
// The game's first scene: it starts the crash log, writes a short report of the
// machine to the log, sets the players' presence, notes the persistent
// content's loading in the crash log and, once the file layer's preload is
// done, stops the crash log's start-up heartbeat and leaves through the loading
// screen for the intro (or, while the game has no intro, for the scene the
// game state names).

#include <string>

#include "engine/engine.hpp"

class Startup : public engine::Behaviour {
    KAVOX_COMPONENT(Startup, engine::Behaviour)

  public:
    static constexpr const char* kSceneName = "Startup";
    bool forcePrefabLoad = false;
    // A warning panel made in the scene, hidden at start-up (none by default).
    engine::GameObject* warning = nullptr;
    bool left = false;

    void Start() override;
    void Update() override;

    // "[Kavox] platform | model | system | graphics | WxH | RAM n MB".
    static std::string DeviceLine(engine::Engine& e);
    // "[Kavox] joysticks (n): " and the pads' names joined with " | ".
    static std::string JoysticksLine(engine::Engine& e);

  private:
    void StartAssetLoad();
};

void RegisterStartupScene(engine::Engine& engine);
