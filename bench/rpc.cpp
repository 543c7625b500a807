// Remote calls through the whole road with four peers: encode, batch, send over
// the loopback, decode and dispatch.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "net/loopback_transport.hpp"
#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"

namespace {
class BenchUnit : public NetworkObject {
    KAVOX_COMPONENT(BenchUnit, NetworkObject)

  public:
    void Hit(int amount, float force) { total += amount + static_cast<int>(force); }
    long total = 0;
};
}  // namespace

KAVOX_REGISTER(BenchUnit) {
    AllowedRPC(t, "Hit", &BenchUnit::Hit);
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
    st.counters["calls/s"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CallsFourPeers)->Arg(10)->Arg(100);
