// The city as the game starts it for a player at the keyboard with a bot
// beside him (`kavox --bots 1 --level content/levels/10_city.bytes`): the
// awning by the start still stands on its scaffolds and its support when the
// heroes reach it. The bot fires at any soldier it faces within 128 with no
// look at what stands between, so no soldier may stand within its reach of the
// street before the awning.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/game_app.hpp"
#include "engine/engine.hpp"
#include "fresh_records_test.hpp"
#include "map/doodad_info.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "objects/static_decorations.hpp"
#include "persistence/player_options.hpp"
#include "persistence/player_progress.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "terrain/block.hpp"
#include "test_support.hpp"
#include "units/character_controller.hpp"

namespace {

template <class T>
T* At(DoodadType type, int c, int r) {
    const MapData* data = Map::GetMapData();
    if (!data) return nullptr;
    for (const auto& d : data->DoodadList())
        if (d->type == type && d->position->collumn == c && d->position->row == r &&
            d->entity.get())
            return d->entity.get()->GetComponent<T>();
    return nullptr;
}

class CityStart : public FreshRecordsTest {};

TEST_F(CityStart, TheAwningStillStandsWhenAPlayerAndHisBotReachIt) {
    app::Options options;
    options.renderer = "null";
    options.dataDir = tmp_.path().string();
    options.bots = 1;
    options.seed = 1;
    options.level =
        (std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/10_city.bytes").string();
    app::GameApp game(options);
    engine::Engine& e = game.engine();
    engine::Engine::Scope scope(e);
    DoodadScaffolding *lower = nullptr, *upper = nullptr;
    DoodadSupport* support = nullptr;
    for (int f = 0; f < 6000 && !(lower && upper && support); ++f) {
        e.Step();
        lower = At<DoodadScaffolding>(DoodadType::IndoorDoodad, 7, 3);
        upper = At<DoodadScaffolding>(DoodadType::IndoorDoodad, 7, 4);
        support = At<DoodadSupport>(DoodadType::IndoorDoodad, 9, 3);
    }
    ASSERT_TRUE(lower && upper && support) << "the city is loaded";
    engine::Ref<DoodadScaffolding> lowerRef(lower), upperRef(upper);
    engine::Ref<DoodadSupport> supportRef(support);
    // Through the countdown and on, while the bot wakes and looks about: the
    // heroes would walk to the awning in this time.
    int heroes = 0;
    for (int f = 0; f < 6 * 60; ++f) {
        e.Step();
        int now = 0;
        for (int p = 0; p < 4; ++p)
            if (Player* player = HeroController::GetPlayer(p); player && player->character) ++now;
        heroes = std::max(heroes, now);
    }
    EXPECT_EQ(heroes, 2) << "the player and his bot";
    ASSERT_TRUE(lowerRef && upperRef && supportRef);
    EXPECT_FALSE(lowerRef->collapsed);
    EXPECT_FALSE(upperRef->collapsed);
    EXPECT_FALSE(supportRef->collapsed);
    for (int c = 6; c <= 9; ++c) {
        SCOPED_TRACE(c);
        Block* awning = Map::GetBlock(c, 5);
        EXPECT_TRUE(awning && awning->NotBroken()) << "the awning's block stands";
    }
}

}  // namespace
