/*
 * Builds bounded integers and doubles, and shaped distributions, on top of a generator's
 * NextDouble. The Next overloads check the pointer first and the bounds second, then scale a
 * single draw. The distributors are plain functions that bend a draw from 0 to 1 towards part of
 * that range.
 */
#include "core/random/generators.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/framework_errors.hpp"
#include "core/logging/text_form.hpp"

namespace Corvane::Maths {

// Seeded from the clock, so runs differ; the constructor taking a seed gives a repeatable
// sequence.
TamsorRandomNumberGenerator::TamsorRandomNumberGenerator()
    : random_(engine::SeededStream::FromClock()) {}
TamsorRandomNumberGenerator::TamsorRandomNumberGenerator(int seed) : random_(seed) {}

// Leans towards 0: a draw of 0.5 becomes 0.25.
const DistributiveRandomNumberGenerator::Distributor
    DistributiveRandomNumberGenerator::SquareDistributor = [](double x) { return x * x; };
// Leans towards 1: 0.5 becomes 0.75, and 0 becomes exactly 1.
const DistributiveRandomNumberGenerator::Distributor
    DistributiveRandomNumberGenerator::InverseSquareDistributor =
        [](double x) { return 1.0 - x * x; };
const DistributiveRandomNumberGenerator::Distributor
    DistributiveRandomNumberGenerator::SquareNormalDistributor = [](double x) {
        // Moves the draw to -1..1, squares it while keeping its sign, and moves it back. Values
        // gather around the middle: 0.25 gives z = -0.5, then -0.25, then 0.375; likewise 0.75
        // gives 0.625.
        double z = 2.0 * x - 1.0;
        return (z * std::abs(z) + 1.0) * 0.5;
    };

DistributiveRandomNumberGenerator::DistributiveRandomNumberGenerator(
    Distributor distributor, std::shared_ptr<IRandomNumberGenerator> internalGenerator)
    : internalGenerator_(std::move(internalGenerator)), distributor_(std::move(distributor)) {
    // A missing generator is replaced by a clock-seeded one, whereas a missing distributor is an
    // error.
    if (!internalGenerator_) internalGenerator_ = std::make_shared<TamsorRandomNumberGenerator>();
    if (!distributor_) throw ArgumentNullError("distributor");
}

namespace {
// Turns the pointer into a reference or throws, so the code after it needs no null check.
IRandomNumberGenerator& Checked(IRandomNumberGenerator* random) {
    if (!random) throw ArgumentNullError("random");
    return *random;
}
template <class V>
[[noreturn]] void MinAboveMax(V minValue) {
    throw ArgumentOutOfRangeError("minValue", DovrinGames::Logging::ToText(minValue),
                                  "minValue cannot be greater than maxValue.");
}
template <class V>
[[noreturn]] void MaxBelowZero(V maxValue) {
    throw ArgumentOutOfRangeError("maxValue", DovrinGames::Logging::ToText(maxValue),
                                  "maxValue cannot be less than 0.");
}
}  // namespace

int RandomNumberGeneratorExtensions::NextIntImpl(IRandomNumberGenerator& random, int minValue,
                                                 int maxValue) {
    // The difference and the sum wrap as 32-bit integers.
    auto range = static_cast<std::int32_t>(static_cast<std::uint32_t>(maxValue) -
                                           static_cast<std::uint32_t>(minValue));
    // Cuts off the fraction. For 3 to 8 the range is 5; a draw of 0.5 gives 2.5, cut to 2, and the
    // result is 5. A draw below 1 does not reach 8.
    double scaled = std::trunc(static_cast<double>(range) * random.NextDouble());
    auto offset = static_cast<std::int32_t>(scaled);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(minValue) +
                                     static_cast<std::uint32_t>(offset));
}

int RandomNumberGeneratorExtensions::Next(IRandomNumberGenerator* random, int minValue,
                                          int maxValue) {
    auto& r = Checked(random);
    // Equal bounds pass: the range is then 0 and the result is minValue.
    if (minValue > maxValue) MinAboveMax(minValue);
    return NextIntImpl(r, minValue, maxValue);
}

int RandomNumberGeneratorExtensions::Next(IRandomNumberGenerator* random, int maxValue) {
    auto& r = Checked(random);
    // Zero is allowed and yields 0.
    if (maxValue < 0) MaxBelowZero(maxValue);
    return NextIntImpl(r, 0, maxValue);
}

int RandomNumberGeneratorExtensions::Next(IRandomNumberGenerator* random) {
    // The bound is the largest 32-bit int and is itself excluded for draws below 1.
    return NextIntImpl(Checked(random), 0, 2147483647);
}

double RandomNumberGeneratorExtensions::Next(IRandomNumberGenerator* random, double minValue,
                                             double maxValue) {
    auto& r = Checked(random);
    if (minValue > maxValue) MinAboveMax(minValue);
    // No truncation here: 2.0 to 6.0 with a draw of 0.25 gives 3.0. Equal finite bounds give that
    // value.
    return (maxValue - minValue) * r.NextDouble() + minValue;
}

double RandomNumberGeneratorExtensions::Next(IRandomNumberGenerator* random, double maxValue) {
    auto& r = Checked(random);
    if (maxValue < 0) MaxBelowZero(maxValue);
    return r.NextDouble() * maxValue;
}

}  // namespace Corvane::Maths
