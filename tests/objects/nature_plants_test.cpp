// The jungle's plants: a tree bends away from a blast, a blast 48 or more away
// arriving (distance - 48) / 200 s later (the sooner of two pending ones, with
// the later's push), a blast straight above sheds 7 to 13 of 30 leaves, a hard
// shaking drops coconuts one at a time; grass lets shots through, shows its end
// pictures at the ends of a row, and a push handed between connected grass
// reaches each of them once and stops.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "../map/level_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/doodad_info.hpp"
#include "objects/vegetation.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"

namespace {

class Plants : public level_test::LevelFixture {
  protected:
    void LoadWith(std::vector<std::shared_ptr<DoodadInfo>> doodads, float coconuts = 0.0f) {
        auto data = level_test::Draw({
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "....#####..............#####..",
            "##############################",
        });
        data->coconutProbability = coconuts;
        for (auto& d : doodads) data->DoodadList().push_back(d);
        Load(data);
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0f / 60.0f);
    }
    static std::shared_ptr<DoodadInfo> At(int c, int r, DoodadType type, int variation) {
        return std::make_shared<DoodadInfo>(GridPoint::New(c, r), type, variation);
    }
    TreeFoliage* Tree() {
        for (auto* t : engine_.FindObjectsOfType<TreeFoliage>(true))
            if (t->bone) return t;
        return nullptr;
    }
};

// A lone crown, stepped by hand.
class Crown : public Plants {
  protected:
    Crown() {
        LoadWith({});
        auto& go = engine_.CreateObject("crown");
        go.transform().SetPosition({100.0f, 40.0f, 0.0f});
        tree_ = &go.AddComponent<TreeFoliage>();
        Frames(1);
    }
    // Steps until the bend starts; the seconds it took.
    float SecondsUntilBent(float limit) {
        const float dt = 1.0f / 200.0f;
        float time = 0.0f;
        while (tree_->angleI == 0.0f && time < limit) {
            tree_->Step(dt);
            time += dt;
        }
        return time;
    }
    void Reset() {
        TreeFoliage& t = *tree_;
        t.angleI = t.angleOffset = t.wobbleI = t.wobbleOffset = 0.0f;
        t.shakePending = false;
        t.shockWaveDelay = 0.0f;
        t.leavesThrown = 0;
        t.totalLeaves = t.maxTotalLeaves = 30;
        t.resting = true;
    }
    TreeFoliage* tree_ = nullptr;
};

TEST_F(Crown, ABlastFortyEightOrMoreAwayArrivesAtTwoHundredUnitsASecond) {
    const struct {
        float distance, seconds;
    } rows[] = {{0.0f, 0.0f}, {47.5f, 0.0f}, {48.0f, 0.0f}, {88.0f, 0.2f}, {248.0f, 1.0f}};
    for (const auto& row : rows) {
        Reset();
        tree_->Shake(0.5f, 0.0f, 50.0f, row.distance, false);
        const bool instant = row.distance < 48.0f;
        EXPECT_EQ(tree_->angleI != 0.0f, instant) << row.distance;
        if (instant) continue;
        EXPECT_NEAR(tree_->shockWaveDelay, row.seconds, 1e-4f) << row.distance;
        EXPECT_NEAR(SecondsUntilBent(3.0f), row.seconds, 0.006f) << row.distance;
    }
}

TEST_F(Crown, OfTwoPendingBlastsTheSoonerDelayWinsWithTheLaterPush) {
    tree_->Shake(0.5f, 0.0f, 50.0f, 248.0f, false);   // 1 s away, from the right
    tree_->Shake(-0.5f, 0.0f, 80.0f, 448.0f, false);  // 2 s away, from the left
    EXPECT_NEAR(tree_->shockWaveDelay, 1.0f, 1e-4f);
    EXPECT_EQ(tree_->delayedXDiffNorm, -0.5f);
    EXPECT_EQ(tree_->delayedForce, 80.0f);
    EXPECT_NEAR(SecondsUntilBent(3.0f), 1.0f, 0.006f);
    // The later call's push: from the left, so the tree bends right; the bend
    // speed 80 x (1.1 - 0.5), less one step's damping.
    EXPECT_NEAR(tree_->angleI, 48.0f * (1.0f - 6.0f / 200.0f), 1e-2f);
}

TEST_F(Crown, ABlastStraightAboveShedsSevenToThirteenOfThirtyLeaves) {
    for (int i = 0; i < 20; ++i) {
        Reset();
        tree_->Shake(0.0f, 1.0f, 60.0f, 0.0f, true);
        EXPECT_GE(tree_->leavesThrown, 7);
        EXPECT_LE(tree_->leavesThrown, 13);
        EXPECT_EQ(tree_->totalLeaves, 30 - tree_->leavesThrown);
    }
}

TEST_F(Plants, ABlastBendsTheTreeAwayAndItSpringsBackToRest) {
    LoadWith({At(10, 1, DoodadType::Tree, 1)});
    TreeFoliage* tree = Tree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->resting);
    EXPECT_FALSE(tree->enabled()) << "a tree at rest runs nothing";
    // A blast 96 to the right: the shake arrives a quarter second later.
    Map::ShakeTrees(tree->x + 96.0f, tree->y, 128.0f, 64.0f, 80.0f);
    Frames(12);
    EXPECT_TRUE(tree->resting) << "the shock wave is still on its way";
    float most = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        most = std::max(most, tree->angleOffset);
    }
    EXPECT_GT(most, 2.0f) << "bent away from the blast: turned to the left";
    const float bone = tree->bone->transform().eulerAngles().z;
    EXPECT_NE(bone, 0.0f);
    Frames(600);
    EXPECT_TRUE(tree->resting);
    EXPECT_FALSE(tree->enabled());
    EXPECT_EQ(tree->angleOffset, 0.0f);
}

TEST_F(Plants, HardShakingDropsTheTreesCoconutsOneAtATime) {
    LoadWith({At(10, 1, DoodadType::Tree, 1)}, 1.0f);
    TreeFoliage* tree = Tree();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->coconuts.size(), 3u) << "every place holds one at odds 1";
    std::vector<engine::Ref<Grenade>> nuts = tree->coconuts;
    for (auto& n : nuts) EXPECT_FALSE(n->enabled()) << "asleep in the crown";
    // A light shake gathers too little.
    Map::ShakeTrees(tree->x + 20.0f, tree->y, 64.0f, 64.0f, 40.0f);
    Frames(240);
    EXPECT_EQ(tree->coconuts.size(), 3u);
    // A heavy one gathers 2 x 160: each time the gathering passes 200 one
    // coconut falls, never two in one frame.
    Map::ShakeTrees(tree->x + 20.0f, tree->y, 64.0f, 64.0f, 160.0f);
    std::size_t before = tree->coconuts.size();
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        EXPECT_GE(tree->coconuts.size() + 1, before) << "one at a time";
        before = tree->coconuts.size();
    }
    EXPECT_LT(tree->coconuts.size(), 3u);
    std::size_t awake = 0;
    for (auto& n : nuts)
        if (n && n->enabled()) ++awake;
    EXPECT_EQ(awake, 3u - tree->coconuts.size()) << "the fallen ones are in flight";
}

TEST_F(Plants, WithNoCoconutOddsTheTreeHoldsNoneAndItsPlacesAreGone) {
    LoadWith({At(10, 1, DoodadType::Tree, 1)}, 0.0f);
    TreeFoliage* tree = Tree();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->coconuts.empty());
    for (auto* go : engine_.AllObjects()) EXPECT_NE(go->name(), "Coconut Place");
}

TEST_F(Plants, AShotFliesOnThroughGrassAndStillHurtsIt) {
    LoadWith({At(12, 1, DoodadType::TreeBushes, 0)});
    auto* grass = engine_.FindObjectOfType<DoodadGrass>();
    ASSERT_NE(grass, nullptr);
    Frames(30);  // a doodad takes no hits in its first third of a second
    const int health = grass->health;
    bool showHit = true;
    grass->DamageOptional(DamageObject(1, DamageType::Bullet, 200, 0, grass->x, grass->y, nullptr),
                          showHit);
    EXPECT_FALSE(showHit);
    EXPECT_EQ(grass->health, health - 1);
    ASSERT_TRUE(grass->wobbleSprite);
    EXPECT_GT(grass->wobbleSprite->windXI, 0.0f) << "the shot's push leans it";
}

TEST_F(Plants, GrassShowsItsEndPicturesAtTheEndsOfARow) {
    // The ledge runs from column 4 to 8, on row 1; grass stands on row 2.
    LoadWith({At(4, 2, DoodadType::TreeBushes, 0), At(6, 2, DoodadType::TreeBushes, 0),
              At(8, 2, DoodadType::TreeBushes, 0)});
    std::map<int, float> cellX;
    for (auto* g : engine_.FindObjectsOfType<DoodadGrass>()) {
        // The middle picture at x 16 (a run without the art has no sprite).
        if (!g->sprite)
            g->sprite = &g->gameObject().CreateChild("picture").AddComponent<engine::SpriteSM>();
        g->sprite->SetLowerLeftPixel(16.0f, 16.0f);
        g->SetupGrass();
        cellX[g->collumn] = g->sprite->lowerLeftPixel().x;
    }
    ASSERT_EQ(cellX.size(), 3u);
    EXPECT_EQ(cellX[4], 0.0f) << "the left end";
    EXPECT_EQ(cellX[6], 16.0f) << "the middle";
    EXPECT_EQ(cellX[8], 32.0f) << "the right end";
}

TEST_F(Plants, APushHandedBetweenConnectedGrassReachesEachOnceAndStops) {
    LoadWith({At(12, 1, DoodadType::TreeBushes, 0), At(13, 1, DoodadType::TreeBushes, 0),
              At(14, 1, DoodadType::TreeBushes, 0)});
    auto all = engine_.FindObjectsOfType<DoodadGrass>();
    ASSERT_EQ(all.size(), 3u);
    // Connected both ways, in a ring.
    for (auto* a : all)
        for (auto* b : all)
            if (a != b) a->otherConnectedDoodads.emplace_back(b);
    const int before = DoodadGrass::PushesStarted();
    all[0]->ApplyForce(all[0]->x, all[0]->y, 300.0f, 0.0f, 0.8f);
    EXPECT_EQ(DoodadGrass::PushesStarted(), before + 1);
    for (auto* g : all) EXPECT_EQ(g->lastPushPassed, before + 1);
    // A second push is a push of its own and reaches them again.
    all[1]->ApplyForce(all[1]->x, all[1]->y, -300.0f, 0.0f, 0.8f);
    for (auto* g : all) EXPECT_EQ(g->lastPushPassed, before + 2);
}

TEST_F(Plants, AUnitStandingInGrassPushesIt) {
    LoadWith({At(12, 1, DoodadType::TreeBushes, 0)});
    auto* grass = engine_.FindObjectOfType<DoodadGrass>();
    ASSERT_NE(grass, nullptr);
    ASSERT_NE(grass->attachedToBlock, nullptr);
    const auto& list = grass->attachedToBlock->extras().jiggleDoodads;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].get(), grass);
    EXPECT_EQ(Map::IsInSubstance(grass->x, grass->y, 2.0f), grass) << "hides who crouches in it";
}

}  // namespace

// Real bullets, fired by hand along a row: through grass, and through a
// tree's crown.
class PlantsShot : public Plants {
  protected:
    engine::Ref<Projectile> Shoot(float x, float y) {
        return ProjectileController::SpawnProjectileLocally(
            engine_.Template(projectile_templates::kHeroBullet), nullptr, x, y, 400.0f, 0.0f, 0,
            0.0f, 7);
    }
};

TEST_F(PlantsShot, AHerosBulletThroughGrassHurtsItAndFliesOn) {
    LoadWith({At(12, 1, DoodadType::TreeBushes, 0)});
    auto* grass = engine_.FindObjectOfType<DoodadGrass>();
    ASSERT_NE(grass, nullptr);
    Frames(30);  // a doodad takes no hits in its first third of a second
    const int health = grass->health;
    // The grass's place is its foot, on the ground: the shot flies a little
    // above, from past the ledge's end.
    engine::Ref<Projectile> shot = Shoot(grass->x - 40.0f, grass->y + 6.0f);
    Frames(12);
    EXPECT_LT(grass->health, health) << "the shot passing through hurts the grass";
    ASSERT_TRUE(shot) << "grass shows no hit, so the shot flies on";
    EXPECT_GT(shot->x, grass->x + 24.0f);
    EXPECT_FALSE(shot->damagedBackground) << "nothing that shows a hit was met";
}

TEST_F(PlantsShot, ShotsThroughATreesCrownShakeItNowAndThen) {
    LoadWith({At(10, 1, DoodadType::Tree, 1)});
    TreeFoliage* tree = Tree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->resting);
    // One shot every 0.7 s across the crown: each is a knock (the scenery's
    // delay is at most 0.33 + 0.3 s), and about a third of them shake the
    // tree. A shake shows as the bend-back delay starting again.
    int shaken = 0;
    for (int i = 0; i < 12; ++i) {
        Shoot(tree->x - 120.0f, tree->y + 30.0f);
        for (int f = 0; f < 42; ++f) {
            const float before = tree->bendBackDelay;
            Frames(1);
            if (tree->bendBackDelay > before) ++shaken;
        }
    }
    EXPECT_GE(shaken, 1) << "a shot through the crown bends the tree";
    EXPECT_LE(shaken, 10) << "not every knock shakes it";
}
