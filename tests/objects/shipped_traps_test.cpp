// The traps in the shipped levels, played headless: in "The way out" the
// mine-field sign plants its mines and one blows under a hero, and a hero that
// drops onto the ground spikes is impaled once, and its crushing wall squeezes
// the soldier at the end of its lane; in "The steel bunker" a shot
// sets the boulder rolling into the soldier before it, and a saw shot loose
// drops and rolls.

#include <gtest/gtest.h>

#include <cmath>

#include "../map/level_fixture.hpp"
#include "map/level_file.hpp"
#include "net/registry.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/mine.hpp"
#include "objects/mine_field_sign.hpp"
#include "objects/proctol_spike.hpp"
#include "objects/rolling_boulder.hpp"
#include "objects/saw_blade.hpp"
#include "objects/spikes.hpp"
#include "terrain/crushing_wall.hpp"
#include "units/character_controller.hpp"
#include "units/unit_searches.hpp"

namespace {

class ShippedTraps : public level_test::LevelFixture {
  protected:
    void LoadShipped(const char* file) {
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" / file));
        Steps(4);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    TestMarvadiAnim& Hero(float x, float y) {
        auto& go = engine_.CreateObject("hero");
        go.transform().SetPosition({x, y, 0.0f});
        auto& hero = go.AddComponent<TestMarvadiAnim>();
        hero.SetUpHero(0, false);
        Registry::RegisterDeterminsiticGameObject(go);  // named in the calls it sends
        Steps(1);
        hero.SetInvulnerable(false);
        hero.SetInvulnerableTime(0.0f);
        return hero;
    }
};

TEST_F(ShippedTraps, TheWayOutsMinesBlowUnderAHeroAndItsSpikesImpaleAFallingOne) {
    LoadShipped("06_the_way_out.bytes");
    auto signs = engine_.FindObjectsOfType<MineFieldSign>();
    ASSERT_EQ(signs.size(), 1u);
    ASSERT_EQ(signs[0]->plantedMines.size(), 3u);
    Mine* mine = signs[0]->plantedMines[0].get();
    ASSERT_NE(mine, nullptr);
    engine::Ref<TestMarvadiAnim> walker =
        &Hero(mine->transform().position().x, Map::GetCenterPosition(0, 3).y - 8.0f);
    Steps(40);
    EXPECT_TRUE(mine->exploded);
    EXPECT_TRUE(!walker || walker->health <= 0);

    Block* under = Map::GetBlock(10, 2);
    ASSERT_NE(under, nullptr);
    ASSERT_TRUE(under->extras().spikes) << "the spikes sit on the ground block";
    TestMarvadiAnim& faller = Hero(Map::GetCenterPosition(10, 3).x, 110.0f);
    Steps(90);
    EXPECT_EQ(faller.impaledByTransform, &under->extras().spikes->transform());
    EXPECT_LE(faller.health, 0);
}

TEST_F(ShippedTraps, TheWayOutsSpringSpikeCatchesAHeroStandingOverIt) {
    LoadShipped("06_the_way_out.bytes");
    auto spikes = engine_.FindObjectsOfType<ProctolSpike>();
    ASSERT_EQ(spikes.size(), 1u);
    const engine::Vector3 at = spikes[0]->transform().position();
    // The mine field lies beside the spike, where the level's seed puts its
    // mines: one under the hero would blow him away first. Those are spent.
    for (Mine* mine : engine_.FindObjectsOfType<Mine>())
        if (std::abs(mine->transform().position().x - at.x) < 24.0f) mine->detonated = true;
    // A dead hero may be torn apart and gone soon after: it is watched through
    // a reference that knows when it is gone.
    engine::Ref<TestMarvadiAnim> hero = &Hero(at.x, Map::GetCenterPosition(0, 3).y - 8.0f);
    bool impaled = false;
    for (int i = 0; i < 40 && hero && !impaled; ++i) {
        Steps(1);
        impaled = hero && hero->impaledByTransform == &spikes[0]->transform();
    }
    EXPECT_TRUE(impaled);
    Steps(2);
    EXPECT_TRUE(!hero || hero->health <= 0);
}

TEST_F(ShippedTraps, TheWayOutsCrushingWallSqueezesTheSoldierAgainstTheLowWall) {
    LoadShipped("06_the_way_out.bytes");
    auto walls = engine_.FindObjectsOfType<CrushingWall>();
    ASSERT_EQ(walls.size(), 1u);
    CrushingWall& wall = *walls[0];
    EXPECT_EQ(wall.crushingDirection, DirectionEnum::Left);
    EXPECT_FLOAT_EQ(wall.crushDistance, 7 * 16.0f) << "seven free pairs to the low wall";
    TestMarvadiAnim* soldier = nullptr;
    for (auto* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
        if (std::abs(u->x - Map::GetCenterPosition(34, 3).x) < 8.0f) soldier = u;
    ASSERT_NE(soldier, nullptr);
    engine::Ref<TestMarvadiAnim> body = soldier;
    wall.StartCrushing();  // as the host does once it sees a hero in the lane
    Steps(24 + 7 * 24 + 10);
    EXPECT_FALSE(wall.crushing) << "stopped at the low wall";
    EXPECT_TRUE(!body || body->health <= 0) << "crushed";
}

TEST_F(ShippedTraps, TheSteelBunkersBoulderRollsIntoTheSoldierOnceShot) {
    LoadShipped("04_bunker.bytes");
    auto boulders = engine_.FindObjectsOfType<RollingBoulder>();
    ASSERT_EQ(boulders.size(), 1u);
    RollingBoulder& b = *boulders[0];
    TestMarvadiAnim* soldier = nullptr;
    for (auto* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
        if (std::abs(u->x - Map::GetCenterPosition(19, 4).x) < 8.0f) soldier = u;
    ASSERT_NE(soldier, nullptr) << "the soldier before the boulder";
    engine::Ref<TestMarvadiAnim> body = soldier;
    Steps(30);
    EXPECT_FALSE(b.hasLaunched) << "it waits for a shot";
    b.Damage(DamageObject(1, DamageType::Bullet, 0.0f, 0.0f, b.x, b.y, nullptr));
    Steps(40);
    EXPECT_TRUE(b.hasLaunched);
    EXPECT_TRUE(!body || body->health <= 0) << "crushed";
}

TEST_F(ShippedTraps, TheSteelBunkersSawsSpinUntilShotLooseThenDropAndRoll) {
    LoadShipped("04_bunker.bytes");
    auto saws = engine_.FindObjectsOfType<SawBlade>();
    ASSERT_EQ(saws.size(), 2u);
    SawBlade* far = saws[0]->x > saws[1]->x ? saws[0] : saws[1];
    const float y0 = far->y;
    Steps(30);
    EXPECT_FALSE(far->IsDetached());
    EXPECT_FLOAT_EQ(far->y, y0) << "it spins in place";
    far->Damage(DamageObject(4, DamageType::Bullet, 0.0f, 0.0f, far->x, far->y, nullptr));
    Steps(60);
    EXPECT_TRUE(far->IsDetached());
    EXPECT_LT(far->y, y0 - 16.0f) << "it dropped";
    EXPECT_TRUE(far->hasBouncedOnGround);
}

TEST_F(ShippedTraps, TheSteelBunkersSawsAreHomingTargetsUntilTheyBreak) {
    LoadShipped("04_bunker.bytes");
    auto saws = engine_.FindObjectsOfType<SawBlade>();
    ASSERT_EQ(saws.size(), 2u);
    // A hero's search in a small box around each saw finds that saw's aim point.
    auto aimedAt = [](const SawBlade& saw) {
        std::vector<TargetableObject*> none;
        return MapUnitSearches::GetNextClosestTargetableObject(0, DirectionEnum::Any, 4.0f, 4.0f,
                                                               saw.x, saw.y + 7.0f, none);
    };
    for (SawBlade* saw : saws) {
        auto* target = saw->gameObject().GetComponent<TargetableObject>();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(aimedAt(*saw), target);
    }
    SawBlade* broken = saws[0];
    broken->Death();
    Steps(2);
    EXPECT_EQ(aimedAt(*broken), nullptr) << "a broken saw is aimed at no more";
    EXPECT_EQ(aimedAt(*saws[1]), saws[1]->gameObject().GetComponent<TargetableObject>());
}

}  // namespace
