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
}  // namespace engine

namespace app {

class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();

    // Runs until the game quits or the frame limit is reached; returns the exit code.
    int Run();

    engine::Engine& engine() { return *engine_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

private:
    Options options_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Preferences> preferences_;
};

}  // namespace app
