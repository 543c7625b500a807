/*
 * Carries a scene change through a few numbered steps: Update first shows or hides the picture,
 * then takes the target's name, waits for its content and starts the load once. The target's name
 * and the error flag are kept per engine rather than in the screen, so static callers and the
 * sceneLoaded listener can reach them without one. A network game that ends meanwhile only raises
 * the flag; OnDestroy acts on it when the screen goes away.
 */
#include "scenes/loading_screen.hpp"

#include <algorithm>
#include <cctype>
#include <typeindex>

#include "core/assets/game_resource_manager.hpp"
#include "core/systems/game_systems.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "feedback/world_texts.hpp"
#include "flow/game_flow.hpp"
#include "map/level_selection.hpp"
#include "menus/menu.hpp"
#include "net/connect.hpp"
#include "players/input_reader.hpp"
#include "presentation/camera/screen_fit.hpp"
#include "session/session_layer.hpp"

KAVOX_REGISTER(LoadingScreen) {}

namespace {
struct LoadingState {
    std::string sceneLoadingName;
    bool errorWhileLoading = false;
    // Set when the sceneLoaded listener is added, so that later loading screens on the same engine
    // do not add a second one.
    bool listening = false;
};
engine::EngineLocal<LoadingState> loading;

// Takes a copy because it lowers the name in place. The cast to unsigned char matters: tolower is
// undefined for negative values.
bool IsMainMenu(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name == "mainmenu";
}
}  // namespace

std::string& LoadingScreen::SceneLoadingName() {
    return loading->sceneLoadingName;
}
bool& LoadingScreen::ErrorWhileLoading() {
    return loading->errorWhileLoading;
}
bool LoadingScreen::IsInGameScene() {
    // True from the step that takes the name until the sceneLoaded listener empties it, so it
    // tells of a campaign load under way, not of play.
    return loading->sceneLoadingName == LevelSelectionController::CampaignScene;
}

void LoadingScreen::HandleLoadingError() {
    // A load already bound for the main menu raises no error, as OnDestroy would otherwise load
    // that same menu again.
    if (loading->errorWhileLoading || IsMainMenu(loading->sceneLoadingName)) return;
    loading->errorWhileLoading = true;
}

void LoadingScreen::ShowImage(bool shown) {
    // The wish is recorded even when there is no canvas, as in a run without a renderer.
    imageShown = shown;
    if (auto* c = loadingImage.get()) c->SetEnabled(shown);
}

void LoadingScreen::Start() {
    engine::Engine& e = gameObject().engine();
    if (!loading->listening) {
        loading->listening = true;
        // The function's address serves only as a number that marks this listener; it is not
        // called through it.
        e.sceneLoaded.Add(&e, reinterpret_cast<std::uintptr_t>(&LoadingScreen::SceneLoadingName),
                          [&e](engine::SceneInfo, engine::LoadSceneMode) {
                              // The state is held per engine, so e is made current before it is
                              // touched.
                              engine::Engine::Scope scope(e);
                              loading->sceneLoadingName.clear();
                          });
    }
    // In a network game, the game ending during the load sends the player to
    // the main menu once this screen is gone.
    if (!Connect::IsOffline()) {
        SessionLayer::GameDestroyed().Add(&LoadingScreen::HandleLoadingError);
        // Remembered here because the connection may have gone offline by the time OnDestroy has
        // to remove the handler.
        listensForGameEnd_ = true;
    }
    // Drops an error left by an earlier load, which would otherwise send this one to the main
    // menu.
    loading->errorWhileLoading = false;
    // No pad goes on shaking through the load.
    InputReader::StopAllRumble();
}

// While it shows, a menu counts as open.
void LoadingScreen::OnEnable() {
    Menu::SetOpenState(std::type_index(typeid(LoadingScreen)), true);
}
void LoadingScreen::OnDisable() {
    Menu::SetOpenState(std::type_index(typeid(LoadingScreen)), false);
}

void LoadingScreen::Update() {
    switch (step_) {
        case 0:
            // Loading a level shows the enlarged picture from the first frame.
            if (GameState::Current().sceneToLoad == LevelSelectionController::CampaignScene) {
                imageScale = 1.5f;
                ShowImage(true);
            } else {
                ShowImage(false);
            }
            // Returning here leaves one frame between choosing the picture and starting the load.
            step_ = 1;
            return;
        case 1:
            // Read again rather than kept from step 0, so a target changed in between is the one
            // loaded.
            loading->sceneLoadingName = GameState::Current().sceneToLoad;
            step_ = 2;
            [[fallthrough]];
        case 2:
            // Waits while the persistent content is still coming; a scene whose
            // own bundle this build does not ship opens once that is done.
            if (auto* resources = DovrinGames::Systems::GameSystems::ResourceManager();
                resources && !resources->HasAssetsToEnterScene(loading->sceneLoadingName) &&
                !resources->AllPersistentAssetsLoaded()) {
                // Any target shows the picture while it waits, even one for which step 0 hid it.
                // Without a resource manager there is no wait.
                ShowImage(true);
                return;
            }
            // Moves on before the load is asked for; step 3 falls to the default case, so later
            // frames do not ask again.
            step_ = 3;
            SceneLoader::LoadSceneAsync(loading->sceneLoadingName);
            return;
        default:
            return;
    }
}

void LoadingScreen::OnDestroy() {
    if (listensForGameEnd_) {
        SessionLayer::GameDestroyed().Remove(&LoadingScreen::HandleLoadingError);
        listensForGameEnd_ = false;
    }
    if (!loading->errorWhileLoading) return;
    // Cleared before the next scene is asked for, so the error is acted on once.
    loading->errorWhileLoading = false;
    engine::Engine& e = gameObject().engine();
    // An engine without a main menu scene has nowhere to send the player, so it quits.
    if (e.HasScene(LevelSelectionController::MainMenuScene)) {
        SceneLoader::LoadScene(LevelSelectionController::MainMenuScene);
    } else {
        e.Quit();
    }
}

void RegisterLoadingScreenScene(engine::Engine& engine) {
    engine.RegisterScene(LoadingScreen::kSceneName, [](engine::Engine& e) {
        auto& cam = e.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>().SetBackgroundColor({0, 0, 0, 1});
        // The black screen shows the same strip of the world on any screen.
        cam.AddComponent<ResizeForAspectRatio>();
        auto& go = e.CreateObject("LoadingScreen");
        auto& screen = go.AddComponent<LoadingScreen>();
        // The screen component is already in place, so the load still runs without a renderer;
        // only the text is left out.
        if (!e.FindService<engine::Renderer>()) return;
        try {
            // Loaded before the canvas is made: if it throws, no canvas exists, loadingImage stays
            // empty and ShowImage merely records its flag.
            auto font = std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 48);
            auto& canvas = go.AddComponent<engine::ui::Canvas>();
            auto& rt = engine::ui::CreateElement(go, "Loading");
            rt.Set({1.0f, 0.0f}, {1.0f, 0.0f}, {-40, 40}, {600, 80});
            auto& text = rt.gameObject().AddComponent<engine::ui::Text>();
            text.SetFont(font);
            text.SetAlignment(engine::TextAnchor::LowerRight);
            text.SetText(WorldTexts::Text("LOC_LOADING", "LOADING..."));
            screen.loadingImage = &canvas;
            // Starts switched off; the first Update decides whether it shows.
            canvas.SetEnabled(false);
        } catch (const std::exception& ex) {
            engine::Console::LogWarning(std::string("The loading screen draws no text: ") +
                                        ex.what());
        }
    });
}
