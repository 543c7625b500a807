// The helpers over the drawing, input and collision services.

#include <algorithm>
#include <cmath>
#include "core/extensions/extensions.hpp"

#include "engine/input/input_system.hpp"
#include "engine/math/bounds.hpp"
#include "engine/math/rect.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/debug_lines.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/text/text_mesh.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"

namespace {
// Both material helpers go through this one property name, so an alpha change reads back the tint
// that SetColor last stored there.
constexpr const char* kTintColor = "_TintColor";

// The size is asked of the current engine's renderer at each call and not kept, so the corner
// lookups below follow a change of screen size.
engine::Vector2 ScreenSize() {
    auto& renderer = engine::Engine::Current().Service<engine::Renderer>();
    return {static_cast<float>(renderer.screenWidth()),
            static_cast<float>(renderer.screenHeight())};
}
}  // namespace

// The colour is read, passed through the Color overload that swaps only the alpha, and written
// back. The alpha is not clamped here, and the text and material forms work the same way.
void Extensions::SetAlpha(engine::SpriteSM& sprite, float alpha) {
    sprite.SetColor(SetAlpha(sprite.color(), alpha));
}

void Extensions::SetAlpha(engine::TextMesh& text, float alpha) {
    text.SetColor(SetAlpha(text.color(), alpha));
}

void Extensions::SetAlpha(engine::Material& material, float alpha) {
    material.SetColor(kTintColor, SetAlpha(material.GetColor(kTintColor), alpha));
}

void Extensions::SetColor(engine::Material& material, engine::Color color) {
    material.SetColor(kTintColor, color);
}

void Extensions::SetAlpha(engine::ui::Text& text, float alpha) {
    text.SetColor(SetAlpha(text.color(), alpha));
}

void Extensions::SetParticleColor(engine::ParticleSystem& system, engine::Color color) {
    // Clamping comes first so that the int cast stays within 0 to 255, and the cast drops the
    // fraction: 0.5 gives 127.5, then 127, then about 0.498.
    const auto byte = [](float v) {
        return static_cast<float>(static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f)) / 255.0f;
    };
    const engine::Color bytes{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    // The loop edits a local list, so the living particles change only when SetParticles hands
    // that list back.
    std::vector<engine::Particle> particles = system.GetParticles();
    for (engine::Particle& p : particles) p.color = bytes;
    system.SetParticles(std::move(particles));
    // Both start colours take the same unrounded value, so neither keeps an earlier tint.
    system.startColorA = system.startColorB = color;
}

// These size helpers measure ScreenRect, while SetSize measures rect(), so do not assume that a
// value from here can be passed to SetSize unchanged.
float Extensions::GetWorldSpaceWidth(const engine::ui::RectTransform& rect) {
    return rect.ScreenRect().width;
}
float Extensions::GetWorldSpaceHeight(const engine::ui::RectTransform& rect) {
    return rect.ScreenRect().height;
}
engine::Vector2 Extensions::GetWorldSpaceSize(const engine::ui::RectTransform& rect) {
    const engine::Rect r = rect.ScreenRect();
    return {r.width, r.height};
}

// The box is grown by a depth-first walk over the hierarchy. An element at (10, 10) sized 100 by
// 50 with a child at (90, 0) sized 40 by 20 gives a box from (10, 0) to (130, 60).
engine::Bounds Extensions::GetWorldBounds(const engine::ui::RectTransform& rect) {
    const engine::Rect first = rect.ScreenRect();
    // Both corners start on the element's own corner. Starting from zero would pull the screen's
    // origin into every box.
    engine::Vector3 lo{first.x, first.y, 0.0f}, hi = lo;
    const auto grow = [&](const engine::ui::RectTransform& r) {
        const engine::Rect s = r.ScreenRect();
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y), 0.0f};
        hi = {std::max(hi.x, s.x + s.width), std::max(hi.y, s.y + s.height), 0.0f};
    };
    grow(rect);
    // The lambda receives itself as `self` because it cannot name itself in its own body, and the
    // written return type lets it call itself before a type could be deduced.
    const auto walk = [&](const auto& self, const engine::Transform& t) -> void {
        for (const engine::Transform* child : t.children()) {
            // An inactive child is skipped with everything below it. Testing activeSelf is enough,
            // as the walk only comes down through active children; the starting element itself is
            // not tested.
            if (!child->gameObject().activeSelf()) continue;
            if (const auto* r = child->gameObject().GetComponent<engine::ui::RectTransform>())
                grow(*r);
            // The descent happens even when the child has no RectTransform, so elements below a
            // plain grouping object still count.
            self(self, *child);
        }
    };
    walk(walk, rect.transform());
    return engine::Bounds::FromMinMax(lo, hi);
}

// The difference between wanted and present size is added to sizeDelta, which need not equal the
// size itself. With a width of 100 and a sizeDelta of -20, asking for 120 adds 20 and leaves a
// sizeDelta of 0.
void Extensions::SetSize(engine::ui::RectTransform& rect, engine::Vector2 newSize) {
    const engine::Rect now = rect.rect();
    const engine::Vector2 delta{newSize.x - now.width, newSize.y - now.height};
    rect.SetSizeDelta(rect.sizeDelta() + delta);
}

void Extensions::DrawRect(engine::Vector3 origin, float width, float height, engine::Color color,
                          float time) {
    // Half extents place the corners evenly about the origin: width 4 and height 2 put the top
    // left at (-2, 1) from it. The origin's z is kept.
    const float w = width / 2.0f, h = height / 2.0f;
    const engine::Vector3 topLeft = origin + engine::Vector3{-w, h, 0.0f};
    const engine::Vector3 topRight = origin + engine::Vector3{w, h, 0.0f};
    const engine::Vector3 bottomRight = origin + engine::Vector3{w, -h, 0.0f};
    const engine::Vector3 bottomLeft = origin + engine::Vector3{-w, -h, 0.0f};
    engine::DebugLines::DrawLine(topLeft, topRight, color, time);
    engine::DebugLines::DrawLine(topRight, bottomRight, color, time);
    engine::DebugLines::DrawLine(bottomRight, bottomLeft, color, time);
    engine::DebugLines::DrawLine(bottomLeft, topLeft, color, time);
}
void Extensions::DrawRect(const engine::Rect&, engine::Color, float) {}
void Extensions::DrawRect(float, float, float, float, engine::Color, float) {}
void Extensions::DrawRect(const engine::Bounds&, engine::Color, float) {}

void Extensions::DrawCircle(engine::Vector3 origin, float radius, engine::Color color,
                            float duration) {
    constexpr int kSegments = 64;
    engine::Vector3 previous = origin + engine::Vector3{0.0f, radius, 0.0f};
    // Counting starts at 1 because `previous` already holds the point for 0. At i = 16 the angle
    // is a quarter turn and the point lies at -radius on x, and i = 64 comes back to the top.
    for (int i = 1; i <= kSegments; ++i) {
        // Up turned by i × 360/64 degrees about the forward axis.
        const double a = static_cast<double>(i) * (2.0 * 3.14159265358979323846 / kSegments);
        const engine::Vector3 next =
            origin + engine::Vector3{static_cast<float>(-std::sin(a)) * radius,
                                     static_cast<float>(std::cos(a)) * radius, 0.0f};
        engine::DebugLines::DrawLine(previous, next, color, duration);
        previous = next;
    }
}
void Extensions::DrawCircle(float, float, float, engine::Color, float) {}

void Extensions::DrawRayScreenSpace(engine::Vector3 screenPoint, engine::Vector3 direction,
                                    engine::Color color, float duration) {
    engine::Camera* camera = engine::Camera::main();
    // The camera is needed to convert the point, so a missing one raises an error before anything
    // is drawn. Only the start point is converted; the direction is used as given.
    if (camera == nullptr) throw Corvane::InvalidOperationError("There is no main camera.");
    engine::DebugLines::DrawRay(camera->ScreenToWorldPoint(screenPoint), direction, color,
                                duration);
}
void Extensions::DrawRayScreenSpace(engine::Vector3 screenPoint, engine::Vector3 direction,
                                    engine::Color color) {
    engine::DebugLines::DrawRay(screenPoint, direction, color, 0.0f);
}

// Since the comparisons allow equality, a rectangle contains itself. In a 10 by 10 rectangle at
// (0, 0), one at (5, 5) fits at size 5 but not at size 6.
bool Extensions::Contains(const engine::Rect& rect, const engine::Rect& otherRect) {
    return otherRect.x >= rect.x && otherRect.y >= rect.y &&
           otherRect.x + otherRect.width <= rect.x + rect.width &&
           otherRect.y + otherRect.height <= rect.y + rect.height;
}

// Each axis needs both strict comparisons. Spans 0 to 10 and 10 to 15 fail because 10 < 10 is
// false, so neighbouring cells do not count as overlapping.
bool Extensions::Overlap(const engine::Rect& rect, const engine::Rect& otherRect) {
    return rect.x < otherRect.x + otherRect.width && otherRect.x < rect.x + rect.width &&
           rect.y < otherRect.y + otherRect.height && otherRect.y < rect.y + rect.height;
}

// The offset is added to the present pixel, so repeated calls add up. To reach a fixed cell, use
// the _X and _Y setters, which replace one coordinate and keep the other.
void Extensions::OffsetLowerLeftPixel(engine::SpriteSM& sprite, engine::Vector2 offset) {
    engine::Vector2 p = sprite.lowerLeftPixel();
    sprite.SetLowerLeftPixel(p.x + offset.x, p.y + offset.y);
}

void Extensions::OffsetLowerLeftPixel(engine::SpriteSM& sprite, float x, float y) {
    OffsetLowerLeftPixel(sprite, engine::Vector2{x, y});
}

void Extensions::SetLowerLeftPixel_X(engine::SpriteSM& sprite, float x) {
    sprite.SetLowerLeftPixel(x, sprite.lowerLeftPixel().y);
}

void Extensions::SetLowerLeftPixel_Y(engine::SpriteSM& sprite, float y) {
    sprite.SetLowerLeftPixel(sprite.lowerLeftPixel().x, y);
}

engine::Vector3 Extensions::MouseWorldPos() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) throw Corvane::InvalidOperationError("There is no main camera.");
    engine::Vector2 mouse =
        engine::Engine::Current().Service<engine::InputSystem>().mousePosition();
    engine::Vector3 p = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0.0f});
    // The converted point can carry a depth that comes from the camera, so z is overwritten to put
    // the result on the z = 0 plane.
    p.z = 0.0f;
    return p;
}

engine::Vector3 Extensions::TopLeftWorldPos(const engine::Camera& camera) {
    engine::Vector2 size = ScreenSize();
    return camera.ScreenToWorldPoint({size.x, size.y, 0.0f});
}

// Unlike MouseWorldPos, the corner helpers return z just as the conversion gives it, so a caller
// that needs a flat point must set z itself.
engine::Vector3 Extensions::BottomLeftWorldPos(const engine::Camera& camera) {
    return camera.ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
}

engine::Vector3 Extensions::BottomRightWorldPos(const engine::Camera& camera) {
    return camera.ScreenToWorldPoint({ScreenSize().x, 0.0f, 0.0f});
}

bool Extensions::Raycast(engine::Vector3 origin, engine::Vector3 direction, engine::RaycastHit& hit,
                         float distance, int layerMask) {
    return engine::Physics::Raycast(origin, direction, hit, distance, layerMask);
}

// This form forwards to the one above, so the result and `hit` are the same whatever debug values
// are passed.
bool Extensions::Raycast(engine::Vector3 origin, engine::Vector3 direction, engine::RaycastHit& hit,
                         float distance, int layerMask, bool /*debugDraw*/,
                         engine::Color /*debugColor*/, float /*debugDuration*/) {
    return Raycast(origin, direction, hit, distance, layerMask);
}
