// The corner HUDs' own counts (each player's lives in a campaign, its round
// wins elsewhere, in the player's language), the special's avatar frames and
// the rising "+1" of a life gained.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "hud/game_hud.hpp"
#include "hud/hud_texts.hpp"
#include "hud/player_hud.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

class HudCounts : public level_test::LevelFixture {
  protected:
    engine::InputSystem& input_ = engine_.AddService(std::make_unique<engine::InputSystem>());
    engine::Renderer& renderer_ = engine_.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));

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
        for (const auto& d : record->DoodadList())
            if (d->type == DoodadType::SpawnPoint) d->variation = 1;
        Load(std::move(record));
        engine_.StepFrames(10);
    }
    void TearDown() override {
        GameModeController::ResetPlayerRoundWins();
        GameModeController::SetGameMode(GameMode::Campaign);
    }
    engine::ui::Image* Face(int p) {
        return GameHud::HudOf(p)->transform().Find("Avatar")->GetComponent<engine::ui::Image>();
    }
    engine::GameObject* Find(int p, const std::string& name) {
        engine::Transform* t = GameHud::HudOf(p)->transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    }
};

// A language whose words are not the English ones.
class FrenchTexts final : public HudTexts {
  public:
    std::string Localise(const std::string& key) override {
        if (key == "LOC_HUD_LIVES") return "VIES";
        if (key == "LOC_HUD_WINS") return "VICTOIRES";
        return {};
    }
};

TEST_F(HudCounts, EachHudShowsItsOwnPlayersWinsOutsideACampaignAndLivesStayOut) {
    Start(GameMode::DeathMatch);
    GameModeController::AddPoint(1);
    GameModeController::AddPoint(1);
    engine_.StepFrames(1);
    EXPECT_EQ(GameHud::HudOf(0)->livesText, "WINS 0");
    EXPECT_EQ(GameHud::HudOf(1)->livesText, "WINS 2");
    // A life gained changes no count while wins are shown.
    HeroController::GetPlayer(0)->AddLife();
    engine_.StepFrames(2);
    EXPECT_EQ(GameHud::HudOf(0)->livesText, "WINS 0");
    GameModeController::AddPoint(0);
    engine_.StepFrames(1);
    EXPECT_EQ(GameHud::HudOf(0)->livesText, "WINS 1");
    EXPECT_EQ(GameHud::HudOf(1)->livesText, "WINS 2");
}

TEST_F(HudCounts, TheCountsReadInThePlayersLanguage) {
    FrenchTexts french;
    HudTexts::Install(&french);
    Start(GameMode::Campaign);
    HeroController::GetPlayer(1)->SetLives(3);
    engine_.StepFrames(1);
    EXPECT_EQ(GameHud::HudOf(1)->livesText, "VIES 3");
    GameHud::HudOf(0)->SetWins(4);
    EXPECT_EQ(GameHud::HudOf(0)->livesText, "VICTOIRES 4");
    HudTexts::Uninstall(&french);
    GameHud::HudOf(0)->SetLives(2);
    EXPECT_EQ(GameHud::HudOf(0)->livesText, "LIVES 2") << "the English word without a language";
}

TEST_F(HudCounts, ASpecialPlaysSixFramesHoldsTheLastAndTheIconsComeBackAfter) {
    Start(GameMode::Campaign);
    PlayerHUD& hud = *GameHud::HudOf(0);
    hud.SetGrenades(3);
    ASSERT_TRUE(Find(0, "Special 0")->activeSelf());
    engine::ui::Image* face = Face(0);
    hud.SetAvatarSpecialFrame(1.0f);
    EXPECT_FALSE(Find(0, "Special 0")->activeSelf()) << "the icons go at once";
    ASSERT_NE(face->sheet(), nullptr);
    const float first = face->lowerLeftPixel().x;
    EXPECT_FLOAT_EQ(face->pixelDimensions().x, 64) << "a special's cell is twice a face's width";
    // Calm, angry and firing faces wait; one 0.033 s step a frame.
    hud.SetAvatarCalm();
    hud.SetAvatarFire();
    EXPECT_FLOAT_EQ(face->lowerLeftPixel().x, first);
    std::vector<int> frames;
    for (int step = 0; step < 20; ++step) {
        engine_.StepFrames(1);
        frames.push_back(hud.specialFrame);
    }
    // 60 frames a second: a frame each 0.033 s, so frame n after 2n steps and
    // frame 5 by about a sixth of a second; then it holds.
    EXPECT_EQ(frames[0], 0);
    EXPECT_EQ(frames[1], 1);
    EXPECT_EQ(frames[2], 1);
    EXPECT_EQ(frames[3], 2);
    EXPECT_EQ(frames[8], 4);
    EXPECT_EQ(frames[9], 5);
    EXPECT_EQ(frames[19], 5);
    EXPECT_FLOAT_EQ(face->lowerLeftPixel().x, first + 5 * 64);
    EXPECT_TRUE(hud.isUsingSpecialFrame);
    engine_.StepFrames(45);  // past 1 s
    EXPECT_FALSE(hud.isUsingSpecialFrame);
    EXPECT_FLOAT_EQ(face->pixelDimensions().x, 32);
    EXPECT_FALSE(Find(0, "Special 0")->activeSelf()) << "until 1.33 s";
    engine_.StepFrames(20);  // past 1.33 s
    EXPECT_TRUE(Find(0, "Special 2")->activeSelf());
    // A death ends a special at once and shows the dead face.
    hud.SetAvatarSpecialFrame(1.0f);
    engine_.StepFrames(3);
    hud.SetAvatarDead();
    EXPECT_FALSE(hud.isUsingSpecialFrame);
    EXPECT_TRUE(hud.SetToDead);
    EXPECT_FLOAT_EQ(face->pixelDimensions().x, 32);
}

TEST_F(HudCounts, GunfireFramesAreColumnsFiveToSevenOfTheFaceAndWaitForASpecial) {
    Start(GameMode::Campaign);
    PlayerHUD& hud = *GameHud::HudOf(0);
    engine::ui::Image* face = Face(0);
    hud.SetAvatarCalm();
    const float calm = face->lowerLeftPixel().x;
    const float row = face->lowerLeftPixel().y;
    for (int frame : {5, 6, 7}) {
        hud.SetAvatarFireFrame(frame);
        EXPECT_FLOAT_EQ(face->lowerLeftPixel().x, calm + frame * 32.0f) << frame;
        EXPECT_FLOAT_EQ(face->lowerLeftPixel().y, row);
        EXPECT_FLOAT_EQ(face->pixelDimensions().x, 32);
    }
    // The face sheet has the columns.
    ASSERT_NE(face->sheet(), nullptr);
    EXPECT_GE(static_cast<float>(face->sheet()->width), calm + 8 * 32.0f);
    hud.SetAvatarSpecialFrame(1.0f);
    const float special = face->lowerLeftPixel().x;
    hud.SetAvatarFireFrame(6);
    EXPECT_FLOAT_EQ(face->lowerLeftPixel().x, special) << "ignored during a special";
}

TEST_F(HudCounts, AShotInPlayFlashesAGunfireFrame) {
    Start(GameMode::Campaign);
    TestMarvadiAnim* hero = HeroController::GetPlayer(0)->character.get();
    ASSERT_NE(hero, nullptr);
    engine::ui::Image* face = Face(0);
    engine_.StepFrames(2);
    const float calm = face->lowerLeftPixel().x;
    std::set<int> seen;
    for (int shot = 0; shot < 30; ++shot) {
        hero->fire = true;
        hero->avatarGunFireTime = 0.04f;
        engine_.StepFrames(1);
        seen.insert(static_cast<int>(std::lround((face->lowerLeftPixel().x - calm) / 32.0f)));
        hero->avatarGunFireTime = 0.0f;
        engine_.StepFrames(1);
    }
    hero->fire = false;
    for (int column : seen) {
        EXPECT_GE(column, 5);
        EXPECT_LE(column, 7);
    }
    EXPECT_GE(seen.size(), 2u) << "the frames are drawn, not fixed";
}

TEST_F(HudCounts, ASpecialThrownInPlayShowsTheFramesButAnAmmoChangeAloneDoesNot) {
    Start(GameMode::Campaign);
    TestMarvadiAnim* hero = HeroController::GetPlayer(0)->character.get();
    ASSERT_NE(hero, nullptr);
    hero->SetSpecialAmmo(3);
    engine_.StepFrames(2);
    hero->SetSpecialAmmo(2);
    engine_.StepFrames(2);
    EXPECT_FALSE(GameHud::HudOf(0)->isUsingSpecialFrame) << "no special was used";
    auto input = std::make_shared<ScriptedUnitInput>();
    hero->player = input;
    UnitButtons special;
    special.special = true;
    input->Queue(special, 1);
    input->Queue({}, 100);
    bool frames = false;
    for (int f = 0; f < 30 && !frames; ++f) {
        engine_.Step();
        frames = GameHud::HudOf(0)->isUsingSpecialFrame;
    }
    EXPECT_TRUE(frames);
    EXPECT_EQ(hero->SpecialAmmo(), 1);
    EXPECT_FALSE(GameHud::HudOf(1)->isUsingSpecialFrame);
}

TEST_F(HudCounts, ALifeGainedRaisesABlinkingPlusOneThatFadesIn4Thirds) {
    Start(GameMode::Campaign);
    EXPECT_FALSE(GameHud::HudOf(0)->PlusOneShown());
    HeroController::GetPlayer(0)->AddLife();
    engine_.StepFrames(1);
    PlayerHUD& hud = *GameHud::HudOf(0);
    ASSERT_TRUE(hud.PlusOneShown());
    EXPECT_FALSE(GameHud::HudOf(1)->PlusOneShown());
    auto* rt = Find(0, "Plus 1 text")->GetComponent<engine::ui::RectTransform>();
    const float y0 = rt->anchoredPosition().y;
    std::set<float> brightness;
    for (int i = 0; i < 60; ++i) {
        engine_.StepFrames(1);
        brightness.insert(hud.plusColorM);
    }
    // 5 world units a second of a view 256 high, in a 720-unit canvas.
    EXPECT_NEAR(rt->anchoredPosition().y - y0, 5 * 720.0f / 256, 0.3);
    EXPECT_EQ(brightness.size(), 2u) << "it blinks";
    EXPECT_TRUE(hud.PlusOneShown());
    engine_.StepFrames(22);  // 4/3 s and a frame
    EXPECT_FALSE(hud.PlusOneShown());
}

}  // namespace
