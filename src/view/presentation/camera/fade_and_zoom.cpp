/*
 * Runs two independent effects. The tint is an Image whose alpha follows the active scene:
 * AddPersistent builds it, Start finds the Image and subscribes, and a scene change then picks one
 * of two alphas. The zoom takes the camera's own size as its goal, doubles it, and closes the gap
 * frame by frame.
 */
#include "presentation/camera/fade_and_zoom.hpp"

#include <algorithm>
#include <utility>

#include "engine/render/camera.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"

KAVOX_REGISTER(FadeController) {}
KAVOX_REGISTER(ZoomInCamera) {}

// ---- the tint ----

FadeController& FadeController::AddPersistent(engine::Engine& e, std::string darkerScene) {
    engine::Engine::Scope scope(e);
    auto& go = e.CreateObject("Fade tint");
    e.DontDestroyOnLoad(go);
    go.AddComponent<engine::ui::Canvas>().SetSortingOrder(-100);
    auto& rt = engine::ui::CreateElement(go, "Tint");
    // The anchors span the whole parent, so the tint follows the canvas size with no resize code.
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    auto& img = rt.gameObject().AddComponent<engine::ui::Image>();
    img.SetColor({0, 0, 0, 0});
    // The image covers the screen, so it must not take pointer hits meant for other elements.
    img.SetRaycastTarget(false);
    auto& fade = rt.gameObject().AddComponent<FadeController>();
    fade.normalAlpha = 0.0f;
    fade.darkerAlpha = 0.35f;
    fade.darkerScene = std::move(darkerScene);
    return fade;
}

void FadeController::SetAlpha(float a) {
    if (!Fade) return;
    tempColor = Fade->color();
    tempColor.a = a;
    Fade->SetColor(tempColor);
}

void FadeController::Start() {
    Fade = GetComponent<engine::ui::Image>();
    SetAlpha(normalAlpha);
    gameObject().engine().activeSceneChanged.Add(this, &FadeController::OnSceneChanged);
    subscribed_ = true;
}

void FadeController::OnSceneChanged(engine::SceneInfo, engine::SceneInfo to) {
    if (!Fade) return;
    SetAlpha(to.name == darkerScene ? darkerAlpha : normalAlpha);
}

void FadeController::OnDestroy() {
    // Only a subscription that Start really made is removed.
    if (subscribed_)
        gameObject().engine().activeSceneChanged.Remove(this, &FadeController::OnSceneChanged);
}

// ---- the zoom-in ----

void ZoomInCamera::Start() {
    auto* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    // The camera's size replaces the default goal: a camera at 200 starts at 400 and eases back to
    // 200.
    targetOrthoSize = cam->orthographicSize();
    orthoSize = targetOrthoSize * 2.0f;
    cam->SetOrthographicSize(orthoSize);
}

void ZoomInCamera::Update() {
    ++frameCount;
    const float step = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    // The first three frames hold the wide view.
    if (frameCount < 4) return;
    // The capped step keeps m at or below 0.0334 × 25 = 0.835, so one long frame cannot finish the
    // zoom. At 0.02 s m is 0.5: 400 goes to 300, then 250.
    const float m = std::clamp(step * zoomInLerp, 0.0f, 1.0f);
    orthoSize += (targetOrthoSize - orthoSize) * m;
    if (auto* cam = GetComponent<engine::Camera>()) cam->SetOrthographicSize(orthoSize);
}
