// The bee swarm: let loose by a public call at a place, it chases the nearest
// soldier and stings him 1, 2, 3 ... points on every second panic tick (the
// ticks 0.4 to 0.7 s apart), and is gone after seven seconds. On three peers the
// host's swarm deals the stings and every peer's soldier takes the same ones;
// a sting sent by a client is refused everywhere.

#include <gtest/gtest.h>

#include <numeric>

#include "../map/level_fixture.hpp"
#include "enemies/mook.hpp"
#include "net/networking.hpp"
#include "objects/bees.hpp"
#include "peer_group.hpp"

namespace {

// A pen walled in on both sides: the soldier runs from the bees but not away.
const std::vector<std::string> kRows = {
    "#............................#", "#............................#",
    "#............................#", "#............................#",
    "#.............M..............#", "##############################",
    "##############################",
};

class Bees : public level_test::LevelFixture {
  protected:
    Bees() {
        Load(level_test::Draw(kRows));
        Frames(3);
        mook_ = engine_.FindObjectOfType<Mook>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0f / 60.0f);
    }
    engine::Ref<Mook> mook_;
};

TEST_F(Bees, TheSwarmStingsItsVictimOneTwoThreeAndIsGoneAfterSevenSeconds) {
    ASSERT_TRUE(mook_);
    mook_->health = 100;
    engine::Ref<RealisticAngryBeeSimulator> swarm =
        RealisticAngryBeeSimulator::StartSwarm({mook_->x, mook_->y + 20.0f, 0.0f});
    ASSERT_TRUE(swarm);
    EXPECT_EQ(swarm->closestUnit.get(), mook_.get()) << "the nearest soldier";
    // A second release does nothing.
    swarm->Restart();
    EXPECT_EQ(swarm->life, 7.0f);
    std::vector<int> ticks;
    int lastCount = 0;
    for (int f = 0; f < 60 * 6 && swarm; ++f) {
        Frames(1);
        if (swarm && swarm->panicCount != lastCount) {
            lastCount = swarm->panicCount;
            ticks.push_back(f);
        }
    }
    ASSERT_TRUE(swarm);
    ASSERT_GE(swarm->stingsDealt.size(), 3u);
    EXPECT_EQ(std::vector<int>(swarm->stingsDealt.begin(), swarm->stingsDealt.begin() + 3),
              (std::vector<int>{1, 2, 3}));
    const int dealt = std::accumulate(swarm->stingsDealt.begin(), swarm->stingsDealt.end(), 0);
    ASSERT_TRUE(mook_);
    EXPECT_EQ(mook_->health, 100 - dealt);
    for (std::size_t i = 2; i < ticks.size(); ++i) {
        EXPECT_GE(ticks[i] - ticks[i - 1], 23) << "0.4 s at least";
        EXPECT_LE(ticks[i] - ticks[i - 1], 43) << "0.7 s at most";
    }
    Frames(60 * 2);
    EXPECT_FALSE(swarm) << "gone after seven seconds";
}

TEST(BeePeers, TheHostsStingsLandAlikeOnEveryPeerAndAClientsAreRefused) {
    PeerGroup peers;
    for (int i = 0; i < 3; ++i)
        peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            LevelSelectionController::LoadFromMapData(level_test::Draw(kRows));
            e.LoadScene(LevelSceneLayout::kName);
        });
    for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
    peers.Step(4);
    auto health = [] {
        Mook* m = engine::Engine::Current().FindObjectOfType<Mook>();
        return m ? m->health : -1;
    };
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [] {
            engine::Engine::Current().FindObjectOfType<Mook>()->health = 100;
            return 0;
        });
    // Each peer's soldier before anything is sent (a replica keeps its own
    // count of health: what counts is that every peer takes the same stings).
    peers.StepAt(1.0f / 60, 10);
    const auto before = peers.Collect(health);
    // A client's sting is refused on every peer, its own too.
    peers.On(1, [] {
        Mook* m = engine::Engine::Current().FindObjectOfType<Mook>();
        Networking::RPC(PID::TargetAll(),
                        RpcSignature::Static<RealisticAngryBeeSimulator>("StingRPC"), false,
                        static_cast<engine::Object*>(m), 5, 0.0f, m->x, m->y);
        return 0;
    });
    peers.StepAt(1.0f / 60, 10);
    EXPECT_EQ(peers.Collect(health), before);
    // Every peer's hive breaks at once: each lets its swarm loose at the same place.
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [] {
            Mook* m = engine::Engine::Current().FindObjectOfType<Mook>();
            RealisticAngryBeeSimulator::StartSwarm({m->x, m->y + 20.0f, 0.0f});
            return 0;
        });
    auto stings = [] {
        auto& s = RealisticAngryBeeSimulator::Swarms();
        return s.empty() || !s[0] ? std::vector<int>{} : s[0]->stingsDealt;
    };
    ASSERT_TRUE(peers.StepUntil([&] { return peers.On(0, stings).size() >= 3; }, 420));
    const std::vector<int> host = peers.On(0, stings);
    EXPECT_EQ(std::vector<int>(host.begin(), host.begin() + 3), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(peers.On(1, stings).empty()) << "a client's swarm stings no one";
    peers.StepAt(1.0f / 60, 20);  // the last sting reaches the others
    const std::vector<int> all = peers.On(0, stings);
    const int dealt = std::accumulate(all.begin(), all.end(), 0);
    const auto seen = peers.Collect(health);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(before[i] - seen[i], dealt) << "peer " << i;
}

}  // namespace
