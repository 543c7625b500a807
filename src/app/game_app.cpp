#include "app/game_app.hpp"

#include <chrono>
#include <csignal>
#include <cstdio>

#include "engine/engine.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/storage/preferences.hpp"

namespace app {

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {
    dataFolder_ = engine::ResolveDataFolder("kavox", options_.dataDir, "KAVOX_DATA_DIR").path;
    std::error_code ec;
    std::filesystem::create_directories(dataFolder_, ec);

    engine::EngineConfig config;
    config.name = "kavox";
    engine_ = std::make_unique<engine::Engine>(config);
    engine::Engine::Scope scope(*engine_);
    preferences_ = std::make_unique<engine::Preferences>(dataFolder_ / "prefs.json");

    engine_->RegisterScene("Boot", [](engine::Engine&) {});
    engine_->LoadScene("Boot");
}

GameApp::~GameApp() {
    if (preferences_) {
        engine::Engine::Scope scope(*engine_);
        try {
            preferences_->Save();
        } catch (const std::exception& e) {
            engine::Console::LogError(e.what());
        }
    }
}

int GameApp::Run() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!options_.frames) std::fprintf(stderr, "kavox: running headless; press Ctrl-C to stop\n");

    auto start = std::chrono::steady_clock::now();
    long frames = 0;
    while (!g_stop && !engine_->QuitRequested() && (!options_.frames || frames < *options_.frames)) {
        engine_->Step();
        ++frames;
    }
    double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("kavox: %ld frames, %.2f s of game time, %zu objects, %.3f s real time\n", frames,
                engine_->time().time, engine_->AllObjects().size(), real);
    std::fflush(stdout);
    return 0;
}

}  // namespace app
