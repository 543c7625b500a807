/*
 * Turns one lazily built seeded stream into floats, ranges and vectors. Every draw goes through
 * value(), so noOfCalls_ counts them all, and two objects made from the same seed agree as long as
 * they make the same calls in the same order.
 */
#include "core/random/randomf.hpp"

#include <cmath>
#include <optional>

#include "core/maths/math.hpp"
#include "core/random/run_seeds.hpp"
#include "engine/engine.hpp"

Randomf::Randomf(int Seed) : seed_(Seed) {}

// The stream is cloned at its current position, so copy and source give the same next draws but
// advance separately.
Randomf::Randomf(const Randomf& o)
    : seed_(o.seed_),
      noOfCalls_(o.noOfCalls_),
      randomGenerator_(o.randomGenerator_
                           ? std::make_unique<engine::SeededStream>(*o.randomGenerator_)
                           : nullptr) {}

Randomf& Randomf::operator=(const Randomf& o) {
    // The temporary is moved in, so this reaches the defaulted move assignment and does not
    // recurse.
    if (this != &o) *this = Randomf(o);
    return *this;
}

float Randomf::value() {
    ++noOfCalls_;
    if (!randomGenerator_) randomGenerator_ = std::make_unique<engine::SeededStream>(seed_);
    return static_cast<float>(randomGenerator_->NextDouble());
}

void Randomf::SetNoOfCalls(int n) {
    for (int i = 0; i < n; ++i) value();
}

engine::Vector3 Randomf::onUnitSphere() {
    // Separate statements fix the order x, y, z; as constructor arguments the draws would have no
    // guaranteed order.
    float x = value();
    float y = value();
    float z = value();
    return engine::Vector3(x, y, z).normalized();
}

engine::Vector2 Randomf::onUnitCirle() {
    float angle = value() * Math::PI2;
    return {std::cos(angle), std::sin(angle)};
}

engine::Vector3 Randomf::insideUnitSphere() {
    engine::Vector3 direction = onUnitSphere();
    return direction * value();
}

engine::Vector2 Randomf::insideUnitCircle() {
    engine::Vector2 direction = onUnitCirle();
    return direction * value();
}

float Randomf::Range(float min, float max) {
    return (max - min) * value() + min;
}

int Randomf::Range(int min, int max) {
    // One draw is spent even when min equals max. Flooring matters for a negative span: Range(0,
    // -3) with a draw of 0.5 gives -1.5, hence -2.
    float product = static_cast<float>(max - min) * value();
    return min + static_cast<int>(std::floor(product));
}

Randomf& NonDeterministicRandom::RandomVal() {
    // Each engine (peer) draws from a stream of its own, seeded at its first
    // draw with one of the run's seeds (fresh in play, the same in a run that
    // must repeat).
    static engine::EngineLocal<std::optional<Randomf>> random;
    std::optional<Randomf>& r = random.get();
    if (!r) r.emplace(RunSeeds::Range(0, 2147483647));
    return *r;
}
