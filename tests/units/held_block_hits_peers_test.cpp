// Three peers on a drawn level whose clocks started apart (peer 6 hosts, 7 and
// 8 join later), each with the pings that teach it the others' clocks. A hit a
// hero's peer decides on a block lands on every peer on one frame: the decision
// delay (0.1 s) after the decision on the decider's clock, read by each of the
// others as its estimate of that clock. Without it the decider's block broke at
// once and the others' a fifth of a second or more later, so at any second of a
// level some block showed another health on each peer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "character_fixture.hpp"
#include "map/map_controller.hpp"
#include "net/ping_controller.hpp"
#include "peer_group.hpp"
#include "recording_world.hpp"
#include "terrain/block.hpp"

namespace {
using namespace units_test;

constexpr std::size_t kPeers = 3;
const PID kHost(std::uint8_t{6}), kJoiner(std::uint8_t{7});

class HeldBlockHitsPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<std::shared_ptr<RecordingWorld>> worlds;

    void SetUp() override {
        // Each peer steps alone for a while before the next one joins, so the
        // three clocks stand apart and a copy must read the decider's.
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
        // Answers in the first two seconds are not counted; then a ping a second.
        peers.Step(5 * 60);
    }
    // A level block of earth with 5 health on row 1 of column c, one id on every peer.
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
    // The frame (counted from the hit) on which each peer's copy of the block
    // first shows less than 5 health, -1 if none did within a second; `decide`
    // runs on peer `decider` before the first frame.
    template <class F>
    std::vector<int> FramesUntilTheHitLands(const std::vector<Block*>& block, std::size_t decider,
                                            F&& decide) {
        peers.On(decider, decide);
        std::vector<int> landed(kPeers, -1);
        for (int f = 0; f <= 60; ++f) {
            for (std::size_t i = 0; i < kPeers; ++i)
                if (landed[i] < 0 && block[i]->health < 5) landed[i] = f;
            peers.Step();
        }
        return landed;
    }
};

// The host's hero and a joiner's hero, each a second after its first hit, hit a
// block: every peer's copy takes the hit on the same frame, six frames (0.1 s)
// after the decision, the decider's own copy too.
TEST_F(HeldBlockHitsPeers, ADecidedHitOnABlockLandsOnTheSameFrameOnEveryPeer) {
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
        auto first = BlockAt(30 + 10 * c.playerNum);
        auto block = BlockAt(8 + 10 * c.playerNum);
        FramesUntilTheHitLands(first, c.decider, [&] {
            MapController::DamageBlock(hero[c.decider], first[c.decider], 3, DamageType::Bullet,
                                       0.0f, 0.0f);
            return 0;
        });
        const auto landed = FramesUntilTheHitLands(block, c.decider, [&] {
            MapController::DamageBlock(hero[c.decider], block[c.decider], 3, DamageType::Bullet,
                                       0.0f, 0.0f);
            return 0;
        });
        // 0.1 s at 60 frames a second is six frames; the decider's own
        // clock reaches it within half a frame on the sixth.
        EXPECT_EQ(landed, std::vector<int>(kPeers, 6));
        for (std::size_t i = 0; i < kPeers; ++i)
            EXPECT_EQ(block[i]->health, 2) << "peer " << i << " took the hit once";
    }
}

// The host's hero hits a block on its first frame, before the joiners have
// made their copies of it (they make them five frames later, once the batch of the hit has
// arrived): its hit is run on them when its stamp is due, so they know the shooter, take the hit
// and refuse nothing.
TEST_F(HeldBlockHitsPeers, AFreshShootersHitReachesPeersThatMakeItsCopyLater) {
    auto block = BlockAt(8);
    std::vector<TestMarvadiAnim*> hero(kPeers, nullptr);
    const auto make = [&](std::size_t i) {
        peers.On(i, [&] {
            auto& go = engine::GameObject::Create("hero");
            hero[i] = &go.AddComponent<TestMarvadiAnim>();
            RegisterDeterministic(go);
            hero[i]->SetOwner(kHost);
            hero[i]->SetUpHero(0, false);
            hero[i]->SetXY(100.0f, kFloor);
            hero[i]->SetPosition();
            return 0;
        });
    };
    std::vector<std::unique_ptr<engine::ConsoleCapture>> consoles;
    for (std::size_t i = 0; i < kPeers; ++i)
        consoles.push_back(std::make_unique<engine::ConsoleCapture>(peers.engines[i]->console()));
    make(0);
    peers.On(0, [&] {
        MapController::DamageBlock(hero[0], block[0], 3, DamageType::Bullet, 0.0f, 0.0f);
        return 0;
    });
    peers.Step(5);
    make(1);
    make(2);
    peers.Step(60);
    for (std::size_t i = 0; i < kPeers; ++i) {
        EXPECT_EQ(block[i]->health, 2) << "peer " << i;
        EXPECT_FALSE(consoles[i]->Contains("Refused a forwarded hit")) << "peer " << i;
    }
}

}  // namespace
