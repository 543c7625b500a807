// A template travels between peers under a key made from its name. The
// spawnable list grows as levels load, so a host that played other levels
// first holds its templates in another order than a peer that joined fresh;
// the key still names the same template on both.

#include <gtest/gtest.h>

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
