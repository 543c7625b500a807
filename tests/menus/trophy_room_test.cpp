// The trophy room of a finished save slot's campaign: each row counts up to its
// kind's kills in steps every 0.04 s, starting once it is on screen; opening it
// closes the campaign in the slot. A won last level of a slot's campaign opens
// it, and its menu leads back to the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_flow_setup.hpp"
#include "engine/render/camera.hpp"
#include "engine/text/text_mesh.hpp"
#include "menu_game_fixture.hpp"
#include "menus/victory_menus.hpp"
#include "rules/campaign_tally.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "rules/world_map_progress.hpp"
#include "scenes/trophy_room.hpp"
#include "units/unit_world.hpp"
#include "worldmap/world_map_progress_controller.hpp"

namespace {

// Opens the trophy room on a made-up save slot and watches its rows count, then checks what the
// end of a campaign writes to that slot. Open fills the slot, puts it in the game state, loads the
// scene and keeps its controller in room, so it has to come before Text, RowShown and Run, which
// read rows through that pointer. Other tests call the campaign's end and the death count
// directly, or go through the menus from a saved slot to the room and back. The last one checks
// the outside links of the victory menus.
class TrophyRoom : public MenuGame {
  protected:
    // A slot of three areas with the last one current, its kills as given.
    void Open(std::vector<MookDeathCounter> kills, int population = 0) {
        engine::Engine::Scope scope(e());
        WorldMapProgressSaveSlot slot;
        WorldMapProgress& p = *slot.currentWorldMapProgress;
        for (const char* n : {"LEVEL 1", "LEVEL 2", "LEVEL 3"})
            p.territoryProgress.emplace_back(n, TerritoryState::Liberated);
        // The last area goes back to the default state, so that a test can see the room liberate
        // it.
        p.territoryProgress[2].state = TerritoryState{};
        p.territoryProgress[2].populationLevel = population;
        p.currentTerritoryName = "LEVEL 3";
        p.worldLiberty = 100;
        slot.mookDeathsCampaign = std::move(kills);
        GameState::Current().currentWorldmapSave = slot;
        GameState::Current().returnToWorldMap = true;
        // Names the slot that the closing of the campaign is saved to; the tests read it back as
        // saveSlots[2].
        PlayerProgress::currentWorldMapSaveSlot = 2;
        GameFlow::LoadLevel(campaign_tally::kTrophyRoomScene);
        // A room already open is left first.
        for (int i = 0; i < 5 && Scene() == campaign_tally::kTrophyRoomScene; ++i) e().Step();
        // The wait above matters when a test opens the room twice: the scene has the same name
        // both times, so this check would pass at once on the old room and the search below would
        // find its controller.
        ASSERT_TRUE(ReachScene(campaign_tally::kTrophyRoomScene));
        room = e().FindObjectOfType<TrophyRoomController>();
        ASSERT_NE(room, nullptr);
    }
    // Takes a pointer to member, so that one helper serves every row of the controller, as in
    // Text(&TrophyRoomController::dog).
    engine::TextMesh& Text(engine::Ref<engine::TextMesh> TrophyRoomController::*row) {
        return *(room->*row);
    }
    bool RowShown(engine::Ref<engine::TextMesh> TrophyRoomController::*row) {
        // A row is hidden through the parent object of its number, so that parent is asked and not
        // the text itself.
        return Text(row).transform().parent()->gameObject().activeSelf();
    }
    // The texts a row shows, each once, as the frames run (at most `frames`).
    std::vector<std::string> Run(engine::Ref<engine::TextMesh> TrophyRoomController::*row,
                                 int frames, std::vector<double>* times = nullptr) {
        engine::Engine::Scope scope(e());
        // The text is read before each step, so the value on show at the call is recorded too. A
        // frame counts only if its text is not empty and differs from the last one recorded. When
        // times is given, it gets one entry for each text, the moment it was first seen.
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            const std::string& t = Text(row).text();
            if (!t.empty() && (seen.empty() || seen.back() != t)) {
                seen.push_back(t);
                if (times) times->push_back(engine::Time::time());
            }
            e().Step();
        }
        return seen;
    }
    TrophyRoomController* room = nullptr;
};

std::vector<std::string> Counting(std::vector<int> values) {
    std::vector<std::string> out;
    for (int v : values) out.push_back(std::to_string(v));
    return out;
}

// The step is the whole part of total / 37.5, plus one. For 1000 that is 26 + 1 = 27, for 10 it is
// 1, and for 75 it is 2 + 1 = 3, where plain rounding up would give 2. A step is thus always
// larger than total / 37.5, so no tally needs more than 38 steps, about a second and a half.
TEST_F(TrophyRoom, ATallyCountsInStepsOfItsTotalOver37AndAHalf) {
    struct Case {
        int total;
        std::vector<int> shown;
    };
    std::vector<int> thousand;
    // Runs 0, 27, 54 and so on to 37 * 27 = 999, which is 38 values. The total is added by hand
    // because the last step is cut short to land on it: 999 goes to 1000, not to 1026.
    for (int v = 0; v < 1000; v += 27) thousand.push_back(v);
    thousand.push_back(1000);
    ASSERT_EQ(thousand.size(), 39u) << "0, then 38 steps";
    const std::vector<Case> cases = {
        {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {1000, thousand},
        {37, {}},  // under 37.5 the step is one
        {75, {}},  // 75 / 37.5 = 2: steps of three
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        Open({{MookType::Trooper, c.total}});
        // The spacing check at the end starts with the gap between the first and second steps. The
        // gap before it also holds the wait until the row is on screen, so it says nothing about
        // the 0.04 s.
        std::vector<double> times;
        const auto seen = Run(&TrophyRoomController::mookTrooper, 600, &times);
        // An empty list means that the full run is not spelled out; such a case checks the first
        // step and the final total.
        if (!c.shown.empty()) {
            EXPECT_EQ(seen, Counting(c.shown));
        }
        EXPECT_EQ(seen.back(), std::to_string(c.total));
        const int step = c.total == 75 ? 3 : 1;
        if (c.total == 37 || c.total == 75) {
            EXPECT_EQ(seen[1], std::to_string(step));
        }
        // The steps come 0.04 s apart, as near as the frames allow.
        for (std::size_t i = 2; i < times.size(); ++i)
            EXPECT_NEAR(times[i] - times[i - 1], 0.04, 0.02);
    }
}

TEST_F(TrophyRoom, RowsShowOnlyForKindsKilledAndTheFirstCounterOfAKindCounts) {
    Open({{MookType::Dog, 3},
          {MookType::Dog, 50},
          {MookType::Suicide, 0},
          {MookType::HellBoomer, 2}});
    engine::Engine::Scope scope(e());
    // Two counters of one kind are not added up: the first gives 3, neither 50 nor 53.
    EXPECT_EQ(TrophyRoomController::GetMookDeathCount(MookType::Dog), 3);
    // A counter at zero and a kind without a counter both give an empty string, and the rows of
    // such kinds stay hidden below.
    EXPECT_EQ(TrophyRoomController::GetMookDeathCountString(MookType::Suicide), "");
    EXPECT_EQ(TrophyRoomController::GetMookDeathCountString(campaign_tally::Alien), "");
    EXPECT_EQ(TrophyRoomController::GetMookDeathCountString(MookType::Dog), "3");
    Steps(300);
    EXPECT_TRUE(RowShown(&TrophyRoomController::dog));
    EXPECT_EQ(Text(&TrophyRoomController::dog).text(), "3");
    EXPECT_TRUE(RowShown(&TrophyRoomController::boomer));
    for (auto row : {&TrophyRoomController::mookTrooper, &TrophyRoomController::suicideMook,
                     &TrophyRoomController::alienMook, &TrophyRoomController::brute,
                     &TrophyRoomController::pig})
        EXPECT_FALSE(RowShown(row));
}

TEST_F(TrophyRoom, ALowerRowCountsOnlyOnceTheCameraBringsItIntoView) {
    Open({{MookType::Trooper, 10}, {campaign_tally::Villager, 10}});
    engine::Engine::Scope scope(e());
    // Ten steps of 0.04 s take 0.4 s, or 24 frames, so 40 are enough for the top row.
    Steps(40);
    EXPECT_EQ(Text(&TrophyRoomController::mookTrooper).text(), "10");
    EXPECT_TRUE(RowShown(&TrophyRoomController::villager));
    EXPECT_FALSE(OnScreen(Text(&TrophyRoomController::villager).gameObject()));
    EXPECT_EQ(Text(&TrophyRoomController::villager).text(), "0") << "out of view: it waits";
    int frames = 0;
    // The bound of 1800 frames, half a minute, turns a camera that does not arrive into a failed
    // check instead of an endless loop.
    while (!OnScreen(Text(&TrophyRoomController::villager).gameObject()) && frames < 1800) {
        e().Step();
        ++frames;
    }
    ASSERT_LT(frames, 1800) << "the camera reaches the last row";
    Steps(60);
    EXPECT_EQ(Text(&TrophyRoomController::villager).text(), "10");
    // Both tallies have reached their totals, so none may still be counted as running.
    EXPECT_EQ(room->TalliesRunning(), 0);
}

TEST_F(TrophyRoom, OpeningTheRoomClosesTheCampaignInItsSlot) {
    Open({{MookType::Trooper, 4}}, 2);
    engine::Engine::Scope scope(e());
    Steps(2);
    const auto& saved = PlayerProgress::Instance().saveSlots[2];
    ASSERT_TRUE(saved.has_value()) << "the slot is saved";
    const WorldMapProgress& p = *saved->currentWorldMapProgress;
    EXPECT_EQ(p.lastSafeTerritory, "LEVEL 3");
    // The starting 100, a fixed 500 for the finished campaign and 500 for each of the two
    // population levels given to Open: 1600 in all.
    EXPECT_EQ(p.worldLiberty, 100 + 500 + 500 * 2);
    EXPECT_EQ(p.territoryProgress[2].state, TerritoryState::Liberated);
    EXPECT_EQ(saved->mookDeathsCampaign, (std::vector<MookDeathCounter>{{MookType::Trooper, 4}}));
    // More frames must leave the sum at 1600; closing the campaign again on a later frame would
    // raise it.
    Steps(5);
    EXPECT_EQ(PlayerProgress::Instance().saveSlots[2]->currentWorldMapProgress->worldLiberty, 1600)
        << "once, at start";
}

TEST_F(TrophyRoom, TheSecretTerritoryIsNotLiberated) {
    engine::Engine::Scope scope(e());
    WorldMapProgressSaveSlot slot;
    slot.currentWorldMapProgress->territoryProgress.emplace_back("secretTerrain", TerritoryState{});
    slot.currentWorldMapProgress->currentTerritoryName = "secretTerrain";
    GameState::Current().currentWorldmapSave = slot;
    // Called directly, without a room. The territory still becomes the last safe one and the fixed
    // 500 is still added, but its state must not turn to liberated.
    WorldMapProgressController::FinishCampaign();
    const WorldMapProgress& p = *GameState::Current().currentWorldmapSave->currentWorldMapProgress;
    EXPECT_EQ(p.lastSafeTerritory, "secretTerrain");
    EXPECT_EQ(p.worldLiberty, 500);
    EXPECT_NE(p.territoryProgress[0].state, TerritoryState::Liberated);
}

// The kills of a slot's level are added to the slot at the level's end: each
// enemy to its kind's counter, each hero to the heroes'; outside a slot's
// campaign nothing is kept.
TEST_F(TrophyRoom, ALevelsDeathsAreCountedIntoTheSlot) {
    engine::Engine::Scope scope(e());
    GameState::Current().currentWorldmapSave = WorldMapProgressSaveSlot{};
    GameState::Current().currentWorldmapSave->mookDeathsCampaign = {{MookType::Dog, 5}};
    // An enemy's death is one whose hero type is None; the hero below has another type and goes to
    // the heroes' counters.
    auto mook = [](MookType k) {
        DeathObject d;
        d.heroType = HeroType::None;
        d.mookType = k;
        return d;
    };
    DeathObject hero;
    hero.heroType = static_cast<HeroType>(3);
    const std::vector<DeathObject> deaths = {mook(MookType::Trooper), mook(MookType::Dog), hero,
                                             mook(MookType::Trooper)};
    // First outside a slot's campaign. Had this call counted anything, the dogs below would stand
    // at 7 and not at 6.
    GameState::Current().returnToWorldMap = false;
    campaign_tally::CountDeaths(deaths);
    EXPECT_EQ(GameState::Current().currentWorldmapSave->mookDeathsCampaign.size(), 1u);
    GameState::Current().returnToWorldMap = true;
    campaign_tally::CountDeaths(deaths);
    const auto& slot = *GameState::Current().currentWorldmapSave;
    // The dog joins the counter already there, 5 + 1 = 6. The troopers had none, so a new one is
    // added after it and reaches 2.
    EXPECT_EQ(slot.mookDeathsCampaign,
              (std::vector<MookDeathCounter>{{MookType::Dog, 6}, {MookType::Trooper, 2}}));
    ASSERT_EQ(slot.heroDeathsCampaign.size(), 1u);
    EXPECT_EQ(slot.heroDeathsCampaign[0].deaths, 1);
}

// From the menus: a slot with only its last level left is continued, the
// level is won, and the campaign ends in the trophy room; its menu leads to
// the main menu.
TEST_F(TrophyRoom, WinningASlotsLastLevelOpensTheRoomAndItsMenuLeadsHome) {
    // Declared outside the block because the level number and area name are checked against it
    // after the menus have run.
    int length = 0;
    {
        engine::Engine::Scope scope(e());
        length = static_cast<int>(app::CampaignLevels().size());
        ASSERT_GT(length, 1);
        // Every area but the last is liberated.
        WorldMapProgressSaveSlot slot;
        // Area names count from 1 while the index counts from 0, so the last area is "LEVEL " plus
        // length. It alone keeps the default state, which makes it the one left to play.
        for (int i = 0; i < length; ++i)
            slot.currentWorldMapProgress->territoryProgress.emplace_back(
                "LEVEL " + std::to_string(i + 1),
                i + 1 < length ? TerritoryState::Liberated : TerritoryState{});
        slot.mookDeathsCampaign = {{MookType::Trooper, 7}};
        PlayerProgress::Instance().saveSlots[0] = slot;
        // Saved before the main menu is reached, so that the slot is there to be continued.
        PlayerProgress::Save();
    }
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    Press(engine::KeyCode::Return);  // PLAY CAMPAIGN
    Press(engine::KeyCode::Return);  // CONTINUE CAMPAIGN
    Press(engine::KeyCode::Return);  // slot 0
    PlayOffline();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    Steps(120);
    // The level number counts from 0, so the last of length levels is length - 1.
    ASSERT_EQ(LevelSelectionController::Current().CurrentLevelNum, length - 1);
    GameModeController::LevelFinish(LevelResult::Success);
    for (int i = 0; i < 900 && Scene() != campaign_tally::kTrophyRoomScene; ++i) {
        // Ready is sent again on every frame until the room opens, for at most 900 frames, or 15
        // seconds.
        GameModeController::SendReady();
        e().Step();
    }
    ASSERT_EQ(Scene(), campaign_tally::kTrophyRoomScene);
    Steps(2);
    const auto& saved = *PlayerProgress::Instance().saveSlots[0];
    EXPECT_EQ(saved.currentWorldMapProgress->lastSafeTerritory, "LEVEL " + std::to_string(length));
    EXPECT_EQ(saved.currentWorldMapProgress->territoryProgress.back().state,
              TerritoryState::Liberated);
    // Seven kills count up one by one in about 0.28 s, well within this second.
    Steps(60);
    auto* room = e().FindObjectOfType<TrophyRoomController>();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->mookTrooper->text(), "7") << "the slot's tally";
    Press(engine::KeyCode::Return);  // MAIN MENU
    EXPECT_TRUE(ReachScene(LevelSelectionController::MainMenuScene));
}

TEST_F(TrophyRoom, ThePreOrderLinkOpensOncePerScreenAndTheFestivalLinksWait3Seconds) {
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    std::vector<std::string> opened;
    // The opener is replaced by one that just notes the address, so no page is opened. It holds a
    // reference to the local list, which is why it is cleared at the end of the test, before the
    // list goes.
    OutsideLinks::opener = [&](const std::string& a) { opened.push_back(a); };
    OutsideLinks::preOrderPage = "pre";
    OutsideLinks::storePage = "store";
    OutsideLinks::filmPage = "film";
    OutsideLinks::preOrderClicks = 0;
    auto& go = e().CreateObject("Victory");
    auto& victory = go.AddComponent<VictoryMenu>();
    victory.GoToGreenlight();
    victory.GoToGreenlight();
    // The second call on the same screen opens nothing and is not counted as a click either.
    EXPECT_EQ(opened, std::vector<std::string>{"pre"});
    EXPECT_EQ(OutsideLinks::preOrderClicks, 1);
    opened.clear();
    auto& festival = go.AddComponent<QuillmarVictoryMenu>();
    festival.KavoxOnSteam();
    Steps(60);  // a second
    festival.FilmWebsite();
    EXPECT_EQ(opened, std::vector<std::string>{"store"});
    // With the 60 frames before, this makes 190 since the store link opened, about 3.2 s. The
    // refused click at one second lies just 130 frames back, about 2.2 s, so a refusal does not
    // start the wait again.
    Steps(130);
    festival.FilmWebsite();
    EXPECT_EQ(opened, (std::vector<std::string>{"store", "film"}));
    OutsideLinks::opener = nullptr;
    OutsideLinks::preOrderPage = "";
    OutsideLinks::storePage = "";
    OutsideLinks::filmPage = "";
}

}  // namespace
