// The valley's alarm on three peers: each wail floods its flash over the same
// cells on every peer, wail after wail, also once the pooled blasts are being
// used again for later wails.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "../map/level_fixture.hpp"
#include "ai/alarm_system.hpp"
#include "map/level_file.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/flash_bang_explosion.hpp"

namespace {

using Cells = std::set<std::pair<int, int>>;

}  // namespace

TEST(AlarmPeers, EachWailFloodsTheSameCellsOnThreePeers) {
    PeerGroup peers;
    const std::shared_ptr<MapData> record =
        LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/05_valley.bytes");
    for (int i = 0; i < 3; ++i)
        peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(58);
            LevelSelectionController::LoadFromMapData(record);
            e.LoadScene(LevelSceneLayout::kName);
        });
    for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
    // On each peer, the cells each wail's flood reached, by the wail.
    std::vector<std::map<int, Cells>> floods(3);
    auto wailsOn = [&](std::size_t i) {
        return peers.On(i, [] {
            AlarmSystem* a = engine::Engine::Current().FindObjectOfType<AlarmSystem>();
            return a ? a->wails : -1;
        });
    };
    ASSERT_GE(wailsOn(0), 0) << "the valley has its alarm on every peer";
    for (int f = 0; f < 60 * 11; ++f) {
        peers.Step();
        for (std::size_t i = 0; i < 3; ++i) {
            const int wail = wailsOn(i);
            peers.On(i, [&] {
                for (auto* b : engine::Engine::Current().FindObjectsOfType<FlashBangExplosion>())
                    for (const auto& p : b->Reached()) floods[i][wail].insert({p.collumn, p.row});
                return 0;
            });
        }
    }
    ASSERT_GE(floods[0].size(), 3u) << "three wails in ten seconds";
    // Fewer blasts were ever made than there were wails: later wails flooded
    // with blasts taken back from the pool.
    for (std::size_t i = 0; i < 3; ++i) {
        const int made = peers.On(i, [] {
            return static_cast<int>(
                engine::Engine::Current().FindObjectsOfType<FlashBangExplosion>(true).size());
        });
        EXPECT_LT(made, static_cast<int>(floods[i].size())) << "peer " << i;
    }
    std::size_t flooded = 0;
    for (const auto& [wail, cells] : floods[0]) flooded += cells.size();
    EXPECT_GT(flooded, 0u) << "the wails flooded";
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        for (const auto& [wail, cells] : floods[0])
            EXPECT_EQ(floods[i][wail], cells) << "wail " << wail;
    }
}
