// A level the host names by a file name: a level file found by that whole name
// plays as it is; any other bare name is read from the player's levels folder,
// as the app installs it, "<name>.qzc" as a campaign first and then as a single
// level. A name that is not a bare file name reads nothing. A campaign the host
// names that the game does not make from its shipped levels is the resources'
// campaign file of that name.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "app/game_flow_setup.hpp"
#include "engine/resources/asset_system.hpp"
#include "engine/storage/safe_file.hpp"
#include "flow/game_flow.hpp"
#include "map/campaign.hpp"
#include "map/level_file.hpp"
#include "persistence/file_io.hpp"
#include "players/player_templates.hpp"
#include "rules/game_state.hpp"
#include "test_support.hpp"

namespace {

class LevelByName : public ::testing::Test {
  protected:
    testing_support::TempFolder tmp;
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};

    void SetUp() override {
        FileIO::SetDataRoot(tmp.path());
        FileIO::SetIOHandler(nullptr);
        level_test::SetUpLevelEngine(engine_);
        app::InstallGameFlow(engine_);
        players::RegisterTemplates(engine_);
    }
    void TearDown() override {
        FileIO::SetDataRoot(std::nullopt);
        FileIO::SetIOHandler(nullptr);
    }

    // The host's state names the file `name` at level `level` (or, by
    // campaign, the campaign `name`); the level scene loads what it says.
    Map* Play(const std::string& name, int level, MapLoadMode mode = MapLoadMode::LoadFromFile) {
        GameState s;
        s.gameMode = GameMode::Campaign;
        s.loadMode = mode;
        (mode == MapLoadMode::Campaign ? s.campaignName : s.customLevelID) = name;
        s.levelNumber = level;
        s.sceneToLoad = LevelSelectionController::CampaignScene;
        GameFlow::Apply(s);
        engine_.LoadScene(LevelSceneLayout::kName);
        return engine_.FindObjectOfType<Map>();
    }
};

TEST_F(LevelByName, TheLevelsFolderGivesACampaignThenALevel) {
    Campaign two;
    two.name = "Two";
    two.levels.push_back(std::unique_ptr<MapData>(
        LevelFile::Decode(LevelFile::Encode(*level_test::Draw({"###"})), "a")));
    two.levels.push_back(std::unique_ptr<MapData>(
        LevelFile::Decode(LevelFile::Encode(*level_test::Draw({"#####"})), "b")));
    FileIO::SaveCampaign(two, "Two");
    ASSERT_TRUE(std::filesystem::exists(tmp / "Levels/Two.qzc"));
    engine::WriteFileSafely(tmp / "Levels/Solo.qzc",
                            LevelFile::Encode(*level_test::Draw({"####"})));
    // The editor's level file: not a name the from-file step reads.
    FileIO::SaveToQZL(*level_test::Draw({"######"}), "Saved", true, false);

    // Level 3 of two is the second.
    Map* map = Play("Two", 3);
    ASSERT_TRUE(map && map->HasBeenSetup());
    EXPECT_EQ(Map::Width(), 5);
    ASSERT_NE(LevelSelectionController::Current().currentCampaign, nullptr);
    EXPECT_EQ(LevelSelectionController::Current().currentCampaign->name, "Two");

    map = Play("Solo", 0);
    ASSERT_TRUE(map && map->HasBeenSetup());
    EXPECT_EQ(Map::Width(), 4);

    engine::ConsoleCapture console;
    for (const char* name : {"Saved", "../Levels/Solo", "Levels/Solo"}) {
        SCOPED_TRACE(name);
        console.Clear();
        map = Play(name, 0);
        ASSERT_NE(map, nullptr);
        EXPECT_FALSE(map->HasBeenSetup());
        EXPECT_TRUE(console.Contains(name));
    }
}

// The host started with a level file from anywhere holds its record; a level
// switch naming that file keeps it, even where the levels folder has a file of
// that name.
TEST_F(LevelByName, TheHostKeepsTheRecordItHolds) {
    engine::WriteFileSafely(tmp / "Levels/Mine.qzc", LevelFile::Encode(*level_test::Draw({"###"})));
    LevelSelectionController::LoadFromMapData(level_test::Draw({"#######"}));
    Map* map = Play("Mine", 0);
    ASSERT_TRUE(map && map->HasBeenSetup());
    EXPECT_EQ(Map::Width(), 7);
}

TEST_F(LevelByName, ALevelFileFoundByItsWholeNameComesFirst) {
    const std::filesystem::path shipped = app::ShippedLevels().front();
    const std::string name = shipped.filename().string();
    // A campaign of the same name in the levels folder is not read.
    Campaign other;
    other.levels.push_back(std::unique_ptr<MapData>(
        LevelFile::Decode(LevelFile::Encode(*level_test::Draw({"###"})), "a")));
    FileIO::SaveCampaign(other, name);
    GameFlow::SetLevelResolver([&](const std::string& n) -> std::optional<std::filesystem::path> {
        if (n == name) return shipped;
        return std::nullopt;
    });
    Map* map = Play(name, 0);
    ASSERT_TRUE(map && map->HasBeenSetup());
    EXPECT_EQ(Map::Width(), LevelFile::Read(shipped)->Width());
    EXPECT_EQ(LevelSelectionController::Current().currentCampaign, nullptr);
}

class CampaignFromResources : public LevelByName {
  protected:
    void SetUp() override {
        LevelByName::SetUp();
        engine_.AddService(std::make_unique<engine::AssetSystem>(
            engine::AssetPaths{tmp / "Resources", tmp / "StreamingAssets"}));
    }

    // A campaign file of the resources, as the campaign writer makes it.
    void Ship(const std::string& path, const std::vector<int>& widths) {
        Campaign c;
        c.name = "Shipped";
        c.header->name = "Shipped";
        c.header->author = "Someone";
        c.header->hasTimeScoreBoard = false;
        for (int width : widths)
            c.levels.push_back(std::unique_ptr<MapData>(LevelFile::Decode(
                LevelFile::Encode(*level_test::Draw({std::string(width, '#')})), "level")));
        engine::WriteFileSafely(tmp / "Resources/levels" / (path + ".bytes"),
                                FileIO::SerializeCampaign(c, false, true));
    }

    Map* PlayCampaign(const std::string& name, int level) {
        return Play(name, level, MapLoadMode::Campaign);
    }
};

TEST_F(CampaignFromResources, ACampaignNoShippedLevelsMakeIsReadFromTheResources) {
    Ship("Dunes", {3, 5});
    Map* map = PlayCampaign("Dunes", 1);
    ASSERT_TRUE(map && map->HasBeenSetup());
    EXPECT_EQ(Map::Width(), 5);
    // The campaign comes with a fresh header: a time scoreboard, nothing else.
    const auto& campaign = LevelSelectionController::Current().currentCampaign;
    ASSERT_TRUE(campaign && campaign->header);
    EXPECT_TRUE(campaign->header->hasTimeScoreBoard);
    EXPECT_FALSE(campaign->header->name.has_value());
    EXPECT_FALSE(campaign->header->author.has_value());
    EXPECT_FALSE(campaign->header->hasVektalityScoreboard);
}

TEST_F(CampaignFromResources, TheShippedCampaignsComeFirstAndOnlyBareNamesAreRead) {
    // A resources file of the shipped campaign's name is not read.
    Ship(LevelSelectionController::OfflineCampaign, {3});
    Map* map = PlayCampaign(LevelSelectionController::OfflineCampaign, 0);
    ASSERT_TRUE(map && map->HasBeenSetup());
    EXPECT_EQ(Map::Width(), LevelFile::Read(app::CampaignLevels().front())->Width());

    // A name with a folder in it reads nothing, though the resources hold a
    // campaign at that path.
    Ship("deep/Dunes", {4});
    engine::ConsoleCapture console;
    for (const char* name : {"deep/Dunes", "deep\\Dunes", "Missing"}) {
        SCOPED_TRACE(name);
        console.Clear();
        map = PlayCampaign(name, 0);
        ASSERT_NE(map, nullptr);
        EXPECT_FALSE(map->HasBeenSetup());
        EXPECT_TRUE(console.Contains("There is no campaign"));
    }
}

}  // namespace
