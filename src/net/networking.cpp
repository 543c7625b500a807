#include "net/networking.hpp"

#include <memory>
#include <optional>

#include "engine/engine.hpp"
#include "net/ack.hpp"
#include "net/registry.hpp"
#include "net/rpc_batcher.hpp"
#include "net/rpc_security.hpp"
#include "net/wire_call.hpp"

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

// The record of a call that leaves this peer, begun in its batch: the call as
// this peer makes it (its arguments are put in only when it also runs here or
// waits for an acknowledgement), and where it is written.
struct detail::ArgumentBytes::InPlace {
    CallRecord call;
    std::optional<wire::CallInPlace> record;
    bool runHere = false;
};

namespace {
// The writer calls' arguments are written into on this thread, the call being
// written in place, and whether a call's are being written: one thread-local
// record, found once a call. The thread's pointer to it is a plain one, set up
// with nothing to run, so finding it asks no guard, and in the initial-exec
// model (the game's library is loaded with the program), so it takes no library
// call either; the record is made on the thread's first call and lives with
// the thread.
struct KeptArgumentWriter {
    WireWriter writer;
    detail::ArgumentBytes::InPlace inPlace;
    bool busy = false;
};
[[gnu::tls_model("initial-exec")]] thread_local KeptArgumentWriter* t_keptArguments = nullptr;
thread_local std::unique_ptr<KeptArgumentWriter> t_keptArgumentsOwner;

KeptArgumentWriter& ThreadsArgumentWriter() {
    KeptArgumentWriter* kept = t_keptArguments;
    if (kept) return *kept;
    t_keptArgumentsOwner = std::make_unique<KeptArgumentWriter>();
    t_keptArguments = t_keptArgumentsOwner.get();
    return *t_keptArguments;
}
}  // namespace

WireWriter& detail::ArgumentBytes::Own() {
    own_ = std::make_unique<WireWriter>();
    return *own_;
}

detail::ArgumentBytes::ArgumentBytes() {
    // A call made while another's arguments are written (none is, but nothing
    // rules it out) writes into a writer of its own.
    KeptArgumentWriter& kept = ThreadsArgumentWriter();
    if (!kept.busy) {
        kept.busy = true;
        release_ = &kept.busy;
        writer_ = &kept.writer;
        kept.writer.Clear();
    } else {
        writer_ = &Own();
    }
    writer_->SetResolver(Registry::Resolver());
}

detail::ArgumentBytes::ArgumentBytes(const PID& target, const RpcSignature& sig,
                                     const CallFlags& flags)
    : target_(&target), sig_(&sig), flags_(&flags) {
    KeptArgumentWriter& kept = ThreadsArgumentWriter();
    if (kept.busy) {
        // Written apart and sent as a whole record.
        writer_ = &Own();
        writer_->SetResolver(Registry::Resolver());
        return;
    }
    kept.busy = true;
    release_ = &kept.busy;
    const RPCBatcher::Route route = RPCBatcher::RouteOf(target);
    if (route.send) {
        if (WireWriter* into =
                RPCBatcher::BeginCall(target, flags.useReliableStream, flags.isAdminRPC)) {
            InPlace& call = kept.inPlace;
            call.runHere = route.runHere;
            try {
                call.call =
                    RPCController::CreateRPC(target, sig.target, sig.Descriptor(), flags, {});
                std::visit([&](const auto& c) { call.record.emplace(*into, c); }, call.call);
            } catch (...) {
                RPCBatcher::AbandonCall();
                kept.busy = false;
                throw;
            }
            inPlace_ = &call;
            writer_ = into;
            from_ = into->size();
            writer_->SetResolver(Registry::Resolver());
            return;
        }
    }
    // A call that runs here alone, or goes to no peer: its arguments are
    // written apart and it takes the record's way.
    writer_ = &kept.writer;
    kept.writer.Clear();
    writer_->SetResolver(Registry::Resolver());
}

void detail::ArgumentBytes::Release() {
    if (inPlace_) {
        // An argument that could not be written: the record is taken back out.
        inPlace_->record.reset();
        RPCBatcher::AbandonCall();
    }
    if (!release_) return;
    if (writer_) writer_->SetResolver(nullptr);
    *release_ = false;
}

void detail::ArgumentBytes::Send() {
    if (!inPlace_) {
        Call(*target_, *sig_, *flags_, *this);
        return;
    }
    InPlace& made = *inPlace_;
    RPCObject& base = BaseOf(made.call);
    const bool remember = ack && !ack->IsResponse && !Ack::IsWaiting(ack->AckID);
    if (remember || made.runHere) base.parametersasBytes.assign(made.record->arguments());
    if (remember) Ack::RememberRequest(ack->AckID, made.call);
    made.record->Finish();
    made.record.reset();
    inPlace_ = nullptr;
    writer_->SetResolver(nullptr);
    writer_ = nullptr;
    RPCBatcher::EndCall(base.methodName);
    if (!made.runHere) return;
    // Run here as the record's way runs it, once the thread's writer is free
    // (the method may make calls of its own).
    CallRecord call = std::move(made.call);
    *release_ = false;
    release_ = nullptr;
    RPCController::Execute(call);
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
