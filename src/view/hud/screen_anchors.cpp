/*
 * Places objects relative to the screen by turning pixel positions into world positions through a
 * camera. PositionAtEdgeOfScreen does it once, in Start, with ScreenPoint doing the arithmetic;
 * ClampToScreenSide repeats it every frame against the main camera. Without a camera, both leave
 * the object where it is.
 */
#include "hud/screen_anchors.hpp"

#include "engine/render/camera.hpp"
#include "presentation/camera/camera_controller.hpp"

KAVOX_REGISTER(PositionAtEdgeOfScreen) {}
KAVOX_REGISTER(ClampToScreenSide) {}

engine::Vector3 PositionAtEdgeOfScreen::ScreenPoint(DirectionEnum direction, float percentage,
                                                    int w, int h, float depth, bool& placed) {
    const float p = percentage / 100.0f;
    // The halves are whole pixels: a screen 1281 wide gives halfW 640, while the Up and Down cases
    // use 640.5.
    const float halfW = static_cast<float>(w / 2), halfH = static_cast<float>(h / 2);
    const float fw = static_cast<float>(w);
    placed = true;
    switch (direction) {
        case DirectionEnum::Up:
            // At 90 percent on a screen 720 high this is 360 + 0.9 * 360 = 684; 0 percent is the
            // centre and 100 the edge.
            return {fw * 0.5f, halfH + p * halfH, depth};
        case DirectionEnum::Down:
            return {fw * 0.5f, halfH - p * halfH, depth};
        case DirectionEnum::Left:
            return {halfW - p * halfW, halfH, depth};
        case DirectionEnum::Right:
            return {halfW + p * halfW, halfH, depth};
        default:
            placed = false;
            return {};
    }
}

void PositionAtEdgeOfScreen::Start() {
    engine::Camera* cam = uiCamera.get();
    if (!cam) return;
    // Parented first, so the world position set below is the one that holds under the camera.
    transform().SetParent(&cam->transform(), true);
    bool placed = false;
    const engine::Vector3 at = ScreenPoint(direction, percentageToEdge, cam->pixelWidth(),
                                           cam->pixelHeight(), cameraZOffset, placed);
    if (placed) transform().SetPosition(cam->ScreenToWorldPoint(at));
}

void ClampToScreenSide::Update() {
    engine::Camera* cam = CameraController::MainCam();
    if (!cam) return;
    const engine::Vector3 p = transform().position();
    const engine::Vector3 left = cam->ScreenToWorldPoint({0, 0, 0});
    const engine::Vector3 right =
        cam->ScreenToWorldPoint({static_cast<float>(cam->pixelWidth()), 0, 0});
    // The bottom-left anchor pins to the view's bottom-left corner and the
    // bottom-right one to its bottom-right corner.
    switch (anchor) {
        case Anchor::Bottom:
            // Only the height is pinned; the object keeps its own x and depth.
            transform().SetPosition({p.x, left.y, p.z});
            break;
        case Anchor::BottomLeft:
            transform().SetPosition({left.x, left.y, p.z});
            break;
        case Anchor::BottomRight:
            transform().SetPosition({right.x, right.y, p.z});
            break;
        default:
            transform().SetPosition({0, 0, p.z});
            break;
    }
}
