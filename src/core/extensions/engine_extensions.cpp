// The helpers over the drawing, input and collision services.

#include "core/extensions/extensions.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/text/text_mesh.hpp"

namespace {
constexpr const char* kTintColor = "_TintColor";

engine::Vector2 ScreenSize() {
    auto& renderer = engine::Engine::Current().Service<engine::Renderer>();
    return {static_cast<float>(renderer.screenWidth()),
            static_cast<float>(renderer.screenHeight())};
}
}  // namespace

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
    p.z = 0.0f;
    return p;
}

engine::Vector3 Extensions::TopLeftWorldPos(const engine::Camera& camera) {
    engine::Vector2 size = ScreenSize();
    return camera.ScreenToWorldPoint({size.x, size.y, 0.0f});
}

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

bool Extensions::Raycast(engine::Vector3 origin, engine::Vector3 direction, engine::RaycastHit& hit,
                         float distance, int layerMask, bool /*debugDraw*/,
                         engine::Color /*debugColor*/, float /*debugDuration*/) {
    return Raycast(origin, direction, hit, distance, layerMask);
}
