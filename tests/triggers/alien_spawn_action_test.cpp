// The alien attack a trigger sends, run on three peers as every trigger action
// is: the host alone makes the aliens, one each time the rate comes round, and
// every peer ends with the same aliens under the same ids; a client's own run
// of the action makes none.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "triggers/actions/creature_actions.hpp"
#include "units/face_hugger.hpp"

namespace {

std::vector<std::string> Aliens() {
    std::vector<std::string> ids;
    for (auto* a : engine::Engine::Current().FindObjectsOfType<AlienFaceHugger>())
        ids.push_back(Registry::GetNID(a->gameObject()).ToString());
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

TEST(AlienSpawnActionPeers, TheHostAloneSpawnsEachAlienAndEveryPeerSeesTheSame) {
    PeerGroup peers;
    std::vector<std::string> rows(10, std::string(40, '.'));
    rows.push_back(std::string(40, '#'));
    rows.push_back(std::string(40, '#'));
    for (int i = 0; i < 3; ++i)
        peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(12);
            LevelSelectionController::LoadFromMapData(level_test::Draw(rows));
            e.LoadScene(LevelSceneLayout::kName);
        });
    for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
    peers.Step(4);
    for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(peers.On(i, Aliens).empty());

    // Every peer runs its own copy of the action, as the trigger runtime does.
    std::vector<std::unique_ptr<AlienSpawnAction>> actions;
    for (std::size_t i = 0; i < 3; ++i) {
        auto a = std::make_unique<AlienSpawnAction>();
        a->info->targetPoint = GridPoint::New(30, 2);
        a->info->spawnRate = 0.5f;
        a->info->spawnCount = 3;
        a->info->direction = DirectionEnum::Left;
        peers.On(i, [&] {
            a->Start();
            return 0;
        });
        actions.push_back(std::move(a));
    }
    std::vector<int> hostCounts;
    for (int f = 0; f < 60 * 3; ++f) {
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                actions[i]->Update();
                return 0;
            });
        peers.Step();
        if (f == 0) hostCounts.push_back(static_cast<int>(peers.On(0, Aliens).size()));
        if (f == 25) hostCounts.push_back(static_cast<int>(peers.On(0, Aliens).size()));
    }
    EXPECT_EQ(hostCounts, (std::vector<int>{1, 1})) << "the first at once, the next 0.5 s on";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(actions[i]->state, TriggerActionState::Done) << "three attempts made";
    const auto host = peers.On(0, Aliens);
    EXPECT_EQ(host.size(), 3u) << "one alien each time, made once";
    for (const std::string& id : host) EXPECT_NE(id, NID::NoID().ToString()) << "a networked unit";
    EXPECT_EQ(peers.On(1, Aliens), host);
    EXPECT_EQ(peers.On(2, Aliens), host);
}
