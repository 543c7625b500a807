#pragma once
// What a level counts: enemies killed, prisoners rescued, heroes lost, blocks
// destroyed and the level time, kept per engine from the level's start until
// the next level begins (the level-over and score screens read them after the
// level's own objects are gone). When a level ends the host's counters replace
// every other peer's, so all screens show the same figures.
//
// The component in the level scene also runs the music's intensity: kills
// raise it (1 an enemy soldier, 3 a truck, 4 a tank, plus any brutality bonus)
// and, once the kill streak's grace has run out, it falls by the frame time and
// by a further factor (1 - 0.66 × frame time) each frame. Without the component
// the intensity reads 0.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "flow/level_stats.hpp"

enum class LevelResult : int;

class StatisticsController : public engine::Behaviour {
    KAVOX_COMPONENT(StatisticsController, engine::Behaviour)

  public:
    StatisticsController() = default;
    // Seconds after a kill before the intensity starts to fall.
    static constexpr float kKillStreakGrace = 2.0f;

    static StatisticsController* Instance();
    static float GetMusicIntensity();
    // A kill worth `intensity` (1 for an enemy soldier).
    static void AddMusicIntensity(float intensity);

    float musicIntensity = 0.0f;
    float graceLeft = 0.0f;

    void Awake() override;
    void Update() override;

    // ---- the level's counters ----
    static LevelStats& Stats();
    // A new level: every counter back to 0, and the figures saved at a super
    // checkpoint dropped.
    static void ClearCachedStats();
    // A restart from a super checkpoint: a fresh record, the saved figures kept.
    static void StartAfreshKeepingCachedStats();
    // A super checkpoint was taken: the figures so far are saved (added to any
    // saved before) and counting starts afresh; the level's end adds them back.
    static void CacheStats();
    // The figures saved at a super checkpoint, or null.
    static const LevelStats* CachedStats();
    // A checkpoint was captured: it counts 3 towards the level's Vektality.
    static void NotifyCaptureCheckPoint();
    // An enemy (mookType >= 0) or a hero (heroType >= 0) died; each unit counts
    // once, by its network id.
    static void NotifyDeath(const DeathObject& death);
    static void AddRescue();
    static void AddDestruction(int blocks = 1);
    static void CalculateTotalTime();
    static void NotifyLevelFinished(LevelResult result);
    static bool LevelTimeRunning();

    static float GetTime();
    // "m:ss.cc" (minutes, seconds and hundredths).
    static std::string GetTimeString(float seconds);
    static int GetDeathsCount();
    static const DeathObject* GetDeathObject(int index);
    // A deathmatch slot's kill list: the kills of its hero and its suicides.
    static void AddDeathmatchDeathObject(int slot, const DeathObject& death);
    static const std::vector<DeathObject>* GetDeathmatchKillObjects(int slot);
    static bool AnyDeathmatchKillLists();
    static void ClearDeathmatchDeathObjects();
    // Its kills less its suicides.
    static int DeathmatchScore(int slot);

    // The leaderboard's answer for the level just played: the time rank (0
    // while none came) and the share of players it was faster than (-1 while
    // none came). This build has no leaderboard client; the results screen
    // shows a rank only once one answers.
    static int timeRank();
    static float timePercentile();
    static void SetTimeLeaderboard(int rank, float percentile);

    static std::vector<std::uint8_t> SerializeStats();
    static void DeserializeStats(const std::vector<std::uint8_t>& bytes);
    // Remote call from the host only, when a level ends: its counters.
    static void ReceiveStatsFromMaster(std::vector<std::uint8_t> stats);
};
