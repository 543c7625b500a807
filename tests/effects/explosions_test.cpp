// Explosions: what one shows (and that it hurts nothing), the ground wave's poofs
// and crops, its stop at tall walls and the terrain it eats through the damage
// rules, the range ring and the full-screen flash.

#include <gtest/gtest.h>

#include <map>

#include "effects/explosions/explosion_range_pop.hpp"
#include "effects/explosions/full_screen_flash.hpp"
#include "effects/puffs/puff.hpp"
#include "effects/sprites/distortion_grow.hpp"
#include "effects_fixture.hpp"
#include "engine/particles/particle_system.hpp"
#include "feedback/effect_feedback.hpp"
#include "terrain/explosion_ground_wave.hpp"
#include "units/damage_object.hpp"

namespace {

// A block that notes the damage messages it gets.
class NotedBlock : public Block {
    KAVOX_COMPONENT(NotedBlock, Block)

  public:
    std::vector<int> hits;
    void Damage(DamageObject d) { hits.push_back(d.damage); }
};
KAVOX_REGISTER(NotedBlock) {
    t.Method("Damage", &NotedBlock::Damage);
}

class Explosions : public effects_test::EffectsFixture {
  protected:
    std::vector<NotedBlock*> floor_;
    // Earth along row 0 of a 40 x 20 level: its top is at y 8.
    void SetUp() override {
        MakeLevel();
        for (int c = 0; c < 40; ++c) floor_.push_back(&PutBlock<NotedBlock>(c, 0));
    }
    // Each ground poof of the wave's template by column, with its crop, as they
    // appear over `frames` frames.
    std::map<int, int> WavePoofs(int frames) {
        std::map<int, int> seen;
        for (int f = 0; f <= frames; ++f) {
            for (Puff* p : AliveOf(fx_->groundExplodePoofPrefab)) {
                const int col = static_cast<int>(std::lround(p->transform().position().x / 16.0f));
                seen.emplace(col, p->pixelsHeightLoss);
            }
            Frames(1);
        }
        return seen;
    }
    int Waves() {
        return static_cast<int>(engine_.FindObjectsOfType<ExplosionGroundWave>().size());
    }
};

TEST_F(Explosions, AnExplosionShowsFireSmokeAndAGroundWaveButHurtsNothing) {
    EffectFeedback::Get().Explosion(160, 12, 8, 8, 64, 1, 60, 1, 1, true);
    EXPECT_EQ(Waves(), 1);
    EXPECT_EQ(Alive(fx_->muzzleFlashBigGlowPrefab), 1);
    Frames(6);
    int particles = 0;
    for (auto* s : engine_.FindObjectsOfType<engine::ParticleSystem>())
        particles += s->particleCount();
    EXPECT_GT(particles, 20);
    EXPECT_GT(Alive(fx_->groundExplodePoofPrefab), 4);
    Frames(120);
    for (NotedBlock* b : floor_) EXPECT_TRUE(b->hits.empty()) << b->collumn;
}

TEST_F(Explosions, AGroundWavePoofsEachCellOutToItsRangeCroppedMoreAsItGoes) {
    ExplosionGroundWave::Spawn(GroundWaveKind::Ground, 160, 12, 96);
    const std::map<int, int> poofs = WavePoofs(60);
    // Six cells each way (96 / 16) and the centre; the crop grows by 15 × 1/6 per
    // cell after the two taken at once.
    const int crops[] = {0, 0, 5, 7, 10, 12};  // whole pixels of 0, 0, 5, 7.5, 10, 12.5
    std::map<int, int> want{{10, 0}};
    for (int i = 0; i < 6; ++i) {
        want[11 + i] = crops[i];
        want[9 - i] = crops[i];
    }
    EXPECT_EQ(poofs, want);
    EXPECT_EQ(Waves(), 0);  // the wave is over
}

TEST_F(Explosions, AGroundWaveClimbsAStepButStopsAtATallWall) {
    // The cursor stands two rows over the ground: a step of one or two blocks
    // is climbed, three are a wall.
    for (int c = 13; c <= 17; ++c)  // a two-block step up to a plateau on the right
        for (int r = 1; r <= 2; ++r) PutBlock(c, r);
    for (int r = 1; r <= 3; ++r) PutBlock(6, r);  // a three-block wall on the left
    ExplosionGroundWave::Spawn(GroundWaveKind::Ground, 160, 12, 96);
    const std::map<int, int> poofs = WavePoofs(60);
    for (int c = 13; c <= 16; ++c) EXPECT_EQ(poofs.count(c), 1u) << c;  // up and on
    EXPECT_EQ(poofs.count(7), 1u);
    EXPECT_EQ(poofs.count(6), 0u);  // not over the wall
    EXPECT_EQ(poofs.count(5), 0u);
}

TEST_F(Explosions, AShockWaveEatsTheGroundOneTickAfterMarkingItThroughTheDamageRules) {
    ExplosionGroundWave::Spawn(GroundWaveKind::HugeShock, 160, 12, 64);
    Frames(2);  // the first update marks the cells it crossed at once
    int hitNow = 0;
    for (NotedBlock* b : floor_) hitNow += static_cast<int>(b->hits.size());
    EXPECT_EQ(hitNow, 0);
    Frames(60);
    for (NotedBlock* b : floor_) {
        const bool reached = b->collumn >= 6 && b->collumn <= 14 && b->collumn != 10;
        EXPECT_EQ(b->hits, reached ? std::vector<int>{15} : std::vector<int>{}) << b->collumn;
    }
}

TEST_F(Explosions, TheRangeRingShowsTheCellOfItsRangeAfterABeatAndGrows) {
    ExplosionRangePop* pop = EffectsController::CreateExplosionRangePop(100, 100, 0, 64);
    ASSERT_NE(pop, nullptr);
    Frames(1);
    ASSERT_NE(pop->sprite, nullptr);
    EXPECT_EQ(pop->sprite->lowerLeftPixel().x, 128.0f * 5);  // (64 - 24) / 8
    EXPECT_FALSE(pop->sprite->enabled());
    EXPECT_FLOAT_EQ(pop->transform().localScale().x, 0.1f);
    Frames(2);
    EXPECT_TRUE(pop->sprite->enabled());
    Frames(1);
    EXPECT_GT(pop->transform().localScale().x, 0.5f);
    Frames(4);
    EXPECT_EQ(pop->PoolIndex(), -1);
}

TEST_F(Explosions, AHotFlashWeakensWithDistanceFromTheCameraAndFades) {
    struct Case {
        float dx;
        float strength;
    } cases[] = {{0, 1.0f}, {150, 1.0f}, {200, 1.0f - 50.0f / 106.0f}, {256, 0.0f}, {400, 0.0f}};
    FullScreenFlashEffect* flash = FullScreenFlashEffect::instance();
    ASSERT_NE(flash, nullptr);
    for (const Case& c : cases) {
        FullScreenFlashEffect::Clear();
        FullScreenFlashEffect::FlashHot(1.0f, {160 + c.dx, 100, 0});
        EXPECT_NEAR(flash->colorM, c.strength, 1e-4f) << c.dx;
    }
    FullScreenFlashEffect::FlashHot(1.0f, {160, 100, 0});
    Frames(1);
    ASSERT_NE(flash->colorEffect, nullptr);
    EXPECT_TRUE(flash->colorEffect->enabled());
    EXPECT_GT(flash->colorEffect->blend, 0.8f);
    Frames(30);
    EXPECT_FALSE(flash->colorM > 0.0f);
    EXPECT_FALSE(flash->colorEffect->enabled());
}

}  // namespace
