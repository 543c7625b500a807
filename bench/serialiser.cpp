// Encode and decode throughput of a typical remote-call batch: 32 calls on
// network objects, each with a handful of arguments (a position, a speed, an
// amount, an object id and a damage record), written into one stream.

#include <benchmark/benchmark.h>

#include "net/parameter_list.hpp"
#include "net/rpc_objects.hpp"
#include "net/vantor_stream.hpp"
#include "units/damage_object.hpp"

namespace {

constexpr int kCalls = 32;

std::vector<std::uint8_t> EncodeBatch() {
    VantorStream stream;
    for (int i = 0; i < kCalls; ++i) {
        std::vector<WireValue> args{engine::Vector3(1.5f * i, 2.0f, 0.0f), 3.25f, std::int32_t{i},
                                    NID(SID(4), PID(std::uint8_t{6}), 60000u + i, 1),
                                    DamageObject(5, DamageType::Bullet, 1, 0, 10, 20, nullptr)};
        NonStaticRPCObject call;
        call.targetID = NID(SID(4), PID::TargetServer(), static_cast<std::uint32_t>(i), 0);
        call.sessionID = SID(4);
        call.methodName = "SyncDamage";
        call.parametersasBytes = SerializeParameterList({}, args);
        call.messageInfo = MessageInfo(PID(std::uint8_t{6}), PID::TargetOthers(), 12.5 + i);
        stream.Serialize(call);
    }
    return stream.ByteArray();
}

void BM_EncodeBatch(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto batch = EncodeBatch();
        bytes = batch.size();
        benchmark::DoNotOptimize(batch.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["batch_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeBatch);

void BM_DecodeBatch(benchmark::State& state) {
    const std::vector<std::uint8_t> batch = EncodeBatch();
    for (auto _ : state) {
        VantorStream stream(batch);
        int calls = 0;
        while (!stream.Finished()) {
            WireValue v = stream.DeserializeNext();
            auto& call = std::any_cast<NonStaticRPCObject&>(v);
            auto args = DeserializeParameterList(call.parametersasBytes);
            benchmark::DoNotOptimize(args.data());
            ++calls;
        }
        if (calls != kCalls) state.SkipWithError("wrong number of calls decoded");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * batch.size()));
}
BENCHMARK(BM_DecodeBatch);

}  // namespace
