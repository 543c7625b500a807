#pragma once
// The seeded stream: the one deterministic pseudo-random generator every random
// choice of the game rests on. Equal seeds give equal sequences on every peer,
// compiler and machine.
//
// The algorithm is Knuth's subtractive generator (lagged Fibonacci, lags 55 and
// 24, modulus 2^31 - 1) with the seeding of Numerical Recipes' "ran3": a fixed
// table of 55 integers is filled from the seed and stirred four times; each draw
// subtracts two table entries. Everything is integer arithmetic, so results do
// not depend on floating-point settings.

#include <array>
#include <cstdint>

namespace engine {

class SeededStream {
public:
    static constexpr std::int32_t kMax = 2147483647;  // draws lie in [0, kMax)

    explicit SeededStream(std::int32_t seed);
    // Seeded from the system clock's millisecond tick count.
    static SeededStream FromClock();

    // A non-negative integer below 2147483647.
    std::int32_t Next();
    // An integer in [0, maxExclusive); 0 when maxExclusive <= 0.
    std::int32_t Next(std::int32_t maxExclusive);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    std::int32_t Next(std::int32_t minInclusive, std::int32_t maxExclusive);
    // A double in [0, 1), never 1.
    double NextDouble();

private:
    std::int32_t Sample();
    std::array<std::int32_t, 56> table_{};
    int next_ = 0;
    int nextP_ = 21;
};

}  // namespace engine
