// The whole game's achievement for all four players' heroes gesturing at the
// same time: awarded (to player -1) when the fourth joins in, never while one
// of the four stands plain, and never with fewer than four players.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "feedback/achievement_feedback.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

namespace {

struct Awards : AchievementFeedback {
    std::vector<std::pair<Achievement, int>> given;
    void AwardAchievement(Achievement a, int playerNum) override {
        given.push_back({a, playerNum});
    }
};

class GestureAward : public level_test::LevelFixture {
  protected:
    engine::InputSystem& input_ = engine_.AddService(std::make_unique<engine::InputSystem>());
    engine::Renderer& renderer_ = engine_.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));
    Awards awards;
    ~GestureAward() override { AchievementFeedback::Uninstall(&awards); }

    // The heroes of a flat level for `players` players (the keyboard's and bots).
    std::vector<TestMarvadiAnim*> Play(int players) {
        app::RegisterHeroTemplates(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{true, players - 1});
        std::vector<std::string> rows(14, std::string(64, '.'));
        for (int p = 0; p < players; ++p) rows[12][4 + 3 * p] = 'X';
        rows.push_back(std::string(64, '#'));
        auto record = level_test::Draw(rows);
        for (const auto& d : record->DoodadList())
            if (d->type == DoodadType::SpawnPoint) d->variation = 1;
        Load(std::move(record));
        std::vector<TestMarvadiAnim*> heroes;
        for (int i = 0; i < 600 && static_cast<int>(heroes.size()) < players; ++i) {
            engine_.StepFrames(1);
            heroes.clear();
            for (int p = 0; p < players; ++p)
                if (Player* pl = HeroController::GetPlayer(p); pl && pl->character)
                    heroes.push_back(pl->character.get());
        }
        AchievementFeedback::Install(&awards);
        return heroes;
    }
    int Gunshows() const {
        int n = 0;
        for (const auto& [a, p] : awards.given) n += a == Achievement::gunshow && p == -1;
        return n;
    }
};

using G = GestureElement::Gestures;

TEST_F(GestureAward, TheFourthOfFourPlayersToGestureEarnsItForTheWholeGame) {
    std::vector<TestMarvadiAnim*> heroes = Play(4);
    ASSERT_EQ(heroes.size(), 4u);
    EXPECT_EQ(static_cast<int>(Achievement::gunshow), 13);
    for (int h = 0; h < 3; ++h) heroes[static_cast<std::size_t>(h)]->SetGestureAnimation(G::Flex);
    EXPECT_EQ(Gunshows(), 0) << "three of four";
    heroes[3]->SetGestureAnimation(G::Wave);
    EXPECT_EQ(Gunshows(), 1);
    EXPECT_EQ(awards.given.size(), 1u);
    // One stops: a gesture of the others does not earn it.
    heroes[3]->SetGestureAnimation(G::None);
    heroes[0]->SetGestureAnimation(G::Salute);
    EXPECT_EQ(Gunshows(), 1);
}

TEST_F(GestureAward, ThreePlayersAllGesturingDoNotEarnIt) {
    std::vector<TestMarvadiAnim*> heroes = Play(3);
    ASSERT_EQ(heroes.size(), 3u);
    for (TestMarvadiAnim* hero : heroes) hero->SetGestureAnimation(G::Flex);
    EXPECT_EQ(Gunshows(), 0);
}

}  // namespace
