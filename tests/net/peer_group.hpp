#pragma once
// Two to four peers in one process: each an engine, all joined to one loopback
// network. Step runs one frame on every peer in turn, then delivers what was sent.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "net/loopback_transport.hpp"
#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"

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

struct Peers {
    std::vector<std::unique_ptr<engine::Engine>> engines;
    std::vector<std::uint8_t> ids;
    LoopbackNetwork net;

    engine::Engine& Add(std::uint8_t id) {
        engines.push_back(std::make_unique<engine::Engine>(
            engine::EngineConfig{"peer" + std::to_string(id), 1.0f / 60.0f}));
        ids.push_back(id);
        net.Join(*engines.back(), id);
        return *engines.back();
    }
    void Step(int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            for (auto& e : engines)
                if (net.EngineOf(IdOf(*e))) e->Step();
            net.Deliver();
        }
    }
    std::uint8_t IdOf(engine::Engine& e) const {
        for (std::size_t i = 0; i < engines.size(); ++i)
            if (engines[i].get() == &e) return ids[i];
        return 0;
    }
    template <class F>
    auto On(std::size_t i, F&& f) {
        engine::Engine::Scope scope(*engines[i]);
        return f();
    }
    // Peer i asks every other for its join sync (and answers theirs).
    void Handshake(std::size_t i) {
        On(i, [] { Connect::Layer()->InitiateHandshakeForConnection(PID::TargetOthers()); });
    }
    // Makes a unit on every peer under the same fixed-order id.
    std::vector<TestUnit*> UnitOnEach(PID owner) {
        std::vector<TestUnit*> out;
        for (std::size_t i = 0; i < engines.size(); ++i)
            out.push_back(On(i, [&] {
                auto& go = engine::GameObject::Create("Unit");
                auto& u = go.AddComponent<TestUnit>();
                Registry::RegisterDeterminsiticGameObject(go);
                u.SetOwner(owner);
                return &u;
            }));
        return out;
    }
};
