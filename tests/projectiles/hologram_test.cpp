// The hologram grenade in a loaded level: it lands and projects its thrower for
// at least 15 s (longer with a longer fuse), stands in for the hero's position
// while it stands, switches off once and goes; fallen out of the level, or out
// of fuse before it lands, it goes without a blast.

#include <gtest/gtest.h>

#include "../ai/ai_fixture.hpp"
#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "players/player.hpp"
#include "projectiles/grenades/hologram_grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "units/character_controller.hpp"

namespace {

using level_test::Draw;

class Holograms : public level_test::LevelFixture {
  protected:
    Holograms() {
        Load(Draw({
            "..............................",
            "..............................",
            "..............................",
            "######################..######",
        }));
        engine_.Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    GrenadeHologram& Throw(float x, float y, float xI, float yI, int playerNum = 1) {
        Grenade* g = ProjectileController::SpawnGrenadeLocally(
            engine_.Template(projectile_templates::kHologramGrenade), nullptr, x, y, 0.001f, 0.011f,
            xI, yI, playerNum, 3);
        return *dynamic_cast<GrenadeHologram*>(g);
    }
    // Frames until `done` holds (at most n); the seconds they took.
    template <class F>
    float Until(F done, int n) {
        int f = 0;
        for (; f < n && !done(); ++f) Frames(1);
        return static_cast<float>(f) / 60.0f;
    }
};

// Thrown onto the floor, it stands at least 15 s from its landing; with a fuse
// of 20 s left at the landing, 20 s. It then switches off in about 0.6 s and goes.
TEST_F(Holograms, ItStandsFifteenSecondsOrItsLongerFuse) {
    for (float fuse : {2.5f, 20.0f}) {
        SCOPED_TRACE(fuse);
        engine::Ref<GrenadeHologram> g = &Throw(100.0f, 30.0f, 0.0f, 0.0f);
        g->life = fuse;
        const float landing = Until([&] { return g->hologramActive; }, 120);
        EXPECT_LT(landing, 0.6f);
        EXPECT_FLOAT_EQ(g->rI, 0.0f);
        EXPECT_TRUE(g->decoy->gameObject().activeSelf());
        const float expected = std::max(15.0f, fuse - landing);
        const float stood = Until([&] { return !g->hologramActive; }, 1500);
        EXPECT_NEAR(stood, expected, 0.1f);
        ASSERT_TRUE(g) << "still there while it fades";
        EXPECT_TRUE(g->fading);
        const float faded = Until([&] { return !g; }, 120);
        EXPECT_NEAR(faded, 0.6f, 0.1f);
    }
}

// While it stands, the thrower's player is where the hologram is; before it
// lands and after it ends, where the hero is. Another player's position is his own.
TEST_F(Holograms, WhileItStandsTheThrowersPositionIsTheHolograms) {
    auto& heroGo = engine_.CreateObject("hero");
    heroGo.transform().SetPosition({300.0f, 8.0f, 0.0f});
    auto& hero = heroGo.AddComponent<TestMarvadiAnim>();
    hero.SetUpHero(1, false);
    auto& playerGo = engine_.CreateObject("player");
    auto& player = playerGo.AddComponent<Player>();
    player.playerNum = 1;
    player.character = &hero;
    Frames(1);
    const engine::Vector3 heroAt = hero.transform().position();
    engine::Ref<GrenadeHologram> g = &Throw(100.0f, 30.0f, 0.0f, 0.0f, 1);
    EXPECT_EQ(player.GetCharacterPosition(), heroAt);
    Until([&] { return g->hologramActive; }, 120);
    ASSERT_TRUE(g->hologramActive);
    EXPECT_EQ(player.GetCharacterPosition(), g->transform().position());
    EXPECT_FALSE(GrenadeHologram::ActiveDecoyOf(0)) << "player 0 threw none";
    g->Death();
    EXPECT_EQ(player.GetCharacterPosition(), hero.transform().position());
}

// A second Death while it fades changes nothing; one fallen below y -10 goes at
// once; one whose fuse ends in the air goes without a hologram or a blast.
TEST_F(Holograms, ItEndsOnceAndGoesQuietly) {
    engine::Ref<GrenadeHologram> g = &Throw(100.0f, 30.0f, 0.0f, 0.0f);
    Until([&] { return g->hologramActive; }, 120);
    g->Death();
    Frames(2);
    const int frame = g->decoy->spriteFrame;
    g->Death();
    EXPECT_TRUE(g->fading);
    EXPECT_EQ(g->decoy->spriteFrame, frame);
    EXPECT_TRUE(g->decoy->animatingFade);

    // Dropped down the pit at columns 22 and 23, it goes once below -10.
    engine::Ref<GrenadeHologram> fallen = &Throw(360.0f, 30.0f, 0.0f, -100.0f);
    fallen->life = 100.0f;
    float lowest = 30.0f;
    for (int i = 0; i < 120 && fallen; ++i) {
        lowest = std::min(lowest, fallen->y);
        Frames(1);
    }
    EXPECT_FALSE(fallen);
    EXPECT_GE(lowest, -10.0f - 10.0f) << "gone within a frame of passing -10";

    engine::Ref<GrenadeHologram> early = &Throw(100.0f, 200.0f, 0.0f, 100.0f);
    early->life = 0.1f;
    Frames(12);
    EXPECT_FALSE(early);
}

// A soldier facing right with the hero behind him sees no one; a hologram of
// the hero standing in front of him is what he sees, and he turns to it; once
// it ends he sees no one again.
class HologramDecoy : public ai_test::BrainTest {};

TEST_F(HologramDecoy, ASoldierSeesTheHologramWhereTheHeroIsNot) {
    Level(40, 6);
    Soldier(10, 1);
    units_test::Character hero = units_test::MakeHero(engine_, 16.0f * 5, units_test::kFloor);
    ai_test::SeatHero(*hero.unit, 0);
    hero.unit->SetXY(16.0f * 5, units_test::kFloor);
    Frames(2);
    const auto look = [&] {
        brain->ClearActionQueue(false);
        brain->mentalState = MentalState::Idle;
        brain->seenEnemyNum = -10;
        brain->LookForEnemy();
    };
    look();
    EXPECT_EQ(brain->mentalState, MentalState::Idle) << "the hero is behind him";

    auto& go = engine_.CreateObject("hologram");
    auto& g = go.AddComponent<GrenadeHologram>();
    g.SetupGrenade(3, 0, hero.unit);
    g.Launch(16.0f * 14, units_test::kFloor + 3.0f, 0.0f, 0.0f);
    g.ActivateHologram();
    look();
    EXPECT_EQ(brain->mentalState, MentalState::Alerted);
    EXPECT_EQ(brain->seenEnemyNum, 0);
    ASSERT_FALSE(brain->actionQueue.empty());
    EXPECT_EQ(brain->actionQueue.back()->type, EnemyActionType::FacePoint);
    ASSERT_TRUE(brain->actionQueue.back()->gridPoint);
    EXPECT_EQ(brain->actionQueue.back()->gridPoint->collumn, 14) << "he turns to the hologram";

    g.Death();
    look();
    EXPECT_EQ(brain->mentalState, MentalState::Idle) << "switched off, it draws no one";
}

}  // namespace
