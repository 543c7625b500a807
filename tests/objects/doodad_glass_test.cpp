// Glass in a destroyable doodad: the driver's car left at the arrival portal
// throws 20 shards when first hurt and 14 more as it blows up; a fence, which
// has no glass, throws none.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "effects/effects_controller.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "objects/doodad_destroyable.hpp"
#include "objects/level_object_templates.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace {

class DoodadGlass : public level_test::LevelFixture {
  protected:
    EffectsController* fx_ = nullptr;

    void SetUp() override {
        engine_.AddService(
            std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
        Load(level_test::Draw({"................", "................", "TTTTTTTTTTTTTTTT"}));
        engine_.Step();
        fx_ = EffectsController::instance();
        ASSERT_NE(fx_, nullptr);
        ASSERT_NE(fx_->particlesGlassShards.get(), nullptr);
    }
    DoodadDestroyable& Place(const std::string& name) {
        auto& go = engine_.Instantiate(engine_.Template(name), {64, 16, 0},
                                       engine::Quaternion::identity());
        engine_.StepFrames(25);  // past the doodad's first 0.33 s, which take no damage
        auto& d = *go.GetComponent<DoodadDestroyable>();
        EXPECT_TRUE(d.settled && !d.isDead) << "standing on the floor";
        return d;
    }
    int Shards() { return fx_->particlesGlassShards->particleCount(); }
};

TEST_F(DoodadGlass, TheCarThrowsShardsWhenHurtAndAsItBlowsUp) {
    vehicle_templates::RegisterArrivalCar(engine_, "Car");
    DoodadDestroyable& car = Place("Car");
    const int before = Shards();
    car.Damage(DamageObject(1, DamageType::Bullet, 100, 0, car.x, car.y, nullptr));
    EXPECT_EQ(Shards() - before, 20) << "hurt";
    engine_.StepFrames(25);  // past the pause after a hit
    const int flying = Shards();
    car.Damage(DamageObject(20, DamageType::Bullet, 100, 0, car.x, car.y, nullptr));
    ASSERT_TRUE(car.isDead);
    EXPECT_EQ(Shards() - flying, 14) << "blown up";
}

TEST_F(DoodadGlass, AFenceHasNoGlass) {
    level_object_templates::FenceTemplate(engine_, "Fence");
    DoodadDestroyable& fence = Place("Fence");
    const int before = Shards();
    fence.Damage(DamageObject(1, DamageType::Bullet, 0, 0, fence.x, fence.y, nullptr));
    engine_.StepFrames(25);
    fence.Damage(DamageObject(5, DamageType::Bullet, 0, 0, fence.x, fence.y, nullptr));
    EXPECT_TRUE(fence.isDead);
    EXPECT_EQ(Shards(), before);
}

}  // namespace
