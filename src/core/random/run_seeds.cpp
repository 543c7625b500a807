/*
 * Keeps an optional stream per engine: once Fix has filled it, Range draws from it, and until then
 * from FreshRandom.
 */
#include "core/random/run_seeds.hpp"

#include <optional>

#include "core/random/fresh_random.hpp"
#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"

namespace {
engine::EngineLocal<std::optional<engine::SeededStream>> g_fixed;
}  // namespace

void RunSeeds::Fix(std::int32_t seed) {
    // Replaces a stream already there, so fixing again restarts the sequence.
    g_fixed.get().emplace(seed);
}

bool RunSeeds::IsFixed() {
    return g_fixed.get().has_value();
}

int RunSeeds::Range(int minInclusive, int maxExclusive) {
    std::optional<engine::SeededStream>& fixed = g_fixed.get();
    if (!fixed) return FreshRandom::Range(minInclusive, maxExclusive);
    return fixed->Next(minInclusive, maxExclusive);
}
