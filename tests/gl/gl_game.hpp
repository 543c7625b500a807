#pragma once
// What the screenshots of the running game share: the game itself started
// headless on the GL renderer, straight into the first shipped level with a data
// folder of its own, and test-output/, where its pictures are written to be
// looked at.

#include <filesystem>

#include "app/game_app.hpp"
#include "app/game_flow_setup.hpp"
#include "engine/engine.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "map/level_scene.hpp"
#include "test_support.hpp"

namespace gl_test {

// test-output/ in the build folder, made if it is not there.
inline std::filesystem::path OutputFolder() {
    const std::filesystem::path out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(out);
    return out;
}

// The game's options for a headless GL run of the first shipped level, its
// saves and settings in `data` (without a level the game opens on its main
// menu).
inline app::Options FirstLevelOptions(const testing_support::TempFolder& data) {
    app::Options options;
    options.headless = true;
    options.renderer = "gl";
    options.dataDir = data.path().string();
    options.level = app::ShippedLevels().front().string();
    return options;
}

// Steps the game until the level's scene is up, then past its start countdown;
// false when the level never came.
inline bool StepIntoTheLevel(engine::Engine& e) {
    for (int i = 0; i < 600 && e.ActiveScene().name != LevelSceneLayout::kName; ++i) e.Step();
    if (e.ActiveScene().name != LevelSceneLayout::kName) return false;
    for (int i = 0; i < 240; ++i) e.Step();
    return true;
}

// The screen as last drawn, also written to test-output/`name`.
inline engine::Image Picture(engine::Engine& e, const char* name) {
    engine::Image img = e.Service<engine::Renderer>().ReadPixels();
    engine::WritePng(OutputFolder() / name, img);
    return img;
}

}  // namespace gl_test
