// A stand-in for the game camera in level tests: a view of 454 by 256, a
// screen's worth, around a point the test moves.
#pragma once

#include <cmath>

#include "feedback/camera_feedback.hpp"

namespace test_views {

struct ViewAt : CameraFeedback {
    float cx = 0.0f, cy = 0.0f;
    using CameraFeedback::IsItSortOfVisible;
    bool IsItSortOfVisible(float x, float y, float bx, float by) override {
        return std::abs(x - cx) <= kHalfWidth + bx && std::abs(y - cy) <= kHalfHeight + by;
    }
    float MinX() override { return cx - kHalfWidth; }
    float MaxX() override { return cx + kHalfWidth; }
    float MinY() override { return cy - kHalfHeight; }
    float MaxY() override { return cy + kHalfHeight; }

    static constexpr float kHalfWidth = 227.0f, kHalfHeight = 128.0f;
};

}  // namespace test_views
