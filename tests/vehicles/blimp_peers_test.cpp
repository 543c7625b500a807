// Two peers fly the same level airship alike from its brain's queue: while
// the host's brain holds fire both count the same drops, and the soldiers are
// the host's alone, one set on both peers.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "peer_group.hpp"
#include "units/character_controller.hpp"
#include "vehicles/mook_blimp.hpp"

namespace {

// Builds a new record on every call, so the two peers load equal levels without sharing one map
// object.
std::shared_ptr<MapData> Meadow() {
    auto record = level_test::Draw({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..X...........................",
        "##############################",
        "##############################",
    });
    auto d = std::make_shared<DoodadInfo>();
    d->type = DoodadType::Vehicle;
    d->variation = 7;  // the airship
    d->position = GridPoint::New(20, 7);
    record->DoodadList().push_back(d);
    return record;
}

class BlimpPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<MookBlimp*> blimps;

    void SetUp() override {
        peers.Add(6);
        peers.Add(7);
        // The handshakes wait for a second loop, so both peers have their level and airship before
        // they exchange a word.
        for (std::size_t i = 0; i < 2; ++i) {
            level_test::SetUpLevelEngine(*peers.engines[i]);
            // Runs inside peer i's engine and yields null unless exactly one airship is found
            // there; the assertion after it then keeps the test body from running.
            blimps.push_back(peers.On(i, [&]() -> MookBlimp* {
                LevelSelectionController::LoadFromMapData(Meadow());
                peers.engines[i]->LoadScene(LevelSceneLayout::kName);
                auto all = peers.engines[i]->FindObjectsOfType<MookBlimp>();
                return all.size() == 1 ? all.front() : nullptr;
            }));
            ASSERT_NE(blimps.back(), nullptr);
        }
        for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
        peers.Step(12);
    }
    // The switch is static and the test turns it off, so it must go back on or brains in later
    // tests would stay idle.
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
    // A negative player number marks a soldier, and each match adds one to the sum.
    int Soldiers(std::size_t i) {
        return peers.On(i, [&] {
            int n = 0;
            for (TestMarvadiAnim* u : peers.engines[i]->FindObjectsOfType<TestMarvadiAnim>())
                n += u->playerNum() < 0;
            return n;
        });
    }
};

TEST_F(BlimpPeers, TheHostsFireDropsOneSetOfSoldiersSeenOnBoth) {
    const int before0 = Soldiers(0), before1 = Soldiers(1);
    // Thinking goes off before the queue is cleared, so the brain cannot refill it with orders of
    // its own. The fire order is queued on the host's airship alone.
    peers.On(0, [&] {
        PolymorphicAI::thinkingEnabled = false;
        auto* brain = blimps[0]->enemyAI.get();
        brain->ClearActionQueue(false);
        brain->AddAction(EnemyActionType::Fire, 1.6f);
        return 0;
    });
    // The order lasts 96 frames at 60 a second; the other 54 let the last soldier reach the
    // client. Drops fall at 0.5, 1.0 and 1.5 s, and a fourth would need 2.0 s.
    peers.Step(150);
    EXPECT_EQ(blimps[0]->mooksDropped, 3) << "one every 0.5 s for 1.6 s";
    EXPECT_EQ(blimps[1]->mooksDropped, 0) << "the client makes none";
    EXPECT_EQ(Soldiers(0) - before0, 3);
    EXPECT_EQ(Soldiers(1) - before1, 3) << "the host's soldiers reach the client";
    EXPECT_NEAR(blimps[0]->y, blimps[1]->y, 2.0f) << "flown alike";
}

}  // namespace
