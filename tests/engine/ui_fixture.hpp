/*
 * Builds a canvas stack on a null backend, so a test can place elements and step frames by hand.
 * Members initialise in declaration order and later ones use those above: the engine owns the
 * services, and the fixture keeps references to them. Element and Box place things, then Click
 * drives frames through the engine.
 */
#pragma once
// An engine with the recording renderer, a canvas system and a scripted
// pointer, and helpers that build canvas elements.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/canvas_system.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/selectable.hpp"
#include "engine/ui/pointer.hpp"

struct CanvasFixture : ::testing::Test {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    engine::ui::ScriptedPointer& pointer =
        engine.AddService(std::make_unique<engine::ui::ScriptedPointer>());
    engine::Renderer& renderer = engine.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));
    engine::NullBackend& backend = renderer.BackendAs<engine::NullBackend>();
    engine::ui::CanvasSystem& canvases =
        engine.AddService(std::make_unique<engine::ui::CanvasSystem>(&renderer));
    engine::ui::Canvas& canvas = engine.CreateObject("Canvas").AddComponent<engine::ui::Canvas>();

    // Writes the size to both the backend and the registry, which holds its own copy; setting one
    // alone would leave them disagreeing.
    void SetScreen(int w, int h) {
        backend.SetScreenSize(w, h);
        auto& reg = engine::RenderRegistry::Of(engine);
        reg.screenWidth = w;
        reg.screenHeight = h;
    }
    // An element at a point anchor with the given pivot, position and size.
    engine::ui::RectTransform& Element(engine::GameObject& parent, std::string name,
                                       engine::Vector2 anchor, engine::Vector2 pivot,
                                       engine::Vector2 position, engine::Vector2 size) {
        auto& rt = engine::ui::CreateElement(parent, std::move(name));
        rt.Set(anchor, pivot, position, size);
        return rt;
    }
    engine::ui::Image& Box(engine::GameObject& parent, std::string name, engine::Rect r,
                           engine::Color color = engine::Color::white()) {
        // With anchor and pivot both zero, the rect's position passes straight through: {10, 20,
        // 30, 40} gives position (10, 20) and size (30, 40).
        auto& rt = Element(parent, std::move(name), {0, 0}, {0, 0}, r.position(), r.size());
        auto& img = rt.gameObject().AddComponent<engine::ui::Image>();
        img.SetColor(color);
        return img;
    }
    // Takes two frames, so the press and the release each get a step of their own.
    void Click(engine::Vector2 at) {
        pointer.Press(at);
        engine.Step();
        pointer.Release(at);
        engine.Step();
    }
};
