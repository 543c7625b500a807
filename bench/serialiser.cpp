// Encode and decode throughput of a typical remote-call batch, against memcpy of
// the same bytes in the same run: 32 calls on network objects, each with a
// handful of arguments (a position, a speed, an amount, an object id and a
// damage record).
//
// Encoding starts from the calls as the game makes them (their arguments as the
// values a call of Networking::RPC is given, written by their static types as it
// writes them) and writes each call in place into one fresh batch, its
// arguments straight into its record, as a call that leaves the peer is
// written; it hands the batch over as the batcher does.
// Like the batcher, which has its records' bytes before it makes a batch, it
// takes the batch's room at once (the size of the batch before).
// The same written through the run-time table, the arguments boxed beforehand,
// is the comparison (it checks that its batch is the typed one's, byte for byte).
// Decoding reads the calls back from the batch and each call's arguments, into
// the values the engine's methods take (engine::Value), and for comparison into
// the table's values (std::any), as they were read before. The mixed batch has
// every other call's arguments the other way round, so that the kept list's
// values change their types from call to call, as calls of different methods'
// do.
//
// The calls name a method a class of the program offers (registered below), as
// every call the game sends does, and the check sees that each read call names
// it as the table's name.
//
// The reference copies the batch's bytes between two fixed buffers aligned to a
// cache line (support/copy_reference.hpp). Before reporting, encoding checks that
// its batch decodes to the 32 calls with their arguments, and decoding that it
// read them all.
//
// After the benchmarks, one line per measure gives a batch's bytes and time, the
// throughput and how many times the time of copying the same bytes it takes
// (medians when run with --benchmark_repetitions). The times are processor
// times, which a busy machine disturbs less than wall-clock times.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <any>
#include <cstdio>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "net/parameter_list.hpp"
#include "net/rpc_objects.hpp"
#include "net/rpc_security.hpp"
#include "net/serialize.hpp"
#include "net/wire_call.hpp"
#include "support/check.hpp"
#include "support/copy_reference.hpp"
#include "units/damage_object.hpp"

namespace {
// The unit the batch's calls are sent to.
class DamagedUnit : public NetworkObject {
    KAVOX_COMPONENT(DamagedUnit, NetworkObject)

  public:
    void SyncDamage(engine::Vector3, float, std::int32_t, NID, DamageObject) {}
};
}  // namespace

KAVOX_REGISTER(DamagedUnit) {
    AllowedRPC(t, "SyncDamage", &DamagedUnit::SyncDamage, RpcRule::OwnerOrHost);
}

namespace {

constexpr int kCalls = 32;

// One call's arguments as the game passes them to Networking::RPC.
struct Arguments {
    engine::Vector3 position;
    float speed = 0;
    std::int32_t amount = 0;
    NID id;
    DamageObject damage;
};

struct Batch {
    std::vector<NonStaticRPCObject> calls;
    std::vector<Arguments> args;
    // The bytes of the last batch: the batcher knows its batch's size before it
    // writes it and takes the room at once.
    std::size_t batchBytes = 0;
};

Batch MakeBatch() {
    Batch b;
    for (int i = 0; i < kCalls; ++i) {
        b.args.push_back(Arguments{engine::Vector3(1.5f * i, 2.0f, 0.0f), 3.25f, std::int32_t{i},
                                   NID(SID(4), PID(std::uint8_t{6}), 60000u + i, 1),
                                   DamageObject(5, DamageType::Bullet, 1, 0, 10, 20, nullptr)});
        NonStaticRPCObject call;
        call.targetID = NID(SID(4), PID::TargetServer(), static_cast<std::uint32_t>(i), 0);
        call.sessionID = SID(4);
        call.methodName = "SyncDamage";
        call.messageInfo = MessageInfo(PID(std::uint8_t{6}), PID::TargetOthers(), 12.5 + i);
        b.calls.push_back(std::move(call));
    }
    return b;
}

// Not inlined, so that a profile counts batches by its calls. Each call is
// written as Networking::RPC writes one that leaves the peer: its record begun
// in place at the end of the batch, its arguments written straight after by
// their static types, then the record ended.
[[gnu::noinline]] wire::Bytes Encode(Batch& b) {
    WireWriter batch;
    batch.Reserve(b.batchBytes);
    for (int i = 0; i < kCalls; ++i) {
        const Arguments& a = b.args[i];
        wire::CallInPlace call(batch, b.calls[i]);
        Networking::detail::ArgumentBytes list(call.writer());
        Networking::detail::WriteArguments(list, a.position, a.speed, a.amount, a.id, a.damage);
        call.Finish();
    }
    b.batchBytes = batch.size();
    return batch.TakeBytes();
}

// The table's way, for comparison: each call's arguments boxed beforehand (as
// Networking::RPC boxed them before it wrote them by their static types, the
// boxing itself not timed) and written through the run-time table.
[[gnu::noinline]] wire::Bytes EncodeBoxed(Batch& b,
                                          const std::vector<Networking::detail::Boxed>& boxed) {
    WireWriter batch;
    batch.Reserve(b.batchBytes);
    for (int i = 0; i < kCalls; ++i) {
        b.calls[i].parametersasBytes.assign(
            SerializeParameterList(boxed[i].types, boxed[i].values));
        wire::Serialize(b.calls[i], batch);
    }
    b.batchBytes = batch.size();
    return batch.TakeBytes();
}

// Every other call of the mixed batch, as calls of another method would, has
// its arguments the other way round: the kept list's slots change their types
// from one call to the next. (Not timed.)
wire::Bytes EncodeMixed(Batch& b) {
    WireWriter batch;
    for (int i = 0; i < kCalls; ++i) {
        const Arguments& a = b.args[i];
        Networking::detail::ArgumentBytes list;
        if (i % 2 == 0) {
            Networking::detail::WriteArguments(list, a.position, a.speed, a.amount, a.id, a.damage);
        } else {
            Networking::detail::WriteArguments(list, a.damage, a.id, a.amount, a.speed, a.position);
        }
        b.calls[i].parametersasBytes.assign(list.view());
        wire::Serialize(b.calls[i], batch);
    }
    return batch.TakeBytes();
}

// The argument list (the values a method called by name takes) is kept from one
// call to the next, as the remote-call controller keeps it.
[[gnu::noinline]] int Decode(std::span<const std::uint8_t> bytes,
                             std::vector<engine::Value>& args) {
    WireReader r(bytes);
    int calls = 0;
    while (!r.AtEnd()) {
        NonStaticRPCObject call = wire::Read<NonStaticRPCObject>(r);
        DeserializeParameterList(call.parametersasBytes, args);
        benchmark::DoNotOptimize(args.data());
        ++calls;
    }
    return calls;
}

// The same into the table's values (std::any), as calls' arguments were read
// before: the reference for engine::Value.
[[gnu::noinline]] int DecodeTable(std::span<const std::uint8_t> bytes,
                                  std::vector<WireValue>& args) {
    WireReader r(bytes);
    int calls = 0;
    while (!r.AtEnd()) {
        NonStaticRPCObject call = wire::Read<NonStaticRPCObject>(r);
        DeserializeParameterList(call.parametersasBytes, args);
        benchmark::DoNotOptimize(args.data());
        ++calls;
    }
    return calls;
}

// Whether the batch holds the 32 calls of MakeBatch with their arguments.
bool HoldsTheCalls(std::span<const std::uint8_t> bytes) {
    WireReader r(bytes);
    std::vector<engine::Value> args;
    int calls = 0;
    while (!r.AtEnd()) {
        NonStaticRPCObject call = wire::Read<NonStaticRPCObject>(r);
        if (call.methodName != "SyncDamage" || !call.methodName.registered() ||
            call.targetID != NID(SID(4), PID::TargetServer(), static_cast<std::uint32_t>(calls), 0))
            return false;
        DeserializeParameterList(call.parametersasBytes, args);
        const auto* amount = args.size() == 5 ? args[2].get_if<std::int32_t>() : nullptr;
        if (amount == nullptr || *amount != calls) return false;
        ++calls;
    }
    return calls == kCalls;
}

void BM_Encode(benchmark::State& state) {
    Batch b = MakeBatch();
    std::size_t bytes = 0;
    wire::Bytes last;
    for (auto _ : state) {
        wire::Bytes batch = Encode(b);
        bytes = batch.size();
        benchmark::DoNotOptimize(batch.data());
        last = std::move(batch);
    }
    if (!bench::Check(state, HoldsTheCalls(last), "the encoded batch does not hold the 32 calls"))
        return;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["batch_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Encode);

void BM_EncodeBoxed(benchmark::State& state) {
    Batch b = MakeBatch();
    std::vector<Networking::detail::Boxed> boxed;
    for (const Arguments& a : b.args)
        boxed.push_back(Networking::detail::Box(a.position, a.speed, a.amount, a.id, a.damage));
    std::size_t bytes = 0;
    wire::Bytes last;
    for (auto _ : state) {
        wire::Bytes batch = EncodeBoxed(b, boxed);
        bytes = batch.size();
        benchmark::DoNotOptimize(batch.data());
        last = std::move(batch);
    }
    if (!bench::Check(state, HoldsTheCalls(last) && last == Encode(b),
                      "the table's batch does not hold the 32 calls or differs from the typed one"))
        return;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["batch_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeBoxed);

void BM_Decode(benchmark::State& state) {
    Batch b = MakeBatch();
    const wire::Bytes batch = Encode(b);
    std::vector<engine::Value> args;
    int decoded = kCalls;
    for (auto _ : state) decoded = std::min(decoded, Decode(batch, args));
    if (!bench::Check(state, decoded == kCalls && args.size() == 5,
                      "a decode did not read the 32 calls and their arguments"))
        return;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * batch.size()));
    state.counters["batch_bytes"] = static_cast<double>(batch.size());
}
BENCHMARK(BM_Decode);

void BM_DecodeTable(benchmark::State& state) {
    Batch b = MakeBatch();
    const wire::Bytes batch = Encode(b);
    std::vector<WireValue> args;
    int decoded = kCalls;
    for (auto _ : state) decoded = std::min(decoded, DecodeTable(batch, args));
    if (!bench::Check(state, decoded == kCalls && args.size() == 5,
                      "a decode did not read the 32 calls and their arguments"))
        return;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * batch.size()));
    state.counters["batch_bytes"] = static_cast<double>(batch.size());
}
BENCHMARK(BM_DecodeTable);

void BM_DecodeMixed(benchmark::State& state) {
    Batch b = MakeBatch();
    const wire::Bytes batch = EncodeMixed(b);
    std::vector<engine::Value> args;
    int decoded = kCalls;
    for (auto _ : state) decoded = std::min(decoded, Decode(batch, args));
    if (!bench::Check(state, decoded == kCalls && args.size() == 5 && HoldsTheCalls(batch),
                      "a decode did not read the 32 calls and their arguments"))
        return;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * batch.size()));
    state.counters["batch_bytes"] = static_cast<double>(batch.size());
}
BENCHMARK(BM_DecodeMixed);

void BM_DecodeMixedTable(benchmark::State& state) {
    Batch b = MakeBatch();
    const wire::Bytes batch = EncodeMixed(b);
    std::vector<WireValue> args;
    int decoded = kCalls;
    for (auto _ : state) decoded = std::min(decoded, DecodeTable(batch, args));
    if (!bench::Check(state, decoded == kCalls && args.size() == 5 && HoldsTheCalls(batch),
                      "a decode did not read the 32 calls and their arguments"))
        return;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * batch.size()));
    state.counters["batch_bytes"] = static_cast<double>(batch.size());
}
BENCHMARK(BM_DecodeMixedTable);

void BM_Memcpy(benchmark::State& state) {
    Batch b = MakeBatch();
    const wire::Bytes batch = Encode(b);
    bench::TimeAlignedCopy(state, batch);
    state.counters["batch_bytes"] = static_cast<double>(batch.size());
}
BENCHMARK(BM_Memcpy);

// Shows the usual table and keeps each measure's time of a batch: the median
// when there are repetitions, else the one run.
class Collector : public benchmark::ConsoleReporter {
  public:
    Collector() : ConsoleReporter(OO_Tabular) {}

    struct Measure {
        double seconds = 0;
        double bytes = 0;
        bool median = false;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            Measure& m = measures[run.run_name.function_name];
            if (m.median && !median) continue;
            m.seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            auto bytes = run.counters.find("batch_bytes");
            if (bytes != run.counters.end()) m.bytes = bytes->second;
            m.median = median;
        }
    }

    std::map<std::string, Measure> measures;
};

void PrintSummary(const Collector& c) {
    auto find = [&](const char* name) -> const Collector::Measure* {
        auto it = c.measures.find(name);
        return it == c.measures.end() || it->second.seconds <= 0 ? nullptr : &it->second;
    };
    const Collector::Measure* copy = find("BM_Memcpy");
    for (auto [name, label] :
         {std::pair{"BM_Encode", "encode"}, std::pair{"BM_EncodeBoxed", "encode (table)"},
          std::pair{"BM_Decode", "decode"}, std::pair{"BM_DecodeTable", "decode (std::any)"},
          std::pair{"BM_DecodeMixed", "decode, mixed"},
          std::pair{"BM_DecodeMixedTable", "decode, mixed (std::any)"},
          std::pair{"BM_Memcpy", "memcpy"}}) {
        const Collector::Measure* m = find(name);
        if (!m) continue;
        std::printf("serialiser %s: %.0f bytes, %.3f us a batch, %.1f MB/s", label, m->bytes,
                    m->seconds * 1e6, m->bytes / m->seconds / 1e6);
        if (copy && m != copy) std::printf(", %.1f times memcpy", m->seconds / copy->seconds);
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    PrintSummary(collector);
    benchmark::Shutdown();
    return bench::AnyCheckFailed() ? 1 : 0;
}
