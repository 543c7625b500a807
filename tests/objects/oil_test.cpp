// Spilt oil: a shot pipe's leak, blobs that stick to blocks and make them oily,
// catch fire from them and burn out in about a second, and free blobs that
// shrink away.

#include <algorithm>

#include "../terrain/terrain_fixture.hpp"
#include "objects/oil_particle.hpp"
#include "objects/oil_spawner.hpp"
#include "terrain/desert_oil_barrel.hpp"
#include "terrain/pipe_block.hpp"

using terrain_test::TerrainFixture;
using World::Doodads::DoodadOilParticle;

namespace {

class OilFixture : public TerrainFixture {
  protected:
    // Two rows of earth under open air, an oil pipe standing on it at column 9.
    PipeBlock* Pipe() {
        Level({std::string(16, '.'), std::string(16, '.'), std::string(16, '.'),
               std::string(16, '.'), std::string(16, '#'), std::string(16, '#')});
        PipeBlock* p = Place<PipeBlock>(GroundType::OilPipe, 9, 2);
        if (p) p->RegisterBlockOnNetwork();
        return p;
    }
    static std::size_t Blobs() { return DoodadOilParticle::All().size(); }
    static int OilyCells() {
        int n = 0;
        for (int c = 0; c < Map::Width(); ++c)
            for (int r = 0; r < Map::Height(); ++r)
                if (Block* b = Map::GetBlock(c, r)) n += b->isOily;
        return n;
    }
};

TEST_F(OilFixture, AShotPipesOilSticksCatchesFireAndBurnsOutInAboutASecond) {
    PipeBlock* pipe = Pipe();
    ASSERT_NE(pipe, nullptr);
    pipe->Damage(Hit(1, DamageType::Bullet, 100, 0));
    EXPECT_TRUE(pipe->isCreatingOil);
    pipe->Damage(Hit(1, DamageType::Bullet, 100, 0));  // one leak at a time
    Seconds(0.5f);
    EXPECT_GT(Blobs(), 0u);
    Seconds(1.5f);
    // Twenty blobs, the leak spent: the pipe may leak again.
    EXPECT_EQ(Blobs(), 20u);
    EXPECT_FALSE(pipe->isCreatingOil);
    EXPECT_FALSE(pipe->destroyed);
    // They flew left of the pipe (the shot came from the left) and hold on to
    // the earth, which is oily now.
    Block* under = nullptr;
    for (DoodadOilParticle* b : DoodadOilParticle::All()) {
        EXPECT_LT(b->x, pipe->x);
        if (!under) under = b->StuckBlock();
    }
    ASSERT_NE(under, nullptr);
    EXPECT_GT(OilyCells(), 0);
    EXPECT_TRUE(under->isOily);

    under->ForceBurn();
    Seconds(0.6f);
    EXPECT_GT(Blobs(), 0u);  // burning, ten ticks of 0.1 s each
    Seconds(0.8f);
    EXPECT_EQ(Blobs(), 0u);
}

TEST_F(OilFixture, AFreeBlobShrinksAndIsGoneWhenItsLifeEnds) {
    Level({std::string(8, '.'), std::string(8, '.'), std::string(8, '.')});
    // Thrown upward high over an empty level: it never meets a block in time.
    DoodadOilParticle* blob = DoodadOilParticle::Spawn({64, 40}, 1.0f, {0, 400}, false);
    ASSERT_NE(blob, nullptr);
    Seconds(0.6f);
    ASSERT_EQ(Blobs(), 1u);
    EXPECT_LT(blob->scale, blob->_baseScale);
    EXPECT_GT(blob->scale, blob->_minScale);
    Seconds(1.0f);
    EXPECT_EQ(Blobs(), 0u);
}

TEST_F(OilFixture, ABlobLetGoByADestroyedBlockDrops) {
    Level({std::string(8, '.'), std::string(8, '.'), std::string(8, '.'), std::string(8, '#')});
    DoodadOilParticle* blob = DoodadOilParticle::Spawn({56, 20}, 5.0f, {0, 0}, false);
    Seconds(0.5f);
    Block* b = blob->StuckBlock();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isOily);
    b->Damage(Hit(20, DamageType::Explosion));
    ASSERT_TRUE(b->destroyed);
    const float y = blob->y;
    Seconds(0.3f);
    EXPECT_EQ(blob->StuckBlock(), nullptr);
    EXPECT_LT(blob->y, y);
}

TEST_F(OilFixture, ADesertOilBarrelSpillsOnItsFirstRollAndBurstsIntoOil) {
    // Wide enough that no blob of the burst flies off the ground.
    Level({std::string(40, '.'), std::string(40, '.'), std::string(40, '.'), std::string(40, '#')});
    auto* rolled = Place<World::BarrelDesertOilBlock>(GroundType::DesertOilBarrel, 6, 1);
    auto* kept = Place<World::BarrelDesertOilBlock>(GroundType::DesertOilBarrel, 24, 1);
    ASSERT_NE(rolled, nullptr);
    ASSERT_NE(kept, nullptr);
    kept->RegisterBlockOnNetwork();
    // Set off without a spill: fifty blobs and no fireball of its own.
    kept->Explode();
    Seconds(1.5f);
    EXPECT_EQ(Blobs(), 50u);
    EXPECT_EQ(effects_->Count(BlockEffect::Kind::RangePop), 0);
    // Rolled: thirty blobs, once.
    rolled->RollOverRPC(1);
    Seconds(2.5f);
    rolled->RollOverRPC(1);
    Seconds(2.5f);
    EXPECT_TRUE(rolled->_hasSpilt);
    EXPECT_EQ(Blobs(), 80u);
}

}  // namespace
