#include "engine/math/seeded_stream.hpp"

#include <chrono>
#include <cstdlib>

namespace engine {

namespace {
constexpr std::int64_t kSeedConstant = 161803398;

// Fills entries 1 to 55 of the table from the seed.
void Fill(std::array<std::int32_t, 56>& table, std::int32_t seed) {
    const std::int64_t mbig = SeededStream::kMax;
    std::int64_t magnitude =
        seed == INT32_MIN ? INT32_MAX : std::llabs(static_cast<std::int64_t>(seed));
    std::int64_t mj = kSeedConstant - magnitude;
    // Seeds larger in magnitude than the constant would leave a negative entry in
    // the table, and that entry later surfaces as a negative draw. Every step is
    // taken modulo 2^31 - 1, so folding it into range keeps the streams of the
    // smaller seeds as they were and makes the larger ones valid.
    if (mj < 0) mj += mbig;
    table[55] = static_cast<std::int32_t>(mj);
    std::int64_t mk = 1;
    // Entry 21 * i modulo 55, stepped without dividing (a stream is seeded for
    // every particle set and unit a level makes).
    std::size_t ii = 0;
    for (int i = 1; i < 55; ++i) {
        ii += 21;
        if (ii >= 55) ii -= 55;
        table[ii] = static_cast<std::int32_t>(mk);
        mk = mj - mk;
        if (mk < 0) mk += mbig;
        mj = table[ii];
    }
    // Entry i less entry 1 + (i + 30) modulo 55: i + 31 up to i = 24, i - 24 after.
    auto stir = [&](std::size_t i, std::size_t j) {
        std::int64_t v = static_cast<std::int64_t>(table[i]) - table[j];
        if (v < 0) v += mbig;
        table[i] = static_cast<std::int32_t>(v);
    };
    for (int k = 1; k < 5; ++k) {
        for (std::size_t i = 1; i <= 24; ++i) stir(i, i + 31);
        for (std::size_t i = 25; i < 56; ++i) stir(i, i - 24);
    }
}
}  // namespace

// Many streams are made that never draw (one for each particle set, emitter and
// unit), so the seed waits in the table's unused first entry and the table is
// filled at the first draw, to the same sequence. Until then `nextP_` is 0,
// which it never is after.
SeededStream::SeededStream(std::int32_t seed) {
    table_[0] = seed;
    nextP_ = 0;
}

SeededStream SeededStream::FromClock() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    return SeededStream(static_cast<std::int32_t>(static_cast<std::uint32_t>(ms)));
}

std::int32_t SeededStream::Sample() {
    if (nextP_ == 0) [[unlikely]] {
        Fill(table_, table_[0]);
        next_ = 0;
        nextP_ = 21;
    }
    if (++next_ >= 56) next_ = 1;
    if (++nextP_ >= 56) nextP_ = 1;
    std::int64_t v = static_cast<std::int64_t>(table_[static_cast<std::size_t>(next_)]) -
                     table_[static_cast<std::size_t>(nextP_)];
    if (v == kMax) --v;
    if (v < 0) v += kMax;
    table_[static_cast<std::size_t>(next_)] = static_cast<std::int32_t>(v);
    return static_cast<std::int32_t>(v);
}

std::int32_t SeededStream::Next() {
    return Sample();
}

double SeededStream::NextDouble() {
    return Sample() * (1.0 / kMax);
}

std::int32_t SeededStream::Next(std::int32_t maxExclusive) {
    if (maxExclusive <= 0) return 0;
    return static_cast<std::int32_t>(NextDouble() * maxExclusive);
}

std::int32_t SeededStream::Next(std::int32_t minInclusive, std::int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::int64_t range = static_cast<std::int64_t>(maxExclusive) - minInclusive;
    return static_cast<std::int32_t>(
        minInclusive + static_cast<std::int64_t>(NextDouble() * static_cast<double>(range)));
}

}  // namespace engine
