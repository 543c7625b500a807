#include "presentation/camera/level_camera.hpp"

#include "effects/content/effects_art.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "map/level_scene.hpp"
#include "presentation/arrows/arrow_camera.hpp"
#include "presentation/backdrop/backdrop_dressing.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/camera/framerate_post_fx.hpp"
#include "presentation/camera/screen_fit.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "presentation/image/image_cameras.hpp"

namespace level_camera {

void AddRig(engine::GameObject& camera) {
    // The rig keeps the layer cameras showing what the main camera shows.
    camera.AddComponent<CameraController>();
    camera.AddComponent<CameraInfo>();
    // A machine that draws fewer than 40 frames in a level's first two
    // seconds plays on without the post effects.
    camera.AddComponent<FrameratePostFX>().MinFramesPerSecond = 20.0f;
    // The wobble rings bend the finished picture.
    image_cameras::AddDisplacement(camera);
}

// The arrows are held near the middle of the screen's edge they point at; the
// camera shows the one of its mode.
void AddScrollArrows(engine::GameObject& camera) {
    auto* follow = camera.GetComponent<SortOfFollow>();
    auto* cam = camera.GetComponent<engine::Camera>();
    if (!follow || !cam) return;
    struct Arrow {
        const char* name;
        engine::Ref<engine::GameObject> SortOfFollow::*slot;
        float screenX, screenY, degrees;
    };
    const Arrow arrows[] = {
        {"Scroll arrow right", &SortOfFollow::arrowRight, 0.93f, 0.5f, 0.0f},
        {"Scroll arrow up", &SortOfFollow::arrowUp, 0.5f, 0.88f, 90.0f},
        {"Scroll arrow left", &SortOfFollow::arrowLeft, 0.07f, 0.5f, 180.0f},
        {"Scroll arrow down", &SortOfFollow::arrowDown, 0.5f, 0.12f, -90.0f},
    };
    for (const Arrow& a : arrows) {
        engine::GameObject& go = camera.CreateChild(a.name);
        EffectsArt::Get().AddSprite(go, "interface", "scroll_arrow", 24);
        go.transform().SetLocalEulerAngles({0, 0, a.degrees});
        auto& anchor = go.AddComponent<AnchorObjectToScreen>();
        anchor.anchoredCamera = cam;
        anchor.screenXM = a.screenX;
        anchor.screenYM = a.screenY;
        go.SetActive(false);
        follow->*a.slot = &go;
    }
}

namespace {
// Last, the scroll arrows, the backdrop and the weather, then the off-screen
// arrows.
void AddArrowsAndBackdrop(engine::GameObject& camera) {
    AddScrollArrows(camera);
    backdrop_dressing::Dress(camera);
    arrow_camera::Dress(camera);
}
// Every level scene the program builds is dressed so.
[[maybe_unused]] const bool kDressed =
    (SetLevelDressing(LevelDressingStep::CameraRig, &AddRig),
     SetLevelDressing(LevelDressingStep::ScrollArrows, &AddArrowsAndBackdrop), true);
}  // namespace

}  // namespace level_camera
