// Two worlds in one process (two peers, or a level played after another
// engine's): what the enemies keep between their objects belongs to the world
// that made it. One world's worms, portal controller, laughs, flex crates and
// chaingun intros are not seen by the other.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ai/polymorphic_ai.hpp"
#include "enemies/hell/warlock_portal.hpp"
#include "engine/engine.hpp"
#include "projectiles/worms.hpp"
#include "terrain/doodad_crate.hpp"
#include "vehicles/helicopter_boss_weapons.hpp"

namespace {

TEST(WorldOwnedState, AWorldSeesOnlyItsOwnWormsAndPortalController) {
    engine::Engine first, second;
    {
        engine::Engine::Scope in(first);
        engine::GameObject::Create("worm").AddComponent<Worm>();
        engine::GameObject::Create("portals").AddComponent<WarlockPortalController>();
        first.Step();
        ASSERT_EQ(Worm::worms().size(), 1u);
        ASSERT_NE(WarlockPortalController::instance(), nullptr);
    }
    {
        engine::Engine::Scope in(second);
        second.Step();
        EXPECT_TRUE(Worm::worms().empty()) << "a blast here would burst the other world's worm";
        EXPECT_EQ(WarlockPortalController::instance(), nullptr)
            << "portals here would open in the other world";
    }
    // The first world's controller going leaves the second's in place.
    {
        engine::Engine::Scope in(second);
        engine::GameObject::Create("portals").AddComponent<WarlockPortalController>();
        second.Step();
    }
    {
        engine::Engine::Scope in(first);
        for (auto* c : first.FindObjectsOfType<WarlockPortalController>(true))
            engine::DestroyImmediate(c->gameObject());
        EXPECT_EQ(WarlockPortalController::instance(), nullptr);
    }
    {
        engine::Engine::Scope in(second);
        EXPECT_NE(WarlockPortalController::instance(), nullptr);
    }
}

// The counts that steer play over a run: the laughs that spread the enemies'
// laughing, the crates that could have held a flex power (every few holds one)
// and the long chaingun intros (after the first the intro is quicker).
TEST(WorldOwnedState, EachWorldCountsItsOwnRun) {
    struct Counter {
        const char* what;
        std::function<int&()> count;
    };
    const Counter counters[] = {
        {"laughs", []() -> int& { return *PolymorphicAI::laughIndex; }},
        {"flex crates", []() -> int& { return *DoodadCrate::crateWithPotentialFlexCount; }},
        {"chaingun intros", []() -> int& { return *HelicopterBossChaingun::introPlayedCount; }},
    };
    engine::Engine first;
    {
        engine::Engine::Scope in(first);
        for (const Counter& c : counters) c.count() += 3;
    }
    engine::Engine second;
    {
        engine::Engine::Scope in(second);
        for (const Counter& c : counters) {
            EXPECT_EQ(c.count(), 0) << c.what << " of another world counted here";
            c.count() += 1;
        }
    }
    {
        engine::Engine::Scope in(first);
        for (const Counter& c : counters) EXPECT_EQ(c.count(), 3) << c.what;
    }
}

}  // namespace
