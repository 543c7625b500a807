// The rolling boulder: it loses speed on each weak block it chews into, turns
// back off strong ones, crushes the soldier in its way, rebounds from a hard
// landing and breaks after six seconds of rolling; and across peers only the
// host's word starts it, once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "character_fixture.hpp"
#include "engine/console/console.hpp"
#include "feedback/effect_feedback.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "objects/rolling_boulder.hpp"
#include "peer_group.hpp"

namespace {
using namespace units_test;

// A boulder three cells across standing on the ground at column c.
RollingBoulder& MakeBoulder(engine::Engine& e, int c) {
    auto& go = e.CreateObject("boulder");
    go.transform().SetPosition(Map::GetCenterPosition(c, 1));
    auto& b = go.AddComponent<RollingBoulder>();
    b.SetUpThreeCellsAcross();
    return b;
}

class Boulders : public CharacterTest {
  protected:
    void SetUp() override { FlatLevel(60, 10); }
};

TEST_F(Boulders, EachWeakBlockCostsSpeedAndAStrongOneTurnsItBack) {
    struct Case {
        int health;
        float xI, step;
        float xIAfter;
        bool stepCut;
    };
    const Case cases[] = {
        {10, -200.0f, -6.0f, -180.0f, false},  // weak: 20
        {50, -200.0f, -6.0f, -160.0f, false},  // sturdier: 40
        {50, -40.0f, -6.0f, -20.0f, false},    // 40 would leave less than 5: 20
        {50, -25.0f, -6.0f, 0.0f, true},       // too slow: stops against it
        {200, -200.0f, -6.0f, 200.0f, true},   // strong: back at full speed
        {200, 200.0f, -6.0f, 200.0f, false},   // strong, moving away: nothing
    };
    RollingBoulder& b = MakeBoulder(engine_, 12);  // its left edge 4 units from the wall
    Frames(1);
    const float x = b.x;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "health " << c.health << ", xI " << c.xI);
        Block& wall = Put(engine_, 10, 1);
        wall.health = c.health;
        b.xI = c.xI;
        float step = c.step;
        b.CollideWithBlocks({x, b.y}, step);
        EXPECT_FLOAT_EQ(b.xI, c.xIAfter);
        if (c.stepCut) {
            // The boulder's edge comes to rest on the wall's face (x 168).
            EXPECT_NEAR(x + step - b.width / 2.0f, 168.0f, 0.01f);
        } else {
            EXPECT_FLOAT_EQ(step, c.step);
        }
        if (c.health > 15 && c.health <= 100 && !c.stepCut) EXPECT_EQ(wall.health, c.health - 15);
    }
}

TEST_F(Boulders, ARollingBoulderCrushesTheSoldierInItsWayAndBreaksAfterSixSeconds) {
    RollingBoulder& b = MakeBoulder(engine_, 40);
    Character soldier;
    {
        auto& go = engine_.CreateObject("soldier");
        go.transform().SetPosition({480.0f, kFloor, 0.0f});
        soldier.unit = &go.AddComponent<TestMarvadiAnim>();
        soldier.unit->SetPlayerNum(-1);
        RegisterDeterministic(go);
    }
    engine::Ref<TestMarvadiAnim> body = soldier.unit;
    Frames(2);
    soldier.unit->SetInvulnerable(false);
    EXPECT_FALSE(b.hasLaunched) << "it waits for a hit";
    b.StartRolling();
    Frames(60);
    EXPECT_TRUE(!body || body->health <= 0) << "crushed";
    EXPECT_LT(b.x, 480.0f);
    EXPECT_FALSE(b.isDead);
    Frames(6 * 60);
    EXPECT_TRUE(b.isDead) << "six seconds of rolling";
}

TEST_F(Boulders, AfterItsStartAHardLandingReboundsAndASoftOneStops) {
    RollingBoulder& b = MakeBoulder(engine_, 30);
    Frames(1);
    b.StartRolling();
    for (auto [landing, after] : {std::pair{-200.0f, 60.0f}, std::pair{-80.0f, 0.0f}}) {
        b.yI = landing;
        b.Bounce();
        EXPECT_FLOAT_EQ(b.yI, after) << landing;
    }
}

// Rolling on the ground it throws up a cloud of dust at its foot each time it
// has gone more than 24 since the last, turned against the way it rolls.
TEST_F(Boulders, ItThrowsUpDustEveryTwentyFourUnitsItRollsFacingBack) {
    struct Dust : EffectFeedback {
        ~Dust() override { Uninstall(this); }
        struct Poof {
            float x, y;
            int direction;
        };
        std::vector<Poof> poofs;
        void BoulderRollPoof(float x, float y, int direction) override {
            poofs.push_back({x, y, direction});
        }
    } log;
    EffectFeedback::Install(&log);
    RollingBoulder& b = MakeBoulder(engine_, 40);
    Frames(1);
    b.StartRolling();
    float fastest = 0.0f, lastX = b.x;
    for (int f = 0; f < 90; ++f) {
        Frames(1);
        fastest = std::max(fastest, std::abs(b.x - lastX));
        lastX = b.x;
    }
    EffectFeedback::Install(nullptr);
    ASSERT_LT(b.xI, -10.0f) << "it rolls left";
    ASSERT_GE(log.poofs.size(), 3u);
    for (std::size_t i = 0; i < log.poofs.size(); ++i) {
        EXPECT_FLOAT_EQ(log.poofs[i].y, b.groundHeight);
        EXPECT_EQ(log.poofs[i].direction, 1) << "facing right, behind it";
        if (i == 0) continue;
        const float gap = log.poofs[i - 1].x - log.poofs[i].x;
        EXPECT_GT(gap, 24.0f);
        EXPECT_LE(gap, 24.0f + fastest + 1e-3f);
    }
}

constexpr std::size_t kClientPeer = 1, kLiarPeer = 2;

class BoulderPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<RollingBoulder*> boulders;
    void SetUp() override {
        ThreePeersOnAFloor(peers, 60, 10);
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [&] {
                auto& b = MakeBoulder(*peers.engines[i], 40);
                RegisterDeterministic(b.gameObject());
                boulders.push_back(&b);
                return 0;
            });
        peers.Step(2);
    }
};

TEST_F(BoulderPeers, OnlyTheHostsViewStartsItAndASecondStartIsRefused) {
    // A client that saw the hit does not start it on its own view.
    boulders[kClientPeer]->hasBeenDamaged = true;
    peers.Step(20);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(boulders[i]->hasLaunched) << "peer " << i;
    // The host saw it too: its word starts every copy.
    boulders[0]->hasBeenDamaged = true;
    ASSERT_TRUE(peers.StepUntil(
        [&] {
            for (auto* b : boulders)
                if (!b->hasLaunched) return false;
            return true;
        },
        60));
    // Turned back off a wall on every peer: a second start would send it at the
    // wall again.
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            boulders[i]->xI = 200.0f;
            return 0;
        });
    engine::ConsoleCapture console(peers.engines[0]->console());
    peers.On(kLiarPeer, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*boulders[kLiarPeer], "Launch"), false);
        return 0;
    });
    peers.Step(20);
    EXPECT_TRUE(console.Contains("Refused RollingBoulder.Launch from peer 8"));
    for (std::size_t i : {0u, 1u}) EXPECT_GT(boulders[i]->xI, 0.0f) << "peer " << i;
}

}  // namespace
