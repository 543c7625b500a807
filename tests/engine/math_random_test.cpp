#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/random.hpp"
#include "engine/math/seeded_stream.hpp"

using engine::SeededStream;

namespace {

std::vector<std::int32_t> First(std::int32_t seed, int n) {
    SeededStream s(seed);
    std::vector<std::int32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(s.Next());
    return out;
}

TEST(SeededStream, GoldenFirstValues) {
    struct C {
        std::int32_t seed;
        std::vector<std::int32_t> first;
    };
    const std::vector<std::int32_t> zero = {1559595546, 1755192844, 1649316166, 1198642031,
                                            442452829};
    const std::vector<std::int32_t> one = {534011718, 237820880, 1002897798, 1657007234,
                                           1412011072};
    const C cases[] = {{0, zero}, {1, one}, {-1, one}, {INT_MIN, zero}};
    for (const auto& c : cases) {
        EXPECT_EQ(First(c.seed, 5), c.first) << "seed " << c.seed;
        // A twin stream with the same seed repeats the sequence well past the table.
        SeededStream a(c.seed), b(c.seed);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(a.Next(), b.Next()) << "seed " << c.seed << " draw " << i;
    }
    SeededStream d(0);
    EXPECT_DOUBLE_EQ(d.NextDouble(), 1559595546.0 / 2147483647.0);
}

// A stream takes its table at its first draw; until then it is only its seed,
// and copying or reseeding it by assignment must carry that seed.
TEST(SeededStream, CopiesAndReseedsBeforeTheFirstDrawKeepTheirSequences) {
    const std::vector<std::int32_t> zero = {1559595546, 1755192844, 1649316166, 1198642031,
                                            442452829};
    const std::vector<std::int32_t> one = {534011718, 237820880, 1002897798, 1657007234,
                                           1412011072};
    auto first5 = [](SeededStream& s) {
        std::vector<std::int32_t> out;
        for (int i = 0; i < 5; ++i) out.push_back(s.Next());
        return out;
    };
    SeededStream fresh(1);
    SeededStream copy = fresh;
    SeededStream reseeded(1);
    reseeded.Next();
    reseeded = SeededStream(0);
    SeededStream assigned(0);
    assigned = fresh;
    EXPECT_EQ(first5(copy), one);
    EXPECT_EQ(first5(reseeded), zero);
    EXPECT_EQ(first5(assigned), one);
    EXPECT_EQ(first5(fresh), one);
    // A copy taken mid-sequence goes on from there.
    SeededStream mid(0);
    mid.Next();
    mid.Next();
    SeededStream rest = mid;
    EXPECT_EQ(rest.Next(), 1649316166);
    // The first draw may be a bounded one: 1559595546 / (2^31 - 1) of 10 is 7.
    SeededStream bounded(0);
    EXPECT_EQ(bounded.Next(10), 7);
}

TEST(SeededStream, DrawsStayInTheirRanges) {
    // Seeds beyond the seeding constant in magnitude once produced negative draws
    // (the 20th draw of 2000000000 among them).
    for (std::int32_t seed : {0, 7, -123456, 161803399, 2000000000, INT_MAX, INT_MIN + 1}) {
        SeededStream s(seed);
        for (int i = 0; i < 20000; ++i) {
            std::int32_t v = s.Next();
            ASSERT_GE(v, 0) << "seed " << seed << " draw " << i;
            ASSERT_LT(v, SeededStream::kMax);
            double d = s.NextDouble();
            ASSERT_GE(d, 0.0);
            ASSERT_LT(d, 1.0);
            std::int32_t k = s.Next(10);
            ASSERT_TRUE(k >= 0 && k < 10);
            std::int32_t r = s.Next(-5, 5);
            ASSERT_TRUE(r >= -5 && r < 5);
            std::int32_t wide = s.Next(INT_MIN, INT_MAX);
            ASSERT_LT(wide, INT_MAX);
        }
    }
    SeededStream s(3);
    EXPECT_EQ(s.Next(0), 0);
    EXPECT_EQ(s.Next(-4), 0);
    EXPECT_EQ(s.Next(5, 5), 5);
    EXPECT_EQ(s.Next(6, 2), 6);
}

TEST(SharedRandom, PerEngineAndRepeatableFromItsSeed) {
    engine::Engine a, b;
    auto draw = [](engine::Engine& e, int n) {
        engine::Engine::Scope scope(e);
        std::vector<float> v;
        for (int i = 0; i < n; ++i) v.push_back(engine::Random::value());
        return v;
    };
    {
        engine::Engine::Scope s(a);
        engine::Random::InitState(42);
        EXPECT_EQ(engine::Random::seed(), 42);
    }
    {
        engine::Engine::Scope s(b);
        engine::Random::InitState(42);
    }
    auto va = draw(a, 50);
    // Drawing on b interleaved with a does not disturb a's sequence.
    auto vb1 = draw(b, 25);
    auto vb2 = draw(b, 25);
    vb1.insert(vb1.end(), vb2.begin(), vb2.end());
    EXPECT_EQ(va, vb1);
    // The values are the seeded stream's draws scaled onto [0, 1].
    SeededStream ref(42);
    EXPECT_EQ(va[0], static_cast<float>(ref.Next() / 2147483646.0));
}

TEST(SharedRandom, RangesAndUnitShapes) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    engine::Random::InitState(9);
    for (int i = 0; i < 2000; ++i) {
        float v = engine::Random::value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
        float f = engine::Random::Range(-2.0f, 3.0f);
        ASSERT_TRUE(f >= -2.0f && f <= 3.0f);
        int k = engine::Random::Range(1, 4);
        ASSERT_TRUE(k >= 1 && k < 4);
        ASSERT_LT(engine::Random::insideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_LT(engine::Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(engine::Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
    }
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
}

}  // namespace
