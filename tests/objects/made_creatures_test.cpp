// The creatures that other things make during play (a hatching egg's dog, a
// boomer's soldiers, a chest burst's alien, a pod's or a door's soldiers, the
// soldiers a vehicle carries) are among the network's spawnables once a level
// of either theme loads, so the host's copy reaches every peer. A template
// outside the list makes nothing and says so, once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../terrain/terrain_fixture.hpp"
#include "enemies/hell/hell_boomer.hpp"
#include "enemies/hell/hell_dog_egg.hpp"
#include "enemies/hell/warlock_portal.hpp"
#include "engine/console/console.hpp"
#include "map/map_controller.hpp"
#include "map/theme_holder.hpp"
#include "net/instantiation_controller.hpp"
#include "vehicles/blimp_templates.hpp"
#include "vehicles/mook_blimp.hpp"
#include "vehicles/mook_truck.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace {

const std::vector<std::string> kFloor = {
    "..............................",
    "..............................",
    "..............................",
    "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEE",
};

class MadeCreatures : public terrain_test::TerrainFixture {
  protected:
    // Loads a floor of `theme` on a list emptied first, so that only what the
    // load itself registers counts.
    void LoadOf(LevelTheme theme) {
        InstantiationController::SetSpawnables({});
        Load(level_test::Draw(kFloor, theme));
        engine_.Step();
    }
    template <class C>
    C& Of(const char* templateName) {
        C* c = engine_.Template(templateName).GetComponent<C>();
        EXPECT_NE(c, nullptr) << templateName;
        return *c;
    }
    static bool Listed(const std::string& name) {
        engine::GameObject* t = engine::Engine::Current().FindTemplate(name);
        return t != nullptr && InstantiationController::GetPrefabIndex(*t) >= 0;
    }
};

TEST_F(MadeCreatures, WhatOtherThingsMakeIsSpawnableInEitherTheme) {
    for (LevelTheme theme : {LevelTheme::Jungle, LevelTheme::Hell}) {
        LoadOf(theme);
        const ThemeHolder& t = *Map::Instance()->activeTheme;
        const struct {
            const char* maker;
            std::string made;
        } rows[] = {
            {"hell dog egg", Of<HellDogEgg>(hell_templates::kHellDogEgg).hellDogPrefab},
            {"hell boomer", Of<MookHellBoomer>(hell_templates::kHellBoomer).mookSpawnPrefabs.at(0)},
            {"chest burst", t.alienXenomorph},
            {"clone pod and mook door", t.mook},
            {"mook door", t.mookSuicide},
            {"blimp", Of<MookBlimp>(vehicle_templates::kMookBlimp).mookPrefab},
            {"truck", Of<MookTruck>(vehicle_templates::kMookTruck).mookTrooper},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.maker) + " in theme " +
                         std::to_string(static_cast<int>(theme)));
            ASSERT_NE(engine_.FindTemplate(row.made), nullptr) << row.made;
            EXPECT_TRUE(Listed(row.made)) << row.made;
        }
        // The portal's devil, in the theme that has one.
        if (theme == LevelTheme::Hell) {
            EXPECT_TRUE(Listed(t.satan)) << t.satan;
        }
    }
}

TEST_F(MadeCreatures, AnUnlistedTemplateMakesNothingAndSaysSoOnce) {
    LoadOf(LevelTheme::Jungle);
    InstantiationController::SetSpawnables({});
    engine::ConsoleCapture console(engine_.console());
    auto& prefab = engine_.Template(hell_templates::kHellDog);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(MapController::SpawnTestMarvadi_Networked(prefab, 80.0f, 40.0f, 0, 0, false,
                                                            false, false, false),
                  nullptr);
    int told = 0;
    for (const std::string& w : console.Texts(engine::LogChannel::Warning))
        told += w.find("Hell Dog is not among the network's spawnables") != std::string::npos;
    EXPECT_EQ(told, 1);
}

}  // namespace
