// A joiner's hero launching a buried rocket on three loopback peers: the
// hero's peer decides the launch, and every peer, that one too, breaks the
// block on one frame, after the decision delay on the level's clock. A word
// with a moment that is not a number launches nothing; one launch waits per
// block.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "peer_group.hpp"
#include "terrain/buried_rocket.hpp"
#include "units/character_controller.hpp"

namespace {

const std::vector<std::string> kLevel = {
    std::string(20, '.'), std::string(20, '.'), std::string(20, '.'),
    std::string(20, '#'), std::string(20, 'T'),
};
constexpr int kCollumn = 6, kRow = 1;
constexpr std::size_t kPeers = 3, kPilotPeer = 1;

BlockBuriedRemoteRocket* Buried() {
    return dynamic_cast<BlockBuriedRemoteRocket*>(Map::GetBlock(kCollumn, kRow));
}

class BuriedRocketWordPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<TestMarvadiAnim*> hero;

    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8})
            peers.Add(id, [](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                Networking::SetSeed(4458);
                auto data = level_test::Draw(kLevel);
                (*data->foregroundBlocks)(kCollumn, kRow) = TerrainType::BuriedRocket;
                LevelSelectionController::LoadFromMapData(data);
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < kPeers; ++i) peers.Handshake(i);
        peers.Step(10);
        // Peer 7's hero stands on the rocket, in play two seconds.
        const float x = peers.On(0, [] { return Map::GetCenterPosition(kCollumn, kRow + 1).x; });
        hero =
            peers.CharacterOnEach<TestMarvadiAnim>("hero", x, 40.0f, PID(std::uint8_t{7}), 1, true);
        peers.Step(120);
    }
    bool Broken(std::size_t i) {
        return peers.On(i, [] { return Buried() != nullptr && Buried()->destroyed; });
    }
    void Tell(std::size_t from, double at) {
        peers.On(from, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*Buried(), "LaunchRPC"), true,
                            static_cast<Unit*>(hero[from]), at);
            return 0;
        });
    }
    double LevelNow() {
        return peers.On(0, [] { return static_cast<double>(PingController::HostTime()); });
    }
};

// Frames counted from the press, which every peer's copy of the hero makes
// (only his own peer's counts).
TEST_F(BuriedRocketWordPeers, ThePressBreaksTheBlockOnOneFrameOnEveryPeer) {
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.On(i, [&] { return hero[i]->PressHighFiveMelee(false), 0; });
    std::vector<int> brokenOn(kPeers, -1);
    for (int f = 1; f <= 60; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            if (brokenOn[i] < 0 && Broken(i)) brokenOn[i] = f;
    }
    ASSERT_GE(brokenOn[kPilotPeer], 0) << "his peer launched it";
    // The decision delay at least (six frames, give or take the half frame);
    // the hero's first words wait half a second.
    EXPECT_GE(brokenOn[kPilotPeer], 5);
    EXPECT_LE(brokenOn[kPilotPeer], 33);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(brokenOn[i], brokenOn[kPilotPeer]);
    }
}

// The pilot's peer sends moments that are no numbers: nothing breaks. A word a
// minute ahead is held a second, and a second word while it waits is refused.
TEST_F(BuriedRocketWordPeers, AMomentThatIsNoNumberLaunchesNothingAndOneLaunchWaitsPerBlock) {
    Tell(kPilotPeer, std::numeric_limits<double>::quiet_NaN());
    Tell(kPilotPeer, std::numeric_limits<double>::infinity());
    peers.Step(30);
    for (std::size_t i : {0u, 2u}) EXPECT_FALSE(Broken(i)) << "peer " << i;
    Tell(kPilotPeer, LevelNow() + 60.0);
    Tell(kPilotPeer, LevelNow() + 0.1);
    peers.Step(40);
    for (std::size_t i : {0u, 2u}) EXPECT_FALSE(Broken(i)) << "one waits, peer " << i;
    peers.Step(35);
    for (std::size_t i : {0u, 2u}) EXPECT_TRUE(Broken(i)) << "held a second, peer " << i;
}

}  // namespace
