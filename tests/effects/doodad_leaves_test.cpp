// A tree's or a bush's doodad throws seven leaves from above its middle when a
// hit changes its look and when it dies of a hit, flung by the hit's forces;
// other doodads throw none.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "effects_fixture.hpp"
#include "engine/render/material.hpp"
#include "net/registry.hpp"
#include "objects/doodad.hpp"
#include "projectiles/shrapnel.hpp"

namespace {

class DoodadLeaves : public effects_test::EffectsFixture {
  protected:
    void SetUp() override {
        MakeLevel();
        Map::State().destroyableDoodads.Create();
    }
    Doodad& Make(DoodadType type) {
        auto& go = engine_.CreateObject("doodad");
        go.transform().SetPosition({160.0f, 100.0f, 5.0f});
        auto& d = go.AddComponent<Doodad>();
        d.doodadType = type;
        d.offsetY = 6.0f;
        d.attatchToTerrain = false;
        d.damageStateMaterial = std::make_shared<engine::Material>();
        d.damageGreaterStateMaterial = std::make_shared<engine::Material>();
        Registry::RegisterDeterminsiticGameObject(go);
        Frames(40);  // started, and past the delay after its start
        return d;
    }
    static bool Hit(Doodad& d, int damage, float xForce, float yForce) {
        bool shown = false;
        return d.DamageOptional(
            DamageObject(damage, DamageType::Bullet, xForce, yForce, d.x, d.y, nullptr), shown);
    }
    int Leaves() { return Alive(fx_->leaf1Prefab) + Alive(fx_->leaf2Prefab); }
    void ClearAll() {
        Effects::EffectsControllerPool::Instance()->ReturnAllPooledObjects();
        Frames(1);
    }
};

TEST_F(DoodadLeaves, ATreeHitThrowsSevenLeavesFromAboveItsMiddleByTheHitsForces) {
    Doodad& tree = Make(DoodadType::Tree);
    Hit(tree, 1, 100.0f, 0.0f);  // the damaged look
    EXPECT_EQ(Alive(fx_->leaf1Prefab), 3);
    EXPECT_EQ(Alive(fx_->leaf2Prefab), 4);
    // Within 4 of (160, 100 + 6 + 3); speed (100 × 0.2, 0 × 0.15 + 25) plus the
    // offset × force (here (100 + 0) × 0.2 = 20) over the range.
    for (const auto* prefab : {&fx_->leaf1Prefab, &fx_->leaf2Prefab})
        for (Shrapnel* s : AliveOf(*prefab)) {
            const float ox = s->x - 160.0f, oy = s->y - 109.0f;
            EXPECT_LE(std::hypot(ox, oy), 4.0f + 1e-3f);
            EXPECT_NEAR(s->xI, ox * 20.0f / 4.0f + 20.0f, 0.01f);
            EXPECT_NEAR(s->yI, oy * 20.0f / 4.0f + 25.0f, 0.01f);
        }
    ClearAll();
    Hit(tree, 1, 0.0f, 0.0f);  // too soon after the last: ignored
    EXPECT_EQ(Leaves(), 0);
    Frames(30);
    Hit(tree, 1, 0.0f, 0.0f);  // the heavier look
    EXPECT_EQ(Leaves(), 7);
    ClearAll();
    // Shot to death it throws them once more, with the killing hit's forces.
    Frames(30);
    EXPECT_TRUE(Hit(tree, 1, -50.0f, 40.0f));
    EXPECT_EQ(Leaves(), 7);
}

TEST_F(DoodadLeaves, OnlyTreesAndBushesThrowLeaves) {
    struct Case {
        DoodadType type;
        int leaves;
    } cases[] = {{DoodadType::TreeBushes, 7},
                 {DoodadType::Tree, 7},
                 {DoodadType::OutdoorDoodad, 0},
                 {DoodadType::Empty, 0}};
    for (const Case& c : cases) {
        Doodad& d = Make(c.type);
        Hit(d, 1, 10.0f, 10.0f);
        EXPECT_EQ(Leaves(), c.leaves) << static_cast<int>(c.type);
        ClearAll();
        // Torn down at once (damage of health + 4): the dying burst alone.
        Hit(d, 7, 10.0f, 10.0f);
        EXPECT_TRUE(d.isDead);
        EXPECT_EQ(Leaves(), c.leaves) << static_cast<int>(c.type);
        ClearAll();
    }
}

}  // namespace
