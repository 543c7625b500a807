// The head HUD of the modes without corner HUDs: the lives number for 5 s
// (0.02 s in a race), then the specials' pips centred 5 units apart, the
// crown over the leader, and the plums that blink for 1.2 s and give the
// lives back afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/hud_feedback.hpp"
#include "hud/game_hud.hpp"
#include "hud/hud_head_gear.hpp"
#include "hud/player_hud.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"

namespace {

// Each test picks its mode through Start, which builds a two-hero level, then sets hero state
// directly and steps whole frames, at 60 a second, to reach the moment it checks. The input and
// render services come from member initialisers, so they exist before Start loads anything.
class HeadGear : public level_test::LevelFixture {
  protected:
    engine::InputSystem& input_ = engine_.AddService(std::make_unique<engine::InputSystem>());
    engine::Renderer& renderer_ = engine_.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));

    // The mode is set first, so the templates, the level and the heroes' HUDs are all created
    // under it. Points a test wants counted from the first frame are added before this call.
    void Start(GameMode mode) {
        GameModeController::SetGameMode(mode);
        app::RegisterHeroTemplates(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{true, 1});
        auto record = level_test::Draw({
            "........................................",
            "........................................",
            "..X.X...................................",
            "########################################",
        });
        // The spawn points are changed here because the record is moved into Load just below.
        for (const auto& d : record->DoodadList())
            if (d->type == DoodadType::SpawnPoint) d->variation = 1;
        Load(std::move(record));
        engine_.StepFrames(3);
    }
    // The mode and the round wins are static and outlive the engine, so without this reset they
    // would carry over into the next test.
    void TearDown() override {
        GameModeController::ResetPlayerRoundWins();
        GameModeController::SetGameMode(GameMode::Campaign);
    }
    TestMarvadiAnim& Hero(int p) { return *HeroController::GetPlayer(p)->character.get(); }
    // Dereferences without a check, so call it only after Start and in a mode with head gear; in a
    // campaign Of returns null.
    HUDHeadGear& Gear(int p) { return *HUDHeadGear::Of(Hero(p)); }
    // A pip's activeSelf ignores its parent, so the holder is tested first: pips left active under
    // a hidden holder count as 0.
    int PipsShown(HUDHeadGear& g) {
        if (!g.grenadesHolder->activeSelf()) return 0;
        int n = 0;
        for (auto& s : g.grenadeSprites) n += s->gameObject().activeSelf();
        return n;
    }
};

TEST_F(HeadGear, LivesForFiveSecondsThenThePipsCentredUnderTheCrown) {
    // One point before the start makes player 0 the sole leader, so the crown is due on the first
    // frames.
    GameModeController::AddPoint(0);
    Start(GameMode::DeathMatch);
    ASSERT_NE(HUDHeadGear::Of(Hero(0)), nullptr);
    ASSERT_NE(HUDHeadGear::Of(Hero(1)), nullptr);
    EXPECT_FALSE(GameHud::HudOf(0)->gameObject().activeSelf()) << "no corner HUD meanwhile";
    Hero(0).SetSpecialAmmo(2);
    engine_.StepFrames(1);
    HUDHeadGear& g = Gear(0);
    // The player's lives at the hero's arrival, as a number.
    EXPECT_EQ(g.NumberShown(), HeroController::GetPlayer(0)->Lives());
    EXPECT_EQ(PipsShown(g), 0);
    EXPECT_TRUE(g.kingSprite->gameObject().activeSelf()) << "player 0 leads the match";
    EXPECT_FALSE(Gear(1).kingSprite->gameObject().activeSelf());
    // With the 3 frames in Start and the 1 above, this makes 294 frames, or 4.9 s; the 15 that
    // follow bring it to 309, or 5.15 s.
    engine_.StepFrames(4 * 60 + 50);
    EXPECT_EQ(g.NumberShown(), g.livesCount) << "still within 5 s";
    engine_.StepFrames(15);
    // NumberShown gives -1 when no number is on show.
    EXPECT_EQ(g.NumberShown(), -1);
    ASSERT_EQ(PipsShown(g), 2);
    EXPECT_FLOAT_EQ(g.grenadeSprites[0]->transform().localPosition().x, -2.5f);
    EXPECT_FLOAT_EQ(g.grenadeSprites[1]->transform().localPosition().x, 2.5f);
    const float row = g.grenadeSprites[0]->transform().localPosition().y;
    EXPECT_FLOAT_EQ(g.kingSprite->transform().localPosition().y, row + 6);
    // Its colour is the player's.
    EXPECT_EQ(g.grenadeSprites[0]->color(), HeroController::GetHeroColor(0));
}

TEST_F(HeadGear, ARaceGivesWayToThePipsAtOnce) {
    Start(GameMode::Race);
    Hero(0).SetSpecialAmmo(3);
    // 0.02 s is little more than one frame of 1/60 s, so three are enough.
    engine_.StepFrames(3);
    EXPECT_EQ(PipsShown(Gear(0)), 3);
}

TEST_F(HeadGear, APlumBlinksForItsTimeAndTheLivesComeBackWithNoSpecialsLeft) {
    Start(GameMode::DeathMatch);
    Hero(0).SetSpecialAmmo(0);
    engine_.StepFrames(2);
    HUDHeadGear& g = Gear(0);
    // The number must be on show beforehand, or the -1 below would not prove that the plum hid it.
    ASSERT_GE(g.NumberShown(), 0);
    HudFeedback::Get().ShowScorePlum(0, true);
    engine_.StepFrames(1);
    EXPECT_TRUE(g.plusPlum->gameObject().activeSelf());
    EXPECT_FALSE(g.minusPlum->gameObject().activeSelf());
    EXPECT_EQ(g.NumberShown(), -1);
    // Holds whether the plum was white on each frame, so a size of 2 means both states were seen.
    std::set<bool> colours;
    for (int f = 0; f < 60; ++f) {
        engine_.StepFrames(1);
        colours.insert(g.plusPlum->color() == engine::Color::white());
    }
    EXPECT_EQ(colours.size(), 2u) << "it blinks";
    // 1 + 60 + 15 = 76 frames, about 1.27 s since the plum began.
    engine_.StepFrames(15);  // past 1.2 s
    EXPECT_FALSE(g.plusPlum->gameObject().activeSelf());
    engine_.StepFrames(2);
    EXPECT_EQ(g.NumberShown(), g.livesCount) << "the lives come back";
}

TEST_F(HeadGear, AHeroFacingLeftStillReadsLeftToRightAndAFallenOneLosesIt) {
    Start(GameMode::DeathMatch);
    HUDHeadGear& g = Gear(0);
    auto s = Hero(0).transform().localScale();
    // A negative x scale turns the hero left; abs keeps it negative whichever way he faced before.
    Hero(0).transform().SetLocalScale({-std::abs(s.x), s.y, s.z});
    engine_.StepFrames(2);
    EXPECT_GT(g.transform().lossyScale().x, 0);
    Hero(0).health = 0;
    engine_.StepFrames(2);
    EXPECT_FALSE(g.gameObject().activeSelf());
}

TEST_F(HeadGear, ACampaignHasNone) {
    Start(GameMode::Campaign);
    EXPECT_EQ(HUDHeadGear::Of(Hero(0)), nullptr);
    EXPECT_TRUE(GameHud::HudOf(0)->gameObject().activeSelf());
}

}  // namespace
