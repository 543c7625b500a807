#pragma once
// What the player has achieved across runs: freed prisoners and unlocked
// heroes, finished user campaigns, arcade progress, the five world-map save
// slots and the finished-campaign marks. One record for the run, loaded from
// "Saves/progress.sav" (enciphered XML) on the first Instance() and written by
// Save(); hero unlocks and freed prisoners write it at once.
//
// The hero unlocks work on the record's own count and lists: loading hands them
// over (HeroUnlockController::SetProgress), so every unlock is kept.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/singletons/engine_value.hpp"
#include "engine/storage/codecs.hpp"
#include "heroes/hero_type.hpp"
#include "objects/pickup_type.hpp"
#include "players/hero_unlocks.hpp"
#include "rules/world_map_progress.hpp"

class PlayerProgress {
  public:
    static constexpr int kSaveSlots = 5;

    // freedVeks, unlockedHeroes and yetToBePlayedUnlockedHeroes.
    HeroUnlockProgress heroes;
    // The world-map fields from before save slots; moved into slot 0 on load.
    std::vector<HeroType> hardcoreModeAvailableVeks, hardcoreModeDeadVeks;
    std::optional<std::vector<std::string>> fininshedUserGeneratedLevels =
        std::vector<std::string>{};
    std::vector<MookDeathCounter> mookDeathsCampaign;
    std::vector<HeroDeathCounter> heroDeathsCampaign;
    std::vector<std::int32_t> CompletedArcadeMissions;
    std::int32_t truckBloodSplatter = 0;
    std::string lastMissionThatBloodiedTheTruck;
    bool arcadeIsInHardMode = false;
    std::array<std::optional<WorldMapProgressSaveSlot>, kSaveSlots> saveSlots;
    bool haveConvertedOriginalSaveToSlot = false;
    bool finishedCampaign = false, finishedCampaignHard = false;
    bool finishedHardcore = false, finishedHardcoreHard = false;
    std::int32_t maxLevelFinished = -1;
    std::int32_t lastFinishedLevelOffline = -1;
    std::optional<std::string> lastOnlineLevelId;
    std::int32_t lastOnlineLevelProgress = 0;
    std::optional<WorldMapProgress> currentWorldMapProgress = WorldMapProgress{};
    std::optional<WorldMapProgress> previousWorldMapProgress;
    std::int32_t WorldMapTurnCount = -1;
    bool worldMapIsHardcoreCampaign = false;
    std::int32_t hardcoreLives = 0;
    bool worldMapIsInHardMode = false;

    // The slot the player is using; -1 when none is chosen (each engine its own).
    static inline EngineValue<int, -1> currentWorldMapSaveSlot;
    // The number of arcade levels, against which old arcade numbers are shifted
    // on load (the level selection sets it).
    static inline EngineValue<int> totalNumberOfArcadeLevels;

    static PlayerProgress& Instance();
    // Whether the record has been read (the program reads it as it starts).
    static bool IsLoaded();
    static void Save(bool force = false);
    // A fresh record in memory (nothing is written).
    static void ClearProgress();
    // Forgets the record and lets the unlocks go back to their in-memory
    // profile (tests start from a fresh one).
    static void Forget();

    bool IsHeroUnlocked(HeroType hero) const { return heroes.IsUnlocked(hero); }
    void UnlockHero(HeroType hero, bool announce);
    void RemoveUnlockedHero(HeroType hero);
    void LockHero(HeroType hero);
    void ClearHeroUnlocks();
    void FreeVek();

    int GetLastFinishedLevel(bool offline) const;
    int GetMaxFinishedLevel();
    // A finished arcade level, recorded by its next level's number (the one
    // the players go on with): finished, last finished and highest finished.
    // -1 only forgets the last finished level. Not saved.
    void SetLastArcadeFinishedLevel(int level);
    void ClearArcadeProgress();

    bool IsUserGernatedLevelFinished(const std::string& campaignName);
    void FinishUserGernatedLevel(const std::string& campaignName);

    bool AreThereAnyCampaignSaveSlots() const;
    // On the current world-map save (the game state's).
    void UnlockPickupable(PickupType pickupType);
    bool IsPickupUnlocked(PickupType pickupType) const;
    int GetUnlockedPickupCount() const;
    bool IsPickupUnlockedInAnySave(PickupType pickupType) const;
    // The four flex powers a save can unlock, those held by any slot, in slot
    // order and then air jump, golden light, invulnerability, teleport.
    std::vector<PickupType> GetUnlockedFlexPickups() const;
    bool IsAnyFlexPowerUnlockedInAnySave() const;
    static bool IsOldWorldMapProgress(const std::string&, int) { return false; }

    // The XML form (player_progress_file.cpp).
    engine::Bytes ToXml() const;
    static std::unique_ptr<PlayerProgress> FromXml(std::span<const std::uint8_t> bytes);

    // Loading steps, public for the tests of old saves.
    void ConvertOriginalSaveToSlot();
    void RenumberArcadeMissions(int totalArcadeLevels);
    void PostLoadProcess();

  private:
    static void InitializeProgress();
};
