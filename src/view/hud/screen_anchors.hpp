#pragma once
// Placing HUD objects against the edges of the screen: once, a share of the way
// from the centre towards one edge; or every frame, pinned to the bottom edge or
// a bottom corner of the main camera's view.

#include "engine/engine.hpp"
#include "units/direction_enum.hpp"

namespace engine {
class Camera;
}

class PositionAtEdgeOfScreen : public engine::Behaviour {
    KAVOX_COMPONENT(PositionAtEdgeOfScreen, engine::Behaviour)

  public:
    engine::Ref<engine::Camera> uiCamera;
    DirectionEnum direction = DirectionEnum::None;
    float cameraZOffset = 10.0f;
    float percentageToEdge = 90.0f;

    // The screen point (pixels) the object goes to, on a w x h screen.
    static engine::Vector3 ScreenPoint(DirectionEnum direction, float percentage, int w, int h,
                                       float depth, bool& placed);
    void Start() override;
};

class ClampToScreenSide : public engine::Behaviour {
    KAVOX_COMPONENT(ClampToScreenSide, engine::Behaviour)

  public:
    enum class Anchor { Bottom = 0, BottomRight = 1, BottomLeft = 2 };
    Anchor anchor = Anchor::BottomLeft;

    void Update() override;
};
