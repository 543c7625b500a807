#include "net/networking.hpp"

#include <memory>

#include "engine/engine.hpp"
#include "net/registry.hpp"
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

namespace {
// The writer calls' arguments are written into on this thread, and whether a
// call's are being written: one thread-local record, found once a call. The
// thread's pointer to it is a plain one, set up with nothing to run, so finding
// it asks no guard; the record is made on the thread's first call and lives
// with the thread.
struct KeptArgumentWriter {
    WireWriter writer;
    bool busy = false;
};
thread_local KeptArgumentWriter* t_keptArguments = nullptr;
thread_local std::unique_ptr<KeptArgumentWriter> t_keptArgumentsOwner;

KeptArgumentWriter& ThreadsArgumentWriter() {
    KeptArgumentWriter* kept = t_keptArguments;
    if (kept) return *kept;
    t_keptArgumentsOwner = std::make_unique<KeptArgumentWriter>();
    t_keptArguments = t_keptArgumentsOwner.get();
    return *t_keptArguments;
}
}  // namespace

detail::ArgumentBytes::ArgumentBytes() {
    // A call made while another's arguments are written (none is, but nothing
    // rules it out) writes into a writer of its own.
    KeptArgumentWriter& kept = ThreadsArgumentWriter();
    if (!kept.busy) {
        kept.busy = true;
        release_ = &kept.busy;
        writer_ = &kept.writer;
        kept.writer.Clear();
    }
    writer_->SetResolver(Registry::Resolver());
}

detail::ArgumentBytes::~ArgumentBytes() {
    if (!release_) return;
    writer_->SetResolver(nullptr);
    *release_ = false;
}

void detail::Call(const PID& target, const RpcSignature& sig, const CallFlags& flags,
                  const ArgumentBytes& args) {
    RPCController::SendRPC(target, sig.target, sig.Descriptor(), flags, args.view(), args.ack);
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
