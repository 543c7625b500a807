// The guided bullet finds its way round a wall to its marked soldier and hits
// him; it drops targets that are dead or gone, with their icons, and ends half
// a second after it has none left.

#include <gtest/gtest.h>

#include "ai/flying_path_agent.hpp"
#include "bullets_fixture.hpp"
#include "projectiles/bullets/guided_bullet.hpp"

namespace {

using bullets_test::BulletLevel;

class GuidedBullet : public BulletLevel {
  protected:
    GuidedBullet()
        : BulletLevel({
              "..............................",
              "..........#...................",
              "..........#...................",
              "..........#...................",
              "##############################",
          }) {}
    std::string GuidedKind() {
        const std::string name = "Test Guided";
        if (!engine_.HasTemplate(name))
            engine_.RegisterTemplate(name, [](engine::GameObject& go) {
                auto& b = go.AddComponent<BulletGuidedZentaro>();
                b.damage = 10;
                b.life = 4.0f;
                b.projectileSize = 6.0f;
                go.AddComponent<FlyingPathAgent>();
            });
        return name;
    }
};

// The wall stands in column 10 from the floor up three cells; the soldier is
// beyond it. Fired flat at the wall, the bullet goes over it and down to him.
TEST_F(GuidedBullet, PathsRoundAWallToItsMark) {
    auto& soldier = Unit(300.0f, -1);
    Frames(1);
    OpenToHarm(soldier, 20);
    auto* shot = Shoot<BulletGuidedZentaro>(GuidedKind(), 40.0f, 16.0f, 400.0f, 0.0f, 0);
    ASSERT_NE(shot, nullptr);
    shot->targetUnits.emplace_back(&soldier);
    engine::Ref<BulletGuidedZentaro> ref = shot;
    bool overTheWall = false;
    for (int f = 0; f < 180 && soldier.health == 20; ++f) {
        Frames(1);
        if (ref && std::abs(ref->x - 160.0f) < 8.0f) overTheWall = ref->y > 56.0f;
    }
    EXPECT_EQ(soldier.health, 10);
    EXPECT_TRUE(overTheWall);
    // The wall was never touched.
    EXPECT_TRUE(Map::IsBlockSolid(10, 1) && Map::IsBlockSolid(10, 3));
}

// A dead target and one that is gone are dropped, their icons go away, and
// with nothing left the bullet ends half a second later.
TEST_F(GuidedBullet, WithoutATargetItEndsHalfASecondLater) {
    auto& dead = Unit(300.0f, -1);
    engine::Ref<KavoxObject> gone = &Unit(340.0f, -1);
    Frames(1);
    dead.health = 0;
    engine_.Destroy(gone->gameObject());
    Frames(1);
    auto* shot = Shoot<BulletGuidedZentaro>(GuidedKind(), 40.0f, 60.0f, 0.0f, 0.0f, 0);
    ASSERT_NE(shot, nullptr);
    engine::Ref<BulletGuidedZentaro> ref = shot;
    engine::Ref<engine::GameObject> icons[] = {&engine_.CreateObject("icon"),
                                               &engine_.CreateObject("icon")};
    shot->targetUnits = {gone, &dead};
    shot->targetIcons = {icons[0], icons[1]};
    Frames(2);
    EXPECT_TRUE(shot->targetUnits.empty());
    EXPECT_FALSE(icons[0]);
    EXPECT_FALSE(icons[1]);
    Frames(25);  // 0.45 s
    EXPECT_TRUE(ref);
    Frames(8);
    EXPECT_FALSE(ref);
}

// The finder's route: through free cells only, never across a solid corner,
// the same every time.
TEST(FlyingPathFinder, RoutesRoundSolidCellsAlike) {
    class Grid : public PathGrid {
      public:
        int Width() const override { return 6; }
        int Height() const override { return 4; }
        bool Solid(int c, int r) const override { return c == 2 && r < 3; }
        bool Ladder(int, int) const override { return false; }
    } grid;
    const NavPath a = FlyingPathFinder::FindPath(grid, GridPoint(0, 0), GridPoint(4, 0));
    const NavPath b = FlyingPathFinder::FindPath(grid, GridPoint(0, 0), GridPoint(4, 0));
    ASSERT_TRUE(a.reachesTarget);
    ASSERT_EQ(a.nodes.size(), b.nodes.size());
    for (std::size_t i = 0; i < a.nodes.size(); ++i) {
        EXPECT_EQ(a.nodes[i].cell, b.nodes[i].cell);
        EXPECT_FALSE(grid.Solid(a.nodes[i].cell.collumn, a.nodes[i].cell.row));
    }
    // Over the top of the column: row 3 is the only way by.
    bool over = false;
    for (const PathNode& n : a.nodes) over |= n.cell.collumn == 2 && n.cell.row == 3;
    EXPECT_TRUE(over);
    EXPECT_EQ(a.nodes.front().cell, GridPoint(0, 0));
    EXPECT_EQ(a.nodes.back().cell, GridPoint(4, 0));
}

}  // namespace
