#pragma once
// The networked unit of the network layer's tests, and the peers they play on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/connect.hpp"
#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "peer_group.hpp"

// A networked test unit: a synced position, a hit counter and a host-only call.
class TestUnit : public NetworkObject {
    KAVOX_COMPONENT(TestUnit, NetworkObject)

  public:
    void Hit(int amount) {
        hits += amount;
        received.push_back(amount);
        lastSender = RPCController::LastSender();
    }
    void HostOnlyReset(int value) { hits = value; }
    void Unlisted(int) { ++unlisted; }
    void Overload(int) { ++overloadInt; }
    void Overload(float) { ++overloadFloat; }
    void Request(Ack ack) {
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "Reply"), true, ack);
    }
    void Reply(Ack) { ++replies; }
    VantorStream& PackState(VantorStream& s) override {
        s.Serialize(hits);
        return s;
    }
    VantorStream& UnpackState(VantorStream& s) override {
        hits = std::any_cast<std::int32_t>(s.DeserializeNext());
        return s;
    }

    float x = 0.0f;
    int hits = 0;
    int unlisted = 0, overloadInt = 0, overloadFloat = 0, replies = 0;
    std::vector<int> received;  // the amounts of Hit, in the order they ran
    PID lastSender;
};

// Makes a unit on every peer under the same fixed-order id, owned by `owner`.
inline std::vector<TestUnit*> UnitOnEach(PeerGroup& peers, PID owner) {
    return peers.OnEach<TestUnit>("Unit", [&](TestUnit& u) { u.SetOwner(owner); });
}
