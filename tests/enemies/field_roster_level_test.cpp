// The roster as the game loads it: its scouts, its armoured suit and its
// general with their brains, an enemy door that draws scouts, and a scout who
// sees a hero runs to the door and raises it; a mortar soldier dug in past the
// general shells a hero coming by.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "ai/big_guy_ai.hpp"
#include "ai/karskov_ai.hpp"
#include "ai/mortar_ai.hpp"
#include "ai/scout_ai.hpp"
#include "enemies/field/karskev_soldier.hpp"
#include "enemies/field/mook_armoured_guy.hpp"
#include "enemies/field/mook_mortar.hpp"
#include "enemies/field/scout_mook.hpp"
#include "enemies/mook_general.hpp"
#include "heroes/hero_templates.hpp"
#include "hud/reaction_bubble.hpp"
#include "map/level_file.hpp"
#include "map/map.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/mook_door.hpp"
#include "projectiles/projectile.hpp"
#include "units/unit_input_source.hpp"

namespace {

class RosterLevel : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                             "content/levels/12_roster.bytes"));
    }
};

TEST_F(RosterLevel, ItHasScoutsASuitAndTheGeneralWithTheirBrains) {
    const auto scouts = engine_.FindObjectsOfType<ScoutMook>();
    EXPECT_EQ(scouts.size(), 2u);
    for (ScoutMook* s : scouts) EXPECT_NE(s->GetComponent<ScoutAI>(), nullptr);
    const auto suits = engine_.FindObjectsOfType<MookArmouredGuy>();
    ASSERT_EQ(suits.size(), 1u);
    EXPECT_NE(suits[0]->GetComponent<ArmouredMookAI>(), nullptr);
    EXPECT_EQ(suits[0]->health, 50);
    ASSERT_EQ(engine_.FindObjectsOfType<MookGeneral>().size(), 1u);
    const auto doors = engine_.FindObjectsOfType<MookDoor>();
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_NE(doors[0]->GetComponent<ScoutMookInterestPoint>(), nullptr);
}

// Past the last checkpoint the miniboss soldier waits with his brain in his
// arena, beyond a pit two blocks deep, between a low wall and a high one.
TEST_F(RosterLevel, TheMinibossSoldierWaitsInHisPitArena) {
    const auto bosses = engine_.FindObjectsOfType<KarskevSoldier>();
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_EQ(Map::GetCollumn(bosses[0]->x), 81);
    EXPECT_NE(bosses[0]->GetComponent<KarskovAI>(), nullptr);
    for (int c = 73; c <= 75; ++c) {
        EXPECT_FALSE(Map::IsBlockSolid(c, 2)) << c;
        EXPECT_FALSE(Map::IsBlockSolid(c, 1)) << c;
        EXPECT_TRUE(Map::IsBlockSolid(c, 0)) << c << ": no level lets a hero out";
    }
    EXPECT_TRUE(Map::IsBlockSolid(62, 4)) << "the low wall";
    EXPECT_TRUE(Map::IsBlockSolid(88, 7)) << "the high wall";
}

// A hero comes in sight of the first scout: he runs to the door and raises it.
TEST_F(RosterLevel, AScoutWhoSeesAHeroRaisesTheDoor) {
    engine_.StepFrames(30);
    auto& go =
        engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                            {16.0f * 8, 56.0f, 0.0f}, engine::Quaternion::identity());
    auto* hero = go.GetComponent<TestMarvadiAnim>();
    hero->SetUpHero(0, HeroType::Wystrel, false);
    hero->player = std::make_shared<ScriptedUnitInput>();
    MookDoor* door = engine_.FindObjectsOfType<MookDoor>().at(0);
    int reached = 0;
    for (int f = 0; f < 1200 && reached == 0; ++f) {
        engine_.Step();
        for (ScoutMook* s : engine_.FindObjectsOfType<ScoutMook>()) reached += s->doorsReached;
    }
    EXPECT_GT(reached, 0);
    EXPECT_GT(door->alarmedMookCount + door->numMooksSpawned, 0);
}

// A hero coming up to the last checkpoint makes the general call three
// paratroopers.
TEST_F(RosterLevel, TheGeneralCallsThreeParatroopersWhenAHeroComesNear) {
    engine_.StepFrames(30);
    MookGeneral* general = engine_.FindObjectsOfType<MookGeneral>().at(0);
    engine_.StepFrames(200);  // past his first three seconds
    auto& go =
        engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                            {16.0f * 50, 56.0f, 0.0f}, engine::Quaternion::identity());
    auto* hero = go.GetComponent<TestMarvadiAnim>();
    hero->SetUpHero(0, HeroType::Wystrel, false);
    hero->player = std::make_shared<ScriptedUnitInput>();
    ai_test::SeatHero(*hero, 0);  // the triggers look for the players' heroes
    for (int f = 0; f < 300 && general->spawnedMooks == 0; ++f) engine_.Step();
    EXPECT_EQ(general->spawnedMooks, 3);
    engine_.StepFrames(120);
    EXPECT_EQ(general->spawnedMooks, 3) << "one call while the trigger's second lasts";
}

// Heroes coming down off the mesa bring in the mortar soldier, once, before
// the arena's low wall; a hero coming on past the general is shelled: his
// shell leaves straight up at 450 from 17 in front of him, after the "!" over
// his head has shown that he noticed the hero.
TEST_F(RosterLevel, TheMortarSoldierDigsInPastTheMesaAndShellsAHero) {
    engine_.StepFrames(30);
    EXPECT_TRUE(engine_.FindObjectsOfType<MookMortar>().empty()) << "not before the heroes come";
    auto& go =
        engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                            {16.0f * 48, 56.0f, 0.0f}, engine::Quaternion::identity());
    auto* hero = go.GetComponent<TestMarvadiAnim>();
    hero->SetUpHero(0, HeroType::Wystrel, false);
    hero->player = std::make_shared<ScriptedUnitInput>();
    ai_test::SeatHero(*hero, 0);
    for (int f = 0; f < 60 && engine_.FindObjectsOfType<MookMortar>().empty(); ++f) engine_.Step();
    const auto mortars = engine_.FindObjectsOfType<MookMortar>();
    ASSERT_EQ(mortars.size(), 1u);
    engine::Ref<MookMortar> mortar(mortars[0]);
    EXPECT_EQ(Map::GetCollumn(mortar->x), 61);
    auto* brain = mortar->GetComponent<MortarAI>();
    ASSERT_NE(brain, nullptr);
    auto* notice = dynamic_cast<ReactionBubble*>(brain->exclamationMark.get());
    ASSERT_NE(notice, nullptr) << "his template gives him the bubbles";
    ASSERT_NE(dynamic_cast<ReactionBubble*>(brain->questionMark.get()), nullptr);
    EXPECT_TRUE(notice->IsHidden());
    // The hero comes on past the general.
    hero->SetXY(16.0f * 56, hero->y);
    hero->SetPosition();
    // His first shell, as it leaves.
    struct Shell {
        float x, xI, yI;
    };
    std::optional<Shell> shell;
    bool noticed = false;
    for (int f = 0; f < 900 && !shell; ++f) {
        engine_.Step();
        if (!shell && mortar && !notice->IsHidden()) noticed = true;
        for (Projectile* p : engine_.FindObjectsOfType<Projectile>())
            if (p->firedBy.get() == static_cast<engine::Behaviour*>(mortar.get()))
                shell = Shell{p->x, p->xI, p->yI};
    }
    ASSERT_TRUE(mortar);
    ASSERT_TRUE(shell) << "he fired at the hero";
    EXPECT_TRUE(noticed) << "his \"!\" showed before his first shell";
    EXPECT_FLOAT_EQ(shell->xI, 0.0f);
    EXPECT_FLOAT_EQ(shell->yI, 450.0f);
    EXPECT_NEAR(shell->x, mortar->x + 17.0f * mortar->FacingSign(), 8.0f);
    EXPECT_LT(mortar->FacingSign(), 0.0f) << "turned to the hero";
    EXPECT_EQ(engine_.FindObjectsOfType<MookMortar>().size(), 1u) << "made once";
}

}  // namespace
