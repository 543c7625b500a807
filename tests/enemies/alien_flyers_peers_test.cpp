// The flyers on three peers over the loopback network: the host owns the
// level's mosquitoes; alerted by the host's brain, the mosquito dives and
// bursts once on every peer; a forced flight the host sends (a trigger
// dropping one in, a hive launching one) reaches every peer; a joiner's forged
// forced flights change nothing on the others. The host's lost soul, alerted,
// starts its dive on one frame and from one place on every peer, and a
// joiner's forged word that it dives changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ai/flying_alien_ai.hpp"
#include "enemies/aliens/alien_mosquito.hpp"
#include "enemies/hell/hell_lost_soul.hpp"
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

AlienMosquitoAI& Brain(HellLostSoul& soul) {
    return *soul.GetComponent<AlienMosquitoAI>();
}

// The host's lost soul 80 above the floor, a hero eight columns off.
class SoulPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<engine::Ref<HellLostSoul>> souls;
    std::vector<Wystrel*> heroes;

    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 48, 10);
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                auto& go = engine::GameObject::Create("soul");
                auto& s = go.AddComponent<HellLostSoul>();
                s.SetXY(16.0f * 20, kFloor + 80.0f);
                s.SetPosition();
                go.AddComponent<PathAgent>();
                go.AddComponent<LostSoulAI>();
                RegisterDeterministic(go);
                souls.push_back(engine::Ref<HellLostSoul>(&s));
                heroes.push_back(&PeerHero(kHost, 16.0f * 28));
                return 0;
            });
        peers.Step(2);
    }
};

// After 3 s of preparing (the soul rises meanwhile) it dives wherever its
// target is: on the host's word, at the same frame and place on every peer.
TEST_F(SoulPeers, TheHostsSoulStartsItsDiveOnOneFrameFromOnePlaceOnEveryPeer) {
    peers.On(0, [&] {
        souls[0]->enemyAI->FullyAlert(heroes[0]->x, heroes[0]->y, 0);
        return 0;
    });
    std::vector<int> diveAt(kPeers, -1);
    std::vector<engine::Vector3> from(kPeers);
    for (int f = 1; f <= 600; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            if (souls[i] && souls[i]->diving && diveAt[i] < 0) {
                diveAt[i] = f;
                from[i] = {souls[i]->x, souls[i]->y, 0.0f};
            }
    }
    ASSERT_GE(diveAt[0], 180) << "not before its 3 s of preparing";
    EXPECT_LE(diveAt[0], 180 + 12) << "a tenth of a second after the host chose, and a few frames";
    for (std::size_t i = 1; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(diveAt[i], diveAt[0]) << "on the host's frame";
        EXPECT_NEAR(from[i].x, from[0].x, 0.5f);
        EXPECT_NEAR(from[i].y, from[0].y, 0.5f);
    }
}

// A joiner does not own the host's soul: its word that the soul dives, at
// once and toward the far end, is refused on every peer.
TEST_F(SoulPeers, AJoinersForgedDiveIsRefused) {
    peers.On(1, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(Brain(*souls[1]), "StartDiveRPC"), true,
                        engine::Vector3{16.0f * 20, kFloor + 80.0f, 0.0f},
                        engine::Vector3{16.0f * 47, kFloor, 0.0f}, 0);
        return 0;
    });
    peers.Step(30);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        ASSERT_TRUE(souls[i]);
        EXPECT_FALSE(souls[i]->diving);
        EXPECT_FALSE(peers.On(i, [&] { return Brain(*souls[i]).DiveWaiting(); }));
    }
}

}  // namespace
