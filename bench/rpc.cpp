// Remote calls through the whole road with four peers: encode, batch, send over
// the loopback, decode and dispatch. Every call goes to the three other peers;
// before reporting, the case steps the peers until nothing is in flight and
// checks that every call ran on each of them.

#include <benchmark/benchmark.h>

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
