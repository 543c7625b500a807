// Explosive barrels: what sets them off (and on which peer's camera), fuses,
// chains and the blast itself.

#include <memory>
#include <vector>

#include "../map/level_fixture.hpp"
#include "engine/render/material.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "objects/level_object_kinds.hpp"
#include "terrain/barrel_block.hpp"
#include "terrain_fixture.hpp"
#include "units/character_controller.hpp"
#include "units/unit_searches.hpp"

using terrain_test::TerrainFixture;
using K = BlockEffect::Kind;

class BarrelFixture : public TerrainFixture {
  protected:
    TestMarvadiAnim* shooter = nullptr;
    void SetUp() override {
        // Two barrels side by side near the start (on screen), one far away.
        std::string row1 = ".BB" + std::string(80, '.') + "B.";
        std::string row0(row1.size(), 'T');
        // Plain barrels only: a propane tank of the map's draw would take off.
        auto data = level_test::Draw({std::string(row1.size(), '.'), row1, row0});
        data->propaneTankSpawnProbability = 0;
        Load(data);
        BlockEffects::Install(effects_);
        engine_.Step();
        auto& go = engine_.CreateObject("hero");
        shooter = &go.AddComponent<TestMarvadiAnim>();
        shooter->isHero = true;
        shooter->SetPlayerNum(0);
    }
    BarrelBlock* Barrel(int c) { return At<BarrelBlock>(c, 1); }
    DamageObject Shot() { return DamageObject(1, DamageType::Bullet, 0, 0, 0, 0, shooter); }
};

TEST_F(BarrelFixture, AShotSetsABarrelOffOnlyOnScreenAndTheChainGoesOffInOneFrame) {
    BarrelBlock* far = Barrel(83);
    ASSERT_NE(far, nullptr);
    far->Damage(Shot());
    EXPECT_FALSE(far->destroyed);  // off this peer's screen: ignored
    far->forceExplosions = true;
    far->Damage(Shot());
    EXPECT_TRUE(far->Exploded());
    // On screen: the shot barrel and its neighbour explode in the same frame, once each.
    const int pops = effects_->Count(K::RangePop);
    Barrel(1)->Damage(Shot());
    EXPECT_TRUE(Barrel(1)->Exploded() && Barrel(2)->Exploded());
    EXPECT_TRUE(Barrel(1)->destroyed && Barrel(2)->destroyed);
    EXPECT_EQ(effects_->Count(K::RangePop), pops + 2);
    // A late call from another peer plays nothing.
    Barrel(1)->Explode();
    EXPECT_EQ(effects_->Count(K::RangePop), pops + 2);
}

TEST_F(BarrelFixture, ABlastSetsOffBarrelsOffScreenToo) {
    // A blast runs alike on every peer, so no camera is asked.
    BarrelBlock* far = Barrel(83);
    far->Damage(DamageObject(12, DamageType::Explosion, 0, 0, 0, 0, nullptr));
    EXPECT_TRUE(far->Exploded());
}

TEST_F(BarrelFixture, AFuseBurnsFromTheLastFire) {
    BarrelBlock* b = Barrel(1);
    b->delayExplosionTime = 2.0f;
    b->Damage(DamageObject(1, DamageType::Fire, 0, 0, 0, 0, nullptr));
    EXPECT_FLOAT_EQ(b->explosionCounter, 2.0f);
    Seconds(1.5f);
    b->Burn(DamageObject(1, DamageType::Fire, 0, 0, 0, 0, nullptr));  // every burn restarts it
    Seconds(1.9f);
    EXPECT_FALSE(b->Exploded());
    EXPECT_GT(effects_->Count(K::Flicker), 10);
    Seconds(0.2f);
    EXPECT_TRUE(b->Exploded());
}

TEST_F(BarrelFixture, ABarrelThatFallsExplodesWhereItLands) {
    BarrelBlock* b = Barrel(2);
    b->SetSpeed(0, 0);
    b->SetXY(b->x, b->y + 3);  // the smallest drop
    Seconds(0.5f);
    EXPECT_TRUE(b->Exploded());
}

TEST_F(BarrelFixture, ASmallBlastShowsFewerSparksAndNoMediumFireballs) {
    BarrelBlock* b = Barrel(83);
    b->fullExplosion = false;
    b->Explode();
    EXPECT_EQ(effects_->Last(K::SparkShower)->count, 45);
    EXPECT_EQ(effects_->Count(K::ShaderExplosion), 1);  // only the large one
    Barrel(1)->Explode();
    EXPECT_EQ(effects_->Last(K::SparkShower)->count, 70);
    EXPECT_EQ(effects_->Count(K::ShaderExplosion), 1 + 2 * 3);  // it set off its neighbour
}

TEST_F(BarrelFixture, ABarrelIsAHomingTargetUntilItExplodesAndAgainWhenReused) {
    BarrelBlock* b = Barrel(1);
    ASSERT_NE(b, nullptr);
    auto* target = b->gameObject().GetComponent<TargetableObject>();
    ASSERT_NE(target, nullptr) << "the barrel's template carries one";
    // Searches measure to a target's centre plus half its height and 3 more; a
    // reach of 4 finds this barrel and not its neighbour a cell away.
    const float qx = target->X(), qy = target->Y() + 8.0f / 2.0f + 3.0f;
    auto listed = [&] {
        std::vector<TargetableObject*> none;
        return MapUnitSearches::GetNextClosestTargetableObject(0, DirectionEnum::Any, 4.0f, 4.0f,
                                                               qx, qy, none);
    };
    EXPECT_EQ(MapUnitSearches::GeTargetableObjectsInRange(0, 4.0f, qx, qy),
              std::vector<TargetableObject*>{target});
    EXPECT_EQ(listed(), target);
    b->Damage(Shot());
    ASSERT_TRUE(b->Exploded());
    EXPECT_EQ(listed(), nullptr) << "off the list from the explosion";
    EXPECT_EQ(target->health, 0) << "a broken block's target is worth nothing";
    // A repeated explosion takes it off again, even though it plays nothing.
    b->ResetBlock();
    EXPECT_EQ(listed(), target) << "listed again when the level reuses the block";
    b->exploded = true;
    b->Explode();
    EXPECT_EQ(listed(), nullptr);
}

// Before the blast a barrel with a fuse blinks its warning look: its own
// picture burnt bright, first at 0.5 s left and then after every 0.175 s
// dark, in the last 0.175 s every 0.0667 s; the set-up look comes back
// between blinks and when the level reuses the barrel.
class BarrelLooks : public ::testing::Test {
  protected:
    engine::Engine e;
    engine::Engine::Scope scope{e};
    BarrelLooks() {
        // A renderer, so that the barrels are drawn from the generated sheets.
        e.AddService(std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
        level_test::SetUpLevelEngine(e);
        auto record = level_test::Draw({"....", ".B..", "TTTT"});
        record->propaneTankSpawnProbability = 0;
        LevelSelectionController::LoadFromMapData(record);
        e.LoadScene(LevelSceneLayout::kName);
        e.Step();
        e.Step();
    }
};

TEST_F(BarrelLooks, AFusedBarrelBlinksItsWarningLookInTheLastHalfSecond) {
    auto* b = dynamic_cast<BarrelBlock*>(Map::GetBlock(1, 1));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->sprite.get(), nullptr);
    const std::shared_ptr<engine::Material> own = b->sprite->sharedMaterial();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(b->warningMaterial, nullptr);
    EXPECT_EQ(b->warningMaterial->shader(), engine::ShaderKind::UnlitTinted);
    EXPECT_EQ(b->warningMaterial->mainTexture(), own->mainTexture());
    const engine::Color glow = b->warningMaterial->GetColor("_TintColor");
    EXPECT_GT(glow.r + glow.g + glow.b, 3.0f) << "brighter than the picture itself";

    b->delayExplosionTime = 2.0f;
    b->Damage(DamageObject(1, DamageType::Fire, 0, 0, 0, 0, nullptr));
    // The time left on the fuse in each step a blink begins.
    std::vector<float> starts;
    bool was = false;
    for (int f = 0; f < 200 && !b->Exploded(); ++f) {
        const float left = b->explosionCounter;
        e.Step();
        const bool on = b->sprite->sharedMaterial() == b->warningMaterial;
        if (!on && !b->Exploded()) EXPECT_EQ(b->sprite->sharedMaterial(), own);
        if (on && !was) starts.push_back(left);
        was = on;
    }
    ASSERT_GE(starts.size(), 3u);
    EXPECT_LE(starts[0], 0.5f);
    EXPECT_GT(starts[0], 0.45f);
    // One 0.0667 s blink and 0.175 s dark later.
    EXPECT_NEAR(starts[1], starts[0] - 0.0667f - 0.175f, 0.04f);
    EXPECT_LT(starts.back(), 0.175f);

    b->ResetBlock();
    EXPECT_EQ(b->sprite->sharedMaterial(), own);
    EXPECT_FALSE(b->warningOn);
}
