/*
 * Exercises the generic object pool and the scene pools built on engine objects. A pool is given a
 * creation step, an optional reset step and a starting size; Get takes from the free items or
 * grows, and Return puts an item back. The plain tests use numbered items, so the order of reuse
 * can be read from their ids. The scene tests check in addition that active state follows the same
 * path and that copies of a template are set up once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/pools/pool.hpp"
#include "engine/engine.hpp"

namespace {

struct Item {
    int id;
    int resets = 0;
};

struct Counter {
    // Owns the items while the pools hold raw pointers, so the counter must outlive its pools. The
    // unique_ptr keeps an item's address fixed when the vector grows.
    std::vector<std::unique_ptr<Item>> made;
    Item* Make() {
        // The id is the size before the push, so ids run 0, 1, 2 in creation order.
        made.push_back(std::make_unique<Item>(Item{static_cast<int>(made.size())}));
        return made.back().get();
    }
};

class Marker : public engine::Behaviour {
    KAVOX_COMPONENT(Marker, engine::Behaviour)
  public:
    int initialised = 0;
};

}  // namespace

KAVOX_REGISTER(Marker) {}

TEST(Pool, LastInFirstOutAndGrowsByOne) {
    Counter c;
    Corvane::Pool<Item*> pool([&] { return c.Make(); }, 3);
    EXPECT_EQ(c.made.size(), 3u);
    Item* third = pool.Get();
    // The three starting items have ids 0 to 2 and the last one made is handed out first.
    EXPECT_EQ(third->id, 2);
    pool.Get();
    pool.Get();
    Item* fresh = pool.Get();
    EXPECT_EQ(fresh->id, 3);
    EXPECT_EQ(pool.AllItems().size(), 4u);
    Item* a = c.made[0].get();
    Item* b = c.made[1].get();
    pool.Return(a);
    pool.Return(b);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
}

TEST(Pool, ResetRunsAtGetAndOverrideReplacesItOnce) {
    Counter c;
    int poolResets = 0, overrides = 0;
    Corvane::Pool<Item*> pool([&] { return c.Make(); }, [&](Item*) { ++poolResets; }, 0);
    Item* x = pool.Get();
    // Returning an item runs no reset; the count of 1 asserted next comes from the Get before it.
    pool.Return(x);
    EXPECT_EQ(poolResets, 1);
    pool.Get([&](Item*) { ++overrides; });
    EXPECT_EQ(poolResets, 1);
    EXPECT_EQ(overrides, 1);
    // The override applied to one call, so this Get runs the pool's own reset again.
    pool.Get();
    EXPECT_EQ(poolResets, 2);
}

TEST(Pool, ReturnRefusesForeignAndFreeObjects) {
    Counter c;
    Corvane::Pool<Item*> pool([&] { return c.Make(); }, 1);
    Corvane::Pool<Item*> other([&] { return c.Make(); }, 1);
    Item* mine = pool.Get();
    EXPECT_TRUE(pool.Contains(mine));
    pool.Return(mine);
    EXPECT_TRUE(pool.Contains(mine));
    try {
        // The item is already free, so a second Return must throw. The text after the colon
        // depends on the item, hence the check of the beginning alone.
        pool.Return(mine);
        FAIL();
    } catch (const Corvane::InvalidOperationError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(
                      "Trying to return an item to a pool that does not contain it: ", 0),
                  0u);
    }
    // Both pools draw on the same counter, but membership belongs to the pool that created the
    // item.
    EXPECT_THROW(pool.Return(other.Get()), Corvane::InvalidOperationError);
    EXPECT_EQ(pool.AvailableItems().size(), 1u);
    EXPECT_THROW(Corvane::Pool<Item*>(nullptr, 0), Corvane::ArgumentNullError);
}

TEST(Pool, ReturnAllGivesBackOnlyHandedOutObjects) {
    Counter c;
    Corvane::Pool<Item*> pool([&] { return c.Make(); }, 4);
    pool.Get();
    pool.Get();
    std::vector<int> seen;
    pool.ReturnAll([&](Item* i) { seen.push_back(i->id); });
    // Get handed out 3 and then 2, yet the callback sees them in creation order. Item 3 is thus
    // returned last and is the next one out.
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
    EXPECT_EQ(pool.AvailableItems().size(), 4u);
    EXPECT_EQ(pool.Get()->id, 3);
}

// A pool whose creation step stores nothing free.
class StingyPool : public Corvane::Pool<int> {
  public:
    StingyPool() : Pool([] { return 1; }, 0) {}

  protected:
    // Returns a value but adds nothing to the free items, so Get still finds none after growing.
    int CreateAndAddNewElement() override { return 0; }
};

TEST(Pool, GetFailsLoudlyWhenGrowingGivesNothing) {
    StingyPool p;
    try {
        p.Get();
        FAIL();
    } catch (const Corvane::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Failed to grow pool");
    }
}

TEST(ScenePools, FreeObjectsAreInactiveAndResetSeesThemInactive) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    int n = 0;
    // Starts as true so that the test fails if the reset is not run.
    bool activeDuringReset = true;
    Corvane::GameObjectPool pool(
        [&] { return &e.CreateObject("o" + std::to_string(n++)); },
        [&](engine::GameObject* g) { activeDuringReset = g->activeSelf(); }, 2);
    for (auto* g : pool.AllItems()) EXPECT_FALSE(g->activeSelf());
    auto* g = pool.Get();
    EXPECT_TRUE(g->activeSelf());
    EXPECT_FALSE(activeDuringReset);
    pool.Return(g);
    EXPECT_FALSE(g->activeSelf());
}

TEST(ScenePools, TemplatePoolsCopyTheTemplateAndInitialiseOnce) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& prefab = e.CreateObject("Shell");
    auto& marker = prefab.AddComponent<Marker>();
    int inits = 0;
    Corvane::AutoGameObjectPrefabPool objects(
        prefab, [&](engine::GameObject*) { ++inits; }, {}, 0);
    EXPECT_TRUE(objects.AllItems().empty());
    auto* copy = objects.Get();
    EXPECT_NE(copy, &prefab);
    EXPECT_NE(copy->GetComponent<Marker>(), nullptr);
    objects.Return(copy);
    objects.Get();
    // The second Get reuses the returned copy, so the initialiser, which belongs to creation, does
    // not run again.
    EXPECT_EQ(inits, 1);

    Corvane::AutoComponentPrefabPool<Marker> comps(
        marker, [](Marker* m) { ++m->initialised; }, {}, 2);
    EXPECT_EQ(comps.AllItems().size(), 2u);
    Marker* m = comps.Get();
    EXPECT_NE(m, &marker);
    EXPECT_EQ(m->initialised, 1);
    EXPECT_TRUE(m->gameObject().activeSelf());
}
