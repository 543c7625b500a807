// The buried rocket: set off, it releases a rocket that climbs out of the
// ground at 90 u/s instead of exploding, once; a hero who launches it steers
// the rocket.

#include "terrain/buried_rocket.hpp"
#include "projectiles/rockets/rocket_massive.hpp"
#include "terrain_fixture.hpp"
#include "units/character_controller.hpp"

using terrain_test::TerrainFixture;

namespace {

class BuriedRocketFixture : public TerrainFixture {
  protected:
    // Six rows of sixteen, listed top first, so rows 0 and 1 are earth and row 2 up is open. The
    // block goes in at column 6 of row 1, the upper earth row, with nothing above it to stop the
    // climb. May return null, so each test asserts the result before using it.
    BlockBuriedRemoteRocket* Rocket() {
        Level({std::string(16, '.'), std::string(16, '.'), std::string(16, '.'),
               std::string(16, '.'), std::string(16, '#'), std::string(16, '#')});
        auto* b = Place<BlockBuriedRemoteRocket>(GroundType::BuriedRocket, 6, 1);
        if (b) b->RegisterBlockOnNetwork();
        return b;
    }
    // Searches the level afresh on each call, so it counts the rockets that exist now, while
    // rocketsSpawned is the block's own tally.
    std::vector<RemoteRocket*> Rockets() { return engine_.FindObjectsOfType<RemoteRocket>(); }
};

TEST_F(BuriedRocketFixture, AShotReleasesOneUnsteeredRocketClimbingOutInsteadOfABlast) {
    BlockBuriedRemoteRocket* block = Rocket();
    ASSERT_NE(block, nullptr);
    block->Damage(Hit(1, DamageType::Bullet));
    // A second hit before any frame runs: the tally must still be 1.
    block->Damage(Hit(1, DamageType::Bullet));
    Frames(2);
    EXPECT_TRUE(block->destroyed);
    EXPECT_TRUE(block->Exploded());
    EXPECT_EQ(block->rocketsSpawned, 1);
    // Fatal on a mismatch, because the next line indexes the first element.
    ASSERT_EQ(Rockets().size(), 1u);
    RemoteRocket* r = Rockets()[0];
    EXPECT_FLOAT_EQ(r->xI, 0.0f);
    EXPECT_GT(r->yI, 0.0f) << "up out of the ground";
    EXPECT_EQ(effects_->Count(BlockEffect::Kind::ShaderExplosion), 0) << "no barrel blast";
}

TEST_F(BuriedRocketFixture, AHeroWhoLaunchesItIsGivenTheRocketToSteer) {
    BlockBuriedRemoteRocket* block = Rocket();
    ASSERT_NE(block, nullptr);
    auto& go = engine_.CreateObject("hero");
    auto& hero = go.AddComponent<TestMarvadiAnim>();
    hero.isHero = true;
    hero.SetPlayerNum(0);
    block->Launch(&hero);
    Frames(1);
    ASSERT_EQ(block->rocketsSpawned, 1);
    ASSERT_EQ(Rockets().size(), 1u);
    ASSERT_NE(hero.remoteProjectile.get(), nullptr);
    EXPECT_NE(dynamic_cast<RemoteRocket*>(hero.remoteProjectile.get()), nullptr);
    // The rocket carries the player number given to the hero above.
    EXPECT_EQ(Rockets()[0]->playerNum, 0);
}

}  // namespace
