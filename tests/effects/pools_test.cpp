// Pools by template: last in, first out, swap-remove of the list in use, one
// first update per life, effects made plainly, returning and destroying all.

#include <gtest/gtest.h>

#include "effects/effect_factory.hpp"
#include "effects/pools/effects_controller_pool.hpp"
#include "engine/engine.hpp"

namespace {

using Effects::EffectsControllerPool;
using Effects::IPoolableEffectExtensions;

// Counts the pool's calls for the tests to read. Update asks for the first update on every frame,
// so keeping it to once per life is left to FirstUpdateFromPool.
class Blip : public engine::Behaviour, public Effects::PoolableEffect {
    KAVOX_COMPONENT(Blip, engine::Behaviour)

  public:
    int resurrections = 0, firstUpdates = 0;
    void EffectResurrect() override { ++resurrections; }
    void EffectDie() override { IPoolableEffectExtensions::ReturnOrDestroy(*this); }
    void EffectFirstUpdate() override { ++firstUpdates; }
    void Update() override { IPoolableEffectExtensions::FirstUpdateFromPool(*this); }
};
KAVOX_REGISTER(Blip) {}

// Has no PoolableEffect base, so InstantiateEffect has to take its unpooled path.
class Plain : public engine::Behaviour {
    KAVOX_COMPONENT(Plain, engine::Behaviour)
};
KAVOX_REGISTER(Plain) {}

class Pools : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    Blip* original_ = nullptr;
    void SetUp() override {
        engine_.RegisterTemplate("Blip", [](engine::GameObject& g) { g.AddComponent<Blip>(); });
        original_ = engine_.Template("Blip").GetComponent<Blip>();
    }
    Blip* Make(float x = 0) { return EffectFactory::InstantiateEffect(original_, {x, 0, 0}); }
    // Needs an earlier Make() in the test: until then Instance() is null and this would
    // dereference it.
    Effects::EffectPool& Pool() { return *EffectsControllerPool::Instance()->PoolOf(*original_); }
};

TEST_F(Pools, PoolObjectIsMadeWhenTheSceneHasNone) {
    ASSERT_EQ(EffectsControllerPool::Instance(), nullptr);
    Blip* a = Make();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(EffectsControllerPool::Instance(), nullptr);
    EXPECT_EQ(Pool().AliveCount(), 1);
    EXPECT_EQ(a->ParentPool(), &Pool());
    // A second request finds the same pool object.
    Make();
    EXPECT_EQ(engine_.FindObjectsOfType<EffectsControllerPool>().size(), 1u);
}

TEST_F(Pools, GivingBackSwapsTheLastIntoTheGapAndTheBankIsLastInFirstOut) {
    Blip* a = Make(1);
    Blip* b = Make(2);
    Blip* c = Make(3);
    // PoolIndex is the effect's place in the list in use, which the swap below relies on.
    EXPECT_EQ((std::vector<int>{a->PoolIndex(), b->PoolIndex(), c->PoolIndex()}),
              (std::vector<int>{0, 1, 2}));
    // The list is a, b, c. Taking a out of slot 0 moves c from slot 2 into it, while b stays at 1;
    // -1 marks an effect that is not in use.
    a->EffectDie();
    EXPECT_EQ(a->PoolIndex(), -1);
    EXPECT_EQ(c->PoolIndex(), 0);
    EXPECT_EQ(Pool().AliveAt(0), c);
    EXPECT_FALSE(a->gameObject().activeSelf());
    // Dying twice banks it once.
    a->EffectDie();
    // Two in use and one banked. A second entry for a would make this 4 and let two callers
    // receive the same object.
    EXPECT_EQ(Pool().AliveAndBankCount(), 3);
    b->EffectDie();
    // The bank holds a, then b, so b comes out first and a next.
    EXPECT_EQ(Make(5), b);
    Blip* again = Make(6);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->transform().position().x, 6.0f);
    // Only the reuse counts: the first making of a did not call EffectResurrect.
    EXPECT_EQ(a->resurrections, 1);
    EXPECT_NE(Make(7), nullptr);
    EXPECT_EQ(Pool().Count(), 4);  // only the fourth at once was made anew
}

TEST_F(Pools, FirstUpdateRunsOncePerLife) {
    Blip* a = Make();
    engine_.Step();
    engine_.Step();
    EXPECT_EQ(a->firstUpdates, 1);
    a->EffectDie();
    // The same object must come back, or the count of 2 below would be read from the wrong life.
    ASSERT_EQ(Make(), a);
    EXPECT_FALSE(a->DoneFirstUpdate());
    engine_.Step();
    EXPECT_EQ(a->firstUpdates, 2);
}

TEST_F(Pools, APlainTemplateIsCopiedAndAnEffectWithoutPoolDestroysItself) {
    engine_.RegisterTemplate("Plain", [](engine::GameObject& g) { g.AddComponent<Plain>(); });
    Plain* p = EffectFactory::InstantiateEffect(engine_.Template("Plain").GetComponent<Plain>(),
                                                {4, 5, 0});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->transform().position().y, 5.0f);
    // Copying a plain template must not bring the pool object into being.
    EXPECT_EQ(EffectsControllerPool::Instance(), nullptr);
    EXPECT_EQ(EffectFactory::InstantiateEffect(static_cast<Plain*>(nullptr), {}), nullptr);

    // Added straight to an object, it has no parent pool, so ReturnOrDestroy takes the destroying
    // branch.
    auto& loose = engine_.CreateObject("loose").AddComponent<Blip>();
    engine::Ref<engine::GameObject> kept(&loose.gameObject());
    loose.EffectDie();
    engine_.Step();
    EXPECT_FALSE(kept);
}

TEST_F(Pools, ReturnAllBanksEveryEffectAndDestroyAllEndsThem) {
    Blip* a = Make();
    Blip* b = Make();
    Make();
    // One banked effect's object goes while banked: it is skipped later.
    b->EffectDie();
    engine_.Destroy(b->gameObject());
    engine_.Step();
    EffectsControllerPool::Instance()->ReturnAllPooledObjects();
    EXPECT_EQ(Pool().AliveCount(), 0);
    EXPECT_EQ(Pool().AliveAndBankCount(), 2);
    // With b gone the list in use was a, then the third effect. Getting a first shows that the
    // list was emptied from its end.
    EXPECT_EQ(Make(), a);  // the last given back

    engine::Ref<engine::GameObject> kept(&a->gameObject());
    // At this point a is in use and the third effect is banked, so both lists have something to
    // destroy.
    EffectsControllerPool::Instance()->DestroyAllPooledObjects();
    EXPECT_EQ(Pool().AliveAndBankCount(), 0);
    engine_.Step();
    EXPECT_FALSE(kept);
    EXPECT_NE(Make(), nullptr);  // the pool makes new ones again
    EXPECT_EQ(Pool().Count(), 1);
}

}  // namespace
