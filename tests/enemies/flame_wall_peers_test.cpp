// The demon big guy's flame wall on three loopback peers, the host owning him:
// each press of his trigger rolls one wall on one frame on every peer, his
// owner too, a tenth of a second after the press. The word's moment must be a
// number, and one wall waits per demon.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "enemies/enemy_templates.hpp"
#include "enemies/mook_hell_big_guy.hpp"
#include "enemy_fixture.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "projectiles/flame_wall_explosion.hpp"

namespace {
using namespace enemy_test;

constexpr std::size_t kPeers = 3;

class FlameWallPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<MookHellBigGuy*> demons;

    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 48, 10);
        demons = DemonOnEach(peers);
    }
    int Walls(std::size_t i) {
        return peers.On(i, [&] {
            return static_cast<int>(
                engine::Engine::Current().FindObjectsOfType<FlameWallExplosion>().size());
        });
    }
    // The walls each peer rolled over `frames` frames, told apart by their
    // handles (a wall may end before the next starts).
    std::vector<std::size_t> WallsRolled(int frames) {
        std::vector<std::set<std::pair<std::uint32_t, std::uint32_t>>> seen(kPeers);
        for (int f = 0; f < frames; ++f) {
            peers.Step(1);
            for (std::size_t i = 0; i < kPeers; ++i)
                peers.On(i, [&] {
                    for (auto* w :
                         engine::Engine::Current().FindObjectsOfType<FlameWallExplosion>())
                        seen[i].insert({w->slot(), w->generation()});
                    return 0;
                });
        }
        std::vector<std::size_t> out;
        for (const auto& s : seen) out.push_back(s.size());
        return out;
    }
    void Tell(double at) {
        peers.On(0, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*demons[0], "StartFiringRPC"), true,
                            at);
            return 0;
        });
    }
};

TEST_F(FlameWallPeers, APressRollsTheWallOnOneFrameOnEveryPeerATenthAfterIt) {
    // Every peer's copy presses on the same frame (its brain's orders wait
    // alike); only the owner's press is told.
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.On(i, [&] {
            demons[i]->StartFiring();
            return 0;
        });
    std::vector<int> rolledOn(kPeers, -1);
    for (int f = 0; f < 30; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            if (rolledOn[i] < 0 && Walls(i) > 0) rolledOn[i] = f;
    }
    // The decision delay, 0.1 s: six frames, give or take the half frame.
    EXPECT_GE(rolledOn[0], 4);
    EXPECT_LE(rolledOn[0], 6);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(rolledOn[i], rolledOn[0]);
        EXPECT_EQ(Walls(i), 1);
    }
}

TEST_F(FlameWallPeers, AMomentThatIsNoNumberRollsNothingAndOneWallWaitsPerDemon) {
    Tell(std::numeric_limits<double>::quiet_NaN());
    peers.Step(15);
    for (std::size_t i : {1u, 2u}) EXPECT_EQ(Walls(i), 0) << i;
    // His own wall's fire would blind him, and a blind demon rolls none.
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.On(i, [&] {
            demons[i]->Invulnerable = true;
            return 0;
        });
    const double now = peers.On(0, [] { return static_cast<double>(Connect::Timef()); });
    Tell(now + 0.1);
    Tell(now + 0.8);
    const std::vector<std::size_t> rolled = WallsRolled(70);
    for (std::size_t i : {1u, 2u}) EXPECT_EQ(rolled[i], 1u) << i;
}

}  // namespace
