// A level's zero: the host's clock at its level's first frame, and the hold of
// a peer whose level was loaded before the host's.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "engine/scene_hold.hpp"
#include "net/connect.hpp"
#include "net/level_zero.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/registry.hpp"
#include "net/rpc_batcher.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"

namespace {
// A zero told further ahead of this peer's estimate of the host's clock than
// this is no level's first frame: it is refused.
constexpr float kMostZeroAhead = 10.0f;
// A zero told further ahead of this peer's estimate of the host's clock than
// this shows the estimate behind the host's clock.
constexpr float kZeroAheadOfEstimate = 0.1f;

struct LevelZeroState {
    // This scene is a level's (the host tells its zero in its first frame).
    bool levelScene = false;
    bool waiting = false;
    engine::SceneHandle scene = 0;
    bool firstFrameDone = false;
    // Since when this peer's clock held the level, and the host's clock then
    // as this peer estimated it.
    float heldAt = 0.0f;
    float hostClockAtLoad = 0.0f;
    std::optional<float> told;
    // On the host: its clock at its level's first frame.
    std::optional<float> mine;
    // Received calls wait from the moment the hold ends until the level's
    // first frame has started its objects.
    bool streamHeld = false;
    std::optional<float> beganAt;
    float stepToHostsFrames = 0.0f;
    // The wait ran out and the level began on its own; and whether it has
    // taken the host's clock since (the host's zero or its level time).
    bool beganAlone = false;
    bool hostsClockTaken = false;
    // The host's zero came to a level that began on its own, and the level
    // timer is still to move onto it.
    std::optional<float> lateZero;
};
engine::EngineLocal<LevelZeroState> zero;
// The host has sent this peer to a new level of its own: the next level scene
// built waits for the host's zero (kept across the scene loads until then).
engine::EngineLocal<bool> expected;

// The next frame's clock, read as the host's, is moved on to the next of the
// host's frames from its zero.
void MoveOntoHostsFrames(float hostsZero, float frame) {
    const float next = PingController::HostTime() + frame;
    const float frames = std::ceil((next - hostsZero) / frame - 1e-3f);
    const float wait = hostsZero + std::max(0.0f, frames) * frame - next;
    zero->stepToHostsFrames = wait > 1e-5f && wait < frame ? wait : 0.0f;
}

void LetGo(std::optional<float> atHostsZero) {
    LevelZeroState& z = zero.get();
    z.waiting = false;
    z.beganAt = atHostsZero;
    engine::Engine& e = engine::Engine::Current();
    // The host's calls that came with its word (its join sync, its orders)
    // run on the level's objects once they have started, as they did on a
    // level that was never held.
    if (!Networking::PauseStream()) {
        Networking::SetPauseStream(true);
        z.streamHeld = true;
    }
    const float frame = e.config().fixedFrameTime;
    // From here the reading of the host's clock keeps this peer's frames on
    // the host's: the pings move it by whole frames only, and only once the
    // estimate is more than two frames off.
    if (atHostsZero)
        PingController::KeepHostOnFrames(frame);
    else
        PingController::LeaveHostsFrames();
    if (atHostsZero) MoveOntoHostsFrames(*atHostsZero, frame);
    engine::HoldScenes(false);
    char line[128];
    std::snprintf(line, sizeof line, "The level %s, %.2f s after its load.",
                  atHostsZero ? "begins at the host's zero" : "begins on its own",
                  static_cast<double>(Connect::Timef() - z.heldAt));
    engine::Console::Log(line);
}
}  // namespace

KAVOX_REGISTER(HostsLevelZero) {
    AllowedRPC(t, "TellLevelZero", &HostsLevelZero::TellLevelZero, RpcRule::HostOnly);
    AllowedRPC(t, "AskLevelZero", &HostsLevelZero::AskLevelZero, RpcRule::Self);
}

void HostsLevelZero::SceneRegistrationBegins() {
    // A scene that replaces a held one is not held for it.
    if (zero->waiting) engine::HoldScenes(false);
    zero.get() = LevelZeroState{};
    PingController::LeaveHostsFrames();
}

void HostsLevelZero::LevelSceneBuilt() {
    LevelZeroState& z = zero.get();
    z.levelScene = true;
    const bool expecting = expected.get();
    expected.get() = false;
    if (Connect::IsOffline() || Connect::IsHost() || !expecting) return;
    engine::GameObject& hub = Connect::HubObject();
    if (!hub.GetComponent<HostsLevelZero>()) hub.AddComponent<HostsLevelZero>();
    z.waiting = true;
    z.scene = engine::Engine::Current().ActiveScene().handle;
    z.heldAt = Connect::Timef();
    z.hostClockAtLoad = PingController::HostTime();
    engine::HoldScenes(true);
    // A host whose level runs already tells its zero to this peer alone.
    Networking::AdminRPC(Connect::HostID(), false,
                         RpcSignature::Static<HostsLevelZero>("AskLevelZero"), PID::MyID());
}

void HostsLevelZero::ExpectHostsZero() {
    expected.get() = !Connect::IsOffline() && !Connect::IsHost();
}

void HostsLevelZero::AskLevelZero(PID asker) {
    const LevelZeroState& z = zero.get();
    if (!z.mine || !Connect::IsHost() || asker.IsMine()) return;
    Networking::AdminRPC(asker, false, RpcSignature::Static<HostsLevelZero>("TellLevelZero"),
                         *z.mine);
}

void HostsLevelZero::SceneStarts() {
    LevelZeroState& z = zero.get();
    if (!z.streamHeld) return;
    z.streamHeld = false;
    Networking::SetPauseStream(false);
}

void HostsLevelZero::SceneFirstFrame() {
    LevelZeroState& z = zero.get();
    if (z.firstFrameDone) return;
    z.firstFrameDone = true;
    Registry::OnFirstFrame();
    if (z.levelScene && !Connect::IsOffline() && Connect::IsHost()) {
        z.mine = Connect::Timef();
        Networking::AdminRPC(PID::TargetOthers(), false,
                             RpcSignature::Static<HostsLevelZero>("TellLevelZero"), *z.mine);
        // At once, before the level's objects start: on a loaded machine their
        // starts make this frame long, and the peers waiting for the zero
        // begin at it meanwhile, as the host's pace then steps the frames the
        // long one overran.
        RPCBatcher::FlushQueue();
    }
}

void HostsLevelZero::Update() {
    if (!Waiting()) return;
    LevelZeroState& z = zero.get();
    // Gone offline, or another scene came meanwhile: nothing to wait for.
    if (Connect::IsOffline() || engine::Engine::Current().ActiveScene().handle != z.scene) {
        LetGo(std::nullopt);
        return;
    }
    if (!z.firstFrameDone) {
        // The scene's own first frame waits with it: the join syncs start and
        // received calls run now, so that the host's word can come.
        SceneFirstFrame();
        if (!Connect::AllDeterministicObjectsRegistered())
            Connect::AllDeterminsiticObjectsHaveBeenRegistered();
    }
    if (z.told) {
        // The host's level began before this peer's load ended: the level
        // starts now and takes the host's time from the join sync.
        if (*z.told <= z.hostClockAtLoad) {
            LetGo(std::nullopt);
            return;
        }
        // This frame's clock, read as the host's, and the next frame's: the
        // level's first frame is the one that reaches the host's zero.
        const float frame = engine::Engine::Current().config().fixedFrameTime;
        if (PingController::HostTime() + 1.5f * frame >= *z.told) {
            LetGo(z.told);
            return;
        }
    }
    if (Connect::Timef() - z.heldAt >= kWait) {
        engine::Console::LogWarning(
            "The host told no level zero within 3 s: the level starts without it.");
        LetGo(std::nullopt);
        z.beganAlone = true;
    }
}

void HostsLevelZero::TellLevelZero(float hostClock) {
    LevelZeroState& z = zero.get();
    const bool late = z.beganAlone && !z.waiting && !Connect::IsHost() && !Connect::IsOffline() &&
                      engine::Engine::Current().ActiveScene().handle == z.scene;
    if (!(z.waiting || late) || z.told) return;
    if (!std::isfinite(hostClock) || hostClock < 0.0f ||
        hostClock > PingController::HostTime() + kMostZeroAhead) {
        engine::Console::LogWarning("Refused a level zero that is no clock of the host's.");
        return;
    }
    z.told = hostClock;
    // The host told its zero once its level had begun, so its clock has
    // passed it: an estimate of the host's clock further behind than a
    // level's first frames could be (the host's clock kept a long stall of
    // its own, which the pings take seconds to learn) is behind the host's,
    // and moves on to the zero. Waited for, the estimate reached the zero
    // only after the hold had run out, and the level began on its own.
    if (hostClock - PingController::HostTime() > kZeroAheadOfEstimate) {
        const float moved = PingController::CatchUpHostsClock(hostClock);
        char line[128];
        std::snprintf(line, sizeof line,
                      "The host's zero came %.2f s ahead of its clock as estimated: the estimate "
                      "moves on to it.",
                      static_cast<double>(moved));
        engine::Console::Log(line);
    }
    if (!late) return;
    // The level began on its own before the host's did: from here it runs on
    // the host's frames from the host's zero, as a level that began there.
    z.beganAt = hostClock;
    z.hostsClockTaken = true;
    z.lateZero = hostClock;
    const float frame = engine::Engine::Current().config().fixedFrameTime;
    PingController::KeepHostOnFrames(frame);
    MoveOntoHostsFrames(hostClock, frame);
    char line[128];
    std::snprintf(line, sizeof line,
                  "The level that began on its own takes the host's zero, %.2f s after it.",
                  static_cast<double>(PingController::HostTime() - hostClock));
    engine::Console::Log(line);
}

bool HostsLevelZero::RunsOnItsOwn() {
    return zero->beganAlone && !zero->hostsClockTaken;
}

void HostsLevelZero::HostsLevelTimeTaken() {
    zero->hostsClockTaken = true;
}

std::optional<float> HostsLevelZero::TakeLateZero() {
    std::optional<float> told = zero->lateZero;
    zero->lateZero.reset();
    return told;
}

float HostsLevelZero::StepToHostsFramesToCome() {
    return zero->stepToHostsFrames;
}

void HostsLevelZero::HostsLevelRuns() {
    LevelZeroState& z = zero.get();
    // A zero told from before this peer's load is a level that runs already,
    // as one never told.
    if (z.waiting && (!z.told || *z.told <= z.hostClockAtLoad)) LetGo(std::nullopt);
}

bool HostsLevelZero::Waiting() {
    return zero->waiting;
}

std::optional<float> HostsLevelZero::BeganAt() {
    return zero->beganAt;
}

float HostsLevelZero::TakeStepToHostsFrames() {
    const float wait = zero->stepToHostsFrames;
    zero->stepToHostsFrames = 0.0f;
    return wait;
}
