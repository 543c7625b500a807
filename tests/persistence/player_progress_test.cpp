/*
 * Exercises the progress record through its whole life: first start, unlocking, sealing into
 * Saves/progress.sav, reading back and upgrading old data. Cases about the file work on the shared
 * record: they change it through Instance(), call Forget() to drop it, and let the next Instance()
 * load what reached the disk. Cases about a single rule build a local PlayerProgress, call the
 * method and look at its fields. The last case shows that the chosen slot belongs to the engine in
 * scope, not to the process.
 */
#include "data_folder_fixture.hpp"

namespace {

using H = HeroType;
using Progress = DataFolderTest;

TEST_F(Progress, AFirstStartIsAClearedRecordAndWritesNothing) {
    PlayerProgress& p = PlayerProgress::Instance();
    EXPECT_TRUE(p.haveConvertedOriginalSaveToSlot);
    EXPECT_EQ(p.maxLevelFinished, -1);
    EXPECT_EQ(p.lastFinishedLevelOffline, -1);
    for (const auto& slot : p.saveSlots) EXPECT_FALSE(slot.has_value());
    // Asking for the record must not create the file; only a change or an explicit Save() may.
    EXPECT_FALSE(std::filesystem::exists(Saves("progress.sav")));
}

TEST_F(Progress, UnlocksSaveAtOnceAndReachTheHeroUnlocks) {
    PlayerProgress& p = PlayerProgress::Instance();
    EXPECT_TRUE(HeroUnlockController::HasProgress());
    // The flag picks the list: true puts the hero among those still to be played, false straight
    // into unlockedHeroes.
    p.UnlockHero(H::Velkis, true);
    ASSERT_TRUE(std::filesystem::exists(Saves("progress.sav")));
    // The unlocks see the record's lists, and a rescue there is kept too.
    EXPECT_TRUE(HeroUnlockController::Progress().IsUnlocked(H::Velkis));
    HeroUnlockController::Progress().UnlockHero(H::Tarnuk, false);
    // Without this, Instance() would hand back the record in memory and the checks below would say
    // nothing about the file. Tarnuk was unlocked through the controller with no Save() here, so
    // finding him proves that path saves too.
    PlayerProgress::Forget();
    const PlayerProgress& back = PlayerProgress::Instance();
    EXPECT_EQ(back.heroes.yetToBePlayedUnlockedHeroes, std::vector<H>{H::Velkis});
    EXPECT_EQ(back.heroes.unlockedHeroes, std::vector<H>{H::Tarnuk});
}

TEST_F(Progress, UnlockingAPendingHeroAgainChangesNothingAndDoesNotSave) {
    PlayerProgress& p = PlayerProgress::Instance();
    p.UnlockHero(H::Velkis, true);
    // The first unlock wrote the file. With it removed, a needless second save would show as the
    // file coming back.
    std::filesystem::remove(Saves("progress.sav"));
    p.UnlockHero(H::Velkis, false);
    EXPECT_TRUE(p.heroes.unlockedHeroes.empty());
    EXPECT_FALSE(std::filesystem::exists(Saves("progress.sav")));
}

TEST_F(Progress, TheFileIsTheEncipheredXmlRecord) {
    PlayerProgress& p = PlayerProgress::Instance();
    p.CompletedArcadeMissions = {1, 2};
    // Only slot 1 is filled, so the file has to carry both an empty slot and a full one.
    p.saveSlots[1] = WorldMapProgressSaveSlot{};
    p.saveSlots[1]->unlockedPickups = {PickupType::Airstrike};
    p.FinishUserGernatedLevel("Their Campaign");
    PlayerProgress::Save();
    // Copied now, so the comparison after loading does not lean on the record that Forget() drops.
    const WorldMapProgressSaveSlot saved = *p.saveSlots[1];
    const std::string sealed = Read(Saves("progress.sav"));
    EXPECT_EQ(sealed.size() % 8, 0u);
    // The key is written out instead of taken from a constant, so a changed default fails here
    // rather than leaving players' existing saves unreadable.
    const engine::Bytes plain = FileIO::DecryptBlob(engine::codec::AsBytes(sealed), "tesmarquing");
    const std::string xml(plain.begin(), plain.end());
    EXPECT_NE(xml.find("<PlayerProgress"), std::string::npos);
    // The line break and four spaces are part of the match: the layout indents by two for each
    // level.
    EXPECT_NE(xml.find("<CompletedArcadeMissions>\n    <int>1</int>"), std::string::npos);
    // An empty slot is written as a nil element, not skipped; otherwise slot 1 would come back as
    // slot 0.
    EXPECT_NE(xml.find("<WorldMapProgressSaveSlot xsi:nil=\"true\" />"), std::string::npos);
    EXPECT_NE(xml.find("<string>Their Campaign</string>"), std::string::npos);
    PlayerProgress::Forget();
    const PlayerProgress& back = PlayerProgress::Instance();
    EXPECT_FALSE(back.saveSlots[0].has_value());
    ASSERT_TRUE(back.saveSlots[1].has_value());
    EXPECT_EQ(*back.saveSlots[1], saved);
    EXPECT_TRUE(back.AreThereAnyCampaignSaveSlots());
    EXPECT_TRUE(back.IsPickupUnlockedInAnySave(PickupType::Airstrike));
}

TEST_F(Progress, AFileOfAnotherKeyIsKeptAsideNotOverwritten) {
    PlayerProgress::Instance().UnlockHero(H::Velkis, false);
    const std::string original = Read(Saves("progress.sav"));
    PlayerProgress::Forget();
    // The file on disk is sealed with the earlier key, so the next Instance() cannot read it and
    // starts empty.
    FileIO::SetSaveKey("anotherkey");
    PlayerProgress& p = PlayerProgress::Instance();
    EXPECT_TRUE(p.heroes.unlockedHeroes.empty());
    // The record changes after the failed read, and the unreadable bytes must still be found whole
    // under the .bad name.
    p.FreeVek();
    EXPECT_EQ(Read(Saves("progress.sav.bad")), original);
    // Back on the old key, the kept file reads as it was.
    const engine::Bytes plain =
        FileIO::DecryptBlob(engine::codec::AsBytes(original), "tesmarquing");
    EXPECT_NE(std::string(plain.begin(), plain.end()).find("<HeroType>Velkis</HeroType>"),
              std::string::npos);
}

TEST_F(Progress, ArcadeNumbersShiftSoTheSmallestIsOne) {
    struct Case {
        std::vector<std::int32_t> missions;
        std::vector<std::int32_t> want;
        std::int32_t wantMax;
    };
    // The 0 in the first list asks for a shift of 1: {0, 2, 3} becomes {1, 3, 4} and both level
    // fields take the largest, 4. In the second, no number is below the 10 passed in, so the list
    // stays and both fields read -1.
    for (const Case& c : {Case{{0, 2, 3}, {1, 3, 4}, 4}, Case{{10, 12}, {10, 12}, -1}}) {
        PlayerProgress p;
        p.CompletedArcadeMissions = c.missions;
        p.RenumberArcadeMissions(10);
        EXPECT_EQ(p.CompletedArcadeMissions, c.want);
        EXPECT_EQ(p.maxLevelFinished, c.wantMax);
        EXPECT_EQ(p.lastFinishedLevelOffline, c.wantMax);
    }
}

TEST_F(Progress, AFreedCountAboveTheScheduleIsLowered) {
    // Taken from the schedule itself, so the test holds when the intervals change.
    int largest = 0;
    for (const auto& [count, hero] : HeroUnlockController::heroUnlockIntervals())
        largest = std::max(largest, count);
    ASSERT_GT(largest, 0);
    PlayerProgress p;
    p.heroes.freedVeks = largest + 50;
    p.heroes.unlockedHeroes = {H::Ondrevo};
    p.PostLoadProcess();
    EXPECT_EQ(p.heroes.freedVeks, largest);
}

TEST_F(Progress, OldSavesMoveIntoSlotZeroWithRenamedTerritories) {
    PlayerProgress p;
    p.WorldMapTurnCount = 7;
    p.hardcoreModeAvailableVeks = {H::Velkis};
    // Three entries go in and four come out: the old ones stay in order and a new name is
    // appended. hongkongTerrain is listed beforehand to show that a territory already present is
    // not added twice.
    p.currentWorldMapProgress->territoryProgress = {
        TerritoryProgress("southvietnam", TerritoryState::AlienLiberated),
        TerritoryProgress("VietnamCity", TerritoryState::Liberated),
        TerritoryProgress("hongkongTerrain", TerritoryState::Liberated),
    };
    p.ConvertOriginalSaveToSlot();
    ASSERT_TRUE(p.saveSlots[0].has_value());
    EXPECT_TRUE(p.haveConvertedOriginalSaveToSlot);
    // The progress is moved, not copied, which leaves slot zero as its one holder.
    EXPECT_FALSE(p.currentWorldMapProgress.has_value());
    const auto& slot = *p.saveSlots[0];
    EXPECT_EQ(slot.WorldMapTurnCount, 7);
    EXPECT_EQ(slot.hardcoreModeAvailableVeks, std::vector<H>{H::Velkis});
    std::vector<std::string> names;
    for (const auto& t : slot.currentWorldMapProgress->territoryProgress) names.push_back(t.name);
    // Panama, not Indonesia (the state decides); Hong Kong is there already.
    EXPECT_EQ(names, (std::vector<std::string>{"southvietnam", "VietnamCity", "hongkongTerrain",
                                               "panamaTerrain"}));
}

TEST_F(Progress, ArcadeAndUserCampaignBookkeeping) {
    PlayerProgress p;
    p.SetLastArcadeFinishedLevel(3);
    p.SetLastArcadeFinishedLevel(2);
    // Finishing 3 again adds no second entry, so the list keeps the order of first finishes, {3,
    // 2}.
    p.SetLastArcadeFinishedLevel(3);
    EXPECT_EQ(p.CompletedArcadeMissions, (std::vector<std::int32_t>{3, 2}));
    EXPECT_EQ(p.GetLastFinishedLevel(true), 3);
    EXPECT_EQ(p.GetMaxFinishedLevel(), 3);
    // The list is optional and may be absent: asking must then answer false, and finishing a level
    // must create it.
    p.fininshedUserGeneratedLevels.reset();
    EXPECT_FALSE(p.IsUserGernatedLevelFinished("x"));
    p.FinishUserGernatedLevel("x");
    p.FinishUserGernatedLevel("x");
    EXPECT_EQ(p.fininshedUserGeneratedLevels->size(), 1u);
}

// Flex powers are gathered over the slots, each once, slot by slot.
TEST_F(Progress, TheFlexPowersOfEverySlotAreListedOnce) {
    PlayerProgress p;
    EXPECT_FALSE(p.IsAnyFlexPowerUnlockedInAnySave());
    p.saveSlots[0].emplace().unlockedPickups = {PickupType::FlexTeleport, PickupType::FlexAirJump};
    p.saveSlots[2].emplace().unlockedPickups = {PickupType::FlexAirJump, PickupType::FlexAlluring};
    // Air jump comes first although slot 0 lists teleport first, so the order within a slot is not
    // that of its list. Slot 2 adds nothing: its air jump is a repeat and alluring does not count.
    EXPECT_EQ(p.GetUnlockedFlexPickups(),
              (std::vector<PickupType>{PickupType::FlexAirJump, PickupType::FlexTeleport}));
    EXPECT_TRUE(p.IsAnyFlexPowerUnlockedInAnySave());
    p.saveSlots[0].reset();
    p.saveSlots[2]->unlockedPickups = {PickupType::FlexAlluring};
    EXPECT_FALSE(p.IsAnyFlexPowerUnlockedInAnySave()) << "alluring is not a saved flex power";
}

// A run with no data folder (a tool, a test of play) keeps its progress in
// memory: a progress file in the working folder is neither read nor written,
// so one run's unlocks cannot change the heroes of the next.
TEST_F(Progress, WithoutADataFolderNoFileIsReadOrWritten) {
    PlayerProgress::Instance().UnlockHero(H::Velkis, true);
    const std::string saved = Read(Saves("progress.sav"));
    // An empty read would also match a missing file later and make the comparison worthless.
    ASSERT_FALSE(saved.empty());
    PlayerProgress::Forget();
    FileIO::SetDataRoot(std::nullopt);
    // The working folder belongs to the whole process. Results are gathered in locals and checked
    // after it is restored, because an ASSERT in between would return early and leave later tests
    // in the temporary folder.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(tmp.path());  // "Saves/progress.sav" is there
    PlayerProgress& p = PlayerProgress::Instance();
    const bool unlockedAtStart = !p.heroes.yetToBePlayedUnlockedHeroes.empty();
    p.UnlockHero(H::Tarnuk, false);
    PlayerProgress::Save();
    const std::string after = Read(Saves("progress.sav"));
    std::filesystem::current_path(before);
    EXPECT_FALSE(unlockedAtStart) << "the working folder's file was read";
    EXPECT_EQ(after, saved) << "the working folder's file was written";
    EXPECT_TRUE(p.heroes.IsUnlocked(H::Tarnuk)) << "the unlock is kept in memory";
}

// The save slot a player picks is that engine's own: a second peer in the same
// process has picked none, and its pick leaves the first one's alone.
TEST_F(Progress, TheChosenSaveSlotIsEachEnginesOwn) {
    PlayerProgress::currentWorldMapSaveSlot = 2;
    {
        engine::Engine peer;
        // Makes the peer current until the closing brace. Declared after the peer, it ends first,
        // so the outer engine is current again before the peer is destroyed.
        engine::Engine::Scope scope(peer);
        EXPECT_EQ(PlayerProgress::currentWorldMapSaveSlot, -1) << "the other peer chose none";
        PlayerProgress::currentWorldMapSaveSlot = 4;
    }
    EXPECT_EQ(PlayerProgress::currentWorldMapSaveSlot, 2);
}

}  // namespace
