#pragma once
// The composition root: builds the engine and its services in order, hands them
// to the game and runs the main loop.

#include <filesystem>
#include <memory>
#include <string>

#include "app/options.hpp"

namespace engine {
class Engine;
class Preferences;
class Renderer;
class Window;
class SdlInput;
class InputSystem;
}  // namespace engine

namespace app {

class GameApp {
  public:
    explicit GameApp(Options options);
    ~GameApp();

    // Runs until the game quits or the frame limit is reached; returns the exit code.
    int Run();

    engine::Engine& engine() { return *engine_; }
    // The first level file under content/levels, by name.
    static std::filesystem::path FirstShippedLevel();
    // "gl" or "null": the backend the renderer draws with.
    const std::string& rendererName() const { return rendererName_; }

  private:
    void AddDrawing();
    void AddInput();
    void AddInterface();
    // Boots the framework (the "Main" resource) before the first scene.
    void Boot();
    void BootFiles();

    Options options_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<engine::SdlInput> sdlInput_;  // with a window only; outlives the engine
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Preferences> preferences_;
    engine::Window* window_ = nullptr;  // null without a window
    engine::InputSystem* input_ = nullptr;
    engine::Renderer* renderer_ = nullptr;
    std::string rendererName_;
};

}  // namespace app
