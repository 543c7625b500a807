// The rockets that steer, coast, weave and plow, in a drawn level: the seeking
// rocket turns the short way and re-aims on its own clock, the straight-boost
// rocket coasts smokeless then caps its speed, the drunk rocket weaves alike
// from one seed, the massive rocket crushes four walls, and the tank hero's
// rocket releases its blast once.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../map/level_fixture.hpp"
#include "core/maths/math.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/rockets/rocket_massive.hpp"
#include "projectiles/rockets/rocket_seeking.hpp"
#include "projectiles/rockets/rocket_steered.hpp"
#include "units/character_controller.hpp"

namespace {

using level_test::Draw;

constexpr float kFrame = 1.0f / 60.0f;

class RocketKinds : public level_test::LevelFixture {
  protected:
    RocketKinds() {
        // Open air over a floor, with a thick wall of earth from column 20 to 27,
        // rows 2 to 5.
        std::vector<std::string> rows(14, std::string(40, '.'));
        for (int r = 9; r < 13; ++r)
            for (int c = 20; c < 28; ++c) rows[r][c] = '#';
        rows.push_back(std::string(40, '#'));
        Load(Draw(rows));
        engine_.Step(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(kFrame);
    }
    template <class R>
    R& Spawn(const char* name, float x, float y, float xI, float yI, int playerNum = 0,
             int seed = 11) {
        Projectile* p = ProjectileController::SpawnProjectileLocally(
            engine_.Template(name), nullptr, x, y, xI, yI, playerNum, 0.0f, seed);
        EXPECT_NE(p, nullptr);
        return *dynamic_cast<R*>(p);
    }
};

// Heading 3.0 (down, a little right) towards a point at heading -3.0 (down, a
// little left): across the seam at pi the short way is through straight down,
// so it never climbs.
TEST_F(RocketKinds, ASeekingRocketTurnsTheShortWayAcrossTheSeam) {
    const float speed = 150.0f;
    auto& r = Spawn<RocketSeeking>(projectile_templates::kRocketSeeking, 300.0f, 600.0f,
                                   speed * std::sin(3.0f), speed * std::cos(3.0f));
    r.sinWobbleRadian = 0.0f;
    r.life = 10.0f;
    r.Target(300.0f + 400.0f * std::sin(-3.0f), 600.0f + 400.0f * std::cos(-3.0f), -1);
    engine::Ref<RocketSeeking> ref = &r;
    bool turnedLeft = false;
    for (int f = 0; f < 90 && ref; ++f) {
        Frames(1);
        ASSERT_LT(ref->yI, 0.0f) << "frame " << f << ": it turned the long way, up";
        turnedLeft = turnedLeft || ref->xI < 0.0f;
    }
    EXPECT_TRUE(turnedLeft);
}

// It re-aims first after 0.2 s, then every 0.25 s, not in between.
TEST_F(RocketKinds, ASeekingRocketReAimsAfterAFifthOfASecondThenEveryQuarter) {
    auto& r =
        Spawn<RocketSeeking>(projectile_templates::kRocketSeeking, 100.0f, 600.0f, 100.0f, 0.0f);
    r.life = 10.0f;
    const float right = r.targetAngle;
    r.Target(100.0f, 100000.0f, -1);  // straight up, far off
    const float up = 0.0f;
    Frames(11);  // 0.183 s
    EXPECT_FLOAT_EQ(r.targetAngle, right);
    Frames(2);  // 0.217 s
    EXPECT_NEAR(r.targetAngle, up, 0.02f);
    // Now down; the next re-aim is due after 0.45 s.
    r.Target(r.x, r.y - 100000.0f, -1);
    Frames(13);  // 0.433 s
    EXPECT_NEAR(r.targetAngle, up, 0.02f);
    Frames(2);  // 0.467 s
    EXPECT_GT(std::abs(r.targetAngle - up), 2.0f) << "it aims down now";
}

// Turned back by a hero, it stops following the player and heads for a point
// far off on the other side of its old target: 300 x 100 units along -d / c.
TEST_F(RocketKinds, ATurnedBackSeekingRocketFliesAwayFromItsOldTarget) {
    auto& r = Spawn<RocketSeeking>(projectile_templates::kRocketSeeking, 200.0f, 600.0f, -100.0f,
                                   0.0f, -1);
    r.Target(250.0f, 600.0f, 2);
    r.targetX = 250.0f;
    r.targetY = 600.0f;
    r.playerNum = 1;
    r.ReverseProjectile();
    EXPECT_EQ(r.targettingPlayerNum, -1);
    EXPECT_NEAR(r.targetX, r.x - 30000.0f, 0.5f);
    EXPECT_NEAR(r.targetY, r.y, 0.5f);
}

// The wobble's phase comes from the shot's seed: one seed, one phase.
TEST_F(RocketKinds, SeekingAndDrunkRocketsDrawTheirWobbleFromTheShotsSeed) {
    auto phases = [&](int seed) {
        auto& s = Spawn<RocketSeeking>(projectile_templates::kRocketSeeking, 100.0f, 600.0f, 100.0f,
                                       0.0f, 0, seed);
        auto& d = Spawn<DrunkRocket>(rocket_templates::kDrunkRocket, 100.0f, 500.0f, 100.0f, 0.0f,
                                     0, seed);
        Frames(1);
        return std::vector<float>{s.sinCounter, d.sinCounter1, d.sinCounter2, d.sinCounter2M};
    };
    const auto a = phases(5), b = phases(5), c = phases(6);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_GE(a[3], 2.0f);
    EXPECT_LE(a[3], 7.0f);
}

// Two drunk rockets of one seed weave along the same path; the weave starts
// small and widens as life runs out.
TEST_F(RocketKinds, DrunkRocketsOfOneSeedWeaveAlike) {
    auto& a = Spawn<DrunkRocket>(rocket_templates::kDrunkRocket, 50.0f, 400.0f, 80.0f, 0.0f, 0, 9);
    auto& b = Spawn<DrunkRocket>(rocket_templates::kDrunkRocket, 50.0f, 600.0f, 80.0f, 0.0f, 0, 9);
    engine::Ref<DrunkRocket> ra = &a, rb = &b;
    float widest = 0.0f;
    for (int f = 0; f < 80 && ra && rb; ++f) {
        Frames(1);
        // (The same path 200 units higher: alike to the float's rounding there.)
        ASSERT_NEAR(ra->y - 400.0f, rb->y - 600.0f, 0.01f) << "frame " << f;
        ASSERT_NEAR(ra->x, rb->x, 0.01f);
        widest = std::max(widest, std::abs(ra->y - 400.0f));
    }
    EXPECT_GT(widest, 1.0f) << "it weaved";
}

// Coasting 1.2 s it makes no smoke; its trail starts where it lights, and from
// then on it never flies faster than 400.
TEST_F(RocketKinds, AStraightBoostRocketCoastsSmokelessThenCapsAt400) {
    auto& r = Spawn<RocketStraight>(rocket_templates::kRocketStraight, 40.0f, 700.0f, 200.0f, 0.0f);
    r.life = 5.0f;
    // A thrust strong enough for the cap to bind (the template's meets the drag
    // well below it).
    r.accelerationI = 20000.0f;
    r.accelerationI_I = 100000.0f;
    engine::Ref<RocketStraight> ref = &r;
    float litX = 0.0f, litY = 0.0f, fastest = 0.0f;
    for (int f = 0; f < 170 && ref; ++f) {
        const bool coasting = ref->accelerationDelay > 0.0f;
        Frames(1);
        if (!ref) break;
        if (ref->accelerationDelay > 0.0f) {
            EXPECT_EQ(ref->smokePuffs, 0) << "frame " << f;
        } else if (coasting) {
            litX = ref->x;
            litY = ref->y;
            EXPECT_FLOAT_EQ(ref->lastTrailX, litX);
            EXPECT_FLOAT_EQ(ref->lastTrailY, litY);
            EXPECT_GE(f, 70);
        } else {
            const float s = std::sqrt(ref->xI * ref->xI + ref->yI * ref->yI);
            EXPECT_LE(s, 400.01f) << "frame " << f;
            fastest = std::max(fastest, s);
        }
    }
    EXPECT_NE(litX, 0.0f) << "it lit";
    EXPECT_GT(fastest, 399.0f);
    EXPECT_GT(r.smokePuffs, 0);
}

// Fired into eight cells of earth it crushes through four wall hits (a crushed
// block falls a moment later, so two hits may fall on one block) and blows up at
// the fifth.
TEST_F(RocketKinds, AMassiveRocketCrushesFourWallsAndExplodesAtTheFifth) {
    auto& r = Spawn<RocketMassive>(rocket_templates::kRocketMassive, 200.0f, 64.0f, 150.0f, 0.0f);
    engine::Ref<RocketMassive> ref = &r;
    int leastLeft = 4;
    float furthest = 0.0f;
    for (int f = 0; f < 240 && ref; ++f) {
        leastLeft = std::min(leastLeft, ref->crushWallLayers);
        furthest = std::max(furthest, ref->x);
        Frames(1);
    }
    EXPECT_FALSE(ref) << "it exploded in the end";
    EXPECT_EQ(leastLeft, 0) << "it flew on after its fourth wall hit";
    EXPECT_GT(furthest, 16.0f * 20) << "it plowed into the wall, past its face";
    EXPECT_FALSE(Front(20, 4) && Front(20, 4)->NotBroken()) << "the wall's face is crushed";
}

// Launched inside a wall it is neither destroyed nor registered at its spawn.
TEST_F(RocketKinds, AMassiveRocketSpawnedInAWallFliesOut) {
    auto& r =
        Spawn<RocketMassive>(rocket_templates::kRocketMassive, 16.0f * 22, 16.0f * 4, 10.0f, 0.0f);
    engine::Ref<RocketMassive> ref = &r;
    EXPECT_FALSE(Map::State().projectiles.Contains(engine::Ref<Projectile>(&r)));
    Frames(1);
    EXPECT_TRUE(ref);
}

// A blast that counts how often it is released.
class CountedBlast : public ReleasedBlast {
    KAVOX_COMPONENT(CountedBlast, ReleasedBlast)
  public:
    static int& made() {
        static int n = 0;
        return n;
    }
    void Awake() override { ++made(); }
};
KAVOX_REGISTER(CountedBlast) {}

// Its end reported twice, the tank hero's rocket releases one blast, in its
// shooter's side; the rocket itself hurts no one.
TEST_F(RocketKinds, TheTankRocketReleasesItsBlastOnceAndHurtsNoOneItself) {
    CountedBlast::made() = 0;
    engine_.RegisterTemplate("Counted Blast",
                             [](engine::GameObject& go) { go.AddComponent<CountedBlast>(); });
    auto& go = engine_.CreateObject("mook");
    go.transform().SetPosition({300.0f, 8.0f, 0.0f});
    auto& mook = go.AddComponent<TestMarvadiAnim>();
    mook.SetPlayerNum(-1);
    mook.health = 3;
    Frames(1);
    auto& r = Spawn<RocketGorrum>(rocket_templates::kRocketGorrum, 300.0f, 40.0f, 0.0f, -10.0f, 2);
    r.bazookaBlastPrefab = &engine_.Template("Counted Blast");
    const int before = CountedBlast::made();
    r.MakeEffects(false, 300.0f, 12.0f, false, {}, {});
    r.MakeEffects(false, 300.0f, 12.0f, false, {}, {});
    EXPECT_EQ(CountedBlast::made() - before, 1);
    auto blasts = engine_.FindObjectsOfType<CountedBlast>();
    ASSERT_FALSE(blasts.empty());
    EXPECT_EQ(blasts.back()->playerNum, 2);
    Frames(2);
    EXPECT_EQ(mook.health, 3);
}

}  // namespace
