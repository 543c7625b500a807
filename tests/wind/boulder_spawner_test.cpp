// The sandstorm's debris spawners: while a storm rages and the spawner lies just
// beyond the view (inside the view widened by 80 across and 32 up and down, but
// not inside the view widened by 8), it throws its debris, the first on the
// first frame in that band, then one every 4 s up to its count (1 unless the
// level says otherwise); a spawner of soldiers throws the theme's suicide
// soldier at (-200, 20), tumbling.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "enemies/mook.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/doodad_info.hpp"
#include "map/level_file.hpp"
#include "net/registry.hpp"
#include "objects/sandstorm_boulder_spawner.hpp"
#include "storm_fixture.hpp"
#include "terrain/boulder_block.hpp"
#include "wind/sandstorm_barrel.hpp"

namespace {

// A view given by its world rectangle.
class RectView : public CameraFeedback {
  public:
    float minX = -1e6f, maxX = -1e6f + 1.0f, minY = -1e6f, maxY = 1e6f;
    bool IsItSortOfVisible(float x, float y, float bx, float by) override {
        return x >= minX - bx && x <= maxX + bx && y >= minY - by && y <= maxY + by;
    }
    // A view 400 wide whose right edge lies `gap` short of x (negative: past
    // it), from the ground up to well over the spawner.
    void RightEdgeShortOf(float x, float gap) {
        maxX = x - gap;
        minX = maxX - 400.0f;
        minY = -50.0f;
        maxY = 250.0f;
    }
};

// The effect spots of the sandstorm's spawners in the shared list.
constexpr int kRockSpawner = 6, kDrumSpawner = 7, kSuicideSpawner = 8;

class BoulderSpawner : public wind_test::StormFixture {
  protected:
    RectView view;

    ~BoulderSpawner() override {
        engine::Engine::Scope scope(engine_);
        CameraFeedback::Install(nullptr);
    }

    // Flat ground with one spawner of `variation` high over column 30; the
    // view far off until the test moves it.
    SandstormBoulderSpawner& Level(int variation) {
        view = RectView{};
        auto record = wind_test::StormLevel(wind_test::FlatRows(48));
        record->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(30, 8), DoodadType::Effects, variation));
        Load(record);
        CameraFeedback::Install(&view);
        engine_.Step();
        auto spawners = engine_.FindObjectsOfType<SandstormBoulderSpawner>();
        EXPECT_EQ(spawners.size(), 1u);
        return *spawners.front();
    }
    void Rage() {
        Sandstorm::Instance()->SetWindForce(300);
        Sandstorm::Instance()->StartStorm(0.0f, -1);
        Run(1.0f);
        ASSERT_TRUE(Sandstorm::IsRagingNow());
    }
    template <class T>
    std::size_t Count() {
        return engine_.FindObjectsOfType<T>().size();
    }
    std::size_t Debris() {
        std::size_t n = 0;
        for (BoulderBlock* b : engine_.FindObjectsOfType<BoulderBlock>())
            n += b->gameObject().name().starts_with(sandstorm_boulder_spawner::kDebrisTemplate);
        return n;
    }
};

}  // namespace

TEST_F(BoulderSpawner, ThrowsOnlyFromJustBeyondTheViewAndOnlyWhileTheStormRages) {
    struct Case {
        const char* name;
        float gap;  // how far the view's right edge stops short of the spawner
        bool storm;
        int thrown;
    };
    const Case cases[] = {
        {"in the band, storm raging", 40.0f, true, 1},
        {"in the band's outer edge", 79.0f, true, 1},
        {"beyond the band", 82.0f, true, 0},
        {"inside the 8-unit margin", 7.0f, true, 0},
        {"on screen", -100.0f, true, 0},
        {"in the band, no storm", 40.0f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SandstormBoulderSpawner& spawner = Level(kRockSpawner);
        EXPECT_EQ(spawner.boulderIndex, 0);
        EXPECT_FALSE(spawner.isMook);
        if (c.storm) Rage();
        EXPECT_EQ(Debris(), 0u) << "the view was far off";
        view.RightEdgeShortOf(spawner.x, c.gap);
        // However long it stays there: the count of 1 is never passed.
        Run(12.0f);
        EXPECT_EQ(spawner.bouldersSpawnedCount, c.thrown);
        EXPECT_EQ(Debris(), static_cast<std::size_t>(c.thrown));
    }
}

TEST_F(BoulderSpawner, TheFirstComesOnTheFirstFrameInTheBandThenOneEveryFourSeconds) {
    SandstormBoulderSpawner& spawner = Level(kRockSpawner);
    spawner.maxBouldersSpawned = 3;
    Rage();
    view.RightEdgeShortOf(spawner.x, 40.0f);
    engine_.Step(1.0f / 60);
    EXPECT_EQ(spawner.bouldersSpawnedCount, 1) << "the counter starts at the rate";
    ASSERT_EQ(Debris(), 1u);
    BoulderBlock* rock = nullptr;
    for (BoulderBlock* b : engine_.FindObjectsOfType<BoulderBlock>()) rock = b;
    ASSERT_NE(rock, nullptr);
    EXPECT_TRUE(rock->veryBouncy);
    EXPECT_TRUE(rock->disturbed) << "it falls from the moment it is thrown";
    EXPECT_NEAR(rock->x, spawner.x, 16.0f);
    const int c = Map::GetCollumn(spawner.x), r = Map::GetRow(spawner.y);
    engine::Ref<BoulderBlock> thrown(rock);
    Run(1.0f);
    ASSERT_TRUE(thrown);
    EXPECT_LT(thrown->x, spawner.x - 32.0f) << "blown downwind";
    EXPECT_EQ(Front(c, r), nullptr) << "the cell it was thrown from is left empty";
    Run(2.9f);
    EXPECT_EQ(spawner.bouldersSpawnedCount, 1);
    Run(0.2f);
    EXPECT_EQ(spawner.bouldersSpawnedCount, 2) << "4 s after the first";
    Run(4.0f);
    EXPECT_EQ(spawner.bouldersSpawnedCount, 3);
    Run(8.0f);
    EXPECT_EQ(spawner.bouldersSpawnedCount, 3) << "never past its count";
}

TEST_F(BoulderSpawner, ADrumSpawnerThrowsTheSandDrumAndASoldierSpawnerATumblingSuicideSoldier) {
    {
        SandstormBoulderSpawner& spawner = Level(kDrumSpawner);
        EXPECT_EQ(spawner.boulderIndex, 1);
        Rage();
        view.RightEdgeShortOf(spawner.x, 40.0f);
        engine_.Step(1.0f / 60);
        EXPECT_EQ(Count<SandstormBarrel>(), 1u);
    }
    SandstormBoulderSpawner& spawner = Level(kSuicideSpawner);
    EXPECT_TRUE(spawner.isMook);
    Rage();
    const std::size_t before = Count<Mook>();
    view.RightEdgeShortOf(spawner.x, 40.0f);
    engine_.Step(1.0f / 60);
    ASSERT_EQ(Count<Mook>(), before + 1);
    Mook* thrown = nullptr;
    for (Mook* m : engine_.FindObjectsOfType<Mook>())
        if (std::abs(m->x - spawner.x) < 16.0f && std::abs(m->y - spawner.y) < 16.0f) thrown = m;
    ASSERT_NE(thrown, nullptr) << "at the spawner";
    EXPECT_EQ(thrown->gameObject().name().rfind(Map::Instance()->activeTheme->mookSuicide, 0), 0u);
    EXPECT_NEAR(thrown->xI, -200.0f, 1.0f);
    EXPECT_TRUE(thrown->tumbling);
    EXPECT_EQ(Debris(), 0u);
}

TEST_F(BoulderSpawner, ACollapsedSpawnerThrowsNothingAndJoinersLearnOfIt) {
    SandstormBoulderSpawner& spawner = Level(kRockSpawner);
    Rage();
    spawner.Collapse();
    EXPECT_TRUE(spawner.isDestroyed);
    EXPECT_TRUE(Registry::CollapsedDoodads().Contains(spawner.Nid()));
    EXPECT_TRUE(spawner.gameObject().activeSelf()) << "none of a doodad's collapse";
    view.RightEdgeShortOf(spawner.x, 40.0f);
    Run(5.0f);
    EXPECT_EQ(spawner.bouldersSpawnedCount, 0);
    EXPECT_EQ(Debris(), 0u);
}

// The shipped dust storm walked through by a view 400 wide at a hero's pace
// once its storm rages: each of its five spawners throws once, the three rocks,
// the drum and the soldier, and the rocks are blown on downwind of where they
// were thrown.
TEST_F(BoulderSpawner, TheDustStormThrowsEachSpawnersDebrisOnceAsTheViewWalksThrough) {
    Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                         "content/levels/47_the_dust_storm.bytes"));
    CameraFeedback::Install(&view);
    engine_.Step();
    auto spawners = engine_.FindObjectsOfType<SandstormBoulderSpawner>();
    ASSERT_EQ(spawners.size(), 5u);
    EXPECT_EQ(Count<SandstormBarrel>(), 2u) << "the drums on the ledge";
    Rage();
    float farRight = 0.0f;
    bool tumbler = false;
    for (SandstormBoulderSpawner* s : spawners) farRight = std::max(farRight, s->x);
    for (float edge = 400.0f; edge < farRight + 120.0f; edge += 2.0f) {
        view.maxX = edge;
        view.minX = edge - 400.0f;
        view.minY = -50.0f;
        view.maxY = 300.0f;
        engine_.Step(1.0f / 60);
        for (Mook* m : engine_.FindObjectsOfType<Mook>())
            for (SandstormBoulderSpawner* s : spawners)
                tumbler |= s->isMook && m->tumbling && std::abs(m->x - s->x) < 48.0f;
    }
    for (SandstormBoulderSpawner* s : spawners) EXPECT_EQ(s->bouldersSpawnedCount, 1);
    EXPECT_EQ(Debris(), 3u);
    EXPECT_EQ(Count<SandstormBarrel>(), 3u);
    EXPECT_TRUE(tumbler) << "the soldier came tumbling in";
    for (BoulderBlock* b : engine_.FindObjectsOfType<BoulderBlock>()) {
        if (!b->gameObject().name().starts_with(sandstorm_boulder_spawner::kDebrisTemplate))
            continue;
        for (SandstormBoulderSpawner* s : spawners)
            if (!s->isMook && s->boulderIndex == 0)
                EXPECT_GT(std::abs(s->x - b->x), 48.0f) << "blown on, not dropped under it";
    }
}
