// The ride, the shipped motorbike level, as the game loads it: two bikes
// with a passenger and one with a bomb, each with its brain, driver and load;
// a hero on the road ahead of the first is seen, the bike races at him and
// throws its passenger (or is wrecked at the bank before him).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "ai/motorbike_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "feedback/camera_feedback.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"
#include "vehicles/mook_motor_bike.hpp"

namespace {

class TheRide : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(2026);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                             "22_the_ride.bytes"));
        engine_.StepFrames(10);
    }
    std::vector<MookMotorBike*> Bikes() {
        auto bikes = engine_.FindObjectsOfType<MookMotorBike>();
        std::sort(bikes.begin(), bikes.end(),
                  [](MookMotorBike* a, MookMotorBike* b) { return a->x < b->x; });
        return bikes;
    }
};

TEST_F(TheRide, ItsBikesCarryTheirRidersAndBrains) {
    const auto bikes = Bikes();
    ASSERT_EQ(bikes.size(), 3u);
    for (MookMotorBike* b : bikes) {
        EXPECT_NE(b->GetComponent<MookMotorBikePolyAI>(), nullptr);
        ASSERT_TRUE(b->driverSprite);
        EXPECT_TRUE(b->driverSprite->activeSelf());
        EXPECT_GT(b->health, 0);
    }
    // The first, near the start, stands on the road.
    EXPECT_NEAR(bikes[0]->y, bikes[0]->groundHeight, 0.5f);
    EXPECT_GT(bikes[0]->groundHeight, 0.0f);
    EXPECT_TRUE(bikes[0]->HasSuicidePassenger());
    EXPECT_TRUE(bikes[1]->HasSuicidePassenger());
    EXPECT_TRUE(bikes[2]->HasNuclearBomb());
}

TEST_F(TheRide, TheFirstBikeSeesAHeroRacesAtHimAndThrowsItsPassenger) {
    MookMotorBike* first = Bikes().front();
    const float x0 = first->x;
    // A hero on the road past the first bank, ahead of the bike.
    auto& go =
        engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                            {x0 - 160.0f, first->y, 0.0f}, engine::Quaternion::identity());
    auto* hero = go.GetComponent<TestMarvadiAnim>();
    hero->SetUpHero(0, HeroType::Wystrel, false);
    hero->player = std::make_shared<ScriptedUnitInput>();
    ai_test::SeatHero(*hero, 0);
    bool rode = false;
    for (int f = 0; f < 60 * 10 && !first->mookSpawned && !first->isDead; ++f) {
        CameraFeedback::Get().SetFollowPos({hero->x, hero->y + 64.0f, 0.0f});
        engine_.Step();
        rode |= first->actionState() == ActionState::Rolling && first->xI < 0.0f;
    }
    EXPECT_TRUE(rode) << "it rides left";
    EXPECT_LT(first->x, x0 - 48.0f);
    EXPECT_TRUE(first->mookSpawned) << "the passenger thrown at the hero";
    EXPECT_TRUE(first->lastSuicideMook);
}

}  // namespace
