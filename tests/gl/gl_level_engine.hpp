#pragma once
// What the level screenshots share: a hidden window of the given size drawn by
// the GL backend, then silent sound, the game's assets and the level's services.

#include <memory>

#include "../map/level_fixture.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/asset_system.hpp"

namespace gl_test {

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

}  // namespace gl_test
