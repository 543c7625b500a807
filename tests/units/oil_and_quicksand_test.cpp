// A character going into quicksand splashes it (and one coming out through the
// top), and one touching oil takes a coat of it that wears off with time.

#include <gtest/gtest.h>

#include "character_fixture.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"

namespace {

using units_test::CharacterTest;

struct Splash {
    float x, y, yI;
    int count;
    float radius = 0, xForce = 0, yForce = 0;
};

class SplashLog : public EffectFeedback {
  public:
    std::vector<Splash> poofs, dust;
    void LandPoof(float x, float y, int, BloodColor color) override {
        if (color == BloodColor::Quicksand) poofs.push_back({x, y, 0, 0});
    }
    void DustParticlesRow(BloodColor color, float x, float y, int count, float radius, float xForce,
                          float yForce, float, float yI) override {
        if (color == BloodColor::Quicksand)
            dust.push_back({x, y, yI, count, radius, xForce, yForce});
    }
};

class OilAndQuicksand : public CharacterTest {
  protected:
    TestMarvadiAnim* unit_ = nullptr;
    engine::SpriteSM* sprite_ = nullptr;
    SplashLog log_;
    void SetUp() override {
        FlatLevel(20, 6);
        // A cell of quicksand on the floor at column 5, row 1.
        units_test::Put(engine_, 5, 1, GroundType::Quicksand, TerrainType::Quicksand);
        auto ch = units_test::MakeHero(engine_, 160.0f, units_test::kFloor + 16.0f);
        unit_ = ch.unit;
        sprite_ = &unit_->gameObject().CreateChild("Sprite").AddComponent<engine::SpriteSM>();
        sprite_->Setup(32, 32, {0, 32}, {32, 32});
        sprite_->SetSharedMaterial(std::make_shared<engine::Material>());
        Frames(2);
        EffectFeedback::Install(&log_);
    }
    void TearDown() override { EffectFeedback::Install(nullptr); }
    // One frame with the character put at (x, y) first.
    void FrameAt(float x, float y) {
        unit_->SetXY(x, y);
        unit_->yI = 0.0f;
        Frames(1);
    }
};

TEST_F(OilAndQuicksand, GoingInSplashesAtTheSurfaceAndOnlyLeavingThroughTheTopSplashesAgain) {
    // In: the cell's top (row centre 16 + 8) splashes, a row of 14 grains
    // (radius 6, forces 24 and 55) thrown up at 130.
    FrameAt(80.0f, 16.0f);
    ASSERT_TRUE(unit_->isInQuicksand);
    ASSERT_EQ(log_.poofs.size(), 1u);
    EXPECT_FLOAT_EQ(log_.poofs[0].y, 24.0f);
    ASSERT_EQ(log_.dust.size(), 1u);
    EXPECT_EQ(log_.dust[0].count, 14);
    EXPECT_FLOAT_EQ(log_.dust[0].y, 25.0f);
    EXPECT_FLOAT_EQ(log_.dust[0].yI, 130.0f);
    EXPECT_FLOAT_EQ(log_.dust[0].radius, 6.0f);
    EXPECT_FLOAT_EQ(log_.dust[0].xForce, 24.0f);
    EXPECT_FLOAT_EQ(log_.dust[0].yForce, 55.0f);
    // Out through the top: the same surface splashes, slower (110, force 40).
    FrameAt(80.0f, 25.0f);
    ASSERT_FALSE(unit_->isInQuicksand);
    ASSERT_EQ(log_.poofs.size(), 2u);
    EXPECT_FLOAT_EQ(log_.poofs[1].y, 24.0f);
    ASSERT_EQ(log_.dust.size(), 2u);
    EXPECT_FLOAT_EQ(log_.dust[1].yI, 110.0f);
    EXPECT_FLOAT_EQ(log_.dust[1].xForce, 24.0f);
    EXPECT_FLOAT_EQ(log_.dust[1].yForce, 40.0f);
    // In again, then out sideways: no splash on the way out.
    FrameAt(80.0f, 16.0f);
    ASSERT_EQ(log_.poofs.size(), 3u);
    FrameAt(96.0f, 16.0f);
    ASSERT_FALSE(unit_->isInQuicksand);
    EXPECT_EQ(log_.poofs.size(), 3u);
}

TEST_F(OilAndQuicksand, OilCoatsACharacterAHundredthATouchAndWearsOffWithTime) {
    for (int i = 0; i < 30; ++i) unit_->LandInOil();
    EXPECT_TRUE(unit_->isInOil);
    EXPECT_NEAR(unit_->oilLevel, 0.3f, 1e-5f);
    EXPECT_NEAR(sprite_->sharedMaterial()->GetFloat("_Oily"), 0.3f, 1e-5f);
    // A coat of 0.3 is gone after 0.3 s.
    Frames(12);  // 0.2 s
    EXPECT_TRUE(unit_->isInOil);
    EXPECT_LT(sprite_->sharedMaterial()->GetFloat("_Oily"), 0.3f);
    Frames(8);  // 0.33 s
    EXPECT_FALSE(unit_->isInOil);
    EXPECT_FLOAT_EQ(unit_->oilLevel, 0.0f);
    EXPECT_EQ(sprite_->sharedMaterial()->shader(), engine::ShaderKind::UnlitTinted)
        << "its own material back";
}

}  // namespace
