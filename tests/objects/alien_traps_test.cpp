// The alien traps: the mouth bites what stands by its bite point 0.4 s after
// its beam is crossed and bites once per snap; a nest lets aliens out only
// just beyond the view, one every 1.2 s, while a hero is near, and an
// "Activate" count caps its releases; the wind sack sucks first after 1.2 s
// and then every 5.9 s; the earthquake pod goes off once and brings the
// ceiling down; a suction weapon given a blowing time shakes the view every
// 0.0667 s and blows every 0.5 s until it runs out, and one set to fire by
// itself blows once a period.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ai/facehugger_ai.hpp"
#include "alien_traps_fixture.hpp"
#include "bosses/generic_assaults.hpp"
#include "enemies/aliens/snake_enemy.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "feedback/sound_feedback.hpp"
#include "objects/alien_spawner.hpp"
#include "objects/alien_traps.hpp"
#include "units/face_hugger.hpp"
#include "wind/wind_controller.hpp"
#include "wind/wind_object.hpp"

using namespace alien_traps_test;

KAVOX_REGISTER(HitRecorder) {}

namespace {

const std::vector<std::string> kFloor = {
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
};

class MouthTrap : public AlienTrapsTest {
  protected:
    void SetUp() override {
        Level(kFloor);
        trap = Put<AlienMouthTrap>(10, 1, DoodadType::TrapAlien, 0);
        ASSERT_NE(trap, nullptr);
    }
    AlienMouthTrap* trap = nullptr;
};

TEST_F(MouthTrap, ItBitesEveryUnitWithin24OfItsBitePointTheDeadToo) {
    // The bite point is 8 above the mouth at (160, 16); a unit's search point
    // is its feet raised by 6.
    const float px = 160.0f, feet = 24.0f - 6.0f;
    HitRecorder& beside = Recorder(px + 20.0f, feet);
    HitRecorder& far = Recorder(px + 30.0f, feet);
    HitRecorder& body = Recorder(px - 12.0f, feet, false);
    trap->Bite();
    ASSERT_EQ(beside.hits.size(), 1u);
    const auto& hit = beside.hits[0];
    EXPECT_EQ(hit.damage, 20);
    EXPECT_EQ(hit.type, DamageType::Bite);
    EXPECT_EQ(hit.direction, -1);
    EXPECT_EQ(hit.sender, trap);
    EXPECT_FLOAT_EQ(hit.hitX, 160.0f);
    EXPECT_FLOAT_EQ(hit.hitY, 16.0f);
    EXPECT_TRUE(far.hits.empty()) << "30 beside is out of reach";
    EXPECT_EQ(body.hits.size(), 1u) << "a dead body in reach is bitten too";
}

TEST_F(MouthTrap, CrossingTheBeamBitesOnce0_4sLaterAndNotAgainDuringTheSnap) {
    HitRecorder& victim = Recorder(165.0f, 18.0f);
    EXPECT_FALSE(trap->BeamCrossed());
    // Something with a body over the mouth's middle beam.
    auto& walker = engine_.CreateObject("walker");
    walker.SetLayer(engine::LayerMask::NameToLayer("Units"));
    walker.transform().SetPosition({168.0f, 36.0f, 0.0f});
    walker.AddComponent<engine::BoxCollider>().SetSize({4.0f, 4.0f, 32.0f});
    Frames(1);
    EXPECT_TRUE(trap->BeamCrossed());
    EXPECT_TRUE(trap->animating);
    Frames(20);  // 0.35 s in: not yet
    EXPECT_TRUE(victim.hits.empty());
    Frames(6);  // 0.45 s
    EXPECT_EQ(victim.hits.size(), 1u);
    // Still crossed for the rest of the snap: no second bite until it is over.
    Frames(60 * 2 - 26);
    EXPECT_EQ(victim.hits.size(), 1u);
    EXPECT_TRUE(trap->animating);
    Frames(30);  // past about 2.45 s it snaps again, 0.4 s after
    EXPECT_FALSE(victim.hits.empty());
    EXPECT_LE(victim.hits.size(), 2u);
}

// The level's nest cell at column 20: variation 0 lets face huggers out, 1 snakes.
class Nest : public AlienTrapsTest {
  protected:
    explicit Nest(int variation = 0) : variation_(variation) {}
    void SetUp() override {
        Level(kFloor);
        spawner = Put<AlienSpawner>(20, 1, DoodadType::AlienSpawner, variation_);
        ASSERT_NE(spawner, nullptr);
        EXPECT_EQ(spawner->spawnFaceHHuggers, variation_ == 0);
    }
    // The view's left edge 40 beyond the nest at x 320.
    void NestJustLeftOfTheView() {
        camera_.minX = 360.0f;
        camera_.maxX = 800.0f;
        camera_.minY = -100.0f;
        camera_.maxY = 200.0f;
    }
    std::size_t Huggers() { return engine_.FindObjectsOfType<AlienFaceHugger>().size(); }
    AlienSpawner* spawner = nullptr;

  private:
    int variation_;
};

TEST_F(Nest, InPlainViewItLetsNothingOut) {
    Hero(500.0f, 8.0f);
    camera_.minX = 200.0f;
    camera_.maxX = 600.0f;
    Seconds(4.0f);
    EXPECT_EQ(spawner->aliensSpawnedCount, 0);
    EXPECT_EQ(Huggers(), 0u);
}

TEST_F(Nest, JustBeyondTheViewItLetsOneOutEvery1_2sTheFirstAfter0_2s) {
    Hero(600.0f, 8.0f);  // 280 from the nest
    NestJustLeftOfTheView();
    Frames(10);
    EXPECT_EQ(spawner->aliensSpawnedCount, 0);
    Frames(4);  // 0.23 s
    EXPECT_EQ(spawner->aliensSpawnedCount, 1);
    EXPECT_EQ(Huggers(), 1u) << "the theme's face hugger";
    Frames(82 - 14);  // 1.37 s
    EXPECT_EQ(spawner->aliensSpawnedCount, 1);
    Frames(4);  // 1.43 s
    EXPECT_EQ(spawner->aliensSpawnedCount, 2);
    EXPECT_EQ(Huggers(), 2u);
}

TEST_F(Nest, WithNoHeroNearTheCountRisesAndNothingComesOut) {
    Hero(800.0f, 8.0f);  // 480 from the nest, beyond 400
    NestJustLeftOfTheView();
    Seconds(2.6f);
    EXPECT_EQ(spawner->aliensSpawnedCount, 2);
    EXPECT_EQ(Huggers(), 0u);
}

TEST_F(Nest, AnActivateCountCapsTheReleasesInAll) {
    Hero(600.0f, 8.0f);
    NestJustLeftOfTheView();
    spawner->gameObject().SendMessage("Activate", std::any(3));
    EXPECT_EQ(spawner->maxAliensSpawned, 3);
    Seconds(6.0f);
    EXPECT_EQ(spawner->aliensSpawnedCount, 3);
    EXPECT_EQ(Huggers(), 3u);
    // A nest that counted 3 already stops at a cap of 3 or less (its count stays).
    spawner->gameObject().SendMessage("Activate", std::any(2));
    Seconds(3.0f);
    EXPECT_EQ(spawner->aliensSpawnedCount, 3);
    EXPECT_EQ(Huggers(), 3u);
    // Collapsed, it is spent for good.
    spawner->Activate(100);
    spawner->Collapse();
    Seconds(3.0f);
    EXPECT_EQ(spawner->aliensSpawnedCount, 3);
}

// The nest carries a telepathy marker: a wave reaching it sets its cap to the
// wave's count, 0.1 s and 0.1 s for each cell of distance later (about 0.4 s).
TEST_F(Nest, TheAliensWaveReachingItSetsItsReleasesToTheWavesCount) {
    Frames(1);  // the marker joins the map on its first frame
    // Two columns and a row away, a wave already passed on twice: it gets 3.
    Map::ActivateNearbyAlienTelepathyTriggers(22, 2, 2);
    Frames(17);  // 0.28 s of the 0.4
    EXPECT_EQ(spawner->maxAliensSpawned, 1000000);
    Frames(20);
    EXPECT_EQ(spawner->maxAliensSpawned, 3);
}

class SnakeNest : public Nest {
  protected:
    SnakeNest() : Nest(1) {}
};

TEST_F(SnakeNest, ItLetsOutTheJunglesSnakeThatCrawlsAtTheHeroAndDies) {
    Hero(600.0f, 8.0f);
    NestJustLeftOfTheView();
    EXPECT_TRUE(spawner->spawnSnakes);
    Frames(14);  // 0.23 s: the first release
    EXPECT_EQ(spawner->aliensSpawnedCount, 1);
    const auto snakes = engine_.FindObjectsOfType<SnakeEnemy>();
    ASSERT_EQ(snakes.size(), 1u) << "the jungle's snake, not a hugger or a climber";
    SnakeEnemy* snake = snakes.front();
    EXPECT_EQ(engine_.FindObjectsOfType<AlienFaceHugger>().size(), 1u) << "the snake alone";
    EXPECT_NEAR(snake->x, 320.0f, 1.0f) << "out at the nest";
    EXPECT_GT(snake->health, 0);
    auto* brain = snake->GetComponent<FacehuggerAI>();
    ASSERT_NE(brain, nullptr);
    EXPECT_TRUE(brain->IsAlerted()) << "alert towards the hero it saw";
    spawner->Deactivate();
    // Alerted at the hero 280 to its right, it makes for him.
    const float startX = snake->x;
    Seconds(2.0f);
    EXPECT_GT(snake->x, startX + 100.0f);
    snake->Damage(5, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, snake->x, snake->y);
    Frames(2);
    EXPECT_LE(snake->health, 0);
    EXPECT_EQ(snake->actionState(), ActionState::Dead);
}

TEST_F(AlienTrapsTest, TheWindSackSucksFirstAfter1_2sThenEvery5_9s) {
    Level(kFloor);
    auto* sack = Put<AlienWindSack>(5, 1, DoodadType::TrapAlien, 1);
    ASSERT_NE(sack, nullptr);
    std::vector<int> waves;  // the frame each wave came on
    int last = sack->frame;
    for (int f = 1; f <= 60 * 14; ++f) {
        Frames(1);
        if (sack->frame == 3 && last != 3) waves.push_back(f);
        last = sack->frame;
        if (waves.size() == 1 && f == waves[0]) {
            // The wave is one cell of wind of volume 22 on each of its two rows,
            // four cells to its right, blowing back at it; the wind grid
            // carries it on from there.
            const int c = Map::GetCollumn(sack->transform().position().x + 64.0f);
            const int r = Map::GetRow(sack->transform().position().y);
            for (int row : {r, r + 1}) {
                WindObject* w = WindController::WindAt(c, row);
                ASSERT_NE(w, nullptr) << row;
                EXPECT_FLOAT_EQ(w->volume, 22.0f);
                EXPECT_FLOAT_EQ(w->xSpeed, -220.0f);
            }
            EXPECT_EQ(WindController::WindAt(c - 1, r), nullptr);
            EXPECT_EQ(WindController::WindAt(c, r + 2), nullptr);
        }
    }
    ASSERT_EQ(waves.size(), 3u);
    EXPECT_NEAR(waves[0] / 60.0f, 1.2f, 0.05f);
    EXPECT_NEAR((waves[1] - waves[0]) / 60.0f, 5.9f, 0.05f);
    EXPECT_NEAR((waves[2] - waves[1]) / 60.0f, 5.9f, 0.05f);
    // Hits do it no harm.
    sack->gameObject().SendMessage("Damage", std::any(Hit(50, DamageType::Explosion)));
    EXPECT_TRUE(sack->gameObject().activeSelf());
}

TEST_F(AlienTrapsTest, TheEarthquakePodGoesOffOnceAndBringsTheCeilingDown) {
    Level({
        "............................",
        "############################",
        "............................",
        "............................",
        "............................",
        "SSSSSSSSSSSSSSSSSSSSSSSSSSSS",
    });
    auto* pod = Put<AlienEarthquakeTrap>(12, 1, DoodadType::TrapAlien, 2);
    ASSERT_NE(pod, nullptr);
    TestMarvadiAnim& hero = Hero(16.0f * 12 + 100.0f, 8.0f);
    Seconds(0.5f);
    EXPECT_FALSE(pod->hasFired) << "100 away is beyond its 60";
    hero.SetXY(16.0f * 12 + 50.0f, 8.0f);
    Frames(2);
    EXPECT_TRUE(pod->hasFired);
    EXPECT_EQ(camera_.shakes, 1);
    EXPECT_FLOAT_EQ(camera_.lastShake, 0.5f);
    auto* quake = pod->earthquakeWeapon.get();
    ASSERT_NE(quake, nullptr);
    EXPECT_NEAR(quake->shakingTime, 7.0f, 0.04f);
    // Walking away and back past it sets nothing off again.
    for (float dx : {150.0f, 10.0f, -40.0f, 0.0f}) {
        hero.SetXY(16.0f * 12 + dx, 8.0f);
        Seconds(0.3f);
    }
    Seconds(7.0f);
    EXPECT_LE(quake->shakingTime, 0.0f);
    // Shakes come 0.25 to 0.5 s apart for its 7 s: 14 to 28 after the first.
    EXPECT_GE(camera_.shakes, 1 + 14);
    EXPECT_LE(camera_.shakes, 1 + 28);
    // The ceiling comes down over columns within 4 of it, nowhere else. Each
    // hit's ray runs up the left edge of its column, so the block met there may
    // be the left neighbour's: column 7 may fall, 17 never.
    int down = 0;
    for (int c = 0; c < 28; ++c) {
        const bool gone = !Map::IsBlockSolid(c, 4);
        if (c < 7 || c > 16) {
            EXPECT_FALSE(gone) << c;
        }
        down += gone;
    }
    EXPECT_GE(down, 3);
}

// The ceiling hit: a falling block hanging within reach is passed over for the
// ceiling above it, which takes 15; the next hit picks a column it has not hit
// lately, within four of the weapon's; with the extra smash the block hit has
// its neighbours crushed a quarter second later (half the shake rate).
TEST_F(AlienTrapsTest, TheQuakePassesOverALowFallingBlockAndSmashesAroundTheCeilingItHits) {
    Level({
        "............................",
        "############################",
        "............................",
        "............................",
        "......FFFFFFFFFFFFF.........",
        "............................",
        "............................",
        "SSSSSSSSSSSSSSSSSSSSSSSSSSSS",
    });
    auto& go = engine_.CreateObject("quake");
    go.transform().SetPosition({16.0f * 12, 16.0f, 0.0f});
    auto& quake = go.AddComponent<GenericEarthquakeAssault>();
    quake.extraSmash = true;
    Frames(1);
    auto healths = [](int row) {
        std::vector<int> h;
        for (int c = 0; c < 28; ++c) {
            Block* b = Map::GetBlock(c, row);
            h.push_back(b && b->NotBroken() ? b->health : 0);
        }
        return h;
    };
    const std::vector<int> ceiling = healths(6), hanging = healths(3);
    quake.CollapseStuff();
    EXPECT_EQ(healths(3), hanging) << "the falling block 24 above is passed over";
    std::vector<int> hit;
    const std::vector<int> after = healths(6);
    for (int c = 0; c < 28; ++c)
        if (after[c] != ceiling[c]) {
            hit.push_back(c);
            EXPECT_EQ(after[c], std::max(ceiling[c] - 15, 0));
        }
    ASSERT_EQ(hit.size(), 1u);
    ASSERT_EQ(quake.collapsedCollumns, std::vector<int>{12});
    EXPECT_FLOAT_EQ(quake.extraSmashCounter, 0.25f);
    // A quarter second later the block's left and right neighbours are crushed.
    Seconds(0.3f);
    const std::vector<int> smashed = healths(6);
    for (int side : {-1, 1})
        EXPECT_EQ(smashed[hit[0] + side], std::max(ceiling[hit[0] + side] - 10, 0)) << side;
    EXPECT_EQ(smashed[hit[0] + 3], ceiling[hit[0] + 3]);
    // The next hit takes another column near the weapon.
    quake.CollapseStuff();
    ASSERT_EQ(quake.collapsedCollumns.size(), 2u);
    EXPECT_NE(quake.collapsedCollumns[1], 12);
    EXPECT_GE(quake.collapsedCollumns[1], 8);
    EXPECT_LE(quake.collapsedCollumns[1], 16);
}

}  // namespace

namespace {

// The waves a suction weapon blows, by the frame they come on (each wave plays
// the blowing sound once).
class WaveLog : public SoundFeedback {
  public:
    const int* frame = nullptr;
    std::vector<int> waves;
    void PlayNamedClipAt(const std::string& name, float, V3, float) override {
        if (name == "alien_wind_sack_suck") waves.push_back(*frame);
    }
};

TEST_F(AlienTrapsTest, ASuctionWeaponBlowsOnItsOwnOnlyForItsBlowingTimeOrItsPeriod) {
    struct Case {
        const char* name;
        float suckingTime;
        bool autoFire;
        float autoFireRate;
        float seconds;
        int shakes;
        std::vector<float> waves;  // the seconds each wave comes at
    } cases[] = {
        // 1.75 s of blowing: a shake every 0.0667 s (26 of them), a wave every
        // 0.5 s, and nothing once the time is up.
        {"blowing for 1.75 s", 1.75f, false, 8.0f, 4.0f, 26, {0.5f, 1.0f, 1.5f}},
        {"firing by itself every 2 s", 0.0f, true, 2.0f, 7.0f, 0, {2.0f, 4.0f, 6.0f}},
        {"at the default period of 8 s", 0.0f, true, 8.0f, 9.0f, 0, {8.0f}},
        {"neither: only the waves it is fired for", 0.0f, false, 8.0f, 4.0f, 0, {}},
    };
    Level(kFloor);
    int frame = 0;
    WaveLog log;
    log.frame = &frame;
    SoundFeedback::Install(&log);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto& go = engine_.CreateObject("suction");
        go.transform().SetPosition({160.0f, 24.0f, 0.0f});
        auto& weapon = go.AddComponent<GenericSuctionAssault>();
        weapon.suckingTime = k.suckingTime;
        weapon.autoFire = k.autoFire;
        weapon.autoFireRate = k.autoFireRate;
        log.waves.clear();
        camera_.shakes = 0;
        std::vector<int> shakes;
        for (frame = 1; frame <= static_cast<int>(k.seconds * 60.0f); ++frame) {
            const int before = camera_.shakes;
            Frames(1);
            if (camera_.shakes > before) shakes.push_back(frame);
        }
        EXPECT_NEAR(static_cast<float>(shakes.size()), static_cast<float>(k.shakes), 1.0f);
        for (std::size_t i = 1; i < shakes.size(); ++i)
            EXPECT_NEAR((shakes[i] - shakes[i - 1]) / 60.0f, 0.0667f, 1.01f / 60.0f) << i;
        if (!shakes.empty()) {
            EXPECT_LE(shakes.back() / 60.0f, k.suckingTime + 0.02f);
        }
        EXPECT_EQ(log.waves.size(), k.waves.size());
        for (std::size_t i = 0; i < std::min(k.waves.size(), log.waves.size()); ++i)
            EXPECT_NEAR(log.waves[i] / 60.0f, k.waves[i], 0.04f) << i;
        engine_.Destroy(go);
        Frames(1);
    }
    SoundFeedback::Install(nullptr);
}

}  // namespace
