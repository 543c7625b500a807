#include "app/game_app.hpp"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/frame_pacer.hpp"
#include "app/game_flow_setup.hpp"
#include "app/hash_log.hpp"
#include "app/hero_gallery.hpp"
#include "app/level_play.hpp"
#include "app/menu_keys.hpp"
#include "app/network_play.hpp"
#include "app/pickup_gallery.hpp"
#include "app/real_time_pace.hpp"
#include "app/test_scene.hpp"
#include "core/boot/framework_templates.hpp"
#include "core/boot/initializer.hpp"
#include "core/easing/easer_data.hpp"
#include "core/game_layers.hpp"
#include "core/logging/log.hpp"
#include "core/random/run_seeds.hpp"
#include "core/systems/game_systems.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/physics/collision_world.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl_backend.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/asset_system.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/storage/preferences.hpp"
#include "engine/ui/canvas/canvas_system.hpp"
#include "engine/ui/imgui/immediate_gui.hpp"
#include "engine/ui/input_pointer.hpp"
#include "flow/pause_controller.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/hero_type.hpp"
#include "hud/persistent_overlays.hpp"
#include "input/input_boot.hpp"
#include "input/new_chat_controller.hpp"
#include "localisation/language_manager.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/map_data.hpp"
#include "map/world_map_collision.hpp"
#include "menus/logo_anims.hpp"
#include "menus/show_mouse_controller.hpp"
#include "net/connect.hpp"
#include "net/network_service.hpp"
#include "persistence/file_io.hpp"
#include "persistence/platform/platform.hpp"
#include "persistence/player_options.hpp"
#include "persistence/player_progress.hpp"
#include "persistence/stale_temporaries.hpp"
#include "players/hero_controller.hpp"
#include "players/hero_unlocks.hpp"
#include "players/player.hpp"
#include "presentation/camera/fade_and_zoom.hpp"
#include "presentation/camera/screen_resolution.hpp"
#include "presentation/window_toggle.hpp"
#include "rules/statistics_controller.hpp"
#include "rules/world_hash.hpp"
#include "session/rooms/join_screen.hpp"
#include "units/character_controller.hpp"

namespace app {

namespace {
volatile std::sig_atomic_t g_stop = 0;

// The menu keys of --keys; a file that cannot be read or understood stops the
// game with the reason.
std::vector<MenuKeyStep> ReadMenuKeys(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw BadValue("--keys: cannot read \"" + path + "\"");
    std::stringstream text;
    text << in.rdbuf();
    MenuKeyScript script = ParseMenuKeys(text.str());
    if (!script.error.empty()) throw BadValue("--keys: " + path + ": " + script.error);
    return std::move(script.steps);
}

void OnSignal(int) {
    g_stop = 1;
}

// The data folder, made when it is missing. A folder the player names (by the
// flag or the variable) must be a folder and its parent must exist: a typing
// error neither overwrites a file nor grows a tree of folders somewhere.
std::filesystem::path PrepareDataFolder(const engine::DataFolderChoice& choice) {
    namespace fs = std::filesystem;
    fs::path dir = choice.path.lexically_normal();
    if (!dir.has_filename() && dir.has_parent_path()) dir = dir.parent_path();  // "d/"
    const std::string by = choice.source == "flag" ? "--data-dir" : choice.source;
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
        throw BadValue(by + ": '" + dir.string() + "' is a file, not a folder");
    if (choice.source == "XDG_DATA_HOME" || choice.source == "HOME") {
        fs::create_directories(dir, ec);
        return dir;
    }
    const fs::path parent = dir.has_parent_path() ? dir.parent_path() : fs::path(".");
    if (!fs::is_directory(parent, ec))
        throw BadValue(by + ": the folder '" + parent.string() + "' that would hold '" +
                       dir.filename().string() + "' does not exist");
    fs::create_directory(dir, ec);
    return dir;
}

}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {
    // A normal run shows warnings and errors only; --verbose shows the rest.
    engine::ConsoleLog::SetShowPlain(options_.verbose);
    dataFolder_ =
        PrepareDataFolder(engine::ResolveDataFolder("kavox", options_.dataDir, "KAVOX_DATA_DIR"));

    engine::EngineConfig config;
    config.name = "kavox";
    engine_ = std::make_unique<engine::Engine>(config);
    engine::Engine::Scope scope(*engine_);
    preferences_ = std::make_unique<engine::Preferences>(dataFolder_ / "prefs.json");
    BootFiles();
    // Services in the order they take part in the frame: the window pumps events
    // before input reads them; drawing and sound come after the game's late step.
    AddDrawing();
    // A run that must repeat (fixed frames, scripted play without a window, a
    // given seed) draws its own seeds from the run's seed.
    const bool offlineScript = options_.autoplay && !WantsNetworkPlay(options_) && !options_.keys &&
                               !(window_ && !options_.headless);
    if (options_.seed || options_.frames || offlineScript) RunSeeds::Fix(options_.seed.value_or(0));
    AddInput();
    engine_->AddService(engine::AudioSystem::CreateDefault(options_.headless));
    // The saved options that need the window and the sound: applied now (the
    // options were read before either existed) and at every later load. A
    // headless window keeps its vsync off.
    SetOptionsEffects({[headless = options_.headless](const PlayerOptions& o) {
        engine::Engine& e = engine::Engine::Current();
        if (auto* audio = e.FindService<engine::AudioSystem>()) audio->SetVolume(o.masterVolume);
        if (auto* window = e.FindService<engine::Window>(); window && !headless)
            window->SetVSync(o.vSync);
    }});
    // Built-in resources are content/Resources/ ("Main", "easer_data", ...).
    engine_->AddService(std::make_unique<engine::AssetSystem>(
        engine::AssetPaths{KAVOX_SOURCE_CONTENT_DIR "/Resources", KAVOX_STREAMING_ASSETS_DIR}));
    engine_->AddService(std::make_unique<engine::CollisionWorld>());
    engine_->AddService(std::make_unique<WorldMapCollision>());
    // Received calls, property sync and outgoing batches.
    engine_->AddService(std::make_unique<NetworkService>());
    game_layers::Register();
    AddInterface();
    BootGameInput(*engine_, preferences_.get());
    // The title counts its openings in the preferences.
    LogoAnim::UsePreferences(preferences_.get());
    // The chat line, the keyboard chat and the pad's text wheel.
    NewChatController::Ensure(*engine_);
    FadeController::AddPersistent(*engine_, JoinScreen::kSceneName);
    // The please-wait, system-dialog, saving and frame-rate overlays.
    Interface::PersistentOverlayUI::AddPersistent(*engine_);
    Interface::PersistentOverlayUI::SetJoinScreenQuery(
        [] { return JoinScreen::Instance() != nullptr; });
    // The mouse cursor shows in the menus and hides in play.
    ShowMouseController::AddPersistent(*engine_);
    // The screen size the player saved, once a run (a headless run's hidden
    // window keeps the size it was given).
    if (window_ && !options_.headless)
        engine_->CreateObject("Screen Resolution").AddComponent<ScreenResolution>();

    Boot();
    RegisterTestScene(*engine_);
    RegisterHeroGallery(*engine_);
    RegisterPickupGallery(*engine_);
    RegisterLevelScene(*engine_);
    InstallGameFlow(*engine_);
    if (options_.scene) {
        if (!engine_->HasScene(*options_.scene))
            throw BadValue("--scene: there is no scene \"" + *options_.scene + "\"");
        engine_->LoadScene(*options_.scene);
        return;
    }
    // The level is read whole before the scene loads: a file that cannot be read
    // stops the game with an error naming it, and nothing of it is built.
    const std::filesystem::path level =
        options_.level ? std::filesystem::path(*options_.level) : FirstShippedLevel();
    if (WantsNetworkPlay(options_)) {
        std::shared_ptr<MapData> record = LevelFile::Read(level);
        LevelSelectionController::LoadFromMapData(std::move(record));
        AddNetworkPlay(*engine_, *preferences_, options_);
        StartNetworkPlay(*engine_, options_, level);
        return;
    }
    RegisterHeroTemplates(*engine_);
    // The hero the command line names is the one this peer always plays.
    if (options_.hero)
        for (HeroType h : hero_templates::Roster())
            if (HeroTypeName(h) == *options_.hero) HeroController::SetTestInfo(h);
    // Headless there is no keyboard to play with: bots, when asked for, play alone.
    PlayLevels(*engine_, LevelPlayers{!options_.headless || options_.bots == 0, options_.bots});
    // The start-up scene, then the main menu; a level file, bots or a scripted
    // run go straight to play (the one level, or the campaign of the shipped
    // levels).
    if (options_.explosionRun) {
        StartExplosionRun(*engine_);
    } else if (options_.versus) {
        StartVersus(*engine_);
    } else if (options_.level) {
        StartSingleLevel(*engine_, level);
    } else if (options_.bots > 0 || (options_.autoplay && !options_.keys) || options_.blast) {
        StartCampaign(*engine_);
    } else {
        // The menus host a room (the first shipped level) or open the lobby.
        AddMenuNetworkPlay(*engine_, *preferences_, options_, level);
        StartMainMenu(*engine_);
        if (options_.keys) AddMenuKeys(*engine_, ReadMenuKeys(*options_.keys));
    }
}

// The saves live in the data folder: the temporaries of saves killed before
// their rename are removed, the options load (or their defaults are written),
// and the progress loads and hands the hero unlocks their record. The
// progress file's key is a setting (KAVOX_SAVE_KEY) whose default every save
// so far was written with.
void GameApp::BootFiles() {
    FileIO::SetDataRoot(dataFolder_);
    persistence::RemoveStaleTemporaries(dataFolder_);
    if (const char* key = std::getenv("KAVOX_SAVE_KEY"); key != nullptr && *key != '\0') {
        if (std::string(key).size() < 8)
            throw BadValue("KAVOX_SAVE_KEY: the save key needs at least eight characters");
        FileIO::SetSaveKey(key);
    }
    Utility::Platforms::BootPlatform(*engine_);
    PlayerOptions::Instance();
    PlayerProgress::Instance();
    HeroUnlockController::Initialize();
}

std::filesystem::path GameApp::FirstShippedLevel() {
    const std::vector<std::filesystem::path> levels = ShippedLevels();
    if (levels.empty())
        throw std::runtime_error("no levels in " KAVOX_SOURCE_CONTENT_DIR "/levels");
    return levels.front();
}

void GameApp::Boot() {
    EaserCore::EaserDataManager::SetResourceLoader(
        [](std::string_view name) -> std::optional<std::string> {
            if (engine::Engine::CurrentOrNull() == nullptr) return std::nullopt;
            auto text = engine::Resources::Load<engine::TextAsset>(name);
            if (!text) return std::nullopt;
            return text->text();
        });
    // The load-time entry: before the first scene exists.
    Corvane::RegisterFrameworkTemplates(*engine_);
    Corvane::Initializer::Main();
    // What the first scene's start-up does.
    DovrinGames::Logging::ConfigureStartupLogging();
    if (Corvane::Initializer::Initialized()) {
        Corvane::Log::Info("Initializer initialized");
        if (auto* resources = DovrinGames::Systems::GameSystems::ResourceManager())
            resources->LoadPersistentAssetsAsync();
    } else {
        engine::Console::LogError("The boot did not finish: no \"Main\" resource to start from.");
    }
    // Every text the menus show is looked up in the chosen language.
    Localisation::LanguageManager::Create(*engine_);
}

void GameApp::AddDrawing() {
    // GL when asked for, or by default when there is a display and the game is not
    // headless; the recording backend otherwise. A headless GL run draws into a
    // hidden window (for screenshots).
    const bool wantGl = options_.renderer ? *options_.renderer == "gl"
                                          : (!options_.headless && engine::DisplayAvailable());
    if (options_.renderer == "gl" && !engine::DisplayAvailable())
        throw BadValue(
            "--renderer gl needs a display: run the game under a virtual one "
            "(xvfb-run -a kavox ...), or draw nothing with --renderer null");
    if (wantGl) {
        try {
            engine::WindowSettings ws;
            ws.hidden = options_.headless;
            ws.vsync = !options_.headless;
            auto window = std::make_unique<engine::Window>(ws);
            auto backend = std::make_unique<engine::GlBackend>(*window);
            window_ = &engine_->AddService(std::move(window));
            renderer_ =
                &engine_->AddService(std::make_unique<engine::Renderer>(std::move(backend)));
            rendererName_ = "gl";
            return;
        } catch (const std::exception& e) {
            if (options_.renderer) throw;  // asked for by name: no quiet fallback
            engine::Console::LogWarning(std::string("No window, drawing nothing: ") + e.what());
            window_ = nullptr;
        }
    }
    // Nothing reads what a game without a window would have drawn.
    renderer_ = &engine_->AddService(std::make_unique<engine::Renderer>(
        std::make_unique<engine::NullBackend>(1280, 720, /*recordDraws=*/false)));
    rendererName_ = "null";
}

void GameApp::AddInput() {
    input_ = &engine_->AddService(std::make_unique<engine::InputSystem>());
    // The lobby and the join screen read the "Fire1" button.
    DefineLobbyButtons(*input_);
    if (!window_) return;  // headless: only scripted input
    engine_->AddService(std::make_unique<engine::ui::InputPointer>(*input_));
    try {
        sdlInput_ = std::make_unique<engine::SdlInput>();
        input_->SetVibrator(sdlInput_.get());
    } catch (const std::exception& e) {
        engine::Console::LogWarning(std::string("No gamepads: ") + e.what());
    }
}

void GameApp::AddInterface() {
    // Canvases over the world, debug windows over the canvases.
    engine_->AddService(std::make_unique<engine::ui::CanvasSystem>(renderer_));
    auto& gui = engine_->AddService(std::make_unique<engine::ui::ImmediateGui>(renderer_));
    if (!window_) return;
    // The window's events go to the input devices and to the debug windows.
    engine::Window* window = window_;
    engine::SdlInput* sdl = sdlInput_.get();
    engine::InputSystem* input = input_;
    window_->SetEventHook([&gui, window, sdl, input](const void* event) {
        if (sdl) {
            if (auto e = sdl->Translate(*static_cast<const SDL_Event*>(event), window->width(),
                                        window->height()))
                input->PushInputEvent(*e);
        }
        gui.ProcessPlatformEvent(event);
    });
}

GameApp::~GameApp() {
    // The game's last words (leaving a network session) may still read the
    // preferences: the engine ends first.
    if (engine_) engine_->Shutdown();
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
    std::optional<long> limit = options_.frames;
    if (options_.screenshot) {
        if (rendererName_ != "gl") {
            std::fprintf(
                stderr,
                "kavox: --screenshot needs the GL renderer (a display, or --renderer gl)\n");
            return 2;
        }
        // Scripted play ends by itself, and its last frame is the picture.
        if (!limit && !options_.autoplay) limit = 1;
    }
    const bool windowed = window_ && !options_.headless;
    // Scripted play on one machine plays for its seconds of game time, printing
    // the world hash every second; over the network the world check prints
    // the heroes' states, and --hash-log the world hash once a second of the
    // level's time.
    const bool offlineAutoplay =
        options_.autoplay.has_value() && !WantsNetworkPlay(options_) && !options_.keys;
    const bool hashLog = options_.hashLog || offlineAutoplay;
    std::optional<LevelHashLog> levelHashLog;
    // A run that stops after a number of frames steps the fixed frame time,
    // windowed or not, so its last frame shows the same moment on every machine;
    // so does scripted play without a window. Otherwise a window steps by the
    // time that really passed (offline; in network play it keeps the real
    // pace of fixed frames, below), and a headless run keeps the game's real pace.
    const bool fixedSteps = limit.has_value() || (offlineAutoplay && !windowed);
    const long framesPerSecond =
        std::max(1L, std::lround(1.0 / static_cast<double>(engine_->config().fixedFrameTime)));
    const std::optional<long> autoplayFrames =
        offlineAutoplay ? std::optional<long>(std::lround(*options_.autoplay * framesPerSecond))
                        : std::nullopt;
    if (!limit && !windowed && !fixedSteps && !options_.autoplay)
        std::fprintf(stderr, "kavox: running headless; press Ctrl-C to stop\n");
    // Over the network a scripted run's copies end at their own moments, each
    // once it has every hero's states of its last second. Their pictures are
    // of the frame on which the level's timer reached the run's seconds, so
    // that two peers' pictures show one moment of the level.
    const std::optional<float> shotAtLevelTime =
        options_.screenshot && options_.autoplay && WantsNetworkPlay(options_) ? options_.autoplay
                                                                               : std::nullopt;
    std::optional<engine::Image> shot;
    // Whether the level's timer reaches the picture's moment within `ahead` seconds.
    auto shotDue = [&](float ahead) {
        if (!shotAtLevelTime || shot || engine_->ActiveScene().name != LevelSceneLayout::kName)
            return false;
        engine::Engine::Scope scope(*engine_);
        const LevelStats* stats = StatisticsController::PeekStats();
        return stats && std::isfinite(stats->elapsedTime) &&
               stats->elapsedTime + ahead >= *shotAtLevelTime;
    };

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<float>(engine_->config().fixedFrameTime));
    auto last = start, due = start;
    const auto displayPeriod = window_ ? std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(window_->framePeriod()))
                                       : frameTime;
    if (hashLog && !fixedSteps && WantsNetworkPlay(options_))
        levelHashLog.emplace(*engine_, options_.hashParts);
    FramePacer pacer;
    RealTimePace pace(frameTime, start);
    long frames = 0;
    long levelFrames = 0;
    // A window in network play steps the fixed frames on the real-time pace
    // as a headless peer does: every peer then runs the same frames of the
    // level, where the time that really passed differs from machine to
    // machine and from frame to frame. Offline a window steps by that time
    // (not before the session of a game started for network play is up).
    bool pacedWindow = false;
    auto online = [this] {
        engine::Engine::Scope scope(*engine_);
        return !Connect::IsOffline();
    };
    while (!g_stop && !engine_->QuitRequested() && (!limit || frames < *limit)) {
        if (fixedSteps) {
            engine_->Step();
        } else if (windowed && WindowStepsMeasuredTime(WantsNetworkPlay(options_), online())) {
            pacedWindow = false;
            const auto now = Clock::now();
            float dt = frames == 0 ? engine_->config().fixedFrameTime
                                   : std::chrono::duration<float>(now - last).count();
            last = now;
            // A frame steps at most a quarter of a second.
            engine_->Step(std::clamp(dt, 0.0f, 0.25f));
            // A window draws no faster than the display shows: where vsync holds
            // the swap this waits for nothing, and where it is off or not honoured
            // (a virtual display) the game keeps to the display's rate, 60 without one.
            const bool touched = input_ && input_->eventsThisFrame() > 0;
            const bool mainMenu =
                engine_->ActiveScene().name == LevelSelectionController::MainMenuScene;
            const auto period =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                    pacer.Period(std::chrono::duration<double>(now - start).count(), touched,
                                 mainMenu, std::chrono::duration<double>(displayPeriod).count())));
            due = std::max(due + period, Clock::now() - 4 * period);
            // A slowed menu wakes for the first input rather than sleep it out.
            if (period > displayPeriod && window_)
                window_->WaitForEvent(std::chrono::duration<double>(due - Clock::now()).count());
            else
                std::this_thread::sleep_until(due);
        } else {
            if (windowed && !pacedWindow)
                pace = RealTimePace(frameTime, Clock::now(), RealTimePace::kWindowCatchUpFrames);
            pacedWindow = windowed;
            // A window more than a frame behind the pace steps without drawing
            // until it has caught up, rather than lose the frames it owes: it
            // owes more of them than a headless peer (see RealTimePace).
            // The frame of the picture is drawn, however far behind the window is.
            if (windowed && renderer_ && pace.Behind(Clock::now()) &&
                !shotDue(engine_->config().fixedFrameTime))
                renderer_->SkipNextFrame();
            engine_->Step();
            // A machine too slow for the pace runs as fast as it can, without
            // rushing afterwards to catch up (but for a level's long first
            // frame); over the network its clock keeps the time its frames lost.
            PaceFrame(*engine_, pace, Clock::now());
            StepToHostsFrames(*engine_, pace);
            std::this_thread::sleep_until(pace.Due());
            last = Clock::now();
        }
        ++frames;
        if (shotDue(0.0f)) shot = renderer_->ReadPixels();
        if (hashLog && fixedSteps && frames % framesPerSecond == 0)
            PrintWorldHash(*engine_, frames / framesPerSecond, options_.hashParts, false);
        if (levelHashLog) levelHashLog->AfterFrame();
        if (autoplayFrames && frames >= *autoplayFrames) break;
        // The blast goes off after the level's first frame of its own (the
        // start-up and loading scenes come before it).
        if (engine_->ActiveScene().name == LevelSceneLayout::kName) ++levelFrames;
        if (options_.blast && levelFrames == 2) {
            engine::Engine::Scope scope(*engine_);
            const auto [c, r] = *options_.blast;
            MapController::DamageGround(nullptr, 12, DamageType::Explosion, 64.0f, 16.0f * c,
                                        16.0f * r);
        }
        // In a level Escape pauses and the menus go back with it; elsewhere
        // (the start-up, loading and victory scenes) Escape leaves a windowed game.
        if (windowed && input_) {
            engine::Engine::Scope scope(*engine_);
            if (window_) WindowToggle::ToggleWindowOnKey(*input_, *window_);
            const std::string& scene = engine_->ActiveScene().name;
            if (scene != LevelSceneLayout::kName &&
                scene != LevelSelectionController::MainMenuScene &&
                input_->GetKeyDown(engine::KeyCode::Escape))
                break;
        }
    }
    double real = std::chrono::duration<double>(Clock::now() - start).count();
    if (options_.screenshot) {
        try {
            engine::Engine::Scope scope(*engine_);
            engine::WritePng(*options_.screenshot, shot ? *shot : renderer_->ReadPixels());
            std::printf("kavox: wrote %s\n", options_.screenshot->c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kavox: cannot write the screenshot: %s\n", e.what());
            return 1;
        }
    }
    // The summary names only what the game did, so two runs of the same frames
    // print the same line; the time it took is a development message (--verbose).
    std::uint64_t hash = 0;
    {
        engine::Engine::Scope scope(*engine_);
        hash = WorldHash::Of(*engine_);
    }
    // A scripted run names the hero it played.
    std::string played;
    if (options_.autoplay) {
        engine::Engine::Scope scope(*engine_);
        if (Player* p = HeroController::GetPlayer(0); p && p->character)
            played = ", playing " + HeroTypeName(p->character->heroType);
    }
    std::printf("kavox: %ld frames, %.2f s of game time, %zu objects, world hash %016" PRIx64
                ", %s renderer%s\n",
                frames, engine_->time().time, engine_->AllObjects().size(), hash,
                rendererName_.c_str(), played.c_str());
    std::fflush(stdout);
    {
        engine::Engine::Scope scope(*engine_);
        char took[64];
        std::snprintf(took, sizeof took, "kavox: %.3f s real time", real);
        engine::Console::Log(took);
    }
    if (options_.keys && MenuKeysExitCode(*engine_) != 0) return MenuKeysExitCode(*engine_);
    return WantsNetworkPlay(options_) ? NetworkPlayExitCode(*engine_) : 0;
}

}  // namespace app
