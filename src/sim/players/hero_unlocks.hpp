#pragma once
// Which heroes a player owns. A fixed schedule maps the running count of freed
// prisoners to the hero unlocked at that count; a newly unlocked hero waits in
// the yet-to-be-played list and becomes the next hero. In hardcore play a
// rescue frees one of the owned heroes into the save slot's pool instead. The
// versus modes own only the heroes fit for deathmatch.
//
// The count and the lists live in the player's progress record, which the
// persistence code owns: it hands the unlocks its record through
// HeroUnlockController::SetProgress.

#include <functional>
#include <map>
#include <vector>

#include "heroes/hero_type.hpp"

// What the unlocks read and write of the player's progress and of the current
// save slot.
struct HeroUnlockProgress {
    int freedVeks = 0;
    std::vector<HeroType> unlockedHeroes, yetToBePlayedUnlockedHeroes;
    // Stand-ins for the hardcore pool and the custom-campaign switch while no
    // game says otherwise: a hardcore campaign's save slot holds its own pool
    // (and is used instead), and a loaded custom campaign counts no rescues.
    bool hardcoreMode = false;
    std::vector<HeroType> hardcoreModeAvailableVeks, hardcoreModeDeadVeks;
    bool customCampaign = false;
    // Called after every change that must be kept.
    std::function<void()> save;

    bool IsUnlocked(HeroType h) const;
    void UnlockHero(HeroType h, bool announce);
    void Save() const {
        if (save) save();
    }
};

class HeroUnlockController {
  public:
    // The progress the unlocks work on (the persistence code sets its record;
    // null goes back to the in-memory profile).
    static HeroUnlockProgress& Progress();
    static void SetProgress(HeroUnlockProgress* progress);
    // Whether a progress record was handed over. Until the persistence code does,
    // the game offers every hero and counts no rescues.
    static bool HasProgress();
    // What a spawn of `type` does to the owner's unlocks: out of the
    // yet-to-be-played list, and owned from now on outside deathmatch.
    static void HeroSpawned(HeroType type);

    // Rescue count -> hero, in ascending count order.
    static const std::map<int, HeroType>& heroUnlockIntervals();
    static void ClearHeroUnlockIntervals();

    static std::vector<HeroType> GetUnlockedHeroes(bool ignoreYetToBeSeenHeroes);
    static int GetNumberOfRescuesToNextUnlock();
    static int GetNumberOfRescuesFromSinceUnlock();
    static HeroType GetNextHeroToBeUnlocked();
    static bool IsDeathMatchVek(HeroType h);
    static bool IsAvailableInCampaign(HeroType h);
    static bool IsQuillmar(HeroType h);
    static bool AreAnyMoreVeksAvailableToBeSavedInHardcoreMode();
    // One rescue.
    static void FreeVek();
    static void CheckFreedVeksUnlocks(bool announce);
    static void Initialize();
    static void MakeSureTheresEnoughUnlockedVeksForAllTheJoinedPlayers();
    static void UnlockAllVeks();
    static void UnlockEverythingButHaldorn();
    static void ClearUnlocks();

  private:
    static std::vector<HeroType> HardcoreCandidates();
};
