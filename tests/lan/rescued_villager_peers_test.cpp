// Three peers of one process play a level with a villager standing beside the
// heroes and a checkpoint far on the right, each peer printing the world hash
// once a second of the level as network play does. The joiner's hero arms
// the villager, who then marches with it towards the checkpoint: the joiner's
// peer leads him from then on, and the others show him from the states it
// sends, as they show its hero. Their copies had no states to follow and
// their brains press nothing for a villager another peer leads, so he stood
// where he was armed on the host and on the other joiner while he marched off
// on the joiner.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "app/hash_log.hpp"
#include "app/world_check.hpp"
#include "enemies/field/villager.hpp"
#include "hash_log_parts.hpp"
#include "hash_logged_peers.hpp"
#include "map/doodad_info.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "rules/level_stats.hpp"
#include "rules/statistics_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

// Two spawn points at the left and a checkpoint at the right; the villager
// stands at column 8 of the floor's row.
const std::vector<std::string> kFloor = {
    "................................",
    "................................",
    "..X.X.........................P.",
    "################################",
};

class RescuedVillagerPeers : public lan_test::HashLoggedPeers {
  protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i)
            peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                players::RegisterTemplates(e);
                app::WorldCheck::Register(e);
                auto record = level_test::Draw(kFloor);
                for (const auto& d : record->DoodadList())
                    if (d->type == DoodadType::SpawnPoint) d->variation = 1;  // no start cage
                record->DoodadList().push_back(
                    std::make_shared<DoodadInfo>(GridPoint::New(8, 1), DoodadType::Villager, 0));
                Networking::SetSeed(77);
                GameModeController::SetGameMode(GameMode::Campaign);
                LevelSelectionController::LoadFromMapData(record);
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
        peers.Step(4);
        SetClocks();
        HostAndJoinerPlay(60);
        ASSERT_NE(HeroOn(2, 1), nullptr) << "the joiner's hero is on the other joiner";
        KeepLogs();
    }
    Villager* VillagerOn(std::size_t i) {
        return On(i, [] {
            for (auto* v : engine::Engine::Current().FindObjectsOfType<Villager>())
                if (!v->gameObject().isTemplate()) return v;
            return static_cast<Villager*>(nullptr);
        });
    }
    // The villager's items of a units part.
    static std::vector<std::string> VillagerItems(const std::vector<std::string>& items) {
        std::vector<std::string> out;
        for (const std::string& item : items)
            if (item.find("Villager") != std::string::npos) out.push_back(item);
        return out;
    }
};

// The joiner's hero stands beside the villager and arms him, then walks to
// the right for three seconds. From the second after the arming each peer
// shows the villager where the joiner's peer had him at that second, and at
// the end he stands within a cell of the joiner's copy on every peer.
TEST_F(RescuedVillagerPeers, EveryPeerShowsTheVillagerWhereTheJoinerWhoLeadsHimHasHim) {
    ASSERT_NE(VillagerOn(1), nullptr);
    On(1, [&] {
        TestMarvadiAnim* hero = HeroOn(1, 1);
        Villager* v = VillagerOn(1);
        hero->SetXY(v->x - 12.0f, v->y);
        return 0;
    });
    Step(30);
    On(1, [&] {
        VillagerOn(1)->ArmVillager(HeroOn(1, 1));
        return 0;
    });
    Step(30);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(On(i, [&] { return VillagerOn(i)->playerNum(); }), 1) << "peer " << 6 + i;
    const long armed =
        static_cast<long>(On(0, [] { return StatisticsController::PeekStats()->elapsedTime; }));
    const float armedAt = On(1, [&] { return VillagerOn(1)->x; });
    auto walk = std::make_shared<ScriptedUnitInput>();
    UnitButtons right;
    right.right = true;
    walk->Set(right);
    On(1, [&] {
        HeroOn(1, 1)->player = walk;
        return 0;
    });
    Step(3 * 60);
    walk->Set(UnitButtons{});
    Step(3 * 60);
    const float led = On(1, [&] { return VillagerOn(1)->x; });
    EXPECT_GT(led, armedAt + 32.0f) << "he marched off";
    for (std::size_t i = 0; i < 3; i += 2)
        EXPECT_LT(std::abs(On(i, [&] { return VillagerOn(i)->x; }) - led), 16.0f)
            << "peer " << 6 + i;
    // The log's line of a second waits for its synced units' next states.
    Step(100);
    logs.clear();  // the seconds still waiting print what is known

    std::vector<std::map<long, std::vector<std::string>>> units;
    for (const std::string& t : text) units.push_back(lan_test::PartBySecond(t, "units"));
    int compared = 0;
    for (long s = armed + 2; s <= armed + 6; ++s) {
        SCOPED_TRACE("second " + std::to_string(s));
        ASSERT_TRUE(units[1].contains(s));
        const std::vector<std::string> joiner = VillagerItems(units[1][s]);
        ASSERT_EQ(joiner.size(), 1u);
        for (std::size_t i = 0; i < 3; i += 2) {
            ASSERT_TRUE(units[i].contains(s)) << "peer " << 6 + i;
            EXPECT_EQ(VillagerItems(units[i][s]), joiner) << "peer " << 6 + i;
        }
        ++compared;
    }
    EXPECT_EQ(compared, 5);
}

}  // namespace
