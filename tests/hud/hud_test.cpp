// The players' HUDs: each at its own corner with its own player's numbers, the
// title banner's slide (the bottom HUDs rise with it) and the level timer.
#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "../players/players_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "feedback/hud_feedback.hpp"
#include "heroes/perks/value_orchestrator.hpp"
#include "hud/game_hud.hpp"
#include "hud/level_banners.hpp"
#include "hud/player_dollars_text.hpp"
#include "hud/player_hud.hpp"
#include "map/level_scene.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/player_inventory.hpp"
#include "rules/statistics_controller.hpp"
#include "units/character_controller.hpp"

namespace {

TEST(HudCorners, EachPlayerHasItsCornerAMarginOfASixteenthInFromBothEdges) {
    const engine::Vector2 screen{1280, 720};
    // A sixteenth of 720 is 45; the top corners sit 8 pixels higher, at
    // 720 - 45 + 8.
    struct Case {
        int player;
        float x, y;
    } cases[] = {{0, 45, 45}, {1, 1235, 45}, {2, 45, 683}, {3, 1235, 683}};
    for (const Case& c : cases) {
        const engine::Vector2 at = PlayerHUD::CornerPosition(c.player, screen, 0, 1);
        EXPECT_FLOAT_EQ(at.x, c.x) << c.player;
        EXPECT_FLOAT_EQ(at.y, c.y) << c.player;
    }
    // The banner raises the bottom corners only.
    EXPECT_FLOAT_EQ(PlayerHUD::CornerPosition(1, screen, 30, 1).y, 75);
    EXPECT_FLOAT_EQ(PlayerHUD::CornerPosition(3, screen, 30, 1).y, 683);
    // A shorter screen moves player 2's x as well as its y.
    EXPECT_FLOAT_EQ(PlayerHUD::CornerPosition(2, {1280, 480}, 0, 1).x, 30);
    // The 8 pixels are the screen's: half as many canvas units where a unit
    // is two pixels.
    EXPECT_FLOAT_EQ(PlayerHUD::CornerPosition(3, screen, 0, 0.5f).y, 679);
}

TEST(LevelTimerText, MinutesSecondsAndHundredthsEachTakeTwoDigits) {
    EXPECT_EQ(LevelTimer::Format(0), "00:00.00");
    EXPECT_EQ(StatisticsController::GetTimeString(83.5f), "01:23.50") << "the tally's time";
    EXPECT_EQ(LevelTimer::Format(65.25f), "01:05.25");
    EXPECT_EQ(LevelTimer::Format(600.5f), "10:00.50");
}

class Huds : public level_test::LevelFixture {
  protected:
    engine::InputSystem& input_ = engine_.AddService(std::make_unique<engine::InputSystem>());
    engine::Renderer& renderer_ = engine_.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));

    void SetUp() override {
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
    static engine::Rect Rect(PlayerHUD* h) {
        return h->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    }
};

TEST_F(Huds, TwoPlayersShowTheirOwnLivesAtTheirOwnCorners) {
    PlayerHUD* one = GameHud::HudOf(0);
    PlayerHUD* two = GameHud::HudOf(1);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(GameHud::HudOf(2), nullptr);
    HeroController::GetPlayer(1)->SetLives(3);
    engine_.StepFrames(1);
    EXPECT_EQ(one->livesText, "LIVES 1");
    EXPECT_EQ(two->livesText, "LIVES 3");
    // Player 1 at the bottom left, player 2 at the bottom right, mirrored.
    EXPECT_LT(Rect(one).x, 100);
    EXPECT_GT(Rect(two).x + Rect(two).width, 1180);
    EXPECT_LT(Rect(one).y, 200);
    EXPECT_LT(Rect(two).y, 200);
    EXPECT_EQ(one->direction, 1);
    EXPECT_EQ(two->direction, -1);
    // Each HUD's place, the middle of its avatar, a sixteenth of the height
    // (45 pixels) in from its corner's edges, raised with the title banner.
    const float rise = LevelTitle::GetOffset() * 720.0f / 256.0f;
    for (auto [hud, x] : {std::pair{one, 45.0f}, std::pair{two, 1235.0f}}) {
        EXPECT_NEAR(Rect(hud).x + Rect(hud).width / 2, x, 0.01f);
        EXPECT_NEAR(Rect(hud).y + Rect(hud).height / 2, 45.0f + rise, 0.01f);
    }
    // The avatar is 32.1 world units of the HUD's 256-unit-high view square;
    // the frame in the player's colour is 10 of those units wider and taller
    // than the avatar's backing, around the same middle.
    const auto box = [&](const char* name) {
        engine::Transform* t = one->transform().Find(name);
        EXPECT_NE(t, nullptr) << name;
        return t ? t->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect()
                 : engine::Rect{};
    };
    const engine::Rect frame = box("Frame"), back = box("Back"), face = box("Avatar");
    const float unit = 720.0f / 256.0f;
    EXPECT_NEAR(face.width, 32.1f * unit, 0.01f);
    EXPECT_NEAR(face.x + face.width / 2, 45.0f, 0.01f) << "the avatar's middle is the HUD's place";
    EXPECT_NEAR((frame.width - back.width) / unit, 10.0f, 0.01f);
    EXPECT_NEAR((frame.height - back.height) / unit, 10.0f, 0.01f);
    EXPECT_NEAR(frame.x + frame.width / 2, back.x + back.width / 2, 0.01f);
    EXPECT_NEAR(frame.y + frame.height / 2, back.y + back.height / 2, 0.01f);
    EXPECT_EQ(one->nameText, "") << "no names offline";
}

// Online each HUD names its own player, in capitals; the host's own player
// joins under the options' player name.
using OnlineHuds = players_test::PlayerPeers;
TEST_F(OnlineHuds, EachHudNamesItsOwnPlayer) {
    StartLevel(
        {"........................................", "..X.X...................................",
         "########################################"},
        2);
    On(0, [] {
        SessionHooks hooks = Connect::Hooks();
        hooks.loadPlayerName = [] { return std::string("cal"); };
        Connect::InstallSessionHooks(std::move(hooks));
        return 0;
    });
    HostAndJoinerPlay(60);
    On(0, [] {
        HeroController::SetPlayerName(1, "ada k");
        GameHud::AddToLevel(engine::Engine::Current());
        return 0;
    });
    peers.Step(2);
    EXPECT_EQ(On(0, [] { return GameHud::HudOf(1)->nameText; }), "ADA K");
    EXPECT_EQ(On(0, [] { return GameHud::HudOf(0)->nameText; }), "CAL");
}

// A player who drops in carries its device's player name, and a slot given
// up and taken by another peer's player shows the newcomer's name on every
// peer (the host keeps the slot's name; each HUD shows what it keeps now).
TEST_F(OnlineHuds, ASlotTakenAgainShowsItsNewPlayersNameOnEveryPeer) {
    StartLevel(players_test::kTwoSpawnFloor, 3);
    for (auto [peer, name] : {std::pair<std::size_t, const char*>{1, "ann"}, {2, "bo"}})
        On(peer, [name] {
            SessionHooks hooks = Connect::Hooks();
            hooks.loadPlayerName = [name] { return std::string(name); };
            Connect::InstallSessionHooks(std::move(hooks));
            return 0;
        });
    HostAndJoinerPlay(60);
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [] {
            GameHud::AddToLevel(engine::Engine::Current());
            return 0;
        });
    auto shown = [this] {
        return Each<std::string>([] {
            PlayerHUD* hud = GameHud::HudOf(1);
            return hud ? hud->nameText : std::string("(none)");
        });
    };
    peers.Step(2);
    EXPECT_EQ(shown(), std::vector<std::string>(3, "ANN"));
    // Peer 7's player leaves; peer 8's drops in and takes the slot.
    On(1, [] {
        HeroController::Dropout(1, true);
        return 0;
    });
    peers.Step(30);
    On(2, [] {
        HeroController::AddLocalPlayer(-1, 0);
        return 0;
    });
    peers.Step(120);
    EXPECT_EQ(Owners(0), "6 8 - -");
    EXPECT_EQ(shown(), std::vector<std::string>(3, "BO"));
}

// A peer that joins a level five seconds in takes the host's level time with
// the host's state: its level time and its timer count on from the host's,
// not from its own start.
TEST(LevelTimerPeers, AJoinerOfARunningLevelCountsOnFromTheHostsLevelTime) {
    PeerGroup peers;
    auto add = [&](std::uint8_t id) {
        peers.Add(id, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(77);
            LevelSelectionController::LoadFromMapData(
                level_test::Draw(players_test::kTwoSpawnFloor));
            e.LoadScene(LevelSceneLayout::kName);
            GameHud::AddToLevel(e);
        });
    };
    add(6);
    peers.Handshake(0);
    peers.Step(300);
    add(7);
    peers.Handshake(1);
    peers.Step(30);
    // 330 frames of 1/60 s on the host; the joiner's own level is half a second old.
    const auto levelTimes = peers.Collect([] { return StatisticsController::Stats().elapsedTime; });
    const auto timers = peers.Collect([] { return LevelTimer::GetLevelTime(); });
    EXPECT_NEAR(levelTimes[0], 5.5f, 0.05f);
    EXPECT_NEAR(timers[0], 5.5f, 0.05f);
    EXPECT_NEAR(levelTimes[1], levelTimes[0], 0.1f);
    EXPECT_NEAR(timers[1], timers[0], 0.1f);
}

TEST_F(Huds, TheTitleSlidesUpHoldsAndGoesAndTheBottomHudsRiseWithIt) {
    LevelTitle::ShowText("FIRST STEPS", 0, false);
    const float rest = Rect(GameHud::HudOf(0)).y;
    engine_.StepFrames(15);  // a quarter second: halfway up
    EXPECT_NEAR(LevelTitle::GetOffset(), 12, 1);
    engine_.StepFrames(30);
    EXPECT_FLOAT_EQ(LevelTitle::GetOffset(), 24);
    engine_.StepFrames(1);
    // 24 world units of a view 256 high, in a 720-unit canvas.
    EXPECT_NEAR(Rect(GameHud::HudOf(0)).y - rest, 24 * 720.0f / 256, 0.5);
    EXPECT_TRUE(LevelTitle::IsShowing());
    engine_.StepFrames(6 * 60);
    EXPECT_FALSE(LevelTitle::IsShowing());
    EXPECT_FLOAT_EQ(LevelTitle::GetOffset(), 0);
    EXPECT_FLOAT_EQ(Rect(GameHud::HudOf(0)).y, rest) << "back at its place once the title has gone";
}

TEST_F(Huds, ADeadHeroGreysItsAvatarAndALifeGainedShowsTheSign) {
    Player* p = HeroController::GetPlayer(0);
    ASSERT_NE(p->character.get(), nullptr);
    p->AddLife();
    engine_.StepFrames(1);
    EXPECT_EQ(GameHud::HudOf(0)->livesText, "LIVES 2");
    auto* face = GameHud::HudOf(0)->transform().Find("Avatar")->GetComponent<engine::ui::Image>();
    ASSERT_NE(face->sheet(), nullptr) << "the generated faces";
    const float calm = face->lowerLeftPixel().x;
    p->character->health = 0;
    engine_.StepFrames(1);
    EXPECT_TRUE(GameHud::HudOf(0)->SetToDead);
    EXPECT_FALSE(GameHud::HudOf(1)->SetToDead);
    // The moods' faces lie 32, 64 and 96 pixels right of the calm one; only
    // calm clears the dead mark.
    EXPECT_FLOAT_EQ(face->lowerLeftPixel().x, calm + 96);
    PlayerHUD& hud = *GameHud::HudOf(0);
    hud.SetAvatarAngry();
    EXPECT_FLOAT_EQ(face->lowerLeftPixel().x, calm + 32);
    EXPECT_TRUE(hud.SetToDead);
    hud.SetAvatarFire();
    EXPECT_FLOAT_EQ(face->lowerLeftPixel().x, calm + 64);
    hud.SetAvatarCalm();
    EXPECT_FLOAT_EQ(face->lowerLeftPixel().x, calm);
    EXPECT_FALSE(hud.SetToDead);
}

// A highlighted hero flashes his player's avatar for a second: dark, its own
// colour and back in steps of 0.033 s, ending on its own colour; the other
// player's avatar stays as it was.
TEST_F(Huds, AHighlightedHeroFlashesItsPlayersAvatarForASecond) {
    TestMarvadiAnim* hero = HeroController::GetPlayer(0)->character.get();
    ASSERT_NE(hero, nullptr);
    const auto tint = [](int p) {
        return GameHud::HudOf(p)
            ->transform()
            .Find("Avatar")
            ->GetComponent<engine::ui::Image>()
            ->color()
            .r;
    };
    engine_.StepFrames(120);  // past the level's start
    ASSERT_EQ(tint(1), 1.0f);
    hero->ShowStartBubble();
    float darkest = 1, otherDarkest = 1;
    int lastDark = -1;
    for (int f = 0; f < 90; ++f) {
        engine_.StepFrames(1);
        darkest = std::min(darkest, tint(0));
        otherDarkest = std::min(otherDarkest, tint(1));
        if (tint(0) < 0.9f) lastDark = f;
    }
    EXPECT_NEAR(darkest, 0.66f, 1e-4f) << "grey 0.33, doubled";
    EXPECT_EQ(otherDarkest, 1.0f);
    // Eight cycles of 0.132 s: the last dark step begins at 0.924 s.
    EXPECT_GE(lastDark, 54);
    EXPECT_LE(lastDark, 60);
    EXPECT_EQ(tint(0), 1.0f);
    // The second of a pair flashes the pair's second face, not the first.
    PlayerHUD& hud = *GameHud::HudOf(0);
    auto* face = hud.transform().Find("Avatar")->GetComponent<engine::ui::Image>();
    hud.GoToDoubleAvatarMode(face->sheet(), {0, 32}, {0, 64}, {32, 32});
    const auto* second = hud.transform().Find("Avatar 2")->GetComponent<engine::ui::Image>();
    hero->usePrimaryAvatar = false;
    hero->ShowStartBubble();
    engine_.StepFrames(1);
    EXPECT_LT(second->color().r, 0.9f);
    EXPECT_EQ(tint(0), 1.0f);
}

// The HUD shows what each player holds: the flex power's own cell, and the
// perks every player took.
TEST_F(Huds, FlexAndPerkIconsFollowWhatEachPlayerHolds) {
    PlayerHUD* one = GameHud::HudOf(0);
    PlayerHUD* two = GameHud::HudOf(1);
    engine::Transform* flexOne = one->transform().Find("Flex power");
    engine::Transform* flexTwo = two->transform().Find("Flex power");
    EXPECT_FALSE(flexOne->gameObject().activeSelf());
    // The cells in the icon row: golden light, invulnerability, air jump,
    // teleport; allure keeps the cell there was.
    struct Case {
        PickupType power;
        int cell;
    } cases[] = {{PickupType::FlexTeleport, 3},
                 {PickupType::FlexGoldenLight, 0},
                 {PickupType::FlexAirJump, 2},
                 {PickupType::FlexInvulnerability, 1},
                 {PickupType::FlexAlluring, 1}};
    for (const Case& c : cases) {
        HeroController::GetPlayer(0)->AddFlexPower(c.power, true);
        engine_.StepFrames(1);
        EXPECT_TRUE(flexOne->gameObject().activeSelf()) << static_cast<int>(c.power);
        EXPECT_EQ(one->flexCell, c.cell) << static_cast<int>(c.power);
    }
    EXPECT_FALSE(flexTwo->gameObject().activeSelf()) << "player 2 holds none";

    PlayerInventory::items()[1].AddItem(BasePerk::Revive());
    PlayerInventory::items()[1].AddItem(BasePerk::Revive());
    engine_.StepFrames(1);
    EXPECT_TRUE(one->perks.empty());
    ASSERT_EQ(two->perks.size(), 1u);
    EXPECT_EQ(two->perks[0].text, "x2");
    EXPECT_TRUE(two->transform().Find("Perk 0")->gameObject().activeSelf());

    // Each revival spends one holy water: the stack drops a copy, then the
    // icon goes with the last one.
    ASSERT_TRUE(ValueOrchestrator::ForPlayer(1).SpendPerk(PerkKind::HolyWater));
    engine_.StepFrames(1);
    ASSERT_EQ(two->perks.size(), 1u);
    EXPECT_EQ(two->perks[0].text, "");
    ASSERT_TRUE(ValueOrchestrator::ForPlayer(1).SpendPerk(PerkKind::HolyWater));
    engine_.StepFrames(2);
    EXPECT_TRUE(two->perks.empty());
    EXPECT_FALSE(two->transform().Find("Perk 0")->gameObject().activeSelf());
}

// The world's word that a hugger holds a player's hero shows the warning over
// that player's avatar only, until it lets go.
TEST_F(Huds, AFaceHuggerWarningShowsOnItsPlayersDisplayUntilItLetsGo) {
    engine::Transform* one = GameHud::HudOf(0)->transform().Find("Face hugger");
    engine::Transform* two = GameHud::HudOf(1)->transform().Find("Face hugger");
    ASSERT_TRUE(one && two);
    EXPECT_FALSE(two->gameObject().activeSelf());
    HudFeedback::Get().ShowFaceHugger(1);
    engine_.StepFrames(1);
    EXPECT_TRUE(two->gameObject().activeSelf());
    EXPECT_FALSE(one->gameObject().activeSelf());
    HudFeedback::Get().HideFaceHugger(1);
    engine_.StepFrames(1);
    EXPECT_FALSE(two->gameObject().activeSelf());
}

// The purse counts up to a new amount, bumps once and goes 2 s after it
// arrives; asked to show, it shows 2 s without a bump.
TEST_F(Huds, ThePurseCountsUpBumpsOnceAndHidesTwoSecondsAfterArriving) {
    auto* purse = engine_.FindObjectOfType<PlayerDollarsText>();
    ASSERT_NE(purse, nullptr);
    PlayerInventory::AddDollars(100);
    engine_.StepFrames(3 * 60);
    ASSERT_EQ(purse->shown, "$100");
    engine_.StepFrames(3 * 60);
    EXPECT_FALSE(purse->TextShown());

    PlayerInventory::AddDollars(50);
    int kicks = 0, arrivedAt = -1, hiddenAt = -1;
    float last = purse->dollarsCurrentlyDisplayed, lastBump = purse->bumpI;
    for (int f = 0; f < 6 * 60 && hiddenAt < 0; ++f) {
        engine_.StepFrames(1);
        EXPECT_GE(purse->dollarsCurrentlyDisplayed, last) << "counts up, never back";
        last = purse->dollarsCurrentlyDisplayed;
        if (purse->bumpI > lastBump + 1.0f) ++kicks;  // the spring kicked
        lastBump = purse->bumpI;
        if (arrivedAt < 0 && purse->shown == "$150") arrivedAt = f;
        if (!purse->TextShown()) hiddenAt = f;
    }
    EXPECT_EQ(kicks, 1);
    ASSERT_GT(arrivedAt, 1) << "not at once";
    EXPECT_NEAR(hiddenAt - arrivedAt, 120, 2) << "2 s after the count arrived";

    PlayerDollarsText::ShowDollars();
    engine_.StepFrames(60);
    EXPECT_TRUE(purse->TextShown());
    EXPECT_LT(std::abs(purse->bumpI), 0.1f) << "no bump";
    engine_.StepFrames(61);
    EXPECT_FALSE(purse->TextShown());
}

// The gauge takes the icons' place; a warning reddens it for a quarter second.
TEST_F(Huds, TheFuelGaugeReplacesTheIconsAndAWarningTurnsItRed) {
    PlayerHUD* hud = GameHud::HudOf(0);
    hud->SetGrenades(3);
    engine::Transform* back = hud->transform().Find("Fuel back");
    ASSERT_NE(back, nullptr);
    auto* gauge = back->Find("Fuel")->GetComponent<engine::ui::Image>();
    hud->SetFuel(0.5f, true);
    EXPECT_TRUE(back->gameObject().activeSelf());
    EXPECT_EQ(hud->grenades, 0);
    EXPECT_GT(gauge->color().r, 0.9f);
    EXPECT_LT(gauge->color().g, 0.2f);
    engine_.StepFrames(10);  // a sixth of a second: still red
    hud->SetFuel(0.5f, false);
    EXPECT_LT(gauge->color().g, 0.2f);
    engine_.StepFrames(10);
    hud->SetFuel(0.4f, false);
    EXPECT_GT(gauge->color().g, 0.2f);
    hud->SetFuel(-1.0f);
    EXPECT_FALSE(back->gameObject().activeSelf());
}

}  // namespace

namespace {

TEST(PerkIcons, ARepeatedPerkCountsItsStackButAKillCounterKeepsItsText) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& go = e.CreateObject("HUD");
    PlayerHUD& hud = go.AddComponent<PlayerHUD>();
    hud.AddPerkToHUD("Armour");
    EXPECT_EQ(hud.perks.back().text, "");
    hud.AddPerkToHUD("Armour");
    hud.AddPerkToHUD("Armour");
    EXPECT_EQ(hud.perks.back().text, "x3");
    hud.AddPerkToHUD("Rampage", true, 3, 10);
    EXPECT_EQ(hud.perks.back().text, "3/10");
    hud.AddPerkToHUD("Rampage", true, 4, 10);
    EXPECT_EQ(hud.perks.back().text, "3/10");  // not read as a stack of 310
    EXPECT_EQ(hud.perks.size(), 2u);
    // One copy at a time goes: x3, x2, one, none.
    hud.RemovePerkFromHUD("Armour");
    EXPECT_EQ(hud.perks.front().text, "x2");
    hud.RemovePerkFromHUD("Armour");
    EXPECT_EQ(hud.perks.front().text, "");
    hud.RemovePerkFromHUD("Armour");
    EXPECT_EQ(hud.perks.size(), 1u);
    // Kill counters lead the row, the last one first.
    hud.AddPerkToHUD("Armour");
    hud.AddPerkToHUD("Frenzy", true, 0, 5);
    EXPECT_EQ(hud.PerkOrder(), (std::vector<int>{2, 0, 1}));
}

}  // namespace

// The level timer stands still while the level is over and counts on again
// when it is not.
TEST_F(Huds, TheLevelTimerHoldsItsTextOnceTheLevelHasFinished) {
    LevelTimer* timer = engine_.FindObjectOfType<LevelTimer>();
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->textMesh.get());
    engine_.StepFrames(30);
    Map::State().finished = true;
    engine_.StepFrames(1);
    const std::string held = timer->textMesh->text();
    engine_.StepFrames(60);
    EXPECT_EQ(timer->textMesh->text(), held);
    Map::State().finished = false;
    engine_.StepFrames(60);
    EXPECT_NE(timer->textMesh->text(), held);
}
