#pragma once
// The scene the app loads until levels exist: a few rows of generated blocks, a
// running hero and a line of text, framed by one camera; over them a canvas
// text in the top-left corner and a debug window at the lower right. The screenshot test
// reads its pixels at the places these numbers give.

#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"

namespace engine {
class Engine;
}

namespace app {

struct TestSceneLayout {
    static constexpr const char* kName = "TestScene";
    static constexpr float kCameraSize = 90.0f;  // half the view's height in world units
    static constexpr float kCell = 16.0f;        // one block, in world units
    static constexpr int kColumns = 12;          // blocks in each row, centred on x = 0
    static constexpr float kGroundTop = -40.0f;  // top edge of the earth row
    static constexpr float kTextY = 56.0f;       // centre of the text line
    static constexpr const char* kText = "KAVOX - engine test scene";
    static constexpr engine::Color kBackground{0.10f, 0.12f, 0.22f, 1.0f};
    // The canvas text: its rectangle in canvas units from the canvas's top-left
    // corner (x right, y down), its colour and its shadow's.
    static constexpr engine::Rect kCanvasTextRect{20, 20, 400, 40};
    static constexpr const char* kCanvasText = "CANVAS <color=#ff5040ff>TEXT</color>";
    static constexpr engine::Color kCanvasTextColor{1.0f, 0.85f, 0.2f, 1.0f};
    static constexpr engine::Color kCanvasShadowColor{0.0f, 0.0f, 0.0f, 1.0f};
    // The debug window, in screen pixels from the top-left corner.
    static constexpr engine::Rect kDebugWindowRect{770, 370, 180, 150};
    static constexpr const char* kDebugWindowTitle = "Debug";
};

// Registers the scene with the engine. Building it needs the renderer and the
// generated art; it raises std::runtime_error naming what is missing.
void RegisterTestScene(engine::Engine& engine);

}  // namespace app
