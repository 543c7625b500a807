/*
 * Keeps one progress record per engine, makes it on first use and applies the changes to it. The
 * first Instance() loads the file through FileIO, brings old data into the present shape, hands
 * the hero lists to HeroUnlockController and then limits the freed count; a failed load leaves a
 * fresh record in place. Save() goes to FileIO::SaveProgress(), which takes the record from
 * Instance() again. Some changes save at once, while finished levels and pickups stay in memory
 * until a later Save(). Pickup questions go either to the game state's current save or to the
 * record's own slots.
 */
#include "persistence/player_progress.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/engine.hpp"
#include "flow/game_flow.hpp"
#include "persistence/file_io.hpp"

namespace {

// Each engine (peer) its own record: the one loaded, and whether an unreadable
// progress file could not be moved aside (saving is then blocked).
struct ProgressState {
    std::unique_ptr<PlayerProgress> instance;
    // ClearProgress() leaves this as it is, so the fresh record made after a failed load does not
    // overwrite the file that could not be moved. Forget() clears it.
    bool saveBlocked = false;
};
engine::EngineLocal<ProgressState> g_progressState;

// Returns the owning pointer by reference, so callers can test it, fill it or replace the record
// through it.
std::unique_ptr<PlayerProgress>& Slot() {
    return g_progressState->instance;
}

// Hands the record's hero lists to the unlocks, saving after every change.
void Attach(PlayerProgress& p) {
    // The callback captures nothing and calls the static Save(), so it does not depend on where
    // the record lives.
    p.heroes.save = [] { PlayerProgress::Save(); };
    // The controller gets an address inside the record. Whoever replaces the record must attach
    // the new one, and whoever drops it must take the address back, as Forget() does.
    HeroUnlockController::SetProgress(&p.heroes);
}

template <class T>
bool Contains(const std::vector<T>& list, const T& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Removes the first match only and tells whether there was one; RemoveUnlockedHero() uses the
// answer to decide whether to try its second list.
template <class T>
bool Remove(std::vector<T>& list, const T& v) {
    auto it = std::find(list.begin(), list.end(), v);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

bool SameNoCase(const std::string& a, const std::string& b) {
    // Comparing the sizes first keeps std::equal from reading past the end of b. The casts are
    // needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Null without an engine or without a current save. The pointer leads into the game state's
// optional, so use it at once and do not store it.
const WorldMapProgressSaveSlot* CurrentSave() {
    if (!engine::Engine::CurrentOrNull()) return nullptr;
    const auto& save = GameState::Current().currentWorldmapSave;
    return save ? &*save : nullptr;
}

struct Renaming {
    const char* from;
    const char* to;
    TerritoryState state;
};

// Name and state together choose the new territory: SouthVietnam becomes indonesiaTerrain when
// Liberated and panamaTerrain when AlienLiberated. A territory in a state without a row gets no
// new name.
constexpr Renaming kTerritoryRenames[] = {
    {"SouthEastVietnam", "vietnamTerrain", TerritoryState::Liberated},
    {"EastVietnam", "cambodiaTerrain", TerritoryState::Liberated},
    {"SouthVietnam", "indonesiaTerrain", TerritoryState::Liberated},
    {"SouthVietnam", "panamaTerrain", TerritoryState::AlienLiberated},
    {"VietnamCity", "hongkongTerrain", TerritoryState::Liberated},
    {"NorthVietnam", "southKoreaTerrain", TerritoryState::Liberated},
    {"CentralVietnam", "indiaTerrain", TerritoryState::Liberated},
    {"CentralVietnam", "congoTerrain", TerritoryState::AlienLiberated},
    {"NorthWestVietnam", "newGuineaTerrain", TerritoryState::Liberated},
    {"NorthWestVietnam", "amazonTerrain", TerritoryState::AlienLiberated},
    {"WestVietnam", "philippinesTerrain", TerritoryState::Liberated},
    {"WestVietnam ", "hawaiiTerrain", TerritoryState::AlienLiberated},
    {"South Kazakhstan", "ukraineTerrain", TerritoryState::Liberated},
    {"West Kazakhstan", "kazakhstanTerrain", TerritoryState::Liberated},
};

}  // namespace

PlayerProgress& PlayerProgress::Instance() {
    if (!Slot()) {
        InitializeProgress();
        try {
            // Runs after the record is in place; if it throws, the record stays in use with
            // whatever was adjusted so far.
            Slot()->PostLoadProcess();
        } catch (const std::exception&) {
        }
    }
    return *Slot();
}

void PlayerProgress::Save(bool) {
    // Without a record there is nothing to write, so Save() does not trigger a load. The bool
    // argument is ignored.
    if (!Slot() || g_progressState->saveBlocked) return;
    try {
        FileIO::SaveProgress();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "progress: saving failed: %s\n", e.what());
    }
}

bool PlayerProgress::IsLoaded() {
    // The engine is tested first because Slot() reads state that belongs to an engine.
    return engine::Engine::CurrentOrNull() && Slot() != nullptr;
}

void PlayerProgress::ClearProgress() {
    Slot() = std::make_unique<PlayerProgress>();
    // A fresh record has no older data to move. Left false and saved, the flag would make the next
    // load run the conversion and replace slot 0.
    Slot()->haveConvertedOriginalSaveToSlot = true;
    Attach(*Slot());
}

void PlayerProgress::Forget() {
    Slot().reset();
    currentWorldMapSaveSlot = -1;
    g_progressState->saveBlocked = false;
    // The controller must not keep the address of the hero lists just destroyed.
    HeroUnlockController::SetProgress(nullptr);
}

void PlayerProgress::InitializeProgress() {
    try {
        Slot() = FileIO::LoadProgress();
        // No record means no primary user, no data folder yet or no file. That is a normal start,
        // so nothing is set aside and saving stays open.
        if (!Slot()) {
            ClearProgress();
            return;
        }
        // The flag is stored with the record, so once it has been saved, later loads skip this
        // step and leave slot 0 alone.
        if (!Slot()->haveConvertedOriginalSaveToSlot) Slot()->ConvertOriginalSaveToSlot();
        Slot()->RenumberArcadeMissions(totalNumberOfArcadeLevels);
        Attach(*Slot());
    } catch (const std::exception& e) {
        // A file this run cannot read (damaged, or written with another save
        // key) is kept aside under a new name, so the next save cannot
        // overwrite what the player had.
        g_progressState->saveBlocked =
            !FileIO::SetAsideUnreadable(FileIO::IOHandler().ProgressFileName(), "progress", e);
        ClearProgress();
    }
}

void PlayerProgress::ConvertOriginalSaveToSlot() {
    haveConvertedOriginalSaveToSlot = true;
    WorldMapProgressSaveSlot slot;
    slot.currentWorldMapProgress = currentWorldMapProgress;
    slot.previousWorldMapProgress = previousWorldMapProgress;
    slot.WorldMapTurnCount = WorldMapTurnCount;
    slot.worldMapIsHardcoreCampaign = worldMapIsHardcoreCampaign;
    slot.hardcoreLives = hardcoreLives;
    slot.worldMapIsInHardMode = worldMapIsInHardMode;
    slot.hardcoreModeAvailableVeks = hardcoreModeAvailableVeks;
    slot.hardcoreModeDeadVeks = hardcoreModeDeadVeks;
    slot.heroDeathsCampaign = heroDeathsCampaign;
    slot.mookDeathsCampaign = mookDeathsCampaign;
    if (currentWorldMapProgress && slot.currentWorldMapProgress) {
        // New entries go into the slot's copy while the loop below walks the record's own list, so
        // push_back cannot invalidate the loop. The old names stay in the copy beside the new
        // ones.
        auto& territories = slot.currentWorldMapProgress->territoryProgress;
        auto has = [&](const std::string& name) {
            for (const TerritoryProgress& t : territories)
                if (SameNoCase(t.name, name)) return true;
            return false;
        };
        for (const Renaming& r : kTerritoryRenames) {
            for (const TerritoryProgress& old : currentWorldMapProgress->territoryProgress) {
                if (!SameNoCase(old.name, r.from) || old.state != r.state) continue;
                // A new name that is already there is not added twice.
                if (has(r.to)) break;
                // Copies the whole entry, so state, levels and fail count carry over and only the
                // name differs.
                TerritoryProgress renamed = old;
                renamed.name = r.to;
                territories.push_back(renamed);
                break;
            }
        }
    }
    saveSlots[0] = std::move(slot);
    // Emptied only after the copy, since the renaming above still reads the old map.
    currentWorldMapProgress.reset();
    previousWorldMapProgress.reset();
}

// Shifts the finished numbers so that the smallest becomes 1. With a total of 20, {5, 7, 9} has
// the smallest 5, each number changes by 1 - 5 = -4, and the list becomes {1, 3, 5} with 5 as
// highest and last finished. An empty list, or one with no number below the total, is left alone.
void PlayerProgress::RenumberArcadeMissions(int total) {
    int m = total;
    for (std::int32_t v : CompletedArcadeMissions) m = std::min(m, v);
    if (m >= total) return;
    std::int32_t largest = 0;
    for (std::int32_t& v : CompletedArcadeMissions) {
        v += 1 - m;
        largest = std::max(largest, v);
    }
    maxLevelFinished = largest;
    lastFinishedLevelOffline = largest;
}

void PlayerProgress::PostLoadProcess() {
    const auto& intervals = HeroUnlockController::heroUnlockIntervals();
    int k = 0;
    for (const auto& [count, hero] : intervals) k = std::max(k, count);
    // Limits the count to the highest one in the unlock table; an empty table gives 0.
    if (heroes.freedVeks > k) heroes.freedVeks = k;
    for (const auto& [count, hero] : intervals) {
        if (hero != HeroType::Shenvar) continue;
        // Past Shenvar's count without Ondrevo unlocked, the count goes back to just after
        // Shenvar. If Shenvar stood at 30, a count of 50 would become 31; it is never raised here.
        if (count < heroes.freedVeks && !heroes.IsUnlocked(HeroType::Ondrevo))
            heroes.freedVeks = count + 1;
        break;
    }
}

void PlayerProgress::UnlockHero(HeroType hero, bool announce) {
    heroes.UnlockHero(hero, announce);
}

void PlayerProgress::RemoveUnlockedHero(HeroType hero) {
    // The second list is tried only when the first did not hold the hero.
    if (!Remove(heroes.unlockedHeroes, hero)) Remove(heroes.yetToBePlayedUnlockedHeroes, hero);
}

void PlayerProgress::LockHero(HeroType hero) {
    Remove(heroes.unlockedHeroes, hero);
}

void PlayerProgress::ClearHeroUnlocks() {
    heroes.freedVeks = 0;
    heroes.unlockedHeroes.clear();
    heroes.yetToBePlayedUnlockedHeroes.clear();
    Save();
}

void PlayerProgress::FreeVek() {
    ++heroes.freedVeks;
    Save();
}

int PlayerProgress::GetLastFinishedLevel(bool) const {
    return lastFinishedLevelOffline;
}

int PlayerProgress::GetMaxFinishedLevel() {
    // Raises the stored maximum as well as returning it, which is why the method is not const.
    maxLevelFinished = std::max(maxLevelFinished, lastFinishedLevelOffline);
    return maxLevelFinished;
}

void PlayerProgress::SetLastArcadeFinishedLevel(int level) {
    // A finished campaign only forgets where to go on: a negative number in
    // the finished list would shift every number on the next load.
    if (level < 0) {
        lastFinishedLevelOffline = -1;
        return;
    }
    // Finishing a level again adds no second entry. With a highest level of 6, finishing 4 sets
    // the last finished to 4 and keeps 6.
    if (!Contains(CompletedArcadeMissions, level)) CompletedArcadeMissions.push_back(level);
    lastFinishedLevelOffline = level;
    maxLevelFinished = std::max(maxLevelFinished, level);
}

void PlayerProgress::ClearArcadeProgress() {
    maxLevelFinished = 0;
    lastFinishedLevelOffline = 0;
    Save();
}

bool PlayerProgress::IsUserGernatedLevelFinished(const std::string& name) {
    // An absent list becomes an empty one here, and FinishUserGernatedLevel() relies on that when
    // it dereferences the list after this call.
    if (!fininshedUserGeneratedLevels) fininshedUserGeneratedLevels.emplace();
    return Contains(*fininshedUserGeneratedLevels, name);
}

void PlayerProgress::FinishUserGernatedLevel(const std::string& name) {
    if (!IsUserGernatedLevelFinished(name)) fininshedUserGeneratedLevels->push_back(name);
}

bool PlayerProgress::AreThereAnyCampaignSaveSlots() const {
    for (const auto& s : saveSlots)
        if (s) return true;
    return false;
}

void PlayerProgress::UnlockPickupable(PickupType pickupType) {
    if (!engine::Engine::CurrentOrNull()) return;
    // Changes the game state's save, not the record's saveSlots, and does not write the file.
    auto& save = GameState::Current().currentWorldmapSave;
    if (save && !Contains(save->unlockedPickups, pickupType))
        save->unlockedPickups.push_back(pickupType);
}

bool PlayerProgress::IsPickupUnlocked(PickupType pickupType) const {
    const WorldMapProgressSaveSlot* save = CurrentSave();
    return save && Contains(save->unlockedPickups, pickupType);
}

int PlayerProgress::GetUnlockedPickupCount() const {
    const WorldMapProgressSaveSlot* save = CurrentSave();
    return save ? static_cast<int>(save->unlockedPickups.size()) : 0;
}

bool PlayerProgress::IsPickupUnlockedInAnySave(PickupType pickupType) const {
    for (const auto& s : saveSlots)
        if (s && Contains(s->unlockedPickups, pickupType)) return true;
    return false;
}

namespace {
constexpr PickupType kSavedFlexPowers[] = {PickupType::FlexAirJump, PickupType::FlexGoldenLight,
                                           PickupType::FlexInvulnerability,
                                           PickupType::FlexTeleport};
}  // namespace

std::vector<PickupType> PlayerProgress::GetUnlockedFlexPickups() const {
    std::vector<PickupType> out;
    for (const auto& s : saveSlots) {
        if (!s) continue;
        // The test against out keeps a power held by several slots from appearing twice. If slot 0
        // has teleport and slot 1 has air jump and teleport, the result is teleport, air jump.
        for (PickupType t : kSavedFlexPowers)
            if (Contains(s->unlockedPickups, t) && !Contains(out, t)) out.push_back(t);
    }
    return out;
}

bool PlayerProgress::IsAnyFlexPowerUnlockedInAnySave() const {
    for (PickupType t : kSavedFlexPowers)
        if (IsPickupUnlockedInAnySave(t)) return true;
    return false;
}
