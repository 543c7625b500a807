#include "net/rpc_controller.hpp"

#include <exception>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "net/parameter_list.hpp"
#include "net/registry.hpp"
#include "net/rpc_batcher.hpp"
#include "net/rpc_checks.hpp"
#include "net/rpc_security.hpp"
#include "net/type_serializer.hpp"

namespace {

struct DelayedRPC {
    CallRecord rpcObject;
    double delayTime = 0.0;
};
struct ControllerState {
    const RPCObject* current = nullptr;
    std::vector<DelayedRPC> delayedRPCs;
    std::vector<CallRecord> rpcsAwaitingExecution;
    // Received calls not yet run (delayed or awaiting), per sender, and the senders
    // warned about their bound.
    std::map<std::uint8_t, std::size_t> waiting;
    std::set<std::uint8_t> warned;
    // Argument lists kept from one received call to the next (see KeptArguments).
    std::vector<std::vector<engine::Value>> spareArguments;
    // How many times the queues were reset (a pass over the queue stops at one).
    std::uint64_t resets = 0;
    // Handed each call that ran (see SetRunCallHook).
    RPCController::RunCallHook runCallHook = nullptr;
};
engine::EngineLocal<ControllerState> state;

// The argument list a received call is read into: one kept from an earlier call,
// whose values' storage the new arguments are read into, so that the usual call
// allocates nothing for them. A call run from inside another's method takes a
// list of its own. A kept list holds no more than the largest arguments one batch
// could carry.
struct KeptArguments {
    KeptArguments() {
        auto& spare = state->spareArguments;
        if (!spare.empty()) {
            list = std::move(spare.back());
            spare.pop_back();
        }
    }
    ~KeptArguments() { state->spareArguments.push_back(std::move(list)); }
    KeptArguments(const KeptArguments&) = delete;
    KeptArguments& operator=(const KeptArguments&) = delete;
    std::vector<engine::Value> list;
};

std::uint8_t SenderByte(const CallRecord& r) {
    const PID& s = BaseOf(r).messageInfo.sender;
    return s.present() ? s.AsByte() : std::uint8_t{3};
}

// Counts a received call in; false (with one warning) when its sender is at its bound.
bool Admit(const CallRecord& r) {
    std::uint8_t sender = SenderByte(r);
    std::size_t& n = state->waiting[sender];
    if (n < RPCController::kMaxWaitingPerSender) {
        ++n;
        return true;
    }
    if (state->warned.insert(sender).second)
        engine::Console::LogWarning("Peer " + std::to_string(sender) + " has " +
                                    std::to_string(RPCController::kMaxWaitingPerSender) +
                                    " calls waiting here; its newest are dropped.");
    return false;
}

void CountOut(const CallRecord& r) {
    std::uint8_t sender = SenderByte(r);
    auto it = state->waiting.find(sender);
    if (it == state->waiting.end()) return;
    if (it->second > 0) --it->second;
    if (it->second < RPCController::kMaxWaitingPerSender / 2) state->warned.erase(sender);
    if (it->second == 0) state->waiting.erase(it);
}

struct CurrentScope {
    explicit CurrentScope(const RPCObject& r) : previous(state->current) { state->current = &r; }
    ~CurrentScope() { state->current = previous; }
    const RPCObject* previous;
};

// The object's own kind answers, without a type test.
const engine::TypeInfo& TypeOf(engine::Object& o) {
    if (o.IsComponent()) return static_cast<engine::Component&>(o).GetType();
    return engine::GameObject::StaticType();
}

// The methods of one name on a class and its bases, the most derived first, as
// TypeInfo::FindMethods gives them: found once for each class and name and kept,
// since the tables never change once the program runs. Only names a class has
// are kept, so a peer sending made-up names makes nothing grow.
struct ClassAndName {
    const engine::TypeInfo* cls;
    std::string_view name;
};
struct KeptClassAndName {
    const engine::TypeInfo* cls;
    std::string name;
};
struct ClassAndNameHash {
    using is_transparent = void;
    std::size_t operator()(const ClassAndName& k) const {
        return std::hash<std::string_view>()(k.name) ^ (std::hash<const void*>()(k.cls) * 31);
    }
    std::size_t operator()(const KeptClassAndName& k) const {
        return (*this)(ClassAndName{k.cls, k.name});
    }
};
struct ClassAndNameEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return a.cls == b.cls && std::string_view(a.name) == std::string_view(b.name);
    }
};
using MethodTable = std::unordered_map<KeptClassAndName, std::vector<const engine::MethodInfo*>,
                                       ClassAndNameHash, ClassAndNameEqual>;

const std::vector<const engine::MethodInfo*>& MethodsNamed(const engine::TypeInfo& cls,
                                                           std::string_view name) {
    thread_local MethodTable kept;
    // Calls of one kind come in runs: the last answer is asked first. (The map's
    // entries never move, so it stays valid.)
    thread_local const MethodTable::value_type* last = nullptr;
    static const std::vector<const engine::MethodInfo*> none;
    if (last && last->first.cls == &cls && last->first.name == name) return last->second;
    auto it = kept.find(ClassAndName{&cls, name});
    if (it == kept.end()) {
        std::vector<const engine::MethodInfo*> found = cls.FindMethods(name);
        if (found.empty()) return none;
        it = kept.emplace(KeptClassAndName{&cls, std::string(name)}, std::move(found)).first;
    }
    last = &*it;
    return it->second;
}

std::string SenderText(const PID& p) {
    return p.present() ? p.ToString() : std::string("none");
}

// Finds the method and tests the sender; runs it. Returns false when refused.
bool InvokeChecked(const engine::TypeInfo& cls, engine::Object* target, const RPCObject& r,
                   const std::vector<engine::Value>& args) {
    // The first of the name that takes these arguments, as TypeInfo::FindMethod finds it.
    const std::vector<const engine::MethodInfo*>& named = MethodsNamed(cls, r.methodName);
    const engine::MethodInfo* m = nullptr;
    for (const engine::MethodInfo* candidate : named) {
        if (candidate->accepts(args)) {
            m = candidate;
            break;
        }
    }
    const std::string kind = cls.name() + "." + r.methodName;
    if (!m) {
        if (named.empty())
            engine::Console::LogWarning("Method " + kind + " does not exist.");
        else
            Networking::RPCSecurity::LogRefusal(r.messageInfo.sender, kind,
                                                "its arguments fit no form of it.");
        return false;
    }
    if (m->isStatic != (target == nullptr)) {
        Networking::RPCSecurity::LogRefusal(
            r.messageInfo.sender, kind,
            m->isStatic ? "it names an object, and the method is static."
                        : "it names no object, and the method is not static.");
        return false;
    }
    std::optional<RpcRule> rule = Networking::RPCSecurity::RuleFor(cls, *m);
    if (!rule) {
        Networking::RPCSecurity::LogRefusal(r.messageInfo.sender, kind,
                                            "the method is not a remote call.");
        return false;
    }
    const engine::Object* owned = target;
    if (!owned) {
        for (const engine::Value& a : args)
            if (engine::Object* const* o = a.get_if<engine::Object*>()) {
                owned = *o;
                break;
            }
    }
    if (!Networking::RPCSecurity::SenderPasses(*rule, r.messageInfo.sender, owned, args)) {
        Networking::RPCSecurity::LogRefusal(
            r.messageInfo.sender, kind, "only " + std::string(RuleName(*rule)) + " may send it.");
        return false;
    }
    // A check of the call's own (it logs its refusal).
    if (target != nullptr)
        if (const auto* check = Networking::RPCChecks::Find(cls, r.methodName);
            check != nullptr && !(*check)(r.messageInfo.sender, *target))
            return false;
    m->invoke(target, args);
    return true;
}

// One line for each call that could not run: which method, from whom, and why.
void LogDropped(const std::string& className, const RPCObject& r, const std::exception& e) {
    engine::Console::LogWarning("Dropped a call to " + className + "." + r.methodName +
                                " from peer " + SenderText(r.messageInfo.sender) + ": " + e.what());
}

bool SessionMatches(const RPCObject& r) {
    return r.sessionID == Connect::SessionID() || r.sessionID == SID::IgnoreID();
}

RPCController::Outcome ExecuteNonStatic(const NonStaticRPCObject& call) {
    CurrentScope scope(call);
    if (!SessionMatches(call)) return RPCController::Outcome::Dropped;
    NID target = call.targetID;
    if (call.sessionID == SID::IgnoreID()) target.OverrideSID(Connect::SessionID());
    engine::Object* obj = Registry::GetObject(target);
    if (!obj) {
        return Registry::IsDestroyed(target) ? RPCController::Outcome::Dropped
                                             : RPCController::Outcome::WaitForTarget;
    }
    try {
        KeptArguments kept;
        std::vector<engine::Value>& args = kept.list;
        DeserializeParameterList(call.parametersasBytes, args, Registry::Resolver());
        if (!RPCController::CheckForAcknowledgement(args)) return RPCController::Outcome::Dropped;
        InvokeChecked(TypeOf(*obj), obj, call, args);
    } catch (const std::exception& e) {
        // An undecodable list, arguments that fit no method, or a method that threw.
        LogDropped(TypeOf(*obj).name(), call, e);
    }
    return RPCController::Outcome::Ran;
}

RPCController::Outcome ExecuteStatic(const StaticRPCObject& call) {
    CurrentScope scope(call);
    if (!SessionMatches(call) || !call.classType.present()) return RPCController::Outcome::Dropped;
    // The class comes from the compiled-in table only.
    const engine::TypeInfo* cls = engine::TypeInfo::Find(call.classType.Name());
    if (!cls) return RPCController::Outcome::Dropped;
    try {
        KeptArguments kept;
        std::vector<engine::Value>& args = kept.list;
        DeserializeParameterList(call.parametersasBytes, args, Registry::Resolver());
        if (!RPCController::CheckForAcknowledgement(args)) return RPCController::Outcome::Dropped;
        if (Networking::RPCSecurity::IsGameObjectDestroyMethod(*cls, call.methodName)) {
            engine::Object* const* named =
                args.size() == 1 ? args[0].get_if<engine::Object*>() : nullptr;
            if (!named) return RPCController::Outcome::Dropped;
            engine::Object* victim = *named;
            if (!victim) return RPCController::Outcome::Ran;
            if (!Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOrHost,
                                                       call.messageInfo.sender, victim)) {
                engine::Console::LogWarning("Refused to destroy an object for peer " +
                                            SenderText(call.messageInfo.sender) +
                                            ": it is neither the owner nor the host.");
                return RPCController::Outcome::Dropped;
            }
            engine::Destroy(*victim);
            return RPCController::Outcome::Ran;
        }
        InvokeChecked(*cls, nullptr, call, args);
    } catch (const std::exception& e) {
        LogDropped(cls->name(), call, e);
    }
    return RPCController::Outcome::Ran;
}

}  // namespace

std::string MessageInfoText(const MessageInfo& m) {
    std::ostringstream s;
    s << "Sender: " << SenderText(m.sender) << "   Destination: " << SenderText(m.destination)
      << "  Timestamp: " << m.timeStamp;
    return s.str();
}

std::string CallText(const CallRecord& r) {
    const RPCObject& b = BaseOf(r);
    std::string tail = " " + b.methodName + " [messageInfo: " + MessageInfoText(b.messageInfo) +
                       "  sessionID: " + b.sessionID.ToString() + "] ";
    if (auto* n = std::get_if<NonStaticRPCObject>(&r))
        return "NonStaticRPCObject  [targetID: " + n->targetID.ToString() + "]  RPCObject" + tail;
    const auto& s = std::get<StaticRPCObject>(r);
    return "StaticRPCObject  [Type: " + s.classType.Name() + "]  RPCObject" + tail;
}

CallRecord RPCController::CreateRPC(const PID& destination, engine::Object* target,
                                    const MethodDescriptor& method, const CallFlags& flags,
                                    std::span<const TypeRef> types,
                                    std::span<const WireValue> args) {
    std::vector<std::uint8_t> bytes = SerializeParameterList(types, args, Registry::Resolver());
    return CreateRPC(destination, target, method, flags, bytes);
}

CallRecord RPCController::CreateRPC(const PID& destination, engine::Object* target,
                                    const MethodDescriptor& method, const CallFlags& flags,
                                    std::span<const std::uint8_t> argumentBytes) {
    double timeStamp = static_cast<double>(Connect::Timef());
    CallRecord record = [&]() -> CallRecord {
        if (method.isStatic) {
            StaticRPCObject s;
            s.classType =
                TypeRef(TypeSerializer::Instance().GetType(method.declaringClass->name()));
            return s;
        }
        NonStaticRPCObject n;
        n.targetID = target ? Registry::GetNID(*target) : NID::NoID();
        return n;
    }();
    RPCObject& b = BaseOf(record);
    b.methodName = method.name;
    b.executeImmediately = flags.immediate;
    b.messageInfo = MessageInfo(PID::MyID(), destination, timeStamp);
    b.parametersasBytes.assign(argumentBytes.data(), argumentBytes.data() + argumentBytes.size());
    b.sessionID = flags.ignoreSessionID ? SID::IgnoreID() : Connect::SessionID();
    if (flags.addExecutionDelay) b.messageInfo.timeStamp += 0.5;
    b.isAdminRPC = flags.isAdminRPC;
    return record;
}

void RPCController::SendRPC(const PID& destination, engine::Object* target,
                            const MethodDescriptor& method, const CallFlags& flags,
                            std::span<const TypeRef> types, std::span<const WireValue> args) {
    std::vector<std::uint8_t> bytes = SerializeParameterList(types, args, Registry::Resolver());
    SendRPC(destination, target, method, flags, bytes, ExtractAcknowledgement(args));
}

void RPCController::SendRPC(const PID& destination, engine::Object* target,
                            const MethodDescriptor& method, const CallFlags& flags,
                            std::span<const std::uint8_t> argumentBytes, const Ack* ack) {
    CallRecord record = CreateRPC(destination, target, method, flags, argumentBytes);
    if (ack && !ack->IsResponse && !Ack::IsWaiting(ack->AckID))
        Ack::RememberRequest(ack->AckID, record);
    RouteRPCObject(record, flags.useReliableStream);
}

void RPCController::RouteRPCObject(const CallRecord& record, bool useReliableStream) {
    const auto [send, runHere] = RPCBatcher::RouteOf(BaseOf(record).messageInfo.destination);
    // Only the states go unreliably: a state lost on the road leaves a gap the
    // next one fills, where a state held back until a lost one came again held
    // back every state and call after it.
    if (send && useReliableStream) SendRPCObject(record);
    if (send && !useReliableStream) RPCBatcher::SendUnreliable(record);
    if (!runHere) return;
    if (BaseOf(record).messageInfo.sender == PID::MyID()) {
        Execute(record);
    } else if (Admit(record)) {
        state->rpcsAwaitingExecution.push_back(record);
    }
}

void RPCController::SendRPCObject(const CallRecord& record) {
    RPCBatcher::Send(record);
}

std::vector<std::uint8_t> RPCController::SerializeRPCObject(const CallRecord& record) {
    VantorStream stream;
    std::visit([&](const auto& r) { stream.Serialize(r); }, record);
    return stream.ByteArray();
}

void RPCController::RecieveRPCObject(CallRecord record) {
    if (!Admit(record)) return;
    double delay =
        BaseOf(record).messageInfo.sender == PID::MyID() ? 0.0 : Connect::SimulatedLatency();
    // With nothing delayed before it and no delay of its own, the call is due at
    // once: it joins the queue where the delayed step would put it this frame.
    if (delay <= 0.0 && state->delayedRPCs.empty()) {
        state->rpcsAwaitingExecution.push_back(std::move(record));
        return;
    }
    state->delayedRPCs.push_back(DelayedRPC{std::move(record), delay});
}

void RPCController::Update() {
    ProcessIncomingRPCS();
    ProcessSimulatedlatency();
    ProcessRPCQueue();
    Ack::ClearStale();
}

void RPCController::ProcessIncomingRPCS() {
    ConnectionLayer* layer = Connect::Layer();
    if (!layer) return;
    for (std::size_t n = 0; n < kMaxRecordsPerFrame; ++n) {
        std::optional<CallRecord> r = layer->RecieveNext();
        if (!r) break;
        RecieveRPCObject(std::move(*r));
    }
}

void RPCController::ProcessSimulatedlatency() {
    auto& delayed = state->delayedRPCs;
    float dt = engine::Engine::Current().time().unscaledDeltaTime;
    for (auto& d : delayed) d.delayTime -= dt;
    std::size_t due = 0;
    while (due < delayed.size() && delayed[due].delayTime <= 0.0) {
        state->rpcsAwaitingExecution.push_back(std::move(delayed[due].rpcObject));
        ++due;
    }
    delayed.erase(delayed.begin(), delayed.begin() + static_cast<std::ptrdiff_t>(due));
}

void RPCController::ProcessRPCQueue() {
    auto& queue = state->rpcsAwaitingExecution;
    std::vector<bool> done;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (Networking::PauseStream()) break;
        done.resize(queue.size(), false);
        const RPCObject& b = BaseOf(queue[i]);
        if (!b.executeImmediately && !IsReady(b)) continue;
        // Execute may append to the queue (moving its items) or reset it: the call
        // runs from here and goes back to its place afterwards, unless the queue
        // was reset meanwhile (what it holds then is newer than this pass).
        const std::uint64_t resets = state->resets;
        CallRecord call = std::move(queue[i]);
        Outcome o = Execute(call);
        if (state->resets != resets) {
            done.clear();
            break;
        }
        queue[i] = std::move(call);
        if (o == Outcome::WaitForTarget) {
            // Every peer gives up at the same point of the sender's clock.
            const RPCObject& c = BaseOf(queue[i]);
            if (Connect::GetInterpTime(c.messageInfo.sender) <=
                c.messageInfo.timeStamp + kTargetWaitSeconds)
                continue;
            engine::Console::LogWarning("Dropped a call to " + c.methodName +
                                        ": its target never appeared.");
        }
        done.resize(queue.size(), false);
        done[i] = true;
    }
    std::size_t w = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (i < done.size() && done[i]) {
            CountOut(queue[i]);
            continue;
        }
        if (w != i) queue[w] = std::move(queue[i]);
        ++w;
    }
    queue.resize(w);
}

bool RPCController::MustExecute(const PID& d) {
    return d == PID::MyID() || d == PID::TargetAll() || d == PID::ServerID() ||
           d == PID::TargetServer();
}

const Ack* RPCController::ExtractAcknowledgement(std::span<const WireValue> args) {
    for (const WireValue& a : args)
        if (const Ack* ack = std::any_cast<Ack>(&a)) return ack;
    return nullptr;
}

PID RPCController::LastSender() {
    return state->current ? state->current->messageInfo.sender : PID();
}
double RPCController::LastTimeStamp() {
    return state->current ? state->current->messageInfo.timeStamp : 0.0;
}
bool RPCController::LastRanOnArrival() {
    return state->current && state->current->executeImmediately;
}

RPCController::ResumedCall::ResumedCall(const PID& sender, double timeStamp)
    : record_(std::make_unique<RPCObject>()), previous_(state->current) {
    record_->messageInfo.sender = sender;
    record_->messageInfo.timeStamp = timeStamp;
    state->current = record_.get();
}
RPCController::ResumedCall::~ResumedCall() {
    state->current = previous_;
}

void RPCController::Reset() {
    ++state->resets;
    state->delayedRPCs.clear();
    state->rpcsAwaitingExecution.clear();
    state->waiting.clear();
    state->warned.clear();
}

std::size_t RPCController::AwaitingCount() {
    return state->rpcsAwaitingExecution.size() + state->delayedRPCs.size();
}

RPCController::Outcome RPCController::Execute(const CallRecord& record) {
    const auto* n = std::get_if<NonStaticRPCObject>(&record);
    const Outcome o = n ? ExecuteNonStatic(*n) : ExecuteStatic(std::get<StaticRPCObject>(record));
    if (o == Outcome::Ran && state->runCallHook) state->runCallHook(record);
    return o;
}

void RPCController::SetRunCallHook(RunCallHook hook) {
    state->runCallHook = hook;
}

bool RPCController::IsReady(const RPCObject& r) {
    return Connect::GetInterpTime(r.messageInfo.sender) >= r.messageInfo.timeStamp;
}

bool RPCController::ShouldLog(const std::string& m) {
    return m != "Ping" && m != "Pong" && m != "RecieveStatesRPC" && m != "UpdatePlayerData";
}
