#include "rules/statistics_controller.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "ai/decision_time.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/mook_type.hpp"
#include "feedback/level_flow_feedback.hpp"
#include "feedback/level_view_feedback.hpp"
#include "map/campaign.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/level_zero.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "net/wire_error.hpp"
#include "players/hero_controller.hpp"
#include "rules/campaign_tally.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"
#include "units/cutscene_state.hpp"

namespace {
// A soldier's owner says it died unaware (the other peers count it then).
void KilledUnawareRPC(NID nid);
}  // namespace

KAVOX_REGISTER(StatisticsController) {
    AllowedRPC(t, "ReceiveStatsFromMaster", &StatisticsController::ReceiveStatsFromMaster,
               RpcRule::HostOnly);
    AllowedRPC(t, "SetTotalTime", &StatisticsController::SetTotalTime, RpcRule::HostOnly);
    // Every peer reports the deaths it sees; each unit is entered once and a
    // record keeps at most so many, so a peer cannot grow the list unbounded.
    AllowedRPC(t, "AddToDeathListRPC",
               static_cast<void (*)(NID, DeathType, MookType, float, float)>(
                   &StatisticsController::AddToDeathListRPC),
               RpcRule::Anyone);
    AllowedRPC(t, "AddToDeathListRPC",
               static_cast<void (*)(NID, DeathType, HeroType, float, float)>(
                   &StatisticsController::AddToDeathListRPC),
               RpcRule::Anyone);
    // The dead hero's owner, checked in the call.
    AllowedRPC(t, "DeathmatchDeathRPC", &StatisticsController::DeathmatchDeathRPC, RpcRule::Anyone);
    // The dead soldier's owner, whose brain knew whether it was alerted
    // (checked in the call).
    AllowedRPC(t, "KilledUnawareRPC", &KilledUnawareRPC, RpcRule::Anyone);
}

namespace {

struct StatsState {
    engine::Ref<StatisticsController> instance;
    // The level being played (null once it is won) and the level just won.
    std::shared_ptr<LevelStats> current = std::make_shared<LevelStats>();
    std::shared_ptr<LevelStats> last;
    // Saved at a super checkpoint, through a restart from it.
    std::shared_ptr<LevelStats> cached;
    std::vector<std::pair<int, std::shared_ptr<LevelStats>>> campaignScore;
    std::int32_t levelAttempts = 0;
    // The timer already stands where the host's does at the end of this
    // frame, so this frame's step adds nothing: set on the first frame of a
    // level that began at the host's zero, which starts there.
    bool standsAtFramesEnd = false;
    // The last frame whose step counted the level's time, and the frame on
    // which this peer took the host's time before that frame's step (none:
    // its step has come since, or the time was not taken so).
    std::uint64_t steppedOn = 0;
    std::optional<std::uint64_t> takenBeforeStepOn;
    // This peer joined a level whose end the host had reached: the timer
    // stands at the time the host's stopped at.
    bool hostsLevelEnded = false;
    int totalMooks = 0;
    int vektalityLevel = 0;
    std::array<std::vector<DeathObject>, 4> deathmatchKills;
    bool anyDeathmatchKills = false;
    int timeRank = 0;
    float timePercentile = -1.0f;
    float vektalityPercentile = -1.0f;
    StatisticsController::TakenLevelTime taken;
    // How far ahead of this peer's clock the host's ran by this peer's estimate
    // when the level timer last moved, and which host that was (none yet: the
    // timer has not run on any estimate).
    float hostClockAhead = 0.0f;
    PID hostOfEstimate = PID::NoID();
    // Whether this level's timer has started (its first frame, or a time taken
    // from the host): time kept before is the level's loading.
    bool timerStarted = false;
    // The frame this level's controller started on (its first frame).
    std::optional<std::uint64_t> startedOn;
    // The host's level time was taken before this peer had any estimate of
    // the host's clock, at this peer's network time `takenAtClock`: the way
    // the state took is added once the first estimate tells it.
    bool takenBeforeEstimate = false;
    float takenAtClock = 0.0f;
    // The soldiers counted as killed unaware in the record `unawareOf` (each
    // once, whether the owner's word or this peer's own count came first).
    std::shared_ptr<LevelStats> unawareOf;
    std::vector<std::uint32_t> unawareKeys;
    // In network play the owner's word that a soldier died unaware counts on
    // every peer, the owner's too, the decision delay after the owner gave it,
    // in the record it was given in: a copy that counted it as the word came
    // counted it some frames after the owner.
    struct HeldUnaware {
        NID nid;
        std::shared_ptr<LevelStats> of;
        decision_time::Pending due;
    };
    std::vector<HeldUnaware> heldUnaware;
    // The soldiers counted as killed in the record `killedOf`, and of those
    // the ones the host's tally counted that this peer took at its join in
    // `countedOf`: a copy of one that dies here after the join (a hit decided
    // before it, a corpse's last hit) is not counted again.
    std::shared_ptr<LevelStats> killedOf, countedOf;
    std::vector<std::uint32_t> killedKeys, countedByHost;
};
engine::EngineLocal<StatsState> g_stats;

StatsState& S() {
    return *g_stats;
}

LevelStats* Current() {
    return S().current.get();
}

// Per second, by meter level.
constexpr float kDrain[6] = {3.0f, 6.25f, 12.5f, 18.75f, 50.0f, 50.0f};

bool TimeScoreboard() {
    const auto& campaign = LevelSelectionController::Current().currentCampaign;
    return campaign && campaign->header && campaign->header->hasTimeScoreBoard;
}

bool IsAlerted(Unit* unit) {
    const PolymorphicAI* brain = unit ? unit->enemyAI.get() : nullptr;
    return brain != nullptr && brain->IsAlerted();
}

// Counts the soldier under `nid` as killed unaware in the record `of` (the
// level's, unless given), once.
void CountKilledUnaware(const NID& nid, std::shared_ptr<LevelStats> of = nullptr) {
    StatsState& s = S();
    if (!of) of = s.current;
    LevelStats* c = of.get();
    if (c == nullptr) return;
    if (s.unawareOf != of) {
        s.unawareOf = of;
        s.unawareKeys.clear();
    }
    const std::uint32_t key = nid.GameObjectID();
    if (key != 0 &&
        std::find(s.unawareKeys.begin(), s.unawareKeys.end(), key) != s.unawareKeys.end())
        return;
    if (key != 0) s.unawareKeys.push_back(key);
    ++c->mooksKilledUnawares;
}

// The keys of `keys` if they belong to the level's record, none otherwise.
std::vector<std::uint32_t>& KeysOf(std::shared_ptr<LevelStats>& of,
                                   std::vector<std::uint32_t>& keys) {
    if (of != S().current) {
        of = S().current;
        keys.clear();
    }
    return keys;
}

// Counts the soldier under `nid` as killed in the level's record, unless the
// host's tally this peer took at its join counted him already.
void CountKilled(const NID& nid) {
    LevelStats* c = Current();
    if (c == nullptr) return;
    StatsState& s = S();
    const std::uint32_t key = nid.GameObjectID();
    std::vector<std::uint32_t>& counted = KeysOf(s.countedOf, s.countedByHost);
    if (auto it = std::find(counted.begin(), counted.end(), key); key != 0 && it != counted.end()) {
        counted.erase(it);
        return;
    }
    std::vector<std::uint32_t>& keys = KeysOf(s.killedOf, s.killedKeys);
    if (key != 0 && keys.size() < LevelStats::kMaxDeaths &&
        std::find(keys.begin(), keys.end(), key) == keys.end())
        keys.push_back(key);
    ++c->mooksKilled;
}

// The most words of soldiers killed unaware that wait for their moment: a
// level's deaths, as the record keeps them.
constexpr std::size_t kMostHeldUnaware = LevelStats::kMaxDeaths;

// Holds the owner's word that the soldier under `nid` died unaware until its
// moment: the call being run carries it (`fromCall`), or this peer, its owner,
// gives it now.
void HoldKilledUnaware(const NID& nid, bool fromCall) {
    StatsState& s = S();
    if (s.heldUnaware.size() >= kMostHeldUnaware) {
        // The oldest counts at once.
        CountKilledUnaware(s.heldUnaware.front().nid, s.heldUnaware.front().of);
        s.heldUnaware.erase(s.heldUnaware.begin());
    }
    StatsState::HeldUnaware held{nid, s.current, {}};
    if (fromCall)
        held.due.DecideFromCall();
    else
        held.due.DecideNow();
    s.heldUnaware.push_back(std::move(held));
}

// Counts the held words whose moment has come, in the order they were given.
void CountDueKilledUnaware() {
    std::vector<StatsState::HeldUnaware>& held = S().heldUnaware;
    while (!held.empty() && held.front().due.Due()) {
        const StatsState::HeldUnaware h = held.front();
        held.erase(held.begin());
        CountKilledUnaware(h.nid, h.of);
    }
}

void KilledUnawareRPC(NID nid) {
    if (Current() == nullptr || GameModeController::IsLevelFinished()) return;
    const PID from = RPCController::LastSender();
    if (from.present() && !(from == PID::MyID())) {
        // The soldier's owner; a soldier no longer here, the host's word.
        const engine::Object* unit = Registry::GetObject(nid);
        const bool owner =
            unit != nullptr
                ? Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, from, unit)
                : Networking::RPCSecurity::SenderPasses(RpcRule::HostOnly, from, nullptr);
        if (!owner) {
            Networking::RPCSecurity::LogRefusal(from, "a soldier killed unaware",
                                                "the sender does not own the soldier.");
            return;
        }
    }
    HoldKilledUnaware(nid, true);
}

}  // namespace

StatisticsController* StatisticsController::Instance() {
    auto& slot = S().instance;
    if (!slot) slot = engine::Engine::Current().FindObjectOfType<StatisticsController>();
    return slot.get();
}

void StatisticsController::Awake() {
    S().instance = this;
    S().taken = {};
    S().hostOfEstimate = PID::NoID();
    S().timerStarted = false;
    S().startedOn.reset();
    S().takenBeforeEstimate = false;
    S().hostsLevelEnded = false;
}

void StatisticsController::OnDestroy() {
    if (S().instance.get() == this) S().instance = nullptr;
    SingletonNetObj<StatisticsController>::OnDestroy();
}

namespace {
// What the join sync carries of the host's tally besides its time: the counts
// and how many deaths its list holds, each death following as a record of its
// own.
struct TallyState {
    std::int32_t destruction = 0, mooksKilled = 0, rescues = 0, mooksHeardSound = 0,
                 mooksHalfAlerted = 0, mooksFullyAlerted = 0, mooksKnifed = 0,
                 mooksKilledUnawares = 0, deaths = 0;
    template <class F>
    void Fields(F& f) {
        f("destruction", destruction);
        f("mooksKilled", mooksKilled);
        f("rescues", rescues);
        f("mooksHeardSound", mooksHeardSound);
        f("mooksHalfAlerted", mooksHalfAlerted);
        f("mooksFullyAlerted", mooksFullyAlerted);
        f("mooksKnifed", mooksKnifed);
        f("mooksKilledUnawares", mooksKilledUnawares);
        f("deaths", deaths);
    }
};

// The soldiers the host's tally counts as killed, and as killed unaware.
struct TallyKeysState {
    std::vector<std::int32_t> killed, unaware;
    template <class F>
    void Fields(F& f) {
        f("killedKeys", killed);
        f("unawareKeys", unaware);
    }
};

// Whether the host's level has reached its end (won or lost), its timer
// standing at the time packed.
struct LevelEndState {
    bool ended = false;
    template <class F>
    void Fields(F& f) {
        f("levelEnded", ended);
    }
};

std::vector<std::int32_t> WireKeys(const std::vector<std::uint32_t>& keys) {
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; i < keys.size() && i < LevelStats::kMaxDeaths; ++i)
        out.push_back(static_cast<std::int32_t>(keys[i]));
    return out;
}

std::vector<std::uint32_t> TakenKeys(const std::vector<std::int32_t>& keys) {
    if (keys.size() > LevelStats::kMaxDeaths)
        throw WireError("the level tally names more soldiers than a list keeps");
    std::vector<std::uint32_t> out;
    for (std::int32_t k : keys) {
        const auto key = static_cast<std::uint32_t>(k);
        if (key != 0 && std::find(out.begin(), out.end(), key) == out.end()) out.push_back(key);
    }
    return out;
}

struct DeathState {
    DeathObject d;
    template <class F>
    void Fields(F& f) {
        f("unitKey", d.unitKey);
        f("deathType", d.deathType);
        f("heroType", d.heroType);
        f("xI", d.xI);
        f("yI", d.yI);
        f("mookType", d.mookType);
        f("killer", d.killer);
    }
};

constexpr const char* kTally = "the level tally's";
}  // namespace

VantorStream& StatisticsController::PackState(VantorStream& stream) {
    // A level won has filed its figures as the last level's, and the level
    // still shows its end until the next one loads: a peer that joins then
    // takes the time and the tally it ended with (it took a time of zero and
    // an empty tally, and ran the level from its start on its own).
    const bool ended = GameModeController::IsLevelFinished();
    const LevelStats* c = Current() ? Current() : ended ? S().last.get() : nullptr;
    float seconds = c ? c->elapsedTime : 0.0f;
    stream.Serialize(seconds);
    if (Registry::InJoinSyncStates()) {
        static const LevelStats kNone;
        const LevelStats& st = c ? *c : kNone;
        const std::size_t deaths = std::min(st.deathList.size(), LevelStats::kMaxDeaths);
        StatsState& ss = S();
        // A word of a soldier killed unaware that still waits for its moment
        // here reaches no joiner that joins meanwhile: its join takes it as
        // counted.
        std::vector<std::uint32_t> unaware = KeysOf(ss.unawareOf, ss.unawareKeys);
        std::int32_t unawareCount = st.mooksKilledUnawares;
        for (const StatsState::HeldUnaware& h : ss.heldUnaware) {
            const std::uint32_t key = h.nid.GameObjectID();
            if (h.of != ss.current || key == 0 ||
                std::find(unaware.begin(), unaware.end(), key) != unaware.end())
                continue;
            unaware.push_back(key);
            ++unawareCount;
        }
        PackStateFields(stream,
                        TallyState{st.destruction, st.mooksKilled, st.rescues, st.mooksHeardSound,
                                   st.mooksHalfAlerted, st.mooksFullyAlerted, st.mooksKnifed,
                                   unawareCount, static_cast<std::int32_t>(deaths)});
        for (std::size_t i = 0; i < deaths; ++i)
            PackStateFields(stream, DeathState{st.deathList[i]});
        PackStateFields(stream, TallyKeysState{WireKeys(KeysOf(ss.killedOf, ss.killedKeys)),
                                               WireKeys(unaware)});
        PackStateFields(stream, LevelEndState{ended});
    }
    return NetworkObject::PackState(stream);
}

VantorStream& StatisticsController::UnpackState(VantorStream& stream) {
    const WireValue v = stream.DeserializeNext();
    const float* read = std::any_cast<float>(&v);
    // Only a time a level can have run is taken.
    const float seconds = read && std::isfinite(*read) && *read >= 0.0f ? *read : -1.0f;
    const double stamp = RPCController::LastTimeStamp();
    // A peer that joins the running level takes the host's tally as it takes
    // its time: the kills, rescues and deaths before its join happened where
    // it was not. A tally with a count below zero, more deaths than a list
    // keeps or a death of no kind of the game's is refused whole.
    std::optional<TallyState> tally;
    std::vector<DeathObject> deaths;
    std::vector<std::uint32_t> killedKeys, unawareKeys;
    bool ended = false;
    if (Registry::InJoinSyncStates()) {
        tally = UnpackStateFields(stream, TallyState{}, StateRead::Refuse, kTally);
        const TallyState& t = *tally;
        for (std::int32_t n :
             {t.destruction, t.mooksKilled, t.rescues, t.mooksHeardSound, t.mooksHalfAlerted,
              t.mooksFullyAlerted, t.mooksKnifed, t.mooksKilledUnawares, t.deaths})
            if (n < 0) throw WireError("the level tally holds a count below zero");
        if (static_cast<std::size_t>(t.deaths) > LevelStats::kMaxDeaths)
            throw WireError("the level tally holds more deaths than a list keeps");
        deaths.reserve(static_cast<std::size_t>(t.deaths));
        for (std::int32_t i = 0; i < t.deaths; ++i) {
            const DeathObject d =
                UnpackStateFields(stream, DeathState{}, StateRead::Refuse, kTally).d;
            const int type = static_cast<int>(d.deathType);
            if (type < 0 || type > static_cast<int>(DeathType::SuicideDeathmatch) ||
                !std::isfinite(d.xI) || !std::isfinite(d.yI))
                throw WireError("the level tally holds a death of no kind");
            deaths.push_back(d);
        }
        const TallyKeysState k =
            UnpackStateFields(stream, TallyKeysState{}, StateRead::Refuse, kTally);
        killedKeys = TakenKeys(k.killed);
        unawareKeys = TakenKeys(k.unaware);
        ended = UnpackStateFields(stream, LevelEndState{}, StateRead::Refuse, kTally).ended;
    }
    if (LevelStats* c = Current(); c && tally && !Connect::IsHost()) {
        c->destruction = tally->destruction;
        c->mooksKilled = tally->mooksKilled;
        c->rescues = tally->rescues;
        c->mooksHeardSound = tally->mooksHeardSound;
        c->mooksHalfAlerted = tally->mooksHalfAlerted;
        c->mooksFullyAlerted = tally->mooksFullyAlerted;
        c->mooksKnifed = tally->mooksKnifed;
        c->mooksKilledUnawares = tally->mooksKilledUnawares;
        // The host's list, then what this peer heard of that the host had not
        // entered yet (each unit once).
        std::vector<DeathObject> mine = std::move(c->deathList);
        c->deathList = std::move(deaths);
        for (const DeathObject& d : mine) AddToDeathList(d);
        // The soldiers the host counted, so that a copy dying here after the
        // join (a corpse's last hit, a hit decided before the join) is not
        // counted again.
        StatsState& ss = S();
        KeysOf(ss.killedOf, ss.killedKeys) = killedKeys;
        KeysOf(ss.countedOf, ss.countedByHost) = std::move(killedKeys);
        KeysOf(ss.unawareOf, ss.unawareKeys) = std::move(unawareKeys);
    }
    // A level held for the host's that heard no zero starts now, on the host's
    // time; one that began (or is to begin) at the host's zero counts from
    // there, on the host's frames, and takes no time from the state.
    if (Registry::InJoinSyncStates() && seconds >= 0.0f) HostsLevelZero::HostsLevelRuns();
    const bool fromHostsZero = HostsLevelZero::BeganAt().has_value() || HostsLevelZero::Waiting();
    if (LevelStats* c = Current(); c && seconds >= 0.0f && !fromHostsZero) {
        // The host's time was its own when it sent the state: the state's way
        // here is added when this peer's network clock already says how long
        // it took (within the start wait's 7 s). Without an estimate of the
        // host's clock this peer's own clock says nothing of the host's: the
        // way waits for the first estimate.
        StatsState& st = S();
        const bool estimate = HostClockEstimated();
        const float since =
            estimate ? PingController::HostTime() - static_cast<float>(stamp) : 0.0f;
        // The host's level has ended: its timer stands, and so does this one
        // from here, at the time the host's stopped at.
        if (!Connect::IsHost()) st.hostsLevelEnded = ended;
        c->elapsedTime = seconds + (ended ? 0.0f : std::clamp(since, 0.0f, 7.0f));
        // The host packs its time at the start of a frame, before that
        // frame's step: the time taken is the host's level as its units read
        // it on a frame at this clock, before they run. A frame whose step is
        // still to come here counts it on as the host's did. One whose step is
        // over stands a frame behind the host's by its end; and one on which
        // the timer does not run at all (a joiner's loading frame, before the
        // timer's first frame) leaves it a frame behind on the next, whose
        // start makes that frame up (see Start).
        const std::uint64_t frameNow = engine::Time::frameCount();
        if (ended)
            st.takenBeforeStepOn.reset();
        else if (st.steppedOn == frameNow)
            c->elapsedTime += engine::Engine::Current().config().fixedFrameTime;
        else
            st.takenBeforeStepOn = frameNow;
        TakenLevelTime& t = st.taken;
        t.seconds = seconds;
        t.stamp = stamp;
        t.at = engine::Time::time() - static_cast<double>(c->elapsedTime - seconds);
        ++t.count;
        // The time taken is the estimate's of now: the timer follows the
        // estimate from here (from the first one, when there is none yet).
        st.hostClockAhead = estimate ? PingController::HostTime() - Connect::Timef() : 0.0f;
        st.hostOfEstimate = estimate ? Connect::HostID() : PID::NoID();
        st.takenBeforeEstimate = !estimate && !Connect::IsOffline() && !ended;
        st.takenAtClock = Connect::Timef();
        st.timerStarted = true;
        if (!Connect::IsHost()) HostsLevelZero::HostsLevelTimeTaken();
    }
    return NetworkObject::UnpackState(stream);
}

StatisticsController::TakenLevelTime StatisticsController::LevelTimeTaken() {
    return S().taken;
}

void StatisticsController::Start() {
    StatsState& s = S();
    // A time taken on an earlier frame, on which the timer did not run yet,
    // counts the frames the host's timer stepped since, before this frame's
    // units read it.
    if (LevelStats* c = Current(); c && s.taken.count > 0 && s.takenBeforeStepOn &&
                                   *s.takenBeforeStepOn < engine::Time::frameCount()) {
        const float frame = engine::Engine::Current().config().fixedFrameTime;
        c->elapsedTime +=
            static_cast<float>(engine::Time::frameCount() - *s.takenBeforeStepOn) * frame;
    }
    s.takenBeforeStepOn.reset();
    // A joiner's copy may have taken the host's level time before its first
    // frame (the join sync's calls run as the scene's objects are all in).
    if (LevelStats* c = Current(); c && s.taken.count == 0) {
        c->elapsedTime = 0.0f;
        s.hostOfEstimate = PID::NoID();
        // A level that began at the host's zero stands where the host's does
        // on this frame: a whole number of the host's frames from its zero,
        // this one's included (the host's first frame counted one), from the
        // frame's start, so that the level's units, which read the timer
        // before it steps, count what the host's counted on it.
        if (const std::optional<float> zero = HostsLevelZero::BeganAt()) {
            const float frame = engine::Engine::Current().config().fixedFrameTime;
            const float frames = std::round((PingController::HostTime() - *zero) / frame) + 1.0f;
            c->elapsedTime = std::max(1.0f, frames) * frame;
            s.standsAtFramesEnd = true;
        }
    }
    s.vektalityPercentile = -1.0f;
    s.timePercentile = -1.0f;
    s.timerStarted = true;
    s.startedOn = engine::Time::frameCount();
    vektalityGrace = kStartGrace;
    s.vektalityLevel = 0;
    // With a Vektality scoreboard the meter carries on where the last won level
    // of the campaign ended.
    if (ShowVektalityScore() && Current())
        for (const auto& [level, record] : s.campaignScore) {
            Current()->totalVektality = record->totalVektality;
            Current()->totalVektalityPenalty = record->totalVektalityPenalty;
        }
}

void StatisticsController::Update() {
    CountDueKilledUnaware();
    StepMeter(engine::Time::deltaTime());
}

void StatisticsController::StepMeter(float dt) {
    StatsState& s = S();
    LevelStats* c = Current();
    if (c == nullptr) return;
    const LevelStats* cached = s.cached.get();
    const float earned = c->totalVektality + (cached ? cached->totalVektality : 0.0f);
    const float cachedPenalty = cached ? cached->totalVektalityPenalty : 0.0f;
    if (!GameModeController::IsLevelFinished() && !Map::State().isEditing) {
        float g = vektalityGrace;
        // A cut-scene or a letter box holds the meter.
        if (CutsceneState::InCutscene() || LevelViewFeedback::Get().ShowingLetterBox()) {
            g = 1.0f;
            vektalityGrace = 1.0f;
        }
        vektalityGrace = g - dt;
        if (g <= 0.0f) {
            float rate = kDrain[std::clamp(s.vektalityLevel, 0, 5)];
            rate *= vektalityGrace <= -6.0f   ? 3.0f
                    : vektalityGrace <= -4.0f ? 2.0f
                    : vektalityGrace <= -2.0f ? 1.5f
                                              : 1.0f;
            if (TimeScoreboard()) rate *= 1.4f;
            c->totalVektalityPenalty += rate * dt;
            if (cachedPenalty + c->totalVektalityPenalty > earned)
                c->totalVektalityPenalty = earned - cachedPenalty;
        }
    }
    vektalitometerValue = earned - (cachedPenalty + c->totalVektalityPenalty);
    if (vektalityGrace <= 0.0f)
        musicIntensity = std::max(0.0f, (musicIntensity - dt) * (1.0f - 0.66f * dt));
    s.vektalityLevel = VektalityLevelOf(vektalitometerValue);
    const float scale = engine::Time::timeScale();
    const bool running = TimerRuns();
    if (running) TakeLateHostsZero();
    if (running && !s.standsAtFramesEnd) c->elapsedTime += dt / scale;
    if (running) s.standsAtFramesEnd = false;
    s.steppedOn = engine::Time::frameCount();
    s.takenBeforeStepOn.reset();
    FollowHostClock(running);
}

// A level that began on its own, the host's word of its zero not come within
// the wait, took the host's zero since: the timer moves onto the host's
// frames from there, as on a level that began at it. This frame's units have
// read the timer; it stands at the end of the frame where the host's does,
// less the part of a frame the pace waits after it to fall on the host's
// frames (the timer keeps that as lost time). Counted on from the level's own
// start, it stood as far past the host's as that start came before the
// host's zero, for the rest of the level.
void StatisticsController::TakeLateHostsZero() {
    StatsState& s = S();
    LevelStats* c = Current();
    const std::optional<float> zero = HostsLevelZero::TakeLateZero();
    if (c == nullptr || !zero) return;
    const float frame = engine::Engine::Current().config().fixedFrameTime;
    const float wait = HostsLevelZero::StepToHostsFramesToCome();
    const float now = PingController::HostTime();
    const float next = std::round((now + frame + wait - *zero) / frame);
    c->elapsedTime = std::max(1.0f, next) * frame - wait;
    s.standsAtFramesEnd = true;
    s.takenBeforeStepOn.reset();
    s.takenBeforeEstimate = false;
    const bool estimate = HostClockEstimated();
    s.hostClockAhead = estimate ? now - Connect::Timef() : 0.0f;
    s.hostOfEstimate = estimate ? Connect::HostID() : PID::NoID();
    // What a joiner's view of the level time counts from (the timer shown).
    TakenLevelTime& t = s.taken;
    t.seconds = c->elapsedTime;
    t.stamp = now;
    t.at = engine::Time::time();
    ++t.count;
}

// Whether the level timer runs on this frame.
bool StatisticsController::TimerRuns() {
    return LevelFlowFeedback::Get().Unpaused() && engine::Time::timeScale() > 0.0f &&
           LevelTimeRunning() && !S().hostsLevelEnded;
}

bool StatisticsController::StandsAtFramesEnd() {
    return Instance() != nullptr && S().standsAtFramesEnd;
}

void StatisticsController::KeepLostTime(float seconds) {
    // At once: a joiner's timer taken from the host's state read the clock
    // before it kept the time. The level's loading is not its time.
    if (LevelStats* c = Current();
        c && seconds > 0.0f && Instance() && S().timerStarted && TimerRuns())
        c->elapsedTime += seconds;
}

bool StatisticsController::BeganThisFrame() {
    return S().startedOn == engine::Time::frameCount();
}

// Off the host the level timer reads the host's clock as this peer estimates
// it, the same estimate a call stamped by the host waits on: when the pings
// move the estimate, the timer moves with it. (The estimate taken when the
// peers met is off by the time its word took to arrive, and the first answers
// in the level put it right; a timer that kept counting on its own frames
// stayed apart from the held hits by that step.)
bool StatisticsController::HostClockEstimated() {
    const PID host = Connect::HostID();
    return !Connect::IsOffline() && !PID::IamServer() && host.present() &&
           PingController::FindSampler(host) != nullptr;
}

void StatisticsController::FollowHostClock(bool running) {
    StatsState& s = S();
    LevelStats* c = Current();
    const PID host = Connect::HostID();
    // (No estimate of the host's clock yet: the timer has none to follow.)
    if (c == nullptr || !HostClockEstimated()) {
        s.hostOfEstimate = PID::NoID();
        return;
    }
    const float ahead = PingController::HostTime() - Connect::Timef();
    if (s.takenBeforeEstimate) {
        // The first estimate since the host's time was taken: the host's clock
        // has run on from the state's stamp by the state's way more than this
        // peer's since it took it. The timer takes that way, not the gap
        // between the two clocks.
        s.takenBeforeEstimate = false;
        const float way = (PingController::HostTime() - static_cast<float>(s.taken.stamp)) -
                          (Connect::Timef() - s.takenAtClock);
        if (running) c->elapsedTime += std::clamp(way, 0.0f, 7.0f);
        s.hostClockAhead = ahead;
        s.hostOfEstimate = host;
        return;
    }
    // The first reading, a new host (whose timer ran on the old one's clock
    // as well) or a stopped timer: nothing to follow yet.
    if (running && s.hostOfEstimate == host) c->elapsedTime += ahead - s.hostClockAhead;
    s.hostClockAhead = ahead;
    s.hostOfEstimate = host;
}

// ---- the meter ----

int StatisticsController::VektalityLevelOf(float value) {
    float threshold = 0.0f;
    int level = 0;
    for (float bar : {vektalityFirstBarValue, vektalitySecondBarValue, vektalityThirdBarValue,
                      vektalityFourthBarValue, vektalityFifthBarValue}) {
        threshold += bar;
        if (value <= threshold) return level;
        ++level;
    }
    return level;
}

float StatisticsController::GetVektalometerValue() {
    StatisticsController* s = Instance();
    return s ? s->vektalitometerValue : 0.0f;
}

int StatisticsController::GetVektalityLevel() {
    return S().vektalityLevel;
}

float StatisticsController::GetMusicIntensity() {
    StatisticsController* s = Instance();
    return s ? s->musicIntensity : 0.0f;
}

bool StatisticsController::ShowVektalityScore() {
    const auto& campaign = LevelSelectionController::Current().currentCampaign;
    return campaign && campaign->header && !Map::State().isEditing &&
           campaign->header->hasVektalityScoreboard;
}

void StatisticsController::AddMusicIntensity(float intensity) {
    if (StatisticsController* s = Instance()) {
        s->musicIntensity += intensity;
        s->vektalityGrace = std::max(s->vektalityGrace, 1.5f);
    }
}

// ---- counting ----

bool StatisticsController::Counting() {
    return Current() != nullptr && !GameModeController::IsLevelFinished();
}

void StatisticsController::RegisterMook(Unit* mook) {
    if (mook != nullptr && mook->IsMook()) ++S().totalMooks;
}

void StatisticsController::NotifyLevelLoaded() {
    if (LevelStats* c = Current()) c->mooksAtStart = S().totalMooks;
}

void StatisticsController::RegisterRescueVek() {
    if (LevelStats* c = Current()) ++c->totalCages;
}

namespace {
// A kill's share of the meter, its grace and the music.
void Kill(float vektality, float grace, float music) {
    Current()->totalVektality += vektality;
    if (StatisticsController* s = StatisticsController::Instance()) {
        s->vektalityGrace = grace;
        s->musicIntensity += music;
        s->lastKillTime = static_cast<float>(engine::Time::time());
    }
}
}  // namespace

void StatisticsController::NotifyMookDeath(Unit* mook) {
    if (!Counting() || mook == nullptr || !mook->IsMook()) return;
    CountKilled(mook->Nid());
    // Whether the soldier was alerted is its owner's brain's word: a copy's
    // brain hears what the owner's thinks only later, so a soldier killed just
    // after its owner's brain was alerted (or the fatal shot alerted it) would
    // count on some peers and not on others. The owner counts it and tells
    // the others, who count it then.
    if (mook->enemyAI && (Connect::IsOffline() || mook->IsMine()) && !IsAlerted(mook)) {
        const NID nid = mook->Nid();
        if (Connect::IsOffline()) {
            CountKilledUnaware(nid);
        } else {
            // Sent at once, so that it arrives within the decision delay;
            // every peer counts it then.
            HoldKilledUnaware(nid, false);
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<StatisticsController>("KilledUnawareRPC"), true,
                            nid);
        }
    }
    Kill(1.0f, 1.5f, 1.0f);
}

void StatisticsController::NotifyTankDeath(Unit*) {
    if (!Counting()) return;
    Kill(10.0f, 1.0f, 4.0f);
    campaign_tally::CountVehicle();
}

void StatisticsController::NotifyTruckDeath(Unit*) {
    if (!Counting()) return;
    Kill(5.0f, 1.0f, 3.0f);
    campaign_tally::CountVehicle();
}

void StatisticsController::NotifyKnifedMook(Unit* mook) {
    if (Counting() && mook != nullptr && mook->IsMook()) ++Current()->mooksKnifed;
}

void StatisticsController::NotifyMookHeardSound(Unit* mook) {
    if (Counting() && mook != nullptr && mook->IsMook() && mook->health > 0)
        ++Current()->mooksHeardSound;
}

void StatisticsController::NotifyMookSeenVek(Unit* mook) {
    if (Counting() && mook != nullptr && mook->IsMook() && mook->health > 0)
        ++Current()->mooksHalfAlerted;
}

void StatisticsController::NotifyMookTryShootAtBVek(Unit* mook) {
    if (Counting() && mook != nullptr && mook->IsMook() && mook->health > 0)
        ++Current()->mooksFullyAlerted;
}

void StatisticsController::NotifyRescue() {
    LevelStats* c = Current();
    if (c == nullptr) return;
    ++c->rescues;  // also once the level is over, though it earns nothing then
    if (GameModeController::IsLevelFinished()) return;
    c->totalVektality += 3.0f;
    if (StatisticsController* s = Instance()) s->vektalityGrace = 1.0f;
}

void StatisticsController::NotifyCaptureCheckPoint() {
    if (!Counting()) return;
    Current()->totalVektality += 3.0f;
    if (StatisticsController* s = Instance()) s->vektalityGrace = 1.0f;
}

void StatisticsController::NotifyBlockDestroyed(Block*) {
    if (!Counting()) return;
    ++Current()->destruction;
    Current()->totalVektality += 0.1f;
}

void StatisticsController::AddVektality(int extra) {
    if (!Counting()) return;
    Current()->totalVektality += static_cast<float>(extra);
    if (StatisticsController* s = Instance()) {
        if (extra > 4 || s->vektalityGrace < 1.0f) s->vektalityGrace = 1.0f;
        s->musicIntensity += static_cast<float>(extra);
    }
}

void StatisticsController::AddVektalityGrace(float grace) {
    if (StatisticsController* s = Instance())
        s->vektalityGrace = std::max(grace, s->vektalityGrace);
}

// ---- the death list ----

void StatisticsController::NotifyMookDeathType(Unit* unit, DeathType deathType) {
    if (unit == nullptr || deathType == DeathType::None) return;
    if (auto* hero = dynamic_cast<TestMarvadiAnim*>(unit); hero && hero->IsHero()) {
        if (GameModeController::IsLevelFinished()) return;
        // In network play a player's hero enters the list with its slot's
        // death, which every peer counts on one frame; entered as each peer
        // saw the hero die, the owner's list stood longer than the others'.
        if (decision_time::Waits() && Map::IsPlayerSlot(hero->playerNum()) &&
            HeroController::SlotDeathBeingCounted() != hero->playerNum())
            return;
        Networking::RPC(PID::TargetAll(),
                        RpcSignature::Static<StatisticsController>("AddToDeathListRPC"), false,
                        unit->Nid(), deathType, hero->heroType, unit->xI, unit->yI);
        return;
    }
    NotifyDeathType(unit->Nid(), unit->GetMookType(), deathType, unit->xI, unit->yI);
}

void StatisticsController::NotifyDeathType(const NID& nid, MookType mookType, DeathType deathType,
                                           float xI, float yI) {
    if (GameModeController::IsLevelFinished() || deathType == DeathType::Unassigned ||
        deathType == DeathType::None)
        return;
    // Through the shared call on this peer too, so every peer enters the same
    // first report of a unit.
    Networking::RPC(PID::TargetAll(),
                    RpcSignature::Static<StatisticsController>("AddToDeathListRPC"), false, nid,
                    deathType, mookType, xI, yI);
}

namespace {
// A received death: its type must be one of the game's.
std::optional<DeathObject> ReceivedDeath(const NID& nid, DeathType deathType, float xI, float yI) {
    const int type = static_cast<int>(deathType);
    if (type < 0 || type > static_cast<int>(DeathType::SuicideDeathmatch)) return std::nullopt;
    DeathObject d;
    d.unitKey = nid.GameObjectID();
    d.deathType = deathType;
    d.heroType = HeroType::None;
    d.xI = xI;
    d.yI = yI;
    return d;
}
}  // namespace

void StatisticsController::AddToDeathListRPC(NID nid, DeathType deathType, MookType mookType,
                                             float xI, float yI) {
    if (auto d = ReceivedDeath(nid, deathType, xI, yI)) {
        d->mookType = mookType;
        AddToDeathList(*d);
    }
}

void StatisticsController::AddToDeathListRPC(NID nid, DeathType deathType, HeroType heroType,
                                             float xI, float yI) {
    if (auto d = ReceivedDeath(nid, deathType, xI, yI)) {
        d->heroType = heroType;
        AddToDeathList(*d);
    }
}

void StatisticsController::AddToDeathList(const DeathObject& death) {
    LevelStats* c = Current();
    if (c == nullptr) return;
    auto& list = c->deathList;
    if (death.unitKey != 0 && std::any_of(list.begin(), list.end(), [&](const DeathObject& d) {
            return d.unitKey == death.unitKey;
        }))
        return;
    if (list.size() >= LevelStats::kMaxDeaths) return;
    list.push_back(death);
}

bool StatisticsController::ReportDeathmatchDeath(int victimSlot, int scorerSlot,
                                                 const DeathObject& death) {
    if (!HeroController::ValidSlot(victimSlot) || !HeroController::ValidSlot(scorerSlot))
        return false;
    const PID owner = HeroController::Tables().PIDS[victimSlot];
    if (!Connect::IsOffline() && !owner.IsMine()) return false;
    AddDeathmatchDeathObject(scorerSlot, death);
    if (!Connect::IsOffline())
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature::Static<StatisticsController>("DeathmatchDeathRPC"), true,
                        victimSlot, scorerSlot, death.unitKey, death.deathType, death.heroType,
                        death.xI, death.yI);
    return true;
}

void StatisticsController::DeathmatchDeathRPC(int victimSlot, int scorerSlot, std::uint64_t unitKey,
                                              DeathType deathType, HeroType heroType, float xI,
                                              float yI) {
    if (!HeroController::ValidSlot(victimSlot) || !HeroController::ValidSlot(scorerSlot)) return;
    const PID from = RPCController::LastSender();
    if (!(HeroController::Tables().PIDS[victimSlot] == from)) {
        engine::Console::LogWarning("Refused a deathmatch death of slot " +
                                    std::to_string(victimSlot) + " from peer " + from.ToString() +
                                    ", which does not own it.");
        return;
    }
    if (deathType != DeathType::Bullet && deathType != DeathType::SuicideDeathmatch) return;
    AddDeathmatchDeathObject(scorerSlot, {unitKey, deathType, heroType, xI, yI});
}

void StatisticsController::AddDeathmatchDeathObject(int slot, const DeathObject& death) {
    if (slot < 0 || slot >= 4) return;
    auto& list = S().deathmatchKills[static_cast<std::size_t>(slot)];
    if (list.size() >= LevelStats::kMaxDeaths) return;
    // One death is entered once, whichever way it came.
    if (death.unitKey != 0)
        for (const auto& kills : S().deathmatchKills)
            for (const DeathObject& d : kills)
                if (d.unitKey == death.unitKey) return;
    list.push_back(death);
    S().anyDeathmatchKills = true;
}

const std::vector<DeathObject>* StatisticsController::GetDeathmatchKillObjects(int slot) {
    if (slot < 0 || slot >= 4) return nullptr;
    return &S().deathmatchKills[static_cast<std::size_t>(slot)];
}

bool StatisticsController::AnyDeathmatchKillLists() {
    return S().anyDeathmatchKills;
}

void StatisticsController::ClearDeathmatchDeathObjects() {
    S().deathmatchKills = {};
    S().anyDeathmatchKills = false;
}

int StatisticsController::DeathmatchScore(int slot) {
    const auto* list = GetDeathmatchKillObjects(slot);
    if (!list) return 0;
    int score = 0;
    for (const DeathObject& d : *list)
        score += d.deathType == DeathType::SuicideDeathmatch ? -1 : 1;
    return score;
}

// ---- queries ----

LevelStats& StatisticsController::Stats() {
    StatsState& s = S();
    if (s.current) return *s.current;
    if (s.last) return *s.last;
    s.current = std::make_shared<LevelStats>();
    return *s.current;
}

float StatisticsController::GetTime() {
    return Stats().elapsedTime;
}

std::string StatisticsController::GetTimeString(float seconds) {
    // Whole minutes (at least two digits), whole seconds, then the whole
    // hundredths of what is left: 83.5 seconds read "01:23.50".
    const float t = std::max(0.0f, seconds);
    const int minutes = static_cast<int>(t / 60.0f);
    const int whole = static_cast<int>(t - 60.0f * static_cast<float>(minutes));
    const int hundredths = static_cast<int>(
        (t - 60.0f * static_cast<float>(minutes) - static_cast<float>(whole)) * 100.0f);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d.%02d", minutes, whole, hundredths);
    return text;
}

int StatisticsController::GetDeathsCount() {
    const LevelStats* stats = PeekStats();
    return stats ? static_cast<int>(stats->deathList.size()) : 0;
}

const DeathObject* StatisticsController::GetDeathObject(int index) {
    const LevelStats* stats = PeekStats();
    if (!stats) return nullptr;
    const auto& list = stats->deathList;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

std::int64_t StatisticsController::CalculateVektality(const LevelStats& stats) {
    const double tenths =
        std::ceil(static_cast<double>(stats.totalVektality - stats.totalVektalityPenalty) * 10.0);
    return static_cast<std::int64_t>(tenths) * 10;
}

const std::vector<std::pair<int, std::shared_ptr<LevelStats>>>&
StatisticsController::GetCampaignStats() {
    return S().campaignScore;
}

float StatisticsController::GetCampaignTotalTime() {
    float total = 0.0f;
    for (const auto& [level, record] : S().campaignScore) total += record->elapsedTime;
    return total;
}

std::int64_t StatisticsController::GetCampaignTotalVektality() {
    std::int64_t total = 0;
    for (const auto& [level, record] : S().campaignScore) total += CalculateVektality(*record);
    return total;
}

int StatisticsController::levelAttempts() {
    return S().levelAttempts;
}

// ---- the level's flow ----

void StatisticsController::ClearCachedStats() {
    S().cached.reset();
    StartAfreshKeepingCachedStats();
}

void StatisticsController::StartAfreshKeepingCachedStats() {
    StatsState& s = S();
    s.current = std::make_shared<LevelStats>();
    s.timeRank = 0;
    s.timePercentile = -1.0f;
}

void StatisticsController::CacheStats() {
    StatsState& s = S();
    if (!s.current) return;
    if (s.cached)
        s.cached->Add(*s.current);
    else
        s.cached = s.current;
    s.current = std::make_shared<LevelStats>();
}

const LevelStats* StatisticsController::CachedStats() {
    return S().cached.get();
}

const LevelStats* StatisticsController::PeekStats() {
    StatsState& s = S();
    return s.current ? s.current.get() : s.last.get();
}

bool StatisticsController::LevelTimeRunning() {
    return Current() != nullptr && !GameModeController::IsLevelFinished();
}

void StatisticsController::NotifyLevelFinished(LevelResult result) {
    StatsState& s = S();
    if (!s.current) return;
    // A save slot's campaign keeps its tally of the dead, won level or not.
    campaign_tally::CountDeaths(s.current->deathList);
    if (result != LevelResult::Success) {
        ++s.levelAttempts;
        return;
    }
    // What was saved at a super checkpoint joins the end of the level.
    if (s.cached) {
        s.current->Add(*s.cached);
        s.cached.reset();
    }
    const int level = LevelSelectionController::Current().CurrentLevelNum;
    auto filed = std::find_if(s.campaignScore.begin(), s.campaignScore.end(),
                              [level](const auto& entry) { return entry.first == level; });
    if (filed != s.campaignScore.end())
        filed->second = s.current;
    else
        s.campaignScore.emplace_back(level, s.current);
    s.levelAttempts = 0;
    s.last = std::move(s.current);
}

void StatisticsController::CalculateTotalTime() {
    if (!Connect::IsHost()) return;
    const LevelStats* record = Current() ? Current() : S().last.get();
    const float time = record ? record->elapsedTime : 0.0f;
    Networking::RPC(PID::TargetAll(), RpcSignature::Static<StatisticsController>("SetTotalTime"),
                    true, time);
}

void StatisticsController::SetTotalTime(float totatTime) {
    if (LevelStats* c = Current()) c->elapsedTime = totatTime;
}

void StatisticsController::ResetScore() {
    S().campaignScore.clear();
    ClearDeathmatchDeathObjects();
}

void StatisticsController::NotifyPause(bool paused) {
    if (StatisticsController* s = Instance(); s && paused)
        s->pauseTime = static_cast<float>(engine::Time::time());
}

int StatisticsController::timeRank() {
    return S().timeRank;
}

float StatisticsController::timePercentile() {
    return S().timePercentile;
}

void StatisticsController::SetTimeLeaderboard(int rank, float percentile) {
    S().timeRank = rank;
    S().timePercentile = percentile;
}

std::vector<std::uint8_t> StatisticsController::SerializeStats() {
    const LevelStats* record = Current() ? Current() : S().last.get();
    return (record ? *record : LevelStats{}).CountersBytes(S().levelAttempts);
}

void StatisticsController::DeserializeStats(const std::vector<std::uint8_t>& bytes) {
    // The host's figures reach the other peers after they have filed the won
    // level, so they go into the level's record, current or just won.
    Stats().ReadCounters(bytes, S().levelAttempts);
}

void StatisticsController::ReceiveStatsFromMaster(std::vector<std::uint8_t> stats) {
    DeserializeStats(stats);
}
