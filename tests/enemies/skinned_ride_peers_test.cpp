// A skinned mook of the host's, face to face with a joiner's hero on three
// loopback peers: the hero's peer decides the ride, and every peer, that one
// too, puts him on the hero's back on one frame, after the decision delay. A
// word naming a hero its sender does not own, or with a moment that is not a
// number, starts no ride; one ride waits per mook.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "enemies/hell/skinned_mook.hpp"
#include "enemy_fixture.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"

namespace {
using namespace enemy_test;

constexpr std::size_t kPeers = 3;
constexpr std::size_t kRider = 1;  // peer 7, whose hero it is

class SkinnedRidePeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<engine::Ref<SkinnedMook>> mooks;
    std::vector<Wystrel*> heroes;

    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 48, 10);
        PolymorphicAI::thinkingEnabled = false;
        // The mook faces right at column 20; the joiner's hero stands 4 ahead
        // of him, facing him only once the test turns it.
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                auto& go = engine::GameObject::Create("skinned");
                auto& m = go.AddComponent<SkinnedMook>();
                m.SetXY(320.0f, kFloor);
                m.SetPosition();
                go.AddComponent<PathAgent>();
                RegisterDeterministic(go);
                mooks.emplace_back(&m);
                heroes.push_back(&PeerHero(PID(std::uint8_t{7}), 324.0f));
                return 0;
            });
        peers.Step(2);
        // The drawn level is not hell, where he would lie as a corpse.
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                mooks[i]->health = 3;
                mooks[i]->SetActionState(ActionState::Idle);
                return 0;
            });
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }

    void TurnTheHeroToHim() {
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                const engine::Vector3 s = heroes[i]->transform().localScale();
                heroes[i]->transform().SetLocalScale({-1.0f, s.y, s.z});
                return 0;
            });
    }
    bool Rides(std::size_t i) {
        return peers.On(i, [&] { return mooks[i]->onBackOf.get() != nullptr; });
    }
    // Peer `from` tells the others that the mook rides the joiner's hero at `at`.
    void Tell(std::size_t from, double at) {
        peers.On(from, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*mooks[from], "JumpOnBack"), true,
                            static_cast<engine::Object*>(heroes[from]), at);
            return 0;
        });
    }
    double Now(std::size_t i) {
        return peers.On(i, [] { return static_cast<double>(Connect::Timef()); });
    }
};

// Frames counted from the first step with the two face to face.
TEST_F(SkinnedRidePeers, TheRideStartsOnOneFrameOnEveryPeerAfterTheHerosPeerDecided) {
    TurnTheHeroToHim();
    std::vector<int> rideOn(kPeers, -1);
    for (int f = 1; f <= 60; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            if (rideOn[i] < 0 && Rides(i)) rideOn[i] = f;
    }
    ASSERT_GE(rideOn[kRider], 0) << "the hero's peer decided the ride";
    // The decision delay at least (six frames, give or take the half frame);
    // a hero's first second of words waits half a second.
    EXPECT_GE(rideOn[kRider], 6);
    EXPECT_LE(rideOn[kRider], 33);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(rideOn[i], rideOn[kRider]);
        peers.On(i, [&] {
            EXPECT_EQ(mooks[i]->playerNum(), 5) << "he rides with the heroes' side";
            Unit* rider = heroes[i]->skinnedMookOnMyBack.get();
            EXPECT_NE(rider, nullptr) << "the hero carries him";
            if (rider != nullptr)
                EXPECT_EQ(Registry::GetNID(*rider).ToString(),
                          Registry::GetNID(*mooks[i]).ToString());
            return 0;
        });
    }
}

// The host names the joiner's hero; the joiner sends moments that are no
// numbers: no ride anywhere. The joiner's word then comes through, and a
// second word while it waits is refused.
TEST_F(SkinnedRidePeers, ARideIsTakenOnlyFromTheHerosPeerWithAMomentThatIsANumber) {
    Tell(0, Now(0) + 0.1);
    Tell(kRider, std::numeric_limits<double>::quiet_NaN());
    Tell(kRider, std::numeric_limits<double>::infinity());
    peers.Step(30);
    for (std::size_t i = 0; i < kPeers; ++i) EXPECT_FALSE(Rides(i)) << "peer " << i;
    Tell(kRider, Now(0) + 60.0);
    Tell(kRider, Now(0) + 0.1);
    peers.Step(40);
    for (std::size_t i : {0u, 2u}) EXPECT_FALSE(Rides(i)) << "one waits, peer " << i;
    peers.Step(35);
    for (std::size_t i : {0u, 2u}) EXPECT_TRUE(Rides(i)) << "held a second, peer " << i;
}

}  // namespace
