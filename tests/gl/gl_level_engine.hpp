#pragma once
// What the level screenshots share: a hidden window of the given size drawn by
// the GL backend, then silent sound, the game's assets and the level's services;
// the first shipped level played in it, and a picture of the screen written to
// test-output/.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl_backend.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/asset_system.hpp"
#include "engine/ui/canvas/canvas_system.hpp"
#include "map/level_file.hpp"
#include "test_support.hpp"

namespace gl_test {

// Where world points fall in the picture the main camera draws now.
struct View {
    float cx = 0, cy = 0, ppu = 1;
    int w = 0, h = 0;
    int X(float x) const { return static_cast<int>(static_cast<float>(w) / 2 + (x - cx) * ppu); }
    int Y(float y) const { return static_cast<int>(static_cast<float>(h) / 2 - (y - cy) * ppu); }
};
inline View Now(const engine::Image& img) {
    engine::Camera* cam = engine::Camera::main();
    const engine::Vector3 p = cam->transform().position();
    return {p.x, p.y, static_cast<float>(img.height) / (2.0f * cam->orthographicSize()), img.width,
            img.height};
}

// A hidden window without vertical sync, and its GL renderer.
inline engine::Renderer& HiddenGlWindow(engine::Engine& e, int width, int height) {
    engine::WindowSettings ws;
    ws.width = width;
    ws.height = height;
    ws.hidden = true;
    ws.vsync = false;
    auto& window = e.AddService(std::make_unique<engine::Window>(ws));
    return e.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::GlBackend>(window)));
}

// Silent sound, the shipped and built assets, and the level's own services.
inline void LevelServices(engine::Engine& e) {
    e.AddService(
        std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
    e.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
        KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
    level_test::SetUpLevelEngine(e);
}

// A floor of blocks 26 wide under three rows of air, loaded into the engine in
// scope, its first two frames stepped: the stage of the unit screenshots.
inline void LoadFlatFloor(engine::Engine& e) {
    LevelSelectionController::LoadFromMapData(level_test::Draw({
        "..........................",
        "..........................",
        "..........................",
        "##########################",
    }));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(2);
}

// The level file at `level` with two players (one at the keyboard), drawn in a
// hidden window with the canvas and the input system.
inline engine::Renderer& PlayLevel(engine::Engine& e, int width, int height,
                                   const std::filesystem::path& level) {
    auto& renderer = HiddenGlWindow(e, width, height);
    e.AddService(std::make_unique<engine::InputSystem>());
    e.AddService(std::make_unique<engine::ui::CanvasSystem>(&renderer));
    LevelServices(e);
    app::RegisterHeroTemplates(e);
    app::PlayLevels(e, app::LevelPlayers{true, 1});
    LevelSelectionController::LoadFromMapData(LevelFile::Read(level));
    e.LoadScene(LevelSceneLayout::kName);
    return renderer;
}

// The first shipped level, played so.
inline engine::Renderer& PlayFirstLevel(engine::Engine& e, int width, int height) {
    const auto levels = testing_support::ShippedLevels();
    EXPECT_FALSE(levels.empty());
    return PlayLevel(e, width, height, levels.empty() ? std::filesystem::path() : levels.front());
}

// The screen as drawn, also written to test-output/`name`.
inline engine::Image Shoot(engine::Renderer& renderer, const char* name) {
    engine::Image shot = renderer.ReadPixels();
    const std::filesystem::path out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(out);
    engine::WritePng(out / name, shot);
    return shot;
}

}  // namespace gl_test
