// What is seen of the world's asks that end in the level's effects: a unit
// going into quicksand throws up a row of quicksand-tinted grains, and a frozen
// tank's hull grows ice where the cold struck it.

#include <gtest/gtest.h>

#include "../units/character_fixture.hpp"
#include "effects/effects_holder_theme.hpp"
#include "effects/puffs/puff.hpp"
#include "effects_fixture.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "units/character_controller.hpp"
#include "vehicles/tank.hpp"

namespace {

class UnitSplashLooks : public effects_test::EffectsFixture {};

// Into quicksand at column 5: the surface is at 24, the row of 14 grains at 25,
// each grain at most 6 to either side and tinted with the factory's quicksand
// colour; they start thrown up at 130 plus up to 55 of their own.
TEST_F(UnitSplashLooks, SinkingIntoQuicksandThrowsUpARowOfQuicksandGrains) {
    MakeLevel(20, 6, 80.0f, 40.0f);
    Map::State().units.Create();
    units_test::Fill(engine_, 0, 19, 0, 0);
    units_test::Put(engine_, 5, 1, GroundType::Quicksand, TerrainType::Quicksand);
    auto hero = units_test::MakeHero(engine_, 160.0f, units_test::kFloor + 16.0f);
    Frames(2);
    engine::ParticleEmitter* dots = EffectsHolderTheme::GetDotsDirtEmitter();
    ASSERT_NE(dots, nullptr);
    dots->ClearParticles();
    hero.unit->SetXY(80.0f, 16.0f);
    hero.unit->yI = 0.0f;
    Frames(1);
    ASSERT_TRUE(hero.unit->isInQuicksand);
    int grains = 0;
    for (const engine::Particle& p : dots->particles()) {
        if (!(p.color == fx_->QuicksandBloodColor)) continue;
        ++grains;
        EXPECT_NEAR(p.position.x, 80.0f, 6.0f + 1.0f) << "6 to either side, and a frame's drift";
        EXPECT_GE(p.position.y, 25.0f);
        EXPECT_LE(p.position.y, 25.0f + (130.0f + 55.0f) / 60.0f + 0.01f);
    }
    EXPECT_EQ(grains, 14);
}

// Cold on a tank 19 wide: ice on 2 spots of its hull (one for every 6 of its
// width less 7), each following the tank.
TEST_F(UnitSplashLooks, AFrozenTankGrowsIceOnItsHull) {
    MakeLevel();
    auto& go = engine_.CreateObject("tank");
    go.transform().SetPosition({160.0f, 100.0f, 0.0f});
    auto& tank = go.AddComponent<Tank>();
    tank.width = 19.0f;
    tank.height = 20.0f;
    tank.health = 100;
    Frames(1);
    tank.Damage(1, DamageType::Freeze, 0.0f, 0.0f, 0, nullptr, tank.x, tank.y);
    EXPECT_EQ(Alive(fx_->freezeDamageEffect), 2);
    for (auto* ice : AliveOf(fx_->freezeDamageEffect))
        EXPECT_EQ(ice->transform().parent(), &tank.transform());
}

}  // namespace
