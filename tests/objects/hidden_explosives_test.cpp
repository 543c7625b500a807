// Hidden explosives: one blast per arming, with its plumes (3 or 4), 20 pieces
// of shrapnel, fire and smoke and a shake, breaking the ground within its reach
// of 58; a reset arms it again.

#include "objects/hidden_explosives.hpp"
#include "../terrain/terrain_fixture.hpp"

using terrain_test::TerrainFixture;
using K = BlockEffect::Kind;

TEST_F(TerrainFixture, HiddenExplosivesBlowOncePerArming) {
    Level({std::string(12, '.'), std::string(12, '.'), std::string(12, '#'), std::string(12, '#')});
    auto& go = engine_.CreateObject("charge");
    go.transform().SetPosition(Map::GetCenterPosition(6, 2));
    auto& charge = go.AddComponent<HiddenExplosives>();
    EXPECT_FLOAT_EQ(charge.range, 58.0f);
    EXPECT_EQ(charge.damage, 20);
    charge.Explode();
    ASSERT_EQ(effects_->Count(K::Plumes), 1);
    const BlockEffect* plumes = effects_->Last(K::Plumes);
    EXPECT_GE(plumes->count, 3);
    EXPECT_LE(plumes->count, 4);
    EXPECT_FLOAT_EQ(plumes->force, 450.0f);
    ASSERT_EQ(effects_->Count(K::Shrapnel), 1);
    EXPECT_EQ(effects_->Last(K::Shrapnel)->count, 20);
    EXPECT_FLOAT_EQ(effects_->Last(K::Shrapnel)->force, 160.0f);
    EXPECT_EQ(effects_->Count(K::CameraShake), 1);
    Frames(2);
    Block* under = Map::GetBlock(6, 1);
    EXPECT_TRUE(under == nullptr || under->destroyed) << "the ground under it breaks";

    charge.Explode();  // spent: nothing more
    EXPECT_EQ(effects_->Count(K::Plumes), 1);
    charge.Reset();
    charge.Explode();
    EXPECT_EQ(effects_->Count(K::Plumes), 2);
}
