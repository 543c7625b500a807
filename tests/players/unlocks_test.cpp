// Hero unlocks: the rescue schedule, the yet-to-be-played list, the versus
// modes' heroes, the hardcore pool and the menu's unlock operations.

#include <gtest/gtest.h>

#include <algorithm>

#include "players/hero_controller.hpp"
#include "players/hero_unlocks.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/game_state.hpp"

namespace {

using H = HeroType;

// Drives the hero unlock rules against a record held by the fixture, without peers or a level.
// Tests set the rescue count, hero lists and campaign flags on that record, call the controller,
// and read the result from the record, the player slots or the controller's queries. The
// controller works on the record it was handed for the current engine, so an engine scope has to
// be open and SetProgress called before anything else. The last test leaves the fixture out and
// gives two engines separate records.
class Unlocks : public ::testing::Test {
  protected:
    // Declared before the scope that refers to it: members are destroyed in reverse order, so the
    // scope closes while the engine still exists.
    engine::Engine engine_{engine::EngineConfig{"unlocks", 1.0f / 60.0f}};
    engine::Engine::Scope scope_{engine_};
    HeroUnlockProgress progress_;
    int saves_ = 0;
    void SetUp() override {
        // The save hook only counts its calls, so a test can tell that the controller asked for a
        // save without anything being stored.
        progress_.save = [this] { ++saves_; };
        HeroUnlockController::SetProgress(&progress_);
        GameModeController::SetGameMode(GameMode::Campaign);
        Slots().nextHeroType = H::None;
    }
    // The record is a member of the fixture, so the controller has to let go of its pointer before
    // the fixture is destroyed.
    void TearDown() override { HeroUnlockController::SetProgress(nullptr); }
    static bool Has(const std::vector<HeroType>& list, HeroType h) {
        return std::find(list.begin(), list.end(), h) != list.end();
    }
};

// The rows follow from the thresholds Velkis 1, Tarnuk 3 and Hesparo 5. At 2 rescues Velkis is
// unlocked, 1 rescue ago (2 - 1), and Tarnuk is 1 away (3 - 2); at 3 Tarnuk has just unlocked and
// Hesparo is 2 away (5 - 3).
TEST_F(Unlocks, TheRescueCountUnlocksEveryHeroWhoseThresholdItReached) {
    struct Case {
        int freed;
        std::vector<HeroType> unlocked;
        int toNext, sinceLast;
        HeroType next;
    } cases[] = {
        {0, {H::Kordath}, 1, 0, H::Velkis},
        {2, {H::Kordath, H::Velkis}, 1, 1, H::Tarnuk},
        {3, {H::Kordath, H::Velkis, H::Tarnuk}, 2, 0, H::Hesparo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freed);
        // The list is emptied for each row, so the heroes found afterwards come from that row's
        // count and not from the row before.
        HeroUnlockController::ClearUnlocks();
        progress_.freedVeks = c.freed;
        HeroUnlockController::CheckFreedVeksUnlocks(false);
        EXPECT_EQ(progress_.unlockedHeroes, c.unlocked);
        EXPECT_EQ(Slots().nextHeroType, c.unlocked.back()) << "the last one unlocked is next";
        EXPECT_EQ(HeroUnlockController::GetNumberOfRescuesToNextUnlock(), c.toNext);
        EXPECT_EQ(HeroUnlockController::GetNumberOfRescuesFromSinceUnlock(), c.sinceLast);
        EXPECT_EQ(HeroUnlockController::GetNextHeroToBeUnlocked(), c.next);
    }
    // Past the last threshold there is no next hero: the distance reads -1, since 0 could be taken
    // for an unlock that is due. Only the count is changed here, with no unlock check called
    // before the queries.
    progress_.freedVeks = 600;
    EXPECT_EQ(HeroUnlockController::GetNumberOfRescuesToNextUnlock(), -1);
    EXPECT_EQ(HeroUnlockController::GetNumberOfRescuesFromSinceUnlock(), 0);
    EXPECT_EQ(HeroUnlockController::GetNextHeroToBeUnlocked(), H::None);
    EXPECT_GT(saves_, 0) << "the progress is saved";
}

TEST_F(Unlocks, AnAnnouncedHeroWaitsUntilPlayedAndVersusModesKeepTheirHeroes) {
    progress_.freedVeks = 1;
    HeroUnlockController::CheckFreedVeksUnlocks(true);
    EXPECT_TRUE(Has(HeroUnlockController::GetUnlockedHeroes(false), H::Velkis));
    // Passing true leaves out heroes still waiting to be played; passing false lists them as well.
    EXPECT_FALSE(Has(HeroUnlockController::GetUnlockedHeroes(true), H::Velkis));
    HeroUnlockController::HeroSpawned(H::Velkis);
    EXPECT_TRUE(Has(HeroUnlockController::GetUnlockedHeroes(true), H::Velkis)) << "played";

    // Added to the record by hand, so the only thing that changes between the next two checks on
    // her is the game mode.
    progress_.unlockedHeroes.push_back(H::Pellica);
    EXPECT_TRUE(Has(HeroUnlockController::GetUnlockedHeroes(false), H::Pellica));
    GameModeController::SetGameMode(GameMode::DeathMatch);
    EXPECT_FALSE(Has(HeroUnlockController::GetUnlockedHeroes(false), H::Pellica));
    EXPECT_TRUE(Has(HeroUnlockController::GetUnlockedHeroes(false), H::Kordath));
    EXPECT_EQ(HeroController::GetUnlockedHeroes(false),
              HeroUnlockController::GetUnlockedHeroes(false))
        << "the players' choice draws from the record";
}

TEST_F(Unlocks, InitializeDropsHeroesOutsideTheScheduleAndKeepsTheChosenNextHero) {
    progress_.unlockedHeroes = {H::Kordath, H::Wendrik};
    progress_.freedVeks = 1;
    // At 1 rescue Tarnuk (3) is still locked, yet the choice stays; Random is the one choice
    // cleared to None.
    for (HeroType chosen : {H::Tarnuk, H::Random}) {
        Slots().nextHeroType = chosen;
        HeroUnlockController::Initialize();
        EXPECT_FALSE(Has(progress_.unlockedHeroes, H::Wendrik));
        // Velkis was not in the list above, so Initialize also adds the heroes the count has
        // earned.
        EXPECT_TRUE(Has(progress_.unlockedHeroes, H::Velkis));
        EXPECT_EQ(Slots().nextHeroType, chosen == H::Random ? H::None : chosen);
    }
}

// The menu's operation sets the count to 399: every hero up to the count 374
// unlocks, Haldorn (350) with them; Ivalde (400) and those after stay locked.
TEST_F(Unlocks, EverythingButHaldornSetsTheCountTo399) {
    // Harvock is put in ahead of the schedule and must be gone afterwards: the list is rebuilt
    // from the count, not merely added to.
    progress_.unlockedHeroes = {H::Harvock};
    HeroUnlockController::UnlockEverythingButHaldorn();
    EXPECT_EQ(progress_.freedVeks, 399);
    for (HeroType h : {H::Kordath, H::Sarrowins, H::Haldorn, H::Merrovin})
        EXPECT_TRUE(progress_.IsUnlocked(h)) << HeroTypeName(h);
    for (HeroType h : {H::Ivalde, H::Kestova, H::Harvock})
        EXPECT_FALSE(progress_.IsUnlocked(h)) << HeroTypeName(h);
}

TEST_F(Unlocks, AHardcoreRescueFreesAnOwnedHeroIntoThePool) {
    progress_.hardcoreMode = true;
    progress_.unlockedHeroes = {H::Kordath, H::Velkis};
    progress_.hardcoreModeDeadVeks = {H::Kordath};
    // A hero unlocked before, not yet played.
    progress_.yetToBePlayedUnlockedHeroes = {H::Tarnuk};
    EXPECT_TRUE(HeroUnlockController::AreAnyMoreVeksAvailableToBeSavedInHardcoreMode());
    // A hero can be freed if it is unlocked and neither dead nor already in the pool. Of Kordath
    // and Velkis, Kordath is dead, so the pick can only be Velkis.
    HeroUnlockController::FreeVek();
    EXPECT_EQ(progress_.hardcoreModeAvailableVeks, std::vector<HeroType>{H::Velkis});
    // The freed hero is the list's only entry: the next hero played.
    EXPECT_EQ(progress_.yetToBePlayedUnlockedHeroes, std::vector<HeroType>{H::Velkis});
    EXPECT_EQ(progress_.freedVeks, 0) << "hardcore counts no rescue";
    EXPECT_FALSE(HeroUnlockController::AreAnyMoreVeksAvailableToBeSavedInHardcoreMode());
    // With Kordath dead and Velkis already in the pool, a further rescue must leave the pool at
    // one entry and not add Velkis twice.
    HeroUnlockController::FreeVek();
    EXPECT_EQ(progress_.hardcoreModeAvailableVeks.size(), 1u) << "nobody left to free";

    progress_.hardcoreMode = false;
    progress_.customCampaign = true;
    HeroUnlockController::FreeVek();
    EXPECT_EQ(progress_.freedVeks, 0) << "a custom campaign counts nothing";
    progress_.customCampaign = false;
    HeroUnlockController::FreeVek();
    EXPECT_EQ(progress_.freedVeks, 1);
}

// In play the pool is the hardcore campaign's save slot, and a custom campaign
// is the one the game has loaded.
TEST_F(Unlocks, TheGamesHardcoreSlotAndCustomCampaignDecideARescue) {
    progress_.unlockedHeroes = {H::Kordath, H::Velkis};
    WorldMapProgressSaveSlot slot;
    // The record's own hardcoreMode is not set in this test, so it is the slot that makes the
    // rescue a hardcore one.
    slot.worldMapIsHardcoreCampaign = true;
    slot.hardcoreModeDeadVeks = {H::Velkis};
    GameState::Current().currentWorldmapSave = slot;
    GameState::Current().returnToWorldMap = true;  // the slot's campaign is played
    EXPECT_TRUE(HeroUnlockController::AreAnyMoreVeksAvailableToBeSavedInHardcoreMode());
    HeroUnlockController::FreeVek();
    // Read back through the game state, because the local slot was copied into it and does not see
    // the change.
    EXPECT_EQ(GameState::Current().currentWorldmapSave->hardcoreModeAvailableVeks,
              std::vector<HeroType>{H::Kordath});
    EXPECT_TRUE(progress_.hardcoreModeAvailableVeks.empty()) << "not the record's stand-in";
    EXPECT_EQ(progress_.freedVeks, 0);
    EXPECT_FALSE(HeroUnlockController::AreAnyMoreVeksAvailableToBeSavedInHardcoreMode());

    // The hardcore slot is removed first, so that the custom campaign flag alone can explain why
    // the next rescue is not counted.
    GameState::Current().currentWorldmapSave.reset();
    GameState::Current().returnToWorldMap = false;
    GameState::Current().loadCustomCampaign = true;
    HeroUnlockController::FreeVek();
    EXPECT_EQ(progress_.freedVeks, 0) << "the loaded custom campaign counts nothing";
    GameState::Current().loadCustomCampaign = false;
    HeroUnlockController::FreeVek();
    EXPECT_EQ(progress_.freedVeks, 1);
}

}  // namespace

namespace {

// The expected counts are what the call leaves, not the lowest that would do: by the thresholds
// above, two heroes need 1 rescue and four need 5, while the count ends at 2 and 7.
TEST_F(Unlocks, JoinedPlayersGetEnoughHeroesForEveryone) {
    struct Case {
        int playing, freed;
    } cases[] = {{2, 2}, {4, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playing);
        HeroUnlockController::ClearUnlocks();
        // Writes all four flags each time, so the playing slots are the first ones: 0 and 1 for
        // the row with two players.
        for (int p = 0; p < PlayerSlots::kSlots; ++p) Slots().playersPlaying[p] = p < c.playing;
        HeroUnlockController::MakeSureTheresEnoughUnlockedVeksForAllTheJoinedPlayers();
        EXPECT_EQ(progress_.freedVeks, c.freed);
        EXPECT_GE(static_cast<int>(progress_.unlockedHeroes.size()), c.playing);
    }
    for (int p = 0; p < PlayerSlots::kSlots; ++p) Slots().playersPlaying[p] = false;
}

}  // namespace

namespace {
// Two peers in one process: the record one engine was handed is that engine's
// alone, and each engine counts its own rescues.
TEST(UnlocksPerEngine, EachEngineKeepsTheRecordItWasHanded) {
    engine::Engine a, b;
    HeroUnlockProgress record;
    {
        // The scope chooses the engine that the controller's static calls act on; it closes with
        // this block, before the one for the second engine opens.
        engine::Engine::Scope scope(a);
        HeroUnlockController::SetProgress(&record);
        HeroUnlockController::Progress().freedVeks = 7;
    }
    engine::Engine::Scope scope(b);
    EXPECT_FALSE(HeroUnlockController::HasProgress());
    // Progress can be read even when no record was handed over, and then starts from a count of 0
    // instead of the other engine's 7.
    EXPECT_EQ(HeroUnlockController::Progress().freedVeks, 0);
    EXPECT_EQ(record.freedVeks, 7);
}
}  // namespace
