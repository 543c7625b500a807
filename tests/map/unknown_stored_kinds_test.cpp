// A level whose settings, forced hero and trigger kinds hold numbers this game
// does not know plays as if they were not there: the jungle's blocks, no hero
// forced, a trigger that never fires. The level scene's fuzzing seeds, which
// hold such numbers, play their first frames too.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "level_fixture.hpp"
#include "map/level_file.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;

class UnknownStoredKinds : public level_test::LevelFixture {};

TEST_F(UnknownStoredKinds, ALevelOfUnknownSettingsPlaysAsTheJungle) {
    auto drawn = level_test::Draw({"......", "......", "######"});
    drawn->theme = static_cast<LevelTheme>(9);
    drawn->musicType = static_cast<MusicType>(40);
    drawn->weatherType = static_cast<WeatherType>(8);
    drawn->ambience = static_cast<AmbienceType>(13);
    drawn->cameraFollowMode = static_cast<CameraFollowMode>(13);
    drawn->heroSpawnMode = static_cast<HeroSpawnMode>(5);
    drawn->forcedVek = static_cast<HeroType>(53);
    auto trigger = std::make_shared<TriggerInfo>();
    trigger->type = static_cast<TriggerType>(10);
    drawn->TriggerList().push_back(trigger);
    std::shared_ptr<MapData> record = LevelFile::Decode(LevelFile::Encode(*drawn), "odd.bytes");
    level_test::RegisterCityTheme(engine_);
    Map& map = Load(record);
    engine_.StepFrames(3);
    EXPECT_EQ(static_cast<int>(record->theme), 9);  // kept as stored
    ASSERT_TRUE(map.activeTheme);
    EXPECT_EQ(map.activeTheme->gameObject().name(), "Theme Jungle");
    EXPECT_NE(Front(0, 0), nullptr);
}

TEST_F(UnknownStoredKinds, TheLevelSceneFuzzingSeedsPlayTheirFirstFrames) {
    int played = 0;
    for (const auto& e :
         fs::directory_iterator(fs::path(KAVOX_SOURCE_DIR) / "fuzz/corpus/level_scene")) {
        std::ifstream in(e.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::shared_ptr<MapData> record;
        try {
            record = LevelFile::Decode(bytes, e.path().string());
        } catch (const LevelFileError&) {
            continue;
        }
        SCOPED_TRACE(e.path().filename().string());
        Load(record);
        engine_.StepFrames(2);
        ++played;
    }
    EXPECT_GE(played, 4);
}

}  // namespace
