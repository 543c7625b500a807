/*
 * Serves draws from one stream per engine that all callers advance together, so an extra draw in
 * one place shifts what later callers get.
 */
#include "core/random/shared_random.hpp"

#include <optional>

#include "engine/engine.hpp"

namespace {
engine::EngineLocal<std::optional<engine::SeededStream>> g_stream;
}

engine::SeededStream& SharedRandom::Stream() {
    auto& s = g_stream.get();
    if (!s) s.emplace(engine::SeededStream::FromClock());
    return *s;
}

void SharedRandom::InitState(int seed) {
    // Discards the stream in use, so the same seed restarts the same sequence.
    g_stream.get().emplace(seed);
}

float SharedRandom::value() {
    return static_cast<float>(Stream().NextDouble());
}

int SharedRandom::Range(int minInclusive, int maxExclusive) {
    return Stream().Next(minInclusive, maxExclusive);
}

float SharedRandom::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}
