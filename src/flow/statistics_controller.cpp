/*
 * Collects the running level's statistics, tracks the music intensity and holds the deathmatch
 * kill lists. The numbers live in a record per engine rather than in the component, whose Update
 * feeds the clock, so they last past that object. Events add to the live stats until the finished
 * flag is set, by NotifyLevelFinished or by stats received from the host; Awake and a fresh start
 * clear it. CacheStats moves the live stats into the cached ones, and the end of the level joins
 * the two again.
 */
#include "flow/statistics_controller.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "flow/game_mode_controller.hpp"
#include "net/rpc_security.hpp"
#include "players/hero_controller.hpp"

KAVOX_REGISTER(StatisticsController) {
    AllowedRPC(t, "ReceiveStatsFromMaster", &StatisticsController::ReceiveStatsFromMaster,
               RpcRule::HostOnly);
}

namespace {
struct StatsState {
    engine::Ref<StatisticsController> instance;
    LevelStats stats;
    // Saved at a super checkpoint, through a restart from it.
    std::optional<LevelStats> cached;
    bool finished = false;
    std::array<std::vector<DeathObject>, 4> deathmatchKills;
    bool anyDeathmatchKills = false;
    int timeRank = 0;
    float timePercentile = -1.0f;
};
engine::EngineLocal<StatsState> g_stats;
}  // namespace

StatisticsController* StatisticsController::Instance() {
    auto& slot = g_stats->instance;
    // Searched for only while the slot is empty. The search may find none, so callers test for
    // null.
    if (!slot) slot = engine::Engine::Current().FindObjectOfType<StatisticsController>();
    return slot.get();
}

float StatisticsController::GetMusicIntensity() {
    StatisticsController* s = Instance();
    return s ? s->musicIntensity : 0.0f;
}

void StatisticsController::AddMusicIntensity(float intensity) {
    if (StatisticsController* s = Instance()) {
        s->musicIntensity += intensity;
        // Each addition restarts the full grace time, so Update holds the intensity while
        // additions keep coming within it.
        s->graceLeft = kKillStreakGrace;
    }
}

void StatisticsController::Awake() {
    g_stats->instance = this;
    // Only the flag is cleared here; the counted numbers carry over until
    // StartAfreshKeepingCachedStats resets them.
    g_stats->finished = false;
}

bool StatisticsController::LevelTimeRunning() {
    // The finished flag and the level result each stop the clock on their own.
    return !g_stats->finished && HeroController::isCountdownFinished() &&
           !GameModeController::IsLevelFinished();
}

void StatisticsController::Update() {
    const float dt = engine::Time::deltaTime();
    if (LevelTimeRunning()) g_stats->stats.elapsedTime += dt;
    if (graceLeft > 0.0f) {
        graceLeft -= dt;
        return;
    }
    // Falls by a steady and a proportional part, so high values drop faster: 2.0 with a dt of 0.1
    // becomes 1.9 * 0.934, about 1.77. The lower bound stops it at zero.
    musicIntensity = std::max(0.0f, (musicIntensity - dt) * (1.0f - 0.66f * dt));
}

LevelStats& StatisticsController::Stats() {
    return g_stats->stats;
}

// Drops the cached share as well, so a later finish has nothing to merge.
void StatisticsController::ClearCachedStats() {
    g_stats->cached.reset();
    StartAfreshKeepingCachedStats();
}

void StatisticsController::StartAfreshKeepingCachedStats() {
    g_stats->stats = LevelStats{};
    g_stats->finished = false;
    g_stats->timeRank = 0;
    g_stats->timePercentile = -1.0f;
}

int StatisticsController::timeRank() {
    return g_stats->timeRank;
}

float StatisticsController::timePercentile() {
    return g_stats->timePercentile;
}

void StatisticsController::SetTimeLeaderboard(int rank, float percentile) {
    g_stats->timeRank = rank;
    g_stats->timePercentile = percentile;
}

void StatisticsController::CacheStats() {
    StatsState& s = *g_stats;
    // A second save adds to the first: 40 seconds cached and 25 live make 65. The live stats must
    // then start at zero, or the merge at the end would count them twice.
    if (s.cached)
        s.cached->Add(s.stats);
    else
        s.cached = s.stats;
    s.stats = LevelStats{};
}

const LevelStats* StatisticsController::CachedStats() {
    return g_stats->cached ? &*g_stats->cached : nullptr;
}

void StatisticsController::NotifyCaptureCheckPoint() {
    if (!g_stats->finished) g_stats->stats.totalVektality += 3.0f;
}

void StatisticsController::NotifyDeath(const DeathObject& death) {
    LevelStats& s = g_stats->stats;
    if (g_stats->finished) return;
    // A unit already listed counts once. A key of 0 is not compared, so such deaths are each
    // recorded.
    if (death.unitKey != 0 &&
        std::any_of(s.deathList.begin(), s.deathList.end(),
                    [&](const DeathObject& d) { return d.unitKey == death.unitKey; }))
        return;
    if (s.deathList.size() >= LevelStats::kMaxDeaths) return;
    s.deathList.push_back(death);
    if (!death.IsHero()) {
        ++s.mooksKilled;
        if (death.deathType == DeathType::Knife) ++s.mooksKnifed;
    }
}

void StatisticsController::AddRescue() {
    if (!g_stats->finished) ++g_stats->stats.rescues;
}

void StatisticsController::AddDestruction(int blocks) {
    if (!g_stats->finished) g_stats->stats.destruction += blocks;
}

void StatisticsController::CalculateTotalTime() {
    // The time runs on in Update; the total is what it has reached.
}

void StatisticsController::NotifyLevelFinished(LevelResult) {
    StatsState& s = *g_stats;
    if (s.finished) return;
    s.finished = true;
    // What was saved at a super checkpoint joins the end of the level.
    if (s.cached) {
        // Starts from the cached copy, so its deaths stay ahead of the later ones in the list. The
        // reset afterwards keeps it from being added again.
        LevelStats merged = *s.cached;
        merged.Add(s.stats);
        s.stats = std::move(merged);
        s.cached.reset();
    }
}

float StatisticsController::GetTime() {
    return g_stats->stats.elapsedTime;
}

std::string StatisticsController::GetTimeString(float seconds) {
    // Whole minutes (at least two digits), whole seconds, then the whole
    // hundredths of what is left: 83.5 seconds read "01:23.50".
    const float t = std::max(0.0f, seconds);
    // Minutes are not split into hours: 3725 seconds read "62:05.00".
    const int minutes = static_cast<int>(t / 60.0f);
    const int whole = static_cast<int>(t - 60.0f * static_cast<float>(minutes));
    const int hundredths = static_cast<int>(
        (t - 60.0f * static_cast<float>(minutes) - static_cast<float>(whole)) * 100.0f);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d.%02d", minutes, whole, hundredths);
    return text;
}

int StatisticsController::GetDeathsCount() {
    return static_cast<int>(g_stats->stats.deathList.size());
}

// The pointer leads into the live list and holds only until that list next changes.
const DeathObject* StatisticsController::GetDeathObject(int index) {
    const auto& list = g_stats->stats.deathList;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

void StatisticsController::AddDeathmatchDeathObject(int slot, const DeathObject& death) {
    if (slot < 0 || slot >= 4) return;
    auto& list = g_stats->deathmatchKills[static_cast<std::size_t>(slot)];
    if (list.size() >= LevelStats::kMaxDeaths) return;
    list.push_back(death);
    g_stats->anyDeathmatchKills = true;
}

const std::vector<DeathObject>* StatisticsController::GetDeathmatchKillObjects(int slot) {
    if (slot < 0 || slot >= 4) return nullptr;
    return &g_stats->deathmatchKills[static_cast<std::size_t>(slot)];
}

bool StatisticsController::AnyDeathmatchKillLists() {
    return g_stats->anyDeathmatchKills;
}

void StatisticsController::ClearDeathmatchDeathObjects() {
    g_stats->deathmatchKills = {};
    g_stats->anyDeathmatchKills = false;
}

int StatisticsController::DeathmatchScore(int slot) {
    const auto* list = GetDeathmatchKillObjects(slot);
    if (!list) return 0;
    int score = 0;
    // A suicide costs a point: three kills and one suicide score 2, and suicides alone go below
    // zero.
    for (const DeathObject& d : *list)
        score += d.deathType == DeathType::SuicideDeathmatch ? -1 : 1;
    return score;
}

std::vector<std::uint8_t> StatisticsController::SerializeStats() {
    return g_stats->stats.Serialize();
}

void StatisticsController::DeserializeStats(const std::vector<std::uint8_t>& bytes) {
    if (auto received = LevelStats::Deserialize(bytes)) {
        g_stats->stats = std::move(*received);
        // With the level marked finished, later deaths, rescues and destruction on this peer leave
        // the host's numbers alone, and NotifyLevelFinished does not merge the cached stats into
        // them.
        g_stats->finished = true;
    } else {
        engine::Console::LogWarning("The host's level statistics could not be read; kept ours.");
    }
}

void StatisticsController::ReceiveStatsFromMaster(std::vector<std::uint8_t> stats) {
    DeserializeStats(stats);
}
