// A dog, a suicide soldier and a hero on four peers over the loopback network.
// The host owns the enemies: its brains decide, their queues reach the others,
// and every peer sees the dog alert and leap at the hero and the soldier run
// at him and blow up once; the host's dog that eats a corpse turns mega on
// every peer. A joiner can neither set a soldier off nor turn a dog mega.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ai/dog_ai.hpp"
#include "ai/suicide_ai.hpp"
#include "enemies/mook_dog.hpp"
#include "enemies/mook_suicide.hpp"
#include "enemies/mook_trooper.hpp"
#include "enemy_fixture.hpp"
#include "heroes/roster/base_weapon_heroes.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"

namespace {
using namespace enemy_test;

const PID kHost(std::uint8_t{6});
constexpr std::size_t kPeers = 4;

class DogAndSuicidePeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<engine::Ref<MookDog>> dogs;
    std::vector<engine::Ref<MookSuicide>> soldiers;
    std::vector<engine::Ref<SuicideAI>> suicideBrains;
    std::vector<Wystrel*> heroes;

    void SetUp() override { FightPeers(peers, {6, 7, 8, 9}, 48, 10); }
    // The dog in column `dogC` facing right, the soldier in `soldierC` facing
    // left and the hero (player 1, the host's) in `heroC`, on every peer.
    void Place(int dogC, int soldierC, int heroC) {
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                auto& dg = engine::GameObject::Create("dog");
                auto& d = dg.AddComponent<MookDog>();
                d.health = d.maxHealth = 1;
                d.SetXY(16.0f * dogC, kFloor);
                d.SetPosition();
                dg.AddComponent<PathAgent>();
                dg.AddComponent<DogAI>();
                RegisterDeterministic(dg);
                dogs.push_back(engine::Ref<MookDog>(&d));

                auto& sg = engine::GameObject::Create("suicide");
                sg.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
                auto& s = sg.AddComponent<MookSuicide>();
                s.health = s.maxHealth = 1;
                s.SetXY(16.0f * soldierC, kFloor);
                s.SetPosition();
                sg.AddComponent<PathAgent>();
                suicideBrains.push_back(engine::Ref<SuicideAI>(&sg.AddComponent<SuicideAI>()));
                RegisterDeterministic(sg);
                soldiers.push_back(engine::Ref<MookSuicide>(&s));

                auto& hg = engine::GameObject::Create("hero");
                hg.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
                auto& h = hg.AddComponent<Wystrel>();
                RegisterDeterministic(hg);
                h.SetOwner(kHost);
                h.SetUpHero(0, HeroType::Wystrel, false);
                ai_test::SeatHero(h, 0);
                h.SetXY(16.0f * heroC, kFloor);
                h.SetPosition();
                if (i == 0) h.player = std::make_shared<ScriptedUnitInput>();
                heroes.push_back(&h);
                return 0;
            });
        peers.Step(2);
        HurtableOnEveryPeer(peers, heroes);
    }
};

TEST_F(DogAndSuicidePeers, FourPeersSeeTheDogBiteAndTheSoldierBlowUpAlike) {
    Place(10, 30, 16);
    std::vector<bool> dogAlerted(kPeers, false), dogBit(kPeers, false), fuseLit(kPeers, false);
    std::vector<int> soldierGoneAt(kPeers, -1);
    for (int f = 0; f < 900; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                if (dogs[i] && dogs[i]->enemyAI && dogs[i]->enemyAI->IsAlerted() &&
                    dogs[i]->enemyAI->GetSeenPlayerNum() == 0)
                    dogAlerted[i] = true;
                if (dogs[i] && dogs[i]->fire) dogBit[i] = true;
                if (suicideBrains[i] && suicideBrains[i]->hasLitFuse) fuseLit[i] = true;
                if (!soldiers[i] && soldierGoneAt[i] < 0) soldierGoneAt[i] = f;
                return 0;
            });
    }
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_TRUE(dogAlerted[i]) << "the host's alert reached this peer";
        EXPECT_TRUE(dogBit[i]) << "the dog leapt and bit here too";
        EXPECT_GE(soldierGoneAt[i], 0) << "the soldier blew up";
        // Only the owner's brain lights the fuse and decides the blast.
        EXPECT_EQ(fuseLit[i], i == 0);
        // The others' blast waits, as the blast's hits do, for the host's clock
        // (a tenth of a second behind here).
        EXPECT_LE(std::abs(soldierGoneAt[i] - soldierGoneAt[0]), 8) << "blown up together";
    }
    EXPECT_LT(heroes[0]->health, 100) << "the hero was hurt on his owner's peer";
}

// The host's dog eats a corpse: its sixteenth bite turns it mega on every peer.
TEST_F(DogAndSuicidePeers, TheSixteenthBiteOfTheHostsDogTurnsItMegaEverywhere) {
    Place(10, 40, 30);
    CorpsesUnder(peers, dogs);
    peers.On(0, [&] {
        PolymorphicAI& brain = *dogs[0]->enemyAI;
        brain.SetMentalState(MentalState::Attracted);
        brain.ClearActionQueue(false);
        brain.AddAction(EnemyActionType::UseSpecial, 60.0f);  // eats, and the others see it
        return 0;
    });
    for (int f = 0; f < 600 && !dogs[0]->isMegaDog; ++f) peers.Step(1);
    ASSERT_TRUE(dogs[0]->isMegaDog);
    EXPECT_EQ(dogs[0]->corpseEatingCount, 16);
    peers.Step(2);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_TRUE(dogs[i]->isMegaDog);
        EXPECT_EQ(dogs[i]->health, 15);
    }
}

// The blast and the mega dog are the owner's (the host's) to send: a joiner's
// calls change nothing on the other peers.
TEST_F(DogAndSuicidePeers, AJoinerCannotSetOffASoldierOrTurnADogMega) {
    Place(4, 40, 24);
    peers.On(1, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*soldiers[1], "ExplodeRPC"), true,
                        soldiers[1]->x, soldiers[1]->y, -1, double{Connect::Timef()} + 0.1);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*dogs[1], "TransformIntoMegaDogRPC"),
                        true, double{Connect::Timef()});
        return 0;
    });
    peers.Step(3);
    for (std::size_t i : {0u, 2u, 3u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        ASSERT_TRUE(soldiers[i]);
        EXPECT_FALSE(soldiers[i]->exploded);
        EXPECT_FALSE(dogs[i]->isMegaDog);
    }
}

}  // namespace
