/*
 * Works out the world rectangle that the main camera shows and tests points against it; both
 * visibility tests go through GetScreenExtents.
 */
#include "presentation/set_resolution_camera.hpp"

#include "engine/render/camera.hpp"

void SetResolutionCamera::GetScreenExtents(float& minX, float& maxX, float& minY, float& maxY) {
    const engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return;
    const engine::Vector3 low = cam->ViewportToWorldPoint({0.0f, 0.0f, 10.0f});
    const engine::Vector3 high = cam->ViewportToWorldPoint({1.0f, 1.0f, 10.0f});
    minX = low.x;
    minY = low.y;
    maxX = high.x;
    maxY = high.y;
}

bool SetResolutionCamera::IsItSortOfVisible(float x, float y, float bufX, float bufY) {
    // Checked first because the extents would otherwise stay at 0 and only points near the origin
    // would pass.
    if (engine::Camera::main() == nullptr) return true;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    GetScreenExtents(minX, maxX, minY, maxY);
    return x >= minX - bufX && x <= maxX + bufX && y >= minY - bufY && y <= maxY + bufY;
}

bool SetResolutionCamera::IsItVisible(float x, float y) {
    // Unlike the buffered test, this one needs its own camera check to answer false without one.
    return engine::Camera::main() != nullptr && IsItSortOfVisible(x, y, 4.0f, 0.0f);
}
