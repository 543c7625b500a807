// A stand-in for a peer's camera that sees everything or nothing, whatever is
// asked: peers in one process, each with its own, stand their cameras apart.
#pragma once

#include "feedback/camera_feedback.hpp"

namespace test_views {

struct FixedView : CameraFeedback {
    explicit FixedView(bool seesAll) : sees(seesAll) {}
    bool sees;
    using CameraFeedback::IsItSortOfVisible;
    bool IsItSortOfVisible(float, float, float, float) override { return sees; }
};

}  // namespace test_views
