// Every grenade and thrown object the heroes throw by name comes out of its
// template as its own class, made on every peer, except the cluster's small
// grenades, which each peer throws itself.

#include <gtest/gtest.h>

#include <typeinfo>

#include "../map/level_fixture.hpp"
#include "net/instantiation_controller.hpp"
#include "projectiles/grenades/cluster_grenade.hpp"
#include "projectiles/grenades/molotov.hpp"
#include "projectiles/grenades/tear_gas_grenade.hpp"
#include "projectiles/grenades/thrown_objects.hpp"
#include "projectiles/projectile_templates.hpp"

namespace {

using GrenadeKinds = level_test::LevelFixture;

struct GrenadeKind {
    const char* templateName;
    const std::type_info& grenade;
    bool networked;
};

const GrenadeKind kKinds[] = {
    {"Molotov", typeid(GrenadeMolotov), true},
    {"Molotov Fire", typeid(GrenadeMolotovFire), true},
    {"Cluster Grenade", typeid(GrenadeCluster), true},
    {"Small Grenade", typeid(GrenadeSmall), false},
    {"Tear Gas Grenade", typeid(GrenadeTearGas), true},
    {"Flash Bang", typeid(FlashBang), true},
    {"Coconut", typeid(Coconut), true},
    {"Martini Glass", typeid(MartiniGlass), true},
    {"Trash Bag", typeid(TrashBag), true},
};

TEST_F(GrenadeKinds, EveryGrenadeComesOutOfItsTemplateAsItsClass) {
    Load(level_test::Draw(std::vector<std::string>(4, std::string(8, '.'))));
    projectile_templates::Register(engine_);
    for (const GrenadeKind& k : kKinds) {
        SCOPED_TRACE(k.templateName);
        engine::GameObject& go = engine_.Template(k.templateName);
        auto* g = go.GetComponent<Grenade>();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(typeid(*g), k.grenade);
        EXPECT_EQ(InstantiationController::GetPrefabIndex(go) >= 0, k.networked);
    }
    // The molotov and the cluster carry what they throw.
    EXPECT_EQ(engine_.Template("Molotov").GetComponent<GrenadeMolotov>()->smallGrenadePrefab.get(),
              &engine_.Template("Molotov Fire"));
    EXPECT_EQ(engine_.Template("Cluster Grenade")
                  .GetComponent<GrenadeCluster>()
                  ->smallGrenadePrefab.get(),
              &engine_.Template("Small Grenade"));
}

}  // namespace
