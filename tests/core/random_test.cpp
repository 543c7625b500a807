/*
 * Checks the seeded random stream, the range helpers, the shaping generator, the unseeded source
 * and the per-engine seeds. Deterministic parts are compared with a twin stream or fed scripted
 * doubles, so exact results can be expected. Parts drawing fresh values are checked by range, by
 * coverage or by two results differing. The engine tests open a scope first, because fixed seeds
 * belong to the current engine.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>
#include <vector>

#include "core/framework_errors.hpp"
#include "core/maths/math.hpp"
#include "core/random/fresh_random.hpp"
#include "core/random/generators.hpp"
#include "core/random/randomf.hpp"
#include "core/random/run_seeds.hpp"
#include "engine/engine.hpp"

using namespace Corvane::Maths;

namespace {
// Gives the doubles it was handed, in turn.
struct Scripted : IRandomNumberGenerator {
    std::vector<double> values;
    std::size_t next = 0;
    // The index wraps round, so a short script repeats; it must hold at least one value, or the
    // remainder would divide by zero.
    double NextDouble() override { return values[next++ % values.size()]; }
};
}  // namespace

TEST(Randomf, EqualSeedsGiveEqualSequencesAcrossEveryDrawKind) {
    Randomf a(1234), b(1234);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(a.value(), b.value());
        EXPECT_EQ(a.Range(-3.0f, 7.0f), b.Range(-3.0f, 7.0f));
        EXPECT_EQ(a.Range(0, 10), b.Range(0, 10));
        EXPECT_EQ(a.onUnitSphere(), b.onUnitSphere());
        EXPECT_EQ(a.insideUnitCircle(), b.insideUnitCircle());
    }
    // A round costs eight draws: one for the single value, one for each of the two ranges, and
    // five for the sphere and circle points together. Saved call counts depend on these costs
    // staying the same.
    EXPECT_EQ(a.NoOfCalls(), 20 * 8);
}

TEST(Randomf, SettingTheCallCountAdvancesTheStream) {
    Randomf fresh(7), twin(7), used(7);
    // Five draws are made and thrown away, so the next value matches that of a twin which drew
    // five by hand.
    fresh.SetNoOfCalls(5);
    for (int i = 0; i < 5; ++i) twin.value();
    EXPECT_EQ(fresh.NoOfCalls(), 5);
    EXPECT_EQ(fresh.value(), twin.value());
    for (int i = 0; i < 3; ++i) used.value();
    used.SetNoOfCalls(5);
    // The number is added to the calls already made, 3 + 5 = 8, so restoring a position needs a
    // freshly seeded stream.
    EXPECT_EQ(used.NoOfCalls(), 8);
}

TEST(Randomf, RangesAndSphereOctant) {
    Randomf r(99);
    // Equal bounds give that bound, although the upper end of an integer range is otherwise
    // excluded.
    EXPECT_EQ(r.Range(3, 3), 3);
    for (int i = 0; i < 500; ++i) {
        int v = r.Range(0, 10);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 9);
        auto s = r.onUnitSphere();
        // The points cover one eighth of the sphere: no component is negative, while the length is
        // still one.
        EXPECT_GE(s.x, 0.0f);
        EXPECT_GE(s.y, 0.0f);
        EXPECT_GE(s.z, 0.0f);
        EXPECT_NEAR(s.magnitude(), 1.0f, 1e-5f);
    }
}

TEST(Randomf, CircleCoversOneRadianUntilTheTablesAreSetUp) {
    // This runs in a process where no other test of this program set up the tables
    // first only if it runs first; so check the rule through PI2 itself.
    Randomf r(5);
    float pi2 = Math::PI2;
    for (int i = 0; i < 200; ++i) {
        auto v = r.onUnitCirle();
        float angle = std::atan2(v.y, v.x);
        // atan2 gives angles from minus pi to pi; a full turn is added to negative ones so they
        // can be compared with an upper limit.
        if (angle < 0) angle += 6.2831855f;
        EXPECT_LE(angle, pi2 + 1e-4f);
    }
    Math::SetupLookupTables();
    bool sawFar = false;
    for (int i = 0; i < 200; ++i) {
        // With the tables set up, angles reach past half a turn, which shows as a negative y.
        auto v = r.onUnitCirle();
        if (v.y < 0) sawFar = true;
    }
    EXPECT_TRUE(sawFar);
}

TEST(RandomExtensions, RangesAndTheirErrors) {
    Scripted s;
    s.values = {0.999999};
    EXPECT_EQ(RandomNumberGeneratorExtensions::Next(&s, 5, 5), 5);
    EXPECT_EQ(RandomNumberGeneratorExtensions::Next(&s, 0), 0);
    Scripted top;
    top.values = {2147483646.0 / 2147483647.0};  // the largest double the stream gives
    // Multiplying the largest double by the int maximum must not reach that maximum; the lower
    // bound on the next check leaves room for one unit of rounding.
    EXPECT_LT(RandomNumberGeneratorExtensions::Next(&top), 2147483647);
    EXPECT_GE(RandomNumberGeneratorExtensions::Next(&top), 2147483645);
    // The width is 10 and 0.999999 * 10 is cut to 9, so the result is -5 + 9 = 4, the highest
    // value below the upper bound.
    EXPECT_EQ(RandomNumberGeneratorExtensions::Next(&s, -5, 5), 4);
    EXPECT_DOUBLE_EQ(RandomNumberGeneratorExtensions::Next(&s, 2.0), 2.0 * 0.999999);

    struct Case {
        std::function<void()> call;
        std::string param, value, message;
    };
    std::vector<Case> cases{
        {[&] { RandomNumberGeneratorExtensions::Next(&s, 6, 5); }, "minValue", "6",
         "minValue cannot be greater than maxValue."},
        {[&] { RandomNumberGeneratorExtensions::Next(&s, -1); }, "maxValue", "-1",
         "maxValue cannot be less than 0."},
        {[&] { RandomNumberGeneratorExtensions::Next(&s, 1.5, 0.5); }, "minValue", "1.5",
         "minValue cannot be greater than maxValue."},
        {[&] { RandomNumberGeneratorExtensions::Next(&s, -0.5); }, "maxValue", "-0.5",
         "maxValue cannot be less than 0."},
    };
    for (auto& c : cases) {
        try {
            c.call();
            // ADD_FAILURE records the miss and lets the loop go on, where FAIL would leave the
            // test at the first case.
            ADD_FAILURE() << c.message;
        } catch (const Corvane::ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), c.param);
            EXPECT_EQ(e.ActualValue(), c.value);
            EXPECT_EQ(e.what(), c.message);
        }
    }
    try {
        // The argument 3 is a valid maximum, so the null generator is the sole reason for the
        // error.
        RandomNumberGeneratorExtensions::Next(nullptr, 3);
        ADD_FAILURE();
    } catch (const Corvane::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "random");
    }
}

TEST(DistributiveGenerator, ShapesAndMissingDistributor) {
    auto inner = std::make_shared<Scripted>();
    inner->values = {0.0, 0.25, 0.5, 0.75};
    struct Case {
        const DistributiveRandomNumberGenerator::Distributor* d;
        std::vector<double> expected;
    };
    // For an input of 0.25 the square gives 0.0625 and its inverse 1 - 0.0625 = 0.9375. The third
    // shape pulls values towards the middle: 0.25 becomes 0.375 and 0.75 becomes 0.625.
    for (auto c :
         {Case{&DistributiveRandomNumberGenerator::SquareDistributor, {0, 0.0625, 0.25, 0.5625}},
          Case{&DistributiveRandomNumberGenerator::InverseSquareDistributor,
               {1, 0.9375, 0.75, 0.4375}},
          Case{&DistributiveRandomNumberGenerator::SquareNormalDistributor,
               {0, 0.375, 0.5, 0.625}}}) {
        // The cases share one script, so it is rewound to give each shape the same four inputs.
        inner->next = 0;
        DistributiveRandomNumberGenerator g(*c.d, inner);
        for (double e : c.expected) EXPECT_DOUBLE_EQ(g.NextDouble(), e);
    }
    // With no inner generator passed, it supplies its own source, so the range is all that can be
    // checked.
    DistributiveRandomNumberGenerator own(DistributiveRandomNumberGenerator::SquareDistributor);
    double v = own.NextDouble();
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 1.0);
    try {
        DistributiveRandomNumberGenerator bad(nullptr);
        ADD_FAILURE();
    } catch (const Corvane::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "distributor");
    }
}

TEST(FreshRandom, RangesCoverTheirValuesAndNothingElse) {
    // Four values, drawn often enough that each comes up (a miss is a chance
    // of 4 * (3/4)^400).
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        int v = FreshRandom::Range(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
    // An empty or reversed range gives its lower end; the widest one stays inside.
    EXPECT_EQ(FreshRandom::Range(5, 5), 5);
    EXPECT_EQ(FreshRandom::Range(5, -5), 5);
    // The width of this range, 4294967295, does not fit in an int, so a plain int subtraction
    // would overflow.
    for (int i = 0; i < 50; ++i) EXPECT_LT(FreshRandom::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(FreshRandom, HexIdsHaveTheirLengthAndDiffer) {
    for (std::size_t digits :
         {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{12}, std::size_t{16}}) {
        std::string id = FreshRandom::Hex(digits);
        EXPECT_EQ(id.size(), digits);
        // npos means no character outside the hex digits was found, which holds for the empty id
        // too.
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    }
    // Twelve digits are 48 bits: two equal ids in a row would be a broken source.
    EXPECT_NE(FreshRandom::Hex(12), FreshRandom::Hex(12));
}

// A run that must repeat fixes its seeds: every engine fixed at the same seed
// draws the same seeds and the same own stream of looks and shots, another
// seed draws others, and fixing one engine leaves the next one's seeds fresh.
TEST(RunSeeds, AFixedRunDrawsTheSameSeedsAndEachEngineKeepsItsOwn) {
    // A call builds its own engine and scope and destroys them on return, so what one run fixes
    // cannot reach the next by way of the engine.
    auto draws = [](std::optional<int> seed) {
        engine::Engine e;
        engine::Engine::Scope scope(e);
        if (seed) RunSeeds::Fix(*seed);
        std::vector<double> out;
        for (int i = 0; i < 4; ++i) out.push_back(RunSeeds::Range(-100000, 100000));
        for (int i = 0; i < 4; ++i) out.push_back(NonDeterministicRandom::value());
        // IsFixed is read here because it answers for the current engine, which is gone after the
        // return.
        return std::pair{out, RunSeeds::IsFixed()};
    };
    const auto [a, aFixed] = draws(7);
    const auto [b, bFixed] = draws(7);
    const auto [c, cFixed] = draws(8);
    EXPECT_TRUE(aFixed && bFixed && cFixed);
    EXPECT_EQ(a, b);
    // The first four entries are seeds and the last four the run's own stream. They are compared
    // apart, so a difference in one half cannot hide equal values in the other.
    EXPECT_NE(std::vector<double>(a.begin() + 4, a.end()),
              std::vector<double>(c.begin() + 4, c.end()));
    EXPECT_NE(std::vector<double>(a.begin(), a.begin() + 4),
              std::vector<double>(c.begin(), c.begin() + 4));
    // Runs after three fixed engines, which shows that the fixed state ended with them.
    const auto [fresh, freshFixed] = draws(std::nullopt);
    EXPECT_FALSE(freshFixed);
    const auto [fresh2, fresh2Fixed] = draws(std::nullopt);
    EXPECT_NE(fresh, fresh2);
}
