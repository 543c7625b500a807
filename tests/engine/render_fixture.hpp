/*
 * Builds a ready scene through member initializers alone, anew for each test, so a test only adds
 * objects and steps the engine. Members are built in the order declared and each relies on an
 * earlier one: the camera needs the engine, the sheet needs the renderer, the material needs the
 * sheet. Keep that order.
 */
#pragma once
// An engine with the recording renderer and a camera that shows one world unit
// per screen pixel, centred on the origin of a 1280 by 720 screen.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"

struct NullRenderFixture : ::testing::Test {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    engine::Renderer& renderer = engine.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));
    engine::NullBackend& backend = renderer.BackendAs<engine::NullBackend>();
    engine::Camera& camera = MakeCamera();
    engine::Texture& sheet = renderer.CreateTexture(engine::Image(128, 64), "sheet");
    std::shared_ptr<engine::Material> material = MakeMaterial();

    engine::Camera& MakeCamera() {
        auto& go = engine.CreateObject("Camera");
        go.SetTag("MainCamera");
        go.transform().SetPosition({0, 0, -10});
        auto& cam = go.AddComponent<engine::Camera>();
        // Half the 720 pixel height, which makes one unit one pixel.
        cam.SetOrthographicSize(360);
        return cam;
    }
    std::shared_ptr<engine::Material> MakeMaterial() {
        auto m = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture, "sheet");
        m->SetMainTexture(&sheet);
        return m;
    }
    engine::SpriteSM& MakeSprite(engine::Vector3 at = {}, std::string name = "Sprite") {
        auto& go = engine.CreateObject(std::move(name));
        go.transform().SetPosition(at);
        auto& s = go.AddComponent<engine::SpriteSM>();
        // Pixel y is the cell's bottom edge counted from the top, so this is the sheet's top-left
        // cell.
        s.Setup(16, 16, {0, 16}, {16, 16}, material);
        return s;
    }
};
