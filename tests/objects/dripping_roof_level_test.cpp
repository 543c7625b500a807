// "The dripping roof", the shipped level of the hanging eggs, as the game loads
// it: every egg hangs from the roof; a hero who stands below one sets it
// pulsing, and each pulse lets one harmless drop of slime fall and pop once,
// on every one of three peers alike.

#include <gtest/gtest.h>

#include <vector>

#include "../map/shipped_level_fixture.hpp"
#include "feedback/slime_shot_feedback.hpp"
#include "map/level_selection.hpp"
#include "net/networking.hpp"
#include "objects/alien_egg.hpp"
#include "peer_group.hpp"
#include "projectiles/slime_shots.hpp"

namespace {

const char* const kLevel = "37_the_dripping_roof.bytes";

// The drops' pops, by frame.
struct SeenDrips : SlimeShotFeedback {
    std::vector<int> pops;
    int frame = 0;
    void SlimeExplosionSmall(float, float, float, float, float, float, float, float, int, float,
                             V3) override {
        pops.push_back(frame);
    }
};

// The first egg hangs at column 12, 112 up; the floor's top is at 40.
constexpr float kEggX = 12 * 16, kFloor = 40.0f;

class DrippingRoof : public level_test::ShippedLevelFixture {
  protected:
    SeenDrips seen;
    void SetUp() override {
        ShippedLevelFixture::SetUp();
        heroHealth_ = 100;
        heroRegistered_ = true;
        LoadShipped(kLevel, 2026, 0);
        SlimeShotFeedback::Install(&seen);
        engine_.StepFrames(10);
    }
    void TearDown() override { SlimeShotFeedback::Uninstall(&seen); }
};

TEST_F(DrippingRoof, ItsEggsHangAndOneDripsOnAHeroBelowItOneDropAPulse) {
    int eggs = 0;
    for (AlienEggExplosive* egg : engine_.FindObjectsOfType<AlienEggExplosive>()) {
        ++eggs;
        EXPECT_TRUE(egg->hangingFromCeiling) << egg->x;
        EXPECT_EQ(egg->slimeDropPrefab, slime_shots::kSlimeDrip);
    }
    EXPECT_GE(eggs, 4);
    EXPECT_EQ(seen.pops.size(), 0u) << "no hero below: no drip";

    TestMarvadiAnim& hero = HeroAt(kEggX, kFloor);
    // A drop falls 65 units or so and lives a good deal shorter than a pulse:
    // each new one is seen as the count of drops in the air going up.
    int dropsSeen = 0;
    std::size_t before = 0;
    for (int f = 0; f < 600 && seen.pops.size() < 2; ++f) {
        engine_.StepFrames(1);
        const auto drops = engine_.FindObjectsOfType<SlimeDrop>();
        if (drops.size() > before) {
            ++dropsSeen;
            EXPECT_NEAR(drops.back()->x, kEggX, 0.5f) << "from just under the egg";
            EXPECT_EQ(drops.back()->damage, 0);
        }
        before = drops.size();
    }
    engine_.StepFrames(60);
    ASSERT_GE(seen.pops.size(), 2u) << "it drips while the hero stands below";
    EXPECT_EQ(static_cast<int>(seen.pops.size()), dropsSeen) << "each drop pops once";
    EXPECT_EQ(hero.health, 100) << "a drip hurts no one";
    EXPECT_TRUE(hero.IsAlive());
}

TEST(DrippingRoofPeers, EachDripPopsOnceOnEveryPeerOnTheSameFrame) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    peers.Connect();
    SeenDrips seen[3];
    for (std::size_t i = 0; i < 3; ++i) {
        level_test::SetUpLevelEngine(*peers.engines[i]);
        peers.On(i, [&] {
            Networking::SetSeed(5);
            LevelSelectionController::LoadFromMapData(level_test::ReadShippedLevel(kLevel));
            peers.engines[i]->LoadScene(LevelSceneLayout::kName);
            SlimeShotFeedback::Install(&seen[i]);
            return 0;
        });
    }
    peers.Step(10);
    auto heroes = peers.CharacterOnEach<TestMarvadiAnim>("hero", kEggX, kFloor,
                                                         PID(std::uint8_t{6}), 0, true);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            ai_test::SeatHero(*heroes[i], 0);
            heroes[i]->EnableSyncing(true, true);
            return 0;
        });
    for (int f = 0; f < 400; ++f) {
        for (SeenDrips& s : seen) ++s.frame;
        peers.Step(1);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(seen[0].pops.size(), 1u);
        EXPECT_EQ(seen[i].pops, seen[0].pops) << "the same pops on the same frames";
        peers.On(i, [&] { return SlimeShotFeedback::Uninstall(&seen[i]), 0; });
    }
}

}  // namespace
