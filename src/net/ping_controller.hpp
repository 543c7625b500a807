#pragma once
// The session's clocks. Every peer pings every other once a second and keeps,
// per peer, the one-way ping, its spread and the difference between that peer's
// clock and its own. From them it answers what time it is now on a peer and how
// far behind it this peer replays that peer's calls and states.
//
// Clocks are each peer's own unscaled time since start-up; only the differences
// estimated here relate them. The controller is a component of the session
// hub's object; its samplers are the engine's (one table per peer).

#include <cstdint>
#include <map>
#include <vector>

#include "engine/engine.hpp"
#include "net/ids.hpp"

class PingController : public engine::Behaviour {
    KAVOX_COMPONENT(PingController, engine::Behaviour)

  public:
    static constexpr float RandomDeviationScaleFactor = 5.0f;
    static constexpr float MaxAllowedPing = 1.0f;
    static constexpr float PingUpdateInterval = 1.0f;
    static constexpr std::size_t NumberOfPingSamples = 10;
    // Interpolation is never held back further than this.
    static constexpr float MaxInterpolationOffset = 0.75f;

    // The statistics of one peer.
    class PingSampler {
      public:
        PingSampler();
        void AddSample(float newPing, float serverTime);
        void LerpToTarget(float frameTime);
        void InitializeDeltaTime(float serverTime);
        // Forgets the ping statistics. The clock difference stays: a reset that
        // wiped it would replay the peer's calls at the wrong time until the next
        // accepted samples.
        void Reset();
        static float CalculateMean(const std::vector<float>& list);
        static float CalculateStandardDeviation(const std::vector<float>& list);
        bool ShouldPrintWarning(float now);

        float AveragePing() const { return meanPing; }
        float RawPing() const { return rawPing; }
        float InterpolationOffset() const {
            return interpolationOffset + addedDebugInterpolationOffset;
        }
        float SyncedTime() const;
        bool TimeHasBeenSet() const { return timeHasBeenSet; }

        std::vector<float> samples;
        float meanPing = 0.0f;
        float rawPing = 0.0f;
        float lerpTo = 0.0f;
        float interpolationOffset = 0.0f;
        float addedDebugInterpolationOffset = 0.0f;
        float deviation = 0.0f;
        float delta = 0.0f;
        float deltaTarget = 0.0f;
        std::vector<float> deltaTimeSamples;
        bool timeHasBeenSet = false;
        float lastWarningTime = 0.0f;
    };

    // ---- remote calls ----
    // A peer asks for an answer (immediate, to every other peer once a second).
    static void Ping(PID requestee, float timeStamp);
    static void Pong(PID respondee, float serverTime, float timeStamp);
    // A peer's clock now, sent when peers meet; taken at once.
    static void SetApproximateTime(PID from, float serverTime);

    // ---- queries ----
    static float GetPing(const PID& playerID);
    static float GetRawPing(const PID& playerID);
    static PingSampler& GetSampler(const PID& playerID);
    static PingSampler* FindSampler(const PID& playerID);
    static void ResetPingSampler(const PID& playerID);
    static void ForgetSampler(const PID& playerID);
    // The peer's clock now, as this peer estimates it; 0 for this peer itself and
    // for a peer with no sampler.
    static float GetLocalTime(const PID& playerID);
    // The clock a moment on `peer`'s clock is read on here: `peer`'s, as this
    // peer reads it; none (this peer's own) for this peer itself, no peer, or
    // a peer whose clock this peer has no reading of yet.
    static PID ClockToRead(const PID& peer);
    // The host's clock as this peer estimates it; until the pings have said,
    // this peer's own (the peers of one process share one).
    static float HostTime();
    // A level that began at the host's level zero runs on the host's frames,
    // and this peer's reading of the host's clock keeps it there until
    // `LeaveHostsFrames`: the reading stays on the clock difference it stands
    // at now while the pings' estimate stays within kHostsFramesHeldWithin
    // frames of it, and beyond that moves by whole frames of `frame` (the
    // nearest number of them to the estimate). Every unit's animation counts
    // the level timer, which follows the reading: a reading moved by a part of
    // a frame put a joiner's units a frame apart from the host's for the rest
    // of the level.
    static constexpr float kHostsFramesHeldWithin = 2.0f;
    static void KeepHostOnFrames(float frame);
    static void LeaveHostsFrames();
    // The host's own word shows its clock at `atLeast` or past it (its level
    // zero, told once its level began): an estimate of the host's clock
    // behind that moves on to it at once, its samples with it, so that the
    // pings that follow go on from there. Returns how far it moved (0: it was
    // not behind).
    static float CatchUpHostsClock(float atLeast);
    // How far behind that clock this peer replays the peer's calls (0 to 0.75 s).
    static float GetInterpolationOffset(const PID& playerID);
    static float HighestIntepolationToAPlayer();
    // The longest road to a peer whose pings this peer has had answered: a
    // call's wait for its batch (the batch interval), the mean one-way ping,
    // the larger of a frame and five spreads, and a round trip more (a batch
    // lost on the way comes again about a round trip later); 0 with no
    // answers yet.
    static float LongestRoad();

    // ---- the decision delay ----
    // How long an owner's or the host's decision waits in network play before
    // every peer starts it (decision_time). A copy reckons a call's moment
    // from the sender's stamp and the delay, so every peer must judge a call
    // with one delay: it is the host's word for a whole level. As it switches
    // level the host picks it from the roads it measured (the longest, a
    // frame more, rounded up to a hundredth of a second, within the bounds)
    // and tells the others, and a joiner with the level it joins, before the
    // level's state.
    static constexpr float kShortestDecisionDelay = 0.1f;
    static constexpr float kLongestDecisionDelay = 0.5f;
    // The level's delay (the shortest until the host tells one).
    static float DecisionDelay();
    // Whether `delay` is one the host may tell: a number within the bounds.
    static bool AllowedDecisionDelay(float delay);
    // The delay the host would pick now from its roads (the shortest with no
    // answers yet).
    static float PickedDecisionDelay();
    // On the host in network play: picks the delay and tells every other peer.
    static void PickDecisionDelay();
    // On the host in network play: tells `to` the delay.
    static void TellDecisionDelay(const PID& to);
    // Remote call from the host only; a delay that is not allowed is refused.
    static void SetDecisionDelay(float delay);
    static float GlobalSyncTime();
    // Sets a peer's clock difference and interpolation offset at once (peers of
    // one process share one clock).
    static void SetClock(const PID& playerID, float clockDelta, float interpolationOffset);

    // The network time of this frame and the real time between the last frames.
    static float RealTimeForFrame();
    static float RealDeltaTime();

    void Start() override;
    void Update() override;

  private:
    float pingSendTimer = 0.0f;
    float PrevUpdateTime = 0.0f;
};
