// What the hero controller does to every hero at once: the wreck of a tank
// spares the heroes in a square of 48 around it for a third of a second, the
// holy water's square of 24 brings a hero back, the heroes the camera cannot
// see (28 past its edges) are spared and put back on screen only after 4 s,
// and each hero keeps the longer of its invulnerable times.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "feedback/camera_feedback.hpp"
#include "heroes/hero_templates.hpp"
#include "players/hero_controller.hpp"
#include "units/character_controller.hpp"
#include "units/unit_components.hpp"
#include "units/unit_input_source.hpp"
#include "vehicles/tank.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace {

using level_test::Draw;

// A camera that sees the box (0, 0) to (400, 300), widened as asked.
struct BoxView : CameraFeedback {
    using CameraFeedback::IsItSortOfVisible;
    bool IsItSortOfVisible(float x, float y, float xBuffer, float yBuffer) override {
        return x >= -xBuffer && x <= 400.0f + xBuffer && y >= -yBuffer && y <= 300.0f + yBuffer;
    }
};

class HeroWide : public level_test::LevelFixture {
  protected:
    HeroWide() {
        Load(Draw({"..............................", "..............................",
                   "..............................", "..............................",
                   "..............................", "..............................",
                   "##############################", "##############################"}));
        engine_.StepFrames(12);
    }

    // Slot p's hero, seated as the players' own code seats it, hurtable.
    TestMarvadiAnim& Hero(int p, float x = 100.0f) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                                {x, 32.0f, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<TestMarvadiAnim>();
        hero->SetUpHero(p, HeroType::Wystrel, false);
        hero->player = std::make_shared<ScriptedUnitInput>();
        ai_test::SeatHero(*hero, p);
        heroes_[static_cast<std::size_t>(p)] = hero;
        return *hero;
    }
    // Every seated hero hurtable again, with no grace of any kind left.
    void Unprotect() {
        for (TestMarvadiAnim* hero : heroes_) {
            if (!hero) continue;
            hero->SetInvulnerable(false);
            hero->SetInvulnerableTime(0.0f);
            hero->willComeBackToLife = false;
            hero->willComebackToLifeTime = 0.0f;
            hero->health = 1000;
        }
    }
    std::array<TestMarvadiAnim*, 4> heroes_{};
};

// The offsets of a hero from a point, and whether a square of `range` holds it
// (both offsets strictly less than the range).
struct Offset {
    float dx, dy;
    bool inside;
};

// The wreck's blast is at the tank's (x, y): the heroes whose offsets are both
// below 48 are invulnerable for 0.33 s, without a halo; a corner of the square
// lies 66 away, and the square's edge itself is outside.
TEST_F(HeroWide, ATanksWreckSparesTheHeroesInItsSquareOf48For033s) {
    const std::array<Offset, 4> cases{{
        {47.0f, 47.0f, true},
        {48.0f, 0.0f, false},
        {-47.5f, -20.0f, true},
        {0.0f, 48.5f, false},
    }};
    for (int p = 0; p < 4; ++p) Hero(p);
    engine_.StepFrames(3);
    auto& go = engine_.Instantiate(engine_.Template(vehicle_templates::kTankCannon),
                                   {16.0f * 15, 32.0f, 0.0f}, engine::Quaternion::identity());
    Tank* tank = go.GetComponent<Tank>();
    engine_.StepFrames(1);
    Unprotect();
    for (int p = 0; p < 4; ++p) {
        heroes_[static_cast<std::size_t>(p)]->x = tank->x + cases[static_cast<std::size_t>(p)].dx;
        heroes_[static_cast<std::size_t>(p)]->y = tank->y + cases[static_cast<std::size_t>(p)].dy;
    }
    tank->Death(0.0f, 0.0f, nullptr);
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        const TestMarvadiAnim& hero = *heroes_[static_cast<std::size_t>(p)];
        const bool inside = cases[static_cast<std::size_t>(p)].inside;
        EXPECT_EQ(hero.invulnerable(), inside);
        EXPECT_FLOAT_EQ(hero.invulnerableTime(), inside ? 0.33f : 0.0f);
        if (hero.halo) EXPECT_FALSE(hero.halo->Shown()) << "no halo";
    }
}

// The holy water's square of 24 about a point: a hero inside it that dies comes
// back; one on its edge dies for good.
TEST_F(HeroWide, TheHolyWatersSquareOf24BringsBackOnlyTheHeroesInsideIt) {
    const std::array<Offset, 4> cases{{
        {23.5f, 23.5f, true},
        {24.0f, 0.0f, false},
        {-10.0f, -23.9f, true},
        {0.0f, -24.0f, false},
    }};
    for (int p = 0; p < 4; ++p) Hero(p);
    engine_.StepFrames(3);
    Unprotect();
    const float x = 200.0f, y = 40.0f;
    for (int p = 0; p < 4; ++p) {
        heroes_[static_cast<std::size_t>(p)]->x = x + cases[static_cast<std::size_t>(p)].dx;
        heroes_[static_cast<std::size_t>(p)]->y = y + cases[static_cast<std::size_t>(p)].dy;
    }
    HeroController::SetHeroesWillComebackToLife(x, y, 24.0f, 1.7f);
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(heroes_[static_cast<std::size_t>(p)]->willComeBackToLife,
                  cases[static_cast<std::size_t>(p)].inside);
    }
}

// The camera sees x from 0 to 400: with its 28 to each side a hero at 427 is
// seen and left alone, one at 429 is spared for 1.5 s and its time below the
// screen starts again from -2 s.
TEST_F(HeroWide, OnlyTheHeroesPastTheCamerasEdgeBy28AreSparedAndKeptOffScreenLonger) {
    BoxView view;
    CameraFeedback::Install(&view);
    TestMarvadiAnim& seen = Hero(0);
    TestMarvadiAnim& unseen = Hero(1);
    engine_.StepFrames(3);
    Unprotect();
    seen.x = 427.0f;
    unseen.x = 429.0f;
    seen.y = unseen.y = 100.0f;
    seen.belowScreenCounter = unseen.belowScreenCounter = 1.0f;
    HeroController::SetOffscreenHeroesInvulnerable(1.5f);
    CameraFeedback::Uninstall(&view);
    EXPECT_FALSE(seen.invulnerable());
    EXPECT_FLOAT_EQ(seen.belowScreenCounter, 1.0f);
    EXPECT_TRUE(unseen.invulnerable());
    EXPECT_FLOAT_EQ(unseen.invulnerableTime(), 1.5f);
    EXPECT_FLOAT_EQ(unseen.belowScreenCounter, -2.0f);
}

// Every hero, or one slot's, keeps the longer of its time and the new one; a
// slot outside 0 to 3 is nobody's.
TEST_F(HeroWide, EachHeroKeepsTheLongerOfItsInvulnerableTimes) {
    TestMarvadiAnim& first = Hero(0);
    TestMarvadiAnim& second = Hero(1);
    engine_.StepFrames(3);
    Unprotect();
    first.SetInvulnerableTime(5.0f);
    HeroController::SetAllHeroesInvulnerable(1.0f);
    EXPECT_FLOAT_EQ(first.invulnerableTime(), 5.0f);
    EXPECT_FLOAT_EQ(second.invulnerableTime(), 1.0f);
    EXPECT_TRUE(second.invulnerable());
    HeroController::SetHeroInvulnerable(1, 3.0f);
    HeroController::SetHeroInvulnerable(4, 9.0f);
    HeroController::SetHeroInvulnerable(-1, 9.0f);
    EXPECT_FLOAT_EQ(first.invulnerableTime(), 5.0f);
    EXPECT_FLOAT_EQ(second.invulnerableTime(), 3.0f);
}

}  // namespace
