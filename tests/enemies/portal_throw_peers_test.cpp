// A portal's throw on three loopback peers, the host owning the portal it
// opened: the raised soldier is hurled on one frame on every peer, the owner
// too, a tenth of a second after the owner decided it. The throw's word is
// taken only within a throw's speed and with a moment that is a number.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/random/run_seeds.hpp"
#include "enemies/hell/undead_trooper.hpp"
#include "enemies/hell/warlock_portal.hpp"
#include "enemy_fixture.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"

namespace {
using namespace enemy_test;

constexpr std::size_t kPeers = 3;

class PortalThrowPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<engine::Ref<WarlockPortal>> portals;

    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 48, 12);
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                InstantiationController::AddSpawnable(
                    {hell_templates::kUndeadTrooper, hell_templates::kUndeadTrooper});
                RunSeeds::Fix(5150);
                peers.engines[i]->RegisterTemplate(hell_templates::kUndeadTrooper,
                                                   [](engine::GameObject& go) {
                                                       auto& u = go.AddComponent<UndeadTrooper>();
                                                       u.health = u.maxHealth = 3;
                                                       go.AddComponent<PathAgent>();
                                                       go.AddComponent<UndeadTrooperAI>();
                                                   });
                return 0;
            });
        peers.OnEach<MapController>("Map");
        PolymorphicAI::thinkingEnabled = false;
        // The host opens a portal that raises its soldier on every peer.
        peers.On(0, [] {
            WarlockPortalController::SummonTrooperPortal(0, {16.0f * 30, 16.0f}, 0.0f);
            return 0;
        });
        EXPECT_TRUE(peers.StepUntilOnEvery(120, [] {
            for (WarlockPortal* p : engine::Engine::Current().FindObjectsOfType<WarlockPortal>())
                if (p->unit) return true;
            return false;
        }));
        portals = peers.Collect([] {
            for (WarlockPortal* p : engine::Engine::Current().FindObjectsOfType<WarlockPortal>())
                if (p->unit) return engine::Ref<WarlockPortal>(p);
            return engine::Ref<WarlockPortal>();
        });
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }

    bool Thrown(std::size_t i) {
        return peers.On(i, [&] {
            for (UndeadTrooper* u : engine::Engine::Current().FindObjectsOfType<UndeadTrooper>())
                if (u->frontSomersaulting) return true;
            return false;
        });
    }
};

TEST_F(PortalThrowPeers, TheSoldierIsThrownOnOneFrameOnEveryPeer) {
    ASSERT_TRUE(portals[0]);
    std::vector<int> thrownOn(kPeers, -1);
    for (int f = 0; f < 900 && thrownOn[1] < 0; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            if (thrownOn[i] < 0 && Thrown(i)) thrownOn[i] = f;
    }
    ASSERT_GE(thrownOn[0], 0) << "the host's portal threw its soldier";
    for (std::size_t i = 0; i < kPeers; ++i) EXPECT_EQ(thrownOn[i], thrownOn[0]) << "peer " << i;
}

// The owner's words out of bounds change nothing.
TEST_F(PortalThrowPeers, AThrowIsTakenOnlyWithinAThrowsSpeedAndWithAMomentThatIsANumber) {
    ASSERT_TRUE(portals[0]);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double now = peers.On(0, [] { return static_cast<double>(Connect::Timef()); });
    const struct {
        engine::Vector2 v;
        double at;
    } words[] = {
        {{0.0f, 300.0f}, nan}, {{0.0f, 5000.0f}, now}, {{static_cast<float>(nan), 0.0f}, now}};
    peers.On(0, [&] {
        for (const auto& w : words)
            Networking::RPC(PID::TargetOthers(), RpcSignature(*portals[0], "LaunchUnitRPC"), true,
                            w.v, w.at);
        return 0;
    });
    peers.Step(15);
    for (std::size_t i : {1u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        // A portal that threw is gone.
        EXPECT_TRUE(peers.On(i, [&] { return portals[i] && !portals[i]->haveLaunched; }));
        EXPECT_FALSE(Thrown(i));
    }
}

}  // namespace
