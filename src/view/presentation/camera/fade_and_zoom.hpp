#pragma once
// Two small camera-side behaviours: a full-screen tint that darkens while one
// scene (the join screen) is the active one, and a scene camera that opens zoomed out to
// twice its size and eases in.

#include <string>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine::ui {
class Image;
}

class FadeController : public engine::Behaviour {
    KAVOX_COMPONENT(FadeController, engine::Behaviour)

  public:
    engine::Ref<engine::ui::Image> Fade;
    float normalAlpha = 0.0f;
    float darkerAlpha = 0.5f;
    engine::Color tempColor;
    // The scene the tint darkens on.
    std::string darkerScene;

    // The game's tint: a black screen-wide image on a canvas of its own that
    // survives scene loads, clear except on the darker scene (the join screen).
    static FadeController& AddPersistent(engine::Engine& e, std::string darkerScene);

    void Start() override;
    void OnDestroy() override;

  private:
    void OnSceneChanged(engine::SceneInfo from, engine::SceneInfo to);
    void SetAlpha(float a);
    bool subscribed_ = false;
};

class ZoomInCamera : public engine::Behaviour {
    KAVOX_COMPONENT(ZoomInCamera, engine::Behaviour)

  public:
    float orthoSize = 300.0f;
    float targetOrthoSize = 160.0f;
    float zoomInLerp = 25.0f;
    int frameCount = 0;

    void Start() override;
    void Update() override;
};
