#include "scenes/startup.hpp"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <string>

#include "core/assets/game_resource_manager.hpp"
#include "core/systems/game_systems.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "flow/fader.hpp"
#include "flow/game_flow.hpp"
#include "map/level_selection.hpp"
#include "persistence/crash_log.hpp"
#include "persistence/file_io.hpp"
#include "persistence/platform/platform.hpp"
#include "presentation/camera/screen_fit.hpp"

KAVOX_REGISTER(Startup) {}

namespace {

std::string FirstLineOf(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line)) return {};
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

std::string DeviceModel() {
    const std::string model = FirstLineOf("/sys/devices/virtual/dmi/id/product_name");
    return model.empty() ? "unknown" : model;
}

std::string OperatingSystem() {
    utsname names{};
    if (uname(&names) != 0) return "Linux";
    return std::string(names.sysname) + " " + names.release;
}

long long SystemMemoryMB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<long long>(pages) * pageSize / (1024 * 1024);
}

}  // namespace

std::string Startup::DeviceLine(engine::Engine& e) {
    auto* renderer = e.FindService<engine::Renderer>();
    const std::string graphics = renderer ? renderer->backend().DeviceDescription() : "none";
    const std::string screen = renderer ? std::to_string(renderer->screenWidth()) + "x" +
                                              std::to_string(renderer->screenHeight())
                                        : std::string("0x0");
    return "[Kavox] Linux | " + DeviceModel() + " | " + OperatingSystem() + " | " + graphics +
           " | " + screen + " | RAM " + std::to_string(SystemMemoryMB()) + " MB";
}

std::string Startup::JoysticksLine(engine::Engine& e) {
    std::string pads;
    int padCount = 0;
    if (auto* input = e.FindService<engine::InputSystem>()) {
        for (const auto& pad : input->pads()) {
            if (padCount++ > 0) pads += " | ";
            pads += pad.name;
        }
    }
    return "[Kavox] joysticks (" + std::to_string(padCount) + "): " + pads;
}

void Startup::Start() {
    engine::Engine& e = gameObject().engine();
    CrashLog::Boot();
    engine::Console::Log(DeviceLine(e));
    const auto& dataRoot = FileIO::DataRoot();
    engine::Console::Log("[Kavox] persistentDataPath: " +
                         (dataRoot ? dataRoot->string() : std::string()));
    engine::Console::Log(JoysticksLine(e));
    if (warning) warning->SetActive(false);
    Utility::Platforms::Platform::Instance().SetPresenceText(-1, "PRESENCE_PLAYING");
    StartAssetLoad();
}

// The persistent content is registered with the game's systems and its loading
// begun before the first scene exists (the boot needs it for any scene a run
// starts in); the steps are written to the crash log here, where a start that
// hangs can be traced.
void Startup::StartAssetLoad() {
    CrashLog::Append("startup: StartAssetLoad begin");
    try {
        if (auto* resources = DovrinGames::Systems::GameSystems::ResourceManager()) {
            CrashLog::Append("startup: registering " +
                             std::to_string(resources->persistentResources().size()) +
                             " persistent assets");
            CrashLog::Append("startup: registered, loading bundles");
            engine::Console::Log(
                "startup: " + std::to_string(resources->persistentResources().size()) +
                " persistent assets, loading bundles");
            CrashLog::Append("startup: bundles: start");
        } else {
            CrashLog::Append("startup: no ResourceManager");
            engine::Console::Log("startup: no ResourceManager");
        }
    } catch (const std::exception& error) {
        CrashLog::AppendException("StartAssetLoad", error);
        throw;
    }
}

void Startup::Update() {
    // The file layer has no preload running by now: the boot set its data
    // folder before the first scene (and a world made without one has no files
    // to wait for), so the intro is asked for on the first frame.
    if (left) return;
    left = true;
    CrashLog::StopHeartbeat();
    gameObject().SetActive(false);
    engine::Engine& e = gameObject().engine();
    GameFlow::LoadLevel(e.HasScene(LevelSelectionController::IntroScene)
                            ? std::string(LevelSelectionController::IntroScene)
                            : GameState::Current().sceneToLoad);
}

void RegisterStartupScene(engine::Engine& engine) {
    engine.RegisterScene(Startup::kSceneName, [](engine::Engine& e) {
        auto& cam = e.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>().SetBackgroundColor({0, 0, 0, 1});
        // The black screen shows the same strip of the world on any screen.
        cam.AddComponent<ResizeForAspectRatio>();
        e.CreateObject("Startup").AddComponent<Startup>();
        Fader::AddToScene(e);
    });
}
