// The bubble with the player's number over each player's hero: it shows once
// the hero has stood idle for a while (a second with three or more players, ten
// seconds with one or two), and it stays up while the level forces fewer heroes
// than there are players.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "feedback/player_bubble_feedback.hpp"
#include "heroes/hero_type.hpp"
#include "hud/reaction_bubble.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

class PlayerBubbles : public level_test::LevelFixture {
  protected:
    engine::InputSystem& input_ = engine_.AddService(std::make_unique<engine::InputSystem>());
    engine::Renderer& renderer_ = engine_.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));
    std::shared_ptr<ScriptedUnitInput> held_ = std::make_shared<ScriptedUnitInput>();

    // A flat level for `players` players (the keyboard's and bots), forcing
    // `forced` heroes when that is not negative.
    void Play(int players, int forced = -1) {
        app::RegisterHeroTemplates(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{true, players - 1});
        std::vector<std::string> rows(14, std::string(64, '.'));
        rows[12][4] = 'X';
        rows.push_back(std::string(64, '#'));
        auto record = level_test::Draw(rows);
        for (const auto& d : record->DoodadList())
            if (d->type == DoodadType::SpawnPoint) d->variation = 1;
        if (forced >= 0) record->forcedVeks = std::vector<HeroType>(forced, HeroType::Kordath);
        Load(std::move(record));
        for (int i = 0; i < 600 && Hero() == nullptr; ++i) engine_.StepFrames(1);
        ASSERT_NE(Hero(), nullptr);
        // The hero takes its buttons from the test from now on.
        Hero()->player = held_;
    }
    TestMarvadiAnim* Hero() {
        Player* p = HeroController::GetPlayer(0);
        return p != nullptr ? p->character.get() : nullptr;
    }
    bool Showing() {
        return PlayerBubbleFeedback::Get().PlayerBubbleShowing(Hero()->transform(), 0);
    }
    void Seconds(float s) { engine_.StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Runs right for three seconds (never idle: the arrival's bubble goes), then
    // lets go and stands.
    void RunThenStand() {
        UnitButtons right;
        right.right = true;
        held_->Set(right);
        Seconds(3.0f);
        held_->Set(UnitButtons{});
    }
};

TEST_F(PlayerBubbles, TheHeroCarriesItsPlayersNumberedBubble) {
    Play(1);
    TestMarvadiAnim& hero = *Hero();
    ASSERT_TRUE(PlayerBubbleFeedback::Get().HasPlayerBubble(hero.transform(), 0));
    hero.ShowStartBubble();
    engine::Transform* bubble = hero.transform().Find("Player bubble 1");
    ASSERT_NE(bubble, nullptr) << "a child of the hero";
    EXPECT_NE(bubble->gameObject().GetComponent<ReactionBubble>(), nullptr);
    EXPECT_TRUE(Showing());
}

// One player: an idle hero shows its bubble again after ten seconds, not before.
TEST_F(PlayerBubbles, OnePlayersIdleHeroShowsItsBubbleAfterTenSeconds) {
    Play(1);
    RunThenStand();
    ASSERT_FALSE(Showing()) << "the arrival's bubble has gone";
    Seconds(9.8f);
    EXPECT_FALSE(Showing());
    Seconds(0.3f);
    EXPECT_TRUE(Showing());
}

// Three players: a second of standing is enough.
TEST_F(PlayerBubbles, WithThreePlayersAnIdleHeroShowsItsBubbleAfterASecond) {
    Play(3);
    RunThenStand();
    ASSERT_FALSE(Showing());
    Seconds(0.9f);
    EXPECT_FALSE(Showing());
    Seconds(0.2f);
    EXPECT_TRUE(Showing());
}

// The bubble stays up while the level forces fewer heroes than there are
// players (four players, two forced heroes: the hero runs on under it); it
// leaves by itself when the level forces as many (one player, two forced).
TEST_F(PlayerBubbles, TheBubbleStaysWhileTheLevelForcesFewerHeroesThanPlayers) {
    Play(4, 2);
    RunThenStand();
    Seconds(1.2f);
    ASSERT_TRUE(Showing());
    RunThenStand();
    EXPECT_TRUE(Showing());
    // Stopped, even a staying bubble leaves.
    Hero()->StopPlayerBubbles();
    Seconds(0.3f);
    EXPECT_FALSE(Showing());
}

TEST_F(PlayerBubbles, TheBubbleLeavesWhenTheLevelForcesAsManyHeroesAsPlayers) {
    Play(1, 2);
    RunThenStand();
    Seconds(10.2f);
    ASSERT_TRUE(Showing());
    RunThenStand();
    EXPECT_FALSE(Showing());
}

}  // namespace
