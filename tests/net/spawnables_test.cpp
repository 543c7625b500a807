// A template travels between peers under a key made from its name. The
// spawnable list grows as levels load, so a host that played other levels
// first holds its templates in another order than a peer that joined fresh;
// the key still names the same template on both.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/engine.hpp"
#include "net/instantiation_controller.hpp"

TEST(Spawnables, AKeyNamesTheSameTemplateWhateverOrderTheListTookItIn) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    for (const char* name : {"Crate", "Hell Dog", "Jungle Mook"})
        e.RegisterTemplate(name, [](engine::GameObject&) {});
    // The host: a hell level, then a jungle one.
    InstantiationController::SetSpawnables(
        {{"Crate", "crate"}, {"Hell Dog", "hell dog"}, {"Jungle Mook", "jungle mook"}});
    const std::int32_t soldier = InstantiationController::GetPrefabIndex(e.Template("Jungle Mook"));
    const std::int32_t dog = InstantiationController::GetPrefabIndex(e.Template("Hell Dog"));
    ASSERT_GE(soldier, 0);
    ASSERT_GE(dog, 0);
    EXPECT_NE(soldier, dog);

    // A joiner that came in on the jungle level.
    InstantiationController::SetSpawnables({{"Crate", "crate"}, {"Jungle Mook", "jungle mook"}});
    EXPECT_EQ(InstantiationController::GetPrefabIndex(e.Template("Jungle Mook")), soldier);
    EXPECT_EQ(InstantiationController::GetPrefabFromIndex(soldier), &e.Template("Jungle Mook"));
    EXPECT_EQ(InstantiationController::GetPrefabFromIndex(dog), nullptr)
        << "a template this peer has not listed is not made from another's key";
    EXPECT_EQ(InstantiationController::GetPrefabFromIndex(-1), nullptr);
    InstantiationController::SetSpawnables({});
}

// Levels add their templates to the list one by one, again at every load.
TEST(Spawnables, AddingKeepsOneEntryForANameAndRefusesTwoNamesOfOneKey) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    // Two names whose keys (FNV-1a over the name, 31 bits) are both 1479237442.
    const std::string first = "Crate 1439599", second = "Crate 1622382";
    for (const std::string& name : {first, second, std::string("Jungle Mook")})
        e.RegisterTemplate(name, [](engine::GameObject&) {});
    InstantiationController::SetSpawnables({{"Jungle Mook", "jungle mook"}});
    InstantiationController::AddSpawnable({first, "crate"});
    InstantiationController::AddSpawnable({first, "crate"});  // the next level's load
    InstantiationController::AddSpawnable({"Jungle Mook", "jungle mook"});
    ASSERT_EQ(InstantiationController::SpawnKey(first), 1479237442);
    EXPECT_EQ(InstantiationController::GetPrefabFromIndex(1479237442), &e.Template(first));
    EXPECT_EQ(InstantiationController::GetPrefabIndex(e.Template("Jungle Mook")),
              InstantiationController::SpawnKey("Jungle Mook"));
    EXPECT_THROW(InstantiationController::AddSpawnable({second, "other crate"}), std::logic_error)
        << "the other peers would make the first for the second's key";
    EXPECT_EQ(InstantiationController::GetPrefabFromIndex(1479237442), &e.Template(first));

    // A list set anew forgets the keys of the one before: the second name may join.
    InstantiationController::SetSpawnables({{"Jungle Mook", "jungle mook"}});
    EXPECT_EQ(InstantiationController::GetPrefabFromIndex(1479237442), nullptr);
    InstantiationController::AddSpawnable({second, "other crate"});
    EXPECT_EQ(InstantiationController::GetPrefabFromIndex(1479237442), &e.Template(second));
    InstantiationController::SetSpawnables({});
}
