// A brute and a melter placed by a level on three peers over the loopback
// network. The host owns them: the fuse it lights is lit, and the melter rolls
// up, on one frame on every peer; the fuse burns on the host, which bursts it
// and tells the others where and when, so that every peer bursts it on one
// frame; its brute charges from its queue, on every peer. A joiner cannot
// burst the host's melter.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "ai/alien_brute_ai.hpp"
#include "ai/alien_melter_ai.hpp"
#include "enemies/aliens/alien_brute.hpp"
#include "enemies/aliens/alien_melter.hpp"
#include "map/doodad_info.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "peer_group.hpp"

namespace {

// A long earth floor; the brute at column 6, the melter at 24.
const std::vector<std::string> kLevel = {
    std::string(40, '.'), std::string(40, '.'), std::string(40, '.'),
    std::string(40, '.'), std::string(40, '#'), std::string(40, 'T'),
};

struct NestPeers : PeerGroup {
    engine::Engine& Add(std::uint8_t id) {
        return PeerGroup::Add(id, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(5656);
            auto data = level_test::Draw(kLevel);
            data->DoodadList().push_back(
                std::make_shared<DoodadInfo>(GridPoint::New(6, 2), DoodadType::Alien, 2));
            data->DoodadList().push_back(
                std::make_shared<DoodadInfo>(GridPoint::New(24, 2), DoodadType::Alien, 3));
            LevelSelectionController::LoadFromMapData(data);
            e.LoadScene(LevelSceneLayout::kName);
        });
    }
};

template <class U>
U* Only() {
    auto all = engine::Engine::Current().FindObjectsOfType<U>();
    return all.size() == 1 ? all[0] : nullptr;
}

class HeaviesPeers : public ::testing::Test {
  protected:
    NestPeers peers;
    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        peers.Step(10);
        const auto placed = peers.Collect([] {
            return static_cast<int>(Only<AlienBrute>() != nullptr) +
                   static_cast<int>(Only<AlienMelter>() != nullptr);
        });
        ASSERT_EQ(placed, (std::vector<int>{2, 2, 2}));
    }
};

TEST_F(HeaviesPeers, TheHostsMelterBurstsOnItsFuseAndItsBruteChargesOnEveryPeer) {
    peers.On(0, [] {
        auto* brain = Only<AlienMelter>()->GetComponent<AlienMelterAI>();
        brain->SetMentalState(MentalState::Alerted);
        brain->LightFuse();
        auto* bruteBrain = Only<AlienBrute>()->GetComponent<AlienBruteAI>();
        bruteBrain->SetMentalState(MentalState::Alerted);
        bruteBrain->ClearActionQueue(false);
        bruteBrain->AddAction(EnemyActionType::Fire, 1.0f, QueueMode::Clear);
        bruteBrain->AddAction(EnemyActionType::Wait, 30.0f);
        return 0;
    });
    std::vector<int> litAt(3, -1), rolledAt(3, -1), burstAt(3, -1), charged(3, 0);
    for (int f = 0; f < 60 * 7; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                auto melters = engine::Engine::Current().FindObjectsOfType<AlienMelter>();
                if (!melters.empty() && !melters[0]->exploded) {
                    if (litAt[i] < 0 && melters[0]->GetComponent<AlienMelterAI>()->hasLitFuse)
                        litAt[i] = f;
                    if (rolledAt[i] < 0 && melters[0]->usingSpecial4) rolledAt[i] = f;
                }
                if (burstAt[i] < 0 && (melters.empty() || melters[0]->exploded)) burstAt[i] = f;
                if (AlienBrute* b = Only<AlienBrute>())
                    if (b->fire) charged[i] = 1;
                return 0;
            });
    }
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        ASSERT_GE(litAt[i], 0) << "the fuse was lit here";
        EXPECT_EQ(litAt[i], litAt[0]) << "lit on the host's frame";
        ASSERT_GE(rolledAt[i], 0) << "the melter rolled up here";
        EXPECT_EQ(rolledAt[i], rolledAt[0]) << "rolled up on the host's frame";
        ASSERT_GE(burstAt[i], 0) << "the melter burst here";
        EXPECT_EQ(burstAt[i], burstAt[0]) << "burst on the host's frame";
        EXPECT_EQ(charged[i], 1) << "the brute charged here too";
    }
    // Lit, it stood 0.5 s and its 4 s fuse burnt once a frame: well past 2 s.
    EXPECT_GT(static_cast<float>(burstAt[0]) / 60.0f, 3.5f);
}

// Lit, stood and rolled up with no order to roll by, the melter rolls on, and
// its fuse runs out on the host alone: every peer's melter rolls the same way
// and stands where the host's does, at its speed, on every frame up to its burst, though the
// way each copy's brain would walk is its own (here the host's walks right,
// the copies' left).
TEST_F(HeaviesPeers, TheHostsMelterRollsAndStandsAsItsCopiesDoUntilItBursts) {
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [i] {
            auto* brain = Only<AlienMelter>()->GetComponent<AlienMelterAI>();
            brain->walkDirection = i == 0 ? 1 : -1;
            if (i == 0) {
                brain->SetMentalState(MentalState::Alerted);
                brain->LightFuse();
            }
            return 0;
        });
    int burstAt = -1, rolledFrames = 0;
    for (int f = 0; f < 60 * 7 && burstAt < 0; ++f) {
        peers.Step(1);
        const auto xs = peers.Collect([] {
            AlienMelter* m = Only<AlienMelter>();
            return m == nullptr || m->exploded ? -1.0f : m->x;
        });
        const auto speeds = peers.Collect([] {
            AlienMelter* m = Only<AlienMelter>();
            return m == nullptr || m->exploded ? 0.0f : m->xI;
        });
        if (xs[0] < 0.0f) {
            burstAt = f;
            break;
        }
        if (peers.On(0, [] { return Only<AlienMelter>()->usingSpecial4 ? 1 : 0; }) == 1)
            ++rolledFrames;
        for (std::size_t i = 1; i < 3; ++i)
            ASSERT_NEAR(xs[i], xs[0], 0.5f) << "peer " << i << ", frame " << f;
        for (std::size_t i = 1; i < 3; ++i)
            ASSERT_NEAR(speeds[i], speeds[0], 1.0f) << "peer " << i << ", frame " << f;
    }
    EXPECT_GE(burstAt, 0) << "the melter burst";
    EXPECT_GT(rolledFrames, 60) << "it rolled for more than a second";
}

// The burst and the lit fuse are the owner's to tell: a joiner's word changes
// nothing elsewhere.
TEST_F(HeaviesPeers, AJoinerCannotBurstTheHostsMelterNorLightItsFuse) {
    peers.On(1, [] {
        AlienMelter* m = Only<AlienMelter>();
        Networking::RPC(PID::TargetOthers(), RpcSignature(*m, "MakeEffectsRPC"), false, m->x, m->y,
                        -2);
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature(*m->GetComponent<AlienMelterAI>(), "LightFuseRPC"), false);
        return 0;
    });
    peers.Step(20);
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        const int intact = peers.On(i, [] {
            AlienMelter* m = Only<AlienMelter>();
            return m != nullptr && !m->exploded && !m->GetComponent<AlienMelterAI>()->hasLitFuse
                       ? 1
                       : 0;
        });
        EXPECT_EQ(intact, 1);
    }
}

}  // namespace
