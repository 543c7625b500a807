#pragma once
// Builds call records, routes them to the batcher or runs them here, and runs
// received calls when their time comes: a call carries the network time its
// sender made it at, and runs once this peer's interpolation time for the sender
// has reached that stamp (immediate calls run on arrival).
//
// Per-peer state lives in the running engine.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/reflect/type_info.hpp"
#include "net/ack.hpp"
#include "net/connection_layer.hpp"
#include "net/wire_value.hpp"

namespace engine {
class Object;
}

// What a delegate tells about the method it names.
struct MethodDescriptor {
    std::string name;
    const engine::TypeInfo* declaringClass = nullptr;  // static calls
    bool isStatic = false;
};

struct CallFlags {
    bool addExecutionDelay = false;
    bool immediate = false;
    bool useReliableStream = true;
    bool ignoreSessionID = false;
    bool isAdminRPC = false;
};

std::string MessageInfoText(const MessageInfo& m);
std::string CallText(const CallRecord& r);

class RPCController {
  public:
    static constexpr std::size_t kMaxRecordsPerFrame = 1000000;
    // A call whose target is not registered yet waits until this peer's time for
    // its sender (the sender's clock less the interpolation delay) is this many
    // seconds past the call's stamp, then it is dropped: the same point on every
    // peer, whatever each peer's own clock says.
    static constexpr double kTargetWaitSeconds = 5.0;
    // Received calls waiting to run, per sender; past it the newest are dropped.
    static constexpr std::size_t kMaxWaitingPerSender = 4096;

    static CallRecord CreateRPC(const PID& destination, engine::Object* target,
                                const MethodDescriptor& method, const CallFlags& flags,
                                std::span<const TypeRef> types, std::span<const WireValue> args);
    static void SendRPC(const PID& destination, engine::Object* target,
                        const MethodDescriptor& method, const CallFlags& flags,
                        std::span<const TypeRef> types, std::span<const WireValue> args);
    // The same with the arguments written already (their parameter list), and
    // the first acknowledgement among them, if any.
    static CallRecord CreateRPC(const PID& destination, engine::Object* target,
                                const MethodDescriptor& method, const CallFlags& flags,
                                std::span<const std::uint8_t> argumentBytes);
    static void SendRPC(const PID& destination, engine::Object* target,
                        const MethodDescriptor& method, const CallFlags& flags,
                        std::span<const std::uint8_t> argumentBytes, const Ack* ack);
    static void RouteRPCObject(const CallRecord& record, bool useReliableStream);
    static void SendRPCObject(const CallRecord& record);
    static std::vector<std::uint8_t> SerializeRPCObject(const CallRecord& record);
    static void RecieveRPCObject(CallRecord record);

    // The per-frame step: take received records, then run those that are due.
    static void Update();
    static void ProcessIncomingRPCS();
    static void ProcessSimulatedlatency();
    static void ProcessRPCQueue();

    static bool MustExecute(const PID& destination);
    static const Ack* ExtractAcknowledgement(std::span<const WireValue> args);
    // Inside a remote-call method: who made the call and when. Outside: none and 0.
    static PID LastSender();
    static double LastTimeStamp();
    // Inside a remote-call method: whether the call was sent to run as it
    // arrives, not once this peer's view of the sender's clock reaches its
    // stamp. Outside: false.
    static bool LastRanOnArrival();
    // Game code that holds what a call brought and runs it later runs it inside
    // one of these, so that what it reaches still sees that call's sender and
    // time stamp (a forwarded hit stays another peer's).
    class ResumedCall {
      public:
        ResumedCall(const PID& sender, double timeStamp);
        ~ResumedCall();
        ResumedCall(const ResumedCall&) = delete;
        ResumedCall& operator=(const ResumedCall&) = delete;

      private:
        std::unique_ptr<RPCObject> record_;
        const RPCObject* previous_;
    };
    static void Reset();
    static std::size_t AwaitingCount();

    enum class Outcome { Ran, Dropped, WaitForTarget };
    // Runs one call. Errors are caught: the call is dropped.
    static Outcome Execute(const CallRecord& record);
    // What is handed each call that ran here: the world's destruction recorder
    // sets it on this peer while it lives (none otherwise).
    using RunCallHook = void (*)(const CallRecord& record);
    static void SetRunCallHook(RunCallHook hook);
    // Whether the record's time has come on this peer.
    static bool IsReady(const RPCObject& record);
    // The check of the acknowledgement on receipt: false drops the call.
    static bool CheckForAcknowledgement(std::vector<engine::Value>& args);
    static bool ShouldLog(const std::string& methodName);
};
