// Three peers whose clocks started apart, each taught the others' clocks by the
// pings. A hero's hits on blocks in its first second of hitting go to the
// others to be run when their delayed reading of the shooter's clock reaches
// the call's stamp (a copy may not have the shooter before), 0.1 to 0.3 s
// after the decision. Such a hit lands half a second after its decision on
// every peer, the shooter's too; a later hit, run on its arrival, lands the
// decision delay (0.1 s) after it everywhere. When the first hits landed the
// decision delay after the decision, they landed on the shooter's peer alone
// at that moment, and on the others up to a fifth of a second later: at the
// level's first whole second some block showed another health on each peer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../units/character_fixture.hpp"
#include "../units/recording_world.hpp"
#include "map/map_controller.hpp"
#include "net/ping_controller.hpp"
#include "peer_group.hpp"
#include "terrain/block.hpp"

namespace {
using namespace units_test;

constexpr std::size_t kPeers = 3;
const PID kHost(std::uint8_t{6}), kJoiner(std::uint8_t{7});

class FirstHitsPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<std::shared_ptr<RecordingWorld>> worlds;

    void SetUp() override {
        const std::uint8_t ids[kPeers] = {6, 7, 8};
        const int head[kPeers] = {40, 13, 0};
        for (std::size_t i = 0; i < kPeers; ++i) {
            peers.Add(ids[i]);
            peers.On(i, [&] { return peers.engines[i]->StepFrames(head[i]), 0; });
        }
        peers.Connect();
        for (std::size_t i = 0; i < kPeers; ++i) {
            worlds.push_back(std::make_shared<RecordingWorld>());
            peers.On(i, [&] {
                Connect::HubObject().AddComponent<PingController>();
                peers.engines[i]->AddService(std::make_unique<GridMapCollision>());
                UnitWorld::Install(worlds[i]);
                MakeLevel(60, 10);
                Fill(*peers.engines[i], 0, 59, 0, 0);
                return 0;
            });
        }
        peers.Step(5 * 60);
    }
    std::vector<Block*> BlockAt(int c) {
        return peers.OnEach<Block>("block", [c](Block& b) {
            b.groundType = GroundType::Earth;
            b.collumn = c;
            b.row = 1;
            b.health = 5;
            b.transform().SetPosition(Map::GetCenterPosition(c, 1));
            (*Map::State().blocks)(c, 1) = &b;
        });
    }
    // The hero hits the block on its decider's peer; the frame (counted from the
    // decision) on which each peer's copy first shows less than 5 health, -1 if
    // none did within `frames`.
    std::vector<int> FramesUntilTheHitLands(const std::vector<TestMarvadiAnim*>& hero,
                                            const std::vector<Block*>& block, std::size_t decider,
                                            int frames) {
        peers.On(decider, [&] {
            MapController::DamageBlock(hero[decider], block[decider], 3, DamageType::Bullet, 0.0f,
                                       0.0f);
            return 0;
        });
        std::vector<int> landed(kPeers, -1);
        for (int f = 0; f <= frames; ++f) {
            for (std::size_t i = 0; i < kPeers; ++i)
                if (landed[i] < 0 && block[i]->health < 5) landed[i] = f;
            peers.Step();
        }
        return landed;
    }
};

TEST_F(FirstHitsPeers, AHerosFirstSecondOfHitsLandsOnOneFrameOnEveryPeer) {
    struct Case {
        const char* name;
        std::size_t decider;
        PID owner;
        int playerNum;
    };
    const Case cases[] = {{"the host's hero", 0, kHost, 0}, {"a joiner's hero", 1, kJoiner, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hero = peers.CharacterOnEach<TestMarvadiAnim>(std::string("hero ") + c.name,
                                                           100.0f + 200.0f * c.playerNum, kFloor,
                                                           c.owner, c.playerNum, true);
        // Its first hit, one 41 frames later (still within its first second of
        // hitting, counted from the first hit's stamp) and one 71 frames after that,
        // past it: half a second is thirty frames, 0.1 s six.
        const int wants[] = {30, 30, 6};
        for (int k = 0; k < 3; ++k) {
            auto block = BlockAt(8 + 10 * c.playerNum + k);
            const auto landed = FramesUntilTheHitLands(hero, block, c.decider, 40);
            EXPECT_EQ(landed, std::vector<int>(kPeers, wants[k])) << "hit " << k;
            for (std::size_t i = 0; i < kPeers; ++i)
                EXPECT_EQ(block[i]->health, 2) << "peer " << i << " took hit " << k << " once";
            if (k == 1) peers.Step(30);
        }
    }
}

}  // namespace
