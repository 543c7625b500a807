#pragma once
// The scene every scene change passes through: it waits until the content the
// target scene needs is there, showing the loading picture meanwhile, then
// loads the target. When the network game ends during the load, the player is
// taken to the main menu once the target has opened. It stops every pad's
// rumble and counts as an open menu while it shows.

#include <string>

#include "engine/engine.hpp"

namespace engine::ui {
class Canvas;
}

class LoadingScreen : public engine::Behaviour {
    KAVOX_COMPONENT(LoadingScreen, engine::Behaviour)

  public:
    static constexpr const char* kSceneName = "LoadingScreen";
    engine::Ref<engine::ui::Canvas> loadingImage;
    bool imageShown = false;
    float imageScale = 1.0f;

    static std::string& SceneLoadingName();
    static bool& ErrorWhileLoading();
    static bool IsInGameScene();
    static void HandleLoadingError();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowImage(bool shown);
    int step_ = 0;
    bool listensForGameEnd_ = false;
};

void RegisterLoadingScreenScene(engine::Engine& engine);
