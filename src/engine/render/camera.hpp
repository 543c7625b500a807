#pragma once
// Orthographic cameras. A camera looks along +z at the x-y plane; it shows
// orthographicSize world units above and below its centre, and aspect times that
// to each side. Its viewport `rect` is a part of the screen in 0..1 units from
// the lower-left corner. Screen points are pixels from the lower-left corner,
// viewport points 0..1 across the camera's rectangle; both keep z as the
// distance in front of the camera.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"
#include "engine/object/component.hpp"

namespace engine {

struct RenderTarget;
struct RenderRegistry;

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Behaviour {
    KAVOX_COMPONENT(Camera, Behaviour)

  public:
    Camera() = default;
    Camera(const Camera& o);
    ~Camera() override;

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) {
        orthographicSize_ = s;
        ++viewChanges_;
    }
    bool orthographic() const { return true; }
    // Width over height of the viewport in pixels, unless set.
    float aspect() const;
    void SetAspect(float a) {
        aspect_ = a;
        ++viewChanges_;
    }
    void ResetAspect() {
        aspect_.reset();
        ++viewChanges_;
    }

    Rect rect() const { return rect_; }
    void SetRect(Rect r) {
        rect_ = r;
        ++viewChanges_;
    }
    // The viewport in pixels of the screen (or of the target texture).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    // Cameras draw from low depth to high, later ones over earlier ones.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // Bit n set: objects on layer n are drawn.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    bool Shows(int layer) const {
        return layer >= 0 && layer < 32 && ((cullingMask_ >> layer) & 1);
    }

    RenderTarget* targetTexture() const { return targetTexture_; }
    void SetTargetTexture(RenderTarget* t) {
        targetTexture_ = t;
        ++viewChanges_;
    }

    Vector3 WorldToViewportPoint(Vector3 p) const;
    Vector3 ViewportToWorldPoint(Vector3 p) const;
    // The world corners of the view, viewport (0, 0) and (1, 1) in x and y,
    // from one look at where the camera is.
    void ViewWorldCorners(Vector2& low, Vector2& high) const;
    Vector3 WorldToScreenPoint(Vector3 p) const;
    Vector3 ScreenToWorldPoint(Vector3 p) const;
    Vector3 ScreenToViewportPoint(Vector3 p) const;
    Vector3 ViewportToScreenPoint(Vector3 p) const;

    // World to clip space, column-major, for the backend.
    void ViewProjection(float out[16]) const;
    // The part of the x-y plane the camera shows, with the view offset.
    Rect ViewRect() const;
    // Moves the picture by this many world units without moving the camera (a
    // shake); the conversions above keep to the camera's own place.
    Vector2 viewOffset() const { return viewOffset_; }
    void SetViewOffset(Vector2 o) { viewOffset_ = o; }

    // The first enabled camera tagged "MainCamera", in the order cameras were made.
    // Within a frame the camera found is kept while no camera is enabled,
    // disabled or destroyed and it keeps the tag; the tag given to an earlier
    // made camera in the meantime is seen from the next frame on.
    static Camera* main();
    // The world corners of the main camera's view, as ViewWorldCorners gives
    // them; false (and the outputs left alone) when there is no main camera.
    // Every unit asks each frame: the answer is kept while the main camera is
    // the same one, stands where it stood, draws to a surface of the same size
    // and had none of its size, aspect, viewport or target set.
    static bool MainViewWorldCorners(Vector2& low, Vector2& high);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The viewport in pixels and the view's corners with the registry of the
    // camera's engine at hand (read for the screen's size only when the camera
    // draws to the screen; null will do for one with a target texture).
    Rect PixelRectIn(const RenderRegistry* reg) const;
    void ViewWorldCornersIn(const RenderRegistry* reg, Vector2& low, Vector2& high) const;

    float orthographicSize_ = 5.0f;
    std::optional<float> aspect_;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    RenderTarget* targetTexture_ = nullptr;
    Vector2 viewOffset_;
    bool registered_ = false;
    // Counts the settings the view's corners are worked out from.
    std::uint32_t viewChanges_ = 0;
};

}  // namespace engine
