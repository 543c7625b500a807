#pragma once
// The level camera as effects see it: its place and the world rectangle it shows
// (for visibility tests), and its shake. It sits on the level's main camera; what
// moves the camera (the hero's view) is elsewhere. The shake moves the picture,
// not the camera, and dies away by itself.

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"

class SortOfFollow : public engine::Behaviour {
    KAVOX_COMPONENT(SortOfFollow, engine::Behaviour)

  public:
    SortOfFollow() = default;

    // The level camera, or null.
    static SortOfFollow* GetInstance();
    // The camera's place (the listener's place).
    static engine::Vector3 followPos();
    // The world edges of the view; -1000 (or 1000) before a camera exists.
    static float minX();
    static float maxX();
    static float minY();
    static float maxY();

    // Inside the view widened by 28 units on every side.
    static bool IsItSortOfVisible(engine::Vector3 worldPos);
    // Inside the view widened by the buffers (edges count as inside).
    static bool IsItSortOfVisible(float x, float y, float xBuffer, float yBuffer);
    static bool IsItSortOfVisible(engine::Vector3 worldPos, float xBuffer, float yBuffer) {
        return IsItSortOfVisible(worldPos.x, worldPos.y, xBuffer, yBuffer);
    }

    // Raises the shake to m when stronger than the one in progress.
    static void Shake(float m);
    static void Shake(float m, float speedM);
    // Weakened with the distance from the camera: full within 180 by 140 units,
    // none beyond 360 by 280.
    static void Shake(float m, engine::Vector3 position);
    // The same with a speed factor: full within 250 by 160, none beyond 500 by 320.
    static void Shake(float m, float speedM, engine::Vector3 position);
    float shakeAmount() const { return shake_; }

    void Update() override;
    void LateUpdate() override;

  private:
    engine::Camera* Cam() const { return GetComponent<engine::Camera>(); }
    void Raise(float m, float speedM);
    float shake_ = 0.0f;
    float shakeSpeed_ = 1.0f;
    float phase_ = 0.0f;
};
