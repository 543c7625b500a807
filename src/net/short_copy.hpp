#pragma once
// Up to 128 bytes copied as two runs of a fixed length that overlap where the
// count is not the run's, rather than by a library call for a count known only
// at run time: a record's image, a call's argument bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace wire {

// `n` is at most 128; the two ranges do not overlap.
[[gnu::always_inline]] inline void CopyShortRun(std::uint8_t* to, const std::uint8_t* from,
                                                std::size_t n) {
    auto two = [&](auto run) {
        constexpr std::size_t k = decltype(run)::value;
        std::memcpy(to, from, k);
        std::memcpy(to + n - k, from + n - k, k);
    };
    if (n >= 64) {
        two(std::integral_constant<std::size_t, 64>{});
    } else if (n >= 32) {
        two(std::integral_constant<std::size_t, 32>{});
    } else if (n >= 16) {
        two(std::integral_constant<std::size_t, 16>{});
    } else if (n >= 8) {
        two(std::integral_constant<std::size_t, 8>{});
    } else if (n >= 4) {
        two(std::integral_constant<std::size_t, 4>{});
    } else {
        for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
    }
}

}  // namespace wire
