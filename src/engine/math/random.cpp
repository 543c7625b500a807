#include "engine/math/random.hpp"

#include <cmath>

#include "engine/engine.hpp"

namespace engine {

namespace {

struct SharedRandom {
    std::int32_t seed = 0;
    SeededStream stream{0};
};

EngineLocal<SharedRandom> g_shared;

// Draws a point of the square [-1, 1]^2 until one lies strictly inside the circle.
// Rejection keeps the arithmetic exact, unlike an angle through sin and cos.
Vector2 DrawInCircle(float minSqr) {
    for (;;) {
        Vector2 p{Random::value() * 2.0f - 1.0f, Random::value() * 2.0f - 1.0f};
        float s = p.sqrMagnitude();
        if (s < 1.0f && s >= minSqr) return p;
    }
}

Vector3 DrawInSphere(float minSqr) {
    for (;;) {
        Vector3 p{Random::value() * 2.0f - 1.0f, Random::value() * 2.0f - 1.0f,
                  Random::value() * 2.0f - 1.0f};
        float s = p.sqrMagnitude();
        if (s < 1.0f && s >= minSqr) return p;
    }
}

// Points too near the centre are redrawn before they are pushed onto the surface.
constexpr float kSurfaceMinSqr = 1e-4f;

}  // namespace

void Random::InitState(std::int32_t seed) {
    SharedRandom& r = g_shared.get();
    r.seed = seed;
    r.stream = SeededStream(seed);
}

std::int32_t Random::seed() {
    return g_shared->seed;
}

SeededStream& Random::stream() {
    return g_shared->stream;
}

float Random::value() {
    // Draws lie in [0, 2147483646]; dividing by the top draw reaches 1 exactly.
    return static_cast<float>(static_cast<double>(stream().Next()) / (SeededStream::kMax - 1));
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    return stream().Next(min, max);
}

Vector2 Random::insideUnitCircle() {
    return DrawInCircle(0.0f);
}

Vector3 Random::insideUnitSphere() {
    return DrawInSphere(0.0f);
}

Vector3 Random::onUnitSphere() {
    Vector3 p = DrawInSphere(kSurfaceMinSqr);
    return p / std::sqrt(p.sqrMagnitude());
}

}  // namespace engine
