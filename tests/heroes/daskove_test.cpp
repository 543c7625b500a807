// Daskove in a drawn level: his frame time undoes the world's slow motion and
// stops while the world is paused; his burst is six shots once begun, then a
// 0.4 s pause; the twelve rises of his shots; his special slows the world to
// 0.35 for 2 s of its own time and his death ends it; his bullet's step at the
// time scales 1, 0.5 and 0, and its first steps drawn from its seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../map/level_fixture.hpp"
#include "engine/time/time.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/daskove.hpp"
#include "net/registry.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/bullets/bullet_daskove.hpp"
#include "projectiles/projectile_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

class DaskoveTest : public level_test::LevelFixture {
  protected:
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    Daskove* hero = nullptr;

    DaskoveTest() {
        Load(level_test::Draw({"........................................",
                               "........................................",
                               "########################################"}));
        hero_templates::Register(engine_, {});
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Daskove)),
                                {40.0f, 8.0f, 0.0f}, engine::Quaternion::identity());
        // Made over the network in the game: its calls to itself find it.
        Registry::RegisterDeterminsiticGameObject(go);
        hero = go.GetComponent<Daskove>();
        hero->SetUpHero(0, HeroType::Daskove, false);
        hero->player = input;
        engine_.StepFrames(3);
        hero->SetInvulnerable(false);
    }
    ~DaskoveTest() override { engine::Time::SetTimeScale(1.0f); }
    // Presses the special and steps until the world slows (the special's
    // animation uses it a few frames on); false when it never does.
    bool UseSpecialUntilSlowed() {
        UnitButtons special;
        special.special = true;
        input->Queue(special, 1);
        input->Queue({}, 1);
        for (int f = 0; f < 30; ++f) {
            engine_.Step();
            if (engine::Time::timeScale() < 1.0f) return true;
        }
        return false;
    }
};

TEST_F(DaskoveTest, RunsInRealTimeAndStandsStillWhileThePauseLasts) {
    engine::Time::SetTimeScale(0.35f);
    engine_.Step(1.0f / 60.0f);
    EXPECT_NEAR(hero->t, 1.0f / 60.0f, 1e-4f) << "a real frame, though the world runs at 0.35";
    engine::Time::SetTimeScale(0.0f);
    const float x = hero->x;
    UnitButtons run;
    run.right = true;
    input->Queue(run, 10);
    engine_.StepFrames(10);
    EXPECT_EQ(hero->t, 0.0f);
    EXPECT_EQ(hero->x, x) << "paused, he does not move";
}

TEST_F(DaskoveTest, ABurstIsSixShotsOnceBegunThenAPause) {
    UnitButtons fire;
    fire.fire = true;
    input->Queue(fire, 1);  // let go after the first shot
    input->Queue({}, 60);
    std::size_t most = 0;
    for (int i = 0; i < 40; ++i) {
        engine_.Step();
        most = std::max<std::size_t>(most, hero->totalFireCount);
    }
    EXPECT_EQ(hero->totalFireCount, 6) << "the trigger let go after one shot";
    EXPECT_EQ(hero->fireCount, 0);
    EXPECT_FALSE(hero->sustainedFire);

    // Held on, the next burst waits 0.4 s after the last.
    hero->fireDelay = 0.0f;
    input->Queue(fire, 600);
    int frameOfSixth = -1, frameOfSeventh = -1;
    for (int f = 0; f < 120 && frameOfSeventh < 0; ++f) {
        engine_.Step();
        if (hero->totalFireCount == 12 && frameOfSixth < 0) frameOfSixth = f;
        if (hero->totalFireCount == 13) frameOfSeventh = f;
    }
    ASSERT_GE(frameOfSixth, 0);
    ASSERT_GE(frameOfSeventh, 0);
    EXPECT_GE(frameOfSeventh - frameOfSixth, 24) << "0.4 s at 60 frames a second";
}

// Shot down with the trigger held, the body fires no more bursts.
TEST_F(DaskoveTest, ADeadHeroFiresNoMore) {
    UnitButtons fire;
    fire.fire = true;
    input->Queue(fire, 600);
    engine_.StepFrames(3);
    ASSERT_GT(hero->totalFireCount, 0);
    hero->Damage(hero->health, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, hero->x, hero->y);
    ASSERT_LT(hero->health, 1);
    const int fired = hero->totalFireCount;
    engine_.StepFrames(120);
    EXPECT_EQ(hero->totalFireCount, fired);
}

TEST(DaskoveSpread, TwelveRisesRepeating) {
    const float rises[12] = {-15, -2, 11, 15, -12, 1, 5, 18, -9, -5, 8, 21};
    for (int n = 0; n < 24; ++n) EXPECT_EQ(Daskove::BurstSpread(n), rises[n % 12]) << "shot " << n;
}

TEST_F(DaskoveTest, TheSpecialSlowsTheWorldForTwoOfItsSecondsAndHisDeathEndsIt) {
    hero->SetSpecialAmmo(2);
    ASSERT_TRUE(UseSpecialUntilSlowed());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.35f);
    EXPECT_EQ(hero->SpecialAmmo(), 1);
    // Two seconds of the slowed world: about 5.7 s of real frames.
    engine_.StepFrames(300);
    EXPECT_LT(engine::Time::timeScale(), 0.5f) << "5 s of real time in, still slowed";
    engine_.StepFrames(120);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    // Again, and he dies: the slow motion ends at the next frame.
    engine_.StepFrames(30);  // the special's animation ends
    ASSERT_TRUE(UseSpecialUntilSlowed());
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.35f);
    hero->Damage(100, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, hero->x, hero->y);
    engine_.StepFrames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(DaskoveTest, WithNoSpecialLeftNothingSlows) {
    hero->SetSpecialAmmo(0);
    EXPECT_FALSE(UseSpecialUntilSlowed());
    EXPECT_EQ(hero->SpecialAmmo(), 0);
}

// One step of the bullet for a frame of 1/60 s of real time at each scale: the
// world's frame time over (0.7 scale + 0.3).
TEST(BulletDaskoveStep, UndoesMostOfTheTimeScale) {
    struct Case {
        float scale, step;
    };
    const Case cases[] = {{1.0f, 1.0f / 60.0f}, {0.5f, (0.5f / 60.0f) / 0.65f}, {0.0f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(BulletDaskove::StepTime(c.scale / 60.0f, c.scale), c.step, 1e-6f) << c.scale;
    // A long frame is capped like every shot's step.
    EXPECT_FLOAT_EQ(BulletDaskove::StepTime(0.1f, 1.0f), 0.0334f);
}

TEST_F(DaskoveTest, TheBulletsFirstStepsComeFromItsSeed) {
    engine::GameObject& prefab = engine_.Template(projectile_templates::kBulletDaskove);
    std::vector<int> counts;
    std::vector<int> seeds;
    for (int seed = 1; seed <= 20; ++seed) seeds.insert(seeds.end(), {seed * 97, seed * 97});
    for (int seed : seeds) {
        Projectile* p = ProjectileController::SpawnProjectileLocally(prefab, hero, 40.0f, 40.0f,
                                                                     320.0f, 0.0f, 0, 0.0f, seed);
        auto* b = dynamic_cast<BulletDaskove*>(p);
        ASSERT_NE(b, nullptr);
        EXPECT_GE(b->runProjectileCount, 1);
        EXPECT_LE(b->runProjectileCount, 4);
        counts.push_back(b->runProjectileCount);
    }
    for (std::size_t i = 0; i < counts.size(); i += 2)
        EXPECT_EQ(counts[i], counts[i + 1]) << "one seed, one count: seed " << seeds[i];
    EXPECT_NE(std::count(counts.begin(), counts.end(), counts.front()),
              static_cast<std::ptrdiff_t>(counts.size()))
        << "the seeds spread the counts";

    // At time scale 0.5 one frame moves it its drawn count of steps of 1/0.65
    // the frame time; at 0 it stays.
    auto* b = dynamic_cast<BulletDaskove*>(ProjectileController::SpawnProjectileLocally(
        prefab, hero, 40.0f, 40.0f, 320.0f, 0.0f, 0, 0.0f, 11));
    ASSERT_NE(b, nullptr);
    const int steps = b->runProjectileCount;
    const float x0 = b->x;
    engine::Time::SetTimeScale(0.5f);
    engine_.Step(1.0f / 60.0f);
    EXPECT_NEAR(b->x - x0, 320.0f * steps * (0.5f / 60.0f) / 0.65f, 0.05f);
    engine::Time::SetTimeScale(0.0f);
    const float x1 = b->x;
    engine_.Step(1.0f / 60.0f);
    EXPECT_EQ(b->x, x1);
}

}  // namespace
