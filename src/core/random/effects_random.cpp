/*
 * Derives floats, ranges and directions from one seeded stream per engine, so the number and order
 * of draws determine what later calls return.
 */
#include "core/random/effects_random.hpp"

#include "engine/engine.hpp"

namespace {
struct Stream {
    engine::SeededStream s{0x0EFF3C7};
};
engine::EngineLocal<Stream> g_stream;
}  // namespace

engine::SeededStream& EffectsRandom::stream() {
    return g_stream->s;
}

void EffectsRandom::Reset(int seed) {
    g_stream->s = engine::SeededStream(seed);
}

float EffectsRandom::value() {
    return static_cast<float>(stream().NextDouble());
}

int EffectsRandom::Range(int min, int max) {
    return stream().Next(min, max);
}

float EffectsRandom::Range(float min, float max) {
    return min + (max - min) * value();
}

engine::Vector2 EffectsRandom::insideUnitCircle() {
    for (;;) {
        // Points in the square's corners are redrawn, keeping the spread even; a call may
        // therefore use more than two draws.
        const float x = value() * 2.0f - 1.0f, y = value() * 2.0f - 1.0f;
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

engine::Vector3 EffectsRandom::onUnitSphere() {
    for (;;) {
        engine::Vector3 v{value() * 2.0f - 1.0f, value() * 2.0f - 1.0f, value() * 2.0f - 1.0f};
        const float m = v.magnitude();
        // The lower bound avoids dividing by almost zero.
        if (m > 0.0001f && m <= 1.0f) return v / m;
    }
}
