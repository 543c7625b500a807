#pragma once
// The reference of the benchmarks that work on bytes: a memcpy of the same
// number of bytes between two fixed buffers, each aligned to a cache line, the
// copy 2 KB into the page after the source's last (a copy whose destination
// lies just past its source modulo 4 KB runs several times slower on some
// processors, and a reference must not).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <span>

#include "check.hpp"

namespace bench {

// Times copying `bytes` as the case's iterations; checks that the copy holds them.
inline void TimeAlignedCopy(benchmark::State& state, std::span<const std::uint8_t> bytes) {
    alignas(4096) static std::uint8_t area[1 << 20];
    const std::size_t size = bytes.size();
    std::uint8_t* from = area;
    std::uint8_t* to = area + (size + 4095) / 4096 * 4096 + 2048;
    if (!Check(state, to + size <= area + sizeof area, "the bytes are larger than the buffers"))
        return;
    std::memcpy(from, bytes.data(), size);
    for (auto _ : state) {
        benchmark::DoNotOptimize(from);
        std::memcpy(to, from, size);
        benchmark::DoNotOptimize(to);
        benchmark::ClobberMemory();
    }
    if (!Check(state, std::memcmp(to, bytes.data(), size) == 0, "the copy does not hold the bytes"))
        return;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

}  // namespace bench
