#pragma once
// Small pieces that fit things to the screen's shape: a camera that shows a
// strip of the same width on any screen, an object held at a share of the
// screen's width and height, and a record of camera facts nothing reads.

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"

// Shows a 1.6-unit-wide strip of the world on a black ground whatever the
// screen's shape; made again when the screen changes shape.
class ResizeForAspectRatio : public engine::Behaviour {
    KAVOX_COMPONENT(ResizeForAspectRatio, engine::Behaviour)

  public:
    engine::Ref<engine::Camera> cam;

    // 0.8 over the screen's width over its height.
    static float OrthoSizeFor(float width, float height);
    void Start() override;
    void Update() override;
    void UpdateOrthoSize();

  private:
    float aspect_ = 0;
};

// Holds its object, every frame, on the camera's world point under the pixel a
// share screenXM of the width across and screenYM of the height up, at depth 5.
class AnchorObjectToScreen : public engine::Behaviour {
    KAVOX_COMPONENT(AnchorObjectToScreen, engine::Behaviour)

  public:
    engine::Ref<engine::Camera> anchoredCamera;
    float screenXM = 0.05f, screenYM = 0.05f;

    void LateUpdate() override;
};

// Three facts about a camera's drawing, kept with it; nothing reads them.
class CameraInfo : public engine::Behaviour {
    KAVOX_COMPONENT(CameraInfo, engine::Behaviour)

  public:
    enum class DepthMode { None, Depth, DepthNormals };
    enum class RenderPath { Forward, Deferred };
    DepthMode currentDepthMode = DepthMode::None;
    RenderPath currentRenderPath = RenderPath::Forward;
    int recognizedPostFxCount = 0;

    void Main() {}
};
