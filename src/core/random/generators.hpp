#pragma once
// The framework's random generators: a plain seeded one, one that reshapes the
// distribution of another, and range helpers with checked arguments.

#include <functional>
#include <memory>

#include "engine/math/seeded_stream.hpp"

namespace Corvane::Maths {

class IRandomNumberGenerator {
  public:
    virtual ~IRandomNumberGenerator() = default;
    // A double in [0, 1).
    virtual double NextDouble() = 0;
};

class TamsorRandomNumberGenerator : public IRandomNumberGenerator {
  public:
    TamsorRandomNumberGenerator();  // seeded from the clock
    explicit TamsorRandomNumberGenerator(int seed);
    double NextDouble() override { return random_.NextDouble(); }

  private:
    engine::SeededStream random_;
};

class DistributiveRandomNumberGenerator : public IRandomNumberGenerator {
  public:
    using Distributor = std::function<double(double value)>;
    static const Distributor SquareDistributor;         // x * x
    static const Distributor InverseSquareDistributor;  // 1 - x * x
    static const Distributor SquareNormalDistributor;   // crowded towards 0.5

    // With no inner generator a clock-seeded one is made.
    explicit DistributiveRandomNumberGenerator(
        Distributor distributor,
        std::shared_ptr<IRandomNumberGenerator> internalGenerator = nullptr);
    double NextDouble() override { return distributor_(internalGenerator_->NextDouble()); }

  private:
    std::shared_ptr<IRandomNumberGenerator> internalGenerator_;
    Distributor distributor_;
};

class RandomNumberGeneratorExtensions {
  public:
    static int Next(IRandomNumberGenerator* random, int minValue, int maxValue);
    static int Next(IRandomNumberGenerator* random, int maxValue);
    static int Next(IRandomNumberGenerator* random);
    static double Next(IRandomNumberGenerator* random, double minValue, double maxValue);
    static double Next(IRandomNumberGenerator* random, double maxValue);

  private:
    static int NextIntImpl(IRandomNumberGenerator& random, int minValue, int maxValue);
};

}  // namespace Corvane::Maths
