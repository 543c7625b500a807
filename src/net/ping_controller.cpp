#include "net/ping_controller.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_batcher.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "net/sync_controller.hpp"

namespace {
struct PingState {
    std::map<std::uint8_t, PingController::PingSampler> samplers;
    float realDeltaTime = 0.0f;
    // This peer's clock at the controller's last update (none before the first).
    std::optional<float> lastUpdate;
    // While this peer's level runs on the host's frames: which host, the
    // clock difference its frames were put on, and the frame.
    struct HostsFrames {
        std::uint8_t host = 0;
        float delta = 0.0f;
        float frame = 0.0f;
    };
    std::optional<HostsFrames> onHostsFrames;
    // The level's decision delay, the host's word.
    float decisionDelay = PingController::kShortestDecisionDelay;
};
engine::EngineLocal<PingState> state;

constexpr float kSend = SyncController::SendInterval;
constexpr float kFrame = 1.0f / 60.0f;
// Answers that arrive this soon after the stream resumes measure the scene load.
constexpr float kSceneLoadQuiet = 2.0f;
// A frame that began this long after the one before followed a stall (a long
// frame, a loaded machine). A ping or an answer read in it may have waited out
// the stall unread, and the round trip would count that wait as travel: the
// half of it would put the estimate of the other clock off by half the stall.
constexpr float kLongFrame = 0.05f;

bool ReadAfterALongFrame() {
    return state->lastUpdate && Connect::Timef() - *state->lastUpdate > kLongFrame;
}

template <class T>
void KeepLast(std::vector<T>& v, std::size_t n) {
    if (v.size() > n) v.erase(v.begin(), v.end() - static_cast<std::ptrdiff_t>(n));
}
}  // namespace

KAVOX_REGISTER(PingController) {
    // Each names its own sender: a peer pings, answers and sets the clock for itself.
    AllowedRPC(t, "Ping", &PingController::Ping, RpcRule::Self);
    AllowedRPC(t, "Pong", &PingController::Pong, RpcRule::Self);
    AllowedRPC(t, "SetApproximateTime", &PingController::SetApproximateTime, RpcRule::Self);
    // Only the host tells the level's decision delay (its bounds checked in the call).
    AllowedRPC(t, "SetDecisionDelay", &PingController::SetDecisionDelay, RpcRule::HostOnly);
}

// ---- sampler ----

PingController::PingSampler::PingSampler() {
    delta = deltaTarget = kSend;
    Reset();
}

void PingController::PingSampler::Reset() {
    samples.clear();
    meanPing = kSend;
    rawPing = kSend;
    lerpTo = kSend * 6.0f / 5.0f;
    interpolationOffset = kSend * 6.0f / 5.0f;
    deviation = kSend / 5.0f;
}

float PingController::PingSampler::CalculateMean(const std::vector<float>& list) {
    if (list.empty()) return 0.0f;
    float sum = 0.0f;
    for (float v : list) sum += v;
    return sum / static_cast<float>(list.size());
}

float PingController::PingSampler::CalculateStandardDeviation(const std::vector<float>& list) {
    if (list.empty()) return 0.0f;
    float mean = CalculateMean(list), sum = 0.0f;
    for (float v : list) sum += (v - mean) * (v - mean);
    return std::sqrt(sum / static_cast<float>(list.size()));
}

bool PingController::PingSampler::ShouldPrintWarning(float now) {
    if (now - lastWarningTime <= 2.0f) return false;
    lastWarningTime = now;
    return true;
}

float PingController::PingSampler::SyncedTime() const {
    return RealTimeForFrame() + deltaTarget;
}

void PingController::PingSampler::AddSample(float newPing, float serverTime) {
    rawPing = newPing;
    if (newPing <= 0.0f || newPing > MaxAllowedPing) {
        ShouldPrintWarning(RealTimeForFrame());
        return;
    }
    samples.push_back(newPing);
    KeepLast(samples, NumberOfPingSamples);
    meanPing = CalculateMean(samples);
    deviation = CalculateStandardDeviation(samples);
    lerpTo = meanPing + std::max(kSend / 5.0f, deviation * RandomDeviationScaleFactor);
    deltaTimeSamples.push_back(meanPing + serverTime - RealTimeForFrame());
    KeepLast(deltaTimeSamples, NumberOfPingSamples);
    const float mean = CalculateMean(deltaTimeSamples);
    if (std::fabs(mean - deltaTarget) > 0.01f) deltaTarget = mean;
    timeHasBeenSet = true;
}

void PingController::PingSampler::LerpToTarget(float frameTime) {
    const float f = std::clamp(frameTime * 5.0f, 0.0f, 1.0f);
    delta += (deltaTarget - delta) * f;
    const float from = interpolationOffset + addedDebugInterpolationOffset;
    interpolationOffset = from + (lerpTo - from) * f;
}

void PingController::PingSampler::InitializeDeltaTime(float serverTime) {
    delta = deltaTarget = serverTime - RealTimeForFrame();
}

// ---- the controller ----

void PingController::Start() {
    PrevUpdateTime = Connect::Timef();
    state->realDeltaTime = 0.0f;
    state->lastUpdate = Connect::Timef();
}

void PingController::Update() {
    pingSendTimer = std::max(0.0f, pingSendTimer - state->realDeltaTime);
    if (pingSendTimer == 0.0f) {
        if (!Connect::IsOffline() && !Networking::PauseStream()) {
            Networking::RPC(PID::TargetOthers(), RpcSignature::Static<PingController>("Ping"), true,
                            PID::MyID(), Connect::Timef());
            // The ping leaves now, as its answer does: a ping that waited for the
            // next batch would count that wait as travel, and the clock estimated
            // from half the round trip would run ahead by half of it.
            RPCBatcher::FlushQueue();
        }
        pingSendTimer += PingUpdateInterval;
    }
    const float frameTime = engine::Time::deltaTime();
    for (auto& [id, s] : state->samplers) s.LerpToTarget(frameTime);
    state->realDeltaTime = std::max(0.0f, Connect::Timef() - PrevUpdateTime);
    PrevUpdateTime = Connect::Timef();
    state->lastUpdate = Connect::Timef();
}

void PingController::Ping(PID requestee, float timeStamp) {
    if (Networking::PauseStream()) return;
    if (Connect::Timef() - Networking::LastSceneLoadTime() <= 0.5) return;
    // Unanswered after a stall: the asker pings again within a second.
    if (ReadAfterALongFrame()) return;
    Networking::RPC(requestee, RpcSignature::Static<PingController>("Pong"), true, PID::MyID(),
                    Connect::Timef(), timeStamp);
    // At once, like the ping (a wait for the batch would put the clock behind).
    RPCBatcher::FlushPeer(requestee);
}

void PingController::Pong(PID respondee, float serverTime, float timeStamp) {
    const float arrival = Connect::Timef();
    PingSampler& s = GetSampler(respondee);
    if (arrival < Networking::LastSceneLoadTime() + kSceneLoadQuiet) return;
    if (ReadAfterALongFrame()) return;
    s.AddSample((arrival - timeStamp) * 0.5f, serverTime);
}

void PingController::SetApproximateTime(PID from, float serverTime) {
    GetSampler(from).InitializeDeltaTime(serverTime);
}

float PingController::GetPing(const PID& playerID) {
    PingSampler* s = FindSampler(playerID);
    return s ? s->AveragePing() : -1.0f;
}
float PingController::GetRawPing(const PID& playerID) {
    PingSampler* s = FindSampler(playerID);
    return s ? s->RawPing() : 0.0f;
}
PingController::PingSampler& PingController::GetSampler(const PID& playerID) {
    return state->samplers[playerID.AsByte()];
}
PingController::PingSampler* PingController::FindSampler(const PID& playerID) {
    if (!playerID.present()) return nullptr;
    auto it = state->samplers.find(playerID.AsByte());
    return it == state->samplers.end() ? nullptr : &it->second;
}
void PingController::ResetPingSampler(const PID& playerID) {
    if (PingSampler* s = FindSampler(playerID)) s->Reset();
}
void PingController::ForgetSampler(const PID& playerID) {
    if (playerID.present()) state->samplers.erase(playerID.AsByte());
}

namespace {
// The clock difference this peer reads the peer's clock by: the estimate, or
// for the host of a level on its frames, the difference its frames were put
// on, moved by whole frames once the estimate has gone further from it than
// the pings' own noise.
float ReadDelta(const PID& peer, const PingController::PingSampler& s) {
    auto& on = state->onHostsFrames;
    if (!on || on->host != peer.AsByte() || !(Connect::HostID() == peer)) return s.deltaTarget;
    const float apart = s.deltaTarget - on->delta;
    if (std::fabs(apart) > PingController::kHostsFramesHeldWithin * on->frame &&
        std::isfinite(apart)) {
        const float frames = std::round(apart / on->frame);
        on->delta += frames * on->frame;
        char line[128];
        std::snprintf(line, sizeof line,
                      "The host's clock reads %.0f frames on: its estimate moved by %.4f s.",
                      static_cast<double>(frames), static_cast<double>(apart));
        engine::Console::Log(line);
    }
    return on->delta;
}
}  // namespace

float PingController::GetLocalTime(const PID& playerID) {
    if (!playerID.present() || playerID == PID::MyID()) return 0.0f;
    PingSampler* s = FindSampler(playerID);
    return s ? RealTimeForFrame() + ReadDelta(playerID, *s) : 0.0f;
}

void PingController::KeepHostOnFrames(float frame) {
    const PID host = Connect::HostID();
    PingSampler* s = FindSampler(host);
    if (s == nullptr || host == PID::MyID() || !(frame > 0.0f)) {
        state->onHostsFrames.reset();
        return;
    }
    state->onHostsFrames = PingState::HostsFrames{host.AsByte(), s->deltaTarget, frame};
}

void PingController::LeaveHostsFrames() {
    state->onHostsFrames.reset();
}

float PingController::CatchUpHostsClock(float atLeast) {
    const PID host = Connect::HostID();
    PingSampler* s = FindSampler(host);
    if (s == nullptr || host == PID::MyID() || !std::isfinite(atLeast)) return 0.0f;
    const float behind = atLeast - HostTime();
    if (!(behind > 0.0f)) return 0.0f;
    s->delta += behind;
    s->deltaTarget += behind;
    for (float& d : s->deltaTimeSamples) d += behind;
    if (auto& on = state->onHostsFrames; on && on->host == host.AsByte()) on->delta += behind;
    return behind;
}

float PingController::HostTime() {
    const float estimate = GetLocalTime(Connect::HostID());
    return estimate > 0.0f ? estimate : Connect::Timef();
}

float PingController::GetInterpolationOffset(const PID& playerID) {
    if (!playerID.present() || playerID == PID::MyID()) return 0.0f;
    PingSampler* s = FindSampler(playerID);
    if (!s) return 0.0f;
    return std::clamp(s->InterpolationOffset() + kSend, 0.0f, MaxInterpolationOffset);
}

float PingController::HighestIntepolationToAPlayer() {
    float best = 0.0f;
    for (auto& [id, s] : state->samplers) best = std::max(best, s.InterpolationOffset());
    return best;
}

PID PingController::ClockToRead(const PID& peer) {
    if (!peer.present() || peer == PID::MyID() || !(GetLocalTime(peer) > 0.0f)) return PID();
    return peer;
}

float PingController::LongestRoad() {
    float longest = 0.0f;
    for (auto& [id, s] : state->samplers) {
        const PID peer(id);
        if (s.samples.empty() || peer == PID::MyID()) continue;
        // A call's way: its wait for the batch, the mean way, the larger of a
        // frame and five spreads, and a round trip for a batch sent again.
        const float way = RPCBatcher::kInterval + s.AveragePing() +
                          std::max(kFrame, s.deviation * RandomDeviationScaleFactor) +
                          2.0f * s.AveragePing();
        longest = std::max(longest, way);
    }
    return longest;
}

// ---- the decision delay ----

namespace {
// Beyond the longest road: the frame on which a call is read.
constexpr float kDecisionMargin = kFrame;

void LogDecisionDelay(float delay) {
    char line[96];
    std::snprintf(line, sizeof line, "The decision delay is %.2f s from this level on.",
                  static_cast<double>(delay));
    engine::Console::Log(line);
}
}  // namespace

float PingController::DecisionDelay() {
    return state->decisionDelay;
}

bool PingController::AllowedDecisionDelay(float delay) {
    return std::isfinite(delay) && delay >= kShortestDecisionDelay &&
           delay <= kLongestDecisionDelay;
}

float PingController::PickedDecisionDelay() {
    const float road = LongestRoad();
    if (!(road > 0.0f) || !std::isfinite(road)) return kShortestDecisionDelay;
    // Whole hundredths, so that the word and the log say what every peer waits.
    const float picked = std::ceil((road + kDecisionMargin) * 100.0f - 1e-3f) / 100.0f;
    return std::clamp(picked, kShortestDecisionDelay, kLongestDecisionDelay);
}

void PingController::PickDecisionDelay() {
    if (Connect::IsOffline() || !Connect::IsHost()) return;
    state->decisionDelay = PickedDecisionDelay();
    LogDecisionDelay(state->decisionDelay);
    TellDecisionDelay(PID::TargetOthers());
}

void PingController::TellDecisionDelay(const PID& to) {
    if (Connect::IsOffline() || !Connect::IsHost()) return;
    Networking::AdminRPC(to, true, RpcSignature::Static<PingController>("SetDecisionDelay"),
                         state->decisionDelay);
}

void PingController::SetDecisionDelay(float delay) {
    if (!AllowedDecisionDelay(delay)) {
        Networking::RPCSecurity::LogRefusal(RPCController::LastSender(), "a decision delay",
                                            "it is not a number of seconds from 0.1 to 0.5.");
        return;
    }
    state->decisionDelay = delay;
    LogDecisionDelay(delay);
}

float PingController::GlobalSyncTime() {
    return RealTimeForFrame() + GetSampler(PID::ServerID()).deltaTarget;
}

void PingController::SetClock(const PID& playerID, float clockDelta, float interpolationOffset) {
    PingSampler& s = GetSampler(playerID);
    s.delta = s.deltaTarget = clockDelta;
    s.interpolationOffset = s.lerpTo = interpolationOffset;
}

float PingController::RealTimeForFrame() {
    return Connect::Timef();
}
float PingController::RealDeltaTime() {
    return state->realDeltaTime;
}
