// Villagers on three peers: only the peer that plays a player arms a villager
// for it, and an armed villager dies once on every peer, leaving its player's
// minions.

#include <gtest/gtest.h>

#include <vector>

#include "ai/civilian_ai.hpp"
#include "ai/follower_minion.hpp"
#include "enemies/field/animal.hpp"
#include "enemies/field/citizen.hpp"
#include "enemies/field/villager.hpp"
#include "enemy_fixture.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"

namespace {
using namespace enemy_test;

constexpr std::size_t kHostPeer = 0, kJoiner = 1, kThird = 2;

class VillagerPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<Villager*> villagers;
    std::vector<Wystrel*> heroes;  // player 0's hero, the joiner's, on every peer
    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 60, 12);
        OnEvery([&](std::size_t) {
            auto& go = engine::GameObject::Create("villager");
            auto& v = go.AddComponent<Villager>();
            v.health = v.maxHealth = 1;
            v.SetXY(320.0f, kFloor);
            v.SetPosition();
            go.AddComponent<PathAgent>();
            go.AddComponent<VillagerAI>();
            go.AddComponent<FollowerMinion>();
            RegisterDeterministic(go);
            villagers.push_back(&v);
            heroes.push_back(&PeerHero(PID(7), 300.0f));
        });
        peers.Step(2);
    }
    // A citizen of one hit point at 400 on the current peer, under the same
    // id on every peer that makes it in turn.
    static Citizen& MakeCitizen(bool hostileOnGunfire) {
        auto& c = engine::GameObject::Create("citizen");
        auto& citizen = c.AddComponent<Citizen>();
        citizen.health = citizen.maxHealth = 1;
        citizen.becomeTerroristOnGunfire = hostileOnGunfire;
        citizen.SetXY(400.0f, kFloor);
        citizen.SetPosition();
        c.AddComponent<PathAgent>();
        c.AddComponent<CitizenAI>();
        RegisterDeterministic(c);
        return citizen;
    }
    template <class F>
    void OnEvery(F&& f) {
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [&] {
                f(i);
                return 0;
            });
    }
    void ArmFrom(std::size_t from, int playerNum) {
        peers.On(from, [&] {
            Networking::RPC(PID::TargetAll(), RpcSignature(*villagers[from], "ArmVillagerRPC"),
                            false, playerNum);
            return 0;
        });
        peers.Step(6);
    }
    std::vector<int> Sides() {
        std::vector<int> out;
        for (std::size_t i = 0; i < 3; ++i)
            out.push_back(peers.On(i, [&] { return villagers[i]->playerNum(); }));
        return out;
    }
};

// A forger can arm only its own copy; the honest peers refuse it.
TEST_F(VillagerPeers, AForgedArmingForAnotherPeersPlayerIsRefused) {
    ArmFrom(kThird, 0);
    EXPECT_EQ(Sides()[kHostPeer], 5) << "the third peer does not play player 0";
    EXPECT_EQ(Sides()[kJoiner], 5);
    ArmFrom(kHostPeer, 0);
    EXPECT_EQ(Sides()[kJoiner], 5) << "nor does the host";
    ArmFrom(kJoiner, 0);
    EXPECT_EQ(Sides(), (std::vector<int>{0, 0, 0}));
}

TEST_F(VillagerPeers, AnArmedVillagerDiesOnceOnEveryPeerAndLeavesItsPlayer) {
    ArmFrom(kJoiner, 0);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(peers.On(i, [&] { return HeroController::GetPlayer(0)->minions.size(); }), 1u)
            << i;
    OnEvery([&](std::size_t i) {
        villagers[i]->Damage(5, DamageType::Bullet, 0, 0, 1, nullptr, 0, 0);
        villagers[i]->Damage(5, DamageType::Bullet, 0, 0, 1, nullptr, 0, 0);
    });
    peers.Step(4);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(peers.On(i, [&] { return villagers[i]->hasDied; }));
        EXPECT_EQ(peers.On(i, [&] { return villagers[i]->playerNum(); }), 5);
        EXPECT_EQ(peers.On(i, [&] { return HeroController::GetPlayer(0)->minions.size(); }), 0u);
    }
}

// A citizen and a rotten cow shot dead on every peer die once each: the cow
// bursts once on every peer a second later and is gone everywhere.
TEST_F(VillagerPeers, ACitizenAndARottenCowDieOnceOnEveryPeer) {
    std::vector<Citizen*> citizens;
    std::vector<engine::Ref<Animal>> cows;
    OnEvery([&](std::size_t) {
        citizens.push_back(&MakeCitizen(false));
        auto& a = engine::GameObject::Create("cow");
        auto& cow = a.AddComponent<Animal>();
        cow.health = cow.maxHealth = 2;
        cow.isRotten = true;
        cow.SetXY(600.0f, kFloor);
        cow.SetPosition();
        a.AddComponent<PathAgent>();
        a.AddComponent<AnimalAI>();
        RegisterDeterministic(a);
        cows.emplace_back(&cow);
    });
    peers.Step(2);
    OnEvery([&](std::size_t i) {
        citizens[i]->Damage(5, DamageType::Bullet, 0, 0, 1, nullptr, 0, 0);
        cows[i]->Damage(5, DamageType::Bullet, 0, 0, 1, nullptr, 0, 0);
    });
    peers.Step(4);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(peers.On(i, [&] { return citizens[i]->hasDied; }));
        EXPECT_EQ(peers.On(i, [&] { return citizens[i]->playerNum(); }), 5);
        EXPECT_TRUE(peers.On(i, [&] { return cows[i] && !cows[i]->hasBurst; }));
    }
    peers.Step(70);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(peers.On(i, [&] { return !cows[i] || cows[i]->hasBurst; })) << i;
}

// A citizen that turns hostile at gunfire hears a shot on the joiner first,
// on the third peer three frames later and on the host, its owner, seven
// frames later: only the host's hearing counts, and every copy takes the
// soldiers' side on one frame, a tenth of a second (six frames) after the
// host heard. Each copy turned as it heard, seven frames apart. A joiner's
// word that the host's citizen turned is refused.
TEST_F(VillagerPeers, ACitizenTurnsHostileAtGunfireOnOneFrameOnEveryPeer) {
    std::vector<Citizen*> citizens;
    OnEvery([&](std::size_t) { citizens.push_back(&MakeCitizen(true)); });
    peers.Step(2);
    const int neutral = peers.On(0, [&] { return citizens[0]->playerNum(); });
    peers.On(kJoiner, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*citizens[kJoiner], "TurnHostileRPC"),
                        true, double{Connect::Timef()});
        return 0;
    });
    peers.Step(30);
    for (std::size_t i : {kHostPeer, kThird})
        EXPECT_EQ(peers.On(i, [&] { return citizens[i]->playerNum(); }), neutral) << i;

    const int heardOnFrame[3] = {7, 0, 3};
    int turnedOn[3] = {-1, -1, -1};
    for (int f = 0; f < 60; ++f) {
        OnEvery([&](std::size_t i) {
            if (heardOnFrame[i] == f) citizens[i]->HearSound(380.0f, kFloor);
        });
        peers.Step();
        OnEvery([&](std::size_t i) {
            if (turnedOn[i] < 0 && citizens[i]->playerNum() == -1) turnedOn[i] = f;
        });
    }
    ASSERT_GE(turnedOn[0], 0) << "the citizen turned hostile";
    EXPECT_EQ(turnedOn[1], turnedOn[0]);
    EXPECT_EQ(turnedOn[2], turnedOn[0]);
    EXPECT_GE(turnedOn[0], heardOnFrame[0] + 5);
    EXPECT_LE(turnedOn[0], heardOnFrame[0] + 7);
}

}  // namespace
