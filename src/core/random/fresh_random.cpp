#include "core/random/fresh_random.hpp"

#include <algorithm>
#include <random>

std::uint32_t FreshRandom::Bits() {
    // One source a thread: a random device need not be safe to share.
    static thread_local std::random_device source;
    return static_cast<std::uint32_t>(source());
}

int FreshRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                          static_cast<std::int64_t>(minInclusive));
    // Draws at or above the last whole multiple of the span are drawn again, so
    // that no value comes up more often than another.
    const std::uint64_t limit = ((std::uint64_t{1} << 32) / span) * span;
    std::uint64_t draw = Bits();
    while (draw >= limit) draw = Bits();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(draw % span));
}

std::string FreshRandom::Hex(std::size_t digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(digits, '0');
    for (std::size_t i = 0; i < digits; i += 8) {
        std::uint32_t bits = Bits();
        for (std::size_t j = i; j < std::min(digits, i + 8); ++j, bits >>= 4)
            out[j] = kHex[bits & 15u];
    }
    return out;
}
