// The blocks' effects in a level loaded as the game loads it: a blast that sets
// off a barrel and breaks earth shows the barrel's range ring and fireballs and
// the earth's debris, a burning crate shows flames and burning oil its oily
// flames, all through the level's effects controller.

#include <gtest/gtest.h>
#include <algorithm>

#include "../map/level_fixture.hpp"
#include "effects/effects_controller.hpp"
#include "effects/effects_holder_theme.hpp"
#include "effects/explosions/explosion_range_pop.hpp"
#include "effects/pools/effects_controller_pool.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "map/map_controller.hpp"
#include "objects/oil_particle.hpp"
#include "terrain/barrel_block.hpp"

namespace {

class BlockEffectsInPlay : public level_test::LevelFixture {
  protected:
    EffectsController* fx_ = nullptr;

    void SetUp() override {
        engine_.AddService(
            std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
        // Earth, a barrel and more earth on a steel floor, a wooden crate apart.
        // A plain barrel: a propane tank of the map's draw would take off.
        auto data = level_test::Draw({"............", "X.#B#.....W.", "TTTTTTTTTTTT"});
        data->propaneTankSpawnProbability = 0;
        Load(data);
        engine_.Step();
        fx_ = EffectsController::instance();
        ASSERT_NE(fx_, nullptr);
    }
    template <class T>
    static int Alive(const engine::Ref<T>& original) {
        auto* pools = Effects::EffectsControllerPool::Instance();
        Effects::EffectPool* pool = pools && original ? pools->PoolOf(*original) : nullptr;
        return pool ? pool->AliveCount() : 0;
    }
    int Fire() const {
        int n = 0;
        for (auto* s : engine_.FindObjectsOfType<engine::ParticleSystem>())
            if (s != fx_->FlameLicks.get()) n += s->particleCount();
        return n;
    }
};

TEST_F(BlockEffectsInPlay, ABlastShowsTheBarrelsFireballsAndTheBrokenEarthsDebris) {
    auto* barrel = dynamic_cast<BarrelBlock*>(Map::GetBlock(3, 1));
    ASSERT_NE(barrel, nullptr);
    ASSERT_EQ(Alive(fx_->explosionRangePrefab), 0);
    ASSERT_EQ(EffectsHolderTheme::GetDotsDirtEmitter()->particleCount(), 0);
    const int fireBefore = Fire();

    // The blast the command line sets off, at the barrel.
    MapController::DamageGround(nullptr, 12, DamageType::Explosion, 64.0f, 48.0f, 16.0f);
    ASSERT_TRUE(barrel->Exploded());
    EXPECT_EQ(Alive(fx_->explosionRangePrefab), 1);
    engine_.StepFrames(30);  // the later fireball too
    EXPECT_GT(Fire(), fireBefore + 20);
    ASSERT_TRUE(Map::GetBlock(2, 1) == nullptr || Map::GetBlock(2, 1)->destroyed);
    EXPECT_GT(EffectsHolderTheme::GetDotsDirtEmitter()->particleCount(), 0);
}

TEST_F(BlockEffectsInPlay, ABurningCrateShowsFlames) {
    Block* crate = Map::GetBlock(10, 1);
    ASSERT_NE(crate, nullptr);
    ASSERT_EQ(fx_->FlameLicks->particleCount(), 0);
    crate->gameObject().SendMessage("ForceBurn");
    engine_.StepFrames(30);
    EXPECT_GT(fx_->FlameLicks->particleCount(), 0);
}

TEST_F(BlockEffectsInPlay, BurningOilShowsTheOilyFlameNotThePlainOne) {
    // A blob over the open steel floor, well away from the crate.
    auto* blob = World::Doodads::DoodadOilParticle::Spawn({104, 40}, 5.0f, {0, 0}, false);
    ASSERT_NE(blob, nullptr);
    blob->SetAlight();
    // The licks come and go with the flame's own draws: look at every frame.
    int oily = 0, plain = 0;
    for (int f = 0; f < 60; ++f) {
        engine_.StepFrames(1);
        oily = std::max(oily, fx_->OilyFlameLicks->particleCount());
        plain = std::max(plain, fx_->FlameLicks->particleCount());
    }
    EXPECT_GT(oily, 0);
    EXPECT_EQ(plain, 0);
}

}  // namespace
