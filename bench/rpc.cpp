// Remote calls through the whole road with four peers: encode, batch, send over
// the loopback, decode and dispatch. Every call goes to the three other peers;
// before reporting, the case steps the peers until nothing is in flight and
// checks that every call ran on each of them.
//
// The reference, in the same run: four raw ENet hosts of this process on
// 127.0.0.1, each sending as many reliable packets of a call's size (135 bytes,
// a batch's bytes over its calls) to each of the three others, serviced until
// all have arrived; it checks that every packet arrived.

#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <array>
#include <chrono>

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
#include "support/check.hpp"

namespace {
class BenchUnit : public NetworkObject {
    KAVOX_COMPONENT(BenchUnit, NetworkObject)

  public:
    void Hit(int amount, float force) { total += amount + static_cast<int>(force); }
    long total = 0;
};
}  // namespace

KAVOX_REGISTER(BenchUnit) {
    // Every peer hits every other's copy of the unit, as any peer may damage a
    // block: the host's alone would pass the owner's rule.
    AllowedRPC(t, "Hit", &BenchUnit::Hit, RpcRule::Anyone);
}

static void BM_CallsFourPeers(benchmark::State& st) {
    const int callsPerFrame = static_cast<int>(st.range(0));
    std::vector<std::unique_ptr<engine::Engine>> engines;
    LoopbackNetwork net;
    std::vector<BenchUnit*> units;
    for (std::uint8_t id = 6; id < 10; ++id) {
        engines.push_back(std::make_unique<engine::Engine>());
        net.Join(*engines.back(), id);
        engine::Engine::Scope scope(*engines.back());
        auto& go = engine::GameObject::Create("Unit");
        units.push_back(&go.AddComponent<BenchUnit>());
        Registry::RegisterDeterminsiticGameObject(go);
    }
    for (auto& e : engines) {
        engine::Engine::Scope scope(*e);
        Connect::Layer()->InitiateHandshakeForConnection(PID::TargetOthers());
    }
    auto frame = [&] {
        for (auto& e : engines) e->Step();
        net.Deliver();
    };
    for (int i = 0; i < 10; ++i) frame();
    long calls = 0;
    for (auto _ : st) {
        for (std::size_t p = 0; p < engines.size(); ++p) {
            engine::Engine::Scope scope(*engines[p]);
            for (int c = 0; c < callsPerFrame; ++c)
                Networking::RPC(PID::TargetOthers(), RpcSignature(*units[p], "Hit"), true, 1, 2.0f);
        }
        calls += callsPerFrame * 4;
        frame();
    }
    // The last frames' calls are still on their way.
    for (int i = 0; i < 3; ++i) frame();
    long hits = 0;
    for (BenchUnit* u : units) hits += u->total;
    // Each call that ran added 3 (an amount of 1 and a force of 2).
    const long ran = hits / 3;
    if (!bench::Check(st, ran == calls * 3,
                      "calls ran " + std::to_string(ran) + " times, wanted " +
                          std::to_string(calls * 3) + " (each call on the three other peers)"))
        return;
    st.counters["calls/s"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
    st.counters["delivered/s"] =
        benchmark::Counter(static_cast<double>(ran), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CallsFourPeers)->Arg(10)->Arg(100);

namespace {

// Four ENet hosts, each connected to the three others.
struct EnetHosts {
    static constexpr int kHosts = 4;
    std::array<ENetHost*, kHosts> hosts{};
    // link[i][j]: host i's peer for host j.
    std::array<std::array<ENetPeer*, kHosts>, kHosts> link{};
    bool connected = false;

    EnetHosts() {
        if (enet_initialize() != 0) return;
        std::array<ENetAddress, kHosts> bound{};
        for (int i = 0; i < kHosts; ++i) {
            ENetAddress a{};
            enet_address_set_host(&a, "127.0.0.1");
            a.port = 0;  // any free port
            hosts[i] = enet_host_create(&a, kHosts, 1, 0, 0);
            if (hosts[i] == nullptr || enet_socket_get_address(hosts[i]->socket, &bound[i]) != 0)
                return;
            enet_address_set_host(&bound[i], "127.0.0.1");
        }
        for (int i = 0; i < kHosts; ++i)
            for (int j = i + 1; j < kHosts; ++j)
                link[i][j] = enet_host_connect(hosts[i], &bound[j], 1, static_cast<enet_uint32>(i));
        int links = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (links < kHosts * (kHosts - 1) && std::chrono::steady_clock::now() < until)
            for (int j = 0; j < kHosts; ++j) {
                ENetEvent ev;
                while (enet_host_service(hosts[j], &ev, 0) > 0) {
                    if (ev.type != ENET_EVENT_TYPE_CONNECT) continue;
                    ++links;
                    // The side that was asked learns who asked from the connect data.
                    for (int i = 0; i < kHosts; ++i)
                        if (link[j][i] == ev.peer) ev.peer = nullptr;
                    if (ev.peer != nullptr) link[j][ev.data] = ev.peer;
                }
            }
        connected = links == kHosts * (kHosts - 1);
    }
    ~EnetHosts() {
        for (ENetHost* h : hosts)
            if (h != nullptr) enet_host_destroy(h);
        enet_deinitialize();
    }
    EnetHosts(const EnetHosts&) = delete;
    EnetHosts& operator=(const EnetHosts&) = delete;

    // Services every host until `want` packets have arrived (or a second has
    // passed); the packets that arrived.
    long Receive(long want) {
        long got = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (got < want && std::chrono::steady_clock::now() < until)
            for (ENetHost* h : hosts) {
                ENetEvent ev;
                while (enet_host_service(h, &ev, 0) > 0)
                    if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                        ++got;
                        enet_packet_destroy(ev.packet);
                    }
            }
        return got;
    }
};

void BM_RawEnetPacketsFourHosts(benchmark::State& st) {
    const int perPeer = static_cast<int>(st.range(0));
    EnetHosts net;
    if (!bench::Check(st, net.connected, "the four ENet hosts did not connect")) return;
    const std::array<std::uint8_t, 135> payload{};
    long sent = 0, arrived = 0;
    for (auto _ : st) {
        for (int i = 0; i < EnetHosts::kHosts; ++i)
            for (int j = 0; j < EnetHosts::kHosts; ++j) {
                if (i == j) continue;
                for (int k = 0; k < perPeer; ++k)
                    enet_peer_send(net.link[i][j], 0,
                                   enet_packet_create(payload.data(), payload.size(),
                                                      ENET_PACKET_FLAG_RELIABLE));
            }
        const long want = static_cast<long>(perPeer) * EnetHosts::kHosts * (EnetHosts::kHosts - 1);
        sent += want;
        arrived += net.Receive(want);
    }
    if (!bench::Check(st, arrived == sent,
                      std::to_string(arrived) + " packets arrived of " + std::to_string(sent)))
        return;
    st.counters["delivered/s"] =
        benchmark::Counter(static_cast<double>(arrived), benchmark::Counter::kIsRate);
}
// As many packets to each peer as the calls case's calls a frame.
BENCHMARK(BM_RawEnetPacketsFourHosts)->Arg(10)->Arg(100);

}  // namespace
