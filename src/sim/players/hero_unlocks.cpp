/*
 * Decides which heroes a profile may play, by holding its count of freed prisoners against a
 * schedule of counts. FreeVek raises the count and CheckFreedVeksUnlocks, called after it, unlocks
 * what the count has reached. An announced hero waits in a second list until HeroSpawned moves it
 * to the unlocked ones. In hardcore mode FreeVek instead draws an unlocked hero into the pool and
 * leaves the count alone. Everything works on the record given to SetProgress, or on an in-memory
 * profile when there is none.
 */
#include "players/hero_unlocks.hpp"

#include <algorithm>
#include <optional>

#include "engine/engine.hpp"
#include "engine/math/random.hpp"
#include "players/hero_controller.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/game_state.hpp"

namespace {
using H = HeroType;

// Each engine (peer) its own: the in-memory profile, the record handed over and
// the schedule.
struct UnlockState {
    HeroUnlockProgress memoryProfile;
    HeroUnlockProgress* progress = nullptr;
    std::optional<std::map<int, HeroType>> intervals;
};
engine::EngineLocal<UnlockState> g_unlocks;

bool Contains(const std::vector<HeroType>& list, HeroType h) {
    return std::find(list.begin(), list.end(), h) != list.end();
}

// The hardcore pool of freed and dead heroes: the current save slot's while a
// hardcore campaign is played, else the record's own stand-in.
struct HardcorePool {
    bool on;
    // References, so what FreeVek adds lands in the save slot or record itself; a pool must not
    // outlive the record it was made from.
    std::vector<HeroType>& available;
    std::vector<HeroType>& dead;
};
HardcorePool Pool(HeroUnlockProgress& p) {
    // The game mode is asked for only with an engine running; without one the record's own flag
    // and lists serve.
    if (engine::Engine::CurrentOrNull() != nullptr && GameModeController::IsHardcoreMode()) {
        WorldMapProgressSaveSlot& save = *GameState::Current().currentWorldmapSave;
        return {true, save.hardcoreModeAvailableVeks, save.hardcoreModeDeadVeks};
    }
    return {p.hardcoreMode, p.hardcoreModeAvailableVeks, p.hardcoreModeDeadVeks};
}

// A custom campaign's rescues count nothing.
bool CustomCampaign(const HeroUnlockProgress& p) {
    return p.customCampaign ||
           (engine::Engine::CurrentOrNull() != nullptr && GameState::Current().loadCustomCampaign);
}

bool VersusMode() {
    const GameMode m = GameModeController::GetGameMode();
    return m == GameMode::VekDown || m == GameMode::DeathMatch || m == GameMode::ExplosionRun ||
           m == GameMode::Race;
}
}  // namespace

bool HeroUnlockProgress::IsUnlocked(HeroType h) const {
    // A hero still waiting to be played counts as unlocked, which keeps UnlockHero from adding it
    // to the other list as well.
    return Contains(unlockedHeroes, h) || Contains(yetToBePlayedUnlockedHeroes, h);
}

void HeroUnlockProgress::UnlockHero(HeroType h, bool announce) {
    if (IsUnlocked(h)) return;
    (announce ? yetToBePlayedUnlockedHeroes : unlockedHeroes).push_back(h);
    Save();
}

HeroUnlockProgress& HeroUnlockController::Progress() {
    UnlockState& u = g_unlocks.get();
    return u.progress != nullptr ? *u.progress : u.memoryProfile;
}

void HeroUnlockController::SetProgress(HeroUnlockProgress* progress) {
    // Just the pointer is kept, so the record must live as long as it is set; null goes back to
    // the in-memory profile.
    g_unlocks->progress = progress;
}

bool HeroUnlockController::HasProgress() {
    return g_unlocks->progress != nullptr;
}

void HeroUnlockController::HeroSpawned(HeroType type) {
    if (!HasProgress()) return;
    HeroUnlockProgress& p = Progress();
    auto& pending = p.yetToBePlayedUnlockedHeroes;
    // The unlock cutscene comes with the cutscenes.
    pending.erase(std::remove(pending.begin(), pending.end(), type), pending.end());
    // A hero outside the schedule leaves the waiting list but does not join the unlocked ones.
    if (IsAvailableInCampaign(type) && !Contains(p.unlockedHeroes, type) &&
        !GameModeController::IsDeathMatchMode())
        p.unlockedHeroes.push_back(type);
    p.Save();
}

const std::map<int, HeroType>& HeroUnlockController::heroUnlockIntervals() {
    // Built on first use. The map sorts by count, and the searches below rely on that: the first
    // count above the current one is the next unlock.
    std::optional<std::map<int, HeroType>>& intervals = g_unlocks->intervals;
    if (!intervals)
        intervals = std::map<int, HeroType>{
            {0, H::Kordath},   {1, H::Velkis},     {3, H::Tarnuk},    {5, H::Hesparo},
            {8, H::Parrox},    {11, H::Ostrelo},   {15, H::Quennix},  {20, H::Gulvane},
            {25, H::Fildrak},  {31, H::Dallomir},  {37, H::Isskar},   {46, H::Zentaro},
            {56, H::Lothmar},  {65, H::Nyvette},   {75, H::Kaltran},  {87, H::Sarrowins},
            {99, H::Jeskan},   {115, H::Ulgarth},  {132, H::Mireth},  {145, H::Zephrin},
            {160, H::Daskove}, {175, H::Andrevo},  {193, H::Hurlane}, {222, H::Pellica},
            {249, H::Tarkavi}, {274, H::Sivane},   {300, H::Elvaro},  {326, H::Xandru},
            {350, H::Haldorn}, {374, H::Merrovin}, {400, H::Ivalde},  {420, H::Kestova},
            {440, H::Coravel}, {460, H::Gorrum},   {480, H::Shenvar}, {500, H::Ondrevo},
            {520, H::Ayrenne}, {540, H::Ruskar},   {560, H::Lusette}, {580, H::Quistel},
            {600, H::Harvock},
        };
    return *intervals;
}

void HeroUnlockController::ClearHeroUnlockIntervals() {
    // The old map is destroyed here, so a reference taken from heroUnlockIntervals() before this
    // call must not be used after it.
    g_unlocks->intervals.reset();
    heroUnlockIntervals();
}

bool HeroUnlockController::IsAvailableInCampaign(HeroType h) {
    for (const auto& [count, hero] : heroUnlockIntervals())
        if (hero == h) return true;
    return false;
}

bool HeroUnlockController::IsDeathMatchVek(HeroType h) {
    if (!VersusMode()) return false;
    const int v = static_cast<int>(h);
    if (v < 0 || v > 51) return false;
    for (H no :
         {H::Wendrik, H::Sarrowins, H::Pellica, H::Xandru, H::Merrovin, H::Quistel, H::Wystrel})
        if (h == no) return false;
    return true;
}

bool HeroUnlockController::IsQuillmar(HeroType h) {
    const int v = static_cast<int>(h);
    return v >= 24 && v <= 30;
}

std::vector<HeroType> HeroUnlockController::GetUnlockedHeroes(bool ignoreYetToBeSeenHeroes) {
    const HeroUnlockProgress& p = Progress();
    std::vector<HeroType> out;
    // Walks the hero values, so the result is in their order and not in the order of unlocking.
    for (int v = 0; v <= 51; ++v) {
        const auto h = static_cast<HeroType>(v);
        if (!p.IsUnlocked(h)) continue;
        if (VersusMode() && !IsDeathMatchVek(h)) continue;
        if (ignoreYetToBeSeenHeroes && Contains(p.yetToBePlayedUnlockedHeroes, h)) continue;
        out.push_back(h);
    }
    return out;
}

int HeroUnlockController::GetNumberOfRescuesToNextUnlock() {
    // With 12 freed, the first higher count is 15, which gives 3; from 600 on there is none, which
    // gives -1.
    const int c = Progress().freedVeks;
    for (const auto& [count, hero] : heroUnlockIntervals())
        if (count > c) return count - c;
    return -1;
}

int HeroUnlockController::GetNumberOfRescuesFromSinceUnlock() {
    const int c = Progress().freedVeks;
    int last = 0;
    bool above = false;
    for (const auto& [count, hero] : heroUnlockIntervals()) {
        if (count <= c)
            last = count;
        else
            above = true;
    }
    // With 12 freed, the last count reached is 11, which gives 1. Past the end of the schedule the
    // answer is 0, however many more are freed.
    return above ? c - last : 0;
}

HeroType HeroUnlockController::GetNextHeroToBeUnlocked() {
    const int c = Progress().freedVeks;
    for (const auto& [count, hero] : heroUnlockIntervals())
        if (count > c) return hero;
    return HeroType::None;
}

void HeroUnlockController::CheckFreedVeksUnlocks(bool announce) {
    HeroUnlockProgress& p = Progress();
    // Goes through the whole schedule, so a jump in the count misses nobody: from 2 to 5 freed,
    // both Tarnuk (3) and Hesparo (5) unlock, and the later one is left as the next hero.
    for (const auto& [count, hero] : heroUnlockIntervals())
        if (p.freedVeks >= count && !p.IsUnlocked(hero)) {
            p.UnlockHero(hero, announce);
            Slots().nextHeroType = hero;
        }
}

std::vector<HeroType> HeroUnlockController::HardcoreCandidates() {
    HeroUnlockProgress& p = Progress();
    const HardcorePool pool = Pool(p);
    std::vector<HeroType> out;
    // Heroes still waiting to be played are not drawn from, nor is one already in the pool, alive
    // or dead.
    for (HeroType h : p.unlockedHeroes)
        if (!Contains(pool.available, h) && !Contains(pool.dead, h)) out.push_back(h);
    return out;
}

bool HeroUnlockController::AreAnyMoreVeksAvailableToBeSavedInHardcoreMode() {
    return !HardcoreCandidates().empty();
}

void HeroUnlockController::FreeVek() {
    HeroUnlockProgress& p = Progress();
    if (HardcorePool pool = Pool(p); pool.on) {
        const std::vector<HeroType> candidates = HardcoreCandidates();
        // With nobody left to free, the record stays as it was, and the draw below never indexes
        // an empty list.
        if (candidates.empty()) return;
        const HeroType freed = candidates[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(candidates.size())))];
        // The freed hero is the only one waiting to be played: the next hero.
        // A hero the schedule unlocked comes back at the next check.
        p.yetToBePlayedUnlockedHeroes = {freed};
        pool.available.push_back(freed);
        p.Save();
        return;
    }
    // Roguelike runs add their heroes to the run; they come with the roguelike.
    if (CustomCampaign(p)) return;
    // This only counts; the unlock itself needs CheckFreedVeksUnlocks afterwards, as BeginRescue
    // calls it.
    ++p.freedVeks;
    p.Save();
}

void HeroUnlockController::Initialize() {
    HeroUnlockProgress& p = Progress();
    // Runs from the back because erase returns the element after the removed one, and the next
    // step down then lands on the one before it, so none is skipped.
    for (auto it = p.unlockedHeroes.end(); it != p.unlockedHeroes.begin();) {
        --it;
        if (!IsAvailableInCampaign(*it)) it = p.unlockedHeroes.erase(it);
    }
    // The check below overwrites the next hero with whatever it unlocks, so the earlier choice is
    // put back afterwards, with Random turned into None.
    const HeroType remembered = Slots().nextHeroType;
    CheckFreedVeksUnlocks(false);
    Slots().nextHeroType = remembered == HeroType::Random ? HeroType::None : remembered;
}

void HeroUnlockController::MakeSureTheresEnoughUnlockedVeksForAllTheJoinedPlayers() {
    const int n = HeroController::GetPlayersPlayingCount();
    int i = 0;
    for (const auto& [count, hero] : heroUnlockIntervals()) {
        // Stops at the entry whose index is the player count. For two players that is count 3, so
        // the freed count is raised to 2, which unlocks Kordath (0) and Velkis (1), one hero each.
        // A higher count is never lowered, and with more players than entries nothing happens.
        if (i++ != n) continue;
        HeroUnlockProgress& p = Progress();
        if (p.freedVeks < count - 1) {
            p.freedVeks = count - 1;
            CheckFreedVeksUnlocks(false);
        }
        return;
    }
}

void HeroUnlockController::UnlockAllVeks() {
    // Far above the schedule's last count of 600, so the check unlocks every hero in it.
    Progress().freedVeks = 99999;
    CheckFreedVeksUnlocks(false);
}

void HeroUnlockController::UnlockEverythingButHaldorn() {
    // The check only adds heroes, so without clearing first, those unlocked earlier beyond the new
    // count would stay.
    ClearUnlocks();
    // 399 rescues: every hero up to the count 374, Haldorn (350) among them;
    // Ivalde (400) and the later heroes stay locked.
    Progress().freedVeks = 399;
    CheckFreedVeksUnlocks(false);
    Progress().Save();
}

void HeroUnlockController::ClearUnlocks() {
    HeroUnlockProgress& p = Progress();
    // The count goes with the lists, or the next check would unlock the same heroes again. At 0
    // that check still brings back Kordath, whose count is 0.
    p.freedVeks = 0;
    p.unlockedHeroes.clear();
    p.yetToBePlayedUnlockedHeroes.clear();
    p.Save();
}
