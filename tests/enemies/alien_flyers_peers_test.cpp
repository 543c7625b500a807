// The flyers on three peers over the loopback network: the host owns the
// level's mosquitoes; alerted by the host's brain, the mosquito dives and
// bursts once on every peer; a forced flight the host sends (a trigger
// dropping one in, a hive launching one) reaches every peer; a joiner's forged
// forced flights change nothing on the others.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ai/flying_alien_ai.hpp"
#include "enemies/aliens/alien_mosquito.hpp"
#include "enemy_fixture.hpp"
#include "feedback/effect_feedback.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"

namespace {
using namespace enemy_test;

constexpr std::size_t kPeers = 3;
const PID kHost(std::uint8_t{6});

class BurstCount : public EffectFeedback {
  public:
    int count = 0;
    void PlaySound(const std::string& clip, float, engine::Vector3, float) override {
        count += clip == "mosquito_burst";
    }
};

class FlyerPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<engine::Ref<AlienMosquito>> mosquitoes;

    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 48, 10);
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                auto& go = engine::GameObject::Create("mosquito");
                auto& m = go.AddComponent<AlienMosquito>();
                m.health = m.maxHealth = 1;
                m.SetXY(16.0f * 20, kFloor + 80.0f);
                m.SetPosition();
                go.AddComponent<PathAgent>();
                go.AddComponent<AlienMosquitoAI>();
                RegisterDeterministic(go);
                mosquitoes.push_back(engine::Ref<AlienMosquito>(&m));
                return 0;
            });
        peers.Step(2);
    }
};

TEST_F(FlyerPeers, AlertedByTheHostItDivesAndBurstsOnceOnEveryPeer) {
    std::vector<std::unique_ptr<BurstCount>> heard;
    std::vector<Wystrel*> heroes;
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.On(i, [&] {
            heard.push_back(std::make_unique<BurstCount>());
            EffectFeedback::Install(heard.back().get());
            heroes.push_back(&PeerHero(kHost, 16.0f * 12));
            return 0;
        });
    peers.Step(2);
    HurtableOnEveryPeer(peers, heroes);
    peers.On(0, [&] {
        mosquitoes[0]->enemyAI->FullyAlert(heroes[0]->x, heroes[0]->y, 0);
        return 0;
    });
    std::vector<int> goneAt(kPeers, -1);
    for (int f = 0; f < 900; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            if (!mosquitoes[i] && goneAt[i] < 0) goneAt[i] = f;
    }
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_GE(goneAt[i], 0) << "it dived and burst here too";
        EXPECT_EQ(heard[i]->count, 1) << "once";
        EXPECT_LE(std::abs(goneAt[i] - goneAt[0]), 12) << "at about the same moment";
        peers.On(i, [&] {
            EffectFeedback::Install(nullptr);
            return 0;
        });
    }
}

TEST_F(FlyerPeers, TheOwnersForcedFlightReachesEveryPeer) {
    peers.On(0, [&] {
        mosquitoes[0]->SendFlyDownwards(1.25f);
        mosquitoes[0]->SendFlyInDirection(0.5f, {-90.0f, 20.0f, 0.0f});
        return 0;
    });
    peers.Step(3);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        ASSERT_TRUE(mosquitoes[i]);
        EXPECT_GT(mosquitoes[i]->forcedFlyingDownwardsTime, 1.0f);
        EXPECT_LE(mosquitoes[i]->forcedFlyingDownwardsTime, 1.25f);
        EXPECT_FLOAT_EQ(mosquitoes[i]->forcedFlyingVelocity.x, -90.0f);
        EXPECT_FLOAT_EQ(mosquitoes[i]->forcedFlyingInDirectionTime, 0.5f)
            << "waits behind the downward flight";
        EXPECT_TRUE(mosquitoes[i]->flying);
    }
}

// A joiner does not own the host's mosquito: its calls are refused where
// they land, and its own send does nothing.
TEST_F(FlyerPeers, AJoinerCannotForceTheHostsMosquitoToFly) {
    peers.On(1, [&] {
        AlienMosquito& m = *mosquitoes[1];
        Networking::RPC(PID::TargetOthers(), RpcSignature(m, "FlyLeft"), true, 3.0f);
        Networking::RPC(PID::TargetOthers(), RpcSignature(m, "FlyRight"), true, 3.0f);
        Networking::RPC(PID::TargetOthers(), RpcSignature(m, "FlyInstant"), true, 3.0f);
        Networking::RPC(PID::TargetOthers(), RpcSignature(m, "FlyDownwards"), true, 3.0f);
        Networking::RPC(PID::TargetOthers(), RpcSignature(m, "FlyInDirection"), true, 3.0f,
                        engine::Vector3{500.0f, 0.0f, 0.0f});
        m.SendFlyLeft(3.0f);
        return 0;
    });
    peers.Step(3);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        ASSERT_TRUE(mosquitoes[i]);
        EXPECT_FLOAT_EQ(mosquitoes[i]->forcedFlyingLeftTime, 0.0f);
        EXPECT_FLOAT_EQ(mosquitoes[i]->forcedFlyingRightTime, 0.0f);
        EXPECT_FLOAT_EQ(mosquitoes[i]->forcedFlyingDownwardsTime, 0.0f);
        EXPECT_FLOAT_EQ(mosquitoes[i]->forcedFlyingInDirectionTime, 0.0f);
        EXPECT_LT(mosquitoes[i]->forcedFlyingTime, 1.0f) << "only its start's own second";
    }
}

}  // namespace
