#pragma once
// What a level counts: enemies killed, prisoners rescued, heroes lost, blocks
// destroyed, the level time and the list of everything that died, kept per
// engine from the level's start until the next level begins (the level-over
// and score screens read them after the level's own objects are gone). When a
// level ends the host's counters and time replace every other peer's, so all
// screens show the same figures; the death list agrees because every entry
// comes through one call sent to every peer. A peer that joins a running level
// takes the host's level time so far from the host's state.
//
// The component in the level scene runs the Vektality meter, the game's style
// score: kills, rescues, captured checkpoints and destruction raise it, and
// after a short grace without such events it drains, faster at higher levels
// and the longer the lull lasts. Its level (0 to 5) is read by the level
// triggers. Each peer keeps its own meter. A separate music intensity rises
// with kills and falls once the grace has run out.
//
// A won level's record is filed in the campaign's score table, from which the
// campaign's total time and Vektality are summed.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "heroes/hero_type.hpp"
#include "net/ids.hpp"
#include "net/singleton_net_obj.hpp"
#include "rules/level_stats.hpp"

enum class LevelResult : int;
enum class MookType : int;
class Unit;
class Block;

class StatisticsController : public SingletonNetObj<StatisticsController> {
    KAVOX_COMPONENT(StatisticsController, SingletonNetObj<StatisticsController>)

  public:
    StatisticsController() = default;

    // The widths of the meter's five bars; the level thresholds are their
    // running sums (12, 37, 87, 162, 362).
    static constexpr float vektalityFirstBarValue = 12.0f;
    static constexpr float vektalitySecondBarValue = 25.0f;
    static constexpr float vektalityThirdBarValue = 50.0f;
    static constexpr float vektalityFourthBarValue = 75.0f;
    static constexpr float vektalityFifthBarValue = 200.0f;
    // Seconds of grace at a level's start.
    static constexpr float kStartGrace = 6.0f;

    float vektalitometerValue = 0.0f;
    float musicIntensity = 0.0f;
    // Seconds left before the meter drains; below 0 while it drains.
    float vektalityGrace = kStartGrace;
    float lastKillTime = 0.0f;
    float pauseTime = -1.0f;

    static StatisticsController* Instance();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The state a joining peer asks for: the level time so far, then the base
    // object's state.
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

    // The level time a joiner took from the host's state: the host's time, the
    // network time the host sent it at, and this peer's game time when the
    // host's level time was `seconds` (`count` goes up with each one taken; 0:
    // none yet).
    struct TakenLevelTime {
        float seconds = 0.0f;
        double stamp = 0.0;
        double at = 0.0;
        int count = 0;
    };
    static TakenLevelTime LevelTimeTaken();
    // Off the host, moves the level timer with this peer's estimate of the
    // host's clock (`running`: the timer ran this frame).
    static void FollowHostClock(bool running);
    // Whether this peer (not the host, in network play) has an estimate of
    // the host's clock.
    static bool HostClockEstimated();
    // Time this peer's clock kept that its frames did not step (a long frame
    // in network play): the level timer counts it, when it runs.
    static void KeepLostTime(float seconds);
    // Whether the level's first frame (the one its timer began on) is the
    // frame that ran last.
    static bool BeganThisFrame();
    static bool TimerRuns();
    // Whether the level timer already reads the end of this frame, and does
    // not step on it (the first frame of a level that began at the host's
    // zero).
    static bool StandsAtFramesEnd();

    // ---- the meter ----
    static float GetVektalometerValue();
    static int GetVektalityLevel();
    static float GetMusicIntensity();
    // The meter level of a meter value: 12 or less is 0, ..., above 362 is 5.
    static int VektalityLevelOf(float value);
    // Whether the campaign shows its Vektality scoreboard (the meter carries on
    // from level to level then).
    static bool ShowVektalityScore();
    // The music's share of a kill: raises the intensity and holds the decay for
    // at least the kill's grace.
    static void AddMusicIntensity(float intensity);

    // ---- counting, by the parts where things happen (each peer its own) ----
    static void RegisterMook(Unit* mook);
    static void NotifyLevelLoaded();
    static void RegisterRescueVek();
    static void NotifyMookDeath(Unit* mook);
    static void NotifyTankDeath(Unit* tank);
    static void NotifyTruckDeath(Unit* tank);
    static void NotifyKnifedMook(Unit* mook);
    static void NotifyMookHeardSound(Unit* mook);
    static void NotifyMookSeenVek(Unit* mook);
    static void NotifyMookTryShootAtBVek(Unit* mook);
    static void NotifyRescue();
    static void NotifyCaptureCheckPoint();
    static void NotifyBlockDestroyed(Block* block);
    static void AddVektality(int extra);
    static void AddVektalityGrace(float grace);

    // ---- the death list ----
    // How a unit died, sent to every peer: an enemy's unless its death type is
    // Unassigned or None, a hero's unless it is None.
    static void NotifyMookDeathType(Unit* unit, DeathType deathType);
    static void NotifyDeathType(const NID& nid, MookType mookType, DeathType deathType, float xI,
                                float yI);
    // Remote calls from any peer: one entry per unit.
    static void AddToDeathListRPC(NID nid, DeathType deathType, MookType mookType, float xI,
                                  float yI);
    static void AddToDeathListRPC(NID nid, DeathType deathType, HeroType heroType, float xI,
                                  float yI);
    // Enters a death into this peer's list, once per unit key (a key of 0 is
    // never a duplicate).
    static void AddToDeathList(const DeathObject& death);
    // Versus kills: per killing slot, the deaths credited to it.
    static void AddDeathmatchDeathObject(int slot, const DeathObject& death);
    // A deathmatch death seen where the hero died. The dead hero's owner
    // enters it in `scorerSlot`'s list and sends it to every other peer; any
    // other peer leaves it to the owner's word, so every peer scores the same
    // kills. True when this peer entered it.
    static bool ReportDeathmatchDeath(int victimSlot, int scorerSlot, const DeathObject& death);
    // Remote call from the owner of slot `victimSlot` only (checked in the
    // call); a death already entered is not entered twice.
    static void DeathmatchDeathRPC(int victimSlot, int scorerSlot, std::uint64_t unitKey,
                                   DeathType deathType, HeroType heroType, float xI, float yI);
    static const std::vector<DeathObject>* GetDeathmatchKillObjects(int slot);
    static bool AnyDeathmatchKillLists();
    static void ClearDeathmatchDeathObjects();
    // Its kills less its suicides.
    static int DeathmatchScore(int slot);

    // ---- queries ----
    // The level's record: the one being played, else the level just won.
    static LevelStats& Stats();
    static float GetTime();
    // "mm:ss.cc" (whole minutes with at least two digits, seconds, hundredths).
    static std::string GetTimeString(float seconds);
    // The deaths of the level's record (0 and none without one; a query makes
    // no record).
    static int GetDeathsCount();
    static const DeathObject* GetDeathObject(int index);
    // A record's score: ten times the smallest whole number not below ten
    // times its meter value (12.34 scores 1240).
    static std::int64_t CalculateVektality(const LevelStats& stats);
    // The won levels of the campaign, in the order their numbers were filed.
    static const std::vector<std::pair<int, std::shared_ptr<LevelStats>>>& GetCampaignStats();
    static float GetCampaignTotalTime();
    static std::int64_t GetCampaignTotalVektality();
    static int levelAttempts();

    // ---- the level's flow ----
    // A new level: a fresh record, and the figures saved at a super checkpoint
    // dropped.
    static void ClearCachedStats();
    // A restart from a super checkpoint: a fresh record, the saved figures kept.
    static void StartAfreshKeepingCachedStats();
    // A super checkpoint was taken: the figures so far are saved (added to any
    // saved before) and counting starts afresh; the level's win adds them back.
    static void CacheStats();
    static const LevelStats* CachedStats();
    // The record Stats() would give, without making one when there is none.
    static const LevelStats* PeekStats();
    static void NotifyLevelFinished(LevelResult result);
    // The host sends its level time to everyone.
    static void CalculateTotalTime();
    static void SetTotalTime(float totatTime);
    // A campaign starts anew: its score table goes.
    static void ResetScore();
    static void NotifyPause(bool paused);
    static bool LevelTimeRunning();

    // The leaderboard's answer for the level just played: the time rank (0
    // while none came) and the share of players it was faster than (-1 while
    // none came). This build has no leaderboard client; the results screen
    // shows a rank only once one answers.
    static int timeRank();
    static float timePercentile();
    static void SetTimeLeaderboard(int rank, float percentile);

    // The counters the host sends when a level ends: ten records, 50 bytes.
    static std::vector<std::uint8_t> SerializeStats();
    static void DeserializeStats(const std::vector<std::uint8_t>& bytes);
    // Remote call from the host only, when a level ends: its counters.
    static void ReceiveStatsFromMaster(std::vector<std::uint8_t> stats);

  private:
    static bool Counting();
    void StepMeter(float dt);
    // Moves the level timer onto the host's zero told late (see the source).
    static void TakeLateHostsZero();
};
