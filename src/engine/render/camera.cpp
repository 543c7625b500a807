/*
 * Keeps enabled cameras listed in their engine's render registry and converts points between
 * world, viewport and screen space. OnEnable and OnDisable change the list and raise
 * camerasChanged, which the search for the main camera compares to tell whether its kept answer
 * still holds. World and screen points are converted by way of viewport space, whose scale comes
 * from the orthographic size and the aspect. The main view's corners are kept in the registry as
 * well, and worked out again when an input they depend on differs.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/render/texture.hpp"

namespace engine {

KAVOX_REGISTER(Camera) {
    t.Property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize);
    t.Property("depth", &Camera::depth, &Camera::SetDepth);
}

// registered_ stays false because the copy itself is not in the registry's list; its own OnEnable
// adds it.
Camera::Camera(const Camera& o)
    : Behaviour(o),
      orthographicSize_(o.orthographicSize_),
      aspect_(o.aspect_),
      rect_(o.rect_),
      backgroundColor_(o.backgroundColor_),
      clearFlags_(o.clearFlags_),
      depth_(o.depth_),
      cullingMask_(o.cullingMask_),
      targetTexture_(o.targetTexture_),
      viewOffset_(o.viewOffset_) {}

// A camera destroyed while still listed takes itself out, so the registry is not left with a
// dangling pointer. After OnDisable there is nothing left to do.
Camera::~Camera() {
    if (!registered_) return;
    RenderRegistry& reg = RenderRegistry::Of(gameObject().engine());
    std::erase(reg.cameras, this);
    ++reg.camerasChanged;
}

void Camera::OnEnable() {
    // Enabling twice must not list the camera twice.
    if (registered_) return;
    RenderRegistry& reg = RenderRegistry::Of(gameObject().engine());
    reg.cameras.push_back(this);
    ++reg.camerasChanged;
    registered_ = true;
}

void Camera::OnDisable() {
    if (!registered_) return;
    RenderRegistry& reg = RenderRegistry::Of(gameObject().engine());
    std::erase(reg.cameras, this);
    ++reg.camerasChanged;
    registered_ = false;
}

Rect Camera::pixelRect() const {
    return PixelRectIn(targetTexture_ ? nullptr : &RenderRegistry::Of(gameObject().engine()));
}

Rect Camera::PixelRectIn(const RenderRegistry* reg) const {
    float w, h;
    if (targetTexture_) {
        w = static_cast<float>(targetTexture_->width);
        h = static_cast<float>(targetTexture_->height);
    } else {
        w = static_cast<float>(reg->screenWidth);
        h = static_cast<float>(reg->screenHeight);
    }
    // The viewport is clipped to the target.
    float x0 = std::clamp(rect_.xMin(), 0.0f, 1.0f) * w,
          x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f) * w;
    float y0 = std::clamp(rect_.yMin(), 0.0f, 1.0f) * h,
          y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f) * h;
    // The part outside the target is cut off, not shifted inside: a rect from -0.5 to 0.5 across a
    // target 800 pixels wide gives 0 to 400.
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

int Camera::pixelWidth() const {
    // Adding a half before the cast rounds to the nearest pixel: 639.6 gives 640, not 639.
    return static_cast<int>(pixelRect().width + 0.5f);
}
int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height + 0.5f);
}

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    Rect r = pixelRect();
    // A viewport without height counts as square, which avoids dividing by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    Vector3 c = transform().position();
    float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
    // A view without extent would divide by zero, so each point lands in its centre.
    if (halfH == 0.0f || halfW == 0.0f) return {0.5f, 0.5f, p.z - c.z};
    // With size 5, aspect 2 and the camera at x 0, halfW is 10, and a point at x 5 gives 5 / 20 +
    // 0.5 = 0.75.
    return {(p.x - c.x) / (2.0f * halfW) + 0.5f, (p.y - c.y) / (2.0f * halfH) + 0.5f, p.z - c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 p) const {
    Vector3 c = transform().position();
    float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
    return {c.x + (p.x - 0.5f) * 2.0f * halfW, c.y + (p.y - 0.5f) * 2.0f * halfH, c.z + p.z};
}

void Camera::ViewWorldCorners(Vector2& low, Vector2& high) const {
    // The registry is looked up only when the aspect has to come from the screen's size; otherwise
    // ViewWorldCornersIn never reads it, and null will do.
    const bool readsScreen = !aspect_ && !targetTexture_;
    ViewWorldCornersIn(readsScreen ? &RenderRegistry::Of(gameObject().engine()) : nullptr, low,
                       high);
}

void Camera::ViewWorldCornersIn(const RenderRegistry* reg, Vector2& low, Vector2& high) const {
    const Vector3 c = transform().position();
    float a;
    if (aspect_) {
        a = *aspect_;
    } else {
        const Rect r = PixelRectIn(reg);
        a = r.height > 0.0f ? r.width / r.height : 1.0f;
    }
    const float halfH = orthographicSize_, halfW = orthographicSize_ * a;
    low = {c.x - halfW, c.y - halfH};
    high = {c.x + halfW, c.y + halfH};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 p) const {
    Rect r = pixelRect();
    return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
    Rect r = pixelRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return {0.0f, 0.0f, p.z};
    return {(p.x - r.x) / r.width, (p.y - r.y) / r.height, p.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
    return ViewportToScreenPoint(WorldToViewportPoint(p));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 p) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(p));
}

void Camera::ViewProjection(float m[16]) const {
    Vector3 c = transform().position() + Vector3(viewOffset_);
    // A zero size falls back to 1 to keep the matrix finite. A negative size keeps its sign here
    // and mirrors the picture, while ViewRect takes absolute values.
    float halfH = orthographicSize_ != 0.0f ? orthographicSize_ : 1.0f;
    float halfW = halfH * aspect();
    if (halfW == 0.0f) halfW = 1.0f;
    std::fill(m, m + 16, 0.0f);
    m[0] = 1.0f / halfW;
    m[5] = 1.0f / halfH;
    m[10] = 0.0f;  // every item sits on the near plane; order comes from sorting
    // The translation is scaled like the axes: with c.x 3 and halfW 10, a point at x 13 gives 1.3
    // - 0.3 = 1, the right edge of clip space.
    m[12] = -c.x / halfW;
    m[13] = -c.y / halfH;
    m[15] = 1.0f;
}

Rect Camera::ViewRect() const {
    const Vector3 c = transform().position() + Vector3(viewOffset_);
    const float halfH = std::abs(orthographicSize_ != 0.0f ? orthographicSize_ : 1.0f);
    float halfW = std::abs(halfH * aspect());
    if (halfW == 0.0f) halfW = 1.0f;
    return Rect::MinMaxRect(c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH);
}

namespace {
// Asked many times a frame: a tag is kept once, so the main camera's tag is
// told by where its text is kept.
const std::string* MainCameraTag() {
    // The tag is interned once, on the first call; later checks compare addresses without reading
    // the text.
    static const std::string* const kMainCamera = &detail::TagText(detail::InternTag("MainCamera"));
    return kMainCamera;
}

// Looks for the main camera among the registry's and keeps it for the frame.
[[gnu::noinline]] Camera* FindMain(RenderRegistry& reg, std::uint64_t frame) {
    const std::string* const tag = MainCameraTag();
    Camera* best = nullptr;
    // The list is in order of enabling, so creationOrder decides: of tagged cameras 7 and 3,
    // enabled in that order, 3 wins.
    for (Camera* c : reg.cameras)
        if (&c->gameObject().tag() == tag &&
            (!best || c->gameObject().creationOrder() < best->gameObject().creationOrder()))
            best = c;
    // Null is stored too, but MainIn does not accept it as an answer, so without a main camera
    // each call searches again.
    reg.mainKept = best;
    reg.mainKeptFrame = frame;
    reg.mainKeptChanged = reg.camerasChanged;
    return best;
}

// The main camera of an engine, given its registry and its frame. Every unit
// asks each frame: the camera found stays the answer for the rest of the frame
// while no camera comes or goes and it keeps its tag.
[[gnu::always_inline]] inline Camera* MainIn(RenderRegistry& reg, std::uint64_t frame) {
    // The order of these checks matters: a listed camera raises camerasChanged when it is
    // destroyed, so the count must match before the kept pointer is followed to read its tag.
    if (reg.mainKept != nullptr && reg.mainKeptFrame == frame &&
        reg.mainKeptChanged == reg.camerasChanged &&
        &reg.mainKept->gameObject().tag() == MainCameraTag())
        return reg.mainKept;
    return FindMain(reg, frame);
}
}  // namespace

Camera* Camera::main() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    return MainIn(RenderRegistry::Of(*e), e->time().frameCount);
}

bool Camera::MainViewWorldCorners(Vector2& low, Vector2& high) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return false;
    // The cameras listed are the current engine's, so the main one's screen
    // is this registry's.
    RenderRegistry& reg = RenderRegistry::Of(*e);
    const Camera* cam = MainIn(reg, e->time().frameCount);
    if (cam == nullptr) return false;
    const Vector3 at = cam->transform().position();
    // Comparing bits lets a NaN position match itself; 0 and -0 differ, which costs only one more
    // calculation.
    const std::uint32_t xBits = std::bit_cast<std::uint32_t>(at.x),
                        yBits = std::bit_cast<std::uint32_t>(at.y);
    const RenderTarget* target = cam->targetTexture_;
    const int width = target ? target->width : reg.screenWidth,
              height = target ? target->height : reg.screenHeight;
    RenderRegistry::KeptCorners& k = reg.mainCorners;
    // Width and height are compared apart from viewChanges_ because the screen or the target can
    // change size without a call to the camera's setters.
    if (k.slot != cam->slot() || k.generation != cam->generation() ||
        k.viewChanges != cam->viewChanges_ || k.xBits != xBits || k.yBits != yBits ||
        k.width != width || k.height != height) {
        // The view offset plays no part in these corners, so SetViewOffset need not raise
        // viewChanges_.
        cam->ViewWorldCornersIn(&reg, k.low, k.high);
        k.slot = cam->slot();
        k.generation = cam->generation();
        k.viewChanges = cam->viewChanges_;
        k.xBits = xBits;
        k.yBits = yBits;
        k.width = width;
        k.height = height;
    }
    low = k.low;
    high = k.high;
    return true;
}

}  // namespace engine
