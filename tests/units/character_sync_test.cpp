#include <gtest/gtest.h>

#include "character_fixture.hpp"
#include "net/ids.hpp"
#include "peer_group.hpp"

namespace {
using namespace units_test;

TEST(CharacterInputBits, PackTheFlagsInOrder) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& u = e.CreateObject("hero").AddComponent<TestMarvadiAnim>();
    u.left = u.fire = true;
    EXPECT_EQ(u.InputBits(), 20);
    u.SetInputBits(static_cast<std::int16_t>(0x200 | 0x20 | 0x8));
    EXPECT_TRUE(u.holdingHighFive && u.buttonJump && u.right);
    EXPECT_FALSE(u.left || u.fire || u.up || u.releasingHighFive);
    // Bit 10 is the release of a high five, alone in 1024.
    u.SetInputBits(1024);
    EXPECT_TRUE(u.releasingHighFive);
    EXPECT_FALSE(u.holdingHighFive || u.right);
    EXPECT_EQ(u.InputBits(), 1024);
}

// With no states received the late step has nothing to bring: the input set
// this frame stays, and the unit is still placed where it stands.
TEST(CharacterInputBits, ALateStepWithoutStatesKeepsTheInputAndPlacesTheUnit) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& u = e.CreateObject("hero").AddComponent<TestMarvadiAnim>();
    u.left = u.fire = u.releasingHighFive = true;
    u.x = 30.0f;
    u.y = 40.0f;
    ASSERT_TRUE(u.States().empty());
    u.LateUpdate();
    EXPECT_EQ(u.InputBits(), 4 | 16 | 1024);
    EXPECT_FLOAT_EQ(u.transform().position().x, 30.0f);
    EXPECT_FLOAT_EQ(u.transform().position().y, 40.0f);
}

// The owner runs its hero from its buttons; the other peer runs its copy from the
// input that the property sync brings. Both end where the owner ends.
TEST(CharacterSync, TwoPeersSeeTheSamePositionsFromSyncedInput) {
    PeerGroup peers;
    peers.Add(6);
    peers.Add(7);
    peers.Connect();
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            peers.engines[i]->AddService(std::make_unique<GridMapCollision>());
            MakeLevel(40, 10);
            Fill(*peers.engines[i], 0, 39, 0, 0);
            Fill(*peers.engines[i], 20, 21, 1, 2);  // a low wall to jump onto
            return 0;
        });
    auto heroes = peers.OnEach<TestMarvadiAnim>("hero");
    auto input = std::make_shared<ScriptedUnitInput>();
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            TestMarvadiAnim& h = *heroes[i];
            h.SetOwner(PID(std::uint8_t{6}));
            h.SetUpHero(0, true);
            h.SetXY(100.0f, kFloor);
            h.SetPosition();
            h.EnableSyncing(true, true);
            if (i == 0) h.player = input;
            return 0;
        });
    peers.Step(5);

    UnitButtons run;
    run.right = true;
    UnitButtons jump = run;
    jump.buttonJump = true;
    input->Queue(run, 90);
    input->Queue(jump, 30);
    input->Queue(run, 40);
    input->Queue(UnitButtons{}, 1);
    bool replicaRan = false;
    for (int f = 0; f < 160; ++f) {
        peers.Step(1);
        replicaRan = replicaRan || heroes[1]->right;
    }
    peers.Step(120);  // everyone settles
    EXPECT_TRUE(replicaRan);
    EXPECT_GT(heroes[0]->x, 21.0f * 16.0f);  // over the wall
    EXPECT_FLOAT_EQ(heroes[0]->y, kFloor);
    EXPECT_NEAR(heroes[1]->x, heroes[0]->x, 0.01f);
    EXPECT_NEAR(heroes[1]->y, heroes[0]->y, 0.01f);
    EXPECT_EQ(heroes[1]->Direction(), heroes[0]->Direction());
}

}  // namespace
