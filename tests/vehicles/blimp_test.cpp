// The airship over open ground: with fire held it drops soldiers to alternate
// sides at 37, -47, 47, -37 (up at 220 + twice that), and a release starts
// the pattern again; a hit on the balloon tears cloth, one on the gondola does
// not; sinking onto the ground alive blows it up; shot down it sinks at no
// more than 100 a second with blasts, flames, its sandbags and ten soldiers
// bailing out, and blows up where it lands. Its brain sinks it once to 64
// over the ground it finds, never over a bottomless gap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "ai/blimp_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "feedback/effect_feedback.hpp"
#include "heroes/hero_templates.hpp"
#include "projectiles/shrapnel.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"
#include "vehicles/blimp_templates.hpp"
#include "vehicles/mook_blimp.hpp"

namespace {

// Stands in for the effect output and keeps what each burst was asked for, leaving out its
// position. It is installed by pointer, so it must be uninstalled before it goes out of scope.
class ClothLog : public EffectFeedback {
  public:
    struct Burst {
        ::Shrapnel* kind;
        float radius, force, count, xI, yI;
    };
    std::vector<Burst> bursts;
    void Shrapnel(::Shrapnel* original, float, float, float radius, float force, float count,
                  float xI, float yI) override {
        bursts.push_back({original, radius, force, count, xI, yI});
    }
};

// Fourteen open rows lie over two rows of earth, 40 columns wide. With a gap, columns 16 to 25 are
// cleared in every row, the earth included, so nothing lies below the airship there.
std::shared_ptr<MapData> Field(bool gap) {
    std::vector<std::string> rows(14, std::string(40, '.'));
    rows.push_back(std::string(40, '#'));
    rows.push_back(std::string(40, '#'));
    if (gap)
        for (auto& r : rows)
            for (int c = 16; c < 26; ++c) r[static_cast<std::size_t>(c)] = '.';
    return level_test::Draw(rows);
}

class BlimpField : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // A fixed seed makes the random choices of a run repeatable.
        RunSeeds::Fix(57);
    }
    // Hold turns this static switch off, and it would stay off for the tests that follow.
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
    // Loads the level before the airship is made, and steps some frames after each so that both
    // have run before a test reads them. The reference belongs to the engine's object, not to the
    // caller.
    MookBlimp& Place(float x, float y, bool gap = false) {
        Load(Field(gap));
        engine_.StepFrames(4);
        auto& go = engine_.Instantiate(engine_.Template(vehicle_templates::kMookBlimp),
                                       {x, y, 0.0f}, engine::Quaternion::identity());
        engine_.StepFrames(2);
        return *go.GetComponent<MookBlimp>();
    }
    // The brain's queue is the test's: it thinks no more.
    void Hold(MookBlimp& b, EnemyActionType type, float seconds) {
        // Thinking stops first, so the brain adds nothing between the clearing and the new order.
        // A second call replaces the order in progress, which is how a test releases held fire.
        PolymorphicAI::thinkingEnabled = false;
        b.enemyAI->ClearActionQueue(false);
        b.enemyAI->AddAction(type, seconds);
    }
    std::vector<TestMarvadiAnim*> Soldiers() {
        std::vector<TestMarvadiAnim*> out;
        for (TestMarvadiAnim* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
            if (u->playerNum() < 0) out.push_back(u);
        return out;
    }
    // Makes a hero of player 0 whose input is scripted, and seats it so that the brain can find a
    // target. Health is raised last, after the frames that start the hero, and is large enough for
    // it to last under falling soldiers.
    TestMarvadiAnim& HeroAt(float x, float y) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                                {x, y, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<TestMarvadiAnim>();
        hero->SetUpHero(0, HeroType::Wystrel, false);
        hero->player = std::make_shared<ScriptedUnitInput>();
        ai_test::SeatHero(*hero, 0);
        engine_.StepFrames(3);
        hero->health = 1000;
        return *hero;
    }
};

TEST_F(BlimpField, HeldFireDropsSoldiersToAlternateSidesAndAReleaseStartsAgain) {
    MookBlimp& b = Place(320.0f, 200.0f);
    const float launchX = b.mookLaunchPos->position().x;
    Hold(b, EnemyActionType::Fire, 10.0f);
    struct Drop {
        float dx, xI, yI;
    };
    std::vector<Drop> drops;
    std::set<TestMarvadiAnim*> seen;
    // Soldiers already in the level are marked as seen, so they do not count as drops.
    for (TestMarvadiAnim* s : Soldiers()) seen.insert(s);
    auto collect = [&] {
        for (TestMarvadiAnim* s : Soldiers())
            if (seen.insert(s).second) drops.push_back({s->x - launchX, s->xI, s->yI});
    };
    // 150 frames make 2.5 s and two more absorb rounding; a sixth drop would be due at frame 180.
    for (int f = 0; f < 60 * 5 / 2 + 2; ++f) {
        engine_.Step();
        collect();
    }
    // One every 0.5 s: five in 2.5 s.
    ASSERT_EQ(drops.size(), 5u);
    // The pattern has four entries, so the fifth drop must match the first.
    const float speeds[] = {37.0f, -47.0f, 47.0f, -37.0f, 37.0f};
    for (std::size_t i = 0; i < drops.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(drops[i].xI, speeds[i], 0.5f);
        EXPECT_NEAR(drops[i].dx, speeds[i] > 0 ? 20.0f : -20.0f, 2.0f) << "to its side";
        // A speed of 37 gives 220 + 74 = 294 upward and 47 gives 314; the margin allows for the
        // fall since launch.
        EXPECT_LT(std::abs(drops[i].yI - (220.0f + 2.0f * std::abs(speeds[i]))), 30.0f);
    }
    EXPECT_EQ(b.spawnCount, 5);
    // Released, the count starts again: the next drop goes right at 37.
    Hold(b, EnemyActionType::Wait, 0.2f);
    // The wait lasts 12 frames, so after three the airship is still holding its fire.
    engine_.StepFrames(3);
    EXPECT_EQ(b.spawnCount, 0);
    Hold(b, EnemyActionType::Fire, 10.0f);
    drops.clear();
    // A drop is due after 30 frames, so 40 leave some to spare, and the loop ends at the first
    // one.
    for (int f = 0; f < 40 && drops.empty(); ++f) {
        engine_.Step();
        collect();
    }
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_NEAR(drops[0].xI, 37.0f, 0.5f);
}

TEST_F(BlimpField, AHitOnTheBalloonTearsClothOneOnTheGondolaDoesNot) {
    MookBlimp& b = Place(320.0f, 200.0f);
    ClothLog log;
    EffectFeedback::Install(&log);
    // This hit and the next lie on either side of the border: 16 above the centre tears nothing,
    // 17 does.
    b.Damage(8, DamageType::Bullet, 100.0f, 0.0f, 1, nullptr, b.x, b.y + 16.0f);
    EXPECT_TRUE(log.bursts.empty()) << "16 above is still the gondola";
    engine_.StepFrames(10);
    b.Damage(8, DamageType::Bullet, 100.0f, 50.0f, 1, nullptr, b.x, b.y + 17.0f);
    // Comes before the assertion, because a failed one leaves the test at once and the log would
    // stay installed after its end.
    EffectFeedback::Uninstall(&log);
    ASSERT_EQ(log.bursts.size(), 2u);
    const auto& a = log.bursts[0];
    EXPECT_EQ(a.kind, b.clothPieceShrapnel1.get());
    EXPECT_EQ(a.radius, 3.0f);
    EXPECT_EQ(a.force, 25.0f);
    EXPECT_EQ(a.count, 4.0f) << "8 / 4 + 2";
    // A share of the hit's speed plus a fixed push: 9 + 20 = 29 across and 5 + 15 = 20 up. The
    // second cloth takes larger shares, giving 33 and 22.
    EXPECT_FLOAT_EQ(a.xI, 0.09f * 100.0f + 20.0f);
    EXPECT_FLOAT_EQ(a.yI, 0.1f * 50.0f + 15.0f);
    const auto& c = log.bursts[1];
    EXPECT_EQ(c.kind, b.clothPieceShrapnel2.get());
    EXPECT_FLOAT_EQ(c.xI, 0.13f * 100.0f + 20.0f);
    EXPECT_FLOAT_EQ(c.yI, 0.14f * 50.0f + 15.0f);
}

TEST_F(BlimpField, SinkingOntoTheGroundAliveBlowsItUp) {
    MookBlimp& b = Place(320.0f, 80.0f);
    Hold(b, EnemyActionType::Hover, 0.0f);
    // The target is written into the queued order before the next step can use it. Row -5 is below
    // the earth, so the airship keeps sinking until it touches the ground.
    b.enemyAI->actionQueue.front()->gridPoint = GridPoint(Map::GetCollumn(b.x), -5);
    for (int f = 0; f < 60 * 6 && !b.destroyed; ++f) engine_.Step();
    EXPECT_TRUE(b.destroyed);
    EXPECT_LE(b.health, 0);
    EXPECT_EQ(b.CellShown(), 2) << "blown up";
    ASSERT_TRUE(b.balloonBurning);
    EXPECT_FALSE(b.balloonBurning->activeSelf());
    for (auto& gib : b.balloonGibs) EXPECT_TRUE(gib->activeSelf()) << "the balloon's pieces";
}

TEST_F(BlimpField, ShotDownItSinksBurnsShedsItsSandbagsAndSoldiersThenBlowsUp) {
    MookBlimp& b = Place(320.0f, 560.0f);
    const std::size_t bags = b.sandBagDoodads.size();
    // The checks below expect a first and a second bag, so there must be at least two.
    ASSERT_GT(bags, 1u);
    b.Damage(100, DamageType::Explosion, 0.0f, 0.0f, 1, nullptr, b.x, b.y + 30.0f);
    // Dead and destroyed are separate states: the hit kills it at once, while the blast waits for
    // the landing.
    ASSERT_TRUE(b.isDead);
    EXPECT_EQ(b.CellShown(), 1);
    EXPECT_TRUE(b.balloonBurning->activeSelf());
    EXPECT_FALSE(b.balloonPristine->activeSelf());
    // The hit first throws it upward, and the sinking follows from there.
    EXPECT_EQ(b.yI, 90.0f);
    engine_.Step();
    EXPECT_EQ(b.sandbagsDropped, 1) << "the first bag at once";
    engine_.StepFrames(6);  // 0.1 s
    EXPECT_EQ(b.sandbagsDropped, 2);
    // Holds the lowest vertical speed seen, which is the fastest fall.
    float slowest = 0.0f;
    int explosionsAtOneSecond = -1;
    for (int f = 0; f < 60 * 10 && !b.destroyed; ++f) {
        engine_.Step();
        slowest = std::min(slowest, b.yI);
        // Seven frames passed before this loop, so f == 53 is the 61st frame after the hit. Blasts
        // at 0.3, 0.6 and 0.9 s make three, and the next is due at 1.2 s.
        if (f == 53) explosionsAtOneSecond = b.hullExplosions;
    }
    EXPECT_GE(slowest, -100.0f - 1e-3f) << "it sinks at no more than 100 a second";
    // Together with the check above it shows that the limit is actually reached and then held.
    EXPECT_LT(slowest, -99.0f);
    EXPECT_EQ(explosionsAtOneSecond, 3) << "one every 0.3 s";
    EXPECT_GT(b.flamesMade, 100);
    EXPECT_EQ(b.sandbagsDropped, static_cast<int>(bags));
    EXPECT_EQ(b.mooksDropped, 10) << "the last ten bail out";
    EXPECT_TRUE(b.destroyed) << "blown up where it came down";
    EXPECT_LT(b.y, 30.0f);
}

TEST_F(BlimpField, WithoutSandbagsTheRestOfTheFallIsTheSame) {
    MookBlimp& b = Place(320.0f, 300.0f);
    // Emptied before the hit, so the fall starts with no bag to drop; blasts and flames must still
    // keep their times.
    b.sandBagDoodads.clear();
    b.Damage(100, DamageType::Explosion, 0.0f, 0.0f, 1, nullptr, b.x, b.y + 30.0f);
    engine_.StepFrames(60);
    EXPECT_EQ(b.sandbagsDropped, 0);
    EXPECT_EQ(b.hullExplosions, 3);
    EXPECT_GT(b.flamesMade, 0);
}

TEST_F(BlimpField, ItsBrainSinksItOnceToSixtyFourOverTheGround) {
    MookBlimp& b = Place(320.0f, 200.0f);
    auto* brain = b.GetComponent<MookBlimpAI>();
    engine_.StepFrames(2);
    // The ground's top (two rows of earth) is at 24.
    EXPECT_TRUE(brain->mustDescend);
    // 200 - 88 leaves 112 to sink.
    EXPECT_NEAR(brain->descendAmount, 200.0f - (24.0f + 64.0f), 1.0f);
    EXPECT_NEAR(brain->startPositionY, 200.0f, 1.0f);
    // The hero comes after the planned descent is checked, since the brain measures the ground
    // without needing a target.
    HeroAt(330.0f, 24.0f);
    // Waits up to 8 s for the descent, then the loop below runs 8 s more so that the bobbing and
    // the firing are covered too.
    for (int f = 0; f < 60 * 8 && !brain->hasDescended; ++f) engine_.Step();
    EXPECT_TRUE(brain->IsAlerted() || brain->hasDescended);
    for (int f = 0; f < 60 * 8; ++f) engine_.Step();
    EXPECT_TRUE(brain->hasDescended);
    // It sinks until it is no higher than the target of its cell (row 6 for
    // 64 over the ground: 108), then bobs 8 about the height it stopped at.
    EXPECT_GT(b.y, 108.0f - 16.0f - 2.0f);
    // The two bounds are 90 and 126, which hold the bob and the stopping height with 2 to spare.
    EXPECT_LT(b.y, 108.0f + 16.0f + 2.0f);
    EXPECT_GT(b.mooksDropped, 0) << "it drops soldiers on the hero below";
}

TEST_F(BlimpField, OverABottomlessGapItNeverSinksButStillFires) {
    MookBlimp& b = Place(336.0f, 200.0f, true);
    auto* brain = b.GetComponent<MookBlimpAI>();
    engine_.StepFrames(2);
    // With no ground found below there is no height to sink to, so the descent is never planned.
    EXPECT_FALSE(brain->mustDescend);
    HeroAt(380.0f, 24.0f);
    for (int f = 0; f < 60 * 10; ++f) engine_.Step();
    // The margin of 10 leaves room for a bob of 8.
    EXPECT_NEAR(b.y, 200.0f, 10.0f) << "it stays up";
    EXPECT_GT(b.mooksDropped, 0);
}

TEST_F(BlimpField, SetToSinkOnceItSinksWithoutAHeroButNeverFiresWithoutATarget) {
    MookBlimp& b = Place(320.0f, 200.0f);
    auto* brain = b.GetComponent<MookBlimpAI>();
    // Set after the airship has started; it takes the place of a hero in setting off the descent.
    brain->willDescendAutomaticallyOnce = true;
    for (int f = 0; f < 60 * 10; ++f) engine_.Step();
    EXPECT_TRUE(brain->hasDescended);
    // The brain clears the flag itself, so the descent without a hero happens once.
    EXPECT_FALSE(brain->willDescendAutomaticallyOnce);
    // The stop at about 108 plus a bob of 8 stays under 120.
    EXPECT_LT(b.y, 120.0f) << "it sank";
    EXPECT_EQ(b.mooksDropped, 0) << "no hero to aim at";
}

}  // namespace
