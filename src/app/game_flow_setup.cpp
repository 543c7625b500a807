#include "app/game_flow_setup.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/engine.hpp"
#include "flow/fader.hpp"
#include "flow/game_flow.hpp"
#include "flow/level_flow.hpp"
#include "flow/pause_controller.hpp"
#include "map/campaign.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "menus/menu_progress.hpp"
#include "menus/menu_scene.hpp"
#include "menus/pause_menu.hpp"
#include "persistence/file_io.hpp"
#include "rules/game_mode_controller.hpp"
#include "scenes/game_over_scene.hpp"
#include "scenes/level_over_screen.hpp"
#include "scenes/loading_screen.hpp"
#include "scenes/mission_screen.hpp"
#include "scenes/score_screen.hpp"
#include "scenes/startup.hpp"
#include "scenes/trophy_room.hpp"
#include "scenes/victory_scene.hpp"

namespace app {

std::vector<std::filesystem::path> ShippedLevels() {
    std::vector<std::filesystem::path> levels;
    const std::filesystem::path folder = std::filesystem::path(KAVOX_SOURCE_CONTENT_DIR) / "levels";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".bytes") levels.push_back(entry.path());
    std::sort(levels.begin(), levels.end());
    return levels;
}

std::vector<std::filesystem::path> CampaignLevels() {
    // The campaign, in the order it is played: first the levels that teach one
    // thing at a time, then the others. Every other shipped level is played on
    // its own (scripts/play --level).
    static const char* const kCampaign[] = {
        "41_run_and_jump.bytes",  // running, jumping and climbing
        "42_shooting.bytes",      // soldiers to shoot
        "43_blowing_up.bytes",    // earth to shoot through, a barrel, crates
        "44_prisoners.bytes",     // cages to shoot open
        "45_the_way_home.bytes",  // checkpoints, the general, the helicopter
        "01_first_steps.bytes",  "02_bridge.bytes",      "03_tower.bytes",    "04_bunker.bytes",
        "05_valley.bytes",       "06_the_way_out.bytes", "07_the_rift.bytes",
        "08_village.bytes",       // villagers, huts and a mine field
        "09_oil_works.bytes",     // traps: saws, a boulder, mines
        "15_alien_ground.bytes",  // aliens: eggs, glowing earth, flesh, a tube
        "28_the_goliath.bytes",   // a boss to bring down
    };
    const std::filesystem::path folder = std::filesystem::path(KAVOX_SOURCE_CONTENT_DIR) / "levels";
    std::vector<std::filesystem::path> levels;
    for (const char* name : kCampaign) levels.push_back(folder / name);
    return levels;
}

namespace {

std::shared_ptr<Campaign> CampaignOf(const std::string& name,
                                     const std::vector<std::filesystem::path>& files) {
    auto campaign = std::make_shared<Campaign>();
    campaign->name = name;
    campaign->header->name = name;
    for (const auto& file : files) campaign->levels.push_back(LevelFile::Read(file));
    campaign->header->length = campaign->Length();
    return campaign;
}

// The explosion run plays the shipped levels that run to the right with their
// way out at the right end, the camera scrolling them on.
std::shared_ptr<Campaign> ExplosionRunCampaign() {
    std::vector<std::filesystem::path> files;
    for (const auto& level : ShippedLevels()) {
        const std::string name = level.filename().string();
        if (name.starts_with("01_") || name.starts_with("06_")) files.push_back(level);
    }
    auto campaign = CampaignOf(LevelSelectionController::DefaultExplosionRun, files);
    campaign->header->gameMode = GameMode::ExplosionRun;
    // The run keeps its Vektality on screen.
    campaign->header->hasVektalityScoreboard = true;
    for (auto& record : campaign->levels)
        record->cameraFollowMode = CameraFollowMode::ForcedHorizontal;
    return campaign;
}

// The versus modes' built-in campaigns: the shipped arenas ("NN_arena_...")
// for deathmatch, the race courses ("NN_course_...") for the race.
std::shared_ptr<Campaign> VersusCampaign(const char* name, const char* kind, GameMode mode) {
    std::vector<std::filesystem::path> files;
    for (const auto& level : ShippedLevels())
        if (level.filename().string().find(kind) == 2) files.push_back(level);
    auto campaign = CampaignOf(name, files);
    campaign->header->gameMode = mode;
    if (mode == GameMode::Race)
        for (auto& record : campaign->levels)
            record->cameraFollowMode = CameraFollowMode::ForcedHorizontal;
    return campaign;
}

// A published versus file from the player's levels folder; none (and a
// warning) when it cannot be read.
std::shared_ptr<Campaign> PublishedVersusCampaign(const std::string& name) {
    try {
        return std::shared_ptr<Campaign>(FileIO::LoadPublishedCampaignFromDisk(name, ".qzd"));
    } catch (const std::exception& ex) {
        engine::Console::LogWarning("The versus campaign \"" + name +
                                    "\" cannot be read: " + ex.what());
        return nullptr;
    }
}

void PrepareState(int levelNumber, const std::string& campaign) {
    GameState& s = GameState::Current();
    s.gameMode = GameMode::Campaign;
    s.loadMode = MapLoadMode::Campaign;
    s.campaignName = campaign;
    s.levelNumber = levelNumber;
    s.sceneToLoad = LevelSelectionController::CampaignScene;
}

}  // namespace

void InstallGameFlow(engine::Engine& e) {
    engine::Engine::Scope scope(e);
    LevelFlow::Install();
    RegisterStartupScene(e);
    RegisterLoadingScreenScene(e);
    RegisterVictoryScene(e);
    RegisterGameOverScene(e);
    RegisterTrophyRoomScene(e);
    RegisterMissionScreenScenes(e);
    menu_scene::Register(e);
    MenuProgress::FollowCampaign(e);
    LevelSelectionController::RegisterBuiltInCampaign(
        LevelSelectionController::OfflineCampaign,
        [] { return CampaignOf(LevelSelectionController::OfflineCampaign, CampaignLevels()); });
    LevelSelectionController::RegisterBuiltInCampaign(LevelSelectionController::DefaultExplosionRun,
                                                      ExplosionRunCampaign);
    LevelSelectionController::RegisterBuiltInCampaign(
        LevelSelectionController::DefaultDeathmatch, [] {
            return VersusCampaign(LevelSelectionController::DefaultDeathmatch, "_arena_",
                                  GameMode::DeathMatch);
        });
    LevelSelectionController::RegisterBuiltInCampaign(LevelSelectionController::DefaultRace, [] {
        return VersusCampaign(LevelSelectionController::DefaultRace, "_course_", GameMode::Race);
    });
    // The tie-break duel fights on the shipped arenas: two duellists the first,
    // three the second.
    LevelSelectionController::RegisterBuiltInCampaign(LevelSelectionController::DefaultVekdown, [] {
        return VersusCampaign(LevelSelectionController::DefaultVekdown, "_arena_",
                              GameMode::VekDown);
    });
    // A built-in campaign the game does not make from its shipped levels is the
    // resources' campaign file of that name.
    LevelSelectionController::SetResourceCampaignReader([](const std::string& name) {
        return std::shared_ptr<Campaign>(FileIO::LoadCampaignFromResources(name));
    });
    LevelSelectionController::SetPublishedCampaignLoader(PublishedVersusCampaign);
    // A level the host names by a file name this peer has no level file of is
    // read from the levels folder: "<name>.qzc" as a campaign, then as a level.
    LevelSelectionController::SetNamedFileReaders(
        [](const std::string& name) {
            return std::shared_ptr<Campaign>(FileIO::LoadCampaignFromDisk(name));
        },
        [](const std::string& name) {
            return std::shared_ptr<MapData>(FileIO::LoadLevelFromDisk(name));
        });
    e.sceneLoaded.Add(&e, reinterpret_cast<std::uintptr_t>(&InstallGameFlow),
                      [&e](engine::SceneInfo scene, engine::LoadSceneMode) {
                          engine::Engine::Scope scope(e);
                          if (scene.name != LevelSceneLayout::kName) return;
                          e.CreateObject("GameModeController").AddComponent<GameModeController>();
                          LevelOverScreen::AddToScene(e);
                          ScoreScreen::AddToScene(e);
                          PauseMenu::AddTo(PauseController::AddToScene(e));
                          if (!e.FindObjectOfType<Fader>()) Fader::AddToScene(e);
                      });
}

void StartCampaign(engine::Engine& e, int levelNumber) {
    engine::Engine::Scope scope(e);
    PrepareState(levelNumber, LevelSelectionController::OfflineCampaign);
    GameFlow::Apply(GameState::Current());
    e.LoadScene(Startup::kSceneName);
}

void StartMainMenu(engine::Engine& e) {
    engine::Engine::Scope scope(e);
    GameFlow::ResetToDefault();
    GameState::Current().sceneToLoad = LevelSelectionController::MainMenuScene;
    GameFlow::Apply(GameState::Current());
    e.LoadScene(Startup::kSceneName);
}

void StartExplosionRun(engine::Engine& e) {
    engine::Engine::Scope scope(e);
    PrepareState(0, LevelSelectionController::DefaultExplosionRun);
    GameState::Current().gameMode = GameMode::ExplosionRun;
    GameFlow::Apply(GameState::Current());
    e.LoadScene(Startup::kSceneName);
}

void StartVersus(engine::Engine& e) {
    engine::Engine::Scope scope(e);
    GameFlow::ResetToDefault();
    LevelSelectionController& sel = LevelSelectionController::Current();
    sel.versusRotationList.clear();
    sel.defaultDeathmatchCampaignIncludedInRotation = true;
    sel.defaultRaceCampaignIncludedInRotation = true;
    LevelSelectionController::LoadNextVersusCampaign();
    GameState::Current().sceneToLoad = LevelSelectionController::CampaignScene;
    GameFlow::Apply(GameState::Current());
    e.LoadScene(Startup::kSceneName);
}

void StartSingleLevel(engine::Engine& e, const std::filesystem::path& level) {
    engine::Engine::Scope scope(e);
    // Read whole before any scene loads: a file that cannot be read stops the
    // game with an error naming it.
    auto campaign = CampaignOf(level.stem().string(), {level});
    PrepareState(0, level.stem().string());
    GameFlow::Apply(GameState::Current());
    LevelSelectionController::LoadCampaign(campaign, 0);
    e.LoadScene(Startup::kSceneName);
}

}  // namespace app
