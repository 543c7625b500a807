// Feeds arbitrary bytes to a live peer as a batch received from another peer:
// the connection layer decodes the records, the remote-call controller queues
// and runs them (allow-list, sender rules, registry look-ups, the join sync,
// instantiation, property sync), and the three peers then run a few frames so
// that whatever the calls set off is sent, received and run too.
//
// The first byte picks the sender (the host, or a peer that is not) and whether
// the receiver is waiting for that sender's join sync; the rest is the batch.
// Every input starts from a fresh world, so any finding replays on its own.
//
// With KAVOX_PEER_RECEIVE_SEEDS set to a folder, the target first writes the
// batches an honest host sends in a short game there (the corpus seeds).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "net/instantiation_controller.hpp"
#include "net/loopback_transport.hpp"
#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"

namespace {

// A unit with calls of every rule and a full state.
class FuzzUnit : public NetworkObject {
    KAVOX_COMPONENT(FuzzUnit, NetworkObject)

  public:
    void Hit(int amount) { hits += amount; }
    void Reset(int value) { hits = value; }
    void Rename(std::string text) { name = std::move(text); }
    void Aim(engine::Vector3 at, std::vector<float> weights) {
        this->at = at;
        this->weights = std::move(weights);
    }
    VantorStream& PackState(VantorStream& s) override {
        s.Serialize(hits);
        s.Serialize(name);
        return s;
    }
    VantorStream& UnpackState(VantorStream& s) override {
        hits = std::any_cast<std::int32_t>(s.DeserializeNext());
        name = std::any_cast<std::string>(s.DeserializeNext());
        return s;
    }

    float x = 0.0f;
    int hits = 0;
    std::string name;
    engine::Vector3 at{};
    std::vector<float> weights;
};

struct Peer {
    std::unique_ptr<engine::Engine> engine;
    std::vector<FuzzUnit*> units;
};

// Host 6, the receiver 7 and another peer 8, synced with each other, each with the
// same four units (owned by the host group, 6, 7 and 8; the one of 6 syncs its
// position).
struct World {
    std::vector<Peer> peers;  // outlive the network, which leaves them when it goes
    LoopbackNetwork net;

    World() {
        for (std::uint8_t id : {6, 7, 8}) {
            Peer p;
            p.engine = std::make_unique<engine::Engine>(
                engine::EngineConfig{"peer" + std::to_string(id), 1.0f / 60.0f});
            p.engine->RegisterTemplate(
                "Crate", [](engine::GameObject& root) { root.AddComponent<FuzzUnit>(); });
            net.Join(*p.engine, id);
            peers.push_back(std::move(p));
        }
        for (Peer& p : peers) {
            engine::Engine::Scope scope(*p.engine);
            InstantiationController::SetSpawnables({{"Crate", "crate"}});
            for (std::uint8_t owner : {0, 6, 7, 8}) {
                auto& go = engine::GameObject::Create("Unit");
                auto& u = go.AddComponent<FuzzUnit>();
                Registry::RegisterDeterminsiticGameObject(go);
                u.SetOwner(PID(owner));
                p.units.push_back(&u);
            }
            Connect::Layer()->InitiateHandshakeForConnection(PID::TargetOthers());
        }
        Step(12);
        for (Peer& p : peers) {
            engine::Engine::Scope scope(*p.engine);
            p.units[1]->EnableSyncing(true, true);
        }
        Step(4);
    }
    void Step(int frames) {
        for (int f = 0; f < frames; ++f) {
            for (Peer& p : peers) p.engine->Step();
            net.Deliver();
        }
    }
};

// Plays a short honest game and keeps every batch the host and peer 8 send peer 7.
void WriteSeeds(const std::string& folder) {
    World w;
    int n = 0;
    w.net.inspect = [&](LoopbackNetwork::Packet& p) {
        if (p.to != 7 || (p.from != 6 && p.from != 8)) return;
        std::ofstream out(folder + "/from_" + std::to_string(p.from) + "_" + std::to_string(n++),
                          std::ios::binary);
        out.put(p.from == 6 ? 0 : 1);  // the sender, in a join sync
        out.write(reinterpret_cast<const char*>(p.bytes.data()),
                  static_cast<std::streamsize>(p.bytes.size()));
    };
    // Both answer a join request from peer 7 again (a new scene's sync).
    auto answer = [&](Peer& p) {
        engine::Engine::Scope scope(*p.engine);
        if (IDWrapper* rec = Connect::Layer()->FindPeer(PID(std::uint8_t{7})))
            rec->haveRequestedSyncStateFromPlayer = false;
        Registry::RequestNetworkObjectSync(PID(std::uint8_t{7}));
    };
    Peer& host = w.peers[0];
    {
        engine::Engine::Scope scope(*host.engine);
        FuzzUnit& u = *host.units[0];
        Networking::RPC(PID::TargetAll(), RpcSignature(u, "Hit"), true, 3);
        Networking::RPC(PID::TargetAll(), RpcSignature(u, "Rename"), false, std::string("crate"));
        Networking::RPC(PID::TargetOthers(), RpcSignature(u, "Aim"), true, engine::Vector3{1, 2, 3},
                        std::vector<float>{0.5f, 1.0f});
        Networking::InstantiateBuffered(host.engine->Template("Crate"), {4, 5, 0}, {}, {}, true);
        u.DestroyNetworked();
    }
    {
        engine::Engine::Scope scope(*w.peers[2].engine);
        w.peers[2].units[3]->EnableSyncing(true, true);
        Networking::Instantiate(w.peers[2].engine->Template("Crate"), {1, 1, 0}, {});
    }
    w.Step(6);
    answer(host);
    answer(w.peers[2]);
    w.Step(6);
}

}  // namespace

KAVOX_REGISTER(FuzzUnit) {
    AllowedRPC(t, "Hit", &FuzzUnit::Hit, RpcRule::Anyone);
    AllowedRPC(t, "Reset", &FuzzUnit::Reset, RpcRule::HostOnly);
    AllowedRPC(t, "Rename", &FuzzUnit::Rename, RpcRule::OwnerOnly);
    AllowedRPC(t, "Aim", &FuzzUnit::Aim, RpcRule::OwnerOrHost);
    t.Property("x", &FuzzUnit::x, {"Syncronize"});
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* folder = std::getenv("KAVOX_PEER_RECEIVE_SEEDS")) WriteSeeds(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    World w;
    PID from(static_cast<std::uint8_t>((data[0] & 1) ? 8 : 6));
    Peer& receiver = w.peers[1];
    {
        engine::Engine::Scope scope(*receiver.engine);
        LoopbackLayer& layer = *w.net.Layer(7);
        if (IDWrapper* rec = layer.FindPeer(from))
            rec->syncAnswersAwaited = (data[0] & 2) == 0 ? 1 : 0;
        layer.RecieveBytes(from, std::vector<std::uint8_t>(data + 1, data + size));
    }
    w.Step(4);
    return 0;
}
