// The corner HUDs' own counts (each player's lives in a campaign, its round
// wins elsewhere, in the player's language), the special's avatar frames, the
// rising "+1" of a life gained, the rows beside the avatar and what a ride
// shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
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
    engine::Rect RectOf(int p, const std::string& name) {
        engine::GameObject* go = Find(p, name);
        return go ? go->GetComponent<engine::ui::RectTransform>()->CanvasRect() : engine::Rect{};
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

// Each hero tells its player's HUD how many specials it starts with (the icons
// that blink red when it tries one with none left): Velkis 2, Kestova 0; in a
// deathmatch the HUD is not told and keeps its 3.
TEST_F(HudCounts, EachHudKnowsHowManySpecialsItsHeroStartsWithOutsideADeathmatch) {
    Start(GameMode::Campaign);
    HeroController::ChangeVek(0, HeroType::Velkis);
    engine_.StepFrames(3);
    EXPECT_EQ(GameHud::HudOf(0)->grenadeOriginalCount, 2);
    HeroController::ChangeVek(0, HeroType::Kestova);
    engine_.StepFrames(3);
    EXPECT_EQ(GameHud::HudOf(0)->grenadeOriginalCount, 0);
}

TEST_F(HudCounts, ADeathmatchHeroLeavesItsHudsSpecialCountAlone) {
    Start(GameMode::DeathMatch);
    HeroController::ChangeVek(0, HeroType::Velkis);
    engine_.StepFrames(3);
    ASSERT_NE(GameHud::HudOf(0), nullptr);
    EXPECT_EQ(GameHud::HudOf(0)->grenadeOriginalCount, 3);
}

// A life gained flashes the avatar but leaves the "+1" hidden: nothing in
// play starts it. Started, it rises, blinks and fades in 4/3 s.
TEST_F(HudCounts, ALifeGainedLeavesThePlusOneHiddenAndAStartedOneRisesBlinksAndFades) {
    Start(GameMode::Campaign);
    EXPECT_FALSE(GameHud::HudOf(0)->PlusOneShown());
    HeroController::GetPlayer(0)->AddLife();
    engine_.StepFrames(1);
    PlayerHUD& hud = *GameHud::HudOf(0);
    EXPECT_FALSE(hud.PlusOneShown());
    EXPECT_FALSE(GameHud::HudOf(1)->PlusOneShown());
    hud.ShowPlusOne();
    ASSERT_TRUE(hud.PlusOneShown());
    // Measured from the avatar: the HUD itself rises with the title banner.
    const auto rise = [&] {
        return RectOf(0, "Plus 1 text").center().y - RectOf(0, "Avatar").center().y;
    };
    const float y0 = rise();
    std::set<float> brightness;
    for (int i = 0; i < 60; ++i) {
        engine_.StepFrames(1);
        brightness.insert(hud.plusColorM);
    }
    // 5 world units a second of a view 256 high, in a 720-unit canvas.
    EXPECT_NEAR(rise() - y0, 5 * 720.0f / 256, 0.3);
    EXPECT_EQ(brightness.size(), 2u) << "it blinks";
    EXPECT_TRUE(hud.PlusOneShown());
    engine_.StepFrames(22);  // 4/3 s and a frame
    EXPECT_FALSE(hud.PlusOneShown());
}

// A ride the hero sits in: the armoured suit's jet pack runs on fuel, a ride
// without a tank shows its own specials.
class Ride final : public Unit {
    KAVOX_COMPONENT(Ride, Unit)

  public:
    bool fuelTank = true;
    float fuel = 0.4f;
    int ammo = 2;
    bool ShowFuelGauge() override { return fuelTank; }
    float GetFuel() override { return fuel; }
    bool GetFuelWarning() override { return false; }
    int GetSpecialAmmo() override { return ammo; }
};

TEST_F(HudCounts, AHeroAtTheWheelShowsHisRidesFuelOrItsSpecialsAndHisOwnOnFoot) {
    Start(GameMode::Campaign);
    TestMarvadiAnim* hero = HeroController::GetPlayer(0)->character.get();
    ASSERT_NE(hero, nullptr);
    hero->SetSpecialAmmo(3);
    engine_.StepFrames(2);
    PlayerHUD& hud = *GameHud::HudOf(0);
    engine::GameObject* back = Find(0, "Fuel back");
    ASSERT_NE(back, nullptr);
    auto* gauge = back->transform().Find("Fuel")->GetComponent<engine::ui::RectTransform>();
    EXPECT_FALSE(back->activeSelf());
    EXPECT_EQ(hud.grenades, 3);

    Ride& ride = engine_.CreateObject("Ride").AddComponent<Ride>();
    hero->pilottedUnit = &ride;
    engine_.StepFrames(2);
    EXPECT_TRUE(back->activeSelf()) << "the suit's tank in place of the icons";
    EXPECT_EQ(hud.grenades, 0);
    const float at04 = gauge->sizeDelta().x;
    EXPECT_GT(at04, 0.0f);
    ride.fuel = 0.1f;
    engine_.StepFrames(1);
    EXPECT_NEAR(gauge->sizeDelta().x, at04 / 4, 0.01f) << "the gauge's width follows the fuel";

    ride.fuelTank = false;
    engine_.StepFrames(2);
    EXPECT_FALSE(back->activeSelf());
    EXPECT_EQ(hud.grenades, 2) << "the ride's own specials";
    EXPECT_FALSE(hud.isUsingSpecialFrame) << "the ride's count is no special thrown";

    hero->pilottedUnit = nullptr;
    engine_.StepFrames(2);
    EXPECT_EQ(hud.grenades, 3) << "on foot again";
}

TEST_F(HudCounts, ARunningHerosFaceBobsAPixelAndTheRowOutlastsItsMoods) {
    Start(GameMode::Campaign);
    PlayerHUD& hud = *GameHud::HudOf(0);
    engine::ui::Image* face = Face(0);
    hud.SetAvatarCalm();
    const engine::Vector2 calm = face->lowerLeftPixel();
    hud.SetAvatarBounceDown(true);
    EXPECT_FLOAT_EQ(face->lowerLeftPixel().y, calm.y - 1);
    EXPECT_FLOAT_EQ(face->lowerLeftPixel().x, calm.x);
    hud.SetAvatarAngry();
    EXPECT_FLOAT_EQ(face->lowerLeftPixel().x, calm.x + 32) << "the mood's column";
    EXPECT_FLOAT_EQ(face->lowerLeftPixel().y, calm.y - 1) << "the bounced row kept";
    hud.SetAvatarSpecialFrame(1.0f);
    const float special = face->lowerLeftPixel().y;
    hud.SetAvatarBounceUp(true);
    EXPECT_FLOAT_EQ(face->lowerLeftPixel().y, special + 1) << "it bobs during a special";
    hud.StopUsingSpecialFrame();
    EXPECT_FLOAT_EQ(face->lowerLeftPixel().y, calm.y);
    hud.SetAvatarBounceDown(false);
    EXPECT_FLOAT_EQ(face->lowerLeftPixel().y, calm.y) << "no second face: the first stays";

    // In play: running, the face goes down and up with the stride; standing,
    // it rests up.
    TestMarvadiAnim* hero = HeroController::GetPlayer(0)->character.get();
    ASSERT_NE(hero, nullptr);
    auto input = std::make_shared<ScriptedUnitInput>();
    hero->player = input;
    UnitButtons right;
    right.right = true;
    input->Queue(right, 40);
    input->Queue({}, 100);
    std::set<float> rows;
    bool ran = false;
    for (int f = 0; f < 40; ++f) {
        engine_.Step();
        ran |= hero->actionState() == ActionState::Running;
        rows.insert(face->lowerLeftPixel().y);
    }
    ASSERT_TRUE(ran);
    EXPECT_EQ(rows, (std::set<float>{calm.y - 1, calm.y}));
    engine_.StepFrames(40);
    ASSERT_NE(hero->actionState(), ActionState::Running);
    EXPECT_FALSE(hud.AvatarBouncedDown(true));
    EXPECT_FLOAT_EQ(face->lowerLeftPixel().y, calm.y);
}

// One unit of the HUD's layout is a world unit of its view, 256 units high:
// on the 720-unit canvas that is 720/256 canvas units.
constexpr float kHudUnit = 720.0f / 256.0f;

// The layout's units: the avatar is 32.1 wide, and every row is placed from
// its middle; the right-hand corner (player 2's HUD, slot 1) mirrors it.
TEST_F(HudCounts, TheRowsBesideTheAvatarSitAtTheirPlacesMirroredOnTheRight) {
    Start(GameMode::Campaign);
    for (int p : {0, 1}) {
        SCOPED_TRACE("slot " + std::to_string(p));
        const float d = p == 0 ? 1.0f : -1.0f;
        PlayerHUD& hud = *GameHud::HudOf(p);
        hud.SetGrenades(3);
        const engine::Rect face = RectOf(p, "Avatar");
        const engine::Vector2 mid = face.center();
        const float u = kHudUnit;
        EXPECT_NEAR(face.width, 32.1f * u, 0.01f);
        for (int i = 0; i < 3; ++i) {
            const engine::Vector2 icon = RectOf(p, "Special " + std::to_string(i)).center();
            EXPECT_NEAR(icon.x - mid.x, d * (18.0f + 10.0f * static_cast<float>(i)) * u, 0.01f);
            EXPECT_NEAR(icon.y - mid.y, -0.1f * u, 0.01f);
        }
        const engine::Vector2 back = RectOf(p, "Lives").center();
        EXPECT_NEAR(back.x - mid.x, d * 32.0f * u, 0.01f);
        EXPECT_NEAR(back.y - mid.y, 0.0f, 0.01f);
        // The lives text starts 15 units out on the left and 16 on the right,
        // 11 below the middle, aligned towards the screen's middle; the name
        // 9 above.
        const engine::Rect lives = RectOf(p, "Lives/Lives text");
        EXPECT_NEAR(p == 0 ? lives.xMin() - mid.x : lives.xMax() - mid.x,
                    p == 0 ? 15.0f * u : -16.0f * u, 0.01f);
        EXPECT_NEAR(lives.center().y - mid.y, -11.0f * u, 0.01f);
        const engine::Rect name = RectOf(p, "Name text");
        EXPECT_NEAR(p == 0 ? name.xMin() : name.xMax(), p == 0 ? lives.xMin() : lives.xMax(),
                    0.01f);
        EXPECT_NEAR(name.center().y - mid.y, 9.0f * u, 0.01f);
        auto* text = Find(p, "Lives/Lives text")->GetComponent<engine::ui::Text>();
        EXPECT_EQ(text->alignment(),
                  p == 0 ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight);

        // The fuel gauge holds its end by the avatar (its left on the left, its
        // right on the right) and empties towards it.
        hud.SetFuel(1.0f);
        const engine::Rect full = RectOf(p, "Fuel back/Fuel");
        hud.SetFuel(0.25f);
        const engine::Rect quarter = RectOf(p, "Fuel back/Fuel");
        EXPECT_NEAR(quarter.width, full.width * 0.25f, 0.01f);
        if (p == 0)
            EXPECT_NEAR(quarter.xMin(), full.xMin(), 0.01f);
        else
            EXPECT_NEAR(quarter.xMax(), full.xMax(), 0.01f);
        EXPECT_LT(std::abs(quarter.center().x - mid.x), std::abs(full.center().x - mid.x));
        hud.SetFuel(-1.0f);

        // A special's frame, 64 units wide, its middle 16 units towards the
        // screen's middle, so the face keeps its place and what it lets loose
        // runs inwards; on the right it is mirrored like the face.
        hud.SetAvatarSpecialFrame(1.0f);
        const engine::Rect wide = RectOf(p, "Avatar");
        EXPECT_NEAR(wide.width, 64.0f * u, 0.01f);
        EXPECT_NEAR(wide.center().x - mid.x, d * 16.0f * u, 0.01f);
        EXPECT_NEAR(wide.height, face.height, 0.01f);
        EXPECT_EQ(Face(p)->pixelDimensions().x < 0, p == 1);
        hud.StopUsingSpecialFrame();
        EXPECT_NEAR(RectOf(p, "Avatar").xMin(), face.xMin(), 0.01f);
        EXPECT_EQ(Face(p)->pixelDimensions().x < 0, p == 1);
    }
}

// A pair of heroes: the second face as large as the first, 12 units towards
// the middle and 2 lower; the texts move out to 22 (23 on the right) and the
// icons to 24.
TEST_F(HudCounts, APairsSecondFaceSitsBesideTheFirstAndTheRowsMakeRoom) {
    Start(GameMode::Campaign);
    for (int p : {0, 1}) {
        SCOPED_TRACE("slot " + std::to_string(p));
        const float d = p == 0 ? 1.0f : -1.0f;
        PlayerHUD& hud = *GameHud::HudOf(p);
        hud.SetGrenades(2);
        engine::Texture* sheet = Face(p)->sheet();
        ASSERT_NE(sheet, nullptr);
        hud.GoToDoubleAvatarMode(sheet, {0, 32}, {0, 64}, {32, 32});
        const engine::Rect first = RectOf(p, "Avatar"), second = RectOf(p, "Avatar 2");
        const float u = kHudUnit;
        EXPECT_FLOAT_EQ(second.width, first.width);
        EXPECT_FLOAT_EQ(second.height, first.height);
        EXPECT_NEAR(second.center().x - first.center().x, d * 12.0f * u, 0.01f);
        EXPECT_NEAR(second.center().y - first.center().y, -2.0f * u, 0.01f);
        const engine::Rect lives = RectOf(p, "Lives/Lives text");
        EXPECT_NEAR((p == 0 ? lives.xMin() : lives.xMax()) - first.center().x,
                    p == 0 ? 22.0f * u : -23.0f * u, 0.01f);
        EXPECT_NEAR(RectOf(p, "Special 1").center().x - first.center().x, d * 34.0f * u, 0.01f);
        // The first face is drawn over the second.
        const auto& children = hud.transform().children();
        const auto at = [&](const char* n) {
            return std::find(children.begin(), children.end(), hud.transform().Find(n)) -
                   children.begin();
        };
        EXPECT_LT(at("Avatar 2"), at("Avatar"));
        hud.LeaveDoubleAvatarMode();
        EXPECT_NEAR(RectOf(p, "Special 1").center().x - first.center().x, d * 28.0f * u, 0.01f);
    }
}

// A flash of a pair's second face greys that face alone, every 0.033 s
// through 0.33, 0.5, 0.7 and 0.5 (doubled by the tint), and ends on its own
// colour; without a pair there is no second face to flash.
TEST_F(HudCounts, AFlashOfThePairsSecondFaceGreysItAloneAndEndsOnItsOwnColour) {
    Start(GameMode::Campaign);
    PlayerHUD& hud = *GameHud::HudOf(0);
    engine::Texture* sheet = Face(0)->sheet();
    ASSERT_NE(sheet, nullptr);
    hud.GoToDoubleAvatarMode(sheet, {0, 32}, {0, 64}, {32, 32});
    auto* second = Find(0, "Avatar 2")->GetComponent<engine::ui::Image>();
    const auto grey = [](const engine::ui::Image* i) { return i->color().r; };
    // The arrival's flash of the first face is over.
    engine_.StepFrames(240);
    ASSERT_FLOAT_EQ(grey(Face(0)), 1.0f);
    hud.FlashAvatar(0.1f, false);
    EXPECT_NEAR(grey(second), 0.66f, 1e-4f);
    EXPECT_FLOAT_EQ(grey(Face(0)), 1.0f) << "the first face keeps its colour";
    std::set<float> seen;
    for (int f = 0; f < 12; ++f) {
        engine_.Step();
        seen.insert(std::round(grey(second) * 100.0f) / 100.0f);
        EXPECT_FLOAT_EQ(grey(Face(0)), 1.0f);
    }
    EXPECT_EQ(seen, (std::set<float>{0.66f, 1.0f}))
        << "0.5 and 0.7 both show as its own colour, the lightest a canvas can draw";
    EXPECT_FLOAT_EQ(grey(second), 1.0f);
    // The single face of slot 1 has no second one: nothing greys.
    PlayerHUD& single = *GameHud::HudOf(1);
    single.FlashAvatar(1.0f, false);
    engine_.Step();
    EXPECT_FLOAT_EQ(grey(Face(1)), 1.0f);
}

}  // namespace

KAVOX_REGISTER(Ride) {}
