#pragma once
// Which level the next level scene loads, one choice per engine: a campaign and
// its level number, a record held in memory, or a level file (by path, or by
// name from the player's levels folder). The game's flow
// (menus, the world map, the host's level switch) sets it; the map asks for the
// record when it wakes. Generated levels join with their subsystem.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/game_mode.hpp"

class MapData;
class Campaign;

class LevelSelectionController {
  public:
    // Every game mode plays in the one level scene; the state says what.
    static constexpr const char* CampaignScene = "Level";
    static constexpr const char* DeathmatchSceneName = "Level";
    static constexpr const char* ExplosionRunSceneName = "Level";
    static constexpr const char* RaceRunSceneName = "Level";
    static constexpr const char* VekdownSceneName = "Level";
    static constexpr const char* SuicideHordeSceneName = "Level";
    static constexpr const char* MainMenuScene = "MainMenu";
    static constexpr const char* WorldMapScene = "WorldMap3D";
    static constexpr const char* VictoryScene = "Polaroid";
    static constexpr const char* CustomCampaignVictoryScene = "VictoryCustomCampaign";
    static constexpr const char* IntroScene = "Intro";
    static constexpr const char* GameOverScene = "CutsceneGameOver";
    static constexpr const char* HeroSelectScreen = "HeroSelect";
    // The join screen, where players claim their slots before a game.
    static constexpr const char* JoinScene = "newJoin";
    // The built-in campaign: the shipped levels in file-name order.
    static constexpr const char* OfflineCampaign = "kavox";
    // The explosion run's campaign: the shipped levels that run to the right,
    // with the camera scrolling them.
    static constexpr const char* DefaultExplosionRun = "DefaultExplosionRun";
    // The versus modes' built-in campaigns: the shipped arenas and race courses.
    static constexpr const char* DefaultDeathmatch = "DefaultDeathmatch";
    static constexpr const char* DefaultRace = "DefaultRace";
    // The tie-break duel's campaign, for a drawn round whose campaign has no
    // duel level of its own.
    static constexpr const char* DefaultVekdown = "DefaultVekdown";

    MapLoadMode loadMode = MapLoadMode::NotSet;
    std::shared_ptr<Campaign> currentCampaign;
    int CurrentLevelNum = 0;
    std::shared_ptr<MapData> mapDataInMemory;
    std::optional<std::filesystem::path> levelFile;

    static LevelSelectionController& Current();

    // The record of the current choice, or null (nothing chosen, no such
    // campaign level, or a file that cannot be read: the error is logged with the
    // file's name). Campaign levels are handed out as fresh copies, so a load
    // never changes the campaign.
    static std::shared_ptr<MapData> GetCurrentMap();

    static void LoadFromFile(std::filesystem::path path);
    // A file of the player's levels folder by name: the map asks for it as a
    // campaign first (the level at the level number, wrapped by the campaign's
    // length; the campaign becomes the current one) and, when that fails in any
    // way or the campaign has no level, as a single level, which is then held
    // as the record in memory. The shell installs both readers (the file
    // layer); each raises an error when the file is not of its kind.
    static void LoadFromFileName(std::string name);
    std::string levelFileNameToLoad;
    using NamedCampaignReader = std::function<std::shared_ptr<Campaign>(const std::string&)>;
    using NamedLevelReader = std::function<std::shared_ptr<MapData>(const std::string&)>;
    static void SetNamedFileReaders(NamedCampaignReader campaign, NamedLevelReader level);
    static void LoadFromMapData(std::shared_ptr<MapData> record);
    static void LoadCampaign(std::shared_ptr<Campaign> campaign, int levelNum);

    // The campaign the next level is taken from, by name. Names are keys of the
    // game's built-in campaigns, never paths.
    std::string campaignToLoad;
    using CampaignSource = std::function<std::shared_ptr<Campaign>()>;
    static void RegisterBuiltInCampaign(const std::string& name, CampaignSource source);
    // A built-in campaign by name: the source registered for it, else the
    // campaign of that name the game's resources hold (read by the reader the
    // shell installs). A name that is not a bare file name is never looked up
    // there. None, with an error logged, when neither has it.
    static std::shared_ptr<Campaign> FindBuiltInCampaign(const std::string& name);
    using ResourceCampaignReader = std::function<std::shared_ptr<Campaign>(const std::string&)>;
    static void SetResourceCampaignReader(ResourceCampaignReader reader);
    // The current campaign's name (its header's, else its own; empty for none).
    static std::string CurrentCampaignName();

    // 0 without a current campaign.
    static int GetCurrentCampaignLength();
    // The next level of the campaign becomes the current one.
    static void CompleteCurrentLevel();
    static bool IsCampaignScene();

    // ---- the versus rotation (level_selection_versus.cpp) ----
    // What a versus game draws its campaigns from, set by the versus menus and
    // kept for the whole game: published versus files by base name, and whether
    // the built-in deathmatch and race campaigns take part.
    std::vector<std::string> versusRotationList;
    bool defaultDeathmatchCampaignIncludedInRotation = true;
    bool defaultRaceCampaignIncludedInRotation = true;
    bool usingOnlineDMLevelRotation = false;
    // The last pick: -1 the built-in deathmatch, -2 the built-in race, else an
    // index of the list.
    int lastVersusCampaign = -100;
    // Draws the next versus campaign from the rotation (on the deciding peer:
    // the draw uses the game's shared random stream) and makes it current at
    // level 0 with its game mode, written into the game state too. A published
    // file that cannot be read is logged and the built-in deathmatch (or race)
    // campaign plays instead. False when nothing is in the rotation.
    static bool LoadNextVersusCampaign();
    // Reads a published versus file by base name; the shell installs it.
    using PublishedCampaignLoader = std::function<std::shared_ptr<Campaign>(const std::string&)>;
    static void SetPublishedCampaignLoader(PublishedCampaignLoader loader);
};
