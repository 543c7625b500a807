// Two worlds in one process (two peers, or a level played after another
// engine's): what the enemies keep between their objects belongs to the world
// that made it. One world's worms, portal controller, laughs, flex crates,
// chaingun intros, hatched dogs, boomers' soldiers, opened portals, burst
// worms, grass pushes, high-five and bass-drop sounds and the templates it may
// make over the network are not seen by the other.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ai/polymorphic_ai.hpp"
#include "enemies/hell/hell_boomer.hpp"
#include "enemies/hell/hell_dog_egg.hpp"
#include "enemies/hell/warlock_portal.hpp"
#include "engine/engine.hpp"
#include "net/instantiation_controller.hpp"
#include "objects/vegetation.hpp"
#include "projectiles/worms.hpp"
#include "terrain/doodad_crate.hpp"
#include "units/unit_sound_times.hpp"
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
        {"hatched dogs", []() -> int& { return *HellDogEgg::hatchedHere; }},
        {"boomers' soldiers", []() -> int& { return *MookHellBoomer::soldiersSpawnedHere; }},
        {"opened portals", []() -> int& { return *WarlockPortalController::portalsOpenedHere; }},
        {"burst worms", []() -> int& { return *Worm::squashedHere; }},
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

// A template one world may make over the network is not one the other may:
// a peer that never listed it refuses to make it for a name or a key, though
// it has a template of that name.
TEST(WorldOwnedState, EachWorldListsTheTemplatesItMayMakeOverTheNetwork) {
    const std::string name = "Only In The First World";
    engine::Engine first, second;
    for (engine::Engine* e : {&first, &second}) {
        engine::Engine::Scope in(*e);
        e->RegisterTemplate(name, [](engine::GameObject&) {});
    }
    {
        engine::Engine::Scope in(first);
        InstantiationController::AddSpawnable({name, "onlyinthefirst"});
        ASSERT_NE(InstantiationController::GetPrefabFromLegacyResourceName("onlyinthefirst"),
                  nullptr);
    }
    engine::Engine::Scope in(second);
    EXPECT_EQ(InstantiationController::GetPrefabFromLegacyResourceName("onlyinthefirst"), nullptr);
    EXPECT_EQ(InstantiationController::GetPrefabFromIndex(InstantiationController::SpawnKey(name)),
              nullptr);
    EXPECT_EQ(InstantiationController::GetPrefabIndex(second.Template(name)), -1);
}

// One world's high five and bass drop hold back only its own next ones for
// 0.3 s; a push handed along one world's grass is not counted in the other.
TEST(WorldOwnedState, EachWorldTimesItsOwnHighFiveSoundsAndCountsItsOwnGrassPushes) {
    engine::Engine first;
    {
        engine::Engine::Scope in(first);
        unit_sound_times::LastHighFive() = 4.0;
        unit_sound_times::LastBassDrop() = 5.0;
        auto& grass = engine::GameObject::Create("grass").AddComponent<DoodadGrass>();
        grass.ApplyForce(0.0f, 0.0f, 10.0f, 0.0f, 0.5f);
        ASSERT_EQ(DoodadGrass::PushesStarted(), 1);
    }
    engine::Engine second;
    engine::Engine::Scope in(second);
    EXPECT_EQ(unit_sound_times::LastHighFive(), -10.0);
    EXPECT_EQ(unit_sound_times::LastBassDrop(), -10.0);
    EXPECT_EQ(DoodadGrass::PushesStarted(), 0);
}

}  // namespace
