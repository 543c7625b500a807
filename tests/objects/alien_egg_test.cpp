// Alien eggs: turned by the blocks around them, opened by a step, a burn or an
// alert on every peer alike, launching their hugger at the speeds of their
// turn; shot down, the explosive egg goes off once and the inert one bursts.

#include <cmath>

#include "../terrain/terrain_fixture.hpp"
#include "ai/facehugger_ai.hpp"
#include "enemies/aliens/alien_climber.hpp"
#include "map/theme_holder.hpp"
#include "objects/alien_egg.hpp"
#include "units/character_controller.hpp"

using terrain_test::TerrainFixture;

TEST(AlienEggLaunch, TheTurnOfTheEggAimsTheLeap) {
    const struct {
        float angle, launch;
        float xI, yI;
        bool dontStick;
    } cases[] = {
        {180.0f, 0.5f, 0.0f, 0.0f, true},      // hanging: it drops
        {90.0f, 0.5f, -280.0f, 100.0f, true},  // on its right side
        {-90.0f, 0.5f, 280.0f, 100.0f, true},  // on its left side (270)
        {270.0f, 0.9f, 280.0f, 100.0f, true},
        {0.0f, 0.0f, -100.0f, 250.0f, false},  // standing: thrown up, aimed by its draw
        {0.0f, 1.0f, 100.0f, 250.0f, false},
        {360.0f, 0.25f, -50.0f, 250.0f, false},
        // The edges: a drop between 135 and 225 only, taken before the walls.
        {135.0f, 0.5f, -280.0f, 100.0f, true},
        {136.0f, 0.5f, 0.0f, 0.0f, true},
        {224.0f, 0.5f, 0.0f, 0.0f, true},
        {225.0f, 0.5f, 280.0f, 100.0f, true},
    };
    for (const auto& k : cases) {
        bool dontStick = false;
        const engine::Vector2 v = AlienEggExplosive::LaunchSpeed(k.angle, k.launch, dontStick);
        EXPECT_FLOAT_EQ(v.x, k.xI) << k.angle;
        EXPECT_FLOAT_EQ(v.y, k.yI) << k.angle;
        EXPECT_EQ(dontStick, k.dontStick) << k.angle;
    }
}

class AlienEggs : public TerrainFixture {
  protected:
    // Eggs hatch the theme's soldier in the tests, so the leap can be watched.
    void HatchSoldiers() {
        auto* theme = engine_.Template("Theme Jungle").GetComponent<ThemeHolder>();
        ASSERT_NE(theme, nullptr);
        theme->alienFaceHugger = theme->mook;
    }
    static AlienEggExplosive* Egg(int c, int r) { return At<AlienEggExplosive>(c, r); }
};

TEST_F(AlienEggs, TheBlocksAroundTurnTheEgg) {
    Level({"SSSSSSS", "SSS...S", "SS....S", "SSSSSSS"});
    // Blocks left, above and below, open to its right: turned -90.
    auto* wall = Place<AlienEggExplosive>(GroundType::AlienEggExplosive, 2, 1);
    ASSERT_NE(wall, nullptr);
    EXPECT_FLOAT_EQ(wall->zAngle, -90.0f);
    // An inert egg below and rock above: it hangs.
    ASSERT_NE(Place<AlienEggBlock>(GroundType::AlienEgg, 4, 1), nullptr);
    auto* hanging = Place<AlienEggExplosive>(GroundType::AlienEggExplosive, 4, 2);
    ASSERT_NE(hanging, nullptr);
    EXPECT_FLOAT_EQ(std::abs(hanging->zAngle), 180.0f);
    EXPECT_TRUE(hanging->hangingFromCeiling);
}

TEST_F(AlienEggs, AStepOpensTheEggWhichLaunchesItsHuggerAndCrumbles) {
    HatchSoldiers();
    Level({".......", ".......", "...O...", "SSSSSSS"});
    AlienEggExplosive* egg = Egg(3, 1);
    ASSERT_NE(egg, nullptr);
    ASSERT_TRUE(egg->faceHugger);
    engine::Ref<TestMarvadiAnim> hugger = egg->faceHugger;
    EXPECT_FALSE(hugger->gameObject().activeSelf()) << "hidden inside";
    const int loops = egg->warningLoops;
    EXPECT_TRUE(loops >= 3 && loops <= 5);
    egg->StepOnBlock();
    Frames(1);
    EXPECT_TRUE(egg->eggOpening);
    // The warning loops play first: the hugger waits at least loops x 5 + 7
    // frames of the opening.
    const float earliest = static_cast<float>(loops * 5 + 7) * egg->frameRate;
    int frames = 0;
    float yI = 0.0f;
    for (; frames < 60 * 5 && !egg->faceHuggerReleased; ++frames) {
        Frames(1);
        if (egg->faceHuggerReleased && hugger) yI = hugger->yI;
    }
    ASSERT_TRUE(egg->faceHuggerReleased);
    EXPECT_GE(static_cast<float>(frames) / 60.0f, earliest - 0.6f);
    ASSERT_TRUE(hugger);
    EXPECT_TRUE(hugger->gameObject().activeSelf());
    EXPECT_GT(yI, 150.0f) << "a standing egg throws it up at 250";
    Seconds(1.0f);
    EXPECT_TRUE(egg->hasBecomDoodad);
    EXPECT_TRUE(egg->destroyed);
    EXPECT_FALSE(Map::IsBlockSolid(3, 1));
}

TEST_F(AlienEggs, AHuggerDroppedOrThrownSidewaysDoesNotClingToTheCeiling) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
        int c, r;
        float turn;
        bool dontStick;
    } cases[] = {
        {"hanging", {"SSSSSSS", "...O...", ".......", ".......", "SSSSSSS"}, 3, 3, 180.0f, true},
        {"on a wall", {"SSSSSSS", "SSO...S", "SSS...S", "SSSSSSS"}, 2, 2, 90.0f, true},
        {"standing", {".......", ".......", "...O...", "SSSSSSS"}, 3, 1, 0.0f, false},
    };
    for (const auto& k : cases) {
        Level(k.rows);
        AlienEggExplosive* egg = Egg(k.c, k.r);
        ASSERT_NE(egg, nullptr) << k.what;
        EXPECT_FLOAT_EQ(std::abs(egg->zAngle), k.turn) << k.what;
        auto* hugger = dynamic_cast<AlienClimber*>(egg->faceHugger.get());
        ASSERT_NE(hugger, nullptr) << k.what;
        engine::Ref<AlienClimber> alive(hugger);
        egg->OpenEggRPC();
        for (int i = 0; i < 60 * 5 && !egg->faceHuggerReleased; ++i) Frames(1);
        ASSERT_TRUE(egg->faceHuggerReleased) << k.what;
        ASSERT_TRUE(alive) << k.what;
        auto* brain = dynamic_cast<FacehuggerAI*>(hugger->enemyAI.get());
        ASSERT_NE(brain, nullptr) << k.what;
        EXPECT_EQ(brain->dontStickToRoof, k.dontStick) << k.what;
        if (k.what == std::string("hanging")) {
            // Under the rock it would snap up to the ceiling and hang there.
            Frames(6);
            EXPECT_FALSE(brain->isOnRoof);
            EXPECT_NE(hugger->actionState(), ActionState::Hanging);
        }
    }
}

TEST_F(AlienEggs, OpeningRunsOnceHoweverOftenItIsAsked) {
    HatchSoldiers();
    Level({".......", ".......", "...O...", "SSSSSSS"});
    AlienEggExplosive* egg = Egg(3, 1);
    for (int i = 0; i < 20; ++i) {
        egg->OpenEggRPC();
        egg->Alert();
        Frames(1);
    }
    Seconds(4.0f);
    int launched = 0;
    for (const auto& e : effects_->shown)
        launched += e.kind == BlockEffect::Kind::SlimeParticles && e.count == 45;
    EXPECT_EQ(launched, 1);
}

TEST_F(AlienEggs, ShotDownTheExplosiveEggGoesOffOnceAndTheInertOneOnlyBursts) {
    Level({"................", "................", "...O............", "SSSSSSSSSSSSSSSS"});
    ASSERT_NE(Place<AlienEggBlock>(GroundType::AlienEgg, 13, 1), nullptr);
    Frames(1);
    auto fireballs = [this] {
        int n = 0;
        for (const auto& e : effects_->shown)
            n += e.kind == BlockEffect::Kind::SlimeParticles && e.count == 300;
        return n;
    };
    auto gibs = [this] {
        int n = 0;
        for (const auto& e : effects_->shown)
            n += e.kind == BlockEffect::Kind::SlimeParticles && e.count == 50;
        return n;
    };
    for (int i = 0; i < 4; ++i) Egg(3, 1)->Damage(Hit(3, DamageType::Explosion));
    Frames(2);
    EXPECT_EQ(fireballs(), 1);
    EXPECT_EQ(gibs(), 0);
    for (int i = 0; i < 4; ++i)
        if (auto* inert = At<AlienEggBlock>(13, 1)) inert->Damage(Hit(3, DamageType::Explosion));
    Frames(2);
    EXPECT_EQ(fireballs(), 1) << "the inert egg makes no fireball";
    EXPECT_EQ(gibs(), 2);
}

// Fire opens the egg: a burn and being set alight each start the opening. The
// egg has a fuse here, as a burnt egg without one bursts at once.
TEST_F(AlienEggs, ABurnOrBeingSetAlightOpensTheEgg) {
    for (bool alight : {false, true}) {
        SCOPED_TRACE(alight ? "set alight" : "burnt");
        HatchSoldiers();
        Level({".......", ".......", "...O...", "SSSSSSS"});
        AlienEggExplosive* egg = Egg(3, 1);
        ASSERT_NE(egg, nullptr);
        Frames(1);
        ASSERT_FALSE(egg->eggOpening);
        egg->delayExplosionTime = 2.0f;
        if (alight)
            egg->SetAlight_Local();
        else
            egg->Burn(Hit(1, DamageType::Fire));
        Frames(1);
        EXPECT_TRUE(egg->eggOpening);
    }
}

// The egg's ear: a noise within its hearing opens the egg at once when the
// draw passes the chance to delay, else after 2 to 10 s (a fifth of the ten
// seconds plus up to four fifths more); a noise out of hearing does nothing.
TEST_F(AlienEggs, ANoiseReachingItsEarOpensTheEggAtOnceOrAfterADelay) {
    struct Case {
        const char* name;
        float chanceToDelay, noiseAway;
        bool atOnce, later;
    } cases[] = {
        {"heard, no delay", 0.0f, 20.0f, true, true},
        {"heard, delayed", 1.0f, 20.0f, false, true},
        {"out of hearing", 0.0f, 200.0f, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        HatchSoldiers();
        Level({".......", ".......", "...O...", "SSSSSSS"});
        AlienEggExplosive* egg = Egg(3, 1);
        ASSERT_NE(egg, nullptr);
        // The ear stays on a third of the eggs; this one keeps it.
        auto* ear = egg->GetComponent<AlienEggListener>();
        if (ear == nullptr || !ear->addedToMap) {
            ear = &egg->gameObject().AddComponent<AlienEggListener>();
            ear->chanceToSpawn = 1.0f;
            Frames(1);
        }
        ASSERT_TRUE(ear->addedToMap);
        ear->chanceToDelay = k.chanceToDelay;
        Map::DisturbWildLife(egg->x + k.noiseAway, egg->y, 64.0f, 0);
        Frames(1);
        EXPECT_EQ(egg->eggOpening, k.atOnce);
        if (!k.atOnce) {
            Seconds(1.9f);
            EXPECT_FALSE(egg->eggOpening) << "no delay is shorter than 2 s";
            Seconds(8.2f);
            EXPECT_EQ(egg->eggOpening || egg->faceHuggerReleased, k.later);
        }
    }
}
