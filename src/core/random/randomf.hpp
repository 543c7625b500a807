#pragma once
// Random streams of the game.
//
// Randomf: a seeded stream owned by one object. Objects whose random choices
// must agree on every peer make one from a seed all peers share and draw from it
// in the same order. NonDeterministicRandom: the process-wide stream for choices
// only one peer sees (visual variation); peers do not agree on it.

#include <cstdint>
#include <memory>

#include "engine/math/seeded_stream.hpp"
#include "engine/math/vector.hpp"

class Randomf {
  public:
    explicit Randomf(int Seed);
    Randomf(const Randomf& o);
    Randomf& operator=(const Randomf& o);
    Randomf(Randomf&&) noexcept = default;
    Randomf& operator=(Randomf&&) noexcept = default;

    int seed() const { return seed_; }
    // The next draw in [0, 1]; a draw just below 1 rounds to 1.
    float value();
    int NoOfCalls() const { return noOfCalls_; }
    // Draws and discards n values: the stream advances and the count grows by n.
    void SetNoOfCalls(int n);

    // Three draws (x, y, z) scaled to length 1: every component is >= 0.
    engine::Vector3 onUnitSphere();
    // One draw u; the angle u * Math::PI2 (1 until the maths tables are set up).
    engine::Vector2 onUnitCirle();
    engine::Vector3 insideUnitSphere();
    engine::Vector2 insideUnitCircle();
    float Range(float min, float max);
    int Range(int min, int max);

  private:
    int seed_;
    int noOfCalls_ = 0;
    // Made from the seed at the first draw: most objects (a level's blocks) keep
    // streams they never draw from, and a stream's table is large to make and keep.
    std::unique_ptr<engine::SeededStream> randomGenerator_;
};

class NonDeterministicRandom {
  public:
    static float value() { return RandomVal().value(); }
    static engine::Vector3 onUnitSphere() { return RandomVal().onUnitSphere(); }
    static engine::Vector3 insideUnitSphere() { return RandomVal().insideUnitSphere(); }
    static engine::Vector2 insideUnitCircle() { return RandomVal().insideUnitCircle(); }
    static engine::Vector2 onUnitCirle() { return RandomVal().onUnitCirle(); }
    static float Range(float min, float max) { return RandomVal().Range(min, max); }
    static int Range(int min, int max) { return RandomVal().Range(min, max); }

  private:
    static Randomf& RandomVal();
};
