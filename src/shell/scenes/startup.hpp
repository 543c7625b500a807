#pragma once
// The game's first scene: it writes a short report of the machine to the log,
// starts loading the persistent content and, once the file layer's preload is
// done, leaves through the loading screen for the intro (or, while the game has
// no intro, for the scene the game state names).

#include "engine/engine.hpp"

class Startup : public engine::Behaviour {
    KAVOX_COMPONENT(Startup, engine::Behaviour)

  public:
    static constexpr const char* kSceneName = "Startup";
    bool forcePrefabLoad = false;
    bool left = false;

    void Start() override;
    void Update() override;
};

void RegisterStartupScene(engine::Engine& engine);
