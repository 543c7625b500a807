#pragma once
// Collects outgoing calls per destination peer and sends each peer's calls as one
// batch every 0.05 s of unscaled time. A batch is complete call records back to
// back, nothing else. Unreliable calls (the states) go in batches of their own,
// which the layer sends on its unreliable channel: one may be lost, and none
// waits for another.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/connection_layer.hpp"

class WireWriter;

class RPCBatcher {
  public:
    static constexpr float kInterval = 0.05f;
    // Calls held for one joining peer until its join sync starts.
    static constexpr std::size_t kMaxHeldPerPeer = 4096;

    // Queues the record for every single peer its destination stands for.
    static void Send(const CallRecord& record);
    // Queues for one peer. An ordinary call to a peer that has not been sent the
    // join sync yet waits until the sync starts.
    static void QueueSend(const PID& peer, const CallRecord& record);
    // As Send, for the unreliable batches. For a peer that has not been sent the
    // join sync yet they wait with its held calls, and go with them.
    static void SendUnreliable(const CallRecord& record);

    // Whether a call to `destination` leaves this peer, and whether it runs here.
    struct Route {
        bool send = false;
        bool runHere = false;
    };
    static Route RouteOf(const PID& destination);
    // A call written in place, as Send or SendUnreliable would queue it: BeginCall
    // gives the writer whose end its record is to be written at (the batch of
    // the first peer it goes to), or none when it goes to no peer or another
    // call is being written in place. EndCall then queues the record written
    // there since for every peer it goes to (a call too large for any batch is
    // dropped, with a warning, as Send drops it); AbandonCall forgets it.
    static WireWriter* BeginCall(const PID& destination, bool reliable, bool isAdminRPC);
    static void EndCall(const std::string& methodName);
    static void AbandonCall();
    static void FlushQueue();
    // Sends what is queued for one peer now, without waiting for the interval.
    static void FlushPeer(const PID& peer);
    static bool CanRPCBeResent(const RPCObject& record);
    // The join sync to `peer` has begun: the calls held for it join its batch.
    static void ReleaseHeld(const PID& peer);
    static void Reset();
    static void Update();
    // Each scene load starts the count of the largest batch afresh.
    static void OnSceneLoaded();

    static std::size_t HeldFor(const PID& peer);
    // The most calls sent to one peer in one batch since the last scene load.
    static int maxBatched();
};
