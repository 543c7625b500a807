#include "units/shared_view.hpp"

#include <limits>

#include "ai/decision_time.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/awake_margins.hpp"
#include "map/map.hpp"
#include "map/set_resolution_camera.hpp"

namespace shared_view {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// The rectangle counted as seen; an edge of the level's grid reaches on
// without end, since a view may stand past it.
struct Box {
    float minX, maxX, minY, maxY;
};

// The views the host's active rectangle was made from. A cell c covers
// [16c - 8, 16c + 8); the rectangle holds the cells of the views widened by
// the awake margins. A level with no grid counts everything as seen, as a run
// with no camera does.
Box Shared() {
    const MapState& s = Map::State();
    if (s.Width <= 0 || s.Height <= 0) return {-kInf, kInf, -kInf, kInf};
    Box b;
    b.minX = s.minCollumnActive <= 0
                 ? -kInf
                 : 16.0f * static_cast<float>(s.minCollumnActive) - 8.0f + awake_margins::kX;
    b.maxX = s.maxCollumnActive >= s.Width - 1
                 ? kInf
                 : 16.0f * static_cast<float>(s.maxCollumnActive) + 8.0f - awake_margins::kX;
    b.minY = s.minRowActive <= 0
                 ? -kInf
                 : 16.0f * static_cast<float>(s.minRowActive) - 8.0f + awake_margins::kY;
    b.maxY = s.maxRowActive >= s.Height - 1
                 ? kInf
                 : 16.0f * static_cast<float>(s.maxRowActive) + 8.0f - awake_margins::kY;
    return b;
}

bool Inside(const Box& b, float x, float y, float xBuffer, float yBuffer) {
    return x >= b.minX - xBuffer && x <= b.maxX + xBuffer && y >= b.minY - yBuffer &&
           y <= b.maxY + yBuffer;
}

}  // namespace

bool IsItSortOfVisible(float x, float y, float xBuffer, float yBuffer) {
    if (!decision_time::Waits())
        return CameraFeedback::Get().IsItSortOfVisible(x, y, xBuffer, yBuffer);
    return Inside(Shared(), x, y, xBuffer, yBuffer);
}

bool OverlapsView(float minX, float minY, float maxX, float maxY) {
    if (!decision_time::Waits()) {
        CameraFeedback& camera = CameraFeedback::Get();
        return camera.MaxX() > minX && camera.MinX() < maxX && camera.MaxY() > minY &&
               camera.MinY() < maxY;
    }
    const Box b = Shared();
    return b.maxX > minX && b.minX < maxX && b.maxY > minY && b.minY < maxY;
}

bool IsItSortOfVisibleOnScreen(float x, float y) {
    if (!decision_time::Waits()) return SetResolutionCamera::IsItSortOfVisible(x, y);
    return Inside(Shared(), x, y, 28.0f, 28.0f);
}

bool IsBelowScreen(float x, float y) {
    if (!decision_time::Waits()) return SetResolutionCamera::IsBelowScreen({x, y, 0.0f});
    return y < Shared().minY;
}

bool NearScreen(float x, float y, float buffer) {
    if (!decision_time::Waits()) {
        float minX = -1e9f, maxX = 1e9f, minY = -1e9f, maxY = 1e9f;
        SetResolutionCamera::GetScreenExtents(minX, maxX, minY, maxY);
        return x >= minX - buffer && x <= maxX + buffer && y >= minY - buffer && y <= maxY + buffer;
    }
    return Inside(Shared(), x, y, buffer, buffer);
}

}  // namespace shared_view
