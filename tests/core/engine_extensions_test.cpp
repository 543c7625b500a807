// The helpers over sprites, texts, materials, cameras and ray casts.

#include <gtest/gtest.h>

#include "core/extensions/extensions.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/text/text_mesh.hpp"

namespace {

// The scope follows the engine, so it ends before the engine is destroyed.
struct Peer {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
};

// Compares each component with a tolerance, since the camera results go through float arithmetic.
void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(EngineExtensions, AlphaKeepsTheColourAndTintIsTheTintColour) {
    Peer p;
    auto& go = p.engine.CreateObject("s");
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    sprite.SetColor({0.1f, 0.2f, 0.3f, 1.0f});
    Extensions::SetAlpha(sprite, 0.25f);
    EXPECT_EQ(sprite.color(), (engine::Color{0.1f, 0.2f, 0.3f, 0.25f}));
    auto& text = p.engine.CreateObject("t").AddComponent<engine::TextMesh>();
    text.SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    Extensions::SetAlpha(text, 0.0f);
    EXPECT_EQ(text.color(), (engine::Color{1.0f, 0.5f, 0.0f, 0.0f}));
    engine::Material material;
    Extensions::SetColor(material, {0.5f, 0.5f, 0.5f, 1.0f});
    Extensions::SetAlpha(material, 0.5f);
    // SetColor and SetAlpha both work on _TintColor: the 0.5 greys survive and the alpha drops
    // from 1 to 0.5.
    EXPECT_EQ(material.GetColor("_TintColor"), (engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST(EngineExtensions, TheLowerLeftPixelSelectsTheCell) {
    Peer p;
    auto& sprite = p.engine.CreateObject("s").AddComponent<engine::SpriteSM>();
    sprite.SetLowerLeftPixel(32.0f, 64.0f);
    Extensions::OffsetLowerLeftPixel(sprite, 16.0f, -32.0f);
    // The offset is added to the present pixel: 32 + 16 = 48 and 64 - 32 = 32.
    EXPECT_EQ(sprite.lowerLeftPixel(), (engine::Vector2{48.0f, 32.0f}));
    Extensions::OffsetLowerLeftPixel(sprite, engine::Vector2{2.0f, 2.0f});
    Extensions::SetLowerLeftPixel_X(sprite, 0.0f);
    // The offset of 2 gave (50, 34); setting x alone then leaves the 34 in place.
    EXPECT_EQ(sprite.lowerLeftPixel(), (engine::Vector2{0.0f, 34.0f}));
    Extensions::SetLowerLeftPixel_Y(sprite, 128.0f);
    EXPECT_EQ(sprite.lowerLeftPixel(), (engine::Vector2{0.0f, 128.0f}));
}

TEST(EngineExtensions, ScreenCornersAndThePointerInTheWorld) {
    Peer p;
    // The back end's 1280 by 720 size sets the aspect ratio that the corner positions depend on.
    p.engine.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));
    auto& input = p.engine.AddService(std::make_unique<engine::InputSystem>());
    auto& camGo = p.engine.CreateObject("camera");
    // MouseWorldPos() takes no camera argument, so the camera has to be one that can be found by
    // this tag.
    camGo.SetTag("MainCamera");
    camGo.transform().SetPosition({10.0f, 0.0f, -10.0f});
    auto& camera = camGo.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(5.0f);  // 10 units high, 16:9 wide
    // 5 × 1280 / 720 is about 8.89, so with the camera at x = 10 the view runs from about 1.11 to
    // 18.89. The corners keep the camera's z of -10.
    const float halfWidth = 5.0f * 1280.0f / 720.0f;
    ExpectNear(Extensions::BottomLeftWorldPos(camera), {10.0f - halfWidth, -5.0f, -10.0f});
    ExpectNear(Extensions::BottomRightWorldPos(camera), {10.0f + halfWidth, -5.0f, -10.0f});
    // Named for the top, it is the top right-hand corner.
    ExpectNear(Extensions::TopLeftWorldPos(camera), {10.0f + halfWidth, 5.0f, -10.0f});
    engine::InputEvent move;
    move.type = engine::InputEventType::MouseMove;
    move.position = {640.0f, 360.0f};
    input.PushInputEvent(move);
    // The pushed event waits until a frame is stepped; before that the pointer has not moved.
    p.engine.Step();
    // The centre of the screen maps to the camera's x and y, but with z at 0 and not at the
    // camera's -10.
    ExpectNear(Extensions::MouseWorldPos(), {10.0f, 0.0f, 0.0f});
}

TEST(EngineExtensions, RaycastIsTheEnginesCastWithTheDebugArgumentsIgnored) {
    Peer p;
    p.engine.AddService(std::make_unique<engine::CollisionWorld>());
    auto& wall = p.engine.CreateObject("wall");
    wall.transform().SetPosition({5.0f, 0.0f, 0.0f});
    wall.AddComponent<engine::BoxCollider>().SetSize({1.0f, 4.0f, 1.0f});
    engine::RaycastHit hit;
    // The mask ~0 has every bit set, so no layer is left out.
    EXPECT_TRUE(Extensions::Raycast({0, 0, 0}, {1, 0, 0}, hit, 10.0f, ~0));
    // The box is 1 wide and centred on x = 5, so its near face is at 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_EQ(&hit.gameObject(), &wall);
    // A reach of 4 stops short of the face at 4.5, and the debug arguments do not change that.
    EXPECT_FALSE(Extensions::Raycast({0, 0, 0}, {1, 0, 0}, hit, 4.0f, ~0, true,
                                     engine::Color::white(), 2.0f));
    EXPECT_FALSE(Extensions::Raycast({0, 0, 0}, {-1, 0, 0}, hit, 10.0f, ~0));
}
