#include "net/networking.hpp"

#include "engine/engine.hpp"
#include "net/rpc_batcher.hpp"
#include "net/rpc_security.hpp"

namespace {
struct NetworkingState {
    bool streamIsPaused = false;
    double lastSceneLoadTime = 0.0;
    int randomSeed = 0;
};
engine::EngineLocal<NetworkingState> state;
}  // namespace

namespace Networking {

void detail::Call(const PID& target, const RpcSignature& sig, const CallFlags& flags,
                  const Boxed& args) {
    RPCController::SendRPC(target, sig.target, sig.Descriptor(), flags, args.types, args.values);
}

bool PauseStream() {
    return state->streamIsPaused;
}

void SetPauseStream(bool paused) {
    if (paused) {
        RPCBatcher::FlushQueue();
        state->streamIsPaused = true;
    } else {
        state->streamIsPaused = false;
        state->lastSceneLoadTime = engine::Engine::Current().time().unscaledTime;
    }
}

double LastSceneLoadTime() {
    return state->lastSceneLoadTime;
}

int RandomSeed() {
    return state->randomSeed;
}
void SetSeed(int seed) {
    state->randomSeed = seed;
}

}  // namespace Networking
