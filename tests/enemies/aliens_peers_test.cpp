// The aliens' calls on three loopback peers (the host owning the aliens): a
// joiner cannot pin the host's hugger to a face, cannot make the host's
// xenomorph grow out of a chest, and cannot forge the chest burst's release
// (which sets a burning newborn alight); the same calls from the host reach
// every peer (the release's burn is the host's own hit).

#include <gtest/gtest.h>

#include <vector>

#include "ai/facehugger_ai.hpp"
#include "ai/xenomorph_ai.hpp"
#include "enemies/aliens/alien_xenomorph.hpp"
#include "enemy_fixture.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "units/face_hugger.hpp"

namespace {
using namespace enemy_test;

constexpr std::size_t kPeers = 3;

class AlienPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<Wystrel*> heroes;

    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 48, 10);
        PolymorphicAI::thinkingEnabled = false;
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }

    template <class U, class B>
    std::vector<U*> Everywhere(int c) {
        std::vector<U*> out;
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                auto& go = engine::GameObject::Create("alien");
                auto& u = go.AddComponent<U>();
                u.health = u.maxHealth = 5;
                u.SetXY(16.0f * c, kFloor);
                u.SetPosition();
                go.AddComponent<PathAgent>();
                go.AddComponent<B>();
                RegisterDeterministic(go);
                out.push_back(&u);
                return 0;
            });
        return out;
    }
    void HeroesAt(int c) {
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                heroes.push_back(&PeerHero(PID(std::uint8_t{6}), 16.0f * c));
                return 0;
            });
    }
    // Sends `call` on peer `from`'s copy of object `copies` to the others.
    template <class U, class... A>
    void SendFrom(std::size_t from, const std::vector<U*>& copies, const char* call, A... args) {
        peers.On(from, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*copies[from], call), true, args...);
            return 0;
        });
        peers.Step(3);
    }
};

TEST_F(AlienPeers, OnlyTheHuggersOwnerSaysItHasCaughtAFace) {
    auto huggers = Everywhere<AlienFaceHugger, FacehuggerAI>(20);
    peers.Step(2);
    SendFrom(1, huggers, "ConnectToFaceRPC");
    for (std::size_t i : {0u, 2u})
        EXPECT_FALSE(peers.On(i, [&] { return huggers[i]->connectedToFace; })) << i;
    SendFrom(0, huggers, "ConnectToFaceRPC");
    for (std::size_t i : {1u, 2u})
        EXPECT_TRUE(peers.On(i, [&] { return huggers[i]->connectedToFace; })) << i;
}

TEST_F(AlienPeers, OnlyTheOwnerMakesAXenomorphGrowOutOfAChest) {
    auto xenos = Everywhere<AlienXenomorph, XenomorphAI>(20);
    peers.Step(2);
    // The growth starts a tenth of a second after the owner sent it: the test
    // waits past that.
    SendFrom(2, xenos, "GrowFromChestBurster");
    peers.Step(9);
    for (std::size_t i : {0u, 1u}) {
        EXPECT_EQ(peers.On(i, [&] { return xenos[i]->growingFrames; }), 0) << i;
        EXPECT_FALSE(peers.On(i, [&] { return xenos[i]->GrowthWaits(); })) << i;
    }
    SendFrom(0, xenos, "GrowFromChestBurster");
    peers.Step(6);
    for (std::size_t i : {1u, 2u})
        EXPECT_GT(peers.On(i, [&] { return xenos[i]->growingFrames; }), 0) << i;
}

// The release of a burning newborn sets it alight: a joiner's forged release
// burns nothing, the host's burns it on every peer.
TEST_F(AlienPeers, AForgedChestBurstReleaseIsRefused) {
    auto xenos = Everywhere<AlienXenomorph, XenomorphAI>(30);
    HeroesAt(10);
    peers.Step(2);
    // The host sends it to all, as its chest burst does; a hostile joiner to
    // the others only.
    auto release = [&](std::size_t from) {
        peers.On(from, [&] {
            Networking::RPC(from == 0 ? PID::TargetAll() : PID::TargetOthers(),
                            RpcSignature(*heroes[from], "ReleaseAlien"), true,
                            static_cast<TestMarvadiAnim*>(xenos[from]), 0.0f, 0.0f, true, -1);
            return 0;
        });
        // Past the decision delay a hit on the alien waits on every peer.
        peers.Step(12);
    };
    release(1);
    for (std::size_t i : {0u, 2u})
        EXPECT_FLOAT_EQ(peers.On(i, [&] { return xenos[i]->burnTime; }), 0.0f) << i;

    // The burn is the host's to decide (its hero's hit): the forged call
    // would have burnt the host's copy, the host's own does.
    release(0);
    EXPECT_GT(peers.On(0, [&] { return xenos[0]->burnTime; }), 0.0f);
}

// The drop from the ceiling is the owner's to decide: a joiner's forged drop
// lets go of no copy, the host's lets go of every one (a tenth of a second
// after it was sent, so the test waits past that).
TEST_F(AlienPeers, OnlyTheHuggersOwnerDropsItFromTheCeiling) {
    auto huggers = Everywhere<AlienFaceHugger, FacehuggerAI>(20);
    peers.Step(2);
    std::vector<FacehuggerAI*> brains;
    for (std::size_t i = 0; i < kPeers; ++i)
        brains.push_back(dynamic_cast<FacehuggerAI*>(huggers[i]->enemyAI.get()));
    ASSERT_NE(brains[0], nullptr);
    auto drops = [&](std::size_t i) {
        return peers.On(i, [&] { return brains[i]->dropsStarted; });
    };
    SendFrom(1, brains, "StartDropRPC");
    peers.Step(12);
    for (std::size_t i : {0u, 2u}) EXPECT_EQ(drops(i), 0) << i;
    SendFrom(0, brains, "StartDropRPC");
    peers.Step(12);
    for (std::size_t i : {1u, 2u}) EXPECT_EQ(drops(i), 1) << i;
}

}  // namespace

// The owner's brain sends an alerted hugger's copies a path towards the hero:
// the copies follow it. Only the owner, which saw the hero, may drop a path as
// leading to where he no longer is.
TEST_F(AlienPeers, AHuggersCopiesFollowThePathItsOwnerSends) {
    auto huggers = Everywhere<AlienFaceHugger, FacehuggerAI>(20);
    HeroesAt(30);
    peers.Step(2);
    std::vector<float> start;
    for (std::size_t i = 0; i < kPeers; ++i)
        start.push_back(peers.On(i, [&] { return huggers[i]->x; }));
    peers.On(0, [&] {
        const int row = huggers[0]->row;
        std::vector<ActionObject> queue{
            ActionObject(EnemyActionType::FollowPath, GridPoint(26, row), 0.0f)};
        Networking::RPC(PID::TargetOthers(), RpcSignature(*huggers[0]->enemyAI, "Sync"), true,
                        queue, MentalState::Alerted, huggers[0]->x, huggers[0]->y, 0,
                        static_cast<int>(ActionState::Idle));
        return 0;
    });
    peers.Step(30);
    for (std::size_t i : {1u, 2u})
        EXPECT_GT(peers.On(i, [&] { return huggers[i]->x; }), start[i] + 16.0f) << i;
}

// The owner's hugger chooses a leap where it stands; its copies, which the
// choice reaches a frame or two later or sooner in a walk, stand a step off
// (3 px, a frame of the hugger's walk). Each leaps from the owner's place and
// lands where the owner's lands.
TEST_F(AlienPeers, AHuggersCopiesLeapFromWhereItsOwnerChoseTheLeap) {
    auto huggers = Everywhere<AlienFaceHugger, FacehuggerAI>(20);
    peers.Step(2);
    const float off[kPeers] = {0.0f, 3.0f, -3.0f};
    for (std::size_t i : {1u, 2u})
        peers.On(i, [&] {
            huggers[i]->SetXY(huggers[i]->x + off[i], huggers[i]->y);
            huggers[i]->SetPosition();
            return 0;
        });
    peers.On(0, [&] {
        PolymorphicAI& brain = *huggers[0]->enemyAI;
        brain.AddAction(EnemyActionType::FacePoint, GridPoint(25, huggers[0]->row),
                        QueueMode::Clear);
        brain.AddAction(EnemyActionType::UseSpecial, 0.05f);
        brain.AddAction(EnemyActionType::Wait, 1.5f);
        return 0;
    });
    peers.Step(120);
    const float landed = peers.On(0, [&] { return huggers[0]->x; });
    ASSERT_GT(landed, 16.0f * 20 + 32.0f) << "the owner's hugger leapt";
    for (std::size_t i : {1u, 2u}) {
        EXPECT_TRUE(peers.On(i, [&] { return huggers[i]->IsOnGround(); })) << i;
        EXPECT_FLOAT_EQ(peers.On(i, [&] { return huggers[i]->x; }), landed) << i;
    }
}
