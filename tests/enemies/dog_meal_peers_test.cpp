// A dog that has eaten its fill on three loopback peers, the host owning it:
// the dog changes (the dog turns mega, the hell dog starts spitting eggs) on
// one frame on every peer, its owner too, a tenth of a second after the
// owner's bite. The word is the owner's alone, its moment must be a number,
// one far ahead is held a second at most, and one change waits per dog.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "enemies/hell/hell_dog.hpp"
#include "enemies/mook_dog.hpp"
#include "enemies/mook_trooper.hpp"
#include "enemy_fixture.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"

namespace {
using namespace enemy_test;

constexpr std::size_t kPeers = 3;

class DogMealPeers : public ::testing::Test {
  protected:
    PeerGroup peers;

    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 48, 10);
        // The dog eats on a queue of its own.
        PolymorphicAI::thinkingEnabled = false;
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }

    // The host's dog of kind D in column 10 on every peer, with one health.
    template <class D>
    std::vector<engine::Ref<D>> Dogs() {
        std::vector<engine::Ref<D>> out;
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                auto& go = engine::GameObject::Create("dog");
                auto& d = go.AddComponent<D>();
                d.health = d.maxHealth = 1;
                d.SetXY(160.0f, kFloor);
                d.SetPosition();
                go.AddComponent<PathAgent>();
                if constexpr (std::is_same_v<D, HellDog>)
                    go.AddComponent<HellDogAI>();
                else
                    go.AddComponent<DogAI>();
                RegisterDeterministic(go);
                out.push_back(engine::Ref<D>(&d));
                return 0;
            });
        peers.Step(2);
        return out;
    }
    // A corpse under the dog on every peer, and the host's dog set to eat it.
    template <class D>
    void EatACorpse(const std::vector<engine::Ref<D>>& dogs) {
        CorpsesUnder(peers, dogs);
        peers.On(0, [&] {
            dogs[0]->enemyAI->ClearActionQueue(false);
            dogs[0]->enemyAI->AddAction(EnemyActionType::UseSpecial, 60.0f);
            return 0;
        });
    }
    // Peer `from` tells the others that the host's dog has eaten its fill,
    // changing at `at`.
    template <class D>
    void Tell(const std::vector<engine::Ref<D>>& dogs, std::size_t from, double at) {
        peers.On(from, [&] {
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature(*dogs[from], "TransformIntoMegaDogRPC"), true, at);
            return 0;
        });
    }
    double HostNow() {
        return peers.On(0, [] { return static_cast<double>(Connect::Timef()); });
    }
};

// Frames counted from the first step after the meal began.
TEST_F(DogMealPeers, TheHostsDogTurnsMegaOnOneFrameOnEveryPeerATenthAfterItsBite) {
    auto dogs = Dogs<MookDog>();
    EatACorpse(dogs);
    int fullOn = -1;
    std::vector<int> megaOn(kPeers, -1);
    for (int f = 0; f < 900 && megaOn[1] < 0; ++f) {
        peers.Step(1);
        if (fullOn < 0 && dogs[0]->corpseEatingCount == 16) fullOn = f;
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                if (megaOn[i] < 0 && dogs[i]->health == 15) megaOn[i] = f;
                return 0;
            });
    }
    ASSERT_GE(fullOn, 0) << "the host's dog ate its fill";
    ASSERT_GE(megaOn[0], 0);
    // The decision delay, 0.1 s: six frames, give or take the half frame.
    EXPECT_GE(megaOn[0], fullOn + 5);
    EXPECT_LE(megaOn[0], fullOn + 7);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(megaOn[i], megaOn[0]);
        peers.On(i, [&] {
            EXPECT_TRUE(dogs[i]->isMegaDog);
            EXPECT_EQ(dogs[i]->maxHealth, 15);
            EXPECT_EQ(dogs[i]->spritePixelWidth, 48.0f);
            return 0;
        });
    }
}

TEST_F(DogMealPeers, TheHostsHellDogStartsSpittingOnOneFrameOnEveryPeer) {
    auto dogs = Dogs<HellDog>();
    EatACorpse(dogs);
    std::vector<int> spitOn(kPeers, -1);
    for (int f = 0; f < 900 && spitOn[1] < 0; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                if (spitOn[i] < 0 && dogs[i]->spittingBabies) spitOn[i] = f;
                return 0;
            });
    }
    ASSERT_GE(spitOn[0], 0) << "the host's dog ate its fill";
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(spitOn[i], spitOn[0]);
        EXPECT_EQ(peers.On(i, [&] { return dogs[i]->babiesToMake; }), 2) << "one change";
    }
}

// A joiner's word for the host's dog changes it nowhere; the host's own word
// with a moment that is not a number neither.
TEST_F(DogMealPeers, TheChangeIsTakenOnlyFromTheDogsOwnerAndWithAMomentThatIsANumber) {
    auto dogs = Dogs<MookDog>();
    Tell(dogs, 1, HostNow());
    Tell(dogs, 0, std::numeric_limits<double>::quiet_NaN());
    Tell(dogs, 0, std::numeric_limits<double>::infinity());
    peers.Step(30);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_FALSE(peers.On(i, [&] { return dogs[i]->isMegaDog; }));
        EXPECT_EQ(peers.On(i, [&] { return dogs[i]->health; }), 1);
    }
    // The owner's word still comes through after them.
    Tell(dogs, 0, HostNow() + 0.1);
    peers.Step(15);
    for (std::size_t i : {1u, 2u})
        EXPECT_TRUE(peers.On(i, [&] { return dogs[i]->isMegaDog; })) << i;
}

// A moment a minute ahead is held a second; a second word while one waits is
// dropped (the hell dog's second change would make it spit one egg next time,
// not two).
TEST_F(DogMealPeers, AFarMomentIsHeldASecondAtMostAndOneChangeWaitsPerDog) {
    auto mega = Dogs<MookDog>();
    auto hell = Dogs<HellDog>();
    Tell(mega, 0, HostNow() + 60.0);
    Tell(hell, 0, HostNow() + 0.1);
    Tell(hell, 0, HostNow() + 0.15);
    peers.Step(40);
    for (std::size_t i : {1u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_FALSE(peers.On(i, [&] { return mega[i]->isMegaDog; })) << "not yet";
        EXPECT_TRUE(peers.On(i, [&] { return hell[i]->spittingBabies; }));
        EXPECT_EQ(peers.On(i, [&] { return hell[i]->babiesToMake; }), 2) << "one change";
    }
    peers.Step(35);
    for (std::size_t i : {1u, 2u})
        EXPECT_TRUE(peers.On(i, [&] { return mega[i]->isMegaDog; })) << "held a second, " << i;
}

}  // namespace
