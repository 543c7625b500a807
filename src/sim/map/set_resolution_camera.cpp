/*
 * Projects world points through the main camera and compares the resulting pixels with the
 * screen's size, and works out the half height that keeps the level's width constant. The main
 * camera is looked up again on every question, so no state is kept between calls.
 * DefaultOrthographicSize alone works from the camera it is handed.
 */
#include "map/set_resolution_camera.hpp"

#include <cmath>

#include "engine/render/camera.hpp"

float SetResolutionCamera::DefaultOrthographicSize(const engine::Camera* cam) {
    float aspect = 16.0f / 9.0f;
    if (cam) {
        // The screen's shape, whatever aspect a camera was told to draw with.
        const engine::Rect r = cam->pixelRect();
        // An empty rectangle keeps the 16:9 fallback, which also avoids dividing by zero.
        if (r.height > 0.0f && r.width > 0.0f) aspect = r.width / r.height;
    }
    // At 16:9 this is 227 / 1.778, about 127.7; a narrower screen gets a larger half height.
    return kDefaultHalfWidth / aspect;
}

bool SetResolutionCamera::IsItSortOfVisible(float x, float y, float bufX, float bufY) {
    const engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return false;
    const engine::Vector3 s = cam->WorldToScreenPoint({x, y, 0.0f});
    const auto width = static_cast<float>(cam->pixelWidth());
    const auto height = static_cast<float>(cam->pixelHeight());
    // With a width of 400 and bufX of 64, x must lie between -64 and 464, both ends excluded.
    return -bufX < s.x && s.x < width + bufX && -bufY < s.y && s.y < height + bufY;
}

bool SetResolutionCamera::IsItVisible(float x, float y) {
    const engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return false;
    const engine::Vector3 s = cam->WorldToScreenPoint({x, y, 0.0f});
    const auto width = static_cast<float>(cam->pixelWidth());
    const auto height = static_cast<float>(cam->pixelHeight());
    return -4.0f < s.x && s.x < width + 4.0f && 0.0f < s.y && s.y < height;
}

bool SetResolutionCamera::IsBelowScreen(engine::Vector3 worldPos) {
    const engine::Camera* cam = engine::Camera::main();
    return cam != nullptr && cam->WorldToScreenPoint(worldPos).y < 0.0f;
}

float SetResolutionCamera::GetXEdge(int direction) {
    const engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr || direction == 0) return 0.0f;
    const float x = direction >= 1 ? static_cast<float>(cam->pixelWidth()) : 0.0f;
    return cam->ScreenToWorldPoint({x, 10.0f, 10.0f}).x;
}

bool SetResolutionCamera::AreBothVisible(engine::Vector3 worldPos1, engine::Vector3 worldPos2,
                                         bool& failedWidth, bool& failedHeight) {
    const engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return false;
    const engine::Vector3 a = cam->WorldToScreenPoint(worldPos1);
    const engine::Vector3 b = cam->WorldToScreenPoint(worldPos2);
    const engine::Rect screen = cam->pixelRect();
    // Width is tested first, and a failure there returns with failedHeight still holding the
    // caller's value, so read it only when failedWidth is false. Only the distance between the
    // points counts, so two points far off screen can still pass.
    if (std::abs(a.x - b.x) > screen.width + 4.0f) {
        failedWidth = true;
        return false;
    }
    failedWidth = false;
    if (std::abs(a.y - b.y) > screen.height + 4.0f) {
        failedHeight = true;
        return false;
    }
    failedHeight = false;
    return true;
}
