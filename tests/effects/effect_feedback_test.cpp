// The simulation's effect feedback end to end: a unit knifed to death in a level
// with effects bleeds into the level's blood emitters and shows the blow's strike,
// and the same blow in a level without effects plays out the same for the unit
// and for the level's seeded stream.

#include <gtest/gtest.h>

#include <functional>

#include "effects/puffs/puff.hpp"
#include "effects_fixture.hpp"
#include "engine/math/random.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "units/character_controller.hpp"

namespace {

// What the simulation made of the blow.
struct Outcome {
    int health = 0;
    ActionState state = ActionState::Idle;
    float x = 0.0f, y = 0.0f, xI = 0.0f, yI = 0.0f;
    float nextSeeded = 0.0f;  // the level's seeded stream after the blow
};

// A soldier of the enemy side standing in the air at (160, 100) with 5 health,
// knifed for 10 from the left; `seen` looks at the level right after the blow,
// then five frames run.
Outcome KnifeASoldier(engine::Engine& e, const std::function<void()>& seen) {
    Map::State().units.Create();  // as the map makes it when it wakes
    auto& go = e.CreateObject("soldier");
    go.transform().SetPosition({160.0f, 100.0f, 0.0f});
    auto& u = go.AddComponent<TestMarvadiAnim>();
    u.SetPlayerNum(-1);
    u.health = 5;
    e.Step();  // wakes and arrives
    u.SetInvulnerable(false);
    u.SetInvulnerableTime(0.0f);
    engine::Random::InitState(42);
    u.Damage(10, DamageType::Knifed, 100.0f, 50.0f, 1, nullptr, u.x, u.y + 5.0f);
    seen();
    for (int f = 0; f < 5; ++f) e.Step();
    return {u.health, u.actionState(), u.x, u.y, u.xI, u.yI, engine::Random::value()};
}

class EffectFeedbackThroughTheGame : public effects_test::EffectsFixture {};

TEST_F(EffectFeedbackThroughTheGame, AKnifedSoldierBleedsWithEffectsAndDiesTheSameWithout) {
    MakeLevel();
    for (auto* emitter : {fx_->RedBloodParticlesBig.get(), fx_->RedBloodParticlesSmall.get(),
                          fx_->RedBloodParticlesDots.get()})
        emitter->ClearParticles();
    const Outcome shown = KnifeASoldier(engine_, [&] {
        // A knife blow of more than 5 sprays 20 droplets of the unit's (red) blood
        // and the death it brings 10 more: of each spray a third big, half and one
        // small, and half and one as dots (at times one more); the green blood
        // stays dry. The blow shows one strike.
        EXPECT_EQ(fx_->RedBloodParticlesBig->particleCount(), 20 / 3 + 10 / 3);
        EXPECT_EQ(fx_->RedBloodParticlesSmall->particleCount(), (20 / 2 + 1) + (10 / 2 + 1));
        EXPECT_GE(fx_->RedBloodParticlesDots->particleCount(), (20 / 2 + 1) + (10 / 2 + 1));
        EXPECT_LE(fx_->RedBloodParticlesDots->particleCount(), (20 / 2 + 2) + (10 / 2 + 2));
        EXPECT_EQ(fx_->GreenBloodParticlesBig->particleCount() +
                      fx_->GreenBloodParticlesSmall->particleCount() +
                      fx_->GreenBloodParticlesDots->particleCount(),
                  0);
        EXPECT_EQ(Alive(fx_->meleeStrikePrefab1), 1);
    });
    EXPECT_EQ(shown.health, -5) << "5 health less a blow of 10";
    EXPECT_EQ(shown.state, ActionState::Dead);

    // The same level without effects: nothing is shown, and the soldier dies alike.
    engine::Engine plain;
    engine::Engine::Scope scope(plain);
    effects_test::AddServices(plain);
    Map::SetMapData(std::make_shared<MapData>(40, 20));
    Map::CreateGrids();
    plain.CreateObject("Main Camera").AddComponent<engine::Camera>();
    ASSERT_EQ(EffectsController::instance(), nullptr);
    const Outcome played = KnifeASoldier(plain, [] {});
    EXPECT_EQ(played.health, shown.health);
    EXPECT_EQ(played.state, shown.state);
    EXPECT_FLOAT_EQ(played.x, shown.x);
    EXPECT_FLOAT_EQ(played.y, shown.y);
    EXPECT_FLOAT_EQ(played.xI, shown.xI);
    EXPECT_FLOAT_EQ(played.yI, shown.yI);
    EXPECT_FLOAT_EQ(played.nextSeeded, shown.nextSeeded)
        << "the looks never draw from the level's seeded stream";
}

}  // namespace
