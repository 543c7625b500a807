// Hanging things and the tortured villager: each hanging spawner hangs one of
// its four things (all four turn up) and goes; a hanging collider switches
// off with its parent's; on the first level a hero at the post frees the
// villager armed for his player, a broken post frees one unarmed and
// vulnerable, and a second freeing changes nothing.

#include <gtest/gtest.h>

#include <map>

#include "../map/level_fixture.hpp"
#include "engine/physics/collider.hpp"
#include "map/level_file.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "objects/doodad.hpp"
#include "objects/hanging_things.hpp"
#include "objects/switches.hpp"
#include "objects/tortured_villager.hpp"
#include "units/character_controller.hpp"
#include "units/unit_searches.hpp"

namespace {

class HangingThings : public level_test::LevelFixture {
  protected:
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
};

TEST_F(HangingThings, EachSpawnerHangsOneOfItsFourThingsAndGoes) {
    auto record = level_test::Draw({
        "..........................................",
        "==========================================",
        "..........................................",
        "..X.......................................",
        "##########################################",
    });
    for (int c = 0; c < 40; ++c)
        record->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(c, 2), DoodadType::HangingDoodads, 0));
    Load(record);
    Steps(2);
    EXPECT_TRUE(engine_.FindObjectsOfType<HangingDudeSpawner>().empty());
    std::map<std::string, int> hung;
    for (Doodad* d : engine_.FindObjectsOfType<Doodad>()) ++hung[d->gameObject().name()];
    for (const char* thing :
         {"Jungle Burnt Body", "Jungle Burning Body", "Jungle Burning Skull", "Jungle Skull"})
        EXPECT_GT(hung[thing], 0) << thing;
    EXPECT_EQ(hung["Jungle Burnt Body"] + hung["Jungle Burning Body"] +
                  hung["Jungle Burning Skull"] + hung["Jungle Skull"],
              40);
}

TEST_F(HangingThings, AHangingColliderGoesOffWithItsParents) {
    auto& parent = engine_.CreateObject("rope");
    auto& box = parent.AddComponent<engine::BoxCollider>();
    auto& piece = parent.CreateChild("piece");
    piece.AddComponent<HangingCollider>();
    Steps(2);
    EXPECT_TRUE(piece.activeSelf());
    box.SetEnabled(false);
    Steps(1);
    EXPECT_FALSE(piece.activeSelf());
}

class TorturedVillagers : public HangingThings {
  protected:
    TorturedVillager* post = nullptr;
    TestMarvadiAnim* hero = nullptr;

    void SetUp() override {
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                             "content/levels/01_first_steps.bytes"));
        auto posts = engine_.FindObjectsOfType<TorturedVillager>();
        ASSERT_EQ(posts.size(), 1u);
        post = posts[0];
        auto& go = engine_.CreateObject("hero");
        go.transform().SetPosition(post->transform().position() + engine::Vector3{-4, -8, 0});
        hero = &go.AddComponent<TestMarvadiAnim>();
        hero->SetUpHero(1, false);
        Steps(3);
        ASSERT_TRUE(post->villagerInstance);
        ASSERT_FALSE(post->villagerInstance->activeInHierarchy()) << "captive, unseen";
    }
    Villager* TheVillager() { return post->villagerInstance->GetComponent<Villager>(); }
    bool AmongTheLevelsUnits(Unit* unit) {
        for (std::size_t i = 0; i < Map::State().units.Count(); ++i)
            if (Map::State().units[i].get() == unit) return true;
        return false;
    }
};

// A captive on the post is none of the level's units, so no soldier goes for
// it (a suicide soldier leapt at one and took the hero beside it); freed, it is.
TEST_F(TorturedVillagers, TheCaptiveJoinsTheLevelsUnitsOnlyWhenFreed) {
    EXPECT_FALSE(AmongTheLevelsUnits(TheVillager()));
    hero->PressHighFiveMelee(false);
    Steps(1);
    ASSERT_TRUE(post->VillagerFreed);
    EXPECT_TRUE(AmongTheLevelsUnits(TheVillager()));
}

TEST_F(TorturedVillagers, AHeroAtThePostFreesTheVillagerArmedForHisPlayer) {
    hero->PressHighFiveMelee(false);
    Steps(1);
    ASSERT_TRUE(post->VillagerFreed);
    EXPECT_TRUE(post->villagerInstance->activeInHierarchy());
    EXPECT_FALSE(post->turturedSprite->activeSelf());
    EXPECT_EQ(TheVillager()->playerNum(), 1);
    EXPECT_EQ(MapUnitSearches::GetNearbySwitch(hero->x, hero->y + 8.0f), nullptr)
        << "the ropes are cut";
    // The villager stands on the ground at the post's foot, half a block under
    // the middle of the post's cell.
    EXPECT_FLOAT_EQ(post->villagerInstance->transform().position().y,
                    post->transform().position().y - 8.0f);
    // Armed for a player, it arrives with a player's two seconds of grace, then
    // can be hurt.
    Steps(130);
    EXPECT_FALSE(TheVillager()->invulnerable()) << "armed, it fights and can fall";

    // A second freeing, by the post breaking, changes nothing.
    post->GetComponent<Doodad>()->Collapse();
    post->FreeVillagerRPC(nullptr);
    EXPECT_EQ(TheVillager()->playerNum(), 1);
    EXPECT_FALSE(TheVillager()->invulnerable());
}

TEST_F(TorturedVillagers, ABrokenPostFreesTheVillagerUnarmedAndVulnerable) {
    post->GetComponent<Doodad>()->Collapse();
    Steps(1);
    ASSERT_TRUE(post->VillagerFreed);
    EXPECT_TRUE(post->villagerInstance->activeInHierarchy()) << "free of the broken post";
    EXPECT_EQ(TheVillager()->playerNum(), 5);
    EXPECT_FALSE(TheVillager()->invulnerable());
    hero->PressHighFiveMelee(false);
    EXPECT_EQ(TheVillager()->playerNum(), 5) << "no ropes left to cut";
}

}  // namespace
